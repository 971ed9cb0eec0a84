#pragma once
// The list of official holidays (Holidays.ccf): periods of one or more days,
// kept in order of their first day, never two with the same first day. The
// list is loaded only while something works on it (the calendar rebuild and
// the holidays dialog) and freed afterwards.
//
// Holidays are generated for a year from the fixed one-day holidays and the
// Orthodox Easter period; Easter dates are known for 2009..2025 only, and
// other years are entered by hand. A holiday on a weekend is not moved.

#include <cstdint>
#include <memory>

#include "core/Records.h"
#include "core/StructuredArray.h"

extern std::unique_ptr<StructuredArray> HolidaysTable;
extern Holiday* HolidaysData;
extern int32_t HolidaysCount;

struct FixedHoliday {
  uint8_t Day;
  uint8_t Month;
  const char* Name;  // Windows-1251
};
constexpr int FixedHolidayCount = 10;
extern const FixedHoliday FixedHolidays[FixedHolidayCount];

struct EasterDate {
  uint16_t Year;
  uint8_t Day;  // of Easter Sunday
  uint8_t Month;
};
constexpr int EasterDateCount = 17;
extern const EasterDate EasterDates[EasterDateCount];

// The years for which holidays are generated without being asked.
constexpr int FirstGeneratedHolidayYear = 2009;
constexpr int LastGeneratedHolidayYear = 2025;
bool IsGeneratedHolidayYear(int year);

// Good Friday to Easter Monday (4 days, "Великден") of a year with a known
// Easter date; false and an all-zero holiday for any other year.
bool MakeEasterHoliday(int year, Holiday& out);
// Inserts the fixed holidays of the year, then its Easter period when the
// year has one; a holiday whose first day is taken already is skipped.
void AddYearHolidays(int year, StructuredArray& table);
// 1 when inserted behind every holiday that does not start later; 0 when the
// holiday has no valid first day, no days, or its first day is taken. The
// table must be in order of first day, as this function and SortHolidays
// keep it.
int InsertHoliday(StructuredArray& table, const Holiday& holiday);

void CreateHolidaysTable();  // creates the table, or clears it
void FreeHolidays();
void SortHolidays();  // by first day, equal days keeping their order

// Loads Holidays.ccf from the Data folder. When the list is not empty, today
// lies within the generated years and the list's last year is before today's
// year, the generated holidays of the missing years up to today's year are
// added and the list is saved. False only when that save failed.
bool LoadHolidays();
bool SaveHolidays();
