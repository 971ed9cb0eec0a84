/*
 * Holds the calendar rules and the fixed-width date and time texts used throughout the tables.
 * Validation, stepping and weekday all go through DaysInMonth, so they share one leap rule.
 * Comparison funnels into CompareTriples with the most significant key first. Formatting funnels
 * into AppendTriple, which builds the text by hand and falls back to snprintf only for negative
 * parts.
 */
#include "core/Dates.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

const char* const MonthNames[12] = {
    "\xDF\xED\xF3\xE0\xF0\xE8",              // Януари
    "\xD4\xE5\xE2\xF0\xF3\xE0\xF0\xE8",      // Февруари
    "\xCC\xE0\xF0\xF2",                      // Март
    "\xC0\xEF\xF0\xE8\xEB",                  // Април
    "\xCC\xE0\xE9",                          // Май
    "\xDE\xED\xE8",                          // Юни
    "\xDE\xEB\xE8",                          // Юли
    "\xC0\xE2\xE3\xF3\xF1\xF2",              // Август
    "\xD1\xE5\xEF\xF2\xE5\xEC\xE2\xF0\xE8",  // Септември
    "\xCE\xEA\xF2\xEE\xEC\xE2\xF0\xE8",      // Октомври
    "\xCD\xEE\xE5\xEC\xE2\xF0\xE8",          // Ноември
    "\xC4\xE5\xEA\xE5\xEC\xE2\xF0\xE8",      // Декември
};

const char* const WeekdayNames[7] = {
    "\xCF\xEE\xED\xE5\xE4\xE5\xEB\xED\xE8\xEA",  // Понеделник
    "\xC2\xF2\xEE\xF0\xED\xE8\xEA",              // Вторник
    "\xD1\xF0\xFF\xE4\xE0",                      // Сряда
    "\xD7\xE5\xF2\xE2\xFA\xF0\xF2\xFA\xEA",      // Четвъртък
    "\xCF\xE5\xF2\xFA\xEA",                      // Петък
    "\xD1\xFA\xE1\xEE\xF2\xE0",                  // Събота
    "\xCD\xE5\xE4\xE5\xEB\xFF",                  // Неделя
};

namespace {

int Sign(int64_t difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

// Compares three keys in order of importance.
int CompareTriples(int a1, int b1, int c1, int a2, int b2, int c2) {
  // Only the first key that differs decides. The subtraction is done in 64 bits, so comparing
  // INT_MIN with INT_MAX cannot overflow before Sign reduces it.
  if (a1 != a2) return Sign(int64_t{a1} - a2);
  if (b1 != b2) return Sign(int64_t{b1} - b2);
  return Sign(int64_t{c1} - c2);
}

// printf's "%0<width>d" for a value that is not negative.
void AppendZeroPadded(std::string& out, int value, std::size_t width) {
  char digits[16];
  // Sixteen characters hold any int, sign included, so to_chars never runs out of room here.
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto size = static_cast<std::size_t>(end - digits);
  if (size < width) out.append(width - size, '0');
  out.append(digits, end);
}

// "%02d<sep>%02d<sep>%0<lastWidth>d"; the tables write a date or time on
// almost every line, so this stays clear of printf.
void AppendTriple(std::string& out, char separator, int a, int b, int c, std::size_t lastWidth) {
  // Zero padding in front of a sign would misplace it. For example, -5 at width 4 must read
  // "-005", not "00-5", so negative parts are left to printf.
  if (a < 0 || b < 0 || c < 0) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%0*d", a, separator, b, separator, static_cast<int>(lastWidth), c);
    out += text;
    return;
  }
  AppendZeroPadded(out, a, 2);
  out += separator;
  AppendZeroPadded(out, b, 2);
  out += separator;
  AppendZeroPadded(out, c, lastWidth);
}

std::string FormatTriple(char separator, int a, int b, int c, std::size_t lastWidth) {
  std::string text;
  // Ten characters is the length of "dd.mm.yyyy", the longest usual result.
  text.reserve(10);
  AppendTriple(text, separator, a, b, c, lastWidth);
  return text;
}

}  // namespace

int DaysInMonth(int month, int year) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Indexing uses month - 1, which is safe only after the range check above.
  return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

bool IsValidDate(int day, int month, int year) {
  return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

// Zeller's congruence with March as month 1, counted in 64 bits so that no
// argument overflows; the remainder is kept non-negative.
int DayOfWeek(int day, int month, int year) {
  // Worked example for 1.1.2024: m = 11 and y = 2023, so century = 20 and rest = 23. Then t = 1 +
  // 28 + 23 + 5 + 5 - 40 = 22, and (22 + 777) % 7 = 1, which maps to 0, Monday.
  const int64_t m = month >= 3 ? month - 2 : month + 10;
  const int64_t y = m > 10 ? int64_t{year} - 1 : year;
  const int64_t century = y / 100, rest = y % 100;
  const int64_t t = day + (26 * m - 2) / 10 + rest + rest / 4 + century / 4 - 2 * century;
  // 777 is a multiple of 7, so it does not change the remainder. The outer + 7 and % 7 lift a
  // negative remainder for very negative t.
  const int64_t w = ((t + 777) % 7 + 7) % 7;
  // The congruence yields 0 for Sunday and 1 for Monday, so it is shifted to start the week on
  // Monday.
  return w == 0 ? 6 : static_cast<int>(w - 1);
}

void NextMonth(int& month, int& year) {
  if (month >= 12) {
    month = 1;
    ++year;
  } else {
    ++month;
  }
}

void PrevMonth(int& month, int& year) {
  if (month <= 1) {
    month = 12;
    --year;
  } else {
    --month;
  }
}

void NextDay(int& day, int& month, int& year) {
  // For a month outside 1..12, DaysInMonth is 0, so any day rolls over to day 1 of the next month.
  if (day >= DaysInMonth(month, year)) {
    day = 1;
    NextMonth(month, year);
  } else {
    ++day;
  }
}

void PrevDay(int& day, int& month, int& year) {
  // Example: 1.3.2024 becomes 29.2.2024, because the day is taken from the previous month after
  // stepping back.
  if (day < 2) {
    PrevMonth(month, year);
    day = DaysInMonth(month, year);
  } else {
    --day;
  }
}

// The parts are passed year first, so the year outweighs the month and the month outweighs the
// day.
int CompareDates(int d1, int m1, int y1, int d2, int m2, int y2) { return CompareTriples(y1, m1, d1, y2, m2, d2); }

int CompareSystemDates(const platform::LocalDateTime& a, const platform::LocalDateTime& b) {
  return CompareDates(a.day, a.month, a.year, b.day, b.month, b.year);
}

int CompareTimes(int h1, int m1, int s1, int h2, int m2, int s2) { return CompareTriples(h1, m1, s1, h2, m2, s2); }

bool IsValidTime(int hour, int minute, int second) {
  if (hour == 24) return minute == 0 && second == 0;
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string FormatDate(int day, int month, int year) { return FormatTriple('.', day, month, year, 4); }

void AppendDate(std::string& out, int day, int month, int year) { AppendTriple(out, '.', day, month, year, 4); }

std::string FormatTime(int hour, int minute, int second) { return FormatTriple(':', hour, minute, second, 2); }
