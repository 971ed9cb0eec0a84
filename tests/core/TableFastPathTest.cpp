// The fast ways of loading and saving a table against the slow ones that
// they stand in for: plain number fields read in one pass against the
// field readers, a whole file taken at once against every line offered to
// the table's insert one by one, and a file saved in pieces against the
// whole text built at once.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/LineFields.h"
#include "core/TableFile.h"
#include "core/TableLines.h"
#include "core/TableStore.h"
#include "support/PackedValue.h"
#include "tests/core/StoreTestSupport.h"

namespace {

// Bit for bit, so that -0.0 and 0.0 differ.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct FieldCase {
  const char* text;
  bool plain;  // read in one pass
};

const FieldCase kFieldCases[] = {
    {"", true},
    {"0", true},
    {"7", true},
    {"12.5", true},
    {"12.50", true},
    {"1234.56", true},
    {"0.005", true},
    {"1.125", true},
    {"2.675", true},
    {"99999999999.99", true},
    {"999999999999.9", true},  // at the line limit: read as 0
    {"123456789012345", true},
    {"1234567890123456", false},  // more digits than a double keeps
    {"-5", true},
    {"-0", true},
    {"-12.34", true},
    {"-0.00", true},
    {"5.", true},
    {"007.50", true},
    {"4294967296", true},  // beyond 32 bits
    {"12345678901234.5", true},  // 17 characters: RT cuts it at 16
    {"-1234567890123.45", true},
    {".5", false},
    {"-.5", false},
    {"-", false},
    {"+5", false},
    {" 5", false},
    {"5 ", false},
    {"1.2.3", false},
    {"1e5", false},
    {"1,5", false},
    {"5-", false},
    {"abc", false},
    {"--5", false},
};

TEST(PlainFields, ReadInOnePassAsTheFieldReadersReadThem) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.text);
    for (const std::string& line : {std::string(c.text), std::string(c.text) + ";9;x"}) {
      PlainField plain;
      const bool scanned = ScanPlainField(line, 0, plain);
      EXPECT_EQ(scanned, c.plain);
      if (!scanned) continue;
      const std::string_view field = std::string_view(line).substr(0, NextFieldEnd(line, 0));
      EXPECT_EQ(plain.end, field.size());
      EXPECT_EQ(PlainFieldUint(plain), ParseUintField(field));
      EXPECT_TRUE(SameDouble(PlainFieldReal(plain), ParseRealField(field)));
      if (field.size() <= RealTextWidth) {
        EXPECT_TRUE(SameDouble(PlainFieldRealText(plain), ParseRealTextField(field)));
      }
    }
  }
}

TEST(PlainFields, ScanStartsAtTheGivenField) {
  PlainField plain;
  ASSERT_TRUE(ScanPlainField("ab;-3.25;x", 3, plain));
  EXPECT_EQ(plain.end, 8u);
  EXPECT_EQ(PlainFieldRealText(plain), -3.25);
  ASSERT_TRUE(ScanPlainField("ab;", 3, plain));
  EXPECT_EQ(plain.end, 3u);
}

// ---- The word-at-a-time scanner against the byte-by-byte one

// The field from `start` scanned both ways, in a buffer of exactly the
// line's bytes (so that the sanitizers see any read beyond it).
void ExpectSameScan(const std::string& text, std::size_t start) {
  const std::unique_ptr<char[]> bytes(new char[text.size()]);
  std::memcpy(bytes.get(), text.data(), text.size());
  const std::string_view line(bytes.get(), text.size());
  PlainField fast, bytewise;
  const bool scanned = ScanPlainField(line, start, fast);
  ASSERT_EQ(scanned, ScanPlainFieldBytewise(line, start, bytewise));
  if (!scanned) return;
  EXPECT_EQ(fast.digits, bytewise.digits);
  EXPECT_EQ(fast.decimals, bytewise.decimals);
  EXPECT_EQ(fast.negative, bytewise.negative);
  EXPECT_EQ(fast.end, bytewise.end);
}

