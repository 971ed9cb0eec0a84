#include "core/FileUtils.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/platform/Clock.h"
#include "core/platform/Process.h"
#include "core/platform/FileSystem.h"
#include "core/platform/TextCodec.h"
#include "support/FailingWrites.h"
#include "support/FileModesObeyed.h"
#include "support/MountWays.h"
#include "support/OwnMounts.h"
#include "support/ReplacedFiles.h"
#include "support/TestFolder.h"
#include "support/UnreadableFile.h"

namespace fs = std::filesystem;
using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;

namespace {

// Runs a program and waits for it; the exit status, or -1.
int RunAndWait(const std::string& program, const std::string& argument) {
  std::string arg0 = program, arg1 = argument;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, nullptr) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names of the folder's plain files (no folder, no link).
std::vector<std::string> PlainFileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(Paths, JoinAndFileNameParts) {
  struct Case { const char* folder; const char* name; const char* joined; const char* namePart; };
  const Case cases[] = {
      {"/home/u/Contracts", "Data", "/home/u/Contracts/Data", "Data"},
      {"/home/u/Contracts/", "Data", "/home/u/Contracts/Data", "Data"},
      {"", "Income.txt", "Income.txt", "Income.txt"},
      {"/", "x", "/x", "x"},
      {"Blanks", "", "Blanks/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    const std::string joined = JoinPath(c.folder, c.name);
    EXPECT_EQ(joined, c.joined);
    EXPECT_EQ(GetFileNamePart(joined), c.namePart);
  }
  EXPECT_EQ(FindFileNameStart("plain"), 0u);
  EXPECT_EQ(GetFileNamePart(""), "");
}

TEST(Paths, ExtensionIsReplacedOnlyInTheFileName) {
  struct Case { const char* path; const char* expected; };
  const Case cases[] = {
      {"Data/Banks.ccf", "Data/Banks.tmp"},
      {"Data/Grid", "Data/Grid.tmp"},
      // A dot in a folder name must not send the file to the parent folder.
      {"/home/u/my.data/Grid", "/home/u/my.data/Grid.tmp"},
      {"/a.b/file", "/a.b/file.tmp"},
      {"Report.", "Report.tmp"},
      {"a.tar.gz", "a.tar.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    EXPECT_EQ(SetFileExtension(path, "tmp"), std::string(c.expected).size());
    EXPECT_EQ(path, c.expected);
    EXPECT_EQ(BuildTempPath(c.path), c.expected);
  }
  std::string empty;
  EXPECT_EQ(SetFileExtension(empty, "tmp"), 0u);
  EXPECT_EQ(empty, "");
}

TEST(Paths, TextToIntReadsALeadingNumberWithoutOverflow) {
  struct Case { const char* text; int expected; };
  const Case cases[] = {
      {"  -12x", -12}, {"x12", 0}, {"", 0}, {"+7", 7}, {"\t\r\n 42 43", 42}, {"-", 0}, {"- 5", 0},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"99999999999999999999999", 2147483647}, {"-99999999999999999999999", -2147483647 - 1},
      {"007", 7}, {"12.5", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToInt(c.text), c.expected);
  }
}

TEST(ProgramDir, IsTheFolderOfTheRunningProgramWithItsLetterCaseKept) {
  TestFolder folder;
  // Upper case runs, a blank and Cyrillic: all must come back as they are.
  const std::string utf8Folder = folder.Path() + "/ABC DEF/Програми/KD";
  fs::create_directories(utf8Folder);
  const std::string program = utf8Folder + "/probe";
  fs::copy_file(VERSION_MARKER_PROBE, program);
  ASSERT_EQ(RunAndWait(program, "dir.txt"), 0);
  EXPECT_EQ(ReadTextFile(utf8Folder + "/dir.txt"), Utf8ToCp1251(utf8Folder));
}

TEST(ProgramDir, TestsCanSetIt) {
  TestFolder folder;
  EXPECT_EQ(GetProgramDir(), folder.Path());
}

TEST(Programs, ArgumentsReachTheProgramAsAVector) {
  std::vector<std::vector<std::string>> started;
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  EXPECT_TRUE(RunProgramArgs("/opt/Editor/w", "/home/u/Doc/a b.htm"));
  EXPECT_TRUE(RunProgramArgs("soffice", "", "x \"quoted\"; rm -rf ~", ""));
  EXPECT_FALSE(RunProgramArgs("", "a.htm"));
  EXPECT_FALSE(RunProgram({}));
  platform::SetProgramStartRecorder(nullptr);

  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"/opt/Editor/w", "/home/u/Doc/a b.htm"}));
  EXPECT_EQ(started[1], (std::vector<std::string>{"soffice", "x \"quoted\"; rm -rf ~"}));
}

TEST(Existence, FilesFoldersAndPatterns) {
  TestFolder folder;
  WriteTextFile(folder / "Data/Banks.ccf", "x");
  WriteTextFile(folder / "Data/a.txt", "x");
  struct Case { std::string path; bool exists; };
  const Case cases[] = {
      {folder / "Data/Banks.ccf", true},
      {folder / "Data", true},
      {folder / "Data/banks.ccf", false},  // names are case-sensitive
      {folder / "Data/Missing.ccf", false},
      {folder / "Data/*.ccf", true},
      {folder / "Data/?.txt", true},
      {folder / "Data/??.txt", false},
      {folder / "Data/*.bin", false},
      {folder / "Nowhere/*", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileExists(c.path), c.exists);
  }
}

namespace {

// Files and folders under the tree, one named with a '.' first, and a link
// from it to the folder Outside beside it, which holds precious.txt.
void BuildTreeWithALinkOut(const TestFolder& folder, const std::string& tree) {
  WriteTextFile(tree + "/a.ccf", "1");
  WriteTextFile(tree + "/Data/b.ccf", "2");
  WriteTextFile(tree + "/Data/Deep/c.ccf", "3");
  WriteTextFile(tree + "/.keep", "4");
  WriteTextFile(folder / "Outside/precious.txt", "5");
  fs::create_directory_symlink(folder / "Outside", tree + "/link");
}

}  // namespace

TEST(Folders, DeleteTreeEmptiesTheFolderButKeepsDotNamesAndNeverFollowsLinks) {
  TestFolder folder;
  const std::string tree = folder / "Temp1";
  BuildTreeWithALinkOut(folder, tree);

  EXPECT_EQ(DeleteTree(tree), 1);
  EXPECT_EQ(SortedNames(tree), (std::vector<std::string>{".keep"}));
  EXPECT_EQ(ReadTextFile(folder / "Outside/precious.txt"), "5");
  EXPECT_EQ(DeleteTree(folder / "Missing"), 1);
}

