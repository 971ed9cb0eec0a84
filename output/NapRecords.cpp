/*
 * Builds the declaration records of one contractor for one assignor from the paid bills, and
 * compares records for generation. Each bill's month rows become records through MakeMonthRecord,
 * and MergeNapRecord folds them into one sorted record per contractor and month. BuildNapRecords
 * then counts worked days from the merged covered days, lets BridgeRestDayGaps adjust the
 * collected insurance periods, and finishes each record with its period slots and days code. This
 * order matters: worked days are counted only after all bills are merged, and slots are set only
 * from the adjusted periods.
 */
#include "output/NapRecords.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <type_traits>
#include <vector>

#include "core/BillComputation.h"
#include "core/Calendar.h"
#include "core/ContractorBills.h"
#include "core/Dates.h"
#include "core/Money.h"
#include "core/NapHistory.h"
#include "core/RecordCurrency.h"
#include "core/TableLookups.h"
#include "output/InsurancePeriods.h"

namespace {

constexpr int RecordRateCount = 10;
// The record's first eight rates (pension, illness, unemployment and DZPO
// of both sides); the two health rates follow.
constexpr int InsuranceRateCount = 8;
// Together, these asserts make the copy of RecordRateCount rates from RateEmployerPension end
// exactly at RateHealth, and make it fit the record's Rates array.
static_assert(std::extent_v<decltype(NapRecord::Rates)> == RecordRateCount);
static_assert(RateHealth - RateEmployerPension + 1 == RecordRateCount);

// Rates count as equal within a thousandth; amounts count as equal when less than one cent apart.
constexpr double RateTolerance = 0.001;
constexpr double AmountTolerance = 0.01;

// The span views the array's current storage. Any insertion into `records` can move that storage,
// so the span must not be kept across inserts.
std::span<NapRecord> RecordsOf(StructuredArray& records) {
  return {reinterpret_cast<NapRecord*>(records.Data()), std::size_t(records.Count())};
}

// The amount is returned unchanged when both sides use the same currency. Otherwise it is
// multiplied by the matching rate.
double ToCurrency(double amount, bool fromEuro, bool toEuro) {
  if (fromEuro == toEuro) return amount;
  return toEuro ? amount * EurPerBgn : amount * BgnPerEur;
}

bool IsInMonth(const RecordDate& date, int month, int year) { return date.Month == month && date.Year == year; }

// Marks the days of the month that the bill's period covers.
void MarkCoveredDays(uint8_t (&covered)[31], int month, int year, const RecordDate& from, const RecordDate& to) {
  // The bill period is clamped to the month. For a bill from 20 Feb to 10 Apr, March gets days 1
  // to 31; for March of a bill ending 10 Mar, it gets days 1 to 10. A bill entirely outside the
  // month leaves start after end.
  const RecordDate first{1, uint8_t(month), uint16_t(year)};
  const RecordDate last{uint8_t(DaysInMonth(month, year)), uint8_t(month), uint16_t(year)};
  auto compare = [](const RecordDate& a, const RecordDate& b) {
    return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
  };
  const RecordDate& start = compare(from, first) < 0 ? first : from;
  const RecordDate& end = compare(to, last) > 0 ? last : to;
  // Both lie in the month whenever the start is not after the end.
  if (compare(start, end) > 0) return;
  // Day d is at index d-1, so the fill covers start.Day to end.Day inclusive.
  std::fill(covered + start.Day - 1, covered + end.Day, uint8_t(1));
}

int CountCoveredWorkDays(const uint8_t (&covered)[31], int month, int year) {
  uint8_t dayTypes[31];
  GetMonthDayTypes(month, year, dayTypes);
  int workDays = 0;
  // A day counts only if it is both covered and of type DayWork in the calendar.
  for (int day = 1; day <= DaysInMonth(month, year); ++day)
    workDays += covered[day - 1] != 0 && dayTypes[day - 1] == DayWork;
  return workDays;
}

// A pensioner without pension insurance is declared for health insurance
// alone.
void ClearInsuranceDays(NapRecord& record) {
  record.ContinuedInsurance = 1;
  record.WorkedDays = 0;
  std::fill(std::begin(record.PeriodStart), std::end(record.PeriodStart), uint8_t(0));
  std::fill(std::begin(record.PeriodEnd), std::end(record.PeriodEnd), uint8_t(0));
  std::copy_n("00000", sizeof record.DaysCode, record.DaysCode);
  // Only the first eight (insurance) rates are cleared; the two health rates stay.
  for (int i = 0; i < InsuranceRateCount; ++i) record.Rates[i] = 0.0;
}

// One month row of a bill as a record of its own, in the currency of its
// month.
NapRecord MakeMonthRecord(const Payment& bill, const MonthBillSums& row, uint32_t citizenId, uint32_t employerId) {
  const bool inEuro = IsEuroMonth(row.Month, row.Year);
  // A new record has a zero stamp and ToSend 1, so it belongs to the to-send set. Its income is
  // converted from the bill's currency into the currency of its month.
  NapRecord record{};
  record.CitizenId = citizenId;
  record.EmployerId = employerId;
  record.Month = row.Month;
  record.Year = row.Year;
  record.ToSend = 1;
  record.InsuredKind = bill.InsuredKind;
  std::copy_n(bill.Rates + RateEmployerPension, RecordRateCount, record.Rates);
  record.ReducedCapacity = bill.ReducedCapacity;
  record.PensionerNoInsurance = bill.PensionerNoInsurance;
  record.InEuro = inEuro;
  record.InsurableIncome = ToCurrency(row.Sums.InsurableIncome, IsEuroPayment(bill), inEuro);
  if (bill.PensionerNoInsurance) {
    ClearInsuranceDays(record);
  } else {
    MarkCoveredDays(record.CoveredDays, row.Month, row.Year, bill.PeriodFrom, bill.PeriodTo);
  }
  return record;
}

// The records of every bill that counts, and the insurance periods of all
// of them.
void AddBillRecords(StructuredArray& records, std::vector<InsurancePeriod>& periods, uint32_t citizenId,
                    uint32_t employerId, uint16_t firstYear) {
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = GetCitizenIncomes(citizenId, incomeCount);
  MonthBillSums* rows = nullptr;
  int32_t rowCount = 0;
  StructuredArray monthRows(&rows, &rowCount);
  ForEachContractorBill(citizenId, [&](const Payment& bill) {
    // Deleted and unpaid bills are skipped, and so are bills whose contract belongs to another
    // assignor.
    if (bill.Deleted || !bill.Paid || GetContractEmployerId(bill.ContractId) != employerId) return;
    // Periods are collected before the year filter, so a period that starts before firstYear still
    // contributes its true start and end.
    if (!bill.PensionerNoInsurance) AddInsurancePeriod(periods, bill.PeriodFrom, bill.PeriodTo);
    // A bill without insurance builds no rows and would leave the last
    // bill's rows in place.
    monthRows.Clear();
    BillSums sums;
    ComputeBill(monthRows, sums, bill, incomes, incomeCount);
    // Rows before firstYear are dropped only after the bill is computed in full.
    for (int32_t i = 0; i < rowCount; ++i)
      if (rows[i].Year >= firstYear)
        MergeNapRecord(records, MakeMonthRecord(bill, rows[i], citizenId, employerId));
  });
}

// SetNapPeriodDay fills the next free slot, so the order of `periods` decides the order of the
// slots.
void SetPeriodSlots(NapRecord& record, const std::vector<InsurancePeriod>& periods) {
  for (const InsurancePeriod& period : periods) {
    if (IsInMonth(period.Start, record.Month, record.Year)) SetNapPeriodDay(record, period.Start.Day, false);
    if (IsInMonth(period.End, record.Month, record.Year)) SetNapPeriodDay(record, period.End.Day, true);
  }
}

// "0" + the worked days in two digits + "00"; the first character is '1'
// when the month has work days that the record does not cover.
void SetDaysCode(NapRecord& record) {
  const int monthWorkDays = CountWorkDaysInMonth(1, DaysInMonth(record.Month, record.Year), record.Month, record.Year);
  record.DaysCode[0] = record.WorkedDays < monthWorkDays ? '1' : '0';
  record.DaysCode[1] = char('0' + record.WorkedDays / 10 % 10);
  record.DaysCode[2] = char('0' + record.WorkedDays % 10);
  record.DaysCode[3] = '0';
  record.DaysCode[4] = '0';
  record.DaysCode[5] = '\0';
}

// Pensioners without insurance skip the slots and days code and are cleared again. For everyone
// else, ContinuedInsurance is set when no period starts in this month, that is, when slot 0 has no
// start.
void FinishRecord(NapRecord& record, const std::vector<InsurancePeriod>& periods) {
  if (record.PensionerNoInsurance) return ClearInsuranceDays(record);
  SetPeriodSlots(record, periods);
  record.ContinuedInsurance = record.PeriodStart[0] == 0;
  SetDaysCode(record);
}

bool RatesEqual(double a, double b) { return std::fabs(a - b) < RateTolerance; }

bool AmountsEqual(double a, double b) { return std::fabs(a - b) < AmountTolerance; }

// Both amounts are converted into the given currency before being compared to the cent.
bool AmountsEqualInCurrency(double a, bool aInEuro, double b, bool bInEuro, bool euro) {
  return AmountsEqual(ToCurrency(a, aInEuro, euro), ToCurrency(b, bInEuro, euro));
}

}  // namespace