std::string Printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    shown += code >= 32 && code < 127 ? std::string(1, c) : "\\x" + std::to_string(code);
  }
  return shown;
}

// Every start in the line: the field may end at its ';', at the line's end,
// at or across the eighth byte, or not be plain at all.
void ExpectSameScanEverywhere(const std::string& text) {
  SCOPED_TRACE(Printable(text));
  for (std::size_t start = 0; start <= text.size(); ++start) ExpectSameScan(text, start);
}

TEST(PlainFields, WordAtATimeAsByteByByteOnNamedCases) {
  const std::vector<std::string> cases = {
      "",          "5",          "-",          "-5",         ".",          "5.",         ".5",         "-.5",
      "-5.",       "1.2.3",      "1234567",    "1234567;",   "12345678",   "12345678;",  "123456789;", "1234.567",
      "123.4567;", "1234567.;",  "-123456;",   "-1234567;",  "-12345.6",   ";;;;",       "1;2;3;4;5",  "0000000",
      "9999999",   "99999999",   "1234567890123456",        "-1234567890123.45",       "123456789012345",
      "/:/:/",     "09/:",       "5;-",        "5-",         "--5",        "+5",         " 5",         "5 ",
      "12.50;x",   "x;12.50",    std::string("1\0" "2", 3), std::string("\0", 1),  "\x80",        "5\xB0",
      "\xBB",      "\xAE" "5",   "5\xAD",      "\xB9\xB9",   "\xFF;5",      "7\x7F",
  };
  for (const std::string& text : cases) ExpectSameScanEverywhere(text);
}

// Each byte that matters to the scanner, at every offset of digit runs of
// every length up to past the second word.
TEST(PlainFields, WordAtATimeAsByteByByteWithEachSpecialByteAtEveryOffset) {
  const std::string digits = "12345678901234567890";
  for (const char special : {';', '.', '-', '/', ':', 'a', ' ', '\0', '\x80', '\xBB', '\xAE', '\xB0', '\xFF'}) {
    for (std::size_t length = 1; length <= digits.size(); ++length) {
      for (std::size_t offset = 0; offset < length; ++offset) {
        std::string text = digits.substr(0, length);
        text[offset] = special;
        ExpectSameScanEverywhere(text);
        ExpectSameScanEverywhere(text + ";9");
      }
    }
  }
}

// Generated lines over the bytes that matter: every short line, then long
// random ones.
TEST(PlainFields, WordAtATimeAsByteByByteOnGeneratedLines) {
  const std::string alphabet = std::string("09.-;/:x ", 9) + '\0' + "\x80\xBB\xB5";
  for (std::size_t length = 0; length <= 4; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= alphabet.size();
    for (std::size_t n = 0; n < combinations; ++n) {
      std::string text;
      for (std::size_t rest = n, i = 0; i < length; ++i, rest /= alphabet.size()) text += alphabet[rest % alphabet.size()];
      ExpectSameScanEverywhere(text);
    }
  }
  std::mt19937 random(11);
  const std::string mostlyDigits = "0123456789012345678901234567890123456789.;" + alphabet;
  for (int i = 0; i < 20000; ++i) {
    std::string text(random() % 40, '0');
    for (char& c : text) c = mostlyDigits[random() % mostlyDigits.size()];
    ExpectSameScanEverywhere(text);
  }
}

