#pragma once
// The list of official holidays (Holidays.ccf): periods of one or more days,
// kept in order of their first day, never two with the same first day. The
// list is loaded only while something works on it (the calendar rebuild and
// the holidays dialog) and freed afterwards.
//
// Holidays are generated for a year from the fixed one-day holidays and the
// Orthodox Easter period, for the years 2009..2100; earlier and later years
// are entered by hand. A holiday on a weekend is not moved.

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

// The years whose holidays are generated.
constexpr int FirstGeneratedHolidayYear = 2009;
constexpr int LastGeneratedHolidayYear = 2100;
bool IsGeneratedHolidayYear(int year);

// The Orthodox Easter Sunday of a generated year, in the Gregorian
// calendar: the Julian computus, then the calendars' difference added.
void OrthodoxEasterSunday(int year, int& day, int& month);

// Good Friday to Easter Monday (4 days, "Великден") of a generated year;
// false and an all-zero holiday for any other year.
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

// Loads Holidays.ccf from the Data folder and adds the generated holidays of
// the years it lacks, up to next year: a new folder (no file at all) gets
// every generated year from the first; a list gets the generated years
// after its last year. A list that holds no holiday (the user emptied it)
// and a file that could not be read get nothing. Whatever was added is
// saved; false only when that save failed.
bool LoadHolidays();
bool SaveHolidays();
