/*
 * Tests the history of NapRecord entries. It covers how they sort and deduplicate in a
 * StructuredArray, and that a batch insert ends byte for byte like single inserts. It also covers
 * loading and saving the history table, archiving old years into per-assignor, per-year files,
 * currency conversion and freeing the tables. Unsent, Sent and WithCorrection build records, and
 * Describe renders them as short strings, so whole tables compare as lists of strings.
 * NapHistoryTest extends StoreTest by also creating the archive directory. The global table is
 * reached through NapHistoryTable, NapHistoryData and NapHistoryCount.
 */
#include "core/NapHistory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "StoreTestSupport.h"

namespace {

NapRecord Unsent(uint32_t citizenId, uint32_t employerId, int month, int year) {
  // Value-initialisation zeroes every other field, and ToSend set with Sent clear marks the record
  // as unsent.
  NapRecord record{};
  record.CitizenId = citizenId;
  record.EmployerId = employerId;
  record.Month = static_cast<uint8_t>(month);
  record.Year = static_cast<uint16_t>(year);
  record.ToSend = 1;
  record.InsuredKind = 14;
  return record;
}

// Besides Sent, the file date and time form the stamp that ordering and duplicate checks compare.
NapRecord Sent(NapRecord record, int day, int month, int year, int hour, int minute) {
  record.ToSend = 0;
  record.Sent = 1;
  record.FileDate = {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  record.FileHour = static_cast<uint8_t>(hour);
  record.FileMinute = static_cast<uint8_t>(minute);
  return record;
}

NapRecord WithCorrection(NapRecord record, uint32_t code) {
  record.CorrectionCode = code;
  return record;
}

// "person/assignor month.year", then "+" and the file stamp when sent.
std::string Describe(const NapRecord& record) {
  std::string text = std::to_string(record.CitizenId) + "/" + std::to_string(record.EmployerId) + " " +
                     std::to_string(record.Month) + "." + std::to_string(record.Year);
  if (record.Sent) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, " +%02d.%02d.%04d %02d:%02d", record.FileDate.Day, record.FileDate.Month,
                  record.FileDate.Year, record.FileHour, record.FileMinute);
    text += stamp;
  }
  if (record.CorrectionCode) text += " c" + std::to_string(record.CorrectionCode);
  return text;
}

std::vector<std::string> DescribeArray(const StructuredArray& array) {
  std::vector<std::string> described;
  // The array's bytes are read as Count NapRecord elements, so the array must hold nothing else.
  const auto* records = reinterpret_cast<const NapRecord*>(array.Data());
  for (int32_t i = 0; i < array.Count(); ++i) described.push_back(Describe(records[i]));
  return described;
}

// Raw bytes compare two arrays exactly, including fields that Describe leaves out, such as
// InsuredKind.
std::string ArrayBytes(const StructuredArray& array) {
  return std::string(array.Data(), std::size_t(array.Count()) * sizeof(NapRecord));
}

class NapHistoryTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // ArchiveOldNapRecords writes only into an existing archive directory, and one test removes it
    // to show that nothing is then written.
    std::filesystem::create_directories(GetNapFilesDir());
  }

  static std::string HistoryPath() { return DataTablePath(TableNapHistory); }

  static void WriteRecordFile(const std::string& path, const std::vector<NapRecord>& records) {
    // An array over null table pointers is local to the helper, apart from the global history
    // table.
    StructuredArray array(static_cast<NapRecord**>(nullptr), nullptr);
    // A failing ASSERT_EQ here returns only from the helper, so the calling test goes on.
    for (const NapRecord& record : records) ASSERT_EQ(InsertNapRecord(array, record), 1) << Describe(record);
    ASSERT_TRUE(SaveNapRecordFile(array, path));
  }
  static void WriteHistory(const std::vector<NapRecord>& records) { WriteRecordFile(HistoryPath(), records); }

  static std::vector<std::string> ReadArchive(uint32_t assignorId, int year) {
    StructuredArray archive(static_cast<NapRecord**>(nullptr), nullptr);
    EXPECT_TRUE(LoadNapRecordFile(archive, BuildNapArchivePath(assignorId, year)));
    return DescribeArray(archive);
  }

  static std::vector<std::string> ArchiveNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetNapFilesDir()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Comparing inodes across two runs tells whether the archive file was replaced or left in place.
  static ino_t InodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
  }
};

}  // namespace

