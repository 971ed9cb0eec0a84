/*
 * Keeps the calendar dialog's work copy in a StructuredArray, which publishes its data and count
 * through WorkCalendarData and WorkCalendarCount. CreateWorkCalendar copies CalendarData into it.
 * GetWorkCalendarMonth and PutWorkCalendarMonth read and write months, and Put keeps the copy
 * ordered by year and month. StoreWorkCalendar compares the copy with the stored calendar and
 * writes it back. CreateWorkCalendar must run before PutWorkCalendarMonth, which uses the table.
 */
#include "ui/dialogs/WorkCalendar.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/Dates.h"
#include "core/StructuredArray.h"

namespace {

std::unique_ptr<StructuredArray> WorkCalendarTable;
CalendarMonth* WorkCalendarData = nullptr;
int32_t WorkCalendarCount = 0;

bool IsLater(const CalendarMonth& a, const CalendarMonth& b) {
  return CompareDates(1, a.Month, a.Year, 1, b.Month, b.Year) > 0;
}

// Months count as equal only when every byte matches, so a month differs from its default if any
// field does.
bool SameBytes(const CalendarMonth& a, const CalendarMonth& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsDefaultMonth(const CalendarMonth& calendarMonth) {
  CalendarMonth defaultMonth;
  MakeDefaultCalendarMonth(calendarMonth.Month, calendarMonth.Year, defaultMonth);
  return SameBytes(calendarMonth, defaultMonth);
}

// The months of a published array that differ from their default month.
std::vector<CalendarMonth> ChangedMonths(const CalendarMonth* months, int32_t count) {
  std::vector<CalendarMonth> changed;
  for (int32_t i = 0; i < count; ++i)
    if (!IsDefaultMonth(months[i])) changed.push_back(months[i]);
  return changed;
}

bool SameMonths(const std::vector<CalendarMonth>& a, const std::vector<CalendarMonth>& b) {
  // An empty vector's data may be a null pointer, so two empty vectors are treated as equal
  // without calling memcmp.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

void FillCalendar(const std::vector<CalendarMonth>& months) {
  CreateCalendarTable();
  for (const CalendarMonth& calendarMonth : months) CalendarTable->Add(&calendarMonth);
}

}  // namespace

void CreateWorkCalendar() {
  WorkCalendarTable = std::make_unique<StructuredArray>(&WorkCalendarData, &WorkCalendarCount);
  for (int32_t i = 0; i < CalendarCount; ++i) WorkCalendarTable->Add(&CalendarData[i]);
}

void FreeWorkCalendar() { WorkCalendarTable.reset(); }

void GetWorkCalendarMonth(int month, int year, CalendarMonth& out) {
  for (int32_t i = 0; i < WorkCalendarCount; ++i) {
    if (WorkCalendarData[i].Month == month && WorkCalendarData[i].Year == year) {
      out = WorkCalendarData[i];
      return;
    }
  }
  MakeDefaultCalendarMonth(month, year, out);
}

void PutWorkCalendarMonth(const CalendarMonth& calendarMonth) {
  int32_t position = WorkCalendarCount;
  while (position > 0 && IsLater(WorkCalendarData[position - 1], calendarMonth)) --position;
  const bool replaces = position > 0 && WorkCalendarData[position - 1].Month == calendarMonth.Month &&
                        WorkCalendarData[position - 1].Year == calendarMonth.Year;
  if (replaces)
    WorkCalendarData[position - 1] = calendarMonth;
  else
    WorkCalendarTable->InsertAt(position, &calendarMonth);
}

// The stored calendar may hold default months too (the start-up rebuild
// stores every month of a year with holidays), so both sides are compared
// without them: a dialog closed with no change is no change.
CalendarStoreResult StoreWorkCalendar() {
  const std::vector<CalendarMonth> wanted = ChangedMonths(WorkCalendarData, WorkCalendarCount);
  // The old months are copied before FillCalendar rebuilds the table, so a failed save can put
  // them back.
  std::vector<CalendarMonth> stored(CalendarData, CalendarData + CalendarCount);
  if (SameMonths(wanted, ChangedMonths(CalendarData, CalendarCount))) return CalendarStoreResult::Unchanged;
  FillCalendar(wanted);
  if (SaveCalendar()) return CalendarStoreResult::Saved;
  FillCalendar(stored);
  return CalendarStoreResult::Failed;
}
