#include "output/NapGeneration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "NapWorld.h"
#include "output/NapFileSets.h"
#include "output/NapProtocol.h"
#include "output/NapRecordRows.h"
#include "support/FailingWrites.h"
#include "support/PackedValue.h"
#include "support/TableFilePaths.h"

namespace {

struct Key {
  uint32_t citizen;
  int month;
  int year;
  uint32_t correction;
};

std::vector<Key> Keys() {
  std::vector<Key> keys;
  for (int32_t i = 0; i < NapHistoryCount; ++i)
    keys.push_back({NapHistoryData[i].CitizenId, NapHistoryData[i].Month, NapHistoryData[i].Year,
                    NapHistoryData[i].CorrectionCode});
  return keys;
}

void ExpectKeys(const std::vector<Key>& expected) {
  const std::vector<Key> actual = Keys();
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].citizen, expected[i].citizen);
    EXPECT_EQ(actual[i].month, expected[i].month);
    EXPECT_EQ(actual[i].year, expected[i].year);
    EXPECT_EQ(actual[i].correction, expected[i].correction);
  }
}

std::vector<NapRecord> TableRecords() { return {NapHistoryData, NapHistoryData + NapHistoryCount}; }

class NapGenerationTest : public NapWorld {
 protected:
  // The records generated and then sent as one file stamped 01.05.2025 09:30.
  void GenerateAndSend() {
    ASSERT_EQ(GenerateNapRecords(1, 2025), 4);
    for (int32_t i = 0; i < NapHistoryCount; ++i) {
      NapHistoryData[i].ToSend = 0;
      NapHistoryData[i].Sent = 1;
      SetStamp(NapHistoryData[i], {1, 5, 2025, 9, 30});
    }
  }
};

// From the start year 2025 the bills of 2024 and 2025 give records; those of
// 2023 do not.
TEST_F(NapGenerationTest, GeneratesTheRecordsFromTheYearBeforeTheStartYear) {
  EXPECT_EQ(GenerateNapRecords(1, 2025), 4);
  ExpectKeys({{1, 3, 2024, 0}, {2, 1, 2025, 0}, {2, 2, 2025, 0}, {2, 3, 2025, 0}});
  const NapRecord& march = NapHistoryData[3];
  EXPECT_EQ(march.ContinuedInsurance, 1);
  EXPECT_EQ((std::vector<int>{march.PeriodStart[0], march.PeriodEnd[0], march.PeriodStart[1], march.PeriodEnd[1]}),
            (std::vector<int>{0, 15, 20, 31}));
  for (const NapRecord& record : TableRecords()) {
    EXPECT_EQ(record.ToSend, 1);
    EXPECT_TRUE(IsToSendStamp(StampOf(record)));
  }
}

TEST_F(NapGenerationTest, SentRecordsAreNotGeneratedAgainAndChangedOnesAreCorrections) {
  GenerateAndSend();
  EXPECT_EQ(GenerateNapRecords(1, 2025), 0);
  // Sent records kept in euro, as an older copy of the program kept what it
  // generated with 2026 shown, and read back with their two decimals, say
  // the same as the records built in leva.
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    ConvertNapRecordCurrency(NapHistoryData[i], true);
    NapHistoryData[i].InEuro = 1;
  }
  ASSERT_TRUE(SaveNapHistory());
  LoadNapHistory();
  EXPECT_EQ(GenerateNapRecords(1, 2025), 0);
  // The 2024 bill grows by 0.04: its income by 0.03, more than a cent.
  PaymentsData[1].Sum += 0.04;
  EXPECT_EQ(GenerateNapRecords(1, 2025), 1);
  ASSERT_EQ(NapHistoryCount, 5);
  ExpectKeys({{1, 3, 2024, 0}, {1, 3, 2024, 1}, {2, 1, 2025, 0}, {2, 2, 2025, 0}, {2, 3, 2025, 0}});
  EXPECT_TRUE(IsToSendStamp(StampOf(NapHistoryData[1])));
}

TEST_F(NapGenerationTest, TheToSendSetIsStampedOrDeleted) {
  GenerateNapRecords(1, 2025);
  ASSERT_TRUE(HasToSendRecords(1));
  StampToSendSet(1, {2, 6, 2025, 8, 0});
  EXPECT_FALSE(HasToSendRecords(1));
  for (const NapRecord& record : TableRecords()) {
    EXPECT_EQ(record.ToSend, 0);
    EXPECT_EQ(record.Sent, 0);
  }
  EXPECT_EQ(GenerateNapRecords(1, 2025), 4);
  DeleteToSendSet(1);
  EXPECT_EQ(NapHistoryCount, 4);
  EXPECT_EQ(EmployerFileStamps(1), (std::vector<NapFileStamp>{{2, 6, 2025, 8, 0}}));
}