// RemoveTree takes everything, whatever its name or kind, and never what a
// link leads to: given a link, it removes the link alone.
TEST(Folders, RemoveTreeRemovesEverythingButWhatLinksLeadTo) {
  TestFolder folder;
  const std::string tree = folder / "Temp1";
  BuildTreeWithALinkOut(folder, tree);
  WriteTextFile(tree + "/中.ccf", "a name with no Windows-1251 form");
  ASSERT_EQ(mkfifo((tree + "/Pipe").c_str(), 0600), 0);
  fs::create_directory_symlink(folder / "Outside", folder / "Link");

  EXPECT_EQ(platform::RemoveTree(folder / "Link"), 0);
  EXPECT_EQ(platform::RemoveTree(tree), 0);
  EXPECT_EQ(platform::RemoveTree(folder / "Missing"), 0);

  EXPECT_EQ(SortedNames(folder.Path()), (std::vector<std::string>{"Outside"}));
  EXPECT_EQ(SortedNames(folder / "Outside"), (std::vector<std::string>{"precious.txt"}));
  EXPECT_EQ(ReadTextFile(folder / "Outside/precious.txt"), "5");
}

// RemoveTree goes into no folder that lies on another mount than the
// folder holding it (a file system of its own or a bind mount, at the path
// itself or anywhere below it): what the mount shows stays, with the
// folders on the way to it, and the removal says so. So it is whichever way
// the system tells the mount; where none does, no folder counts as the
// tree's own and the whole tree stays.
TEST(Folders, RemoveTreeGoesIntoNoOtherMount) {
  struct Case {
    const char* name;
    const char* mountAt;  // relative to the tree
    bool bind;            // a bind mount of a folder beside the tree, else a tmpfs
  };
  const Case cases[] = {
      {"a bind mount below the tree", "Data", true},
      {"a bind mount at the tree itself", "", true},
      {"a tmpfs below the tree", "Data/Inner", false},
  };
  bool mountsMade = false;
  for (const Case& c : cases) {
    for (const MountWays& way : kEveryMountWay) {
      SCOPED_TRACE(std::string(c.name) + way.name);
      TestFolder folder;
      const std::string tree = folder / "Temp1";
      const std::string mountAt = c.mountAt[0] == '\0' ? tree : tree + "/" + c.mountAt;
      const std::optional<std::string> failures = RunWithOwnMounts({folder.Path()}, [&]() -> std::string {
        WriteTextFile(folder / "Documents/Letter.doc", "the user's letter");
        WriteTextFile(tree + "/Archive/Data.zip", "unpacked");
        fs::create_directories(mountAt);
        const bool mounted = c.bind ? ::mount((folder / "Documents").c_str(), mountAt.c_str(), nullptr, MS_BIND, nullptr) == 0
                                    : ::mount("tmpfs", mountAt.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted) return "the mount could not be made";
        if (!c.bind) WriteTextFile(mountAt + "/Letter.doc", "the user's letter");
        int error = 0;
        {
          const MountWaysSet ways(way.ways);
          error = platform::RemoveTree(tree);
        }
        std::string failed;
        if (error != EBUSY) failed += "the removal said " + std::to_string(error) + "\n";
        if (ReadTextFile(mountAt + "/Letter.doc") != "the user's letter") failed += "the mount's file removed\n";
        const bool restGone = !fs::exists(tree + "/Archive");
        if (c.mountAt[0] != '\0' && restGone != way.told)
          failed += restGone ? "the tree was gone into\n" : "the rest of the tree stays\n";
        return failed;
      });
      if (!failures) continue;
      mountsMade = true;
      EXPECT_EQ(*failures, "");
    }
  }
  if (!mountsMade) GTEST_SKIP() << "the system gives the test no mounts of its own";
}

namespace {

// Leaves the process `free` descriptors to open while it lives: the
// lowest numbers from the first free one on.
class DescriptorsLimited {
 public:
  explicit DescriptorsLimited(rlim_t free) {
    ::getrlimit(RLIMIT_NOFILE, &before_);
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowest);
    rlimit limited = before_;
    limited.rlim_cur = static_cast<rlim_t>(lowest) + free;
    ::setrlimit(RLIMIT_NOFILE, &limited);
  }
  ~DescriptorsLimited() { ::setrlimit(RLIMIT_NOFILE, &before_); }
  DescriptorsLimited(const DescriptorsLimited&) = delete;
  DescriptorsLimited& operator=(const DescriptorsLimited&) = delete;

 private:
  rlimit before_{};
};

}  // namespace

