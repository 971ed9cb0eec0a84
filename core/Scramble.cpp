#include "core/Scramble.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/FileUtils.h"
#include "core/platform/Clock.h"

namespace {

constexpr int kMinKey = 32;
constexpr int kMaxKey = 232;
// A clock that does not move (a frozen clock, or one still inside its first
// five milliseconds) would draw the same key again and again.
constexpr int kKeyDraws = 3;

int KeyFromMilliseconds(int milliseconds) { return (milliseconds / 5 + 31) & 0xFF; }

}  // namespace

uint8_t NewScrambleKey() {
  int key = 0;
  for (int draw = 0; draw < kKeyDraws; ++draw) {
    key = KeyFromMilliseconds(platform::NowLocal().millisecond);
    if (key >= kMinKey && key <= kMaxKey) return static_cast<uint8_t>(key);
  }
  // Milliseconds 0 to 4 give 31; waiting for the clock would give 32 (5 ms)
  // anyway, so the nearest end of the range is taken at once.
  return static_cast<uint8_t>(std::clamp(key, kMinKey, kMaxKey));
}

void XorScramble(void* buffer, std::size_t length, uint8_t key) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (std::size_t i = 0; i < length; ++i) bytes[i] ^= static_cast<uint8_t>(key + i);
}

bool LoadScrambledBlock(const std::string& path, void* block, std::size_t size) {
  std::vector<uint8_t> image(size);
  if (ReadFilePrefix(path, image.data(), static_cast<int64_t>(size)) < static_cast<int64_t>(size)) return false;
  XorScramble(image.data() + 1, size - 1, image[0]);
  std::memcpy(block, image.data(), size);
  return true;
}

bool SaveScrambledBlock(const std::string& path, const void* block, std::size_t size) {
  std::vector<uint8_t> image(static_cast<const uint8_t*>(block), static_cast<const uint8_t*>(block) + size);
  image[0] = NewScrambleKey();
  XorScramble(image.data() + 1, size - 1, image[0]);
  return SafeWriteFile(path, image.data(), static_cast<int64_t>(size)) != 0;
}