TEST_F(NapGenerationTest, WritingGivesTheFileAndStampsTheRecords) {
  GenerateNapRecords(1, 2025);
  const NapSetChoice set{1, 2025, {}};
  const std::vector<int32_t> records = NapRecordsToWrite(set, false);
  ASSERT_EQ(records.size(), 3u);
  const std::string path = DataFolder + "/EMPL2021.TXT";
  NapFileResult written;
  ASSERT_EQ(WriteNapRecordsFile(path, records, 2025, false, written), NapFileOutcome::Written);
  EXPECT_EQ(ReadTextFile(path), ReadTextFile(FIXTURES_DIR "/napfile/Declaration2025.txt"));
  EXPECT_EQ(written.lines, 3);
  EXPECT_EQ((std::vector<int>{written.firstMonth, written.firstYear, written.lastMonth, written.lastYear}),
            (std::vector<int>{1, 2025, 3, 2025}));
  EXPECT_EQ(written.stamp, (NapFileStamp{15, 6, 2025, 10, 0}));
  for (const NapRecord& record : TableRecords()) {
    SCOPED_TRACE(Copied(record.Year));
    const bool inSet = record.Year == 2025;
    EXPECT_EQ(record.Sent, inSet ? 1 : 0);
    EXPECT_EQ(record.ToSend, inSet ? 0 : 1);
    EXPECT_EQ(StampOf(record), inSet ? written.stamp : NapFileStamp{});
  }
}

// A record without a line (no insured kind) is stamped with the others but
// not counted; the corrections command takes only records with a code.
TEST_F(NapGenerationTest, RecordsWithoutALineAndCorrections) {
  GenerateNapRecords(1, 2025);
  NapHistoryData[1].InsuredKind = 0;
  NapHistoryData[2].CorrectionCode = 1;
  EXPECT_EQ(NapRecordsToWrite({1, 2025, {}}, true), (std::vector<int32_t>{2}));
  NapFileResult written;
  ASSERT_EQ(WriteNapRecordsFile(DataFolder + "/EMPL2021.TXT", NapRecordsToWrite({1, 2025, {}}, false), 2025, false,
                                written),
            NapFileOutcome::Written);
  EXPECT_EQ(written.lines, 2);
  EXPECT_EQ(NapHistoryData[1].Sent, 1);
}

TEST_F(NapGenerationTest, AFileThatCannotBeCreatedChangesNothing) {
  GenerateNapRecords(1, 2025);
  WriteTextFile(DataFolder + "/NotAFolder", "x");
  const std::vector<NapRecord> before = TableRecords();
  NapFileResult written;
  EXPECT_EQ(WriteNapRecordsFile(DataFolder + "/NotAFolder/EMPL2021.TXT", NapRecordsToWrite({1, 2025, {}}, false),
                                2025, false, written),
            NapFileOutcome::NotCreated);
  const std::vector<NapRecord> after = TableRecords();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), sizeof(NapRecord) * after.size()), 0);
  EXPECT_EQ(written.lines, 0);
}

