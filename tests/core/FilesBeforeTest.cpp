// The files a command changes beside its tables, put back as they were or
// kept, in a scratch folder of the test's own: a file written over, a file
// removed, a file written where none was and a file moved to a new name.

#include "core/FilesBefore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "core/FileUtils.h"
#include "support/FailingWrites.h"
#include "support/FolderSnapshot.h"
#include "support/TestFolder.h"

namespace {

class FilesBeforeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTextFile(folder / "over.htm", "over, as the user kept it");
    WriteTextFile(folder / "removed.htm", "removed, as the user kept it");
    WriteTextFile(folder / "moved.htm", "moved, as it was");
    before = Snapshot(folder.Path());
  }

  // Each kind of change, noted before it is made.
  void ChangeEach() {
    ASSERT_TRUE(files.NoteReplace(folder / "over.htm"));
    WriteTextFile(folder / "over.htm", "written over");
    ASSERT_TRUE(files.NoteReplace(folder / "removed.htm"));
    ASSERT_TRUE(DeleteFileRetry(folder / "removed.htm"));
    ASSERT_TRUE(files.NoteReplace(folder / "new.htm"));
    WriteTextFile(folder / "new.htm", "new");
    ASSERT_TRUE(MoveFileNoReplace(folder / "moved.htm", folder / "renamed.htm"));
    files.NoteMove(folder / "moved.htm", folder / "renamed.htm");
    // Written again: what the command wrote itself is not copied again.
    ASSERT_TRUE(files.NoteReplace(folder / "over.htm"));
    WriteTextFile(folder / "over.htm", "written over again");
  }

  const std::map<std::string, std::string> changed{
      {"over.htm", "written over again"},
      {"new.htm", "new"},
      {"renamed.htm", "moved, as it was"},
  };

  TestFolder folder;
  std::map<std::string, std::string> before;
  FilesBefore files;
};

TEST_F(FilesBeforeTest, TakenBackTheFilesAreAsTheyWereAndNoCopyStays) {
  ChangeEach();
  std::map<std::string, std::string> withCopies = changed;
  withCopies["over.htm.1.kept"] = "over, as the user kept it";
  withCopies["removed.htm.1.kept"] = "removed, as the user kept it";
  EXPECT_EQ(Snapshot(folder.Path()), withCopies) << "the copies beside the changed files meanwhile";
  EXPECT_TRUE(files.TakeBack());
  EXPECT_EQ(Snapshot(folder.Path()), before);
  EXPECT_TRUE(files.TakeBack()) << "nothing left to take back";
}

TEST_F(FilesBeforeTest, KeptTheChangesStayAndTheCopiesGo) {
  ChangeEach();
  files.Keep();
  EXPECT_EQ(Snapshot(folder.Path()), changed);
  EXPECT_TRUE(files.TakeBack()) << "nothing noted any more";
  EXPECT_EQ(Snapshot(folder.Path()), changed);
}

// A file that cannot be put back (the disk turned read-only) is named; it
// keeps its copy, and it and the changes before it stay noted, so that a
// later take-back still finds them. Those after it are undone.
TEST_F(FilesBeforeTest, AFileThatCannotBePutBackKeepsItsCopy) {
  ChangeEach();
  std::string failed;
  {
    const RenamesRefused refused([&](const std::string&, const std::string& to) {
      return to == folder / "over.htm" ? EROFS : 0;
    });
    EXPECT_FALSE(files.TakeBack(&failed));
  }
  EXPECT_EQ(failed, folder / "over.htm");
  EXPECT_EQ(Snapshot(folder.Path()), (std::map<std::string, std::string>{
                                         {"over.htm", "written over again"},
                                         {"over.htm.1.kept", "over, as the user kept it"},
                                         {"removed.htm", "removed, as the user kept it"},
                                         {"moved.htm", "moved, as it was"},
                                     }));
  EXPECT_TRUE(files.TakeBack());
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// What cannot be copied is not replaced: a folder at the name, or a copy
// that cannot be written. Nothing is noted, and a copy already there under
// the first copy name is never taken.
TEST_F(FilesBeforeTest, AFileThatCannotBeCopiedIsNotNoted) {
  std::filesystem::create_directory(folder / "folder.htm");
  EXPECT_FALSE(files.NoteReplace(folder / "folder.htm"));
  WriteTextFile(folder / "over.htm.1.kept", "an earlier copy");
  {
    const FileSizeLimit limit(8);
    EXPECT_FALSE(files.NoteReplace(folder / "over.htm"));
  }
  ASSERT_TRUE(files.NoteReplace(folder / "over.htm"));
  WriteTextFile(folder / "over.htm", "written over");
  EXPECT_EQ(ReadTextFile(folder / "over.htm.1.kept"), "an earlier copy");
  EXPECT_EQ(ReadTextFile(folder / "over.htm.2.kept"), "over, as the user kept it");
  EXPECT_TRUE(files.TakeBack());
  EXPECT_EQ(ReadTextFile(folder / "over.htm"), "over, as the user kept it");
  EXPECT_FALSE(std::filesystem::exists(folder / "over.htm.2.kept"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.htm"));
}

}  // namespace