// Records order by person, assignor, year and month. After that, sent comes before unsent and
// corrections or deletions before plain data, whatever their stamps. Between stamps the later date
// and time come first, a stamped record precedes an unstamped one, and an invalid date counts as
// no stamp. Each case is checked both ways round, so the order must be antisymmetric.
TEST(NapHistory, RecordsSortByPersonAssignorMonthThenSendingState) {
  const NapRecord base = Unsent(7, 2, 3, 2025);
  struct Case {
    const char* name;
    NapRecord first;
    NapRecord second;
    int order;  // of first against second
  };
  const Case cases[] = {
      {"person first", Unsent(6, 9, 12, 2026), base, -1},
      {"then assignor", Unsent(7, 1, 12, 2026), base, -1},
      {"then year", Unsent(7, 2, 12, 2024), base, -1},
      {"then month", Unsent(7, 2, 2, 2025), base, -1},
      {"sent before unsent", Sent(base, 10, 2, 2025, 9, 30), base, -1},
      {"correction before normal data", WithCorrection(base, 1), base, -1},
      {"deletion before normal data", WithCorrection(Sent(base, 1, 1, 2025, 0, 0), 2), Sent(base, 2, 2, 2025, 0, 0),
       -1},
      {"two corrections by stamp", WithCorrection(Sent(base, 10, 2, 2025, 9, 30), 1),
       WithCorrection(Sent(base, 12, 2, 2025, 8, 0), 2), 1},
      {"stamped before unstamped", [&] {
         // A FileDate alone, with Sent still clear, already counts as a stamp.
         NapRecord stamped = base;
         stamped.FileDate = {10, 2, 2025};
         return stamped;
       }(), base, -1},
      {"later date first", Sent(base, 12, 2, 2025, 8, 0), Sent(base, 10, 2, 2025, 9, 30), -1},
      {"later time first", Sent(base, 10, 2, 2025, 9, 31), Sent(base, 10, 2, 2025, 9, 30), -1},
      {"equal stamps", Sent(base, 10, 2, 2025, 9, 30), Sent(base, 10, 2, 2025, 9, 30), 0},
      {"both unstamped", base, Unsent(7, 2, 3, 2025), 0},
      {"invalid stamps count as none", Sent(base, 31, 2, 2025, 9, 30), Sent(base, 0, 0, 0, 8, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareNapRecords(c.first, c.second), c.order);
    EXPECT_EQ(CompareNapRecords(c.second, c.first), -c.order);
  }
}

// Insert returns 0 for a record that clashes with one already present on person, assignor, month
// and stamp, whatever its correction code. It also returns 0 for a record with no person or a
// month outside 1 to 12. The table ends in the order CompareNapRecords gives.
TEST(NapHistory, InsertKeepsOneRecordPerPersonAssignorMonthAndStamp) {
  const NapRecord march = Unsent(7, 2, 3, 2025);
  struct Case {
    const char* name;
    NapRecord record;
    int inserted;
  };
  const Case cases[] = {
      {"unsent record", march, 1},
      {"sent on 10.02.2025 09:30", Sent(march, 10, 2, 2025, 9, 30), 1},
      {"second unsent record", WithCorrection(march, 1), 0},
      {"same stamp again", WithCorrection(Sent(march, 10, 2, 2025, 9, 30), 2), 0},
      {"sent on 12.02.2025 08:00", Sent(march, 12, 2, 2025, 8, 0), 1},
      {"other assignor", Unsent(7, 3, 3, 2025), 1},
      {"other month", Unsent(7, 2, 4, 2025), 1},
      {"no person", Unsent(0, 2, 3, 2025), 0},
      {"month 13", Unsent(7, 2, 13, 2025), 0},
      {"month 0", Unsent(7, 2, 0, 2025), 0},
  };
  // This table is built over the addresses of the global NapHistoryData and NapHistoryCount.
  StructuredArray table(&NapHistoryData, &NapHistoryCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InsertNapRecord(table, c.record), c.inserted);
  }
  const std::vector<std::string> expected = {
      "7/2 3.2025 +12.02.2025 08:00",
      "7/2 3.2025 +10.02.2025 09:30",
      "7/2 3.2025",
      "7/2 4.2025",
      "7/3 3.2025",
  };
  EXPECT_EQ(DescribeArray(table), expected);
}