// A removal that runs out of descriptors deep in the tree goes into no
// mount either: where the mount is learned only through a descriptor of
// its own (/proc's account of it), one that cannot be opened leaves the
// mount unknown, never taken for the tree's own. Every number of free
// descriptors is tried, so that one run stops exactly between opening the
// mount's folder and learning its mount.
TEST(Folders, RemoveTreeWithoutDescriptorsLeftGoesIntoNoOtherMount) {
  bool mountsMade = false;
  for (const MountWays& way : kEveryMountWay) {
    if (way.ways.statx || !way.told) continue;  // statx needs no descriptor; without any way nothing is gone into
    SCOPED_TRACE(std::string("the user's documents bound deep in the tree") + way.name);
    TestFolder folder;
    const std::string tree = folder / "Temp1";
    const std::string mountAt = tree + "/Archive/Data/Inner";
    const std::optional<std::string> failures = RunWithOwnMounts({folder.Path()}, [&]() -> std::string {
      WriteTextFile(folder / "Documents/Letter.doc", "the user's letter");
      fs::create_directories(mountAt);
      if (::mount((folder / "Documents").c_str(), mountAt.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return "the bind mount could not be made";
      std::string failed;
      for (rlim_t free = 0; free <= 12 && failed.empty(); ++free) {
        WriteTextFile(tree + "/Archive/Data/Data.zip", "unpacked");
        int error = 0;
        {
          const MountWaysSet ways(way.ways);
          const DescriptorsLimited limited(free);
          error = platform::RemoveTree(tree);
        }
        const std::string at = " with " + std::to_string(free) + " descriptors free\n";
        if (error == 0) failed += "the removal said it removed all" + at;
        if (ReadTextFile(mountAt + "/Letter.doc") != "the user's letter") failed += "the mount's file removed" + at;
      }
      return failed;
    });
    if (!failures) continue;
    mountsMade = true;
    EXPECT_EQ(*failures, "");
  }
  if (!mountsMade) GTEST_SKIP() << "the system gives the test no mounts of its own";
}

// A path whose last part names no entry of its own ("/", "." or "..")
// is refused: removing it would empty the folder it stands for, or that
// folder's parent.
TEST(Folders, RemoveTreeRefusesAPathWithoutANameOfItsOwn) {
  TestFolder folder;
  const std::string tree = folder / "Temp1";
  for (const std::string& path : {tree + "/", tree + "/.", tree + "/..", tree + "/Data/.", tree + "/Data/.."}) {
    SCOPED_TRACE(path);
    WriteTextFile(tree + "/Data/Contracts.ccf", "the user's");
    EXPECT_EQ(platform::RemoveTree(path), EINVAL);
    EXPECT_EQ(ReadTextFile(tree + "/Data/Contracts.ccf"), "the user's");
  }
}

TEST(Folders, CopyFolderFilesCopiesPlainFilesByExtension) {
  TestFolder folder;
  const std::string source = folder / "Blanks";
  WriteTextFile(source + "/Smetka_2025.htm", "bill");
  WriteTextFile(source + "/PISMO.HTM", "letter");
  WriteTextFile(source + "/notes.txt", "notes");
  WriteTextFile(source + "/.hidden.htm", "hidden");
  WriteTextFile(source + "/Smetka_2025_files/Checked.jpg", "jpg");
  fs::create_symlink(source + "/notes.txt", source + "/link.htm");
  fs::last_write_time(source + "/PISMO.HTM", fs::file_time_type::clock::now() - std::chrono::hours(48));
  const std::string target = folder / "New/Blanks";
  WriteTextFile(target + "/Smetka_2025.htm", "old bill");

  EXPECT_EQ(CopyFolderFiles(source, target, "htm"), FileResult::Done);
  EXPECT_EQ(SortedNames(target), (std::vector<std::string>{"PISMO.HTM", "Smetka_2025.htm"}));
  EXPECT_EQ(ReadTextFile(target + "/Smetka_2025.htm"), "bill");
  EXPECT_EQ(fs::last_write_time(target + "/PISMO.HTM"), fs::last_write_time(source + "/PISMO.HTM"));

  EXPECT_EQ(CopyFolderFiles(source, folder / "All", {}), FileResult::Done);
  EXPECT_EQ(SortedNames(folder / "All"), (std::vector<std::string>{"PISMO.HTM", "Smetka_2025.htm", "notes.txt"}));

  // Nothing to copy is no failure.
  EXPECT_EQ(CopyFolderFiles(folder / "Missing", folder / "Never", {}), FileResult::Done);
  EXPECT_FALSE(fs::exists(folder / "Never"));
}

// A file that cannot be written, or a target folder that cannot be made,
// is named, never passed over; so is a source file that cannot be read, as
// one not read.
TEST(Folders, CopyFolderFilesNamesTheFileThatFailed) {
  TestFolder folder;
  const std::string source = folder / "Smetka_2026_files";
  WriteTextFile(source + "/Checked.jpg", "jpg");
  fs::create_directories(folder / "Bill_files/Checked.jpg");
  WriteTextFile(folder / "Taken", "a file in the folder's place");
  const struct {
    const char* name;
    std::string target;
    FileResult result;
    std::string failedPath;
  } cases[] = {
      {"a folder in place of the file", folder / "Bill_files", FileResult::NotWritten,
       folder / "Bill_files/Checked.jpg"},
      {"a file in place of the folder", folder / "Taken", FileResult::NotWritten, folder / "Taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string failedPath;
    EXPECT_EQ(CopyFolderFiles(source, c.target, {}, &failedPath), c.result);
    EXPECT_EQ(failedPath, c.failedPath);
  }
  SCOPED_TRACE("a source file that cannot be read");
  const UnreadableFile unreadable(source + "/Checked.jpg");
  ASSERT_TRUE(unreadable.Holds());
  std::string failedPath;
  EXPECT_EQ(CopyFolderFiles(source, folder / "New_files", {}, &failedPath), FileResult::NotRead);
  EXPECT_EQ(failedPath, source + "/Checked.jpg");
}

// The copies take the place of earlier ones, read-only ones too, with the
// permissions and modification time of their sources.
TEST(Folders, CopyFolderFilesReplacesEarlierCopiesWithTheSourcesMode) {
  TestFolder folder;
  const std::string source = folder / "Smetka_2026_files";
  WriteTextFile(source + "/Checked.jpg", "checked");
  WriteTextFile(source + "/Unchecked.jpg", "unchecked");
  fs::permissions(source + "/Checked.jpg", fs::perms(0640));
  fs::permissions(source + "/Unchecked.jpg", fs::perms(0444));
  WriteTextFile(folder / "Bill_files/Checked.jpg", "an earlier copy");
  WriteTextFile(folder / "Bill_files/Unchecked.jpg", "an earlier read-only copy");
  fs::permissions(folder / "Bill_files/Unchecked.jpg", fs::perms(0444));

  const FileModesObeyed obeyed;
  ASSERT_EQ(CopyFolderFiles(source, folder / "Bill_files"), FileResult::Done);
  for (const char* name : {"Checked.jpg", "Unchecked.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadTextFile(folder / "Bill_files/" + name), ReadTextFile(source + "/" + name));
    EXPECT_EQ(fs::status(folder / "Bill_files/" + name).permissions(), fs::status(source + "/" + name).permissions());
    EXPECT_EQ(fs::last_write_time(folder / "Bill_files/" + name), fs::last_write_time(source + "/" + name));
  }
}

// An earlier copy stays whole unless the new one is copied whole, and a
// link in a copy's place is replaced, not written through.
TEST(Folders, CopyFolderFilesReplacesAnEarlierCopyOnlyWithAWholeOne) {
  TestFolder folder;
  const std::string source = folder / "Smetka_2026_files";
  WriteTextFile(source + "/Checked.jpg", std::string(1024, 'c'));
  WriteTextFile(source + "/Unchecked.jpg", std::string(1024, 'u'));
  WriteTextFile(folder / "Bill_files/Unchecked.jpg", std::string(1024, 'u'));
  const ReplacingWriter copy{"CopyFolderFiles", folder / "Bill_files/Checked.jpg", [&] {
                               return CopyFolderFiles(source, folder / "Bill_files") == FileResult::Done;
                             }};
  ExpectAFullDiskKeepsTheOlderFile(copy, folder.Path());
  ExpectALinkReplacedItself(copy);
}

TEST(Folders, FindFileInTreeSearchesDepthFirstWithoutFollowingLinks) {
  TestFolder folder;
  WriteTextFile(folder / "Disk/Programs/Old/Staff/Personal.dat", "x");
  fs::create_directory_symlink(folder / "Disk", folder / "Disk/Programs/loop");
  std::string found = "stale";
  EXPECT_EQ(FindFileInTree(folder / "Disk", "Personal.dat", found), 1);
  EXPECT_EQ(found, folder / "Disk/Programs/Old/Staff/Personal.dat");
  EXPECT_EQ(FindFileInTree(folder / "Disk", "Missing.dat", found), 0);
  EXPECT_EQ(found, "");
}

TEST(Reading, WholeFilesAndPrefixes) {
  TestFolder folder;
  const std::string bytes("a\0b\r\n\xC0\xFF", 7);
  WriteTextFile(folder / "f.bin", bytes);
  WriteTextFile(folder / "empty.bin", "");
  fs::create_directory(folder / "dir.bin");

  const HeapBytes whole = ReadWholeFile(folder / "f.bin");
  ASSERT_TRUE(whole);
  EXPECT_EQ(std::string(whole.Data(), static_cast<size_t>(whole.Size())), bytes);
  const HeapBytes empty = ReadWholeFile(folder / "empty.bin");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.Size(), 0);
  EXPECT_FALSE(ReadWholeFile(folder / "dir.bin"));
  EXPECT_FALSE(ReadWholeFile(""));

  char buffer[16] = {};
  EXPECT_EQ(ReadFilePrefix(folder / "f.bin", buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), bytes.substr(0, 3));
  EXPECT_EQ(ReadFilePrefix(folder / "f.bin", buffer, sizeof buffer), 7);
  EXPECT_EQ(ReadFilePrefix(folder / "missing", buffer, sizeof buffer), 0);
}

TEST(Reading, AMissingFileFailsWithoutWaitingForTheRetryPeriod) {
  TestFolder folder;
  platform::RetryPeriodMs = 4000;
  const int64_t start = platform::TickCountMs();
  int64_t size = 99;
  EXPECT_FALSE(ReadWholeFile(folder / "missing.ccf"));
  EXPECT_FALSE(OpenForReadRetry(folder / "missing.ccf", &size).IsValid());
  EXPECT_EQ(size, 0);
  EXPECT_FALSE(OpenForUpdateRetry(folder / "Nowhere/missing.ccf", &size).IsValid());
  EXPECT_LT(platform::TickCountMs() - start, 2000);
}

TEST(Writing, HandlesWriteAtOffsetsAndAppend) {
  TestFolder folder;
  {
    const FileHandle file = platform::CreateNewFile(folder / "f.bin", 0666);
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(WriteFileAt(file, 0, "hello", 5), 1);
    EXPECT_EQ(WriteFileAt(file, 1, "E", 1), 1);
    EXPECT_EQ(AppendToFile(file, "!!", 2), 1);
  }
  int64_t size = 0;
  const FileHandle file = OpenForUpdateRetry(folder / "f.bin", &size);
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(size, 7);
  char buffer[7];
  EXPECT_EQ(ReadFileAt(file, 0, buffer, 7), 1);
  EXPECT_EQ(std::string(buffer, 7), "hEllo!!");
  EXPECT_EQ(ReadFileAt(file, 5, buffer, 3), 0);  // fewer bytes than asked
}

TEST(Writing, DeleteFileRetry) {
  TestFolder folder;
  EXPECT_EQ(DeleteFileRetry(folder / "missing"), 1);
  EXPECT_EQ(DeleteFileRetry(folder / "Nowhere/missing"), 1);

  WriteTextFile(folder / "readonly.ccf", "x");
  fs::permissions(folder / "readonly.ccf", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(DeleteFileRetry(folder / "readonly.ccf"), 1);
  EXPECT_FALSE(fs::exists(folder / "readonly.ccf"));

  // A folder where the file should be cannot be deleted as a file.
  fs::create_directory(folder / "Banks.ccf");
  EXPECT_EQ(DeleteFileRetry(folder / "Banks.ccf"), 0);
  EXPECT_TRUE(fs::is_directory(folder / "Banks.ccf"));
}

TEST(Writing, SafeWriteFileReplacesTheTargetWhole) {
  TestFolder folder;
  const std::string target = folder / "Data/Banks.ccf";
  fs::create_directories(folder / "Data");
  EXPECT_EQ(SafeWriteFile(target, "first", 5), 1);
  EXPECT_EQ(ReadTextFile(target), "first");

  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(SafeWriteFile(target, "second version", 14), 1);
  EXPECT_EQ(ReadTextFile(target), "second version");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(SortedNames(folder / "Data"), (std::vector<std::string>{"Banks.ccf"}));

  EXPECT_EQ(SafeWriteFile(target, nullptr, 0), 1);
  EXPECT_EQ(ReadTextFile(target), "");
}

// A file the user keeps takes the place only of what the user could have
// written into; the program's own files take the place of any file. A link
// is replaced itself either way, and a folder never.
TEST(Writing, AUsersFileReplacesOnlyWhatTheUserCouldWriteInto) {
  TestFolder folder;
  ScratchFolder elsewhere;
  struct Case {
    const char* name;
    void (*make)(const std::string& path, const std::string& elsewhere);
    bool usersFileWritten;
    bool programsFileWritten;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&, const std::string&) {}, true, true},
      {"a plain file", [](const std::string& path, const std::string&) { WriteTextFile(path, "older"); }, true,
       true},
      {"a read-only file",
       [](const std::string& path, const std::string&) {
         WriteTextFile(path, "older");
         fs::permissions(path, fs::perms(0444));
       },
       false, true},
      {"a link", [](const std::string& path, const std::string& led) { fs::create_symlink(led, path); }, true,
       true},
      {"a pipe", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       false, true},
      {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); }, false, false},
  };
  struct Save {
    const char* name;
    int (*save)(const std::string& path);
    bool Case::*written;
  };
  const Save saves[] = {
      {"SafeWriteUserFile", [](const std::string& path) { return SafeWriteUserFile(path, "new", 3); },
       &Case::usersFileWritten},
      {"SafeWriteFile", [](const std::string& path) { return SafeWriteFile(path, "new", 3); },
       &Case::programsFileWritten},
  };
  for (const Save& save : saves) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(save.name) + ", " + c.name);
      const std::string path = folder / "Documents/Report.csv";
      fs::remove_all(folder / "Documents");
      fs::create_directories(folder / "Documents");
      WriteTextFile(elsewhere / "led-to", "elsewhere");
      c.make(path, elsewhere / "led-to");
      const fs::file_status status = fs::symlink_status(path);
      const std::string before = fs::is_regular_file(status) ? ReadTextFile(path) : std::string();
      const bool written = [&] {
        const FileModesObeyed obeyed;
        return save.save(path) == 1;
      }();
      EXPECT_EQ(written, c.*save.written);
      EXPECT_EQ(ReadTextFile(elsewhere / "led-to"), "elsewhere");
      if (written) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(ReadTextFile(path), "new");
      } else {
        EXPECT_EQ(fs::symlink_status(path).type(), status.type());
        EXPECT_EQ(fs::symlink_status(path).permissions(), status.permissions());
        EXPECT_EQ(fs::is_regular_file(status) ? ReadTextFile(path) : std::string(), before);
      }
      EXPECT_EQ(SortedNames(folder / "Documents"), std::vector<std::string>{"Report.csv"}) << "no temporary file";
    }
  }
}

