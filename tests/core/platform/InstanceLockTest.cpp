#include "core/platform/InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/TestFolder.h"

namespace fs = std::filesystem;
using platform::InstanceLock;

namespace {

// Sets an environment variable (nullptr: unsets it) for the test's time.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* saved = std::getenv(name)) saved_ = saved;
    Set(value);
  }
  ~ScopedVariable() { Set(saved_ ? saved_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void Set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A user id that is not the one the tests run as.
uid_t AnotherUser() { return geteuid() + 4242; }

// Gives the entry, not what a link leads to, to another user; only root
// may.
void GiveToAnotherUser(const std::string& path) { ASSERT_EQ(lchown(path.c_str(), AnotherUser(), -1), 0); }

fs::perms PermissionsOf(const std::string& path) { return fs::symlink_status(path).permissions(); }

void MakeFolderOfTheUsersAlone(const std::string& path) {
  fs::create_directories(path);
  fs::permissions(path, fs::perms::owner_all);
}

// A lock that could not be tried says why, and never that another copy
// holds it.
void ExpectFailure(const InstanceLock& lock, int error) {
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.HeldByAnotherCopy());
  EXPECT_EQ(lock.FailureReason(), std::strerror(error));
}

}  // namespace

TEST(InstanceLock, OnlyOneHolderAtATime) {
  TestFolder folder;
  std::optional<InstanceLock> first(std::in_place, folder.Path());
  EXPECT_TRUE(first->Held());
  EXPECT_FALSE(first->HeldByAnotherCopy());
  EXPECT_EQ(first->FailureReason(), "");
  const InstanceLock second(folder.Path());
  EXPECT_FALSE(second.Held());
  EXPECT_TRUE(second.HeldByAnotherCopy());
  EXPECT_EQ(second.FailureReason(), "");

  // Another process is refused too, as another copy.
  const pid_t child = fork();
  if (child == 0) _exit(InstanceLock(folder.Path()).HeldByAnotherCopy() ? 0 : 1);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  first.reset();
  EXPECT_TRUE(InstanceLock(folder.Path()).Held());
}