// Empty fields are skipped without a reader: every reader must give the
// zero bytes that the record already holds, as it does for a field of one
// blank, which each reader reads as empty.
TEST(PlainFields, EmptyFieldsReadAsBlankOnesInEveryTable) {
  for (const TableCode code : {TableContracts, TableCitizens, TableCitizensIncome, TablePayments, TableMonthBillsSums,
                               TableFixedSums, TableEmployers, TableOfficials, TableHolidays, TableNapHistory,
                               TableTemplates, TableBanks, TableBankAccounts}) {
    SCOPED_TRACE(code);
    const TableFormat& format = *FindTableFormat(code);
    // A valid key for the tables keyed by a date, a valid month for the
    // declaration history; an id for the others.
    const std::string key = code == TableFixedSums || code == TableHolidays ? "01.01.2024;"
                            : code == TableNapHistory                       ? "1;1;1;2024;"
                                                                            : "1;1;";
    std::string empty = key, blank = key;
    for (int i = 0; i < 60; ++i) {
      empty += ";";
      blank += " ;";
    }
    std::vector<char> fromEmpty(std::size_t(format.recordSize), 'x'), fromBlank(fromEmpty);
    int emptyCuts = 0, blankCuts = 0;
    ASSERT_EQ(format.parse(empty, fromEmpty.data(), &emptyCuts), format.parse(blank, fromBlank.data(), &blankCuts));
    EXPECT_EQ(fromEmpty, fromBlank);
    EXPECT_EQ(emptyCuts, blankCuts);
  }
}

// A month row's amounts are kept in whole cents, however many decimals the
// line gives them.
TEST(PlainFields, MonthRowAmountsAreReadToTheCent) {
  MonthBillSums row;
  ASSERT_TRUE(ParseMonthBillSumsLine("7;1;2024;5;1.005;2.5;0.125;1234.567;-3.994;12.34", row));
  EXPECT_EQ(Copied(row.Share), std::round(1.005 * 100.0) / 100.0);
  EXPECT_EQ(Copied(row.OtherBillsIncome), 2.5);
  EXPECT_EQ(Copied(row.OtherSourcesIncome), 0.13);
  EXPECT_EQ(Copied(row.Sums.Gross), 1234.57);
  EXPECT_EQ(Copied(row.Sums.Expenses), 3.99);  // R loses the sign
  EXPECT_EQ(Copied(row.Sums.Taxable), 12.34);
}

// Dates in the written form are read without the search for digit runs:
// every such text, valid or not, reads as the runs of digits do.
TEST(PlainFields, WrittenDatesReadAsTheirDigitRuns) {
  std::mt19937 random(3);
  std::vector<std::string> fields = {"01.01.2024", "29.02.2024", "29.02.2023", "31.04.2025", "00.01.2024",
                                     "01.00.2024", "01.13.2024", "32.01.2024", "01.01.0000", "31.12.9999",
                                     "1a.01.2024", "01.01.202x", "01-01-2024", "01.01.20245", "1.01.2024",
                                     "01.01.2024 ", " 01.01.202", "0101.20245", "01.0102024"};
  const std::string alphabet = "0123456789.";
  for (int i = 0; i < 20000; ++i) {
    std::string field(10, '0');
    for (char& c : field) c = alphabet[random() % (random() % 4 == 0 ? alphabet.size() : 10)];
    if (random() % 2) field[2] = field[5] = '.';
    fields.push_back(field);
  }
  for (const std::string& field : fields) {
    SCOPED_TRACE(field);
    int day = -1, month = -1, year = -1;
    const bool valid = ParseDateField(field, day, month, year);
    int runDay = 0, runMonth = 0, runYear = 0;
    const std::size_t first = field.find_first_of("0123456789");
    const std::string_view text = first == std::string::npos ? std::string_view() : std::string_view(field).substr(first);
    SplitDateParts(FieldKind::Date, text, runDay, runMonth, runYear);
    const bool runValid = !text.empty() && IsValidDate(runDay, runMonth, runYear) && runYear <= UINT16_MAX;
    EXPECT_EQ(valid, runValid);
    EXPECT_EQ(day, runValid ? runDay : 0);
    EXPECT_EQ(month, runValid ? runMonth : 0);
    EXPECT_EQ(year, runValid ? runYear : 0);
  }
}

