/*
 * Tests for the searches that walk folder trees for programs. The searches look for a program that
 * has its data file beside it, an HTML editor found by an ordered list of names, the list of
 * program folders built from a PATH string, and a folder of a program-and-data pair found volume
 * by volume. The trees are built inside a TestFolder, and each tree holds a symbolic link back to
 * its root, so a search that followed links would loop. ScopedSearchPlaces and
 * SetSearchPlacesForTests replace the program folders and volumes with folders from the test
 * folder.
 */
#include "ui/widgets/ProgramSearch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/FileSystem.h"
#include "support/TestFolder.h"
#include "ui/support/SettingsWindowsSupport.h"

namespace fs = std::filesystem;

namespace {

// A disk of folders in the test folder; every tree holds a symbolic link
// back to its own root, which a search that followed links would walk
// forever.
class SearchTree : public testing::Test {
 protected:
  void File(const std::string& path) { WriteTextFile(folder / path, "x"); }
  void LoopBackTo(const std::string& root, const std::string& link) {
    // create_directory_symlink needs the link's parent folder to exist already.
    fs::create_directories(fs::path(folder / link).parent_path());
    fs::create_directory_symlink(folder / root, folder / link);
  }

  // A tree's files and the file the search should find there (relative to
  // the test folder; empty: none).
  struct TreeCase {
    const char* name;
    std::vector<std::string> files;
    std::string expected;
  };
  // Builds each case's tree below the root, with a link back to the root,
  // and searches it.
  template <typename Search>
  void CheckTrees(const std::string& root, const std::vector<TreeCase>& cases, Search search) {
    for (const TreeCase& c : cases) {
      SCOPED_TRACE(c.name);
      // The root is removed and rebuilt for each case, so files from an earlier case cannot be
      // found in a later one.
      fs::remove_all(folder / root);
      for (const std::string& file : c.files) File(file);
      LoopBackTo(root, root + "/loop");
      // The result starts as "stale", so a search that finds nothing must clear it to "". A search
      // that succeeds must return the full path inside the test folder.
      std::string found = "stale";
      EXPECT_EQ(search(folder / root, found), !c.expected.empty());
      EXPECT_EQ(found, c.expected.empty() ? "" : folder / c.expected);
    }
  }

  TestFolder folder;
};

}  // namespace

TEST_F(SearchTree, SiblingProgramNeedsItsDataFileBeside) {
  // A program is found only with its data file in the same folder, and the data file's path is the
  // result. A folder is searched before its sub-folders. Names match case-sensitively, and folders
  // whose names start with a dot are skipped.
  const std::vector<TreeCase> cases = {
      {"pair in the root", {"Disk/Movra.exe", "Disk/Movra.dat"}, "Disk/Movra.dat"},
      {"program without data is passed over", {"Disk/Kvarn/Movra.exe", "Disk/Kvarn/Data/Movra.exe", "Disk/Kvarn/Data/Movra.dat"},
       "Disk/Kvarn/Data/Movra.dat"},
      {"the folder itself before its sub-folders",
       {"Disk/K/Movra.exe", "Disk/K/Movra.dat", "Disk/K/Old/Movra.exe", "Disk/K/Old/Movra.dat"}, "Disk/K/Movra.dat"},
      {"data without program", {"Disk/K/Movra.dat"}, ""},
      {"names are case-sensitive", {"Disk/K/movra.exe", "Disk/K/movra.dat"}, ""},
      {"hidden folders are left out", {"Disk/.backup/Movra.exe", "Disk/.backup/Movra.dat"}, ""},
      {"other files only", {"Disk/a/b/c/readme.txt"}, ""},
  };
  CheckTrees("Disk", cases, [](const std::string& disk, std::string& found) {
    return FindSiblingProgramFile(disk, "Movra.exe", found);
  });
}

TEST_F(SearchTree, SiblingProgramBehindALinkIsNotFound) {
  // The only pair is reached through a link inside Disk, so the search does not reach it; the link
  // back to Disk does not make the search loop either.
  File("Elsewhere/Kvarn/Movra.exe");
  File("Elsewhere/Kvarn/Movra.dat");
  fs::create_directories(folder / "Disk/Programs");
  LoopBackTo("Elsewhere/Kvarn", "Disk/Programs/Kvarn");
  LoopBackTo("Disk", "Disk/Programs/loop");
  std::string found;
  EXPECT_FALSE(FindSiblingProgramFile(folder / "Disk", "Movra.exe", found));
  EXPECT_EQ(found, "");
}

// A starting path that is itself a link is searched, and the result keeps that path ("Home/...")
// rather than the link's target.
TEST_F(SearchTree, ATreeGivenThroughALinkIsSearched) {
  File("Real/Kvarn/Movra.exe");
  File("Real/Kvarn/Movra.dat");
  fs::create_directory_symlink(folder / "Real", folder / "Home");
  std::string found;
  EXPECT_TRUE(FindSiblingProgramFile(folder / "Home", "Movra.exe", found));
  EXPECT_EQ(found, folder / "Home/Kvarn/Movra.dat");
}

TEST_F(SearchTree, EditorNamesAreTakenInTheirOrder) {
  // In one folder, lowriter is preferred over soffice. Still, a name found in a folder nearer the
  // root wins over one deeper down, whatever its place in the list. winword.exe and localc are not
  // among the names.
  const std::vector<TreeCase> cases = {
      {"both in one folder", {"Programs/soffice", "Programs/lowriter"}, "Programs/lowriter"},
      {"the nearer folder wins over the name", {"Programs/soffice", "Programs/office/lowriter"}, "Programs/soffice"},
      {"deep in a tree", {"Programs/libreoffice7.6/program/soffice"}, "Programs/libreoffice7.6/program/soffice"},
      {"none", {"Programs/winword.exe", "Programs/localc"}, ""},
  };
  CheckTrees("Programs", cases, [](const std::string& programs, std::string& found) {
    return FindProgramInTree(programs, HtmlEditorNames, found);
  });
}

