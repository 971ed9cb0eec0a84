#pragma once
// The version marker that the main program carries in its own file:
// "Module_Version;" followed by the version numbers separated by ';'.

#include <cstdint>
#include <string>
#include <string_view>

struct ModuleVersionInfo {
  uint16_t Major = 0;
  uint16_t Minor = 0;
  uint8_t BuildDay = 0;
  uint8_t BuildMonth = 0;
  uint16_t BuildYear = 0;
  uint8_t Extra = 0;        // a sixth number, when the marker has one
  int64_t FileTime = 0;     // last write, nanoseconds since the epoch
  int64_t FileSize = 0;
  std::string Path;
};

// Looks for the marker in the second half of the file. False only when the
// path is empty or the file cannot be opened; a file without a marker is a
// success with the numbers left 0.
bool ReadModuleVersion(const std::string& path, ModuleVersionInfo& info);
bool ReadOwnModuleVersion(ModuleVersionInfo& info);

// buffer[from..to) as a number; 0 when the range is empty, reversed or 32
// characters or longer.
int ParseVersionNumber(std::string_view buffer, int from, int to);