// The UTF-8 check skips ASCII a word at a time: a sequence (whole, broken
// or cut by the end of the text) is judged the same at every offset from
// a word boundary. A text is taken for UTF-8 only with a word: two
// Cyrillic letters side by side.
TEST(Utf8Check, SequencesAtEveryOffset) {
  struct Case {
    const char* sequence;
    bool utf8Text;
  };
  const Case cases[] = {
      {"\xD0\x9F\xD0\xB5", true},          // the letters Пе
      {"\xD1\x8F\xD0\x90\xD1\x80", true},  // яАр
      {"\xD0\x90", false},                  // one letter is no word
      {"\xD0\x90-\xD0\x91", false},         // nor are two apart
      {"\xD0\x8F\xD0\x90", false},          // U+040F is no letter from А to я
      {"\xD1\x90\xD0\x90", false},          // nor is U+0450
      {"\xE2\x82\xAC\xE2\x82\xAC", false},  // euro signs
      {"\xF0\x9F\x98\x80", false},          // four bytes
      {"\x80", false},                      // a lone continuation byte
      {"\xC0\x80", false},                  // an over-long form
      {"\xED\xA0\x80", false},              // a surrogate
      {"\xD0\x9F\xD0;", false},             // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {0, 1, 9}) {
        const std::string text = std::string(before, 'a') + c.sequence + std::string(after, 'b');
        SCOPED_TRACE(testing::Message() << c.sequence << " after " << before << ", before " << after);
        EXPECT_EQ(IsUtf8Text(text), c.utf8Text);
      }
    }
  }
  // Cut by the end of the text.
  for (std::size_t before = 0; before <= 17; ++before)
    EXPECT_FALSE(IsUtf8Text(std::string(before, 'a') + "\xD0\x9F\xE2\x82"));
  for (std::size_t length = 0; length <= 33; ++length) EXPECT_FALSE(IsUtf8Text(std::string(length, 'x')));
  // A broken sequence after a word still refuses the text.
  EXPECT_FALSE(IsUtf8Text("\xD0\x9F\xD0\xB5 0123456789abcdef \x80"));
  EXPECT_TRUE(IsUtf8Text("0123456789abcdef \xD0\x90 0123456789abcdef \xD0\x9F\xD0\xB5"));
}

// ---- Whole files

template <class Record, int (*Insert)(StructuredArray&, const Record&)>
struct LoadCase {
  static bool SameAsInsertingEachLine(TableCode code, const std::string& path) {
    Record* fastData = nullptr;
    Record* slowData = nullptr;
    int32_t fastCount = 0, slowCount = 0;
    StructuredArray fast(&fastData, &fastCount), slow(&slowData, &slowCount);
    LoadTable(code, &fast, path);
    LoadTable(code, &slow, path, InsertAs<Record, Insert>);
    EXPECT_EQ(fastCount, slowCount);
    return fastCount == slowCount && std::memcmp(fastData, slowData, sizeof(Record) * std::size_t(fastCount)) == 0;
  }
};

struct FileCase {
  TableCode code;
  bool (*same)(TableCode code, const std::string& path);
};

const FileCase kFileCases[] = {
    {TableContracts, LoadCase<Contract, InsertContract>::SameAsInsertingEachLine},
    {TableCitizens, LoadCase<Citizen, InsertCitizen>::SameAsInsertingEachLine},
    {TableCitizensIncome, LoadCase<CitizenIncome, InsertCitizenIncome>::SameAsInsertingEachLine},
    {TablePayments, LoadCase<Payment, InsertPayment>::SameAsInsertingEachLine},
    {TableMonthBillsSums, LoadCase<MonthBillSums, InsertMonthBillSums>::SameAsInsertingEachLine},
    {TableFixedSums, LoadCase<FixedSums, InsertFixedSums>::SameAsInsertingEachLine},
    {TableEmployers, LoadCase<Employer, InsertEmployer>::SameAsInsertingEachLine},
    {TableOfficials, LoadCase<Official, InsertOfficial>::SameAsInsertingEachLine},
    {TableTemplates, LoadCase<ContractTemplate, InsertContractTemplate>::SameAsInsertingEachLine},
    {TableBanks, LoadCase<Bank, InsertBank>::SameAsInsertingEachLine},
    {TableBankAccounts, LoadCase<BankAccount, InsertBankAccount>::SameAsInsertingEachLine},
};

class TableFastPath : public StoreTest {};

