#include "core/Holidays.h"

#include <algorithm>
#include <cstring>

#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/TableFileReports.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"

std::unique_ptr<StructuredArray> HolidaysTable;
Holiday* HolidaysData = nullptr;
int32_t HolidaysCount = 0;

// The Labour Code's official holidays of one day. 26 December belongs to
// them beside 24 and 25 December.
const FixedHoliday FixedHolidays[FixedHolidayCount] = {
    {1, 1, "\xCD\xEE\xE2\xE0 \xE3\xEE\xE4\xE8\xED\xE0"},  // Нова година
    {3, 3, "\xCD\xE0\xF6\xE8\xEE\xED\xE0\xEB\xE5\xED \xEF\xF0\xE0\xE7\xED\xE8\xEA"},  // Национален празник
    {1, 5, "\xC4\xE5\xED \xED\xE0 \xF2\xF0\xF3\xE4\xE0"},  // Ден на труда
    {6, 5, "\xC3\xE5\xF0\xE3\xFC\xEE\xE2\xE4\xE5\xED"},  // Гергьовден
    {24, 5,
     "\xC4\xE5\xED \xED\xE0 \xF1\xEB\xE0\xE2\xFF\xED\xF1\xEA\xE0\xF2\xE0 "
     "\xEF\xE8\xF1\xEC\xE5\xED\xEE\xF1\xF2"},  // Ден на славянската писменост
    {6, 9, "\xC4\xE5\xED \xED\xE0 \xD1\xFA\xE5\xE4\xE8\xED\xE5\xED\xE8\xE5\xF2\xEE"},  // Ден на Съединението
    {22, 9,
     "\xC4\xE5\xED \xED\xE0 \xCD\xE5\xE7\xE0\xE2\xE8\xF1\xE8\xEC\xEE\xF1\xF2\xF2\xE0"},  // Ден на Независимостта
    {24, 12, "\xC1\xFA\xE4\xED\xE8 \xE2\xE5\xF7\xE5\xF0"},                              // Бъдни вечер
    {25, 12, "\xD0\xEE\xE6\xE4\xE5\xF1\xF2\xE2\xEE \xD5\xF0\xE8\xF1\xF2\xEE\xE2\xEE"},  // Рождество Христово
    {26, 12, "\xD0\xEE\xE6\xE4\xE5\xF1\xF2\xE2\xEE \xD5\xF0\xE8\xF1\xF2\xEE\xE2\xEE"},  // Рождество Христово
};

