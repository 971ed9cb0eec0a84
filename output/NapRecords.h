#pragma once
// The monthly records of declaration No 1 built from a contractor's paid
// bills, and the test whether a fresh record says what a sent one said.
//
// Every calendar month of a bill's computation (ComputeBill) gives one
// record; the bills of one month share it, their covered days united and
// their insurable incomes added, the rest as the first bill of the month
// (in the bills table's order) set it. The insurance periods of all the
// contractor's bills decide the period slots of each month. A bill for a
// pensioner without pension insurance carries health insurance alone: its
// records have no days, no periods and no pension, illness, unemployment
// or DZPO rates. A record's amounts are in the currency of its month (leva
// before 2026, euro from January 2026), whatever the currency the user
// looks at, so that an amount of 2025 never passes through euro on its way
// to the 2025 file; a bill in the other currency is converted without
// rounding, so that cents lost per bill do not add up in a month.
//
// Reads the bills, contracts, month rows, incomes, statutory sums and the
// work-day calendar; changes none of them.

#include <cstdint>

#include "core/Records.h"
#include "core/StructuredArray.h"

// Replaces the array's records (NapRecord) with the records of the
// contractor's paid, undeleted bills under the assignor's contracts, from
// the first year on, in the order of CompareNapRecords: to be sent
// (ToSend 1), not stamped, each in the currency of its month. Empty for
// contractor 0 or when there is nothing to declare.
void BuildNapRecords(StructuredArray& records, uint32_t citizenId, uint32_t employerId, uint16_t firstYear);

// Adds the record to the array, or unites it with the array's record of the
// same contractor, month and year: covered days joined, InsurableIncome,
// ExtraAmount1 and ExtraAmount2 added, every other field kept.
void MergeNapRecord(StructuredArray& records, const NapRecord& record);

// Puts a day into the record's five period slots. A start opens the first
// free slot (a sixth start is dropped); an end closes the last used slot,
// or, when none is used, fills slot 0 as a period that began in an earlier
// month (start 0). Days 0 and above 31 are ignored.
void SetNapPeriodDay(NapRecord& record, int day, bool isEnd);

// True when two records of one contractor, assignor and month say the same
// to the agency: the same insured kind, the ten rates within 0.001 and the
// three amounts within 0.01 in the currency of the month, an amount kept in
// the other currency (as older copies of the program kept records in the
// currency shown when they were generated) taken into it without rounding.
// Days, periods, flags and file stamps do not count.
bool NapRecordsEqual(const NapRecord& a, const NapRecord& b);
