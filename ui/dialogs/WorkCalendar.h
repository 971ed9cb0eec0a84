#pragma once
// The calendar dialog's work copy of the work-day calendar: the dialog
// switches days in it, and only storing it changes the calendar in memory
// and Data/Holidays.bin. A month not in the copy is the default month.

#include "core/Calendar.h"

// Copies every stored month of the calendar into a new work copy.
void CreateWorkCalendar();
void FreeWorkCalendar();

// The month from the work copy, else the default month.
void GetWorkCalendarMonth(int month, int year, CalendarMonth& out);
// Replaces the month of the same month and year in the work copy, else
// inserts it behind the last month that is not later.
void PutWorkCalendarMonth(const CalendarMonth& calendarMonth);

enum class CalendarStoreResult { Unchanged, Saved, Failed };

// Drops the months equal to their default month from the work copy. When
// the rest differs from the stored calendar's months that are not default
// ones, the calendar takes the work copy's months and is written to
// Holidays.bin; a write that fails puts the calendar's old months back.
CalendarStoreResult StoreWorkCalendar();
