/*
 * Tests ReadModuleVersion, which scans a program file for a text marker followed by
 * semicolon-separated numbers. It fills a ModuleVersionInfo with those numbers and with the file's
 * path, size and time. Synthetic files show where the reader looks: not in the first half, in
 * overlapping windows, and only where at least 48 bytes remain from the marker's start to the end.
 * Missing numbers read as 0, and the call fails only when the file cannot be opened.
 * ParseVersionNumber is checked separately on ranges of text.
 */
#include "core/ModuleVersion.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

namespace {

// The marker as a text of this test, assembled so that the test's own file
// does not carry one.
std::string Marker(const std::string& numbers) { return std::string("Module") + "_Version;" + numbers; }

struct Numbers { int major, minor, day, month, year, extra; };

Numbers Read(const ModuleVersionInfo& info) {
  return {info.Major, info.Minor, info.BuildDay, info.BuildMonth, info.BuildYear, info.Extra};
}

// EXPECT_EQ needs operator== for Numbers and operator<< to print a mismatch. Both live in the
// anonymous namespace with Numbers, where argument-dependent lookup finds them.
bool operator==(const Numbers& a, const Numbers& b) {
  return a.major == b.major && a.minor == b.minor && a.day == b.day && a.month == b.month && a.year == b.year &&
         a.extra == b.extra;
}

std::ostream& operator<<(std::ostream& out, const Numbers& n) {
  return out << n.major << ';' << n.minor << ';' << n.day << ';' << n.month << ';' << n.year << ';' << n.extra;
}

}  // namespace

// The file named by VERSION_MARKER_PROBE carries a marker. Its five numbers must come back, Path
// must equal the name passed in, and size and time must be positive.
TEST(ModuleVersion, TheProgramFileCarriesItsVersion) {
  ModuleVersionInfo info;
  ASSERT_TRUE(ReadModuleVersion(VERSION_MARKER_PROBE, info));
  EXPECT_EQ(Read(info), (Numbers{5, 1, 12, 2, 2026, 0}));
  EXPECT_EQ(info.Path, VERSION_MARKER_PROBE);
  EXPECT_GT(info.FileSize, 0);
  EXPECT_GT(info.FileTime, 0);
}

TEST(ModuleVersion, FindsTheMarkerOnlyWhereTheReaderLooks) {
  // In each case below, standard is followed by enough bytes to leave the 48 the reader needs
  // after the marker's start.
  const std::string standard = Marker("5;1;12;2;2026") + std::string(12, '_');
  const std::string padding(200, '\0');
  struct Case { const char* name; std::string bytes; Numbers expected; };
  // A 32-digit run reads as 0, but the next number is still read. Values are narrowed to their
  // field widths by keeping low bits, so 70000 keeps its low 16 bits and 300 its low 8.
  const Case cases[] = {
      {"second half", std::string(5000, 'x') + standard + std::string(4000, '\0'), {5, 1, 12, 2, 2026, 0}},
      {"first half", std::string(100, 'x') + standard + std::string(5000, '\0'), {0, 0, 0, 0, 0, 0}},
      // 47 bytes from the marker's start to the end are too few to be seen.
      {"last 47 bytes", std::string(5000, 'x') + Marker("5;1;12;2;2026") + std::string(19, '_'), {0, 0, 0, 0, 0, 0}},
      {"48 bytes before the end", std::string(5000, 'x') + Marker("5;1;12;2;2026") + std::string(20, '_'),
       {5, 1, 12, 2, 2026, 0}},
      // The windows overlap: the marker begins 2080 bytes into the first window,
      // too late to be tested there, and is found in the second.
      {"across two windows", std::string(7400, 'x') + standard + padding + std::string(3000, 'y'),
       {5, 1, 12, 2, 2026, 0}},
      {"six numbers", std::string(3000, 'x') + Marker("6;2;1;1;2027;9") + padding, {6, 2, 1, 1, 2027, 9}},
      {"a run of 32 digits", std::string(3000, 'x') + Marker(std::string(32, '7') + ";3") + padding,
       {0, 3, 0, 0, 0, 0}},
      {"numbers narrowed to their width", std::string(3000, 'x') + Marker("70000;1;300;2;2026") + padding,
       {70000 & 0xFFFF, 1, 300 & 0xFF, 2, 2026, 0}},
      {"no marker", std::string(9000, '1'), {0, 0, 0, 0, 0, 0}},
  };
  TestFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(folder / "program", c.bytes);
    ModuleVersionInfo info;
    // Every readable file succeeds, with or without a marker. A file without a usable marker
    // yields all zeros, and FileSize is always the full byte count.
    ASSERT_TRUE(ReadModuleVersion(folder / "program", info));
    EXPECT_EQ(Read(info), c.expected);
    EXPECT_EQ(info.FileSize, static_cast<int64_t>(c.bytes.size()));
  }
}

// A failed call still resets the info, so a Major of 9 comes back as 0.
TEST(ModuleVersion, FailsOnlyForAFileThatCannotBeOpened) {
  TestFolder folder;
  ModuleVersionInfo info;
  info.Major = 9;
  EXPECT_FALSE(ReadModuleVersion("", info));
  EXPECT_EQ(info.Major, 0);
  EXPECT_FALSE(ReadModuleVersion(folder / "missing", info));
}

// ParseVersionNumber reads text from index from up to but not including to. An empty or reversed
// range gives 0, and so does a range of 32 characters whatever its digits. Thirty zeros and a 7,
// 31 characters, read as 7.
TEST(ModuleVersion, ParseVersionNumber) {
  const std::string text = "ab12;2026;" + std::string(32, '9') + ";" + std::string(31, '0') + "7";
  struct Case { int from, to, expected; };
  const Case cases[] = {
      {2, 4, 12}, {5, 9, 2026}, {3, 3, 0}, {4, 2, 0},
      {10, 42, 0},  // 32 characters
      {43, 75, 0},  // 32 characters again
      {44, 75, 7},  // 31 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    EXPECT_EQ(ParseVersionNumber(text, c.from, c.to), c.expected);
  }
}
