// A save that is killed at any moment leaves the old or the new file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/FileUtils.h"
#include "support/TestFolder.h"

TEST(CrashSafety, AKilledSafeWriteLeavesOneWholeVersion) {
  TestFolder folder;
  const std::string target = folder / "Payments.ccf";
  // Two contents of different lengths, so a torn or mixed file shows.
  const std::string first(60000, 'A');
  const std::string second = std::string(90000, 'B') + "\r\n";
  ASSERT_EQ(SafeWriteFile(target, first.data(), static_cast<int64_t>(first.size())), 1);

  std::mt19937 random(20260212);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE(kill);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0;; ++round) {
        const std::string& content = round % 2 ? first : second;
        SafeWriteFile(target, content.data(), static_cast<int64_t>(content.size()));
      }
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadTextFile(target);
    ASSERT_TRUE(now == first || now == second) << "a file of " << now.size() << " bytes";
  }
}
