// The input as the work-day calendar's record-array file (Data/Holidays.bin):
// loaded, asked for its months and work days, saved and loaded again to the
// same months.

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Calendar.h"
#include "fuzz/FuzzSandbox.h"

namespace {

std::vector<CalendarMonth> StoredMonths() {
  return std::vector<CalendarMonth>(CalendarData, CalendarData + CalendarCount);
}

bool SameMonths(const std::vector<CalendarMonth>& a, const std::vector<CalendarMonth>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// Every question the program asks of a stored month, with its own month
// and year, however odd they are.
void AskEveryMonth(const std::vector<CalendarMonth>& months) {
  for (const CalendarMonth& stored : months) {
    CalendarMonth month;
    GetCalendarMonth(stored.Month, stored.Year, month);
    uint8_t days[31];
    GetMonthDayTypes(stored.Month, stored.Year, days);
    const int work = CountWorkDaysInMonth(1, 31, stored.Month, stored.Year);
    FuzzCheck(work >= 0 && work <= 31, "more work days than days in a month");
    FuzzCheck(CountWorkDays(1, 1, stored.Year, 31, 12, stored.Year) >= 0, "a negative count of work days");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  WriteFuzzFile(CalendarFilePath(), AsText(data, size));
  LoadCalendar();
  const std::vector<CalendarMonth> loaded = StoredMonths();
  AskEveryMonth(loaded);
  FuzzCheck(SaveCalendar(), "a loaded calendar cannot be saved");
  LoadCalendar();
  FuzzCheck(SameMonths(loaded, StoredMonths()), "the saved calendar loads back to other months");
  FreeCalendar();
  return 0;
}
