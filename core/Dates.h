#pragma once
// Calendar arithmetic on (day, month, year) triples and times of day.
// February has 29 days in every year divisible by 4 (1900 and 2100 too);
// weekdays run from 0 Monday to 6 Sunday. No date library is involved, so
// every year, year 0 included, follows the same rules.

#include <string>

#include "core/platform/Clock.h"

// Windows-1251 names; index 0 is January and Monday.
extern const char* const MonthNames[12];
extern const char* const WeekdayNames[7];

// Days of the month (1..12) in that year; 0 for any other month.
int DaysInMonth(int month, int year);
// Year 0 or later, month 1..12, day 1..DaysInMonth.
bool IsValidDate(int day, int month, int year);
// 0 Monday .. 6 Sunday.
int DayOfWeek(int day, int month, int year);

// Step the date or the month in place; after 12 comes 1 of the next year.
void NextDay(int& day, int& month, int& year);
void PrevDay(int& day, int& month, int& year);
void NextMonth(int& month, int& year);
void PrevMonth(int& month, int& year);

// -1, 0 or 1: by year, then month, then day.
int CompareDates(int d1, int m1, int y1, int d2, int m2, int y2);
// CompareDates on the date parts alone.
int CompareSystemDates(const platform::LocalDateTime& a, const platform::LocalDateTime& b);
// -1, 0 or 1: by hour, then minute, then second.
int CompareTimes(int h1, int m1, int s1, int h2, int m2, int s2);
// 00:00:00 .. 23:59:59, and 24:00:00 exactly.
bool IsValidTime(int hour, int minute, int second);

// "dd.mm.yyyy" and "hh:mm:ss".
std::string FormatDate(int day, int month, int year);
// FormatDate's text appended to `out`.
void AppendDate(std::string& out, int day, int month, int year);
std::string FormatTime(int hour, int minute, int second);