// An empty path names no file: a save of it makes none and removes
// nothing, wherever the program runs (here in its own folder, beside a
// file that looks like a save's leftover).
TEST(Writing, AnEmptyPathIsNoTargetOfASave) {
  TestFolder folder;
  WriteTextFile(folder / ".a1B2c3.tmp", "the user's");
  const fs::path saved = fs::current_path();
  fs::current_path(folder.Path());
  EXPECT_EQ(SafeWriteFile("", "new", 3), 0);
  EXPECT_EQ(SafeWriteUserFile("", "new", 3), 0);
  fs::current_path(saved);
  EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{".a1B2c3.tmp"});
}

TEST(Writing, SafeWriteFileGivesAnExplicitModeInsteadOfTheTargets) {
  TestFolder folder;
  const std::string target = folder / "Contracts";
  WriteTextFile(target, "old program");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(SafeWriteFile(target, "new program", 11, 0755), 1);
  EXPECT_EQ(ReadTextFile(target), "new program");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                  fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(SortedNames(folder.Path()), (std::vector<std::string>{"Contracts"}));
}

TEST(Writing, SafeWriteFileKeepsTheTemporaryFileBesideAFolderWithADot) {
  TestFolder folder;
  fs::create_directories(folder / "my.data");
  EXPECT_EQ(SafeWriteFile(folder / "my.data/Grid", "layout", 6), 1);
  EXPECT_EQ(SortedNames(folder.Path()), (std::vector<std::string>{"my.data"}));
  EXPECT_EQ(SortedNames(folder / "my.data"), (std::vector<std::string>{"Grid"}));
}

