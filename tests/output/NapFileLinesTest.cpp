/*
 * Checks that the agency's declaration lines match the hand-written fixtures. The fixture class
 * stores one assignor and three contractors. Each case builds a NapRecord from a RecordValues
 * through MakeRecord and hands it to one of the two layout formatters, which find the people by
 * the record's ids. Other cases check the single-field appenders and the name splitting. They also
 * check that a formatter leaves its record unchanged, gives an empty line for a record it cannot
 * resolve, and keeps stray bytes in stored texts from breaking a line.
 */
#include "output/NapFileLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/StoreTestSupport.h"
#include "support/AgencyText.h"
#include "support/ScopedLocale.h"

// The expected lines are written by hand in tests/fixtures/napfile, one file
// per layout year, in Windows-1251 with CR LF.

namespace {

// Fills a fixed char field. The text must be shorter than the field so at least one zero byte
// follows it, and the whole field is zeroed first so no earlier bytes survive past the text. A
// failed ASSERT leaves only this helper, not the calling test.
template <std::size_t N>
void Put(char (&field)[N], std::string_view text) {
  ASSERT_LT(text.size(), N);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

// Pension 8.22 / 6.58, DZPO 2.8 / 2.2, health 4.8 / 3.2 (assignor /
// contractor).
constexpr double StandardRates[10] = {8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};

// What a line case sets in a record of assignor 1, insured kind 14, at the
// standard rates.
struct RecordValues {
  uint32_t citizenId;
  int month;
  int year;
  // Start and end day pairs, filling the period slots from the first. A 0 stands for a start or an
  // end outside the month, as in {0, 15} or {5, 0}.
  std::vector<std::pair<int, int>> slots;
  bool continued;
  const char* daysCode;
  int workedDays;
  double income;
  double extra1 = 0;
  double extra2 = 0;
  uint32_t correction = 0;
  bool reducedCapacity = false;
};

// Builds the record for assignor 1, insured kind 14, at the standard rates. Slots beyond
// values.slots stay zero from the initializer. The casts take month, year, slot days and worked
// days as given, so those values must fit their fields.
NapRecord MakeRecord(const RecordValues& values) {
  NapRecord record{.CitizenId = values.citizenId, .EmployerId = 1, .Month = uint8_t(values.month),
                   .Year = uint16_t(values.year), .CorrectionCode = values.correction, .InsuredKind = 14};
  for (std::size_t i = 0; i < values.slots.size(); ++i) {
    record.PeriodStart[i] = uint8_t(values.slots[i].first);
    record.PeriodEnd[i] = uint8_t(values.slots[i].second);
  }
  record.ContinuedInsurance = values.continued;
  Put(record.DaysCode, values.daysCode);
  record.WorkedDays = uint8_t(values.workedDays);
  std::copy(std::begin(StandardRates), std::end(StandardRates), record.Rates);
  record.ReducedCapacity = values.reducedCapacity;
  record.InsurableIncome = values.income;
  record.ExtraAmount1 = values.extra1;
  record.ExtraAmount2 = values.extra2;
  return record;
}

// December 2010 still carries the address; the amount 1234.565 is 1234.5649
// in single precision.
const RecordValues December2010{1, 12, 2010, {{10, 20}}, false, "10900", 9, 1234.565, 12.5, 7.25, 0, true};
// A foreigner's correction without income: no pension rates, no address.
const RecordValues January2011{2, 1, 2011, {{0, 15}}, true, "11000", 10, 0, 0, 0, 1};
// A deletion.
const RecordValues March2016{1, 3, 2016, {{1, 15}, {20, 0}}, false, "01500", 15, 1500, 0, 0, 2};
// A name with lower-case letters, a double quote and a comma, and a
// personal number of 9 characters.
const RecordValues May2018{3, 5, 2018, {{0, 15}}, true, "01500", 15, 987.5, 0, 3.333};
// Contractor 2, correction code 1, a period from the 5th that runs past the month's end.
const RecordValues October2020{2, 10, 2020, {{5, 0}}, false, "11600", 16, 0, 0, 0, 1};
// The income of a euro bill in leva, unrounded: 750 x 1.95583.
const RecordValues June2025{1, 6, 2025, {{2, 16}, {23, 0}}, false, "01500", 15, 750 * 1.95583, 0.5};

using LineFormatter = std::size_t (*)(std::string&, const NapRecord&);

// One fixture file and the formatter whose lines, joined in order, must equal that file's whole
// text.
struct FixtureCase {
  const char* fixture;
  LineFormatter format;
  std::vector<RecordValues> records;
};

// Store fixture holding employer 1 and citizens 1 to 3, the ids the RecordValues above refer to.
class NapFileLinesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateCitizensTable();
    CreateEmployersTable();
    Employer employer{.Id = 1};
    Put(employer.Bulstat, "121212121");
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
    // Citizen 1 has an EGN, a birth date, a sex and an address holding a double quote and a comma.
    AddCitizen(1, "Георги Стоянов Тодоров", IdentifierEgn, "8001011234", [](Citizen& c) {
      c.BirthDate = {1, 1, 1980};
      c.Sex = 2;
      Put(c.PostCode, "1000");
      Put(c.Region, Cp("София"));
      Put(c.Town, Cp("София"));
      Put(c.Address, Cp("ул. \"Шипка\" 5, ет. 2"));
    });
    // Citizen 2 is identified by an LNCh, which the personal number field marks with kind 2.
    AddCitizen(2, "Мария Колева", IdentifierLnch, "1001234567", [](Citizen& c) {
      c.BirthDate = {5, 4, 1990};
      c.Sex = 1;
      Put(c.PostCode, "4000");
      Put(c.Region, Cp("Пловдив"));
      Put(c.Town, Cp("Пловдив"));
      Put(c.Address, Cp("бул. Марица 3"));
    });
    // Citizen 3 has a nine-character number, which AppendNapPersonalNumber leaves blank. The
    // callback sets nothing, so birth date, sex and address stay as the Citizen initializer left
    // them.
    AddCitizen(3, "елена петрова о\"конър,смит", IdentifierEgn, "123456789", [](Citizen&) {});
  }