// The agency's file takes its place only once NapHistory.ccf holds its
// records as sent. Whatever fails, an older file of that name stays whole,
// nothing of the new one is left beside it, and the table holds what
// NapHistory.ccf holds; only a history that could not be taken back keeps
// the records as sent, in a file that the outcome says is not there.
TEST_F(NapGenerationTest, TheFileIsPlacedOnlyWithItsRecordsStoredAsSent) {
  enum class Failing { FullDisk, HistoryBlocked, FileNotPlaced, ReadOnlyAtTheFile, HistoryAsPath };
  const struct {
    const char* name;
    Failing failing;
    NapFileOutcome outcome;
  } cases[] = {
      {"a disk with room for the file, not for NapHistory.ccf", Failing::FullDisk, NapFileOutcome::HistoryNotSaved},
      {"NapHistory.ccf cannot be written", Failing::HistoryBlocked, NapFileOutcome::HistoryNotSaved},
      {"the file cannot take its place", Failing::FileNotPlaced, NapFileOutcome::NotCreated},
      {"the disk turns read-only at the file", Failing::ReadOnlyAtTheFile, NapFileOutcome::StoredNotPlaced},
      {"the path of NapHistory.ccf itself", Failing::HistoryAsPath, NapFileOutcome::NotCreated},
  };
  // An earlier set kept apart, and the records to send generated again:
  // the history is larger than the file.
  GenerateNapRecords(1, 2025);
  StampToSendSet(1, {2, 6, 2025, 8, 0});
  GenerateNapRecords(1, 2025);
  ASSERT_TRUE(SaveNapHistory());
  const std::string history = DataTablePath(TableNapHistory);
  const std::string stored = ReadTextFile(history);
  constexpr rlim_t RoomForTheFile = 700;  // the file takes 658 bytes
  ASSERT_GT(stored.size(), RoomForTheFile);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(history, stored);
    LoadNapHistory();
    const std::string path = c.failing == Failing::HistoryAsPath ? history : DataFolder + "/EMPL2021.TXT";
    if (path != history) WriteTextFile(path, "the older declaration\r\n");
    const std::string older = ReadTextFile(path);
    NapFileResult written;
    NapFileOutcome outcome = NapFileOutcome::Written;
    const auto write = [&] {
      outcome = WriteNapRecordsFile(path, NapRecordsToWrite({1, 2025, {}}, false), 2025, false, written);
    };
    switch (c.failing) {
      case Failing::FullDisk: {
        const FileSizeLimit limit(RoomForTheFile);
        write();
        break;
      }
      case Failing::HistoryBlocked: WithFailingWrite(FailingWrite::FolderForTemporaryFile, history, write); break;
      case Failing::FileNotPlaced: {
        const ReplaceRefused refused(path, false);
        write();
        break;
      }
      case Failing::ReadOnlyAtTheFile: {
        const ReplaceRefused refused(path, true);
        write();
        break;
      }
      case Failing::HistoryAsPath: write(); break;
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(ReadTextFile(path), older);
    const bool storedAsSent = c.outcome == NapFileOutcome::StoredNotPlaced;
    EXPECT_EQ(ReadTextFile(history) == stored, !storedAsSent);
    EXPECT_EQ(written.lines, storedAsSent ? 3 : 0);
    int sent = 0;
    for (const NapRecord& record : TableRecords()) sent += record.Sent;
    EXPECT_EQ(sent, storedAsSent ? 3 : 0);
    const std::vector<NapRecord> shown = TableRecords();
    LoadNapHistory();
    const std::vector<NapRecord> reread = TableRecords();
    ASSERT_EQ(shown.size(), reread.size());
    EXPECT_EQ(std::memcmp(shown.data(), reread.data(), sizeof(NapRecord) * shown.size()), 0)
        << "the table holds what NapHistory.ccf holds";
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder))
      EXPECT_FALSE(entry.path().filename().string().starts_with("EMPL2021.TXT.")) << entry.path();
  }
}

// The agency's file never takes the place of a table's file in Data: not
// of NapHistory.ccf, which it stores, nor of another table's, whose records
// the windows would go on showing while the file held the declaration's
// lines, and the next start would lose. Nor of the protocol, which the
// window writes next, over the file the history says was sent. Whether the
// file is there or not, and through a link to the Data folder too: not
// created, and the records and the files as they were.
TEST_F(NapGenerationTest, APathOfATableFileOrOfTheProtocolIsRefused) {
  GenerateNapRecords(1, 2025);
  ASSERT_TRUE(SaveNapHistory());
  const std::string history = ReadTextFile(DataTablePath(TableNapHistory));
  const std::string link = DataFolder + "-link";
  std::vector<PathOfAFile> cases = TableFilePaths(TablePayments, TableBanks, link);
  cases.push_back({"the protocol, not there yet", NapProtocolOutputPath(), NapProtocolOutputPath()});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileState before = FileState::Of(c.file);
    const std::vector<NapRecord> records = TableRecords();
    NapFileResult written;
    EXPECT_EQ(WriteNapRecordsFile(c.path, NapRecordsToWrite({1, 2025, {}}, false), 2025, false, written),
              NapFileOutcome::NotCreated);
    EXPECT_EQ(FileState::Of(c.file), before);
    EXPECT_EQ(written.lines, 0);
    ASSERT_EQ(TableRecords().size(), records.size());
    EXPECT_EQ(std::memcmp(TableRecords().data(), records.data(), sizeof(NapRecord) * records.size()), 0);
    EXPECT_EQ(ReadTextFile(DataTablePath(TableNapHistory)), history);
  }
  std::filesystem::remove(link);
}

