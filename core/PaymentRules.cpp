/*
 * Checks a bill against the bills loaded in PaymentsData and builds the total row for its month
 * rows. Every scan walks the loaded array from 0 to PaymentsCount and skips deleted bills.
 * Assignor filters map a bill to its assignor through GetContractEmployerId, and bill numbers are
 * compared as the integers TextToInt reads. FindDisagreeingBill instead walks the contractor's
 * bills through ForEachContractorBill. PutBillMonthRows is the only function here that changes a
 * table.
 */
#include "core/PaymentRules.h"

#include <algorithm>

#include "core/ContractorBills.h"
#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/RecordCurrency.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"

namespace {

int CompareRecordDates(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// Only these ten rates are compared, and any other entry of Rates may differ freely.
constexpr PaymentRate FundRates[] = {RateEmployerPension,      RatePension,      RateEmployerIllness,
                                     RateIllness,              RateEmployerUnemployment, RateUnemployment,
                                     RateEmployerDzpo,         RateDzpo,         RateEmployerHealth,
                                     RateHealth};

bool SameFundRates(const Payment& a, const Payment& b) {
  return std::all_of(std::begin(FundRates), std::end(FundRates),
                     [&](PaymentRate rate) { return a.Rates[rate] == b.Rates[rate]; });
}

bool PeriodsOverlap(const Payment& a, const Payment& b) {
  // Inclusive on both ends: a period ending on the 31st and one starting on the 31st overlap, but
  // one ending on the 30th does not.
  return CompareRecordDates(a.PeriodTo, b.PeriodFrom) >= 0 && CompareRecordDates(b.PeriodTo, a.PeriodFrom) >= 0;
}

}  // namespace

int LargestBillNumber(uint32_t employerId) {
  // Starting at 0 means negative or unreadable numbers never raise the result.
  int largest = 0;
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    if (bill.Deleted || !bill.HasBill) continue;
    if (employerId == 0 || GetContractEmployerId(bill.ContractId) == employerId)
      largest = std::max(largest, TextToInt(FieldText(bill.BillNumber)));
  }
  return largest;
}

double SumOtherContractBills(uint32_t contractId, uint32_t skipBillId, bool euro, RecordDate& latestEnd) {
  double leva = 0, euros = 0;
  latestEnd = {};
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    if (bill.Deleted || bill.ContractId != contractId || (skipBillId != 0 && bill.Id == skipBillId)) continue;
    (IsEuroPayment(bill) ? euros : leva) += bill.Sum;
    if (IsValid(bill.PeriodTo) && (!IsValid(latestEnd) || CompareRecordDates(bill.PeriodTo, latestEnd) > 0))
      latestEnd = bill.PeriodTo;
  }
  // Example: 100 leva and 10 euro in euro give 51.129188… + 10 = 61.129188…, rounded only here to
  // 61.13.
  return RoundToCents(euro ? leva * EurPerBgn + euros : leva + euros * BgnPerEur);
}

const Payment* FindBillNumberClash(const Payment& bill) {
  const uint32_t employerId = GetContractEmployerId(bill.ContractId);
  const int number = TextToInt(FieldText(bill.BillNumber));
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& other = PaymentsData[i];
    if (other.Id == bill.Id || other.Deleted || !other.HasBill || other.BillDate.Year != bill.BillDate.Year) continue;
    // With an unknown assignor (0), bills of every assignor in that year can clash.
    if (employerId != 0 && GetContractEmployerId(other.ContractId) != employerId) continue;
    if (TextToInt(FieldText(other.BillNumber)) == number) return &other;
  }
  return nullptr;
}

BillDisagreement FindDisagreeingBill(const Payment& bill, const Payment*& other) {
  BillDisagreement found = BillDisagreement::None;
  other = nullptr;
  ForEachContractorBill(GetContractCitizenId(bill.ContractId), [&](const Payment& stored) {
    // After the first disagreement, every later bill is ignored, so the result is the first one in
    // ForEachContractorBill's order.
    if (found != BillDisagreement::None || stored.Deleted || stored.Id == bill.Id || !PeriodsOverlap(bill, stored))
      return;
    // Rates are checked first, so a bill that differs in both rates and the pensioner flag reports
    // Rates.
    if (!SameFundRates(bill, stored))
      found = BillDisagreement::Rates;
    else if (bill.PensionerNoInsurance != stored.PensionerNoInsurance)
      found = BillDisagreement::Pensioner;
    if (found != BillDisagreement::None) other = &stored;
  });
  return found;
}

void PutBillMonthRows(uint32_t billId, StructuredArray& monthRows, const BillSums& sums) {
  MonthBillSums total{};
  total.BillId = billId;
  total.Sums = sums;
  auto* rows = reinterpret_cast<MonthBillSums*>(monthRows.Data());
  for (int32_t i = 0; i < monthRows.Count(); ++i) {
    // The sum is cast to 16 bits, so it wraps above 65535 days.
    total.WorkDays = uint16_t(total.WorkDays + rows[i].WorkDays);
    total.OtherBillsIncome += rows[i].OtherBillsIncome;
    total.OtherSourcesIncome += rows[i].OtherSourcesIncome;
    rows[i].BillId = billId;
    rows[i].Share = 0;
  }
  // The total is inserted only after the loop, so it is never added into itself.
  monthRows.InsertAt(0, &total);
  ReplaceMonthBillSums(billId, monthRows);
}
