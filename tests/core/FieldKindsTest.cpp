/*
 * Tests the field-kind rules of core/FieldKinds.h: CheckFieldText, which accepts or refuses a
 * typed text for a kind and rewrites an accepted one into its stored form, together with the
 * number writer and reader, the sort comparator and the date-part splitter. Most tests are tables
 * of CheckCase rows run through ExpectChecks. The random tests compare FormatNumber with snprintf
 * and TextToDouble with from_chars over hundreds of thousands of values drawn from fixed seeds, so
 * a failure repeats on every run. One test switches the C locale to show that none of these
 * functions follow it.
 */
#include "core/FieldKinds.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/Money.h"
#include "support/Cp1251.h"
#include "support/ScopedLocale.h"

namespace {

// One row of a CheckFieldText table. The name only labels the trace, and stored is compared only
// when valid is true, so refused rows leave it empty.
struct CheckCase {
  const char* name;
  int kind;
  std::string text;
  bool valid;
  std::string stored;  // the text after a valid check
};

// Works on a copy because CheckFieldText rewrites the text it is given; the call must answer 1 for
// an accepted text and 0 for a refused one.
void ExpectChecks(const CheckCase& c) {
  SCOPED_TRACE(c.name);
  std::string text = c.text;
  EXPECT_EQ(CheckFieldText(text, c.kind), c.valid ? 1 : 0);
  if (c.valid) {
    EXPECT_EQ(text, c.stored);
  }
}

// Reduces a comparator result to -1, 0 or 1 for kinds whose magnitude the tables do not fix.
int Sign(int order) { return order < 0 ? -1 : (order > 0 ? 1 : 0); }

}  // namespace

TEST(FieldKinds, AnEmptyTextIsValidForEveryKind) {
  // The list includes kinds with no rules, such as 77, 254 and 255; every one must accept an empty
  // text and leave it empty.
  for (const int kind : {0, 1, 2, 3, 4, 5, 9, 10, 12, 19, 20, 21, 31, 32, 33, 40, 50, 77, 100, 254, 255}) {
    SCOPED_TRACE(kind);
    std::string text;
    EXPECT_EQ(CheckFieldText(text, kind), 1);
    EXPECT_EQ(text, "");
  }
}