TEST(Writing, FailedSafeWritesLeaveTheTargetAndNoTemporaryFile) {
  TestFolder folder;
  // The target cannot be replaced: a folder stands in its place.
  fs::create_directories(folder / "Data/Banks.ccf");
  WriteTextFile(folder / "Data/Banks.ccf/inside", "kept");
  EXPECT_EQ(SafeWriteFile(folder / "Data/Banks.ccf", "new", 3), 0);
  EXPECT_EQ(ReadTextFile(folder / "Data/Banks.ccf/inside"), "kept");
  EXPECT_FALSE(fs::exists(folder / "Data/Banks.tmp"));

  // The temporary file cannot be created (a folder has every name a save
  // of it would try): the target is untouched.
  const std::string target = folder / "Data/Citizens.ccf";
  WriteTextFile(target, "old");
  {
    const TemporaryFileBlocked blocked(target);
    EXPECT_EQ(SafeWriteFile(target, "new", 3), 0);
  }
  EXPECT_EQ(ReadTextFile(target), "old");
  EXPECT_EQ(SortedNames(folder / "Data"), (std::vector<std::string>{"Banks.ccf", "Citizens.ccf"}));
}

namespace {

// The name of the temporary file that a save of the target makes, as the
// save asks to rename it: the rename is refused, so the save fails and
// removes its file.
std::string TemporaryNameOfASave(const std::string& target) {
  std::string temporary;
  platform::SetRenameHookForTests([&](const std::string& from, const std::string& to) {
    if (to == target) temporary = GetFileNamePart(from);
    return EIO;
  });
  EXPECT_EQ(SafeWriteUserFile(target, "new", 3), 0);
  platform::SetRenameHookForTests({});
  return temporary;
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

}  // namespace

// A name of up to 255 bytes on disk can be saved: a temporary name that
// would be longer keeps as much of the name's start as leaves room for a
// digest of the whole name, and the next save of the file still takes
// what such a save left for its own. A Cyrillic letter takes two bytes on
// disk, '№' three.
TEST(Writing, ANameOfUpTo255BytesIsSavedWithATemporaryNameWithinTheLimit) {
  TestFolder folder;
  const std::string documents = folder / "Documents";
  struct Case {
    const char* name;
    std::string utf8Name;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"244 bytes, the longest whose temporary name is not cut", std::string(240, 'a') + ".htm", 244},
      {"245 bytes", std::string(241, 'a') + ".htm", 245},
      {"250 bytes", std::string(246, 'a') + ".htm", 250},
      {"255 bytes", std::string(251, 'a') + ".htm", 255},
      {"Cyrillic, 244 bytes", Repeated("Д", 120) + ".htm", 244},
      {"Cyrillic, 246 bytes", Repeated("Д", 121) + ".htm", 246},
      {"Cyrillic, 254 bytes", Repeated("Д", 125) + ".htm", 254},
      {"Cyrillic, 255 bytes", "x" + Repeated("Д", 125) + ".htm", 255},
      {"three-byte signs, 255 bytes", Repeated("№", 83) + "xy.htm", 255},
      {"three-byte signs, the room ending inside one", "a" + Repeated("№", 83) + "x.htm", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.utf8Name.size(), c.bytes);
    fs::remove_all(documents);
    fs::create_directories(documents);
    const std::string name = Utf8ToCp1251(c.utf8Name);
    const std::string target = JoinPath(documents, name);
    const std::string temporary = TemporaryNameOfASave(target);
    const std::string utf8Temporary = Cp1251ToUtf8(temporary);
    EXPECT_LE(utf8Temporary.size(), 255u) << utf8Temporary;
    EXPECT_TRUE(temporary.ends_with(".tmp")) << utf8Temporary;
    if (c.bytes <= 244) {
      EXPECT_TRUE(temporary.starts_with(name + ".")) << utf8Temporary;
    } else {
      EXPECT_TRUE(temporary.starts_with(name.substr(0, 70))) << utf8Temporary;
    }
    EXPECT_EQ(SortedNames(documents), std::vector<std::string>{}) << "the refused save left its file";

    // What a save killed before its rename leaves, and the next save.
    WriteTextFile(documents + "/" + utf8Temporary, "half a save");
    ASSERT_EQ(SafeWriteUserFile(target, "saved", 5), 1);
    EXPECT_EQ(ReadTextFile(documents + "/" + c.utf8Name), "saved");
    EXPECT_EQ(SortedNames(documents), std::vector<std::string>{c.utf8Name});
  }
}

