#pragma once
// What the date picker shows, without a window: one month as a grid of
// seven weekday columns (Monday first) and six rows, the years its year list
// offers, and where the picker window goes under the field it serves.

#include <vector>

struct MonthLayout {
  static constexpr int Columns = 7;
  static constexpr int Rows = 6;
  // The day number of each cell; 0 for the cells before day 1 and after
  // the last day.
  int Day[Rows][Columns] = {};

  // 0 for a cell outside the grid.
  int DayAt(int column, int row) const;
};

// Day 1 lies in row 0 under its weekday; the days run on row by row.
MonthLayout BuildMonthLayout(int month, int year);

struct GridCell {
  int column = 0;
  int row = 0;
};

// The cell holding the day; the cell of day 1 when the month is shorter.
GridCell FindDayCell(const MonthLayout& layout, int day);

// The year list: four years on each side of this year, and the chosen year
// before or after them when it lies outside.
std::vector<int> CalendarYears(int thisYear, int chosenYear);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The picker's top-left corner for a field whose bottom-left corner is the
// anchor: under the field, moved left by `shift` (so that the middle month
// of three lies under it) and kept within the screen's width; above the
// field when it would reach below the screen.
ScreenPoint PlaceUnderField(ScreenPoint anchor, int fieldHeight, int shift, WindowSize window, WindowSize screen);
