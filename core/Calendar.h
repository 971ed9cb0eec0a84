#pragma once
// The work-day calendar: a type for every day (work day, rest day, official
// holiday), kept by month. A month that is not stored is the default month:
// Saturdays and Sundays rest, every other day work. The calendar lives in
// memory from start-up to exit and on disk in Data/Holidays.bin, a
// record-array file of CalendarMonth records sorted by year, then month.
//
// At start-up the official-holiday marks are rebuilt from the holiday list
// (Holidays.ccf); work and rest changes made by hand stay. Only the calendar
// dialog writes Holidays.bin.

#include <cstdint>
#include <memory>
#include <string>

#include "core/StructuredArray.h"

enum DayType : uint8_t {
  DayWork = 0,
  DayRest = 1,
  DayOfficialHoliday = 2,
};

#pragma pack(push, 1)
// Also the record of Holidays.bin: the year little-endian at offset 1, day d
// at offset 2 + d; the bytes after the month's last day are 0.
struct CalendarMonth {
  uint8_t Month;  // 1..12
  uint16_t Year;
  uint8_t DayTypes[31];
};
#pragma pack(pop)
static_assert(sizeof(CalendarMonth) == 34);

// The stored months: those that differ from their default month, and after
// a rebuild every month of each year that has official holidays.
extern std::unique_ptr<StructuredArray> CalendarTable;
extern CalendarMonth* CalendarData;
extern int32_t CalendarCount;

void MakeDefaultCalendarMonth(int month, int year, CalendarMonth& out);

void CreateCalendarTable();  // creates the table, or clears it
void FreeCalendar();
void SortCalendar();  // by year, then month

// Reads Data/Holidays.bin; a missing or malformed file leaves the calendar
// empty (every month the default one).
void LoadCalendar();
bool SaveCalendar();
// Data/Holidays.bin; empty when the program folder is not known.
std::string CalendarFilePath();

// The stored month, else the default month.
void GetCalendarMonth(int month, int year, CalendarMonth& out);
// Replaces the stored month of that month and year, else stores it in its
// place in the order; memory only.
void PutCalendarMonth(const CalendarMonth& calendarMonth);
void GetMonthDayTypes(int month, int year, uint8_t (&out)[31]);

// Official-holiday marks of the year come from the loaded holiday list
// alone: every earlier mark in the year gives way to the day's default
// type, then every day of the year that a holiday covers is marked, also
// when the holiday began in the year before. Work and rest days set by hand
// stay.
void RebuildCalendarYear(int year);
// Loads the holiday list (which may add the missing generated years), then
// rebuilds every year that a holiday touches, the years into which a
// holiday runs on past New Year included, and frees the list. Holidays.bin
// is not written. False when the list's added years could not be saved
// (the calendar is rebuilt all the same).
bool RebuildCalendar();

// Work days among the days first..last of the month; 0 when first < 1 or
// last < first. Days past the month's end do not count.
int CountWorkDaysInMonth(int first, int last, int month, int year);
// Work days from the first date to the second, both included; 0 when the
// first date is later.
int CountWorkDays(int d1, int m1, int y1, int d2, int m2, int y2);
