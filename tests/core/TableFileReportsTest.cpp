// Damaged table files: what loading counts, the copy kept beside the file
// and when a second copy is made; clean files leave no report and no copy.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/NapHistory.h"
#include "core/platform/TextCodec.h"
#include "support/FileSizeLimit.h"
#include "tests/core/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string RegistersFixture(const std::string& name) {
  return ReadTextFile(std::string(FIXTURES_DIR) + "/registers/" + name);
}

std::string RandomBytes(std::size_t count) {
  std::mt19937 random(18);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

class DamagedTableFiles : public StoreTest {
 protected:
  // The copies beside the table's file, by name.
  static std::vector<std::string> CopiesOf(int tableCode) {
    std::vector<std::string> copies;
    const std::string prefix = TableFileName(tableCode) + ".";
    for (const auto& entry : fs::directory_iterator(DataFolder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix) && name.ends_with(".bad")) copies.push_back(name);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }
  static std::vector<DamagedTableFile> DamagedHere() {
    std::vector<DamagedTableFile> here;
    for (const DamagedTableFile& file : GetDamagedTableFiles())
      if (file.path.starts_with(DataFolder + "/")) here.push_back(file);
    return here;
  }
};

TEST_F(DamagedTableFiles, AreCountedAndCopiedBeforeAnythingRewritesThem) {
  const std::string citizens = RegistersFixture("Citizens.ccf");
  struct Case {
    const char* name;
    std::string file;
    int32_t droppedLines;  // -1: some
    int32_t cutFields;
    bool utf8;
    int32_t damagedLines;  // -1: some
  };
  const Case cases[] = {
      {"random bytes", RandomBytes(4096), -1, 0, false, -1},
      {"a UTF-8 copy of a fixture", platform::Cp1251ToUtf8(citizens), 0, 3, true, 5},
      {"a UTF-8 file whose one word has two letters", HeaderOf(TableCitizens) + "1;;;John Smith\r\n2;;;Ян\r\n", 0, 0,
       true, 1},
      {"a line of 1 MB", citizens + "6;;;" + std::string(1 << 20, 'x') + "\r\n", 0, 1, false, 1},
      {"a duplicate id", citizens + Cp("2;;;Друга Петрова\r\n"), 1, 0, false, 1},
      {"a truncated last line", citizens + "6", 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeAllTables();
    fs::remove_all(DataFolder);
    fs::create_directories(DataFolder);
    WriteTable(TableCitizens, c.file);
    LoadCitizens();
    const std::vector<DamagedTableFile> damaged = DamagedHere();
    ASSERT_EQ(damaged.size(), 1u);
    const TableFileDamage& damage = damaged[0].damage;
    if (c.droppedLines >= 0) {
      EXPECT_EQ(damage.droppedLines, c.droppedLines);
    }
    EXPECT_EQ(damage.cutFields, c.cutFields);
    EXPECT_EQ(damage.utf8, c.utf8);
    if (c.damagedLines >= 0) {
      EXPECT_EQ(damage.damagedLines, c.damagedLines);
    }
    EXPECT_GT(damage.damagedLines, 0);
    EXPECT_FALSE(IsTableFileWhole(DataTablePath(TableCitizens)));

    ASSERT_EQ(CopiesOf(TableCitizens), std::vector<std::string>{"Citizens.ccf.20250615-100000.bad"});
    EXPECT_EQ(damaged[0].copyPath, BuildDataPath("Citizens.ccf.20250615-100000.bad"));
    EXPECT_EQ(ReadTextFile(damaged[0].copyPath), c.file);
    // The table is saved as it is, the file as it was is in the copy.
    EXPECT_TRUE(SaveCitizens());
    EXPECT_EQ(ReadTextFile(damaged[0].copyPath), c.file);
  }
}

// However many lines a file has, the table takes the records it can hold;
// the lines beyond are dropped and counted, and the file is copied aside
// before the smaller table is saved over it.
TEST_F(DamagedTableFiles, WithMoreLinesThanTheTableCanHoldLoadTheRecordsItCan) {
  constexpr int32_t kRoom = 100;  // contractors the table can hold
  std::string manyRecords = HeaderOf(TableCitizens);
  for (int id = 1; id <= 150; ++id) manyRecords += std::to_string(id) + ";;;Name " + std::to_string(id) + "\r\n";
  std::string garbage = HeaderOf(TableCitizens) + CrLfLines({"1;;;One", "2;;;Two", "3;;;Three"});
  for (int i = 0; i < 20000; ++i) garbage += "x\r";
  const struct {
    const char* name;
    std::string file;
    int32_t loaded;
    int32_t dropped;
  } cases[] = {
      {"three records, then garbage lines ended by lone CRs", garbage, 3, 20000},
      {"more records than the table can hold", manyRecords, kRoom, 150 - kRoom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeAllTables();
    fs::remove_all(DataFolder);
    fs::create_directories(DataFolder);
    WriteTable(TableCitizens, c.file);
    {
      const MemoryBlockLimit limit(kRoom * int32_t(sizeof(Citizen)));
      LoadCitizens();
    }
    ASSERT_EQ(CitizensCount, c.loaded);
    const std::vector<DamagedTableFile> damaged = DamagedHere();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].damage.droppedLines, c.dropped);
    EXPECT_EQ(ReadTextFile(damaged[0].copyPath), c.file);

    EXPECT_TRUE(SaveCitizens());
    LoadCitizens();
    EXPECT_EQ(CitizensCount, c.loaded);
    EXPECT_TRUE(DamagedHere().empty());
    EXPECT_EQ(ReadTextFile(damaged[0].copyPath), c.file);
  }
}

// Windows-1251 texts can form valid UTF-8 by accident: a capital letter
// followed by a dash, a quote, "№" or "ї" is a two-byte sequence, and a
// small letter followed by two such characters a longer one. A file of
// such texts is the program's own and loads back as it was written; a file
// that a text editor saved as UTF-8 is still told by its words (above).
TEST_F(DamagedTableFiles, TextsThatAreValidUtf8ByAccidentLoadBackAsWritten) {
  const char* const texts[] = {
      "Р–", "Р—", "Р“", "Р”", "Р«", "Рї", "Р№", "С»", "С–", "В№", "Г«", "в„–", "рџ‘Ќ",
      "Р–4, В№2", "Р“-С“", "John Р–Smith", "Рї Р“ Р”",
  };
  for (const char* utf8 : texts) {
    SCOPED_TRACE(utf8);
    const std::string text = Cp(utf8);
    Citizen citizen{};
    std::strcpy(citizen.Name, "John Smith");
    std::strcpy(citizen.Town, text.c_str());
    std::strcpy(citizen.Notes, (text + " " + text).c_str());
    CreateCitizensTable();
    ASSERT_EQ(AddCitizen(citizen), 1);
    ASSERT_TRUE(SaveCitizens());
    Utf8Scan scan;
    scan.Add(ReadTable(TableCitizens));
    ASSERT_TRUE(scan.valid) << "not valid UTF-8: the file does not show the fault";

    LoadCitizens();
    ASSERT_EQ(CitizensCount, 1);
    EXPECT_EQ(std::memcmp(&CitizensData[0], &citizen, sizeof citizen), 0);
    EXPECT_TRUE(IsTableFileWhole(DataTablePath(TableCitizens)));
    EXPECT_TRUE(DamagedHere().empty());
  }
  for (const auto& entry : fs::directory_iterator(DataFolder))
    EXPECT_FALSE(entry.path().string().ends_with(".bad")) << entry.path();
}

TEST_F(DamagedTableFiles, GetASecondCopyOnlyWhenTheirBytesChanged) {
  const std::string damaged = RegistersFixture("Contracts.ccf") + "garbage\r\n";
  WriteTable(TableContracts, damaged);
  LoadContracts();
  LoadContracts();
  FreeAllTables();
  LoadAllTables();
  EXPECT_EQ(CopiesOf(TableContracts), std::vector<std::string>{"Contracts.ccf.20250615-100000.bad"});
  ASSERT_EQ(DamagedHere().size(), 1u);
  EXPECT_EQ(DamagedHere()[0].copyPath, BuildDataPath("Contracts.ccf.20250615-100000.bad"));

  // Changed within the same second: the copy goes to the next free second,
  // the earlier copy stays as it was.
  WriteTable(TableContracts, damaged + "more garbage\r\n");
  LoadContracts();
  EXPECT_EQ(CopiesOf(TableContracts),
            (std::vector<std::string>{"Contracts.ccf.20250615-100000.bad", "Contracts.ccf.20250615-100001.bad"}));
  EXPECT_EQ(ReadTextFile(BuildDataPath("Contracts.ccf.20250615-100000.bad")), damaged);
  EXPECT_EQ(DamagedHere()[0].damage.droppedLines, 2);
}

// A damaged file that cannot be copied aside is unreadable, as the start-up
// message says: its register stays empty and it is never saved.
TEST_F(DamagedTableFiles, ThatCannotBeCopiedAreUnreadableLeftEmptyAndNeverSaved) {
  const std::string damaged = RegistersFixture("Contracts.ccf") + "garbage\r\n";
  const struct {
    const char* name;
    std::function<void(const std::function<void()>&)> whileLoading;
  } cases[] = {
      {"every name the copy could take is taken",
       [&](const std::function<void()>& load) {
         for (int second = 0; second <= 60; ++second) {
           char name[64];
           std::snprintf(name, sizeof name, "Contracts.ccf.20250615-10%02d%02d.bad", second / 60, second % 60);
           fs::create_directory(BuildDataPath(name));
         }
         load();
       }},
      {"a full disk",
       [&](const std::function<void()>& load) {
         const FileSizeLimit limit(damaged.size() / 2);
         load();
       }},
  };
  const std::string path = DataTablePath(TableContracts);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeAllTables();
    fs::remove_all(DataFolder);
    fs::create_directories(DataFolder);
    WriteTable(TableContracts, damaged);
    c.whileLoading([] { LoadContracts(); });
    EXPECT_EQ(GetUnreadableTableFiles(), std::vector<std::string>{path});
    EXPECT_TRUE(DamagedHere().empty());
    EXPECT_EQ(ContractsCount, 0);
    EXPECT_FALSE(SaveContracts());
    EXPECT_EQ(ReadTable(TableContracts), damaged);
    for (const auto& entry : fs::directory_iterator(DataFolder))
      EXPECT_FALSE(entry.is_regular_file() && entry.path().string().ends_with(".bad")) << entry.path();
  }
}

