/*
 * Checks the line field writers and readers against tables of cases. Each writer writes into a
 * buffer sized MaxRealFieldLength, and its result is the span from the buffer start to the end
 * pointer it returns. Each reader is given a std::string, and its return value or out-parameters
 * are compared. The writer cases show which values become an empty field, and the reader cases
 * show how loosely text is read, from the first digit on, with clamping or rejection at the
 * limits. EndTextLine is run on a line placed after earlier bytes, to show that it trims only its
 * own line.
 */
#include "core/LineFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace std::string_literals;

namespace {

// What one writer writes, in room for the longest field.
std::string Written(const std::function<char*(char*)>& write) {
  // The buffer is left uninitialised. Only bytes before the returned pointer are read, so a writer
  // that writes nothing yields an empty string.
  char field[MaxRealFieldLength];
  return std::string(field, write(field));
}

}  // namespace

// U writes nothing for 0 while U0 writes "0", and F writes "1" for any nonzero value. The date and
// time writers check the calendar, so 31.02.2024 and 24:01 come out empty while 29.02.2024 and
// 24:00 pass. M keeps two decimals and is empty for zero, negative values and values such as
// 0.004; P keeps three, with 0.0005 empty. G drops trailing zeros and the point and stays within
// 16 characters. T writes ';' as ',' and bytes below 32 as blanks.
TEST(FieldWriters, WriteEachCode) {
  // Each case carries its writer as a lambda, so writers with different signatures share one table
  // and one check.
  struct Case { const char* name; std::function<char*(char*)> write; std::string expected; };
  // The largest double is printed in full, 309 integer digits plus ".00", so MaxRealFieldLength
  // must hold at least those 312 characters for Written not to overrun.
  const Case cases[] = {
      {"U of 0 is empty", [](char* o) { return WriteUintField(o, 0); }, ""},
      {"U", [](char* o) { return WriteUintField(o, 307); }, "307"},
      {"U of the largest id", [](char* o) { return WriteUintField(o, 4294967295u); }, "4294967295"},
      {"U0 of 0", [](char* o) { return WriteUint0Field(o, 0); }, "0"},
      {"F of 0 is empty", [](char* o) { return WriteFlagField(o, 0); }, ""},
      {"F", [](char* o) { return WriteFlagField(o, 1); }, "1"},
      {"F of any set value", [](char* o) { return WriteFlagField(o, 2); }, "1"},
      {"D", [](char* o) { return WriteDateField(o, 2, 3, 2024); }, "02.03.2024"},
      {"D of year 0", [](char* o) { return WriteDateField(o, 1, 1, 0); }, "01.01.0000"},
      {"D of 29.02 in a leap year", [](char* o) { return WriteDateField(o, 29, 2, 2024); }, "29.02.2024"},
      {"D of a five-digit year", [](char* o) { return WriteDateField(o, 31, 12, 65535); }, "31.12.65535"},
      {"D of an invalid date", [](char* o) { return WriteDateField(o, 31, 2, 2024); }, ""},
      {"D of no date", [](char* o) { return WriteDateField(o, 0, 0, 0); }, ""},
      {"time", [](char* o) { return WriteTimeField(o, 14, 5, 0); }, "14:05:00"},
      {"time 24:00", [](char* o) { return WriteTimeField(o, 24, 0, 0); }, "24:00:00"},
      {"invalid time", [](char* o) { return WriteTimeField(o, 24, 1, 0); }, ""},
      {"M", [](char* o) { return WriteMoneyField(o, 1200); }, "1200.00"},
      {"M rounds to cents", [](char* o) { return WriteMoneyField(o, 350.5); }, "350.50"},
      {"M of 0.01", [](char* o) { return WriteMoneyField(o, 0.01); }, "0.01"},
      {"M of 0.004", [](char* o) { return WriteMoneyField(o, 0.004); }, ""},
      {"M of 0", [](char* o) { return WriteMoneyField(o, 0); }, ""},
      {"M of -5", [](char* o) { return WriteMoneyField(o, -5); }, ""},
      {"M of the largest double", [](char* o) { return WriteMoneyField(o, 1.7976931348623157e308); },
       "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.00"},
      {"P", [](char* o) { return WritePercentField(o, 9.9); }, "9.900"},
      {"P of 0.001", [](char* o) { return WritePercentField(o, 0.001); }, "0.001"},
      {"P of 0.0005", [](char* o) { return WritePercentField(o, 0.0005); }, ""},
      {"G of 0", [](char* o) { return WriteGeneralField(o, 0); }, "0"},
      {"G drops trailing zeros", [](char* o) { return WriteGeneralField(o, 12.5); }, "12.5"},
      {"G drops the point", [](char* o) { return WriteGeneralField(o, 3); }, "3"},
      {"G keeps nine decimals", [](char* o) { return WriteGeneralField(o, 0.1234567891); }, "0.123456789"},
      {"G of a negative value", [](char* o) { return WriteGeneralField(o, -2.25); }, "-2.25"},
      // Nine decimals would make 18 characters, more than RT reads back.
      {"G fits 16 characters", [](char* o) { return WriteGeneralField(o, 123456789.00390625); }, "123456789.003906"},
      {"G rounds a long value", [](char* o) { return WriteGeneralField(o, 12345678.12); }, "12345678.12"},
      {"T", [](char* o) { return WriteTextField(o, "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2"); },
       "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2"},
      {"T writes ';' as ','", [](char* o) { return WriteTextField(o, "a;b;"); }, "a,b,"},
      {"T writes control bytes as blanks", [](char* o) { return WriteTextField(o, "a\r\nb\tc\x1F" "d"); }, "a  b c d"},
      {"T keeps other bytes", [](char* o) { return WriteTextField(o, "\x7F\x80\xFF"); }, "\x7F\x80\xFF"},
  };
  for (const Case& c : cases) {
    // The loop gives every case the same source line, so the trace adds the case name to any
    // failure.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.write), c.expected);
  }
}