  // Formats every record into one reused string and appends each result with no separator, so each
  // line's ending must come from the formatter itself. Each returned length is checked against the
  // string it filled.
  static std::string FormatAll(LineFormatter format, const std::vector<RecordValues>& records) {
    std::string text, line;
    for (const RecordValues& values : records) {
      const std::size_t length = format(line, MakeRecord(values));
      EXPECT_EQ(length, line.size());
      text += line;
    }
    return text;
  }

 private:
  // Inserts one citizen. The name goes through Cp, the personal number is copied as given, and
  // fill sets the rest before the insert is asserted to add one row.
  static void AddCitizen(uint32_t id, std::string_view name, IdentifierKind kind, std::string_view number,
                         void (*fill)(Citizen&)) {
    Citizen citizen{.Id = id};
    Put(citizen.Name, Cp(name));
    citizen.IdentifierKind = kind;
    Put(citizen.PersonalNumber, number);
    fill(citizen);
    ASSERT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  }
};

TEST_F(NapFileLinesTest, LinesMatchTheFixtures) {
  // Lines2010 holds two records in the pre-2015 layout; every other fixture holds one line of the
  // 2015 layout for its year.
  const FixtureCase cases[] = {
      {"Lines2010.txt", FormatNapLineBefore2015, {December2010, January2011}},
      {"Line2016.txt", FormatNapLineFrom2015, {March2016}},
      {"Line2018.txt", FormatNapLineFrom2015, {May2018}},
      {"Line2020.txt", FormatNapLineFrom2015, {October2020}},
      {"Line2025.txt", FormatNapLineFrom2015, {June2025}},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(FormatAll(c.format, c.records), ReadTextFile(std::string(FIXTURES_DIR "/napfile/") + c.fixture));
  }
}

// The program runs under the user's locale; the file keeps its points.
TEST_F(NapFileLinesTest, NumbersKeepTheirPointUnderACommaLocale) {
  const ScopedLocale bulgarian("bg_BG.UTF-8");
  // A missing locale fails the test here instead of letting it pass without ever formatting under
  // a comma separator.
  ASSERT_TRUE(bulgarian.Active()) << "the bg_BG.UTF-8 locale is missing";
  EXPECT_EQ(FormatAll(FormatNapLineFrom2015, {June2025}), ReadTextFile(FIXTURES_DIR "/napfile/Line2025.txt"));
}

TEST_F(NapFileLinesTest, TheRecordIsNotChanged) {
  const NapRecord record = MakeRecord(January2011);
  NapRecord copy = record;
  std::string line;
  // Both layouts run on the same copy, and the byte comparison afterwards catches a change to any
  // byte of it.
  ASSERT_GT(FormatNapLineBefore2015(line, copy), 0u);
  ASSERT_GT(FormatNapLineFrom2015(line, copy), 0u);
  EXPECT_EQ(std::memcmp(&copy, &record, sizeof record), 0);
}

