/*
 * Tests column layout files. When the loader reads a file of fixed-size entries, it walks the
 * table position by position. At each position it looks for the file's id from that position
 * onward, swaps the matching entry into place and takes its visibility. Caption, kind and
 * alignment stay the program's own. A file of the wrong length, an empty file or a missing file
 * leaves the built-in layout. Saving writes the entries without the terminator. Layout files are
 * named by register code in the program folder, and start-up loads each register's file.
 */
#include "ui/registers/ColumnLayouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/registers/RegisterFixtures.h"
#include "ui/registers/ColumnTables.h"

namespace register_test {
namespace {

// The ids of the table in its order, a hidden one in brackets.
std::string Layout(const ColumnDescriptor* table) {
  // Builds a string of ids in table order, with hidden ones in brackets, for example "5 (3) 1 (2)
  // 4". It stops at the id 0 terminator.
  std::string layout;
  for (int entry = 0; entry < CountColumnDescriptors(table); ++entry) {
    const std::string id = std::to_string(table[entry].Id);
    layout += (layout.empty() ? "" : " ") + (table[entry].Visible ? id : "(" + id + ")");
  }
  return layout;
}

// A layout file entry: an id and its visibility; the caption, kind and
// alignment hold what the program must not take.
ColumnDescriptor FileEntry(uint8_t id, uint8_t visible) {
  // The caption "garbage", kind 99 and right alignment give a value that would show if the loader
  // copied anything but the id and the visibility.
  ColumnDescriptor entry = MakeColumn(id, "garbage", 99, true);
  entry.Visible = visible;
  return entry;
}

// Returns the raw bytes of the entries, in the same form the layout files hold.
std::string Bytes(const std::vector<ColumnDescriptor>& entries) {
  return {reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(ColumnDescriptor)};
}

// Five columns with ids 1 to 5 in order, followed by a zero-filled terminator.
std::vector<ColumnDescriptor> FiveColumns() {
  return {MakeColumn(1, "A", 0, false), MakeColumn(2, "B", 5, true), MakeColumn(3, "C", 31, false),
          MakeColumn(4, "D", 12, true), MakeColumn(5, "E", 0, false), ColumnDescriptor{}};
}

class ColumnLayouts : public testing::Test {
 protected:
  TestFolder folder_;
  ScopedColumnTables tables_;
};

TEST_F(ColumnLayouts, LayoutFilesAreNamedByRegisterInTheProgramFolder) {
  EXPECT_EQ(BuildGridLayoutPath(TableContracts), folder_ / "Grid00101.bin");
  EXPECT_EQ(BuildGridLayoutPath(TableOfficials), folder_ / "Grid00501.bin");
}

TEST_F(ColumnLayouts, TheLoaderSwapsTheFilesIdsIntoPlace) {
  struct Case {
    const char* name;
    std::vector<ColumnDescriptor> file;
    const char* layout;
  };
  const Case cases[] = {
      {"a full reorder", {FileEntry(5, 1), FileEntry(3, 0), FileEntry(1, 1), FileEntry(2, 0), FileEntry(4, 1)},
       "5 (3) 1 (2) 4"},
      // 9 is unknown: position 1 stays B. The second 3 is no longer found
      // from position 2 on, where C already went to position 0.
      {"unknown and duplicate ids", {FileEntry(3, 1), FileEntry(9, 0), FileEntry(3, 0), FileEntry(5, 0), FileEntry(2, 1)},
       "3 2 1 (5) 4"},
      {"an id found only before its position", {FileEntry(2, 1), FileEntry(1, 0), FileEntry(1, 0), FileEntry(4, 1), FileEntry(5, 1)},
       "2 (1) 3 4 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ColumnDescriptor> table = FiveColumns();
    WriteTextFile(folder_ / "layout.bin", Bytes(c.file));
    LoadColumnLayout(table.data(), folder_ / "layout.bin");
    EXPECT_EQ(Layout(table.data()), c.layout);
    // Captions, kinds and alignment stay the program's own.
    const std::vector<ColumnDescriptor> originals = FiveColumns();
    for (const ColumnDescriptor& entry : table) {
      // Skips the terminator. The originals are then indexed by id-1 because FiveColumns holds ids
      // 1 to 5 in order.
      if (entry.Id == 0) continue;
      const ColumnDescriptor& original = originals[entry.Id - 1u];
      EXPECT_STREQ(entry.Caption, original.Caption);
      EXPECT_EQ(entry.Kind, original.Kind);
      EXPECT_EQ(entry.RightAlign, original.RightAlign);
    }
  }
}

TEST_F(ColumnLayouts, AFileOfTheWrongLengthOrNoneIsIgnored) {
  // Twelve hidden entries, all with id 12. Together they make the 540 bytes that the 539- and
  // 541-byte cases miss by one.
  const std::string twelve = Bytes(std::vector<ColumnDescriptor>(12, FileEntry(12, 0)));
  struct Case {
    const char* name;
    bool write;
    std::string bytes;
  };
  const Case cases[] = {
      {"539 bytes", true, twelve.substr(0, 539)},
      {"541 bytes", true, twelve + "x"},
      {"empty", true, ""},
      {"missing", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no layout file for contracts.
    std::remove(BuildGridLayoutPath(TableContracts).c_str());
    if (c.write) WriteTextFile(BuildGridLayoutPath(TableContracts), c.bytes);
    LoadRegisterLayout(ContractColumns, TableContracts);
    EXPECT_EQ(Layout(ContractColumns), "1 2 3 4 5 6 7 8 9 10 11 12");
  }
  // The same file at the right length is taken.
  WriteTextFile(BuildGridLayoutPath(TableContracts), twelve);
  LoadRegisterLayout(ContractColumns, TableContracts);
  // Position 0 finds id 12 at position 11, swaps it in and hides it. Later positions no longer
  // find 12 at or after themselves, because position 11 now holds column 1.
  EXPECT_EQ(Layout(ContractColumns), "(12) 2 3 4 5 6 7 8 9 10 11 1");
}

TEST_F(ColumnLayouts, SavedBytesAreTheEntriesWithoutTheTerminator) {
  std::vector<ColumnDescriptor> table = FiveColumns();
  // The saved table has columns 1 and 4 swapped and the entry at index 2 hidden.
  std::swap(table[0], table[3]);
  table[2].Visible = 0;
  ASSERT_TRUE(SaveColumnLayout(table.data(), folder_ / "layout.bin"));
  // The file holds exactly the five entries. The terminator is not written.
  EXPECT_EQ(ReadTextFile(folder_ / "layout.bin"), Bytes({table.begin(), table.begin() + 5}));

  // What was saved loads back onto the built-in order.
  std::vector<ColumnDescriptor> loaded = FiveColumns();
  LoadColumnLayout(loaded.data(), folder_ / "layout.bin");
  // All six entries must come back byte for byte, the untouched terminator included.
  EXPECT_EQ(std::memcmp(loaded.data(), table.data(), 6 * sizeof(ColumnDescriptor)), 0);

  // A folder in the file's place cannot be written; code 0 saves nothing.
  std::filesystem::create_directories(folder_ / "Grid00201.bin");
  EXPECT_FALSE(SaveRegisterLayout(CitizenColumns, TableCitizens));
  EXPECT_FALSE(SaveRegisterLayout(CitizenColumns, 0));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Grid00000.bin"));
}

TEST_F(ColumnLayouts, StartUpLoadsTheLayoutOfEveryRegisterThatHasOne) {
  const struct {
    int tableCode;
    ColumnDescriptor* table;
  } registers[] = {{TableContracts, ContractColumns},
                   {TableCitizens, CitizenColumns},
                   {TablePayments, PaymentColumns},
                   {TableEmployers, EmployerColumns},
                   {TableOfficials, OfficialColumns}};
  for (const auto& r : registers) {
    // Each register's file is its own table with the first and last entries swapped and the last
    // one hidden.
    std::vector<ColumnDescriptor> file(r.table, r.table + CountColumnDescriptors(r.table));
    std::swap(file.front(), file.back());
    file.back().Visible = 0;
    WriteTextFile(BuildGridLayoutPath(r.tableCode), Bytes(file));
  }

  LoadGridLayouts();

  for (const auto& r : registers) {
    SCOPED_TRACE(r.tableCode);
    const int count = CountColumnDescriptors(r.table);
    // The first entry holds the highest id, equal to the column count, and the last holds id 1
    // hidden. This shows the file was loaded for every listed register.
    EXPECT_EQ(r.table[0].Id, count);
    EXPECT_EQ(r.table[count - 1].Id, 1);
    EXPECT_EQ(r.table[count - 1].Visible, 0);
  }
}

}  // namespace
}  // namespace register_test