TEST(NapHistory, ManyRecordsAtOnceEndAsInsertedOneByOne) {
  // The fixed seed gives the same 4000 records on every run. Narrow ranges of person, assignor,
  // month, day and minute make clashes frequent, and month 13 ensures some records are rejected.
  std::mt19937 random(1762);
  const auto pick = [&random](int count) { return static_cast<int>(random() % unsigned(count)); };
  std::vector<NapRecord> offered;
  for (int i = 0; i < 4000; ++i) {
    NapRecord record = Unsent(uint32_t(pick(12)), uint32_t(1 + pick(3)), 1 + pick(13), 2024 + pick(2));
    if (pick(2)) record = Sent(record, 10 + pick(3), 2, 2025, 9, pick(2) * 30);
    record.CorrectionCode = uint32_t(pick(3));
    record.InsuredKind = static_cast<uint16_t>(i);  // tells which of two clashing records stayed
    offered.push_back(record);
  }
  // Both arrays first take the same 300 records one by one, so the batch insert must merge into a
  // non-empty table.
  const int32_t alreadyThere = 300;
  StructuredArray oneByOne(static_cast<NapRecord**>(nullptr), nullptr);
  StructuredArray atOnce(static_cast<NapRecord**>(nullptr), nullptr);
  for (int32_t i = 0; i < alreadyThere; ++i) {
    InsertNapRecord(oneByOne, offered[i]);
    InsertNapRecord(atOnce, offered[i]);
  }
  int32_t taken = 0;
  for (std::size_t i = alreadyThere; i < offered.size(); ++i) taken += InsertNapRecord(oneByOne, offered[i]);
  // InsertNapRecords returns how many records it took, which must match the sum of single inserts.
  // Equal bytes then prove the same record won each clash, since InsuredKind holds each record's
  // index.
  EXPECT_EQ(InsertNapRecords(atOnce, offered.data() + alreadyThere, int32_t(offered.size()) - alreadyThere), taken);
  EXPECT_GT(taken, 100);
  EXPECT_LT(taken, int32_t(offered.size()) - alreadyThere);
  EXPECT_EQ(ArrayBytes(atOnce), ArrayBytes(oneByOne));
}

// Loading the history file keeps its good lines and, of lines that clash, only the first. The kept
// lines end sorted.
TEST_F(NapHistoryTest, LoadingKeepsTheGoodLinesTheFirstOfClashingOnesInOrder) {
  std::filesystem::copy_file(FIXTURES_DIR "/nap/NapHistory.ccf", HistoryPath());
  LoadNapHistory();
  const std::vector<std::string> expected = {
      "5/2 1.2025",
      "12/1 2.2025 +12.02.2025 08:00",
      "12/1 3.2025 +10.02.2025 09:30",
      "12/1 3.2025",
  };
  EXPECT_EQ(DescribeArray(*NapHistoryTable), expected);
  ASSERT_EQ(NapHistoryCount, 4);
  EXPECT_EQ(NapHistoryData[3].InsuredKind, 14);  // not the later clashing line's 99
}