// EndTextLine takes the start and end of the line's fields, without the CRLF, and writes CRLF
// after the last non-separator byte. It returns the pointer past that CRLF, and the string is cut
// there.
TEST(FieldWriters, EndTextLineCutsTrailingSeparatorsOfItsLineOnly) {
  struct Case { const char* name; std::string before; std::string line; std::string expected; };
  const Case cases[] = {
      {"trailing empty fields", "", "7;;15;;;", "7;;15\r\n"},
      {"no trailing separator", "", "7;1", "7;1\r\n"},
      {"only separators", "", ";;;", "\r\n"},
      {"an earlier line keeps its bytes", "1;\r\n;", ";;", "1;\r\n;\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The CRLF follows the line as it would in a file, and the bytes before lineStart stand for
    // earlier output.
    std::string out = c.before + c.line + "\r\n";
    char* lineStart = out.data() + c.before.size();
    // Trimming stops at lineStart. "1;\r\n;" plus ";;" gives "1;\r\n;\r\n", and the ';' just
    // before the line survives although it is a separator.
    out.resize(std::size_t(EndTextLine(lineStart, lineStart + c.line.size()) - out.data()));
    EXPECT_EQ(out, c.expected);
  }
}

// NextFieldEnd returns the index of the next ';' at or after the start, or the text length when
// none is left. In "7;;15" it gives 1 from 0, 2 from 2 for the empty field there, and 5 from 3.
TEST(FieldReaders, NextFieldEnd) {
  EXPECT_EQ(NextFieldEnd("7;;15", 0), 1u);
  EXPECT_EQ(NextFieldEnd("7;;15", 2), 2u);
  EXPECT_EQ(NextFieldEnd("7;;15", 3), 5u);
  EXPECT_EQ(NextFieldEnd("", 0), 0u);
}

// ParseUintField skips everything before the first digit, reads only that run and clamps it at
// 4294967295. So a sign is ignored, "1a2" gives 1 and forty nines give the 32-bit maximum. The s
// literal keeps the leading NUL in the string, where it is skipped like any other non-digit.
TEST(FieldReaders, NumberTakesTheFirstRunOfDigits) {
  struct Case { const char* name; std::string field; uint32_t expected; };
  const Case cases[] = {
      {"empty", "", 0},
      {"plain", "307", 307},
      {"a sign is not seen", "-5", 5},
      {"up to the first non-digit", "1a2", 1},
      {"blanks and letters around", " x 42 y ", 42},
      {"leading zeros", "007", 7},
      {"no digits", "<ID>", 0},
      {"the largest id", "4294967295", 4294967295u},
      {"beyond 32 bits", "4294967296", 4294967295u},
      {"forty digits", std::string(40, '9'), 4294967295u},
      {"a NUL before the digits", "\0" "12"s, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseUintField(c.field), c.expected);
  }
}

// ParseDateField reads day, month and year as successive digit runs from the first digit on, with
// any non-digits between them acting as separators. A missing year reads as 0. A missing month, an
// impossible date or a year beyond 65535 returns false with all three outputs set to 0.
TEST(FieldReaders, DateFromTheFirstDigit) {
  struct Case { const char* name; std::string field; bool valid; int day, month, year; };
  const Case cases[] = {
      {"written form", "02.03.2024", true, 2, 3, 2024},
      {"blanks and slashes", "  2/3/2024  ", true, 2, 3, 2024},
      {"text before the first digit", "on 5.3.2026", true, 5, 3, 2026},
      // No two-digit-year rule here: the year is what the text says.
      {"short year", "1.2.3", true, 1, 2, 3},
      {"no year means year 0", "15.3", true, 15, 3, 0},
      {"year 0", "01.01.0000", true, 1, 1, 0},
      {"invalid day", "31.02.2024", false, 0, 0, 0},
      {"no month", "15", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
      {"a year beyond 16 bits", "01.01.70000", false, 0, 0, 0},
      {"a huge run of digits", "1.1." + std::string(40, '9'), false, 0, 0, 0},
      {"header", "<DATE>", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start at -1, so the checks prove they are also written on failure.
    int day = -1, month = -1, year = -1;
    EXPECT_EQ(ParseDateField(c.field, day, month, year), c.valid);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
  }
}

// ParseTimeField accepts a lone hour, with minutes and seconds set to 0, and 24:00:00 as the end
// of the day, but nothing past it. Like the date reader, it zeroes all three outputs when it
// fails.
TEST(FieldReaders, TimeOfDay) {
  struct Case { const char* name; std::string field; bool valid; int hour, minute, second; };
  const Case cases[] = {
      {"written form", "14:05:00", true, 14, 5, 0},
      {"hour alone", "7", true, 7, 0, 0},
      {"midnight at the end of the day", "24:00:00", true, 24, 0, 0},
      {"after 24:00", "24:01", false, 0, 0, 0},
      {"minute 60", "10:60", false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hour = -1, minute = -1, second = -1;
    EXPECT_EQ(ParseTimeField(c.field, hour, minute, second), c.valid);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(minute, c.minute);
    EXPECT_EQ(second, c.second);
  }
}

// ParseRealField starts at the first digit, so signs and a leading point are lost, and it stops at
// the first character that cannot continue a number; an exponent is read. Results of 1000000000000
// or more, and values that overflow a double, read as 0.
TEST(FieldReaders, RealFromDigitToDigit) {
  struct Case { const char* name; std::string field; double expected; };
  const Case cases[] = {
      {"written form", "1200.00", 1200.0},
      {"a sign is lost", "-5", 5.0},
      {"a leading point is lost", ".5", 5.0},
      {"up to what cannot continue", "12.5.3", 12.5},
      {"a comma ends the number", "1,5", 1.0},
      {"text around", "ab 7.25 cd", 7.25},
      {"exponent", "1e3", 1000.0},
      {"no digits", "abc", 0.0},
      {"empty", "", 0.0},
      {"just below the limit", "999999999999.99", 999999999999.99},
      {"at the limit", "1000000000000", 0.0},
      {"beyond double", "1e999", 0.0},
      {"forty digits", std::string(40, '9'), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseRealField(c.field), c.expected);
  }
}

// ParseRealTextField trims blanks and reads a number from the start of what is left, so a sign and
// a leading point count but leading text gives 0. Infinity and NaN give 0. The text is cut to 16
// characters, so "123456789012.3456789" reads as 123456789012.345. A 20-digit integer is cut to 16
// digits, which is still beyond the limit and gives 0.
TEST(FieldReaders, RealFromTrimmedText) {
  struct Case { const char* name; std::string field; double expected; };
  const Case cases[] = {
      {"written form", "1200.00", 1200.0},
      {"blanks around", "  350.50  ", 350.5},
      {"a leading sign counts", "-5", -5.0},
      {"plus sign", "+2.5", 2.5},
      {"a leading point", ".5", 0.5},
      {"up to what cannot continue", "12.5abc", 12.5},
      {"a comma ends the number", "1,5", 1.0},
      {"text first", "abc 5", 0.0},
      {"infinity", "inf", 0.0},
      {"not a number", "nan", 0.0},
      {"cut to 16 characters", "123456789012.3456789", 123456789012.345},
      {"cut to a number beyond the limit", "12345678901234567890", 0.0},
      {"empty", "", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseRealTextField(c.field), c.expected);
  }
}

// ParseTextField drops blanks and control bytes at both ends, keeps inner blanks and bytes 128 to
// 255, stops at a NUL and cuts to the width. A cut that ends in a blank loses that blank too, so
// "abc def" at width 4 gives "abc".
TEST(FieldReaders, TextTrimmedAndCut) {
  struct Case { const char* name; std::string field; std::size_t width; std::string expected; };
  const Case cases[] = {
      {"blanks at both ends", "  \xC8\xE2\xE0\xED  ", 48, "\xC8\xE2\xE0\xED"},
      {"control bytes at both ends", "\x01\t x \x1F\r", 48, "x"},
      {"inner blanks stay", "a  b", 48, "a  b"},
      {"bytes 128..255 are text", "\xA0\xFF", 48, "\xA0\xFF"},
      {"cut to the width", std::string(60, 'N'), 48, std::string(48, 'N')},
      {"a cut leaves no trailing blank", "abc def", 4, "abc"},
      {"a record's text ends at NUL", "ab \0cd"s, 48, "ab"},
      {"only blanks", "   ", 48, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseTextField(c.field, c.width), c.expected);
  }
}
