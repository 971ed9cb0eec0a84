#pragma once
// A temporary program folder with an empty Data folder, a fixed today and
// the tables freed afterwards; and short ways to write and read table files.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataPaths.h"
#include "core/MemoryBlock.h"
#include "core/TableFile.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"

// Lines ended by CR LF, as the program writes them.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) (text += line) += "\r\n";
  return text;
}

inline std::string HeaderOf(int tableCode) {
  std::string header;
  FindTableFormat(tableCode)->writeHeader(header);
  return header;
}

inline platform::LocalDateTime Today(int day, int month, int year) {
  platform::LocalDateTime today;
  today.day = day;
  today.month = month;
  today.year = year;
  today.hour = 10;
  return today;
}

// While it lives, no memory block (a table's records among them) holds
// more than the bytes given.
class MemoryBlockLimit {
 public:
  explicit MemoryBlockLimit(int32_t bytes) { SetMemoryBlockLimitForTests(bytes); }
  ~MemoryBlockLimit() { SetMemoryBlockLimitForTests(std::nullopt); }
  MemoryBlockLimit(const MemoryBlockLimit&) = delete;
  MemoryBlockLimit& operator=(const MemoryBlockLimit&) = delete;
};

// While it lives, a load of a register table calls `action` before each
// read of the file after the first, with the number of that read (1: the
// lines parsed after they were counted).
class BetweenLoadPasses {
 public:
  explicit BetweenLoadPasses(std::function<void(int read)> action) {
    SetBetweenLoadPassesForTests([this, action = std::move(action)] { action(++reads_); });
  }
  ~BetweenLoadPasses() { SetBetweenLoadPassesForTests(nullptr); }
  BetweenLoadPasses(const BetweenLoadPasses&) = delete;
  BetweenLoadPasses& operator=(const BetweenLoadPasses&) = delete;

 private:
  int reads_ = 0;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLocalTimeForTests(Today(15, 6, 2025));
    InitDataFolder();
    std::filesystem::create_directories(DataFolder);
  }
  void TearDown() override {
    FreeAllTables();
    platform::SetLocalTimeForTests(std::nullopt);
  }

  static void WriteTable(int tableCode, const std::string& text) { WriteTextFile(DataTablePath(tableCode), text); }
  // No table, and a Data folder that holds only the table file given.
  static void StartWithTableFile(int tableCode, const std::string& text) {
    FreeAllTables();
    std::filesystem::remove_all(DataFolder);
    std::filesystem::create_directories(DataFolder);
    WriteTable(tableCode, text);
  }
  static std::string ReadTable(int tableCode) { return ReadTextFile(DataTablePath(tableCode)); }
  static bool TableFileExists(int tableCode) { return std::filesystem::exists(DataTablePath(tableCode)); }
  // Unreadable files of this test's Data folder (the list is program-wide).
  static std::vector<std::string> UnreadableHere() {
    std::vector<std::string> here;
    for (const std::string& path : GetUnreadableTableFiles())
      if (path.starts_with(DataFolder + "/")) here.push_back(path);
    return here;
  }

  TestFolder folder_;
};