// Records inserted out of person order come back sorted after a save and reload: person 2 first,
// then person 9's sent record before its unsent one.
TEST_F(NapHistoryTest, SavedHistoryLoadsBackInOrder) {
  CreateNapHistoryTable();
  for (const NapRecord& record : {Unsent(9, 1, 5, 2025), Sent(Unsent(9, 1, 5, 2025), 3, 6, 2025, 11, 5),
                                  Unsent(2, 1, 5, 2025)})
    ASSERT_EQ(InsertNapRecord(*NapHistoryTable, record), 1);
  ASSERT_TRUE(SaveNapHistory());
  LoadNapHistory();
  const std::vector<std::string> expected = {"2/1 5.2025", "9/1 5.2025 +03.06.2025 11:05", "9/1 5.2025"};
  EXPECT_EQ(DescribeArray(*NapHistoryTable), expected);
}

TEST_F(NapHistoryTest, ArchivePathNamesAssignorAndYear) {
  // The archive name is the assignor in five zero-padded digits, then the year, inside the
  // NapFiles folder.
  EXPECT_EQ(BuildNapArchivePath(3, 2023), folder_ / "NapFiles/00003_2023.ccf");
}

// With today at 10.01.2026, only years before last year are archived, so the 2023 and 2024 records
// move out while 2025 and 2026 stay. Each assignor and year gets its own file, and the history
// table keeps its bytes.
TEST_F(NapHistoryTest, OldYearsAreCopiedIntoArchivesByAssignorAndYear) {
  platform::SetLocalTimeForTests(Today(10, 1, 2026));
  WriteHistory({
      Unsent(1, 1, 5, 2023),
      Sent(Unsent(2, 1, 6, 2023), 14, 7, 2023, 10, 0),
      Unsent(3, 2, 1, 2023),
      Unsent(4, 1, 12, 2024),
      Unsent(5, 1, 1, 2025),
      Unsent(6, 2, 1, 2026),
  });
  const std::string history = ReadTable(TableNapHistory);

  ArchiveOldNapRecords();

  const std::vector<std::string> names = {"00001_2023.ccf", "00001_2024.ccf", "00002_2023.ccf"};
  EXPECT_EQ(ArchiveNames(), names);
  EXPECT_EQ(ReadArchive(1, 2023), (std::vector<std::string>{"1/1 5.2023", "2/1 6.2023 +14.07.2023 10:00"}));
  EXPECT_EQ(ReadArchive(2, 2023), (std::vector<std::string>{"3/2 1.2023"}));
  EXPECT_EQ(ReadArchive(1, 2024), (std::vector<std::string>{"4/1 12.2024"}));
  EXPECT_EQ(ReadTable(TableNapHistory), history);

  // The next start finds nothing new: no archive is written again.
  const ino_t inode = InodeOf(BuildNapArchivePath(1, 2023));
  ArchiveOldNapRecords();
  EXPECT_EQ(InodeOf(BuildNapArchivePath(1, 2023)), inode);
  EXPECT_EQ(ArchiveNames(), names);
  EXPECT_EQ(ReadTable(TableNapHistory), history);
}

// The archive already holds the sent record and one record of its own. Archiving adds only the
// missing 1/1 5.2023 in sorted place and leaves the shared record single, and nothing is written
// for 2024.
TEST_F(NapHistoryTest, AnArchiveGainsOnlyWhatItLacks) {
  platform::SetLocalTimeForTests(Today(10, 1, 2025));
  const NapRecord sent = Sent(Unsent(2, 1, 6, 2023), 14, 7, 2023, 10, 0);
  WriteRecordFile(BuildNapArchivePath(1, 2023), {sent, Unsent(8, 1, 9, 2023)});
  WriteHistory({sent, Unsent(1, 1, 5, 2023), Unsent(4, 1, 12, 2024)});

  ArchiveOldNapRecords();

  EXPECT_EQ(ReadArchive(1, 2023),
            (std::vector<std::string>{"1/1 5.2023", "2/1 6.2023 +14.07.2023 10:00", "8/1 9.2023"}));
  EXPECT_EQ(ArchiveNames(), std::vector<std::string>{"00001_2023.ccf"});  // 2024 is last year
}

