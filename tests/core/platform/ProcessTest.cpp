/*
 * Tests that StartProgram runs a program from an argument list with no shell to split or interpret
 * it. It also tests that StartProgram reports failure for a missing program, a name not found on
 * the path, an empty list and an empty name. WaitForFile polls because the started program runs on
 * its own.
 */
#include "core/platform/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/platform/TextCodec.h"
#include "support/TestFolder.h"

namespace {

bool WaitForFile(const std::string& path) {
  // Polls up to 500 times at 10 ms, about five seconds, because StartProgram can return before the
  // started program has made the file.
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(path);
}

}  // namespace

TEST(Process, StartsAProgramWithArgumentsThatNoShellSplits) {
  TestFolder folder;
  // Blanks, quotes, a semicolon and Cyrillic in one argument: it must reach
  // the program as one file name.
  const std::string utf8Name = "a b \"c\"; $(x) Документ.htm";
  // The argument is passed as Windows-1251 bytes, yet the file is looked for under its UTF-8 name,
  // so this passes only if StartProgram turns those bytes back into UTF-8.
  ASSERT_TRUE(platform::StartProgram({"touch", platform::Utf8ToCp1251(folder / utf8Name)}));
  EXPECT_TRUE(WaitForFile(folder / utf8Name));
  // Exactly one entry in the folder shows that the blanks, quotes and semicolon did not split the
  // name into further files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Process, AProgramThatCannotBeStartedIsReported) {
  TestFolder folder;
  EXPECT_FALSE(platform::StartProgram({folder / "no-such-editor", "a.htm"}));
  EXPECT_FALSE(platform::StartProgram({"no-such-program-anywhere-on-path"}));
  EXPECT_FALSE(platform::StartProgram({}));
  EXPECT_FALSE(platform::StartProgram({""}));
}