// Two long names that differ only past the start their temporary names
// keep have temporary names of their own, and the save of one leaves the
// other's leftover; so it does with the leftover of a name as long as the
// cut one, which is not cut itself.
TEST(Writing, LongNamesThatBeginAlikeLeaveEachOthersLeftovers) {
  TestFolder folder;
  const std::string documents = folder / "Documents";
  fs::create_directories(documents);
  const std::string start = Utf8ToCp1251(Repeated("Д", 125));
  std::vector<std::string> targets = {start + "1.htm", start + "2.htm"};
  // The name whose own temporary name is the first one's without its end.
  const std::string cut = TemporaryNameOfASave(JoinPath(documents, targets[0]));
  ASSERT_GT(cut.size(), 11u);
  targets.push_back(cut.substr(0, cut.size() - 11));
  std::vector<std::string> leftovers;
  for (const std::string& target : targets) {
    leftovers.push_back(TemporaryNameOfASave(JoinPath(documents, target)));
    WriteTextFile(documents + "/" + Cp1251ToUtf8(leftovers.back()), "half a save");
  }
  ASSERT_EQ(std::set<std::string>(leftovers.begin(), leftovers.end()).size(), 3u);
  for (std::size_t saved = 0; saved < targets.size(); ++saved) {
    SCOPED_TRACE(Cp1251ToUtf8(targets[saved]));
    ASSERT_EQ(SafeWriteUserFile(JoinPath(documents, targets[saved]), "saved", 5), 1);
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(fs::exists(documents + "/" + Cp1251ToUtf8(leftovers[i])), i > saved) << i;
  }
}

// MoveNewFile puts a finished file only where nothing stands: a file or a
// folder with the name stays as it was, and so does the finished file.
TEST(Writing, MoveNewFileNeverReplacesAnEntry) {
  TestFolder folder;
  WriteTextFile(folder / "Data/Citizens.ccf", "old");
  WriteTextFile(folder / "Data/Banks.ccf/inside", "kept");
  for (const char* taken : {"Data/Citizens.ccf", "Data/Banks.ccf"}) {
    SCOPED_TRACE(taken);
    WriteTextFile(folder / "Data/x.new", "new");
    EXPECT_EQ(MoveNewFile(folder / "Data/x.new", folder / taken), 0);
    EXPECT_EQ(ReadTextFile(folder / "Data/x.new"), "new");
  }
  EXPECT_EQ(ReadTextFile(folder / "Data/Citizens.ccf"), "old");
  EXPECT_EQ(ReadTextFile(folder / "Data/Banks.ccf/inside"), "kept");
  EXPECT_EQ(MoveNewFile(folder / "Data/x.new", folder / "Data/Payments.ccf"), 1);
  EXPECT_EQ(ReadTextFile(folder / "Data/Payments.ccf"), "new");
  EXPECT_FALSE(fs::exists(folder / "Data/x.new"));
}

// What earlier saves may have left at a temporary name: an interrupted
// save's file, or a link someone put there to redirect the next save.
struct LeftAtTemporaryName {
  const char* name;
  void (*make)(const std::string& at, const std::string& outside);
};

const LeftAtTemporaryName kLinksAtTemporaryNames[] = {
    {"a symbolic link to a file outside", [](const std::string& at, const std::string& outside) {
       fs::create_symlink(outside, at);
     }},
    {"a hard link to a file outside", [](const std::string& at, const std::string& outside) {
       fs::create_hard_link(outside, at);
     }},
    {"a symbolic link to a missing file outside", [](const std::string& at, const std::string& outside) {
       fs::create_symlink(outside + ".missing", at);
     }},
};

// The saves never write through, nor leave in the target's place, a link
// at the temporary name an earlier version used, X.tmp beside X.ccf.
TEST(Writing, SafeSavesNeverWriteThroughALinkAtTheTemporaryName) {
  struct Save {
    const char* name;
    int (*save)(const std::string& target);
  };
  const Save saves[] = {
      {"SafeWriteFile", [](const std::string& target) { return SafeWriteFile(target, "new content", 11); }},
      {"SafeWriteFile with a mode",
       [](const std::string& target) { return SafeWriteFile(target, "new content", 11, 0755); }},
      {"CopyFileNoReplace", [](const std::string& target) {
         WriteTextFile(target + ".source", "new content");
         fs::remove(target);
         return int(CopyFileNoReplace(target + ".source", target) == FileResult::Done);
       }},
  };
  for (const Save& save : saves) {
    for (const LeftAtTemporaryName& left : kLinksAtTemporaryNames) {
      SCOPED_TRACE(std::string(save.name) + ", " + left.name);
      TestFolder folder;
      ScratchFolder elsewhere;
      const std::string outside = elsewhere / "outside.txt";
      WriteTextFile(outside, "not the program's");
      fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
      const std::string target = folder / "Banks.ccf";
      WriteTextFile(target, "old content");
      left.make(folder / "Banks.tmp", outside);

      EXPECT_EQ(save.save(target), 1);
      EXPECT_EQ(ReadTextFile(outside), "not the program's");
      EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
      EXPECT_EQ(ReadTextFile(target), "new content");
      // The link is not the program's to remove.
      EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "Banks.tmp")));
    }
  }
}