namespace {

const char* const EasterHolidayName = "\xC2\xE5\xEB\xE8\xEA\xE4\xE5\xED";  // Великден
constexpr int EasterHolidayDays = 4;

RecordDate ToRecordDate(int day, int month, int year) {
  return {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

Holiday MakeHoliday(int day, int month, int year, int days, const char* name) {
  Holiday holiday{};
  holiday.From = ToRecordDate(day, month, year);
  int toDay = day, toMonth = month, toYear = year;
  for (int i = 1; i < days; ++i) NextDay(toDay, toMonth, toYear);
  holiday.To = ToRecordDate(toDay, toMonth, toYear);
  holiday.Days = static_cast<uint8_t>(days);
  std::strncpy(holiday.Name, name, sizeof holiday.Name - 1);
  return holiday;
}

int CompareHolidayStarts(const Holiday& a, const Holiday& b) {
  return CompareDates(a.From.Day, a.From.Month, a.From.Year, b.From.Day, b.From.Month, b.From.Year);
}

bool StartsEarlier(const Holiday& a, const Holiday& b) { return CompareHolidayStarts(a, b) < 0; }

int LastHolidayYear() {
  int last = 0;
  for (int32_t i = 0; i < HolidaysCount; ++i) last = std::max<int>(last, HolidaysData[i].From.Year);
  return last;
}

// Adds the generated holidays of the years first..last that are generated
// years; true when any was added.
bool AddGeneratedYears(int first, int last) {
  first = std::max(first, FirstGeneratedHolidayYear);
  last = std::min(last, LastGeneratedHolidayYear);
  for (int year = first; year <= last; ++year) AddYearHolidays(year, *HolidaysTable);
  return first <= last;
}

}  // namespace

bool IsGeneratedHolidayYear(int year) {
  return year >= FirstGeneratedHolidayYear && year <= LastGeneratedHolidayYear;
}

void OrthodoxEasterSunday(int year, int& day, int& month) {
  // Meeus' Julian algorithm gives the date in the Julian calendar.
  const int d = (19 * (year % 19) + 15) % 30;
  const int e = (2 * (year % 4) + 4 * (year % 7) - d + 34) % 7;
  month = (d + e + 114) / 31;
  day = (d + e + 114) % 31 + 1;
  // The Julian calendar runs behind by the Gregorian leap days it keeps:
  // 13 days from March 1900 to February 2100, 14 from March 2100 on.
  const int behind = year / 100 - year / 400 - 2;
  for (int i = 0; i < behind; ++i) NextDay(day, month, year);
}

bool MakeEasterHoliday(int year, Holiday& out) {
  out = Holiday{};
  if (!IsGeneratedHolidayYear(year)) return false;
  int day = 0, month = 0, fridayYear = year;
  OrthodoxEasterSunday(year, day, month);
  PrevDay(day, month, fridayYear);
  PrevDay(day, month, fridayYear);
  out = MakeHoliday(day, month, fridayYear, EasterHolidayDays, EasterHolidayName);
  return true;
}

void AddYearHolidays(int year, StructuredArray& table) {
  for (const FixedHoliday& fixed : FixedHolidays)
    InsertHoliday(table, MakeHoliday(fixed.Day, fixed.Month, year, 1, fixed.Name));
  Holiday easter;
  if (MakeEasterHoliday(year, easter)) InsertHoliday(table, easter);
}

int InsertHoliday(StructuredArray& table, const Holiday& holiday) {
  if (holiday.Days == 0 || !IsValidDate(holiday.From.Day, holiday.From.Month, holiday.From.Year)) return 0;
  const auto* first = reinterpret_cast<const Holiday*>(table.Data());
  const auto* last = first + table.Count();
  const auto* behind = std::upper_bound(first, last, holiday, StartsEarlier);
  if (behind != first && CompareHolidayStarts(behind[-1], holiday) == 0) return 0;
  return table.InsertAt(static_cast<int32_t>(behind - first), &holiday);
}

void CreateHolidaysTable() {
  CreateOrClearArray(HolidaysTable, &HolidaysData, &HolidaysCount);
}

void FreeHolidays() { HolidaysTable.reset(); }

void SortHolidays() {
  if (HolidaysTable) SortRecords(*HolidaysTable, CompareAs<Holiday, CompareHolidayStarts>);
}

bool LoadHolidays() {
  const std::string path = DataTablePath(TableHolidays);
  const bool newFolder = !FileExists(path);
  CreateHolidaysTable();
  LoadTable(TableHolidays, HolidaysTable.get(), path, InsertAs<Holiday, InsertHoliday>);
  SortHolidays();
  if (IsUnreadableTableFile(path)) return true;
  if (!newFolder && HolidaysCount == 0) return true;
  const int nextYear = platform::NowLocal().year + 1;
  const int firstMissing = newFolder ? FirstGeneratedHolidayYear : LastHolidayYear() + 1;
  return !AddGeneratedYears(firstMissing, nextYear) || SaveHolidays();
}

// A list the user emptied keeps its file: a missing one would be taken
// for a new folder's and generated again.
bool SaveHolidays() {
  return HolidaysTable &&
         SaveTable(TableHolidays, HolidaysTable.get(), DataTablePath(TableHolidays), EmptyTableFile::HeaderOnly);
}
