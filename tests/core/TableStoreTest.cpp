/*
 * Checks the table store end to end: text files in the Data folder are loaded into global tables,
 * checked against each table's clash and order rules, edited through Add, Delete and Sort
 * functions, and saved back. Most tests share one path: write a file with WriteTable or
 * WriteTextFile, load it into globals such as ContractsTable, ContractsData and ContractsCount,
 * act on them, then save and compare the bytes written with the expected text. A table whose file
 * exists but could not be read is listed in UnreadableHere() until a later load succeeds, and
 * while it is listed its save refuses to write. Loading therefore has to come before any save, and
 * the cases inside a test often build on the state the previous case left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "core/DefaultBanks.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TableIndex.h"
#include "core/platform/FileSystem.h"
#include "support/FailingWrites.h"
#include "tests/core/StoreTestSupport.h"

namespace fs = std::filesystem;

// Record fields are packed: the checks compare copies of them (unary +).

namespace {

// Pairs a table code with its global load and save functions, so one loop can drive every table.
// Load fills the global table from its file in Data, and save writes it back and reports whether
// it did.
struct StoreTable {
  const char* name;
  TableCode code;
  void (*load)();
  bool (*save)();
};

// The tables that the generic loops cover. Holidays are absent and are tested apart, because their
// file only yields records through an insert passed in by the caller.
const StoreTable kStoreTables[] = {
    {"Contracts", TableContracts, LoadContracts, SaveContracts},
    {"Citizens", TableCitizens, LoadCitizens, SaveCitizens},
    {"CitizensIncome", TableCitizensIncome, LoadCitizenIncomes, SaveCitizenIncomes},
    {"Payments", TablePayments, LoadPayments, SavePayments},
    {"MonthBillsSums", TableMonthBillsSums, LoadMonthBillSums, SaveMonthBillSums},
    {"FixedSums", TableFixedSums, LoadFixedSums, SaveFixedSums},
    {"Employers", TableEmployers, LoadEmployers, SaveEmployers},
    {"Officials", TableOfficials, LoadOfficials, SaveOfficials},
    {"Templates", TableTemplates, LoadContractTemplates, SaveContractTemplates},
    {"Banks", TableBanks, LoadBanks, SaveBanks},
    {"BankAccounts", TableBankAccounts, LoadBankAccounts, SaveBankAccounts},
};

// Linear search by code. A code that is not in kStoreTables throws std::invalid_argument, which
// gtest reports as a failure of the test that asked for it.
const StoreTable& TableOf(TableCode code) {
  for (const StoreTable& table : kStoreTables)
    if (table.code == code) return table;
  throw std::invalid_argument("no such table");
}

// Loads the text as the table's file and saves the table again.
std::string LoadAndSave(const StoreTable& table, const std::string& fileText) {
  // The file is removed between load and save, so whatever is read back afterwards can only be
  // what save wrote. The result of save is ignored here; tests that care about it call save
  // directly.
  WriteTextFile(DataTablePath(table.code), fileText);
  table.load();
  fs::remove(DataTablePath(table.code));
  table.save();
  return ReadTextFile(DataTablePath(table.code));
}

// Keeps embedded NUL bytes: the array size N counts the terminating NUL, so N - 1 bytes are
// copied, whereas building a std::string from a const char* would stop at the first NUL. For
// example, Bytes("A\0B") holds 3 bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// Holidays bring their own insert: here, one holiday per From date.
int InsertHolidayOnce(StructuredArray& array, const Holiday& holiday) {
  // Compares the leading bytes of each stored record, as many as From holds, with the new
  // holiday's From. A match refuses the holiday with 0; otherwise the result of Add is returned.
  // Each insert is a full scan.
  for (int32_t i = 0; i < array.Count(); ++i)
    if (std::memcmp(RecordAt(array, i), &holiday.From, sizeof holiday.From) == 0) return 0;
  return array.Add(&holiday);
}

// Fixture files sit under FIXTURES_DIR/store and carry the table's own file name.
std::string Fixture(const std::string& name) { return ReadTextFile(std::string(FIXTURES_DIR) + "/store/" + name); }

// These empty subclasses only group the tests by subject; each of them gets StoreTest's setup and
// teardown.
class TableFiles : public StoreTest {};
class TableRules : public StoreTest {};
class NewRecords : public StoreTest {};
class Deletion : public StoreTest {};

}  // namespace

// The fixtures are already in saved form (header, rule order, CR LF), so a load followed by a save
// must reproduce them byte for byte.
TEST_F(TableFiles, EveryFixtureComesBackByteForByte) {
  for (const StoreTable& table : kStoreTables) {
    SCOPED_TRACE(table.name);
    const std::string fixture = Fixture(TableFileName(table.code));
    // Stops a missing or empty fixture from turning the comparison below into a check of nothing.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(LoadAndSave(table, fixture), fixture);
  }
}

// The same three contracts are written with different line ends and with blank lines between them.
// Every variant must save as the header plus three CR LF lines. In the last case "\n\r" after C
// ends the line with LF and leaves a lone CR, which forms an empty line that is dropped.
TEST_F(TableFiles, LinesEndAtCrLfLfOrCrAndBlanksBetweenLinesVanish) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"CR LF", "1;;A\r\n2;;B\r\n3;;C\r\n"},
      {"LF only", "1;;A\n2;;B\n3;;C\n"},
      {"CR only", "1;;A\r2;;B\r3;;C"},
      {"no end after the last line", "1;;A\r\n2;;B\r\n3;;C"},
      {"blank lines and leading blanks", "\r\n\r\n  1;;A\n\n\t2;;B\r\n\r\n \r\n3;;C\n\r"},
  };
  const std::string expected = HeaderOf(TableContracts) + CrLfLines({"1;;A", "2;;B", "3;;C"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadAndSave(TableOf(TableContracts), HeaderOf(TableContracts) + c.file), expected);
  }
}

// Removing the only bill and saving deletes the file rather than writing a bare header. The reload
// then sees a missing file, which loads as an empty table and is not listed as unreadable.
TEST_F(TableFiles, SavingAnEmptyTableDeletesItsFile) {
  WriteTable(TablePayments, HeaderOf(TablePayments) + CrLfLines({"1;;1"}));
  LoadPayments();
  ASSERT_EQ(PaymentsCount, 1);
  ASSERT_EQ(DeletePayment(1), 1);
  EXPECT_TRUE(SavePayments());
  EXPECT_FALSE(TableFileExists(TablePayments));
  LoadPayments();
  EXPECT_EQ(PaymentsCount, 0);
  EXPECT_TRUE(UnreadableHere().empty());
}

// With no files at all, every table loads empty. The added contract receives id 1, and since all
// its other fields are empty it saves as "1;".
TEST_F(TableFiles, AMissingFileIsAnEmptyTableThatSavesNormally) {
  LoadAllTables();
  EXPECT_EQ(ContractsCount, 0);
  EXPECT_TRUE(UnreadableHere().empty());
  Contract contract{};
  ASSERT_EQ(AddContract(contract), 1);
  EXPECT_TRUE(SaveContracts());
  EXPECT_EQ(ReadTable(TableContracts), HeaderOf(TableContracts) + CrLfLines({"1;"}));
}

// A table whose file exists but cannot be read must not be replaced by its
// empty stand-in: the file might only have been locked for a moment.
TEST_F(TableFiles, ATableThatCouldNotBeReadIsNeverSavedOverItsFile) {
  // For each table, a folder at the file's path exists but cannot be read, so load lists the path
  // as unreadable. The folder is then replaced by user data: save must return false and leave that
  // data alone, because the empty in-memory table would otherwise delete it. After a successful
  // load the mark clears, and save writes the same bytes back because the fixture is in saved
  // form.
  for (const StoreTable& table : kStoreTables) {
    SCOPED_TRACE(table.name);
    const std::string path = DataTablePath(table.code);
    fs::create_directories(path);  // a folder in place of the file: it exists and cannot be read
    table.load();
    const std::vector<std::string> unreadable = UnreadableHere();
    EXPECT_NE(std::find(unreadable.begin(), unreadable.end(), path), unreadable.end());

    fs::remove(path);
    const std::string userData = Fixture(TableFileName(table.code));
    WriteTextFile(path, userData);
    EXPECT_FALSE(table.save());  // an empty table would delete the file
    EXPECT_EQ(ReadTextFile(path), userData);

    table.load();  // readable again: saving is allowed again
    EXPECT_TRUE(table.save());
    EXPECT_EQ(ReadTextFile(path), userData);
  }
  // Each successful reload above has cleared its own mark, so no table is left listed.
  EXPECT_TRUE(UnreadableHere().empty());
}

// Adding a record does not clear the unreadable mark; only a successful load does. The save
// therefore still refuses and the fixture survives untouched.
TEST_F(TableFiles, AnUnreadableTableKeepsItsFileEvenAfterRecordsAreAdded) {
  fs::create_directories(DataTablePath(TableContracts));
  LoadAllTables();
  // Only contracts is listed here: the other tables' files are simply missing, and a missing file
  // is an empty table, not an unreadable one.
  ASSERT_EQ(UnreadableHere(), std::vector<std::string>{DataTablePath(TableContracts)});
  fs::remove(DataTablePath(TableContracts));
  WriteTable(TableContracts, Fixture("Contracts.ccf"));
  Contract contract{};
  ASSERT_EQ(AddContract(contract), 1);
  EXPECT_FALSE(SaveContracts());
  EXPECT_EQ(ReadTable(TableContracts), Fixture("Contracts.ccf"));
}

// A file that changes while it is read (between the read that counts its
// lines and the one that parses them, or before a damaged file is read
// again for its copy) is unreadable, as one that cannot be opened: the
// table stays as it was and is never saved over the file.
TEST_F(TableFiles, AFileThatChangesWhileItIsReadLeavesTheTableAsItWas) {
  // small holds three contracts. large grows past 2 MiB (2 << 20 bytes) of lines numbered from 10
  // up, which is large enough to be read in pieces on threads.
  const std::string small = HeaderOf(TableContracts) + CrLfLines({"1;;A;01.01.2024", "2;;B;01.01.2024", "3;;C"});
  std::string large = HeaderOf(TableContracts);  // read in pieces on threads
  for (int id = 10; large.size() < (std::size_t(2) << 20); ++id) large += std::to_string(id) + ";;N;01.02.2024\r\n";
  // Replaces the first occurrence only. `what` must be present, since std::string::replace throws
  // std::out_of_range when given the npos that find returns on no match.
  const auto replaced = [](std::string text, const std::string& what, const std::string& by) {
    return text.replace(text.find(what), what.size(), by);
  };
  struct Case {
    const char* name;
    std::string file;
    // The number of the read after which the callback below rewrites the file. The damaged-file
    // case uses 2, so the change lands before the copy read rather than between the counting and
    // parsing reads.
    int changedBeforeRead;
    std::string changed;
  };
  // Several changes keep the file's length: 2;;B becomes 2;;X or 2;\rB, and in the large file one
  // id, 30000, is rewritten as 39999. A size check alone could not notice these, only the content.
  const Case cases[] = {
      {"lines appended", small, 1, small + "\r\n4;;D\r\n"},
      {"the last line lengthened", small, 1, small + "D"},
      {"a line changed in place", small, 1, replaced(small, "2;;B", "2;;X")},
      {"a line ended early", small, 1, replaced(small, "2;;B", "2;\rB")},
      {"lines removed", small, 1, small.substr(0, small.size() - 8)},
      {"a file of blanks given a line", std::string(20, ' '), 1, "7;;G;01.01.2024\r\n   "},
      {"a large file grown", large, 1, large + "5;;E\r\n"},
      {"a large file changed in its middle", large, 1, replaced(large, ";;N;01.02.2024\r\n" + std::to_string(30000),
                                                                 ";;N;01.02.2024\r\n" + std::to_string(39999))},
      {"a damaged file changed before its copy", small + "\r\ngarbage", 2,
       replaced(small + "\r\ngarbage", "2;;B", "2;;X")},
  };
  const std::string path = DataTablePath(TableContracts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh Data folder and a table that already holds contract 100. That
    // record is how the test sees that a failed load left the table's earlier content in place.
    fs::remove_all(DataFolder);
    fs::create_directories(DataFolder);
    CreateContractsTable();
    Contract held{};
    held.Id = 100;
    ASSERT_EQ(InsertContract(*ContractsTable, held), 1);
    WriteTextFile(path, c.file);
    {
      // The hook lives only for this block, so only this LoadTable call is affected by the
      // rewrite.
      const BetweenLoadPasses change([&](int read) {
        if (read == c.changedBeforeRead) WriteTextFile(path, c.changed);
      });
      EXPECT_FALSE(LoadTable(TableContracts, ContractsTable.get(), path));
    }
    EXPECT_EQ(ContractsCount, 1);
    EXPECT_TRUE(ContractsCount > 0 && ContractsData[0].Id == 100u);
    EXPECT_EQ(UnreadableHere(), std::vector<std::string>{path});
    EXPECT_FALSE(SaveContracts());
    // EXPECT_TRUE over == is used instead of EXPECT_EQ so that a failure does not print the
    // megabyte-long strings.
    EXPECT_TRUE(ReadTextFile(path) == c.changed);  // no diff of megabytes on a failure
    // No .bad copy of the file may be left behind when the load failed because the file changed.
    for (const auto& entry : fs::directory_iterator(DataFolder))
      EXPECT_FALSE(entry.path().string().ends_with(".bad")) << entry.path();
  }
}

// While it lives, the bytes that the process reads from files are counted.
class ReadBytes {
 public:
  // Installs a hook that adds up the length of every read. The counter is atomic because reads may
  // run on several threads. The destructor removes the hook, and copying is deleted because the
  // lambda captures this.
  ReadBytes() {
    platform::SetReadHookForTests([this](int64_t, int64_t length) { bytes_ += length; });
  }
  ~ReadBytes() { platform::SetReadHookForTests({}); }
  ReadBytes(const ReadBytes&) = delete;
  ReadBytes& operator=(const ReadBytes&) = delete;
  int64_t Count() const { return bytes_; }

 private:
  std::atomic<int64_t> bytes_{0};
};

// A file is read twice, its lines counted and then parsed, and a damaged
// one once more whole for its copy: each read covers the file once,
// however many windows of records its lines are parsed in and whatever ends
// them. Only finding where to cut a large file into pieces looks a little
// further at each of the few cuts.
TEST_F(TableFiles, EachReadCoversTheFileOnceWhateverEndsItsLines) {
  // Allowance of 128 KiB for looking past the few points where a large file is cut into pieces.
  constexpr int64_t kCutSearches = int64_t{128} << 10;
  // The lines that one window of parsed records holds when memory allows.
  constexpr int64_t kWindowLines = (int64_t{128} << 20) / int64_t(sizeof(Citizen));
  // Memory for only 100 contractor records, which forces windows far smaller than kWindowLines.
  constexpr int32_t kRoom = 100;  // contractors under a memory limit: windows of fewer lines
  const std::string good = HeaderOf(TableCitizens) + CrLfLines({"1;;;One", "2;;;Two", "3;;;Three"});
  // The three good contractors followed by `lines` lines of "x", each with the given ending. Every
  // "x" line fails to parse and is counted as dropped.
  const auto garbage = [&](int64_t lines, const std::string& end) {
    std::string text = good;
    for (int64_t i = 0; i < lines; ++i) text += "x" + end;
    return text;
  };
  // One window plus 1000 lines, all ended by lone CRs, so the split between windows must fall at a
  // CR.
  std::string contractors = HeaderOf(TableCitizens);
  for (int64_t id = 1; id <= kWindowLines + 1000; ++id)
    contractors += std::to_string(id) + ";;;N" + std::to_string(id) + "\r";
  struct Case {
    const char* name;
    std::string file;
    int32_t roomLimit;  // 0: none
    int64_t loaded;
    // -1 marks a clean file: it is whole and is read twice (counting, then parsing). Any other
    // value expects that many dropped lines and a third read for the copy of the damaged file.
    int64_t dropped;  // -1: a clean file, read twice
  };
  const Case cases[] = {
      {"garbage lines ended by lone CRs", garbage(3 * kWindowLines, "\r"), 0, 3, 3 * kWindowLines},
      {"garbage lines ended by LF", garbage(3 * kWindowLines, "\n"), 0, 3, 3 * kWindowLines},
      {"garbage lines ended by CR LF", garbage(3 * kWindowLines, "\r\n"), 0, 3, 3 * kWindowLines},
      {"a garbage line without an end", good + std::string(std::size_t(4) << 20, 'x'), 0, 3, 1},
      {"garbage lines ended by lone CRs in windows cut small by memory", garbage(20000, "\r"), kRoom, 3, 20000},
      {"contractors ended by lone CRs", contractors, 0, kWindowLines + 1000, -1},
  };
  const std::string path = DataTablePath(TableCitizens);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithTableFile(TableCitizens, c.file);
    const ReadBytes read;
    {
      std::optional<MemoryBlockLimit> limit;
      // The limit is active only inside this block, and its size in bytes is kRoom records.
      if (c.roomLimit > 0) limit.emplace(c.roomLimit * int32_t(sizeof(Citizen)));
      LoadCitizens();
    }
    EXPECT_EQ(CitizensCount, c.loaded);
    EXPECT_EQ(IsTableFileWhole(path), c.dropped < 0);
    for (const DamagedTableFile& damaged : GetDamagedTableFiles()) {
      if (damaged.path != path) continue;
      EXPECT_EQ(damaged.damage.droppedLines, c.dropped);
    }
    const int64_t reads = c.dropped < 0 ? 2 : 3;
    // For example, a clean file of S bytes may cost at most 2 * S + 128 KiB of reads, and a
    // damaged one at most 3 * S + 128 KiB.
    EXPECT_LE(read.Count(), reads * int64_t(c.file.size()) + kCutSearches);
  }
}

TEST_F(TableFiles, MalformedInputIsDroppedWithoutHarmAndWhatIsKeptIsStable) {
  // A fixed seed makes the random bytes the same on every run.
  std::mt19937 random(20240305);
  std::string randomBytes(64 * 1024, '\0');
  for (char& byte : randomBytes) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"random bytes", randomBytes},
      {"a 10 KB line", "1;;" + std::string(10 * 1024, 'x') + ";01.01.2024\r\n2;;B\r\n"},
      {"NUL bytes", Bytes("1;;A\0B;01.01.2024\r\n\0\0\0\r\n2;\0;B\r\n")},
      {"too few fields", "1\r\n2;\r\n;\r\n;;;;\r\n"},
      {"letters in number fields", "abc;def;ghi\r\nx1;;A;zz.qq.2024;a;b;c;d;e;f;g;h\r\n"},
      {"no header line", "1;;A\r\n1;;A\r\n"},
      {"only a header", HeaderOf(TableContracts)},
  };
  // Every table is fed every malformed input. Nothing may crash, and whatever is kept must be
  // stable: saving what the first pass saved gives the same bytes again. Malformed content never
  // makes a table unreadable.
  for (const StoreTable& table : kStoreTables) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(table.name) + ": " + c.name);
      const std::string saved = LoadAndSave(table, c.file);
      EXPECT_EQ(LoadAndSave(table, saved), saved);
    }
  }
  EXPECT_TRUE(UnreadableHere().empty());
}

// The saved lines show the contract line rules. The 10 KB text is cut to the field's ten bytes,
// and it sorts after "B" because the contracts have no date and 'B' comes before 'x' in byte
// order. Letters, an empty id and id 0 are all refused. A line needs a separator, but "8;" is
// enough. A NUL byte ends its field's text, so "A\0B" is saved as "A".
TEST_F(TableFiles, MalformedContractLinesAreReadAsTheLineRulesSay) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> saved;
  };
  const Case cases[] = {
      {"a 10 KB line does not hide the next",
       "1;;" + std::string(10 * 1024, 'x') + "\r\n2;;B\r\n",
       {"2;;B", "1;;xxxxxxxxxx"}},
      {"letters refuse the id", "abc;def;ghi\r\n;;A\r\n0;;A\r\n3;;C\r\n", {"3;;C"}},
      {"a line without a separator is refused", "7\r\n8;\r\n", {"8;"}},
      {"a NUL byte ends the text of its field", Bytes("1;;A\0B\r\n"), {"1;;A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = HeaderOf(TableContracts);
    for (const std::string& line : c.saved) expected += line + "\r\n";
    EXPECT_EQ(LoadAndSave(TableOf(TableContracts), c.file), expected);
  }
}

// Each case lists file lines and what survives a load and save. For example, payment id 1 appears
// twice and the first is kept; id 4, dated 01.01.2024, leads; on 05.03.2024 number 00001 (id 2)
// precedes 00002 (id 1); undated id 3 comes last. Contractors: EGN 111 goes to Petrov (id 2), so
// Ivanov with the same EGN is dropped, as is the second id 2; names sort in byte order, so
// "Ivanov" comes before "ivanov".
TEST_F(TableRules, LoadingDropsClashingLinesAndKeepsEachTablesOrder) {
  struct Case {
    const char* name;
    TableCode code;
    std::vector<std::string> file;
    std::vector<std::string> saved;
  };
  const std::string cyrillicA = Cp("А");
  // Further traces. Contracts 8 and 7 share 01.01.2023, and "B" precedes "b" in byte order. Month
  // row "1;;;8", with no year or month, sorts first for bill 1. Date 31.02.2024 is not a valid
  // date and is dropped. Officials compare names exactly, so "ivan" does not clash with "Ivan".
  // Banks drop the second id 2 and the second "Zeta". Accounts refuse bank 0.
  const Case cases[] = {
      {"contracts: the first of two equal ids wins",
       TableContracts,
       {"5;;A;01.02.2024", "5;;B;01.01.2024", "0;;C;01.01.2024"},
       {"5;;A;01.02.2024"}},
      {"contracts: valid dates first, by date, then number; equal keys keep file order",
       TableContracts,
       {"4;;B;01.02.2024", "1;;Z", "2;;A;01.02.2024", "3;;A;15.01.2024", "5;;A;01.02.2024", "6;;A", "7;;b;01.01.2023",
        "8;;B;01.01.2023"},
       {"8;;B;01.01.2023", "7;;b;01.01.2023", "3;;A;15.01.2024", "2;;A;01.02.2024", "5;;A;01.02.2024",
        "4;;B;01.02.2024", "6;;A", "1;;Z"}},
      {"contractors: an EGN taken keeps the first, empty ones do not clash; by name in byte order",
       TableCitizens,
       {"2;;;Petrov;1;111", "1;;;Ivanov;1;111", "3;;;ivanov;1", "4;;;Ivanov;1", "5;;;" + cyrillicA + ";1",
        "6;;;Zeta;1;222", "2;;;Other;1;333"},
       {"4;;;Ivanov;1", "2;;;Petrov;1;111", "6;;;Zeta;1;222", "3;;;ivanov;1", "5;;;" + cyrillicA + ";1"}},
      {"incomes: one per contractor and month; by contractor, year, month",
       TableCitizensIncome,
       {"1;2;2024;100", "1;1;2024;50", "1;2;2024;999", "2;12;2023;10", "1;12;2023;5", "0;1;2024;1"},
       {"1;12;2023;5", "1;1;2024;50", "1;2;2024;100", "2;12;2023;10"}},
      {"bills: ids unique; valid bill dates first, by date, then number",
       TablePayments,
       {"1;;1;;;;;;1;00002;05.03.2024", "2;;1;;;;;;1;00001;05.03.2024", "3;;1", "4;;1;;;;;;1;00009;01.01.2024",
        "1;;2;;;;;;1;00005;01.01.2020"},
       {"4;;1;;;;;;1;00009;01.01.2024", "2;;1;;;;;;1;00001;05.03.2024", "1;;1;;;;;;1;00002;05.03.2024", "3;;1"}},
      {"month rows: one per bill, year and month; by bill, year, month",
       TableMonthBillsSums,
       {"2;1;2024;5", "1;2;2024;3", "1;;;8", "1;1;2024;4", "1;2;2024;9", "2;12;2023;1", "0;1;2024;1"},
       {"1;;;8", "1;1;2024;4", "1;2;2024;3", "2;12;2023;1", "2;1;2024;5"}},
      {"statutory sums: one per valid date; by date",
       TableFixedSums,
       {"01.01.2024;25.00", "01.01.2023;20.00", "01.01.2024;30.00", "31.02.2024;1.00"},
       {"01.01.2023;20.00", "01.01.2024;25.00"}},
      {"assignors: ids unique; file order", TableEmployers, {"3;;C", "1;;A", "3;;D", "2;;B"}, {"3;;C", "1;;A", "2;;B"}},
      {"officials: a name is unique across assignors",
       TableOfficials,
       {"1;;1;Ivan", "2;;2;Ivan", "3;;2;Maria", "1;;1;Other", "4;;1;ivan"},
       {"1;;1;Ivan", "3;;2;Maria", "4;;1;ivan"}},
      {"templates: a file name is unique",
       TableTemplates,
       {"1;;Contract A;dogovor", "2;;Contract B;dogovor", "3;;Contract C;rent"},
       {"1;;Contract A;dogovor", "3;;Contract C;rent"}},
      {"banks: ids and names unique; by name",
       TableBanks,
       {"5;;Zeta;ZZZZBGSF", "2;;Alpha;AAAABGSF", "3;;Zeta;XXXXBGSF", "4;;" + cyrillicA + ";CCCCBGSF",
        "2;;Beta;BBBBBGSF"},
       {"2;;Alpha;AAAABGSF", "5;;Zeta;ZZZZBGSF", "4;;" + cyrillicA + ";CCCCBGSF"}},
      {"bank accounts: only identical records clash; a bank is required; file order",
       TableBankAccounts,
       {"2;16;BG80BNBG96611020345678", "1;4;BG11", "2;16;BG80BNBG96611020345678", "1;0;BG22", "1;4;BG12"},
       {"2;16;BG80BNBG96611020345678", "1;4;BG11", "1;4;BG12"}},
  };
  // The file gets a header here, and the saved text always has one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadAndSave(TableOf(c.code), HeaderOf(c.code) + CrLfLines(c.file)),
              HeaderOf(c.code) + CrLfLines(c.saved));
  }
}

// Large enough that an unstable sort would reorder the equal keys.
TEST_F(TableRules, EqualKeysKeepTheirFileOrderInLargeTables) {
  // One hundred bills dated 05.03.2024 with ids from 200 down to 101, then fifty dated 01.01.2024.
  // All share bill number 00001, so each date group must keep its descending file order. The file
  // has no header, and the save adds one.
  std::vector<std::string> file, saved;
  for (int id = 200; id > 100; --id) file.push_back(std::to_string(id) + ";;;;;;;;1;00001;05.03.2024");
  for (int id = 1; id <= 50; ++id) file.push_back(std::to_string(id) + ";;;;;;;;1;00001;01.01.2024");
  for (int id = 1; id <= 50; ++id) saved.push_back(std::to_string(id) + ";;;;;;;;1;00001;01.01.2024");
  for (int id = 200; id > 100; --id) saved.push_back(std::to_string(id) + ";;;;;;;;1;00001;05.03.2024");
  EXPECT_EQ(LoadAndSave(TableOf(TablePayments), CrLfLines(file)), HeaderOf(TablePayments) + CrLfLines(saved));
}

// A file of several megabytes is read and parsed in pieces on threads:
// what it loads must be what inserting each of its lines in turn gives,
// whichever piece holds the first of two clashing lines. Blank runs
// between the lines make the file large with few lines.
TEST_F(TableRules, ALargeFileLoadsAsInsertingEachLineInTurn) {
  // The expected text comes from parsing each line in turn and inserting it with the table's own
  // insert, then formatting the result. The loader's threaded pieces must produce exactly that.
  struct Case {
    const char* name;
    TableCode code;
    int (*insert)(StructuredArray&, const void*);
    std::string (*line)(std::mt19937&, int);
    bool header;
  };
  // Every 97th line (i % 97 == 5) has no separator. 4000 ids drawn from 0 to 2499 are bound to
  // repeat, and 0 is among them, so clashes fall across pieces.
  const auto bill = [](std::mt19937& random, int i) {
    if (i % 97 == 5) return std::string("no separator here");
    const int id = int(random() % 2500);  // some twice, some 0
    const int day = int(random() % 31) + 1, month = int(random() % 12) + 1;
    return std::to_string(id) + ";;" + std::to_string(i % 40) + ";;;;;;1;" + std::to_string(random() % 100) + ";" +
           (day < 10 ? "0" : "") + std::to_string(day) + "." + (month < 10 ? "0" : "") + std::to_string(month) +
           ".2024";
  };
  const auto account = [](std::mt19937& random, int) {
    return std::to_string(random() % 40) + ";" + std::to_string(random() % 5) + ";BG" + std::to_string(random() % 50);
  };
  const Case cases[] = {
      {"bills with a header", TablePayments, InsertAs<Payment, InsertPayment>, bill, true},
      {"bills without a header", TablePayments, InsertAs<Payment, InsertPayment>, bill, false},
      {"bank accounts", TableBankAccounts, InsertAs<BankAccount, InsertBankAccount>, account, true},
  };
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(7);
    std::string text = c.header ? HeaderOf(c.code) + "\r\n" : std::string();
    // Line ends rotate through CR LF, LF and CR. Up to 1999 blanks follow each line, which makes
    // the file large with only 4000 lines.
    for (int i = 0; i < 4000; ++i) (text += c.line(random, i) + kEnds[i % 3]) += std::string(random() % 2000, ' ');
    // Past 3 MiB, so the file is read in pieces on threads.
    ASSERT_GT(text.size(), std::size_t(3) << 20);

    const TableFormat& format = *FindTableFormat(c.code);
    StructuredArray literal(nullptr, nullptr, format.recordSize);
    std::vector<char> record(std::size_t(format.recordSize));
    ForEachTextLine(text, [&](std::string_view line) {
      if (format.parse(line, record.data(), nullptr)) c.insert(literal, record.data());
    });
    std::string expected;
    FormatTablePieces(format, literal.Data(), literal.Count(), [&](std::string_view piece) {
      expected += piece;
      return true;
    });
    EXPECT_EQ(LoadAndSave(TableOf(c.code), text), expected);
  }
}

// The table already holds contract 2, numbered M and dated 01.02.2024. The file's id 2 clashes
// with it and is dropped, while the held record stays. On 01.02.2024 the order is by number: A,
// then the held M, then the file's M (id 3), which goes behind its equal. The 2030 contract comes
// last.
TEST_F(TableRules, LoadingIntoAFilledTableChecksAgainstTheRecordsAlreadyThere) {
  CreateContractsTable();
  Contract held{};
  held.Id = 2;
  std::strcpy(held.Number, "M");
  held.Date = {1, 2, 2024};
  ASSERT_EQ(InsertContract(*ContractsTable, held), 1);
  WriteTable(TableContracts, CrLfLines({"2;;X;01.01.2020", "3;;M;01.02.2024", "4;;A;01.02.2024", "5;;Z;01.01.2030"}));
  ASSERT_TRUE(LoadTable(TableContracts, ContractsTable.get(), DataTablePath(TableContracts)));
  // Removing the file first means ReadTable sees only what SaveContracts wrote.
  fs::remove(DataTablePath(TableContracts));
  ASSERT_TRUE(SaveContracts());
  EXPECT_EQ(ReadTable(TableContracts), HeaderOf(TableContracts) + CrLfLines({"4;;A;01.02.2024", "2;;M;01.02.2024",
                                                                             "3;;M;01.02.2024", "5;;Z;01.01.2030"}));
}

// Inserts return 1 when the record is taken and 0 when it is refused. Ids 1, 2 and 3 are taken: 1
// with an EGN, and 2 and 3 with empty EGNs that do not clash. The second use of the EGN and id 0
// are refused, which gives a count of 3.
TEST_F(TableRules, InsertsRefuseWhatLoadingDrops) {
  CreateCitizensTable();
  Citizen citizen{};
  citizen.Id = 1;
  std::strcpy(citizen.PersonalNumber, "7501014527");
  EXPECT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  citizen.Id = 2;
  EXPECT_EQ(InsertCitizen(*CitizensTable, citizen), 0) << "the same EGN";
  citizen.PersonalNumber[0] = '\0';
  EXPECT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  citizen.Id = 3;
  EXPECT_EQ(InsertCitizen(*CitizensTable, citizen), 1) << "two empty EGNs do not clash";
  citizen.Id = 0;
  EXPECT_EQ(InsertCitizen(*CitizensTable, citizen), 0) << "id 0";
  EXPECT_EQ(CitizensCount, 3);

  CreateFixedSumsTable();
  FixedSums sums{};
  EXPECT_EQ(InsertFixedSums(*FixedSumsTable, sums), 0) << "no valid date";
  sums.ValidFrom = {1, 1, 2024};
  EXPECT_EQ(InsertFixedSums(*FixedSumsTable, sums), 1);
  EXPECT_EQ(InsertFixedSums(*FixedSumsTable, sums), 0) << "the same date";

  // Account {1, 4, "BG11"} is taken once. The same record again is refused, and so is the same
  // account without a bank.
  CreateBankAccountsTable();
  BankAccount account{1, 4, "BG11"};
  EXPECT_EQ(InsertBankAccount(*BankAccountsTable, account), 1);
  EXPECT_EQ(InsertBankAccount(*BankAccountsTable, account), 0) << "identical";
  account.BankId = 0;
  EXPECT_EQ(InsertBankAccount(*BankAccountsTable, account), 0) << "no bank";
}

TEST_F(TableRules, InsertingInOrderPutsEqualKeysBehindTheirEquals) {
  CreatePaymentsTable();
  const auto bill = [](uint32_t id, const char* number, RecordDate date) {
    Payment payment{};
    payment.Id = id;
    payment.HasBill = 1;
    std::strcpy(payment.BillNumber, number);
    payment.BillDate = date;
    return payment;
  };
  // Trace: 01.01.2024 (id 5) leads. On 05.03.2024 number "1" (id 4) comes before "2", whose ids 1,
  // 3 and 6 keep their insertion order. The undated id 2 comes last, which gives {5, 4, 1, 3, 6,
  // 2}.
  for (const Payment& payment : {bill(1, "2", {5, 3, 2024}), bill(2, "1", {}), bill(3, "2", {5, 3, 2024}),
                                 bill(4, "1", {5, 3, 2024}), bill(5, "9", {1, 1, 2024}), bill(6, "2", {5, 3, 2024})})
    ASSERT_EQ(InsertPayment(*PaymentsTable, payment), 1);
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < PaymentsCount; ++i) ids.push_back(+PaymentsData[i].Id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{5, 4, 1, 3, 6, 2}));
}

TEST_F(TableRules, OldIncomeCodesAreMappedWhenContractsAreLoaded) {
  struct Case {
    int inFile;
    int loaded;
  };
  // Pairs of the code in the file and the code after loading. Codes that already appear on the
  // right side, and 0, stay as they are.
  const Case cases[] = {{1, 307},   {101, 307}, {9, 401},   {112, 401}, {104, 304},
                        {105, 304}, {307, 307}, {401, 401}, {302, 302}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFile);
    // The code is the tenth field of the line.
    WriteTable(TableContracts, CrLfLines({"1;;A;;;;;;;" + std::to_string(c.inFile)}));
    LoadContracts();
    ASSERT_EQ(ContractsCount, 1);
    EXPECT_EQ(+ContractsData[0].IncomeCode, c.loaded);
  }
}

// An in-place edit breaks the order, and the Sort function restores it. "Zoya", formerly Ana with
// id 1, moves to the end. The 2023 statutory sums set to 1 July 2024 move after 01.01.2024.
TEST_F(TableRules, SortFunctionsRestoreOrderAfterInPlaceEdits) {
  WriteTable(TableCitizens, CrLfLines({"1;;;Ana;1", "2;;;Boris;1", "3;;;Vera;1"}));
  LoadCitizens();
  std::strcpy(CitizensData[0].Name, "Zoya");
  SortCitizens();
  EXPECT_STREQ(CitizensData[2].Name, "Zoya");
  EXPECT_EQ(+CitizensData[2].Id, 1u);

  WriteTable(TableFixedSums, CrLfLines({"01.01.2023;20.00", "01.01.2024;25.00"}));
  LoadFixedSums();
  FixedSumsData[0].ValidFrom = {1, 7, 2024};
  SortFixedSums();
  EXPECT_EQ(+FixedSumsData[1].ValidFrom.Month, 7);
}

TEST_F(TableFiles, LoadTableServesTablesWithAnInsertOfTheirOwn) {
  Holiday* holidays = nullptr;
  int32_t count = 0;
  // The array updates the local holidays pointer and count, so they show what each load took.
  StructuredArray array(&holidays, &count);
  const std::string path = DataTablePath(TableHolidays);
  WriteTextFile(path,
                HeaderOf(TableHolidays) + CrLfLines({"03.03.2024;03.03.2024;1;A", "03.03.2024;;1;B", "24.05.2024"}));

  // Without an insert of its own, the file still reads successfully but yields no holiday. With
  // InsertHolidayOnce the second 03.03.2024 line is refused, and "24.05.2024" comes back with its
  // second date filled by the first.
  EXPECT_TRUE(LoadTable(TableHolidays, &array, path)) << "the file is read";
  EXPECT_EQ(count, 0) << "without an insert of its own no holiday is taken";
  EXPECT_TRUE(LoadTable(TableHolidays, &array, path, InsertAs<Holiday, InsertHolidayOnce>));
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(holidays[0].Name, "A");

  fs::remove(path);
  EXPECT_TRUE(SaveTable(TableHolidays, &array, path));
  EXPECT_EQ(ReadTextFile(path),
            HeaderOf(TableHolidays) + CrLfLines({"03.03.2024;03.03.2024;1;A", "24.05.2024;24.05.2024"}));

  // Refused calls: a null array, a missing file, an empty save path and an unknown table code.
  EXPECT_FALSE(LoadTable(TableHolidays, nullptr, path));
  EXPECT_FALSE(LoadTable(TableHolidays, &array, DataTablePath(TableHolidays) + ".missing"));
  EXPECT_FALSE(SaveTable(TableHolidays, &array, ""));
  EXPECT_FALSE(SaveTable(999, &array, path));
}

// Trace: ids 1, 2, 3. Deleting 3 makes the next id 3 again. Deleting 2 leaves 3 as the highest, so
// the next id is 4.
TEST_F(NewRecords, AddGivesTheHighestIdPlusOne) {
  CreateContractsTable();
  Contract contract{};
  for (uint32_t expected : {1u, 2u, 3u}) {
    ASSERT_EQ(AddContract(contract), 1);
    EXPECT_EQ(+contract.Id, expected);
  }
  ASSERT_EQ(DeleteContract(3), 1);
  ASSERT_EQ(AddContract(contract), 1);
  EXPECT_EQ(+contract.Id, 3u) << "the highest id is free again";
  ASSERT_EQ(DeleteContract(2), 1);
  ASSERT_EQ(AddContract(contract), 1);
  EXPECT_EQ(+contract.Id, 4u) << "a removed id below the highest is not reused";
}

// Each Add numbers its record with the highest id plus one and then applies the table's insert
// rules. The same struct is added twice, so for citizen, official, template and bank the second
// add clashes on EGN, name, file name or bank name and is refused, yet still receives id 2. Bills
// and assignors have no such rule.
TEST_F(NewRecords, EachAddFunctionNumbersItsTableAndKeepsItsRules) {
  LoadAllTables();
  Citizen citizen{};
  std::strcpy(citizen.PersonalNumber, "7501014527");
  Official official{};
  std::strcpy(official.Name, "Ivan");
  ContractTemplate contractTemplate{};
  std::strcpy(contractTemplate.FileName, "Dogovor");
  Bank bank{};
  std::strcpy(bank.Name, "Bank");
  Payment payment{};
  Employer employer{};
  struct Case {
    const char* name;
    std::function<int()> add;
    std::function<uint32_t()> id;
    bool secondClashes;
  };
  const Case cases[] = {
      {"citizen", [&] { return AddCitizen(citizen); }, [&] { return citizen.Id; }, true},
      {"official", [&] { return AddOfficial(official); }, [&] { return official.Id; }, true},
      {"template", [&] { return AddContractTemplate(contractTemplate); }, [&] { return contractTemplate.Id; }, true},
      {"bank", [&] { return AddBank(bank); }, [&] { return bank.Id; }, true},
      {"bill", [&] { return AddPayment(payment); }, [&] { return payment.Id; }, false},
      {"assignor", [&] { return AddEmployer(employer); }, [&] { return employer.Id; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.add(), 1);
    EXPECT_EQ(c.id(), 1u);
    EXPECT_EQ(c.add(), c.secondClashes ? 0 : 1);
    EXPECT_EQ(c.id(), 2u) << "the record receives the id even when refused";
  }
}

// No table has been created or loaded in this test, so Add returns 0 and leaves the Id at 0.
TEST_F(NewRecords, AddRefusesWithoutATable) {
  Contract contract{};
  Bank bank{};
  EXPECT_EQ(AddContract(contract), 0);
  EXPECT_EQ(AddBank(bank), 0);
  EXPECT_EQ(+contract.Id, 0u);
}

// Contract 1 is marked deleted but still names contractor 10 and assignor 20. Deleting those only
// sets their Deleted flag, so the count stays; the free ones are removed. The cases run in order
// on shared state, and `count` refers to the global, so it reads the value after each delete.
TEST_F(Deletion, ContractorsAndAssignorsNamedByAContractAreOnlyFlagged) {
  WriteTable(TableContracts, CrLfLines({"1;1;A;;10;;20"}));  // a deleted contract still names them
  WriteTable(TableCitizens, CrLfLines({"10;;;Named;1", "11;;;Free;1"}));
  WriteTable(TableEmployers, CrLfLines({"20;;Named", "21;;Free"}));
  LoadAllTables();
  struct Case {
    const char* name;
    int (*remove)(uint32_t);
    uint32_t id;
    const int32_t& count;
    int expectedCount;
  };
  const Case cases[] = {
      {"named contractor", DeleteCitizen, 10, CitizensCount, 2},
      {"free contractor", DeleteCitizen, 11, CitizensCount, 1},
      {"named assignor", DeleteEmployer, 20, EmployersCount, 2},
      {"free assignor", DeleteEmployer, 21, EmployersCount, 1},
      {"unknown contractor", DeleteCitizen, 99, CitizensCount, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.remove(c.id), c.id == 99 ? 0 : 1);
    EXPECT_EQ(c.count, c.expectedCount);
  }
  EXPECT_EQ(+CitizensData[0].Id, 10u);
  EXPECT_EQ(+CitizensData[0].Deleted, 1);
  EXPECT_EQ(+EmployersData[0].Deleted, 1);
}

// Document names come from a contract's date and number: contract 1, numbered 12 and dated
// 05.03.2024, owns 2024_03_05_12.htm. Contracts 2 and 3 share 2024_04_01_7.htm, so that file goes
// only with the last of them. Contract 4 has neither field. keep.txt is never touched.
TEST_F(Deletion, AContractsDocumentGoesUnlessAnotherContractNamesTheSameFile) {
  WriteTable(TableContracts, CrLfLines({"1;;12;05.03.2024", "2;;7;01.04.2024", "3;;7;01.04.2024", "4;"}));
  LoadAllTables();
  const std::string documents = GetDocumentsDir();
  for (const char* name : {"2024_03_05_12.htm", "2024_04_01_7.htm", "keep.txt"})
    WriteTextFile(JoinPath(documents, name), "document");
  struct Case {
    uint32_t id;
    std::vector<const char*> left;
  };
  const Case cases[] = {
      {1, {"2024_04_01_7.htm", "keep.txt"}},
      {2, {"2024_04_01_7.htm", "keep.txt"}},  // contract 3 names the same file
      {4, {"2024_04_01_7.htm", "keep.txt"}},  // no document name: nothing is touched
      {3, {"keep.txt"}},
  };
  const auto left = [&] {
    std::vector<std::string> names;
    for (const char* name : {"2024_03_05_12.htm", "2024_04_01_7.htm", "keep.txt"})
      if (fs::exists(JoinPath(documents, name))) names.push_back(name);
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Contract removed{};
    // A copy is taken before the delete, because DeleteContractDocument works from the record
    // rather than from the table.
    ASSERT_TRUE(FindContract(c.id, removed));
    const std::vector<std::string> before = left();
    EXPECT_EQ(DeleteContract(c.id), 1);
    EXPECT_EQ(left(), before) << "the document waits until the delete is stored";
    DeleteContractDocument(removed);
    EXPECT_EQ(left(), std::vector<std::string>(c.left.begin(), c.left.end()));
  }
  EXPECT_TRUE(fs::is_directory(documents));
  EXPECT_EQ(ContractsCount, 0);
  EXPECT_EQ(DeleteContract(1), 0);
}

TEST_F(Deletion, RemovingTheRecordsOfAnOwner) {
  WriteTable(TablePayments, CrLfLines({"1;;5", "2;;6", "3;;5"}));
  WriteTable(TableBankAccounts, CrLfLines({"1;4;BG11", "2;4;BG22", "1;16;BG33"}));
  WriteTable(TableFixedSums, CrLfLines({"01.01.2023;20.00", "01.01.2024;25.00"}));
  LoadAllTables();
  // Payments are removed by their third field. The first call returns true, and the second finds
  // nothing and returns false.
  EXPECT_TRUE(DeleteContractPayments(5));
  EXPECT_FALSE(DeleteContractPayments(5));
  ASSERT_EQ(PaymentsCount, 1);
  EXPECT_EQ(+PaymentsData[0].Id, 2u);
  EXPECT_EQ(DeletePayment(2), 1);
  EXPECT_EQ(DeletePayment(2), 0);

  EXPECT_TRUE(DeleteEmployerBankAccounts(1));
  ASSERT_EQ(BankAccountsCount, 1);
  EXPECT_EQ(+BankAccountsData[0].EmployerId, 2u);
  EXPECT_FALSE(DeleteEmployerBankAccounts(1));

  // 31.02.2024 is not a valid date, and 02.01.2024 matches no row; both return 0.
  EXPECT_EQ(DeleteFixedSums(31, 2, 2024), 0);
  EXPECT_EQ(DeleteFixedSums(2, 1, 2024), 0);
  EXPECT_EQ(DeleteFixedSums(1, 1, 2024), 1);
  ASSERT_EQ(FixedSumsCount, 1);
  EXPECT_EQ(+FixedSumsData[0].ValidFrom.Year, 2023);
  // None of these writes its file: the caller saves.
  EXPECT_EQ(ReadTable(TablePayments), CrLfLines({"1;;5", "2;;6", "3;;5"}));
}

// DeleteMonthBillSums returns the number of rows removed. For bill 1 that is 4, including the row
// with no year or month; bill 0 matches nothing. The file keeps its old bytes until the explicit
// save.
TEST_F(Deletion, DeletingABillsMonthRowsLeavesTheSavingToTheCaller) {
  const std::string stored = CrLfLines({"1;;;8", "1;1;2024;4", "1;2;2024;3", "1;3;2024;1", "2;1;2024;5"});
  WriteTable(TableMonthBillsSums, stored);
  LoadMonthBillSums();
  EXPECT_EQ(DeleteMonthBillSums(1), 4);
  EXPECT_EQ(DeleteMonthBillSums(1), 0);
  EXPECT_EQ(DeleteMonthBillSums(0), 0);
  EXPECT_EQ(ReadTable(TableMonthBillsSums), stored);
  ASSERT_TRUE(SaveMonthBillSums());
  EXPECT_EQ(ReadTable(TableMonthBillsSums), HeaderOf(TableMonthBillsSums) + CrLfLines({"2;1;2024;5"}));
}

// With the Data folder gone, LoadAllTables creates it again and reports 27 built-in banks.
TEST_F(TableFiles, LoadAllAndFreeAll) {
  fs::remove_all(DataFolder);
  LoadAllTables();
  EXPECT_TRUE(fs::is_directory(DataFolder)) << "the Data folder is created when missing";
  EXPECT_EQ(DefaultBankCount, 27);

  for (const StoreTable& table : kStoreTables) WriteTable(table.code, Fixture(TableFileName(table.code)));
  LoadAllTables();
  const std::pair<const char*, int32_t> counts[] = {
      {"contracts", ContractsCount}, {"citizens", CitizensCount},         {"incomes", CitizensIncomeCount},
      {"bills", PaymentsCount},      {"month rows", MonthBillsSumsCount}, {"statutory", FixedSumsCount},
      {"assignors", EmployersCount}, {"officials", OfficialsCount},       {"templates", TemplatesCount},
      {"banks", BanksCount},         {"accounts", BankAccountsCount},
  };
  // Counts in the same order as `counts` above; the two arrays must be kept in step.
  const int32_t expected[] = {5, 4, 5, 4, 4, 2, 2, 2, 2, 3, 3};
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    SCOPED_TRACE(counts[i].first);
    EXPECT_EQ(counts[i].second, expected[i]);
  }

  // After freeing, the table pointer, data pointer and count are all reset, and lookups find
  // nothing.
  FreeAllTables();
  EXPECT_FALSE(ContractsTable);
  EXPECT_EQ(ContractsData, nullptr);
  EXPECT_EQ(ContractsCount, 0);
  EXPECT_EQ(BankAccountsData, nullptr);
  Contract contract;
  EXPECT_FALSE(FindContract(3, contract));
}

// The built-in list holds 27 banks, none deleted, each with an 8-character BIC, with ids 1 to 28
// except 5. The rows checked below fix their order in the list. Names are compared after passing
// the UTF-8 text through Cp.
TEST(DefaultBanks, TwentySevenBanksNumberedOneToTwentyEightWithoutFive) {
  EXPECT_EQ(CountDefaultBanks(), 27);
  std::vector<uint32_t> ids;
  for (int i = 0; i < CountDefaultBanks(); ++i) {
    ids.push_back(+DefaultBanks[i].Id);
    EXPECT_EQ(+DefaultBanks[i].Deleted, 0);
    EXPECT_EQ(+DefaultBanks[i].PaymentOrderKind, 0);
    EXPECT_EQ(std::strlen(DefaultBanks[i].Bic), 8u);
  }
  std::sort(ids.begin(), ids.end());
  std::vector<uint32_t> expected;
  for (uint32_t id = 1; id <= 28; ++id)
    if (id != 5) expected.push_back(id);
  EXPECT_EQ(ids, expected);

  struct Case {
    int row;
    uint32_t id;
    const char* nameUtf8;
    const char* bic;
  };
  const Case cases[] = {
      {0, 16, "АЛФА БАНК", "CRBABGSF"},
      {4, 20, "БЪЛГАРО-АМЕРИКАНСКА КРЕДИТНА БАНКА", "BGUSBGSF"},
      {15, 6, "СЖ ЕКСПРЕСБАНК", "TTBBBG22"},
      {26, 7, "ЮРОБАНК И ЕФ ДЖИ БЪЛГАРИЯ", "BPBIBGSF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameUtf8);
    EXPECT_EQ(+DefaultBanks[c.row].Id, c.id);
    EXPECT_EQ(std::string(DefaultBanks[c.row].Name), Cp(c.nameUtf8));
    EXPECT_STREQ(DefaultBanks[c.row].Bic, c.bic);
  }
  // The entry after the 27 counted ones has id 0.
  EXPECT_EQ(+DefaultBanks[27].Id, 0u);
}

// In a folder without a banks file, the built-in list is written. After a reload, each bank is
// found by id with identical bytes. A second call returns true and leaves the written file as it
// was.
TEST_F(TableFiles, ANewDataFolderStartsWithTheBuiltInBanks) {
  LoadAllTables();
  ASSERT_TRUE(AddDefaultBanksToNewFolder());
  FreeAllTables();
  LoadAllTables();
  ASSERT_EQ(BanksCount, CountDefaultBanks());
  for (int i = 0; i < CountDefaultBanks(); ++i) {
    const Bank& builtIn = DefaultBanks[i];
    SCOPED_TRACE(+builtIn.Id);
    const int32_t position = IndexOfId(BanksTable.get(), builtIn.Id);
    ASSERT_GE(position, 0);
    EXPECT_EQ(std::memcmp(&BanksData[position], &builtIn, sizeof builtIn), 0);
  }
  const std::string written = ReadTable(TableBanks);
  EXPECT_TRUE(AddDefaultBanksToNewFolder());
  EXPECT_EQ(ReadTable(TableBanks), written) << "only a folder without the file gets the list";
}

// An existing file with other ids, a header-only file and a folder in its place all count as
// existing. The list is not added, the count and the file stay unchanged, and the call still
// returns true.
TEST_F(TableFiles, AnExistingOrUnreadableBanksFileIsNotRewritten) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"other ids", [] { WriteTable(TableBanks, Fixture(TableFileName(TableBanks))); }},
      {"no bank left", [] { WriteTable(TableBanks, HeaderOf(TableBanks)); }},
      {"a folder in its place", [] { fs::create_directory(DataTablePath(TableBanks)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(DataTablePath(TableBanks));
    c.prepare();
    const bool isFile = fs::is_regular_file(DataTablePath(TableBanks));
    const std::string before = isFile ? ReadTable(TableBanks) : std::string();
    LoadAllTables();
    const int32_t loaded = BanksCount;
    EXPECT_TRUE(AddDefaultBanksToNewFolder());
    EXPECT_EQ(BanksCount, loaded);
    EXPECT_EQ(fs::is_regular_file(DataTablePath(TableBanks)), isFile);
    if (isFile) {
      EXPECT_EQ(ReadTable(TableBanks), before);
    }
    FreeAllTables();
  }
}

// The user may delete every bank: the list stays empty at the next start,
// not taken for a new folder's and filled again.
TEST_F(TableFiles, AnEmptiedBankListStaysEmptyAtTheNextStart) {
  LoadAllTables();
  ASSERT_TRUE(AddDefaultBanksToNewFolder());
  ASSERT_EQ(BanksCount, CountDefaultBanks());
  // Clearing and saving through SaveRegisterTable leaves a header-only file, not a deleted one.
  // Since only a missing file gets the built-in list, the next start keeps the list empty.
  BanksTable->Clear();
  ASSERT_TRUE(SaveRegisterTable(TableBanks));
  EXPECT_EQ(ReadTable(TableBanks), HeaderOf(TableBanks));
  FreeAllTables();

  LoadAllTables();
  EXPECT_TRUE(AddDefaultBanksToNewFolder());
  EXPECT_EQ(BanksCount, 0);
  EXPECT_EQ(ReadTable(TableBanks), HeaderOf(TableBanks));
  FreeAllTables();
}

// The write of the banks file is made to fail through a file-size limit. The call returns false,
// no bank is kept in the table, no file is left, and lookups of bank 4's BIC still come from the
// built-in list.
TEST_F(TableFiles, BuiltInBanksThatCannotBeWrittenAreNotKept) {
  LoadAllTables();
  bool saved = true;
  WithFailingWrite(FailingWrite::FileSizeLimit, DataTablePath(TableBanks),
                   [&] { saved = AddDefaultBanksToNewFolder(); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(BanksCount, 0);
  EXPECT_FALSE(TableFileExists(TableBanks));
  EXPECT_EQ(GetBankBic(4), "STSABGSF") << "the built-in list still answers";
}