TEST_F(NapGenerationTest, NewStampsAreUniqueAcrossTheTable) {
  GenerateNapRecords(1, 2025);
  const struct {
    const char* name;
    platform::LocalDateTime now;
    NapFileStamp taken;
    NapFileStamp expected;
  } cases[] = {
      {"a free minute", {2025, 6, 15, 10, 0}, {}, {15, 6, 2025, 10, 0}},
      {"a taken minute moves on", {2025, 6, 15, 10, 0}, {15, 6, 2025, 10, 0}, {15, 6, 2025, 10, 1}},
      {"23:59 moves to the next day", {2025, 12, 31, 23, 59}, {31, 12, 2025, 23, 59}, {1, 1, 2026, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetStamp(NapHistoryData[0], c.taken);
    platform::SetLocalTimeForTests(c.now);
    EXPECT_EQ(NewFileStamp(), c.expected);
  }
}

TEST_F(NapGenerationTest, ProtocolIsFilled) {
  const std::string templatePath = DataFolder + "/Protocol.htm";
  WriteTextFile(templatePath,
                "<p>&lt;EMPL_NAME&gt;|&lt;EMPL_BULSTAT&gt;|&lt;PRS_NAME&gt;|&lt;PRS_ADDRESS&gt;|&lt;PRS_COUNTY&gt;|"
                "&lt;PRS_REGION&gt;|&lt;PRS_IDNUMBER&gt;|&lt;PRS_IDDATE&gt;|&lt;PRS_IDRELEASE&gt;|&lt;PRS_EGN&gt;|"
                "&lt;RECORDS&gt;|&lt;CURR_MONTH&gt;|&lt;FROM_MONTH&gt;|&lt;TO_MONTH&gt;|&lt;UNKNOWN&gt;</p>");
  const NapFileResult written{.lines = 5, .firstMonth = 3, .firstYear = 2025, .lastMonth = 5, .lastYear = 2025};
  const std::string output = DataFolder + "/Out.htm";
  ASSERT_EQ(FillNapProtocolDocument(1, 1, written, templatePath, output), FileResult::Done);
  EXPECT_EQ(ReadTextFile(output), Cp("<p>Алфа ООД|123456789|Петър Петров|ул. Роза 5|Столична|София|645123456|"
                                     "03.04.2020|МВР София|7001011234|5|2025|03.2025|05.2025|</p>"));
  EXPECT_EQ(FillNapProtocolDocument(1, 1, written, DataFolder + "/Missing.htm", output), FileResult::NotRead);
}

TEST_F(NapGenerationTest, TheShippedProtocolLeavesNoPlaceholder) {
  const NapFileResult written{.lines = 1, .firstMonth = 3, .firstYear = 2025, .lastMonth = 3, .lastYear = 2025};
  const std::string output = DataFolder + "/Out.htm";
  ASSERT_EQ(FillNapProtocolDocument(1, 1, written, RESOURCES_DIR "/Blanks/Protocol.htm", output), FileResult::Done);
  EXPECT_EQ(ReadTextFile(output).find("&lt;"), std::string::npos);
}

TEST(NapRecordRows, SlotsCorrectionsAndRepeatedContractors) {
  NapRecord record{.CitizenId = 7, .Month = 3, .Year = 2025, .ToSend = 1, .CorrectionCode = 1, .InsuredKind = 14,
                   .ContinuedInsurance = 1, .PeriodStart = {0, 20}, .PeriodEnd = {15, 0}};
  const std::vector<std::string> texts = NapRecordRowTexts(record, 4, {.citizen = true}, true);
  const std::vector<NapColumn> columns = NapGridColumns({.citizen = true});
  ASSERT_EQ(texts.size(), columns.size());
  const auto textUnder = [&](const char* caption) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].caption == Cp(caption)) return texts[i];
    return std::string("?");
  };
  EXPECT_EQ(texts[0], "4");
  EXPECT_EQ(textUnder("Изпълнител"), "");
  EXPECT_EQ(textUnder("ЕГН"), "");
  EXPECT_EQ(textUnder("Начало"), "0, 20");
  EXPECT_EQ(textUnder("Край"), "15, 0");
  EXPECT_EQ(textUnder("Код|кор."), "K");
  EXPECT_EQ(textUnder("За|изпра-|щане"), Cp("Да"));
  EXPECT_EQ(textUnder("Прод.|осиг."), Cp("Да"));
  EXPECT_EQ(textUnder("Месец"), Cp("Март"));
}

}  // namespace
