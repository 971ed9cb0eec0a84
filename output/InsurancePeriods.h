#pragma once
// The insurance periods of one contractor's bills, as declaration No 1 shows
// them: a list sorted by start date, then end date, in which no two periods
// overlap. Periods that meet or overlap become one; periods that only rest
// days and official holidays keep apart are joined afterwards, since the
// insurance does not stop over a weekend between two bills.

#include <vector>

#include "core/Records.h"

#pragma pack(push, 1)
struct InsurancePeriod {
  RecordDate Start;
  RecordDate End;
};
#pragma pack(pop)
static_assert(sizeof(InsurancePeriod) == 8);

// Adds the period from `start` to `end` (both included) in its place and
// joins it with every period it reaches: a period that ends on or after
// the next one's start takes the later end of the two. Nothing when a date
// is not valid or the start is after the end.
void AddInsurancePeriod(std::vector<InsurancePeriod>& periods, const RecordDate& start, const RecordDate& end);

// Joins each period with the next one when every day between them is a
// rest day or an official holiday of the work-day calendar (a period that
// ends the day before the next one starts is always joined).
void BridgeRestDayGaps(std::vector<InsurancePeriod>& periods);