// `records` is cleared even when citizenId is 0, so a caller never sees a previous contractor's
// records.
void BuildNapRecords(StructuredArray& records, uint32_t citizenId, uint32_t employerId, uint16_t firstYear) {
  records.Clear();
  if (citizenId == 0) return;
  std::vector<InsurancePeriod> periods;
  AddBillRecords(records, periods, citizenId, employerId, firstYear);
  // Worked days come from the covered days as merged across all bills. Counting them per bill
  // could count a day twice.
  for (NapRecord& record : RecordsOf(records))
    record.WorkedDays = uint8_t(CountCoveredWorkDays(record.CoveredDays, record.Month, record.Year));
  BridgeRestDayGaps(periods);
  for (NapRecord& record : RecordsOf(records)) FinishRecord(record, periods);
}

// The match ignores the assignor because one build holds a single assignor's bills. On a match,
// covered days are ORed and the amounts added, and the other fields of the first record stay.
// Otherwise upper_bound inserts after any equal records, keeping the array sorted by
// CompareNapRecords.
void MergeNapRecord(StructuredArray& records, const NapRecord& record) {
  const std::span<NapRecord> existing = RecordsOf(records);
  for (NapRecord& same : existing) {
    if (same.CitizenId != record.CitizenId || same.Month != record.Month || same.Year != record.Year) continue;
    for (std::size_t day = 0; day < std::size(same.CoveredDays); ++day)
      same.CoveredDays[day] |= record.CoveredDays[day];
    same.InsurableIncome += record.InsurableIncome;
    same.ExtraAmount1 += record.ExtraAmount1;
    same.ExtraAmount2 += record.ExtraAmount2;
    return;
  }
  const auto after =
      std::upper_bound(existing.begin(), existing.end(), record,
                       [](const NapRecord& a, const NapRecord& b) { return CompareNapRecords(a, b) < 0; });
  records.InsertAt(int32_t(after - existing.begin()), &record);
}