TEST(FieldKinds, TextsWithoutRulesStayAsTyped) {
  // Kinds without rules accept anything and keep even the outer blanks.
  const CheckCase cases[] = {
      {"kind 0", FieldKind::Text, " any; text ", true, " any; text "},
      {"kind 20", FieldKind::AnyNumber, "abc", true, "abc"},
      {"kind 40", FieldKind::NumberAndLength, "5 x 12", true, "5 x 12"},
      {"unknown kind", 77, " x ", true, " x "},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, PersonNamesGetSingleBlanksAndCapitals) {
  // A run of blanks shrinks to its last character and outer blanks are dropped, so a, space,
  // space, tab, b keeps the tab. A letter after a blank, hyphen, apostrophe or digit becomes a
  // capital, while the rest of the word keeps its case.
  const CheckCase cases[] = {
      {"words and hyphen", FieldKind::PersonName, Cp("  стара   планина-рила  "), true, Cp("Стара Планина-Рила")},
      {"rest of a word keeps its case", FieldKind::PersonName, Cp("иван  ПЕТРОВ"), true, Cp("Иван ПЕТРОВ")},
      {"Latin, apostrophe", FieldKind::PersonName, "mcDonald o'neil", true, "McDonald O'Neil"},
      {"a run keeps its last character", FieldKind::PersonName, "a \t b", true, "A B"},
      {"tab run", FieldKind::PersonName, "a  \tb", true, "A\tB"},
      {"after a digit", FieldKind::PersonName, "3a", true, "3A"},
      {"only blanks", FieldKind::PersonName, "   ", true, ""},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, ChoiceKindsGoByTheFirstCharacter) {
  // Sex and YesNo look only at the first character, in either case, and store one fixed word. A
  // leading blank or a Latin letter is refused, and YesNo stores Не for a Cyrillic text such as
  // нищо.
  const CheckCase cases[] = {
      {"м", FieldKind::Sex, Cp("м"), true, Cp("Мъж")},
      {"any word starting with м", FieldKind::Sex, Cp("Мария"), true, Cp("Мъж")},
      {"жена", FieldKind::Sex, Cp("жена"), true, Cp("Жена")},
      {"Ж", FieldKind::Sex, Cp("Ж"), true, Cp("Жена")},
      {"other letter", FieldKind::Sex, Cp("х"), false, ""},
      {"Latin m", FieldKind::Sex, "m", false, ""},
      {"leading blank", FieldKind::Sex, Cp(" м"), false, ""},
      {"да", FieldKind::YesNo, Cp("да"), true, Cp("Да")},
      {"Не", FieldKind::YesNo, Cp("Не"), true, Cp("Не")},
      {"нищо", FieldKind::YesNo, Cp("нищо"), true, Cp("Не")},
      {"yes", FieldKind::YesNo, "yes", false, ""},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, DigitsHexIbanAndIdentifiers) {
  // Digits and Hex trim outer blanks but Egn does not. IBAN is trimmed, made upper case and
  // checked by its check digits, so BG81 fails where BG80 passes. UpperNoBlanks drops every blank
  // and refuses a text of blanks alone, which Digits accepts as empty. DottedList treats blanks as
  // dots and refuses a zero element.
  const CheckCase cases[] = {
      {"digits trimmed", FieldKind::Digits, " 0123 ", true, "0123"},
      {"digits with a letter", FieldKind::Digits, "12a", false, ""},
      {"digits with a sign", FieldKind::Digits, "-1", false, ""},
      {"digits, only blanks", FieldKind::Digits, "   ", true, ""},
      {"EGN", FieldKind::Egn, "7501010010", true, "7501010010"},
      {"EGN is not trimmed", FieldKind::Egn, " 7501010010", false, ""},
      {"hex", FieldKind::Hex, " 0x1F ", true, "0x1F"},
      {"hex 1x", FieldKind::Hex, "1x", false, ""},
      {"IBAN", FieldKind::Iban, " bg80bnbg96611020345678 ", true, "BG80BNBG96611020345678"},
      {"IBAN check digits", FieldKind::Iban, "BG81BNBG96611020345678", false, ""},
      {"upper case without blanks", FieldKind::UpperNoBlanks, Cp(" ab в\t1 "), true, Cp("ABВ1")},
      {"upper case, only blanks", FieldKind::UpperNoBlanks, " \t ", false, ""},
      {"dotted list", FieldKind::DottedList, "3 12. 7", true, "3.12.7"},
      {"dotted list with a zero", FieldKind::DottedList, "1.0.2", false, ""},
      {"identifier", FieldKind::Identifier, Cp("Име_2b"), true, Cp("Име_2b")},
      {"identifier with a hyphen", FieldKind::Identifier, "a-b", false, ""},
      {"identifier with ё", FieldKind::Identifier, Cp("ё"), false, ""},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, DecimalTexts) {
  // Kind 10 takes no decimals, 12 two, 13 three and 19 nine. A comma reads as a point and the
  // stored text is padded to the kind's decimals; more decimals than allowed are refused, not
  // rounded. A lone point or sign stands for zero, and a sign counts only in front.
  const CheckCase cases[] = {
      {"comma", 12, "12,5", true, "12.50"},
      {"three decimals for two", 12, "1.234", false, ""},
      {"sign", 12, "-3", true, "-3.00"},
      {"plus sign", 12, "+1.5", true, "1.50"},
      {"sign not first", 12, "1-", false, ""},
      {"second point", 12, "1.2.3", false, ""},
      {"point and comma", 12, "1.2,3", false, ""},
      {"lone point", 12, ".", true, "0.00"},
      {"lone sign", 12, "-", true, "0.00"},
      {"point at the end", 12, "5.", true, "5.00"},
      {"point at the start", 12, ",5", true, "0.50"},
      {"exponent", 12, "1e3", false, ""},
      {"inner blank", 12, "1 5", false, ""},
      {"leading blank", 12, " 5", false, ""},
      {"kind 10 reads 007", 10, "007", true, "7"},
      {"kind 10 refuses a point", 10, "1.0", false, ""},
      {"kind 10 refuses a comma", 10, "1,0", false, ""},
      {"kind 13", 13, "0,125", true, "0.125"},
      {"kind 19", 19, "1,123456789", true, "1.123456789"},
      {"kind 19 ten decimals", 19, "1,1234567891", false, ""},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, CheckDecimalTextLeavesAnInvalidTextAlone) {
  // CheckDecimalText answers 1 for a refused text and 0 for an accepted one, the reverse of
  // CheckFieldText, and it leaves a refused text unchanged.
  std::string text = "1,2,3";
  EXPECT_EQ(CheckDecimalText(12, text), 1);
  EXPECT_EQ(text, "1,2,3");
  text = "7,5";
  EXPECT_EQ(CheckDecimalText(11, text), 0);
  EXPECT_EQ(text, "7.5");
  // AnyNumber gets 1 even for a plain 7.
  text = "7";
  EXPECT_EQ(CheckDecimalText(FieldKind::AnyNumber, text), 1);
}

TEST(FieldKinds, TimesOfDay) {
  // Numbers separated by colons or blanks fill hour, minute and second in turn, and a fourth
  // number replaces the second. Missing parts become 00, and the text must begin with a digit.
  const CheckCase cases[] = {
      {"hour only", FieldKind::Time, "7", true, "07:00:00"},
      {"24", FieldKind::Time, "24", true, "24:00:00"},
      {"24:01", FieldKind::Time, "24:01", false, ""},
      {"second of 75", FieldKind::Time, "12:30:75", false, ""},
      {"minute of 60", FieldKind::Time, "12:60", false, ""},
      {"full stop", FieldKind::Time, "12.30", false, ""},
      {"blanks between", FieldKind::Time, "  9 5", true, "09:05:00"},
      {"a fourth number replaces the second", FieldKind::Time, "1:2:3:4", true, "01:02:04"},
      {"colon first", FieldKind::Time, ":5", false, ""},
      {"tab first", FieldKind::Time, "\t7", false, ""},
      {"letter", FieldKind::Time, "7h", false, ""},
      {"full time", FieldKind::Time, "23:59:59", true, "23:59:59"},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, TypedDates) {
  // Years 0 to 50 become 2000 to 2050 and 51 to 99 become 1951 to 1999, while 100 stays year 100.
  // A missing year gives 2000, and text after the year is ignored. A run of zeros fills no part:
  // 1.0.2.2025 reads as day 1, month 2, year 2025, and 00.05.2020 is refused.
  const CheckCase cases[] = {
      {"two-digit year 3", FieldKind::Date, "1.2.3", true, "01.02.2003"},
      {"two-digit year 75", FieldKind::Date, "1.2.75", true, "01.02.1975"},
      {"year 50", FieldKind::Date, "1.2.50", true, "01.02.2050"},
      {"year 51", FieldKind::Date, "1.2.51", true, "01.02.1951"},
      {"year 100 stays", FieldKind::Date, "1.2.100", true, "01.02.0100"},
      {"no year", FieldKind::Date, "15.3", true, "15.03.2000"},
      {"no month", FieldKind::Date, "15", false, ""},
      {"31 April", FieldKind::Date, "31.4.2025", false, ""},
      {"leading zeros fill nothing", FieldKind::Date, "00.05.2020", false, ""},
      {"a zero run is skipped", FieldKind::Date, "1.0.2.2025", true, "01.02.2025"},
      {"leading blank and slashes", FieldKind::Date, " 7/8/2025", true, "07.08.2025"},
      {"5.3.26", FieldKind::Date, "5.3.26", true, "05.03.2026"},
      {"29 February 1900", FieldKind::Date, "29.2.1900", true, "29.02.1900"},
      {"29 February 2023", FieldKind::Date, "29.2.23", false, ""},
      {"text after the year", FieldKind::Date, "5.3.2026 x 9", true, "05.03.2026"},
      {"letter first", FieldKind::Date, "x5.3", false, ""},
      {"month 13", FieldKind::Date, "1.13.2025", false, ""},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

// A date typed key by key passes through texts that CheckFieldText
// completes into dates of other years; only a year written out is the
// user's.
TEST(FieldKinds, WritesOutDateYear) {
  // A year counts as written out only when it has four or more digits, five included. A missing or
  // shorter year does not count, even where CheckFieldText would complete it.
  const struct {
    const char* text;
    bool writtenOut;
  } cases[] = {
      {"23.12.2025", true}, {"5.1.2026", true}, {" 7/8/2025", true},  {"1.0.2.2025", true}, {"23.12.20251", true},
      {"", false},          {"2", false},       {"23.1", false},      {"23.12.", false},    {"23.12.2", false},
      {"23.12.20", false},  {"23.12.202", false}, {"5.1.26", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WritesOutDateYear(c.text), c.writtenOut) << '"' << c.text << '"';
}

TEST(FieldKinds, DurationsAndPeriods) {
  // A Duration number takes its unit from the letter after it, in either case. Parts are written
  // as hours, minutes, seconds, and zero parts are left out. A number without a letter fills the
  // next free part, starting from hours, and a fourth bare number replaces seconds. Period reads
  // years, months and days the same way, skips other words and does not take ч as a unit.
  const CheckCase cases[] = {
      {"90м", FieldKind::Duration, Cp("90м"), true, Cp("90 м")},
      {"hours and minutes", FieldKind::Duration, Cp("1ч 30м"), true, Cp("1 ч 30 м")},
      {"capital letters", FieldKind::Duration, Cp("1Ч 30М"), true, Cp("1 ч 30 м")},
      {"number without letter", FieldKind::Duration, "5", true, Cp("5 ч")},
      {"letters in any order", FieldKind::Duration, Cp("30с 2ч"), true, Cp("2 ч 30 с")},
      {"numbers fill the parts in turn", FieldKind::Duration, "1 2 3 4", true, Cp("1 ч 2 м 4 с")},
      {"after a lettered part", FieldKind::Duration, Cp("2м 7"), true, Cp("7 ч 2 м")},
      {"nothing above 0", FieldKind::Duration, "0", true, ""},
      {"letter first", FieldKind::Duration, Cp("ч"), false, ""},
      {"1г 6м", FieldKind::Period, Cp("1г 6м"), true, Cp("1 г 6 м")},
      {"days", FieldKind::Period, Cp("10д"), true, Cp("10 д")},
      {"with other words", FieldKind::Period, Cp("1 г. и 2 д."), true, Cp("1 г 2 д")},
      {"period ignores ч", FieldKind::Period, Cp("3ч"), true, Cp("3 г")},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, MalformedTextsAreInvalidAndSafe) {
  // The inputs probe size and range: runs of 259 characters, every byte from 0x80 to 0xFF, and a
  // 23-digit number far past any int. All rows but the last two must be refused.
  const std::string nines(259, '9');
  const std::string letters(259, 'x');
  std::string highBytes;
  for (int b = 0x80; b <= 0xFF; ++b) highBytes += static_cast<char>(b);
  const std::string huge = "99999999999999999999999";
  // For kind 12, 259 nines are refused while 255 zeros before 1,5 pass, so the limit applies to
  // the written result, not to the typed length.
  const CheckCase cases[] = {
      {"date of blanks", FieldKind::Date, "   ", false, ""},
      {"date of high bytes", FieldKind::Date, highBytes, false, ""},
      {"date with a huge day", FieldKind::Date, huge + ".1.2025", false, ""},
      {"date with a huge month", FieldKind::Date, "1." + huge + ".2025", false, ""},
      {"date of 259 digits", FieldKind::Date, nines, false, ""},
      {"time of blanks", FieldKind::Time, "   ", false, ""},
      {"time with a huge hour", FieldKind::Time, huge, false, ""},
      {"time with a huge second", FieldKind::Time, "1:1:" + huge, false, ""},
      {"time of high bytes", FieldKind::Time, highBytes, false, ""},
      {"EGN of 259 digits", FieldKind::Egn, nines, false, ""},
      {"EGN of high bytes", FieldKind::Egn, highBytes.substr(0, 10), false, ""},
      {"sex of blanks", FieldKind::Sex, "   ", false, ""},
      {"yes/no of high bytes", FieldKind::YesNo, highBytes, false, ""},
      {"digits of letters", FieldKind::Digits, letters, false, ""},
      {"digits with No", FieldKind::Digits, "12\xB9", false, ""},
      {"hex of high bytes", FieldKind::Hex, highBytes, false, ""},
      {"decimal of blanks", 12, "   ", false, ""},
      {"decimal of high bytes", 12, highBytes, false, ""},
      {"decimal too long when written", 12, nines, false, ""},
      {"decimal longer than a field", 10, "1" + std::string(259, '0'), false, ""},
      {"duration of blanks", FieldKind::Duration, "   ", false, ""},
      {"period of high bytes", FieldKind::Period, highBytes, false, ""},
      {"IBAN of 259 characters", FieldKind::Iban, letters, false, ""},
      {"IBAN of high bytes", FieldKind::Iban, highBytes.substr(0, 22), false, ""},
      {"upper case of controls", FieldKind::UpperNoBlanks, "\x01\x02", false, ""},
      {"dotted list of high bytes", FieldKind::DottedList, highBytes, false, ""},
      {"identifier of high bytes", FieldKind::Identifier, highBytes, false, ""},
      // Long but well-formed texts stay valid.
      {"decimal of 259 characters", 12, std::string(255, '0') + "1,5", true, "1.50"},
      {"one huge number is a list", FieldKind::DottedList, nines, true, nines},
  };
  for (const CheckCase& c : cases) ExpectChecks(c);
}

TEST(FieldKinds, FormatNumber) {
  struct Case { int kind; double value; const char* text; };
  // Kind 0 writes only the digits it needs, so 1e-10 comes out as 0; kinds 10 to 19 write a fixed
  // count of decimals, and kind 20 writes exponent form. 136.125 is an exact tie and goes to the
  // even 136.12, while 2.675 is held just below its written value and gives 2.67.
  const Case cases[] = {
      {0, 12.5, "12.5"},          {0, 3, "3"},
      {0, 0.1, "0.1"},            {0, -2.25, "-2.25"},
      {0, 1e-10, "0"},            {0, 1234567.123456789, "1234567.123456789"},
      {5, 100, "100"},            {10, 7, "7"},
      {10, 2.5, "2"},             {12, 1234.5, "1234.50"},
      {12, 136.125, "136.12"},    {12, 2.675, "2.67"},
      {12, -3, "-3.00"},          {19, 0.1, "0.100000000"},
      {20, 1234.5, "1.234500e+03"}, {20, 0, "0.000000e+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + c.text);
    EXPECT_EQ(FormatNumber(c.kind, c.value), c.text);
  }
}

// Amounts with up to three decimals are written without printf; they must
// still round exactly as "%.Nf" does, ties to even included.
TEST(FieldKinds, FewDecimalsRoundAsPrintfDoes) {
  struct Case { int kind; double value; const char* text; };
  // Ties go to even, as in 0.125 to 0.12 and 0.5 to 0. Negative zero keeps its sign, and 99.95
  // carries into a new digit.
  const Case cases[] = {
      {12, 0.125, "0.12"},    {12, 0.375, "0.38"},      {12, 1.005, "1.00"},
      {12, -0.001, "-0.00"},  {12, -0.0, "-0.00"},      {10, 3.5, "4"},
      {10, 0.5, "0"},         {13, 9.9, "9.900"},       {11, 99.95, "100.0"},
      {12, 999999999999999.9, "999999999999999.88"},  // beyond the shortcut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.kind, c.value), c.text);
  }
  // The fixed seed gives the same values on every run. Magnitudes run from 10^-4 to 10^15, signs
  // alternate, and i % 4 picks 0 to 3 decimals, with Decimal + decimals as the matching kind.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-4, 15);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
    const int decimals = i % 4;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    ASSERT_EQ(FormatNumber(FieldKind::Decimal + decimals, value), expected) << value;
  }
}

// The writer rounds most amounts from their product with the power of ten
// and only near a tie from the exact value: the values a few ulps around
// the ties and the whole units, of every size up to the shortcut's limit
// and beyond the product's exactness (2^50), must all print as printf does.
TEST(FieldKinds, FewDecimalsRoundNearTiesAsPrintfDoes) {
  // Powers of ten for 0 to 3 decimals, which turn a whole count of the smallest units into an
  // amount.
  static constexpr double kScale[] = {1, 10, 100, 1000};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> magnitude(0, 15);
  for (int i = 0; i < 100000; ++i) {
    const int decimals = i % 4;
    const double units = std::floor(std::pow(10.0, magnitude(random)));
    // Built from a whole count of units: the exact tie half a unit up, the whole unit itself,
    // points just off the tie, and a value above 2^50, where the product with the scale is no
    // longer exact.
    const double around[] = {(units + 0.5) / kScale[decimals], units / kScale[decimals],
                             (units + 0.4) / kScale[decimals], (units + 0.6) / kScale[decimals],
                             (0x1p50 + units) / kScale[decimals]};
    for (double value : around) {
      // Three steps toward zero, then seven checks stepping upward, cover every double from three
      // ulps below to three ulps above.
      for (int step = 0; step < 3; ++step) value = std::nextafter(value, 0.0);
      for (int step = 0; step < 7; ++step, value = std::nextafter(value, 1e300)) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        ASSERT_EQ(FormatNumber(FieldKind::Decimal + decimals, value), expected) << value;
      }
    }
  }
}

TEST(FieldKinds, TextToDoubleReadsTheLeadingNumber) {
  struct Case { const char* text; double value; };
  // Leading blanks and tabs are skipped, and reading stops at the first character that cannot
  // continue the number. No number, or one out of range like 1e999, gives 0. Exponents are read
  // here, although CheckFieldText refuses them.
  const Case cases[] = {
      {" 12.5x", 12.5}, {"+3", 3},  {"-.5", -0.5}, {"abc", 0}, {"", 0},
      {".", 0},         {"+-3", 0}, {"1e3", 1000}, {"1e999", 0}, {"\t7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToDouble(c.text), c.value);
  }
}

// Plain decimals take a shortcut; it must read every one exactly as the
// general conversion does.
TEST(FieldKinds, TextToDoubleReadsPlainDecimalsExactly) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    // Up to 18 digits, a minus on every third text, and a point before digit index point only when
    // it lies strictly inside, so 0 or digits means a whole number.
    const int digits = 1 + static_cast<int>(random() % 18);
    std::string text = i % 3 == 0 ? "-" : "";
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double expected = 0;
    // from_chars rounds correctly and ignores the locale, so it serves as the reference.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(TextToDouble(text), expected) << text;
  }
}

TEST(FieldKinds, NumbersIgnoreTheCLocale) {
  // Within the scope the C locale writes a decimal comma. The ASSERT confirms the locale took
  // effect before the calls below are checked for still writing and reading a point.
  const ScopedLocale locale("bg_BG.UTF-8");
  ASSERT_TRUE(locale.Active()) << "the bg_BG.UTF-8 locale is missing";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.2f", 1.5);
  ASSERT_STREQ(printed, "1,50");  // the locale is really in force

  EXPECT_EQ(FormatNumber(0, 12.5), "12.5");
  EXPECT_EQ(FormatNumber(12, 1234.5), "1234.50");
  EXPECT_EQ(FormatNumber(20, 1234.5), "1.234500e+03");
  EXPECT_EQ(FormatMoney(1234.5), "1234.50");
  // RoundToCents carries 2.675 up to 2.68, where FormatNumber alone gave 2.67 above.
  EXPECT_EQ(FormatMoney(RoundToCents(2.675)), "2.68");
  EXPECT_DOUBLE_EQ(RoundToCents(2.675), 2.68);
  EXPECT_EQ(TextToDouble("1.25"), 1.25);
  std::string typed = "1,5";
  EXPECT_EQ(CheckDecimalText(12, typed), 0);
  EXPECT_EQ(typed, "1.50");
  EXPECT_GT(CompareByKind(12, "1.5", "1.25", false), 0);
}

TEST(FieldKinds, CompareByKind) {
  struct Case { const char* name; int kind; std::string a, b; bool descending; int order; };
  // Empty texts sort last in both directions, and descending negates every other result. Byte-wise
  // kinds answer the byte difference, so a against c gives -2 and a prefix gives minus the next
  // byte. Numeric kinds compare values, and NumberAndLength then puts the shorter text first.
  // Dates not in the full two-two-four digit shape sort last. Identifiers compare digit runs as
  // numbers and _ as a blank. Hex, IBAN and unknown kinds leave every pair equal.
  const Case cases[] = {
      {"empty after text", 0, "", "a", false, 1},
      {"empty after text, descending", 0, "", "a", true, 1},
      {"text before empty, descending", 0, "a", "", true, -1},
      {"both empty", 0, "", "", true, 0},
      {"empty last for a kind without order", FieldKind::Hex, "", "a", false, 1},
      {"bytes", 0, "a", "c", false, -2},
      {"bytes, descending", 0, "a", "c", true, 2},
      {"capital before small", 0, "Z", "a", false, 'Z' - 'a'},
      {"Latin before Cyrillic", 0, "z", Cp("А"), false, 'z' - 0xC0},
      {"prefix first", 2, "ab", "abc", false, -'c'},
      {"equal", 5, "123", "123", false, 0},
      {"numbers", 12, "9.50", "10.00", false, -1},
      {"numbers, descending", 12, "9.50", "10.00", true, 1},
      {"equal numbers", 10, "1.0", "1", false, 0},
      {"scientific", FieldKind::AnyNumber, "1e3", "999", false, 1},
      {"number, then shorter", FieldKind::NumberAndLength, "5", "5.0", false, -1},
      {"number, then shorter, descending", FieldKind::NumberAndLength, "5", "5.0", true, 1},
      {"number decides before length", FieldKind::NumberAndLength, "6", "5.00", false, 1},
      {"same number and length", FieldKind::NumberAndLength, "5ab", "5cd", false, 0},
      {"times", FieldKind::Time, "9:05:00", "10:00:00", false, -1},
      {"times by second", FieldKind::Time, "10:00:01", "10:00:00", false, 1},
      {"dates by month", FieldKind::Date, "01.02.2025", "31.01.2025", false, 1},
      {"dates by year", FieldKind::Date, "31.12.2024", "01.01.2025", false, -1},
      {"dates by year, descending", FieldKind::Date, "31.12.2024", "01.01.2025", true, 1},
      {"dates by day", FieldKind::Date, "02.01.2025", "01.01.2025", false, 1},
      {"same date", FieldKind::Date, "01.01.2025", "01.01.2025", false, 0},
      {"short date last", FieldKind::Date, "1.1.2025", "01.01.2025", false, 1},
      {"short date last, descending", FieldKind::Date, "1.1.2025", "01.01.2025", true, 1},
      {"long date last, descending", FieldKind::Date, "01.01.2025", "01.01.20255", true, -1},
      {"two malformed dates", FieldKind::Date, "1.1.25", "2.2", false, 0},
      {"hours before minutes", FieldKind::Duration, Cp("2 ч"), Cp("90 м"), false, 1},
      {"minutes", FieldKind::Duration, Cp("1 ч 5 м"), Cp("1 ч 10 м"), false, -1},
      {"years before months", FieldKind::Period, Cp("1 г"), Cp("11 м"), false, 1},
      {"lists number by number", FieldKind::DottedList, "3.12.7", "3.2.9", false, 1},
      {"shorter list first", FieldKind::DottedList, "1.2", "1.2.1", false, -1},
      {"shorter list first, descending", FieldKind::DottedList, "1.2", "1.2.1", true, 1},
      {"equal lists", FieldKind::DottedList, "1.2", "1 2", false, 0},
      {"natural order", FieldKind::Identifier, "a9", "a10", false, -1},
      {"natural order, descending", FieldKind::Identifier, "a9", "a10", true, 1},
      {"underscore as blank", FieldKind::Identifier, "a_b", "a!b", false, -1},
      {"shorter identifier first", FieldKind::Identifier, "ab", "abc", false, -1},
      {"identifier bytes", FieldKind::Identifier, "B", "a", false, -1},
      {"hex has no order", FieldKind::Hex, "1", "2", false, 0},
      {"IBAN has no order", FieldKind::Iban, "A", "B", false, 0},
      {"unknown kind has no order", 77, "A", "B", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int order = CompareByKind(c.kind, c.a, c.b, c.descending);
    // Byte-wise kinds answer the difference of the first unequal bytes.
    const bool byteWise = c.kind <= FieldKind::Digits && !c.a.empty() && !c.b.empty();
    EXPECT_EQ(byteWise ? order : Sign(order), c.order);
  }
}

TEST(FieldKinds, SplitDateParts) {
  struct Case { const char* name; int kind; std::string text; int a, b, c; };
  // The three numbers come back as day, month, year, as hour, minute, second, or as the kind's
  // units. A date lets later runs replace the year, while a time ignores a fourth run, and missing
  // parts are 0. A duration stops at a bare number unless a letter follows further on. Capital
  // unit letters do not count, kinds other than Duration and Period use the hour letters, and
  // numbers past int saturate at 2147483647.
  const Case cases[] = {
      {"date", FieldKind::Date, "05.03.2026", 5, 3, 2026},
      {"later runs replace the year", FieldKind::Date, "1/2/3/4", 1, 2, 4},
      {"date without year", FieldKind::Date, "15.3", 15, 3, 0},
      {"time", FieldKind::Time, "12:34:56", 12, 34, 56},
      {"time ignores a fourth run", FieldKind::Time, "12:34:56:78", 12, 34, 56},
      {"hour only", FieldKind::Time, "7", 7, 0, 0},
      {"duration", FieldKind::Duration, Cp("1 ч 30 м"), 1, 30, 0},
      {"duration in any order", FieldKind::Duration, Cp("30 с 2 ч"), 2, 0, 30},
      {"minutes only", FieldKind::Duration, Cp("90м"), 0, 90, 0},
      {"stops at a number without letter", FieldKind::Duration, Cp("5 м 7"), 0, 5, 0},
      {"a letter further on still counts", FieldKind::Duration, Cp("5 м 7 8 с"), 0, 5, 7},
      {"period", FieldKind::Period, Cp("1 г 6 м 3 д"), 1, 6, 3},
      {"capital letters are no units", FieldKind::Period, Cp("2 Г"), 0, 0, 0},
      {"other kinds use hour letters", 0, Cp("4 с"), 0, 0, 4},
      {"empty", FieldKind::Duration, "", 0, 0, 0},
      {"huge numbers saturate", FieldKind::Date, "99999999999.1.2", 2147483647, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 shows that every part is written, even for an empty text.
    int a = -1, b = -1, d = -1;
    SplitDateParts(c.kind, c.text, a, b, d);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.c);
  }
}