TEST_F(TableFastPath, EveryFixtureLoadsAsItsLinesInsertedOneByOne) {
  for (const char* folder : {"store", "tables"}) {
    for (const FileCase& c : kFileCases) {
      const std::string fixture = std::string(FIXTURES_DIR) + "/" + folder + "/" + TableFileName(c.code);
      SCOPED_TRACE(fixture);
      // Loaded from a copy: a damaged line would have a copy of the file
      // made beside it, which must never land in the source tree.
      const std::string path = DataTablePath(c.code);
      std::filesystem::copy_file(fixture, path, std::filesystem::copy_options::overwrite_existing);
      EXPECT_TRUE(c.same(c.code, path));
    }
  }
}

// Out-of-order keys, duplicates, a zero id, blanks and odd numbers.
TEST_F(TableFastPath, TrickyLinesLoadAsInsertedOneByOne) {
  WriteTable(TablePayments, CrLfLines({HeaderOf(TablePayments), "5;;1;02.03.2024;100.5;;;1;1;00003;02.03.2024",
                                       "3;;1;01.03.2024;-7;;;1;1;00002;01.03.2024",
                                       "5;;2;05.03.2024;1.005;;;1;1;00009;05.03.2024", "0;;1;;12",
                                       "4;1;1; 01.01.2024 ;+3.5;;;1;1;00001;01.01.2024",
                                       "9;;1;;1234567890123456789;;;;;;;;12345678901234.56", "2;;1;;.5;;;x;2",
                                       "1;;1;;5.;;;1;1;00001;30.02.2024"}));
  WriteTable(TableMonthBillsSums,
             CrLfLines({HeaderOf(TableMonthBillsSums), "2;0;0;;10.004;5.5", "1;1;2024;3;1.005;2", "1;0;0;;7",
                        "2;0;0;;3", "1;12;2023;;-4.5;  6", "3;2;2024;1;12345678901.999"}));
  const std::string data = DataFolder + "/";
  EXPECT_TRUE(kFileCases[3].same(TablePayments, data + TableFileName(TablePayments)));
  EXPECT_TRUE(kFileCases[4].same(TableMonthBillsSums, data + TableFileName(TableMonthBillsSums)));
}

// Keys mostly in their order, as saved files hold them, broken by repeats
// of the last key or of an older one, by steps back, and by ids beyond one
// byte: uniqueness is checked without lookups only while the order holds.
std::vector<std::string> MostlyOrderedLines(TableCode code, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::string> lines = {HeaderOf(code)};
  uint32_t id = 250;
  for (int i = 0; i < 400; ++i) {
    const uint32_t step = random() % 8;
    if (step == 0 && id > 3) id -= 1 + random() % 3;  // back, onto an old key or a new one
    else if (step > 2) id += 1 + random() % 2;       // step 1-2: the same key again
    const std::string month = std::to_string(1 + random() % 2) + ";" + std::to_string(2023 + random() % 2);
    if (code == TablePayments)
      lines.push_back(std::to_string(id) + ";;1;0" + std::to_string(1 + random() % 9) + ".03.2024;" +
                      std::to_string(i) + ";;;1;1;00001;01.03.2024");
    else
      lines.push_back(std::to_string(id) + ";" + month + ";" + std::to_string(i));
  }
  return lines;
}

TEST_F(TableFastPath, MostlyOrderedKeysLoadAsInsertedOneByOne) {
  const std::string data = DataFolder + "/";
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    WriteTable(TablePayments, CrLfLines(MostlyOrderedLines(TablePayments, seed)));
    WriteTable(TableMonthBillsSums, CrLfLines(MostlyOrderedLines(TableMonthBillsSums, seed)));
    WriteTable(TableCitizensIncome, CrLfLines(MostlyOrderedLines(TableCitizensIncome, seed)));
    EXPECT_TRUE(kFileCases[3].same(TablePayments, data + TableFileName(TablePayments)));
    EXPECT_TRUE(kFileCases[4].same(TableMonthBillsSums, data + TableFileName(TableMonthBillsSums)));
    EXPECT_TRUE(kFileCases[2].same(TableCitizensIncome, data + TableFileName(TableCitizensIncome)));
  }
}

