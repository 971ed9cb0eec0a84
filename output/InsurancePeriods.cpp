#include "output/InsurancePeriods.h"

#include <algorithm>
#include <cstddef>

#include "core/Calendar.h"
#include "core/Dates.h"

namespace {

int CompareDays(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// By start date, then by end date.
bool StartsBefore(const InsurancePeriod& a, const InsurancePeriod& b) {
  const int byStart = CompareDays(a.Start, b.Start);
  return byStart != 0 ? byStart < 0 : CompareDays(a.End, b.End) < 0;
}

// Joins every period with its follower while `reaches` says they belong
// together; the joined period keeps the later end. A joined period is tried
// again against its new follower, so one pass leaves nothing to join.
template <class Reaches>
void JoinNeighbours(std::vector<InsurancePeriod>& periods, Reaches reaches) {
  std::size_t i = 0;
  while (i + 1 < periods.size()) {
    InsurancePeriod& earlier = periods[i];
    const InsurancePeriod& later = periods[i + 1];
    if (!reaches(earlier, later)) {
      ++i;
      continue;
    }
    if (CompareDays(later.End, earlier.End) > 0) earlier.End = later.End;
    periods.erase(periods.begin() + std::ptrdiff_t(i) + 1);
  }
}

bool Overlaps(const InsurancePeriod& earlier, const InsurancePeriod& later) {
  return CompareDays(earlier.End, later.Start) >= 0;
}

bool IsWorkDay(int day, int month, int year) {
  uint8_t dayTypes[31];
  GetMonthDayTypes(month, year, dayTypes);
  return dayTypes[day - 1] == DayWork;
}

// True when no work day lies between the two periods.
bool OnlyRestDaysBetween(const InsurancePeriod& earlier, const InsurancePeriod& later) {
  int day = earlier.End.Day, month = earlier.End.Month, year = earlier.End.Year;
  NextDay(day, month, year);
  const RecordDate& start = later.Start;
  while (CompareDates(day, month, year, start.Day, start.Month, start.Year) < 0 && !IsWorkDay(day, month, year))
    NextDay(day, month, year);
  return CompareDates(day, month, year, start.Day, start.Month, start.Year) == 0;
}

}  // namespace

void AddInsurancePeriod(std::vector<InsurancePeriod>& periods, const RecordDate& start, const RecordDate& end) {
  if (!IsValid(start) || !IsValid(end) || CompareDays(start, end) > 0) return;
  const InsurancePeriod period{start, end};
  periods.insert(std::upper_bound(periods.begin(), periods.end(), period, StartsBefore), period);
  JoinNeighbours(periods, Overlaps);
}

void BridgeRestDayGaps(std::vector<InsurancePeriod>& periods) { JoinNeighbours(periods, OnlyRestDaysBetween); }
