/*
 * Tests the calendar helpers of core/Dates.h against tables of inputs and expected results: month
 * lengths, whether dates and times are valid, weekdays, stepping by day and by month, ordering,
 * and fixed-width text. Each table loop runs its rows under SCOPED_TRACE with the input written
 * out, so a failure names its row. The calendar under test counts every year divisible by four as
 * leap, 1900 and 2100 included, and several rows hold it to that rule.
 */
#include "core/Dates.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Cp1251.h"

namespace {

// Day, month and year in the order FormatDate and the other helpers take them, so rows can be
// written as brace triples.
struct Date { int day, month, year; };

// Writes a Date as DD.MM.YYYY for traces and failure messages; the NextDay and PrevDay checks also
// compare dates through this text.
std::string Text(const Date& d) { return FormatDate(d.day, d.month, d.year); }

}  // namespace

TEST(Dates, DaysInMonthCountsEveryFourthYearAsLeap) {
  struct Case { int month, year, days; };
  // Year 0 is divisible by four and so has a 29 February; months 0, 13 and -1 are outside 1 to 12
  // and must give 0 days.
  const Case cases[] = {
      {2, 1900, 29}, {2, 2100, 29}, {2, 2023, 28}, {2, 2024, 29}, {2, 0, 29}, {2, 2025, 28},
      {1, 2023, 31}, {4, 2023, 30}, {6, 2023, 30}, {9, 2023, 30}, {11, 2023, 30}, {12, 2023, 31},
      {0, 2023, 0}, {13, 2023, 0}, {-1, 2023, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days);
  }
}