TEST(InstanceLock, ALockOfADeadProcessIsFree) {
  TestFolder folder;
  const pid_t child = fork();
  if (child == 0) {
    InstanceLock lock(folder.Path());
    _exit(lock.Held() ? 0 : 1);  // dies holding it
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(InstanceLock(folder.Path()).Held());
}

// The lock never writes through a link at its name, nor shortens a file
// that holds something.
TEST(InstanceLock, NeverWritesThroughALinkAtItsName) {
  TestFolder folder;
  ScratchFolder elsewhere;
  const std::string outside = elsewhere / "outside.txt";
  WriteTextFile(outside, "not the program's");
  fs::create_symlink(outside, platform::InstanceLockPath(folder.Path()));
  EXPECT_FALSE(InstanceLock(folder.Path()).Held());
  EXPECT_EQ(ReadTextFile(outside), "not the program's");

  fs::remove(platform::InstanceLockPath(folder.Path()));
  WriteTextFile(platform::InstanceLockPath(folder.Path()), "kept");
  fs::permissions(platform::InstanceLockPath(folder.Path()), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(InstanceLock(folder.Path()).Held());
  EXPECT_EQ(ReadTextFile(platform::InstanceLockPath(folder.Path())), "kept");

  fs::remove(platform::InstanceLockPath(folder.Path()));
  { const InstanceLock lock(folder.Path()); }
  EXPECT_EQ(fs::status(platform::InstanceLockPath(folder.Path())).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(InstanceLock, NamesItsFile) {
  EXPECT_EQ(platform::InstanceLockPath("/run/user/1000"), "/run/user/1000/CITIZEN_CONTRACTS_MUTEX_NAME");
}

TEST(InstanceLock, AMissingFolderIsMadeForTheUserAlone) {
  TestFolder folder;
  const std::string lockFolder = folder / "home/.cache/Contracts";
  const InstanceLock lock(lockFolder);
  EXPECT_TRUE(lock.Held());
  for (const std::string& made : {folder / "home", folder / "home/.cache", lockFolder}) {
    SCOPED_TRACE(made);
    EXPECT_EQ(PermissionsOf(made), fs::perms::owner_all);
  }
  EXPECT_TRUE(fs::is_regular_file(platform::InstanceLockPath(lockFolder)));
}

// Whatever stands in the way of the lock is told as what it is: only a lock
// that another copy holds means that the program runs already.
TEST(InstanceLock, ALockThatCannotBeTriedIsAFailureNotAnotherCopy) {
  struct Case {
    const char* name;
    std::function<void(const std::string& lockFolder, const std::string& elsewhere)> prepare;
    int error;
  };
  const Case cases[] = {
      {"a link in the folder's place",
       [](const std::string& lockFolder, const std::string& elsewhere) { fs::create_symlink(elsewhere, lockFolder); },
       ENOTDIR},
      {"a file in the folder's place",
       [](const std::string& lockFolder, const std::string&) { WriteTextFile(lockFolder, "a file"); }, ENOTDIR},
      {"a folder others may write to",
       [](const std::string& lockFolder, const std::string&) {
         fs::create_directory(lockFolder);
         fs::permissions(lockFolder, fs::perms::all | fs::perms::sticky_bit);
       },
       EPERM},
      {"a folder above that cannot be made",
       [](const std::string& lockFolder, const std::string&) {
         const std::string above = fs::path(lockFolder).parent_path();
         fs::remove(above);
         WriteTextFile(above, "a file");
       },
       ENOTDIR},
      {"a link at the lock file's name",
       [](const std::string& lockFolder, const std::string& elsewhere) {
         MakeFolderOfTheUsersAlone(lockFolder);
         fs::create_symlink(elsewhere + "/outside", platform::InstanceLockPath(lockFolder));
       },
       ELOOP},
      {"a folder at the lock file's name",
       [](const std::string& lockFolder, const std::string&) {
         MakeFolderOfTheUsersAlone(lockFolder);
         fs::create_directory(platform::InstanceLockPath(lockFolder));
       },
       EISDIR},
      {"a lock file others may write to",
       [](const std::string& lockFolder, const std::string&) {
         MakeFolderOfTheUsersAlone(lockFolder);
         WriteTextFile(platform::InstanceLockPath(lockFolder), "");
         fs::permissions(platform::InstanceLockPath(lockFolder), fs::perms::all);
       },
       EPERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    ScratchFolder elsewhere;
    WriteTextFile(elsewhere / "outside", "not the program's");
    const std::string lockFolder = folder / "cache/Contracts";
    fs::create_directories(folder / "cache");
    c.prepare(lockFolder, elsewhere.Path());

    const InstanceLock lock(lockFolder);
    ExpectFailure(lock, c.error);
    EXPECT_EQ(ReadTextFile(elsewhere / "outside"), "not the program's");
    EXPECT_FALSE(fs::exists(elsewhere / "CITIZEN_CONTRACTS_MUTEX_NAME"));
  }
}

// Another user cannot stop the program from starting with a folder or a
// file of theirs, even one they hold locked: the program says what is in
// the way instead of that it runs already.
TEST(InstanceLock, AnotherUsersFolderOrFileIsNeverTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user here";
  TestFolder folder;
  ScratchFolder home;
  const ScopedVariable homeVariable("HOME", home.Path().c_str());
  const ScopedVariable runtime("XDG_RUNTIME_DIR", (folder / "runtime").c_str());
  fs::create_directory(folder / "runtime");
  GiveToAnotherUser(folder / "runtime");
  EXPECT_EQ(platform::InstanceLockFolder(), home / ".cache/Contracts") << "another user's runtime folder";

  fs::create_directories(folder / "theirs");
  GiveToAnotherUser(folder / "theirs");
  ExpectFailure(InstanceLock(folder / "theirs"), EPERM);
  EXPECT_FALSE(fs::exists(platform::InstanceLockPath(folder / "theirs")));

  MakeFolderOfTheUsersAlone(folder / "mine");
  const std::string lockFile = platform::InstanceLockPath(folder / "mine");
  WriteTextFile(lockFile, "");
  fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write);
  GiveToAnotherUser(lockFile);
  ExpectFailure(InstanceLock(folder / "mine"), EPERM);
  // Held locked by its owner: still not another copy of the program.
  const int theirs = open(lockFile.c_str(), O_RDWR);
  ASSERT_GE(theirs, 0);
  ASSERT_EQ(flock(theirs, LOCK_EX | LOCK_NB), 0);
  ExpectFailure(InstanceLock(folder / "mine"), EPERM);
  close(theirs);
}

// The lock's folder is the session's runtime folder when that is the
// user's alone, else a folder of the user's own in the home folder: never a
// name in a folder that everyone may write to.
TEST(InstanceLock, TheFolderIsTheUsersAlone) {
  TestFolder folder;
  ScratchFolder home;
  const ScopedVariable homeVariable("HOME", home.Path().c_str());
  const std::string fallback = home / ".cache/Contracts";
  MakeFolderOfTheUsersAlone(folder / "private");
  fs::create_directory(folder / "shared");
  fs::permissions(folder / "shared", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory_symlink(folder / "private", folder / "link");
  struct Case {
    const char* name;
    std::optional<std::string> runtime;
    std::string expected;
  };
  const Case cases[] = {
      {"a private runtime folder", folder / "private", folder / "private"},
      {"no runtime folder", std::nullopt, fallback},
      {"an empty setting", "", fallback},
      {"a missing runtime folder", folder / "missing", fallback},
      {"a relative path", "private", fallback},
      {"a link to a private folder", folder / "link", fallback},
      {"a folder that everyone may write to, like /tmp", folder / "shared", fallback},
  };
  ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.Set(c.runtime ? c.runtime->c_str() : nullptr);
    EXPECT_EQ(platform::InstanceLockFolder(), c.expected);
  }

  runtime.Set(nullptr);
  const InstanceLock lock;
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(lock.Path(), fallback + "/CITIZEN_CONTRACTS_MUTEX_NAME");
  EXPECT_EQ(PermissionsOf(fallback), fs::perms::owner_all);
}