TEST(ProgramFolders, PathFoldersFirstThenTheUsualPlacesEachOnce) {
  struct Case {
    const char* name;
    const char* path;
    std::vector<std::string> first;  // before the usual places
  };
  // The folders from PATH come first. After them each usual folder is added, unless it is already
  // in the list.
  const std::vector<std::string> usual = {"/usr/bin", "/usr/local/bin", "/usr/lib/libreoffice/program", "/opt"};
  // Relative entries (".", "bin") and empty ones are dropped, trailing and doubled slashes are
  // stripped, and repeats are kept once. A UTF-8 entry comes back in its Windows-1251 form, and an
  // entry with characters Windows-1251 lacks is dropped.
  const Case cases[] = {
      {"empty", "", {}},
      {"plain", "/home/u/bin:/usr/bin:/bin", {"/home/u/bin", "/usr/bin", "/bin"}},
      {"relative and empty entries left out", ".:bin::/sbin:", {"/sbin"}},
      {"trailing slashes and repeats", "/opt/:/sbin//:/sbin", {"/opt", "/sbin"}},
      {"Cyrillic folder", "/home/u/\xd0\x9f\xd1\x80\xd0\xbe", {"/home/u/\xcf\xf0\xee"}},
      {"no Windows-1251 form", "/home/u/\xe2\x82\xac\xe4\xb8\xad", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected = c.first;
    for (const std::string& folder : usual)
      if (std::find(expected.begin(), expected.end(), folder) == expected.end()) expected.push_back(folder);
    EXPECT_EQ(ProgramFolders(c.path), expected);
  }
}

TEST_F(SearchTree, EditorIsLookedForOnTheVolumesOnlyAfterTheProgramFolders) {
  File("Volume1/Apps/lowriter");
  fs::create_directories(folder / "Bin");
  fs::create_directories(folder / "Opt");
  LoopBackTo("Volume1", "Volume1/Apps/loop");
  // The first list holds the program folders and the second the volumes. Only the volume holds an
  // editor, so the program-folder search fails while the search everywhere finds it there.
  ScopedSearchPlaces places({{folder / "Bin", folder / "Opt"}, {folder / "Volume1"}});
  std::string found;
  EXPECT_FALSE(FindHtmlEditorInProgramFolders(found));
  EXPECT_EQ(found, "");
  EXPECT_TRUE(FindHtmlEditorEverywhere(found));
  EXPECT_EQ(found, folder / "Volume1/Apps/lowriter");

  // Once Opt holds soffice, the search everywhere returns it too. This shows that the program
  // folders are searched before the volumes.
  File("Opt/libreoffice/program/soffice");
  EXPECT_TRUE(FindHtmlEditorInProgramFolders(found));
  EXPECT_EQ(found, folder / "Opt/libreoffice/program/soffice");
  EXPECT_TRUE(FindHtmlEditorEverywhere(found));
  EXPECT_EQ(found, folder / "Opt/libreoffice/program/soffice");
}

TEST_F(SearchTree, SiblingFolderIsTheFolderOfTheFirstPairVolumeByVolume) {
  // Volume1 holds a program without its data file, so the search goes on to Volume2, whose deep
  // pair gives its folder rather than a file. Volume3 is never reached.
  File("Volume1/Kvarn/Movra.exe");  // without its data: the search goes on
  File("Volume2/Work/Kvarn/Movra.exe");
  File("Volume2/Work/Kvarn/Movra.dat");
  File("Volume3/Movra.exe");
  File("Volume3/Movra.dat");
  LoopBackTo("Volume1", "Volume1/Kvarn/loop");
  ScopedSearchPlaces places({{}, {folder / "Volume1", folder / "Volume2", folder / "Volume3"}});
  std::string found = "stale";
  EXPECT_TRUE(FindSiblingFolder(found));
  EXPECT_EQ(found, folder / "Volume2/Work/Kvarn");

  // With only Volume1 as a volume there is no pair, so the search returns false and clears the old
  // result to "".
  SetSearchPlacesForTests(SearchPlaces{{}, {folder / "Volume1"}});
  EXPECT_FALSE(FindSiblingFolder(found));
  EXPECT_EQ(found, "");
}

// /dev/pts, where the system mounts its terminals, is the one mount point
// a test can walk past without reading a disk.
TEST(WalkFolderTree, StaysOnTheFileSystemItStartedOn) {
  // Equal device numbers for /dev/pts and /dev mean that /dev/pts is not a separate mount here,
  // and the test would prove nothing.
  if (platform::GetEntryInfo("/dev/pts/.").device == platform::GetEntryInfo("/dev/.").device)
    GTEST_SKIP() << "/dev/pts is not a mount point here";
  bool sawDev = false;
  bool enteredPts = false;
  // The callback records whether /dev itself was visited and whether any folder under /dev/pts was
  // entered.
  WalkFolderTree("/dev", [&](const std::string& folder) {
    sawDev = sawDev || folder == "/dev";
    enteredPts = enteredPts || folder.starts_with("/dev/pts");
    return false;
  });
  EXPECT_TRUE(sawDev);
  EXPECT_FALSE(enteredPts);
}