// Lines ended by a lone CR, more than the file's line feeds: the room made
// for the records grows while they are read.
TEST_F(TableFastPath, LinesEndedByLoneCrLoadAsInsertedOneByOne) {
  const std::string data = DataFolder + "/";
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    std::string text;
    int lineNumber = 0;
    for (const std::string& line : MostlyOrderedLines(TablePayments, seed)) text += line + (++lineNumber % 50 ? "\r" : "\n");
    WriteTable(TablePayments, text);
    EXPECT_TRUE(kFileCases[3].same(TablePayments, data + TableFileName(TablePayments)));
  }
}

// A table that cannot hold every line of its file (here for a lowered
// limit of its memory) keeps what inserting each line in turn keeps, up to
// the records it can hold, whether the lines beyond are records or not.
TEST_F(TableFastPath, MoreLinesThanTheTableCanHoldLoadAsInsertedOneByOne) {
  const std::string path = DataFolder + "/" + TableFileName(TablePayments);
  for (const int32_t room : {1, 37, 150, 390}) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << room << " records, seed " << seed);
      std::string text;
      int lineNumber = 0;
      for (const std::string& line : MostlyOrderedLines(TablePayments, seed)) {
        text += line + (++lineNumber % 7 ? "\r\n" : "\r");
        if (lineNumber % (seed + 1) == 0) text += "not a bill\r";
      }
      WriteTable(TablePayments, text);
      const MemoryBlockLimit limit(room * int32_t(sizeof(Payment)));
      EXPECT_TRUE(kFileCases[3].same(TablePayments, path));
    }
  }
}

// Ids small enough to take a bit each beside ids far beyond the file's
// count of records, some of both repeated: the two are checked apart.
TEST_F(TableFastPath, ScatteredIdsLoadAsInsertedOneByOne) {
  const std::string data = DataFolder + "/";
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<std::string> payments = {HeaderOf(TablePayments)}, contracts = {HeaderOf(TableContracts)};
    for (int i = 0; i < 300; ++i) {
      const uint32_t kind = random() % 3;
      const uint32_t id = kind == 0 ? 1 + random() % 400 : kind == 1 ? 4000 + random() % 2000 : 4294967295u - random() % 50;
      const std::string day = std::to_string(10 + random() % 18);
      payments.push_back(std::to_string(id) + ";;1;" + day + ".03.2024;" + std::to_string(i) + ";;;1;1;00001;" + day +
                         ".03.2024");
      contracts.push_back(std::to_string(id) + ";;N" + std::to_string(i) + ";" + day + ".03.2024;1");
    }
    WriteTable(TablePayments, CrLfLines(payments));
    WriteTable(TableContracts, CrLfLines(contracts));
    EXPECT_TRUE(kFileCases[3].same(TablePayments, data + TableFileName(TablePayments)));
    EXPECT_TRUE(kFileCases[0].same(TableContracts, data + TableFileName(TableContracts)));
  }
}

// A file read into a table that holds records already: the new lines are
// checked against them too, in whatever order they stand.
TEST_F(TableFastPath, LinesAddedToATableCheckedAgainstItsRecords) {
  const std::string path = DataFolder + "/" + TableFileName(TablePayments);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    Payment* fastData = nullptr;
    Payment* slowData = nullptr;
    int32_t fastCount = 0, slowCount = 0;
    StructuredArray fast(&fastData, &fastCount), slow(&slowData, &slowCount);
    for (uint32_t file = 0; file < 2; ++file) {
      WriteTable(TablePayments, CrLfLines(MostlyOrderedLines(TablePayments, seed * 2 + file)));
      LoadTable(TablePayments, &fast, path);
      LoadTable(TablePayments, &slow, path, InsertAs<Payment, InsertPayment>);
    }
    ASSERT_EQ(fastCount, slowCount);
    EXPECT_EQ(std::memcmp(fastData, slowData, sizeof(Payment) * std::size_t(fastCount)), 0);
  }
}

