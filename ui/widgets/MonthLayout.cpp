/*
 * Window-free arithmetic of the date picker: BuildMonthLayout fills the Day array that DayAt and
 * FindDayCell read back, CalendarYears builds the year list, and PlaceUnderField keeps the picker
 * on screen.
 */
#include "ui/widgets/MonthLayout.h"

#include "core/Dates.h"

int MonthLayout::DayAt(int column, int row) const {
  if (column < 0 || column >= Columns || row < 0 || row >= Rows) return 0;
  return Day[row][column];
}

MonthLayout BuildMonthLayout(int month, int year) {
  MonthLayout layout;
  const int lastDay = DaysInMonth(month, year);
  const int firstColumn = DayOfWeek(1, month, year);
  for (int day = 1; day <= lastDay; ++day) {
    // Cells are counted row by row from row 0: with day 1 in column 5, day 31 is cell 35, which is
    // row 5, column 0.
    const int cell = firstColumn + day - 1;
    layout.Day[cell / MonthLayout::Columns][cell % MonthLayout::Columns] = day;
  }
  return layout;
}

GridCell FindDayCell(const MonthLayout& layout, int day) {
  GridCell firstDay;
  for (int row = 0; row < MonthLayout::Rows; ++row)
    for (int column = 0; column < MonthLayout::Columns; ++column) {
      const int cellDay = layout.Day[row][column];
      if (cellDay == 0) continue;
      if (cellDay == day) return {column, row};
      // Kept so that a day past the month's end, such as 31 in a 30-day month, falls back to day
      // 1.
      if (cellDay == 1) firstDay = {column, row};
    }
  return firstDay;
}

std::vector<int> CalendarYears(int thisYear, int chosenYear) {
  std::vector<int> years;
  if (chosenYear < thisYear - 4) years.push_back(chosenYear);
  for (int year = thisYear - 4; year <= thisYear + 4; ++year) years.push_back(year);
  if (chosenYear > thisYear + 4) years.push_back(chosenYear);
  return years;
}

ScreenPoint PlaceUnderField(ScreenPoint anchor, int fieldHeight, int shift, WindowSize window, WindowSize screen) {
  ScreenPoint place{anchor.x - shift, anchor.y};
  if (place.x < 0) place.x = 0;
  if (place.x + window.width > screen.width) place.x = screen.width - window.width;
  // Only the bottom edge is checked; when it is crossed, the picker moves to sit above the field.
  if (place.y + window.height > screen.height) place.y = anchor.y - window.height - fieldHeight;
  return place;
}
