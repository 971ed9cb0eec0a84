#include "core/platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TestFolder.h"

using platform::InstanceLock;

TEST(InstanceLock, OnlyOneHolderAtATime) {
  TestFolder folder;
  std::optional<InstanceLock> first(std::in_place, folder.Path());
  EXPECT_TRUE(first->Held());
  EXPECT_FALSE(InstanceLock(folder.Path()).Held());

  // Another process is refused too.
  const pid_t child = fork();
  if (child == 0) _exit(InstanceLock(folder.Path()).Held() ? 1 : 0);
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

// Anyone may leave a name in /tmp: the lock never writes through a link
// there, nor shortens a file that holds something.
TEST(InstanceLock, NeverWritesThroughALinkAtItsName) {
  TestFolder folder;
  ScratchFolder elsewhere;
  const std::string outside = elsewhere / "outside.txt";
  WriteTextFile(outside, "not the program's");
  std::filesystem::create_symlink(outside, platform::InstanceLockPath(folder.Path()));
  EXPECT_FALSE(InstanceLock(folder.Path()).Held());
  EXPECT_EQ(ReadTextFile(outside), "not the program's");

  std::filesystem::remove(platform::InstanceLockPath(folder.Path()));
  WriteTextFile(platform::InstanceLockPath(folder.Path()), "kept");
  EXPECT_TRUE(InstanceLock(folder.Path()).Held());
  EXPECT_EQ(ReadTextFile(platform::InstanceLockPath(folder.Path())), "kept");

  std::filesystem::remove(platform::InstanceLockPath(folder.Path()));
  { const InstanceLock lock(folder.Path()); }
  EXPECT_EQ(std::filesystem::status(platform::InstanceLockPath(folder.Path())).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(InstanceLock, NamesItsFile) {
  EXPECT_EQ(platform::InstanceLockPath("/run/user/1000"), "/run/user/1000/CITIZEN_CONTRACTS_MUTEX_NAME");
  EXPECT_EQ(platform::InstanceLockPath("/tmp"), "/tmp/CITIZEN_CONTRACTS_MUTEX_NAME-" + std::to_string(getuid()));
  EXPECT_FALSE(InstanceLock("/nonexistent-folder").Held());
}

TEST(InstanceLock, AMissingRuntimeFolderFallsBackToTmp) {
  TestFolder folder;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  struct Case { std::string runtime; std::string expected; };
  const Case cases[] = {
      {folder.Path(), folder.Path()},
      {folder / "missing", "/tmp"},
      {"", "/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runtime);
    setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    EXPECT_EQ(platform::InstanceLockFolder(), c.expected);
  }
  if (saved) {
    setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}