// Fills the bills table with `count` bills of every kind of field; the
// text of their file written line by line, without pieces.
std::string FillBills(uint32_t count) {
  CreatePaymentsTable();
  PaymentsTable->Reserve(int32_t(count));
  std::mt19937 random(29);
  for (uint32_t id = 1; id <= count; ++id) {
    Payment bill{};
    bill.Id = id;
    bill.ContractId = random() % 500;
    bill.PaymentDate = {uint8_t(1 + random() % 28), uint8_t(1 + random() % 12), uint16_t(2016 + random() % 10)};
    bill.Paid = 1;
    bill.Sum = double(random() % 1000000) / 1000.0 + (id % 7 == 0 ? 0.125 : 0.0);
    bill.Rates[RateTax] = double(random() % 100000) / 10000.0;
    bill.WithheldYtd = id % 11 == 0 ? -5.0 : 0.0;
    std::snprintf(bill.Notes, sizeof bill.Notes, "%u;\x01note", id);
    PaymentsTable->Add(&bill);
  }
  std::string whole;
  WritePaymentsHeader(whole);
  for (int32_t i = 0; i < PaymentsCount; ++i) FormatPaymentLine(whole, PaymentsData[i]);
  return whole;
}

// A table of several pieces is saved with the bytes of its whole text.
TEST_F(TableFastPath, SavedInPiecesAsTheWholeText) {
  const std::string whole = FillBills(30000);
  ASSERT_GT(whole.size(), std::size_t{2} << 20);
  ASSERT_TRUE(SavePayments());
  EXPECT_TRUE(ReadTable(TablePayments) == whole);
  EXPECT_TRUE(FormatTableText(*FindTableFormat(TablePayments), PaymentsTable->Data(), PaymentsCount) == whole);

  // A refused piece is the last one handed over; what came before it is
  // the text's beginning.
  std::string handed;
  int pieces = 0;
  EXPECT_FALSE(FormatTablePieces(*FindTableFormat(TablePayments), PaymentsTable->Data(), PaymentsCount,
                                 [&](std::string_view piece) {
                                   handed += piece;
                                   return ++pieces < 3;
                                 }));
  EXPECT_EQ(pieces, 3);
  EXPECT_TRUE(whole.starts_with(handed));
  EXPECT_LT(handed.size(), whole.size());
}

// The pieces are built on threads of their own; where no thread can be
// had, here for want of room for its stack, they are built on the saving
// thread and the file is the same.
TEST_F(TableFastPath, SavedInPiecesWithoutThreads) {
  const std::string whole = FillBills(3 * 8192);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) _exit(3);
    std::fclose(statm);
    const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (6 << 20);
    const rlimit limit{room, room};
    // Threads whose stacks would not fit in it.
    pthread_attr_t stacks;
    if (pthread_attr_init(&stacks) != 0 || pthread_attr_setstacksize(&stacks, 64 << 20) != 0 ||
        pthread_setattr_default_np(&stacks) != 0 || setrlimit(RLIMIT_AS, &limit) != 0)
      _exit(3);
    try {
      std::thread([] {}).join();
      _exit(2);  // the limit leaves room for a thread: nothing is shown
    } catch (const std::system_error&) {
    }
    _exit(SavePayments() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the save ended the process";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(ReadTable(TablePayments) == whole);
}

TEST_F(TableFastPath, AFailedPieceLeavesTheOldFile) {
  WriteTable(TablePayments, CrLfLines({HeaderOf(TablePayments), "1;;1"}));
  const std::string before = ReadTable(TablePayments);
  {
    SafeFileWriter writer(DataTablePath(TablePayments));
    ASSERT_TRUE(writer.Write("x", 1));
  }  // never committed
  EXPECT_EQ(ReadTable(TablePayments), before);
  EXPECT_FALSE(FileExists(JoinPath(DataFolder, "*.tmp")));
}

}  // namespace