// In the program's own folders a save removes what interrupted saves of the
// same file left, as plain files of the user's with one name, and nothing
// else: in the program folder and its Data also the temporary names of
// earlier versions, in the folders the program makes there (which earlier
// versions never wrote so) the name a save uses now alone, so that a
// user's "Banks.tmp" beside a document "Banks.ccf" stays.
TEST(Writing, ASaveRemovesOnlyItsOwnLeftoverTemporaryFiles) {
  TestFolder folder;
  ScratchFolder elsewhere;
  const std::string outside = elsewhere / "outside.txt";
  WriteTextFile(outside, "not the program's");
  struct Leftover {
    const char* name;
    bool removedInProgramFolder;  // and in Data
    bool removedInMadeFolder;     // Documents, NapFiles, Bill_files, Reports, Blanks, Export
    void (*make)(const std::string& path, const std::string& outside);
  };
  auto plainFile = [](const std::string& path, const std::string&) { WriteTextFile(path, "half a save"); };
  auto symbolicLink = [](const std::string& path, const std::string& target) { fs::create_symlink(target, path); };
  auto hardLink = [](const std::string& path, const std::string& target) { fs::create_hard_link(target, path); };
  auto folderThere = [](const std::string& path, const std::string&) { fs::create_directories(path); };
  const Leftover leftovers[] = {
      {"Banks.ccf.a1B2c3.tmp", true, true, plainFile},  // an interrupted save's
      {"Banks.tmp", true, false, plainFile},            // an earlier version's
      {"Banks.ccf.tmp", true, false, plainFile},        // an earlier version's archive-style name
      {"Banks.ccf.Z9y8X7.tmp", false, false, symbolicLink},
      {"Banks.ccf.q1w2e3.tmp", false, false, hardLink},
      {"Banks.ccf.zzzzzz.tmp", false, false, folderThere},
      {"Banks.ccf.a1B2c3d.tmp", false, false, plainFile},  // not a name a save makes
      {"Banks.ccf.a1-2c3.tmp", false, false, plainFile},
      {"Citizens.ccf.a1B2c3.tmp", false, false, plainFile},  // another file's
      {"Banks.ccf.bak", false, false, plainFile},
      {"notes.tmp", false, false, plainFile},
  };
  struct Own {
    std::string folder;
    bool Leftover::*removed;
  };
  const Own folders[] = {
      {folder.Path(), &Leftover::removedInProgramFolder}, {folder / "Data", &Leftover::removedInProgramFolder},
      {folder / "Documents", &Leftover::removedInMadeFolder}, {folder / "NapFiles", &Leftover::removedInMadeFolder},
      {folder / "Bill_files", &Leftover::removedInMadeFolder}, {folder / "Reports", &Leftover::removedInMadeFolder},
      {folder / "Blanks", &Leftover::removedInMadeFolder}, {folder / "Export", &Leftover::removedInMadeFolder},
  };
  for (const Own& own : folders) {
    SCOPED_TRACE(own.folder);
    fs::create_directories(own.folder);
    for (const Leftover& leftover : leftovers) leftover.make(own.folder + "/" + leftover.name, outside);
    ASSERT_EQ(SafeWriteFile(own.folder + "/Banks.ccf", "saved", 5), 1);
    for (const Leftover& leftover : leftovers) {
      SCOPED_TRACE(leftover.name);
      EXPECT_EQ(fs::exists(fs::symlink_status(own.folder + "/" + leftover.name)), !(leftover.*own.removed));
    }
  }
  EXPECT_EQ(ReadTextFile(outside), "not the program's");
}

