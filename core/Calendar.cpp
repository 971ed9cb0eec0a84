/*
 * Keeps the work-day calendar as a table of stored months sorted by year, then month, and answers
 * a lookup for any month not stored with a freshly built default month. Lookups scan the table
 * linearly, and PutCalendarMonth inserts a new month at its sorted place, so the order holds
 * between sorts. The holiday rebuild loads the holiday list, collects the years its days touch,
 * clears and re-marks each of those years, then frees the list. Work-day counts read day types
 * through the same lookup, so stored and default months count alike.
 */
#include "core/Calendar.h"

#include <algorithm>
#include <set>

#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/Holidays.h"
#include "core/TableStore.h"

std::unique_ptr<StructuredArray> CalendarTable;
CalendarMonth* CalendarData = nullptr;
int32_t CalendarCount = 0;

namespace {

const char* const CalendarFileName = "Holidays.bin";
// Years whose holidays the start-up rebuild takes into the calendar.
constexpr int FirstCalendarYear = 2000;
// Only a holiday's start year is checked against this range, so one that starts on 31 Dec 2100 and
// lasts two days still brings 2101 into the rebuild.
constexpr int LastCalendarYear = 2100;

int CompareCalendarMonths(const CalendarMonth& a, const CalendarMonth& b) {
  // Both sides compare as the 1st of their month, so the order is by year, then month, and day
  // types play no part.
  return CompareDates(1, a.Month, a.Year, 1, b.Month, b.Year);
}

// Returns the first match; -1 sends callers to the default month or to an insert.
int32_t FindCalendarMonth(int month, int year) {
  for (int32_t i = 0; i < CalendarCount; ++i) {
    if (CalendarData[i].Month == month && CalendarData[i].Year == year) return i;
  }
  return -1;
}

// Behind the last stored month that is not later.
int32_t CalendarInsertPosition(const CalendarMonth& calendarMonth) {
  // Steps back past every stored month that is later: with Jan, Mar, Apr 2024 stored, Feb 2024
  // gives 3, then 2, then 1. An equal month stops the scan, so the new one goes behind it.
  int32_t position = CalendarCount;
  while (position > 0 && CompareCalendarMonths(CalendarData[position - 1], calendarMonth) > 0) --position;
  return position;
}

bool HasValidStart(const Holiday& holiday) {
  return IsValidDate(holiday.From.Day, holiday.From.Month, holiday.From.Year);
}

// Calls visit(day, month, year) for each of the holiday's days in turn,
// across month and year ends.
template <class DayVisitor>
void ForEachHolidayDay(const Holiday& holiday, DayVisitor&& visit) {
  // A holiday with an invalid start, or with Days of 0 or below, covers no day.
  if (!HasValidStart(holiday)) return;
  int day = holiday.From.Day, month = holiday.From.Month, year = holiday.From.Year;
  for (int i = 0; i < holiday.Days; ++i) {
    visit(day, month, year);
    // A holiday from 31 Dec 2023 lasting 3 days visits 31.12.2023, 1.1.2024 and 2.1.2024.
    NextDay(day, month, year);
  }
}

// Every official-holiday mark gives way to the day's default type.
void ClearHolidayMarks(CalendarMonth& calendarMonth) {
  CalendarMonth defaultMonth;
  MakeDefaultCalendarMonth(calendarMonth.Month, calendarMonth.Year, defaultMonth);
  for (int day = 0; day < 31; ++day) {
    // Only official-holiday marks are reset; work and rest days set by hand stay as they are.
    if (calendarMonth.DayTypes[day] == DayOfficialHoliday) calendarMonth.DayTypes[day] = defaultMonth.DayTypes[day];
  }
}

// Every year on which a listed holiday of the calendar's years falls.
std::set<int> YearsWithHolidays() {
  std::set<int> years;
  for (int32_t i = 0; i < HolidaysCount; ++i) {
    const Holiday& holiday = HolidaysData[i];
    if (holiday.From.Year < FirstCalendarYear || holiday.From.Year > LastCalendarYear) continue;
    ForEachHolidayDay(holiday, [&years](int, int, int year) { years.insert(year); });
  }
  return years;
}

}  // namespace

void MakeDefaultCalendarMonth(int month, int year, CalendarMonth& out) {
  // Zeroing first leaves the slots after the month's last day at 0.
  out = CalendarMonth{};
  out.Month = static_cast<uint8_t>(month);
  out.Year = static_cast<uint16_t>(year);
  const int days = DaysInMonth(month, year);
  for (int day = 1; day <= days; ++day) {
    // DayOfWeek values 5 and above count as rest days.
    const bool weekend = DayOfWeek(day, month, year) >= 5;
    out.DayTypes[day - 1] = weekend ? DayRest : DayWork;
  }
}

