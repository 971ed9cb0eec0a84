/*
 * Reads the version numbers that a program file carries after its marker text. ReadModuleVersion
 * opens the file and records its size and write time. FindMarkerWindow then scans overlapping
 * windows from the file's middle to its end and returns the bytes from the first marker found to
 * the end of that window. The parse loop takes up to six runs of digits from those bytes, converts
 * each with ParseVersionNumber, and stores them in order as major, minor, build day, month, year
 * and the extra number. Any run that is absent stays 0.
 */
#include "core/ModuleVersion.h"

#include <cstring>
#include <vector>

#include "core/FileUtils.h"

namespace {

constexpr int kPatternLength = 15;
constexpr int kWindowLength = 2112;
constexpr int kWindowStep = 2048;  // windows overlap by 64 bytes
constexpr int kNumbersAfterPattern = 32;

// The pattern is kept with '|' for '_' and put together at run time, so that
// this copy of it is never itself taken for a marker.
std::string MarkerPattern() {
  static const char kDisguised[] = "Module|Version;";
  const volatile char* source = kDisguised;
  std::string pattern;
  for (int i = 0; i < kPatternLength; ++i) pattern += source[i] == '|' ? '_' : source[i];
  return pattern;
}

// Reads windows from the middle of the file on; returns the bytes from the
// marker to the end of its window, or nothing.
std::string FindMarkerWindow(const FileHandle& file, int64_t fileSize) {
  const std::string pattern = MarkerPattern();
  std::vector<char> window(kWindowLength);
  // An empty file never enters the loop, and a one-byte file starts at offset 0.
  for (int64_t start = fileSize / 2; start < fileSize; start += kWindowStep) {
    const int length = static_cast<int>(std::min<int64_t>(kWindowLength, fileSize - start));
    // A failed read ends the search with an empty result, which still counts as success with zero
    // numbers.
    if (!ReadFileAt(file, start, window.data(), length)) break;
    // A match needs more than 32 bytes after the pattern inside its window: in a full 2112-byte
    // window the last possible start is 2064. A later marker is found by the next window through
    // the overlap, but not in the file's last window.
    for (int p = 0; p + kPatternLength + kNumbersAfterPattern < length; ++p)
      if (std::memcmp(window.data() + p, pattern.data(), kPatternLength) == 0)
        return std::string(window.data() + p, static_cast<std::size_t>(length - p));
  }
  return {};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ParseVersionNumber(std::string_view buffer, int from, int to) {
  if (from < 0 || to <= from || to - from >= 32 || static_cast<std::size_t>(to) > buffer.size()) return 0;
  return TextToInt(buffer.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

bool ReadModuleVersion(const std::string& path, ModuleVersionInfo& info) {
  info = ModuleVersionInfo{};
  if (path.empty()) return false;
  info.Path = path;
  int64_t size = 0;
  const FileHandle file = OpenForReadRetry(path, &size);
  if (!file.IsValid()) return false;
  info.FileSize = size;
  info.FileTime = platform::GetEntryInfo(path).modifiedNs;

  const std::string marker = FindMarkerWindow(file, size);
  int numbers[6] = {};
  int found = 0;
  // Any non-digit separates numbers, so the ';' separators and the trailing padding are simply
  // skipped.
  for (int i = 0; i < static_cast<int>(marker.size()) && found < 6;) {
    if (!IsDigit(marker[i])) {
      ++i;
      continue;
    }
    int end = i;
    while (end < static_cast<int>(marker.size()) && IsDigit(marker[end])) ++end;
    // A run of 32 or more digits still uses up one of the six slots, with the value 0.
    numbers[found++] = ParseVersionNumber(marker, i, end);
    i = end;
  }
  // The casts keep only the low bits, so 300 stored in an 8-bit field becomes 44.
  info.Major = static_cast<uint16_t>(numbers[0]);
  info.Minor = static_cast<uint16_t>(numbers[1]);
  info.BuildDay = static_cast<uint8_t>(numbers[2]);
  info.BuildMonth = static_cast<uint8_t>(numbers[3]);
  info.BuildYear = static_cast<uint16_t>(numbers[4]);
  info.Extra = static_cast<uint8_t>(numbers[5]);
  return true;
}

bool ReadOwnModuleVersion(ModuleVersionInfo& info) { return ReadModuleVersion(platform::ExecutablePath(), info); }