TEST_F(NapFileLinesTest, RecordsWithoutALine) {
  struct Case {
    const char* name;
    void (*spoil)(NapRecord& record);
  };
  const Case cases[] = {
      {"no contractor", [](NapRecord& r) { r.CitizenId = 0; }},
      {"an unknown contractor", [](NapRecord& r) { r.CitizenId = 7; }},
      {"an unknown assignor", [](NapRecord& r) { r.EmployerId = 2; }},
      {"no assignors at all", [](NapRecord&) { EmployersTable->Clear(); }},
      {"month 0", [](NapRecord& r) { r.Month = 0; }},
      {"month 13", [](NapRecord& r) { r.Month = 13; }},
      {"no insured kind", [](NapRecord& r) { r.InsuredKind = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (LineFormatter format : {FormatNapLineBefore2015, FormatNapLineFrom2015}) {
      NapRecord record = MakeRecord(March2016);
      c.spoil(record);
      // Starting from a non-empty line shows that a formatter returning 0 clears its output rather
      // than leaving what it held.
      std::string line = "old";
      EXPECT_EQ(format(line, record), 0u);
      EXPECT_EQ(line, "");
    }
  }
}

// A contractor imported with a control byte, a CR LF and 0x98 in his texts
// still gives one line, in both layouts, with blanks and '?' for them.
TEST_F(NapFileLinesTest, TextsWithBytesOutsideTheFormatStayOnTheirLine) {
  // Citizen 1's stored row is edited in place, so the formatter meets the spoiled texts through
  // its usual lookup by id.
  for (int32_t i = 0; i < CitizensCount; ++i) {
    if (CitizensData[i].Id != 1) continue;
    Put(CitizensData[i].Name, Cp("Георги Стоянов ") + kUnprintableText);
    Put(CitizensData[i].Address, kUnprintableText);
    Put(CitizensData[i].PersonalNumber, "80010\r\n234");
  }
  for (LineFormatter format : {FormatNapLineBefore2015, FormatNapLineFrom2015}) {
    std::string line;
    ASSERT_GT(format(line, MakeRecord(December2010)), 0u);
    EXPECT_TRUE(IsOneCleanLine(line)) << line;
    EXPECT_NE(line.find("\"" + kUnprintableTextShown + "\","), std::string::npos) << line;
    // The CR and the LF in the personal number each come out as one blank, so the ten characters
    // stay on the same line.
    EXPECT_NE(line.find("\"80010  234\","), std::string::npos) << line;
  }
}

// Each appender adds one field and its trailing comma, except the maker's number, which ends the
// line with CR LF.
TEST(NapFileFields, Forms) {
  struct Case {
    const char* name;
    void (*append)(std::string& line);
    std::string expected;
  };
  // As the expected strings show, negative integers and amounts give an empty field. Text is
  // upper-cased, a double quote becomes a single quote and a comma becomes a blank.
  const Case cases[] = {
      {"an integer", [](std::string& l) { AppendNapInt(2025, l); }, "2025,"},
      {"a negative integer", [](std::string& l) { AppendNapInt(-1, l); }, ","},
      // Single precision first: 1234.565 is 1234.5649 there, so it is not
      // rounded up as the double would be; 2.675 likewise.
      {"an amount through single precision", [](std::string& l) { AppendNapAmount(1234.565, l); }, "1234.56,"},
      {"another amount through single precision", [](std::string& l) { AppendNapAmount(2.675, l); }, "2.67,"},
      {"an exact half cent rounds to even", [](std::string& l) { AppendNapAmount(0.125, l); }, "0.12,"},
      {"a zero amount", [](std::string& l) { AppendNapAmount(0, l); }, "0.00,"},
      {"a large amount", [](std::string& l) { AppendNapAmount(98765.25, l); }, "98765.25,"},
      {"a negative amount", [](std::string& l) { AppendNapAmount(-0.01, l); }, ","},
      {"a text with quotes, a comma and small letters",
       [](std::string& l) { AppendNapText(Cp("иван \"Ванката\", petrov"), l); }, Cp("\"ИВАН 'ВАНКАТА'  PETROV\",")},
      {"every small Cyrillic letter",
       [](std::string& l) { AppendNapText(Cp("абвгдежзийклмнопрстуфхцчшщъьюя"), l); },
       Cp("\"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ\",")},
      {"an empty text", [](std::string& l) { AppendNapText("", l); }, "\"\","},
      {"an EGN", [](std::string& l) { AppendNapPersonalNumber("8001011234", l, false); }, "\"8001011234\",0,"},
      {"an LNCh", [](std::string& l) { AppendNapPersonalNumber("1001234567", l, true); }, "\"1001234567\",2,"},
      {"a number of 9 characters", [](std::string& l) { AppendNapPersonalNumber("123456789", l, false); },
       "\"\",0,"},
      {"the maker's number", [](std::string& l) { AppendNapMakerNumber(l); }, "\"175320864\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading "x," shows that each appender adds to the line and leaves what it already held.
    std::string line = "x,";
    c.append(line);
    EXPECT_EQ(line, "x," + c.expected);
  }
}

// As the cases show, the family part is whatever follows the first two words, and the initials are
// the first letters of those two words. One or two words give no family part, and an empty name
// gives neither.
TEST(NapFileFields, NameParts) {
  struct Case {
    const char* name;
    std::string family;
    std::string initials;
  };
  const Case cases[] = {
      {"Георги Стоянов Тодоров", "Тодоров", "ГС"},
      {"Мария Колева", "", "МК"},
      {"Анна", "", "А"},
      {"Иван Петров Иванов-Шишманов", "Иванов-Шишманов", "ИП"},
      {"Ана Мария Ива Петрова", "Ива Петрова", "АМ"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FamilyNamePart(Cp(c.name)), Cp(c.family));
    EXPECT_EQ(NameInitials(Cp(c.name)), Cp(c.initials));
  }
}

}  // namespace