// A directory at the archive path makes that archive unreadable. It and its content stay, no name
// matching "*.tmp" is left, and another assignor's archive is still written.
TEST_F(NapHistoryTest, AnArchiveThatCannotBeReadIsNotRewritten) {
  platform::SetLocalTimeForTests(Today(10, 1, 2026));
  // A folder where assignor 1's archive of 2023 should be.
  const std::string blocked = BuildNapArchivePath(1, 2023);
  WriteTextFile(blocked + "/inside.txt", "kept");
  WriteHistory({Unsent(1, 1, 5, 2023), Unsent(3, 2, 1, 2023)});

  ArchiveOldNapRecords();

  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(ReadTextFile(blocked + "/inside.txt"), "kept");
  EXPECT_FALSE(FileExists(JoinPath(GetNapFilesDir(), "*.tmp")));
  EXPECT_EQ(ReadArchive(2, 2023), std::vector<std::string>{"3/2 1.2023"});
}

// With the NapFiles folder removed, archiving creates neither the folder nor any archive and
// leaves the history unchanged.
TEST_F(NapHistoryTest, WithoutTheArchiveFolderNothingIsWritten) {
  platform::SetLocalTimeForTests(Today(10, 1, 2026));
  std::filesystem::remove(GetNapFilesDir());
  WriteHistory({Unsent(1, 1, 5, 2023)});
  const std::string history = ReadTable(TableNapHistory);
  ArchiveOldNapRecords();
  EXPECT_FALSE(std::filesystem::exists(GetNapFilesDir()));
  EXPECT_EQ(ReadTable(TableNapHistory), history);
}

// The three amounts change only when the record's currency differs from the target, and each is
// then converted and rounded to cents; 1955.83 leva become 1000.00 euro. InEuro keeps its value in
// every case.
TEST(NapHistory, CurrencyConversionTouchesOnlyRecordsInTheOtherCurrency) {
  struct Case {
    const char* name;
    bool inEuro;
    bool toEuro;
    double amounts[3];  // insurable income, extra amounts 1 and 2
    double converted[3];
  };
  const Case cases[] = {
      {"leva to euro", false, true, {1955.83, 195.58, 0}, {1000.00, 100.00, 0}},
      {"euro to leva", true, false, {1000.00, 0, 100.00}, {1955.83, 0, 195.58}},
      {"leva stay leva", false, false, {1955.83, 1.5, 2.5}, {1955.83, 1.5, 2.5}},
      {"euro stay euro", true, true, {1955.83, 1.5, 2.5}, {1955.83, 1.5, 2.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NapRecord record = Unsent(1, 1, 1, 2025);
    record.InEuro = c.inEuro;
    record.InsurableIncome = c.amounts[0];
    record.ExtraAmount1 = c.amounts[1];
    record.ExtraAmount2 = c.amounts[2];
    ConvertNapRecordCurrency(record, c.toEuro);
    EXPECT_DOUBLE_EQ(record.InsurableIncome, c.converted[0]);
    EXPECT_DOUBLE_EQ(record.ExtraAmount1, c.converted[1]);
    EXPECT_DOUBLE_EQ(record.ExtraAmount2, c.converted[2]);
    EXPECT_EQ(record.InEuro, c.inEuro);
  }
}

// After the history is loaded, FreeAllTables resets the table pointer and the data pointer to null
// and the count to 0.
TEST_F(NapHistoryTest, FreeingAllTablesFreesTheHistory) {
  WriteHistory({Unsent(1, 1, 5, 2025)});
  LoadNapHistory();
  ASSERT_EQ(NapHistoryCount, 1);
  FreeAllTables();
  EXPECT_EQ(NapHistoryTable, nullptr);
  EXPECT_EQ(NapHistoryData, nullptr);
  EXPECT_EQ(NapHistoryCount, 0);
}
