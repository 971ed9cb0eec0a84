// What is stored is what is in memory: every table read from a file, saved
// and read again gives the same records, byte for byte, in the same order,
// also for texts with control bytes and for unsent declaration records that
// a file gave a stamp.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/Holidays.h"
#include "core/NapHistory.h"
#include "core/TableFile.h"
#include "tests/core/StoreTestSupport.h"
#include "tests/core/TableLineCases.h"

namespace {

// Loads the file as the program loads that table.
void LoadAs(int tableCode, StructuredArray& array, const std::string& path) {
  if (tableCode == TableNapHistory) {
    ASSERT_TRUE(LoadNapRecordFile(array, path));
  } else if (tableCode == TableHolidays) {
    ASSERT_TRUE(LoadTable(tableCode, &array, path, InsertAs<Holiday, InsertHoliday>));
  } else {
    ASSERT_TRUE(LoadTable(tableCode, &array, path));
  }
}

int TableCodeOfFile(const std::string& fileName) {
  for (const int code : {TableContracts, TableCitizens, TableCitizensIncome, TablePayments, TableMonthBillsSums,
                         TableFixedSums, TableEmployers, TableOfficials, TableHolidays, TableNapHistory, TableTemplates,
                         TableBanks, TableBankAccounts})
    if (TableFileName(code) == fileName) return code;
  return 0;
}

std::unique_ptr<StructuredArray> ArrayOf(int tableCode) {
  return std::make_unique<StructuredArray>(nullptr, nullptr, FindTableFormat(tableCode)->recordSize);
}

std::string RecordBytes(const StructuredArray& array) {
  return std::string(array.Data(), std::size_t(array.Count()) * std::size_t(array.RecordSize()));
}

class TableRoundTrip : public StoreTest {
 protected:
  // Reads the text as the table's file, saves the records, reads them back:
  // both readings hold the same records. The number of records read first.
  int32_t ExpectSameAfterSaveAndReload(int tableCode, const std::string& text) {
    const std::string first = BuildDataPath("first.ccf"), second = BuildDataPath("second.ccf");
    WriteTextFile(first, text);
    const auto read = ArrayOf(tableCode), reread = ArrayOf(tableCode);
    LoadAs(tableCode, *read, first);
    EXPECT_TRUE(SaveTable(tableCode, read.get(), second));
    LoadAs(tableCode, *reread, second);
    EXPECT_EQ(reread->Count(), read->Count());
    EXPECT_EQ(RecordBytes(*reread), RecordBytes(*read));
    return read->Count();
  }
};

// Every blank of the fixture's lines a tab, and a control byte behind the
// first separator of each record: the texts hold control bytes.
std::string WithControlBytes(const std::vector<std::string>& lines) {
  std::string text = lines.at(0);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    for (char& c : line)
      if (c == ' ') c = '\t';
    const std::size_t separator = line.find(';', line.find(';') + 1);
    if (separator != std::string::npos) line.insert(separator + 1, "\x01\x1F");
    text += line;
  }
  return text;
}

TEST_F(TableRoundTrip, EveryTableWithControlBytesInItsTexts) {
  for (const TableLineCase& table : AllTableLineCases()) {
    SCOPED_TRACE(table.fileName);
    const int tableCode = TableCodeOfFile(table.fileName);
    const std::vector<std::string> lines = ReadFixtureLines(table.fileName);
    EXPECT_GT(ExpectSameAfterSaveAndReload(tableCode, WithControlBytes(lines)), 0);
  }
}

TEST_F(TableRoundTrip, TwoTextsThatDifferOnlyByAControlByteAreOneRecord) {
  struct Case {
    const char* name;
    TableCode code;
    std::vector<std::string> lines;
    int32_t records;
  };
  const Case cases[] = {
      {"banks named with a tab and with a blank", TableBanks, {"1;;Bank\tOne;AAAABGSF", "2;;Bank One;BBBBBGSF"}, 1},
      {"officials named with a line feed byte", TableOfficials, {"1;;1;Anna\x0BKoleva", "2;;1;Anna Koleva"}, 1},
      {"templates whose files differ by a control byte", TableTemplates, {"1;;A;File\x1FOne", "2;;B;File One"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExpectSameAfterSaveAndReload(c.code, HeaderOf(c.code) + CrLfLines(c.lines)), c.records);
  }
}

// A stamp is kept whether its records were sent or not: the records of a
// set kept unsent at generation stay that set, apart from the set to send.
TEST_F(TableRoundTrip, DeclarationRecordsKeepTheirFileStampsSentOrNot) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int32_t records;
  };
  const Case cases[] = {
      {"two unsent records of two kept sets",
       {"3;1;3;2024;;;;05.04.2024;14:05:00;;14", "3;1;3;2024;;;;06.04.2024;09:30:00;;14", "3;1;3;2024;;1;;;;;14"},
       3},
      {"an unsent and a sent record of one file", {"3;1;3;2024;;;;05.04.2024;14:05:00;;14",
                                                   "3;1;3;2024;;;1;05.04.2024;14:05:00;;14"},
       1},  // a file holds one record of a contractor and month
      {"an unsent record with a time but no date", {"4;1;5;2025;;1;;;10:00:00;;12"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = HeaderOf(TableNapHistory) + CrLfLines(c.lines);
    EXPECT_EQ(ExpectSameAfterSaveAndReload(TableNapHistory, text), c.records);
    const auto read = ArrayOf(TableNapHistory);
    LoadAs(TableNapHistory, *read, BuildDataPath("first.ccf"));
    for (int32_t i = 0; i < read->Count(); ++i) {
      const NapRecord& record = reinterpret_cast<const NapRecord*>(read->Data())[i];
      if (record.FileDate.Year == 0) EXPECT_EQ(record.FileHour + record.FileMinute, 0);
      else EXPECT_NE(record.FileHour + record.FileMinute, 0);
    }
  }
}

}  // namespace