// A file with a leftover's name that belongs to another user is not one the
// program left: no save removes it, in the program's folders or beside an
// archive. Only root can give a file to another user here.
TEST(Writing, AnotherUsersFileWithALeftoversNameStays) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user here";
  TestFolder folder;
  ScratchFolder elsewhere;
  const struct {
    const char* name;
    std::string target;
    void (*save)(const std::string& target);
  } cases[] = {
      {"the program folder", folder / "Bill.htm", [](const std::string& target) { SafeWriteFile(target, "new", 3); }},
      {"Data", folder / "Data/Banks.ccf", [](const std::string& target) { SafeWriteFile(target, "new", 3); }},
      {"Documents", folder / "Documents/a.htm", [](const std::string& target) { SafeWriteFile(target, "new", 3); }},
      {"beside an archive", elsewhere / "data.zip", [](const std::string& target) { RemoveLeftoverSaveFiles(target); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string leftover = c.target + ".a1B2c3.tmp", own = c.target + ".d4E5f6.tmp";
    WriteTextFile(leftover, "another user's");
    WriteTextFile(own, "half a save");
    ASSERT_EQ(lchown(leftover.c_str(), geteuid() + 4242, -1), 0);
    c.save(c.target);
    EXPECT_EQ(ReadTextFile(leftover), "another user's");
    EXPECT_FALSE(fs::exists(own)) << "the user's own leftover goes";
  }
}

// A folder counts as the program's by itself, whatever path leads to it:
// Documents made a link to a folder elsewhere is still where the documents
// go, also when a dialog names that folder by its own path; a folder of the
// user's inside Documents, or a link there to a folder elsewhere, is not
// the program's, and a save there removes nothing it did not make.
TEST(Writing, AFolderIsTheProgramsByItselfWhateverPathLeadsToIt) {
  struct Case {
    const char* name;
    std::string documentsLinkTo;  // Documents is a link to this folder, else a folder of its own
    std::string saveIn;           // where the document is saved
    std::string leftIn;           // where its leftover lies, the same folder
    bool removed;
  };
  TestFolder program;
  ScratchFolder elsewhere;
  const std::string documents = program / "Documents";
  const Case cases[] = {
      {"through Documents, a link to a folder elsewhere", elsewhere / "Docs", documents, elsewhere / "Docs", true},
      {"in the folder Documents leads to, by its own path", elsewhere / "Docs", elsewhere / "Docs",
       elsewhere / "Docs", true},
      {"through a path with a link to Documents on the way", "", elsewhere / "ToProgram/Documents", documents, true},
      {"in a folder of the user's inside Documents", "", documents + "/Mine", documents + "/Mine", false},
      {"through a link inside Documents to a folder elsewhere", "", documents + "/Out", elsewhere / "Out", false},
      {"in a folder elsewhere that Documents does not lead to", "", elsewhere / "Out", elsewhere / "Out", false},
  };
  fs::create_directory_symlink(program.Path(), elsewhere / "ToProgram");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(documents);
    fs::remove_all(elsewhere / "Docs");
    fs::remove_all(elsewhere / "Out");
    fs::create_directories(elsewhere / "Out");
    if (c.documentsLinkTo.empty()) {
      fs::create_directories(documents + "/Mine");
      fs::create_directory_symlink(elsewhere / "Out", documents + "/Out");
    } else {
      fs::create_directories(c.documentsLinkTo);
      fs::create_directory_symlink(c.documentsLinkTo, documents);
    }
    const char* others[] = {"notes.tmp", "Other.htm.a1B2c3.tmp", "Letter.tmp"};
    for (const char* name : others) WriteTextFile(c.leftIn + "/" + name, "the user's");
    WriteTextFile(c.leftIn + "/Letter.htm.Q9w8E7.tmp", "half a save");

    ASSERT_EQ(SafeWriteUserFile(c.saveIn + "/Letter.htm", "letter", 6), 1);
    EXPECT_EQ(ReadTextFile(c.leftIn + "/Letter.htm"), "letter");
    std::vector<std::string> expected = {"Letter.htm", "Letter.tmp", "Other.htm.a1B2c3.tmp", "notes.tmp"};
    if (!c.removed) expected.push_back("Letter.htm.Q9w8E7.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PlainFileNames(c.leftIn), expected);
  }
}

// Beside a file the user chose (an archive, a report), the user's own files
// may have the names of a save's temporary files: a save there removes
// nothing it did not make, whether it succeeds or fails.
TEST(Writing, ASaveOutsideTheProgramsFoldersRemovesNoneOfTheUsersFiles) {
  TestFolder program;
  ScratchFolder elsewhere;
  struct Save {
    const char* name;
    int expected;
    int (*save)(const std::string& target);
    std::vector<std::string> namesAfterwards;  // besides the user's files
  };
  const Save saves[] = {
      {"SafeWriteFile", 1, [](const std::string& target) { return SafeWriteFile(target, "archive", 7); },
       {"backup.zip"}},
      {"CopyFileNoReplace", 1,
       [](const std::string& target) {
         WriteTextFile(target + ".source", "archive");
         return int(CopyFileNoReplace(target + ".source", target) == FileResult::Done);
       },
       {"backup.zip", "backup.zip.source"}},
      {"a save that fails (a folder in the target's place)", 0,
       [](const std::string& target) {
         fs::create_directories(target);
         return SafeWriteFile(target, "archive", 7);
       },
       {"backup.zip"}},
  };
  struct Place {
    const char* name;
    std::string folder;
  };
  const Place places[] = {
      {"a folder elsewhere", elsewhere / "Archives"},
      {"a folder of the user's inside the program folder", program / "Backup"},
  };
  const char* usersFiles[] = {"backup.tmp", "backup.zip.tmp", "backup.zip.Abc123.tmp"};
  for (const Place& place : places) {
    for (const Save& save : saves) {
      SCOPED_TRACE(std::string(place.name) + ", " + save.name);
      fs::remove_all(place.folder);
      for (const char* name : usersFiles) WriteTextFile(place.folder + "/" + name, "the user's");
      EXPECT_EQ(save.save(place.folder + "/backup.zip"), save.expected);
      for (const char* name : usersFiles) EXPECT_EQ(ReadTextFile(place.folder + "/" + name), "the user's") << name;
      std::vector<std::string> expected(std::begin(usersFiles), std::end(usersFiles));
      expected.insert(expected.end(), save.namesAfterwards.begin(), save.namesAfterwards.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(SortedNames(place.folder), expected) << "nothing else is left";
    }
  }
}

TEST(Writing, ATemporaryFileIsTheUsersAloneUntilItTakesTheTargetsPlace) {
  TestFolder folder;
  const std::string target = folder / "Parameters.cfg";
  WriteTextFile(target, "old");
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
  fs::permissions(target, shared);
  {
    SafeFileWriter writer(target);
    ASSERT_TRUE(writer.Write("new", 3));
    const std::vector<std::string> names = SortedNames(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    const std::string& temporary = names[0] == "Parameters.cfg" ? names[1] : names[0];
    EXPECT_TRUE(temporary.starts_with("Parameters.cfg.") && temporary.ends_with(".tmp")) << temporary;
    EXPECT_EQ(fs::status(folder / temporary).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(writer.Commit(), 1);
  }
  EXPECT_EQ(ReadTextFile(target), "new");
  EXPECT_EQ(fs::status(target).permissions(), shared);
  EXPECT_EQ(SortedNames(folder.Path()), (std::vector<std::string>{"Parameters.cfg"}));
}

// X.ccf and X.cfg once shared the temporary name X.tmp.
TEST(Writing, SavesOfTwoFilesOfOneNameUseTemporaryFilesOfTheirOwn) {
  TestFolder folder;
  SafeFileWriter program(folder / "Contracts"), settings(folder / "Contracts.cfg");
  EXPECT_TRUE(program.Write("program", 7));
  EXPECT_TRUE(settings.Write("settings", 8));
  EXPECT_EQ(program.Commit(0755), 1);
  EXPECT_EQ(settings.Commit(), 1);
  EXPECT_EQ(ReadTextFile(folder / "Contracts"), "program");
  EXPECT_EQ(ReadTextFile(folder / "Contracts.cfg"), "settings");
  EXPECT_EQ(SortedNames(folder.Path()), (std::vector<std::string>{"Contracts", "Contracts.cfg"}));
}

TEST(Writing, PiecesWrittenAtOffsetsMakeTheFile) {
  TestFolder folder;
  SafeFileWriter writer(folder / "Archive.zip");
  EXPECT_TRUE(writer.Write("header..", 8));
  EXPECT_TRUE(writer.Write("data", 4));
  EXPECT_TRUE(writer.WriteAt(0, "HEADER", 6));
  EXPECT_TRUE(writer.Write("end", 3));
  EXPECT_EQ(writer.Commit(), 1);
  EXPECT_EQ(ReadTextFile(folder / "Archive.zip"), "HEADER..dataend");
}

TEST(Writing, CyrillicNamesReachTheSystemAsUtf8) {
  TestFolder folder;
  const std::string name = Utf8ToCp1251("Договор № 5.htm");
  EXPECT_EQ(SafeWriteFile(JoinPath(folder.Path(), name), "x", 1), 1);
  EXPECT_EQ(ReadTextFile(folder / "Договор № 5.htm"), "x");
  EXPECT_TRUE(FileExists(JoinPath(folder.Path(), Utf8ToCp1251("Договор*"))));
}