// Records the table held before the load stay, and no line of the file
// joins them.
TEST_F(DamagedTableFiles, ThatCannotBeCopiedLeaveTheTableAsItWas) {
  const NapRecord held{.CitizenId = 7, .EmployerId = 1, .Month = 2, .Year = 2025, .ToSend = 1};
  StructuredArray history(static_cast<NapRecord**>(nullptr), nullptr);
  ASSERT_EQ(history.Add(&held), 1);
  const std::string path = BuildDataPath("History.ccf");
  const std::string damaged = HeaderOf(TableNapHistory) + CrLfLines({"1;1;3;2025;0;1;0", "garbage"});
  WriteTextFile(path, damaged);
  {
    const FileSizeLimit limit(damaged.size() / 2);
    EXPECT_FALSE(LoadNapRecordFile(history, path));
  }
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(+reinterpret_cast<const NapRecord*>(history.Data())[0].CitizenId, 7u);
  EXPECT_TRUE(IsUnreadableTableFile(path));
}

TEST_F(DamagedTableFiles, CleanFilesLeaveNoReportAndNoCopy) {
  fs::remove_all(DataFolder);
  fs::copy(std::string(FIXTURES_DIR) + "/registers", DataFolder);
  LoadAllTables();
  EXPECT_TRUE(DamagedHere().empty());
  EXPECT_TRUE(GetUnreadableTableFiles().empty());
  for (const auto& entry : fs::directory_iterator(DataFolder))
    EXPECT_FALSE(entry.path().string().ends_with(".bad")) << entry.path();
}

}  // namespace