TEST(Dates, IsValidDate) {
  struct Case { Date date; bool valid; };
  // Year 0 is accepted and year -1 is refused, so valid years start at 0.
  const Case cases[] = {
      {{29, 2, 1900}, true}, {{29, 2, 2023}, false}, {{30, 2, 2024}, false}, {{31, 4, 2025}, false},
      {{31, 12, 2025}, true}, {{1, 1, 0}, true}, {{1, 1, -1}, false}, {{0, 1, 2025}, false},
      {{1, 0, 2025}, false}, {{1, 13, 2025}, false}, {{32, 1, 2025}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(IsValidDate(c.date.day, c.date.month, c.date.year), c.valid);
  }
}

TEST(Dates, DayOfWeekRunsFromMondayToSunday) {
  struct Case { Date date; int weekday; };
  const Case cases[] = {
      {{13, 12, 2026}, 6}, {{1, 1, 2024}, 0}, {{29, 2, 2024}, 3}, {{1, 3, 2024}, 4},
      {{31, 12, 2025}, 2}, {{1, 1, 2026}, 3}, {{1, 1, 2000}, 5}, {{1, 1, 1901}, 1},
      {{28, 2, 2100}, 6},
      // The program's own calendar has a 29 February 2100; the formula gives
      // it the weekday of 1 March.
      {{29, 2, 2100}, 0}, {{1, 3, 2100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(DayOfWeek(c.date.day, c.date.month, c.date.year), c.weekday);
  }
}

TEST(Dates, WeekdaysAdvanceByOneEachDayBetweenTheCenturyLeapDays) {
  // Starts on 1 March 1900 and steps one day at a time while the year is below 2100 or the month
  // is January, so it stops at 1 February 2100, before the 29 February 2100 whose weekday equals
  // that of 1 March.
  int day = 1, month = 3, year = 1900;
  int weekday = DayOfWeek(day, month, year);
  while (year < 2100 || month < 2) {
    NextDay(day, month, year);
    const int next = DayOfWeek(day, month, year);
    // (weekday + 1) % 7 wraps 6 back to 0; ASSERT stops at the first broken day instead of
    // reporting every day after it.
    ASSERT_EQ(next, (weekday + 1) % 7) << Text({day, month, year});
    weekday = next;
  }
  EXPECT_EQ(Text({day, month, year}), "01.02.2100");
}

TEST(Dates, NextDayAndPrevDayStepAcrossMonthsAndYears) {
  struct Case { Date before, after; };
  const Case cases[] = {
      {{31, 12, 2025}, {1, 1, 2026}}, {{28, 2, 2023}, {1, 3, 2023}}, {{28, 2, 2024}, {29, 2, 2024}},
      {{29, 2, 2024}, {1, 3, 2024}},  {{29, 2, 2100}, {1, 3, 2100}}, {{30, 4, 2025}, {1, 5, 2025}},
      {{15, 6, 2025}, {16, 6, 2025}}, {{31, 1, 2025}, {1, 2, 2025}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.before) + " -> " + Text(c.after));
    // One table serves both directions: NextDay of before must give after, and PrevDay of after
    // must give before.
    Date next = c.before;
    NextDay(next.day, next.month, next.year);
    EXPECT_EQ(Text(next), Text(c.after));
    Date previous = c.after;
    PrevDay(previous.day, previous.month, previous.year);
    EXPECT_EQ(Text(previous), Text(c.before));
  }
}

TEST(Dates, NextMonthAndPrevMonth) {
  struct Case { int month, year, nextMonth, nextYear; };
  const Case cases[] = {{12, 2025, 1, 2026}, {5, 2025, 6, 2025}, {1, 2026, 2, 2026}, {11, 1999, 12, 1999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    int month = c.month, year = c.year;
    NextMonth(month, year);
    EXPECT_EQ(month, c.nextMonth);
    EXPECT_EQ(year, c.nextYear);
    // Stepping back from the NextMonth result must restore the input, so each row also checks that
    // the two calls undo each other across a year end.
    PrevMonth(month, year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
  }
}

TEST(Dates, CompareDatesByYearThenMonthThenDay) {
  struct Case { Date a, b; int order; };
  const Case cases[] = {
      {{1, 1, 2026}, {31, 12, 2025}, 1}, {{31, 1, 2025}, {1, 2, 2025}, -1}, {{2, 3, 2025}, {1, 3, 2025}, 1},
      {{5, 5, 2025}, {5, 5, 2025}, 0},   {{1, 1, 0}, {1, 1, 1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.a) + " vs " + Text(c.b));
    // Rows expect exactly -1, 0 or 1, and swapping the arguments must negate that answer.
    EXPECT_EQ(CompareDates(c.a.day, c.a.month, c.a.year, c.b.day, c.b.month, c.b.year), c.order);
    EXPECT_EQ(CompareDates(c.b.day, c.b.month, c.b.year, c.a.day, c.a.month, c.a.year), -c.order);
  }
}

TEST(Dates, CompareSystemDatesLooksAtTheDateOnly) {
  const platform::LocalDateTime morning{2026, 3, 5, 8, 0, 0, 0};
  const platform::LocalDateTime evening{2026, 3, 5, 23, 59, 59, 999};
  const platform::LocalDateTime nextDay{2026, 3, 6, 0, 0, 0, 0};
  // Morning and evening of the same day compare equal, so the time fields play no part in the
  // result.
  EXPECT_EQ(CompareSystemDates(morning, evening), 0);
  EXPECT_EQ(CompareSystemDates(evening, nextDay), -1);
  EXPECT_EQ(CompareSystemDates(nextDay, morning), 1);
}

TEST(Times, CompareAndValidate) {
  EXPECT_EQ(CompareTimes(9, 59, 59, 10, 0, 0), -1);
  EXPECT_EQ(CompareTimes(10, 0, 1, 10, 0, 0), 1);
  EXPECT_EQ(CompareTimes(10, 5, 0, 10, 4, 59), 1);
  EXPECT_EQ(CompareTimes(7, 8, 9, 7, 8, 9), 0);

  struct Case { int hour, minute, second; bool valid; };
  const Case cases[] = {
      {0, 0, 0, true},    {23, 59, 59, true},  {24, 0, 0, true},    {24, 0, 1, false}, {24, 1, 0, false},
      {25, 0, 0, false},  {-1, 0, 0, false},   {12, 60, 0, false},  {12, 0, 60, false}, {12, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatTime(c.hour, c.minute, c.second));
    EXPECT_EQ(IsValidTime(c.hour, c.minute, c.second), c.valid);
  }
}

TEST(Dates, FormatDateAndTime) {
  // Day and month are padded to two digits and the year to four, so 999 becomes 0999; hour 24 is
  // written as given.
  EXPECT_EQ(FormatDate(5, 3, 2026), "05.03.2026");
  EXPECT_EQ(FormatDate(31, 12, 999), "31.12.0999");
  EXPECT_EQ(FormatDate(1, 1, 0), "01.01.0000");
  EXPECT_EQ(FormatTime(7, 0, 5), "07:00:05");
  EXPECT_EQ(FormatTime(24, 0, 0), "24:00:00");
}

TEST(Dates, MonthAndWeekdayNames) {
  const char* const months[12] = {"Януари", "Февруари", "Март",      "Април",    "Май",     "Юни",
                                  "Юли",    "Август",   "Септември", "Октомври", "Ноември", "Декември"};
  const char* const weekdays[7] = {"Понеделник", "Вторник", "Сряда", "Четвъртък", "Петък", "Събота", "Неделя"};
  // Index 0 holds the first month and Monday, matching the weekday numbers DayOfWeek returns.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(MonthNames[i], Cp(months[i])) << i;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(WeekdayNames[i], Cp(weekdays[i])) << i;
}