// Days outside 1 to 31 are ignored. A start takes the first slot whose start and end are both 0,
// with its end left 0; when all slots are used, the start is dropped. An end goes to the last used
// slot, or to slot 0 when none is used. For example, start 5, end 20 and start 25 give [5,20] and
// [25,0].
void SetNapPeriodDay(NapRecord& record, int day, bool isEnd) {
  if (day <= 0 || day > 31) return;
  constexpr int SlotCount = int(std::extent_v<decltype(NapRecord::PeriodStart)>);
  int free = 0;
  while (free < SlotCount && (record.PeriodStart[free] != 0 || record.PeriodEnd[free] != 0)) ++free;
  if (isEnd) {
    record.PeriodEnd[free > 0 ? free - 1 : 0] = uint8_t(day);
  } else if (free < SlotCount) {
    record.PeriodStart[free] = uint8_t(day);
    record.PeriodEnd[free] = 0;
  }
}

// Only the kind, the ten rates and the three amounts are compared; the days, slots and flags are
// not. The amounts are compared in the currency of a's month.
bool NapRecordsEqual(const NapRecord& a, const NapRecord& b) {
  if (a.InsuredKind != b.InsuredKind) return false;
  for (int i = 0; i < RecordRateCount; ++i)
    if (!RatesEqual(a.Rates[i], b.Rates[i])) return false;
  const bool aInEuro = a.InEuro != 0, bInEuro = b.InEuro != 0;
  const bool euro = IsEuroMonth(a.Month, a.Year);
  return AmountsEqualInCurrency(a.InsurableIncome, aInEuro, b.InsurableIncome, bInEuro, euro) &&
         AmountsEqualInCurrency(a.ExtraAmount1, aInEuro, b.ExtraAmount1, bInEuro, euro) &&
         AmountsEqualInCurrency(a.ExtraAmount2, aInEuro, b.ExtraAmount2, bInEuro, euro);
}