void CreateCalendarTable() {
  CreateOrClearArray(CalendarTable, &CalendarData, &CalendarCount);
}

void FreeCalendar() { CalendarTable.reset(); }

void SortCalendar() {
  if (CalendarTable) SortRecords(*CalendarTable, CompareAs<CalendarMonth, CompareCalendarMonths>);
}

void LoadCalendar() {
  // Clearing first means a failed load leaves an empty calendar rather than the old months.
  CreateCalendarTable();
  CalendarTable->LoadFromFile(CalendarFilePath());
  // The file's order is not relied on; insert positions need the sorted table.
  SortCalendar();
}

bool SaveCalendar() {
  if (!CalendarTable) return false;
  SortCalendar();
  const std::string path = CalendarFilePath();
  // An empty path fails without writing; a SaveToFile result of 0 counts as failure.
  return !path.empty() && CalendarTable->SaveToFile(path) != 0;
}

std::string CalendarFilePath() { return BuildDataPath(CalendarFileName); }

void GetCalendarMonth(int month, int year, CalendarMonth& out) {
  const int32_t index = FindCalendarMonth(month, year);
  if (index >= 0) {
    out = CalendarData[index];
  } else {
    MakeDefaultCalendarMonth(month, year, out);
  }
}

void PutCalendarMonth(const CalendarMonth& calendarMonth) {
  // Creating the table here lets a month be stored before any load.
  if (!CalendarTable) CreateCalendarTable();
  const int32_t index = FindCalendarMonth(calendarMonth.Month, calendarMonth.Year);
  if (index >= 0) {
    CalendarData[index] = calendarMonth;
  } else {
    CalendarTable->InsertAt(CalendarInsertPosition(calendarMonth), &calendarMonth);
  }
}

void GetMonthDayTypes(int month, int year, uint8_t (&out)[31]) {
  CalendarMonth calendarMonth;
  GetCalendarMonth(month, year, calendarMonth);
  std::copy(std::begin(calendarMonth.DayTypes), std::end(calendarMonth.DayTypes), std::begin(out));
}

void RebuildCalendarYear(int year) {
  CalendarMonth months[12];
  for (int month = 1; month <= 12; ++month) {
    GetCalendarMonth(month, year, months[month - 1]);
    // Each month starts from its stored or default form with its holiday marks removed.
    ClearHolidayMarks(months[month - 1]);
  }
  for (int32_t i = 0; i < HolidaysCount; ++i) {
    ForEachHolidayDay(HolidaysData[i], [&months, year](int day, int month, int dayYear) {
      // Only days falling in the rebuilt year are marked, so a holiday begun in December of the
      // year before still marks its January days.
      if (dayYear == year) months[month - 1].DayTypes[day - 1] = DayOfficialHoliday;
    });
  }
  // All twelve months are stored, also those equal to their default month.
  for (const CalendarMonth& calendarMonth : months) PutCalendarMonth(calendarMonth);
}

bool RebuildCalendar() {
  // The flag only reports the holiday list's save; the rebuild goes on either way.
  const bool saved = LoadHolidays();
  for (int year : YearsWithHolidays()) RebuildCalendarYear(year);
  FreeHolidays();
  return saved;
}

int CountWorkDaysInMonth(int first, int last, int month, int year) {
  if (first < 1 || last < first) return 0;
  uint8_t dayTypes[31];
  GetMonthDayTypes(month, year, dayTypes);
  // Clamped to the month's length: last 31 in February 2023 counts up to the 28th.
  const int end = std::min(last, DaysInMonth(month, year));
  int workDays = 0;
  for (int day = first; day <= end; ++day) workDays += dayTypes[day - 1] == DayWork;
  return workDays;
}

int CountWorkDays(int d1, int m1, int y1, int d2, int m2, int y2) {
  if (CompareDates(d1, m1, y1, d2, m2, y2) > 0) return 0;
  if (m1 == m2 && y1 == y2) return CountWorkDaysInMonth(d1, d2, m1, y1);
  // Spans of months are split: 15 Jan to 10 Mar counts 15–31 Jan, all of February, then 1–10 Mar.
  int workDays = CountWorkDaysInMonth(d1, DaysInMonth(m1, y1), m1, y1);
  int month = m1, year = y1;
  for (NextMonth(month, year); CompareDates(1, month, year, 1, m2, y2) < 0; NextMonth(month, year))
    workDays += CountWorkDaysInMonth(1, DaysInMonth(month, year), month, year);
  return workDays + CountWorkDaysInMonth(1, d2, m2, y2);
}
