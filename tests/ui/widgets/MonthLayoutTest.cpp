/*
 * Tests for the month grid, the day-cell lookup, the calendar's year list and where the picker
 * window opens, each driven by a table of cases. The grid is MonthLayout::Rows by Columns of day
 * numbers, with 0 for an empty cell. The pictures below fix those sizes at six rows of seven
 * columns, with Monday in the first column, since 1 January 2024 was a Monday. Picture prints a
 * whole grid as text, so one string comparison checks every cell and a failure shows the grid.
 */
#include "ui/widgets/MonthLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The grid as rows of day numbers, '.' for an empty cell.
std::string Picture(const MonthLayout& layout) {
  std::string picture;
  for (int row = 0; row < MonthLayout::Rows; ++row) {
    for (int column = 0; column < MonthLayout::Columns; ++column) {
      // Each cell takes three characters: 0 prints " .", 5 prints " 5" and 31 prints "31", each
      // followed by a space, so each row is 21 characters plus a newline.
      const int day = layout.Day[row][column];
      picture += day == 0 ? std::string(" .") : (day < 10 ? " " : "") + std::to_string(day);
      picture += ' ';
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace

TEST(MonthLayout, DaysStartUnderTheirWeekday) {
  struct Case { const char* name; int month; int year; const char* picture; };
  // December 2024 starts in the last column and needs the sixth row for 30 and 31. February 2024
  // shows the leap day. The other months leave the sixth row empty, so the grid always has six
  // rows, used or not.
  const Case cases[] = {
      {"January 2024 starts on a Monday", 1, 2024,
       " 1  2  3  4  5  6  7 \n"
       " 8  9 10 11 12 13 14 \n"
       "15 16 17 18 19 20 21 \n"
       "22 23 24 25 26 27 28 \n"
       "29 30 31  .  .  .  . \n"
       " .  .  .  .  .  .  . \n"},
      {"December 2024 starts on a Sunday and needs six rows", 12, 2024,
       " .  .  .  .  .  .  1 \n"
       " 2  3  4  5  6  7  8 \n"
       " 9 10 11 12 13 14 15 \n"
       "16 17 18 19 20 21 22 \n"
       "23 24 25 26 27 28 29 \n"
       "30 31  .  .  .  .  . \n"},
      {"February of a year divisible by 4 has 29 days", 2, 2024,
       " .  .  .  1  2  3  4 \n"
       " 5  6  7  8  9 10 11 \n"
       "12 13 14 15 16 17 18 \n"
       "19 20 21 22 23 24 25 \n"
       "26 27 28 29  .  .  . \n"
       " .  .  .  .  .  .  . \n"},
      {"February 2026 fills exactly four rows", 2, 2026,
       " .  .  .  .  .  .  1 \n"
       " 2  3  4  5  6  7  8 \n"
       " 9 10 11 12 13 14 15 \n"
       "16 17 18 19 20 21 22 \n"
       "23 24 25 26 27 28  . \n"
       " .  .  .  .  .  .  . \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picture(BuildMonthLayout(c.month, c.year)), c.picture);
  }
}

// FindDayCell gives the column and row of a day. A day the month lacks, such as 31 February or day
// 0, gives the cell of the 1st instead. For example, 1 March 2024 was a Friday, so it is column 4,
// row 0.
TEST(MonthLayout, DayCellFallsBackToTheFirstDay) {
  struct Case { const char* name; int month; int year; int day; int column; int row; };
  const Case cases[] = {
      {"31st of January 2024", 1, 2024, 31, 2, 4},
      {"31st of December 2023", 12, 2023, 31, 6, 4},
      {"February has no 31st: its 1st (a Thursday)", 2, 2024, 31, 3, 0},
      {"day 0 is never in the grid", 3, 2024, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridCell cell = FindDayCell(BuildMonthLayout(c.month, c.year), c.day);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.row, c.row);
  }
  const MonthLayout january = BuildMonthLayout(1, 2024);
  // DayAt takes the column first and then the row: column 2, row 4 is the fifth row's Wednesday,
  // 31 January. A column of 7 or a row of -1 lies outside the grid and reads as 0.
  EXPECT_EQ(january.DayAt(2, 4), 31);
  EXPECT_EQ(january.DayAt(7, 0), 0);
  EXPECT_EQ(january.DayAt(0, -1), 0);
}

TEST(MonthLayout, YearListAddsAFarYearAtItsEnd) {
  struct Case { const char* name; int chosen; std::vector<int> years; };
  // CalendarYears(2025, chosen) lists the nine years from 2021 to 2029. A chosen year outside that
  // span is added once, keeping the list ascending: 2010 goes before 2021 and 2030 after 2029.
  const Case cases[] = {
      {"inside the nine years", 2027, {2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}},
      {"at the lower edge", 2021, {2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}},
      {"earlier", 2010, {2010, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}},
      {"later", 2030, {2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029, 2030}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalendarYears(2025, c.chosen), c.years);
  }
}

// The picker is 200 by 250 on a 1024 by 768 screen. For the case at the bottom, 600 + 250 passes
// 768, so the top becomes 600 - 250 - 21 = 329. At 518, 518 + 250 is exactly 768 and the picker
// stays below.
TEST(MonthLayout, PickerStaysOnTheScreen) {
  const WindowSize screen{1024, 768};
  const WindowSize window{200, 250};
  struct Case { const char* name; ScreenPoint anchor; int shift; ScreenPoint place; };
  // The shift moves the picker left: 300 - 180 gives 120, while 100 - 180 is clamped to 0. Near
  // the right edge, 900 + 200 passes 1024, so x becomes 1024 - 200 = 824.
  const Case cases[] = {
      {"room below and to the right", {100, 300}, 0, {100, 300}},
      {"three months move left to put the middle month under the field", {300, 300}, 180, {120, 300}},
      {"never left of the screen", {100, 300}, 180, {0, 300}},
      {"near the right edge it moves left to fit", {900, 300}, 0, {824, 300}},
      {"near the bottom it opens above the field", {100, 600}, 0, {100, 600 - 250 - 21}},
      {"exactly fitting at the bottom stays below", {100, 518}, 0, {100, 518}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenPoint place = PlaceUnderField(c.anchor, 21, c.shift, window, screen);
    EXPECT_EQ(place.x, c.place.x);
    EXPECT_EQ(place.y, c.place.y);
  }
}
