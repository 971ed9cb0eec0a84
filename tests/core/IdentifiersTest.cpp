/*
 * Tests the identifier checks: EGN validity and the birth date read from it, IBAN validity, IBAN
 * check digits and the modulo-97 remainder, hex numbers, and dot-separated number lists. The IBAN,
 * hex and dotted-list checks take the text by reference and rewrite it when valid, so they share
 * InPlaceCase and ExpectInPlaceCheck, which run a check on a copy and compare the rewritten text
 * only after a valid result.
 */
#include "core/Identifiers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A check that trims or rewrites its text in place.
struct InPlaceCase {
  const char* name;
  std::string text;
  bool valid;
  std::string stored;  // the text after a valid check
};

// Works on a copy so each case stays const; after a refused check the text is not looked at.
void ExpectInPlaceCheck(bool (*check)(std::string&), const InPlaceCase& c) {
  SCOPED_TRACE(c.name);
  std::string text = c.text;
  EXPECT_EQ(check(text), c.valid);
  if (c.valid) {
    EXPECT_EQ(text, c.stored);
  }
}

}  // namespace

TEST(Egn, ValidityAndBirthDate) {
  struct Case { const char* name; std::string egn; bool valid; int day, month, year; };
  // Month codes 01-12 give years 19xx and 41-52 give 20xx with the month code minus 40, so
  // "0545..." reads 15 May 2005; codes 00, 25, 40 and 53 are refused, as are days the month lacks.
  // When the check remainder is 10 the last digit must be 0.
  const Case cases[] = {
      {"1975, check remainder 10 needs 0", "7501010010", true, 1, 1, 1975},
      {"remainder 10 with last digit 1", "7501010011", false, 0, 0, 0},
      {"May 2005 (month code 45)", "0545151239", true, 15, 5, 2005},
      {"wrong check digit", "0545151238", false, 0, 0, 0},
      {"December 2075 (month code 52)", "7552301232", true, 30, 12, 2075},
      {"January 2075 (month code 41)", "7541011231", true, 1, 1, 2075},
      {"29 February 1900", "0002291230", true, 29, 2, 1900},
      {"1999", "9901019993", true, 1, 1, 1999},
      {"month code 25", "1025301235", false, 0, 0, 0},
      {"month code 40", "0540011234", false, 0, 0, 0},
      {"month code 00", "0500011235", false, 0, 0, 0},
      {"month code 53", "0553011235", false, 0, 0, 0},
      {"30 February", "7502301236", false, 0, 0, 0},
      {"31 November", "2411311234", false, 0, 0, 0},
      {"nine digits", "750101001", false, 0, 0, 0},
      {"eleven digits", "75010100100", false, 0, 0, 0},
      {"letter", "75010100a0", false, 0, 0, 0},
      {"blank", "750101001 ", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidEgn(c.egn), c.valid);
    // Starting at -1 shows that a refused EGN sets day, month and year to 0 instead of leaving
    // them.
    int day = -1, month = -1, year = -1;
    EXPECT_EQ(BirthDateFromEgn(c.egn, day, month, year), c.valid);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
  }
}

TEST(Iban, Validity) {
  // Valid text is trimmed and put in capitals; empty or blank text passes as an empty IBAN. A
  // Bulgarian IBAN has exactly 22 characters, so 21 and 23 are refused, as are an inner blank, a
  // hyphen and a non-Latin letter.
  const InPlaceCase cases[] = {
      {"Bulgarian", "BG80BNBG96611020345678", true, "BG80BNBG96611020345678"},
      {"British", "GB82WEST12345698765432", true, "GB82WEST12345698765432"},
      {"small letters are stored in capitals", "bg18rzbb91550123456789", true, "BG18RZBB91550123456789"},
      {"trimmed", " \tBG80BNBG96611020345678 ", true, "BG80BNBG96611020345678"},
      {"empty", "", true, ""},
      {"only blanks", "   ", true, ""},
      {"wrong check digits", "BG81BNBG96611020345678", false, ""},
      {"swapped digits", "BG80BNBG96611020345687", false, ""},
      {"21 characters", "BG80BNBG9661102034567", false, ""},
      {"23 characters", "BG80BNBG966110203456789", false, ""},
      {"inner blank", "BG80 BNBG9661102034567", false, ""},
      {"hyphen", "BG80-BNBG9661102034567", false, ""},
      {"Cyrillic letter", "BG80BNBG96611020345\xC0""78", false, ""},
  };
  for (const InPlaceCase& c : cases) ExpectInPlaceCheck(IsValidIban, c);
}

TEST(Iban, CheckDigitsAndModulo97) {
  // The digits are worked out from the rest of the IBAN with its own check digits ignored, so "00"
  // and "80" both give 80; an empty string gives 98, that is 98 minus a zero remainder.
  EXPECT_EQ(IbanCheckDigits("BG00BNBG96611020345678"), 80);
  EXPECT_EQ(IbanCheckDigits("BG80BNBG96611020345678"), 80);  // its own digits do not count
  EXPECT_EQ(IbanCheckDigits("GB00WEST12345698765432"), 82);
  EXPECT_EQ(IbanCheckDigits("BG00UNCR70001519562303"), 16);
  EXPECT_EQ(IbanCheckDigits(""), 98);

  struct Case { const char* digits; int remainder; };
  const Case cases[] = {
      {"0", 0}, {"97", 0}, {"98", 1}, {"00012", 12}, {"", 0}, {"9999", 8},
      {"123456789012345678901234567890", 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(Mod97Digits(c.digits), c.remainder);
  }
}

TEST(HexNumbers, Validity) {
  // The optional "0x" prefix takes a lowercase x only, right after a leading 0, and may stand
  // alone; any other x, a G or an inner blank is refused.
  const InPlaceCase cases[] = {
      {"trimmed", " 0x1F ", true, "0x1F"}, {"both cases", "DEADbeef09", true, "DEADbeef09"},
      {"empty", "", true, ""},             {"only blanks", "   ", true, ""},
      {"prefix alone", "0x", true, "0x"},  {"x after 1", "1x", false, ""},
      {"x first", "x1", false, ""},        {"two x", "0xx", false, ""},
      {"capital X", "0X1F", false, ""},    {"G", "12G", false, ""},
      {"inner blank", "1 2", false, ""},
  };
  for (const InPlaceCase& c : cases) ExpectInPlaceCheck(IsHexNumber, c);
}

TEST(DottedNumberLists, ValidityAndRewriting) {
  // Blanks and points both separate numbers and a run of them becomes one point; a number 0, a
  // comma, a letter or a point at either end is refused, while blanks at the ends are trimmed.
  const InPlaceCase cases[] = {
      {"blanks and points", "3 12. 7", true, "3.12.7"}, {"already dotted", "1.2.3", true, "1.2.3"},
      {"one number", " 5 ", true, "5"},                 {"empty", "", true, ""},
      {"two points", "1..2", true, "1.2"},              {"two blanks", "1  2", true, "1.2"},
      {"comma", "1,2", false, ""},                      {"zero", "1.0.2", false, ""},
      {"only zero", "0", false, ""},                    {"point first", ".1", false, ""},
      {"point last", "1.", false, ""},                  {"letter", "1a2", false, ""},
  };
  for (const InPlaceCase& c : cases) ExpectInPlaceCheck(IsDottedNumberList, c);
}
