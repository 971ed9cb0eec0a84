/*
 * Checks the byte scrambling used for saved blocks. XorScramble combines each byte with a key that
 * grows by one per byte modulo 256, so a second call with the same start key restores the data.
 * NewScrambleKey draws the start key from the clock's milliseconds, set here through the test
 * clock, and the cases pin the key for edge readings. SaveScrambledBlock writes the key in place
 * of the block's first byte, followed by the scrambled rest, and leaves the caller's block alone.
 * LoadScrambledBlock restores the rest and leaves the key in byte 0.
 */
#include "core/Scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/platform/Clock.h"
#include "support/TestFolder.h"

namespace {

class Scramble : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetLocalTimeForTests(std::nullopt); }
  static void SetClockMilliseconds(int milliseconds) {
    platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 3, 14, 10, 20, 30, milliseconds});
  }
};

}  // namespace

TEST_F(Scramble, XorWithARunningKeyWrapsAndRestores) {
  std::vector<uint8_t> bytes{0x00, 0x00, 0xFF, 0x41, 0x41};
  XorScramble(bytes.data(), bytes.size(), 254);
  // Keys 254, 255, 0, 1, 2: the running key wraps modulo 256.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0x40, 0x43}));
  XorScramble(bytes.data(), bytes.size(), 254);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0x41, 0x41}));
}

TEST_F(Scramble, KeyComesFromTheMillisecondsAndAlwaysEndsInRange) {
  struct Case { const char* name; int milliseconds; int key; };
  const Case cases[] = {
      {"middle of the second", 500, 131},
      {"first drawable millisecond", 5, 32},
      {"last millisecond", 999, 230},
      // A frozen clock repeats the same draw: the key must still come.
      {"frozen at 0", 0, 32},
      {"frozen at 4", 4, 32},
      {"test clock beyond the range", 1100, 232},
      {"test clock past 8 bits", 1130, 32},
  };
  // For 5 to 999 milliseconds the key is milliseconds / 5 + 31, for example 500 / 5 + 31 = 131.
  // Both 0 and 4 give 31, which is not taken, and 32 comes instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClockMilliseconds(c.milliseconds);
    EXPECT_EQ(NewScrambleKey(), c.key);
  }
}

TEST_F(Scramble, ABlockOfPrintSettingsSizeSurvivesASave) {
  TestFolder folder;
  SetClockMilliseconds(700);  // key 171
  std::vector<uint8_t> block(512);
  // Byte 1 holds 1 * 7 + 3 = 10, which the file stores combined with the key 171 itself, so the
  // running key starts at the second byte.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint8_t> saved = block;
  const std::string path = folder / "PrintSettings0101.cfg";
  ASSERT_TRUE(SaveScrambledBlock(path, block.data(), block.size()));
  EXPECT_EQ(block, saved);

  const std::string file = ReadTextFile(path);
  ASSERT_EQ(file.size(), 512u);
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 171);
  EXPECT_EQ(static_cast<uint8_t>(file[1]), (10 ^ 171));

  std::vector<uint8_t> loaded(512, 0xEE);
  ASSERT_TRUE(LoadScrambledBlock(path, loaded.data(), loaded.size()));
  EXPECT_EQ(loaded[0], 171);
  EXPECT_TRUE(std::equal(loaded.begin() + 1, loaded.end(), saved.begin() + 1));
}
