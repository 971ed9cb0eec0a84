#include "core/BillComputation.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "core/Calendar.h"
#include "core/ContractorBills.h"
#include "core/Dates.h"
#include "core/Money.h"
#include "core/PackedFields.h"
#include "core/RecordCurrency.h"
#include "core/StatutorySums.h"
#include "core/TableLines.h"
#include "core/TableLookups.h"

namespace {

using Amount = double BillSums::*;

struct Fund {
  Amount field;
  PaymentRate rate;
};

// The ten fund contributions with the bill's rate of each.
constexpr Fund Funds[] = {
    {&BillSums::Pension, RatePension},
    {&BillSums::Illness, RateIllness},
    {&BillSums::Unemployment, RateUnemployment},
    {&BillSums::Dzpo, RateDzpo},
    {&BillSums::Health, RateHealth},
    {&BillSums::EmployerPension, RateEmployerPension},
    {&BillSums::EmployerIllness, RateEmployerIllness},
    {&BillSums::EmployerUnemployment, RateEmployerUnemployment},
    {&BillSums::EmployerDzpo, RateEmployerDzpo},
    {&BillSums::EmployerHealth, RateEmployerHealth},
};

// Every amount of the block, in its order.
constexpr Amount Amounts[] = {
    &BillSums::Gross,
    &BillSums::Expenses,
    &BillSums::Taxable,
    &BillSums::TaxablePart,
    &BillSums::InsurableIncome,
    &BillSums::DooTotal,
    &BillSums::Pension,
    &BillSums::Illness,
    &BillSums::Unemployment,
    &BillSums::Dzpo,
    &BillSums::Health,
    &BillSums::ContributionsTotal,
    &BillSums::TaxBase,
    &BillSums::AdvanceTax,
    &BillSums::ToReceive,
    &BillSums::EmployerDooTotal,
    &BillSums::EmployerPension,
    &BillSums::EmployerIllness,
    &BillSums::EmployerUnemployment,
    &BillSums::EmployerDzpo,
    &BillSums::EmployerHealth,
};
static_assert(std::size(Amounts) == 21);

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

int CompareRecordDates(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

int CompareMonths(int m1, int y1, int m2, int y2) { return CompareDates(1, m1, y1, 1, m2, y2); }

// An amount in the other currency without rounding: cents lost on every
// month would add up over a contractor's bills.
double ToCurrency(double amount, bool fromEuro, bool toEuro) {
  if (fromEuro == toEuro) return amount;
  return toEuro ? amount * EurPerBgn : amount * BgnPerEur;
}

// A month's statutory amount (in that month's currency) in the bill's.
double MonthAmountInBillCurrency(double amount, const MonthBillSums& row, bool euro) {
  return ToCurrency(amount, IsEuroMonth(row.Month, row.Year), euro);
}

std::span<MonthBillSums> Rows(StructuredArray& monthRows) {
  return {reinterpret_cast<MonthBillSums*>(monthRows.Data()), std::size_t(monthRows.Count())};
}

// The bill's row of the month, or null; the rows run month by month.
MonthBillSums* FindPeriodRow(StructuredArray& monthRows, int month, int year) {
  const std::span<MonthBillSums> rows = Rows(monthRows);
  if (rows.empty() || month < 1 || month > 12) return nullptr;
  const long index = (long(year) - rows[0].Year) * 12 + (month - rows[0].Month);
  return index >= 0 && index < long(rows.size()) ? &rows[std::size_t(index)] : nullptr;
}

double TotalShares(StructuredArray& monthRows) {
  double total = 0;
  for (const MonthBillSums& row : Rows(monthRows)) total += row.Share;
  return total;
}

// ---- Contributions

void SetFundContributions(BillSums& sums, double insurable, const Payment& bill) {
  for (const Fund& fund : Funds) SetPackedField(sums, fund.field, Percent(insurable, bill.Rates[fund.rate]));
}

void SumDooTotals(BillSums& sums) {
  sums.DooTotal = sums.Pension + sums.Illness + sums.Unemployment;
  sums.EmployerDooTotal = sums.EmployerPension + sums.EmployerIllness + sums.EmployerUnemployment;
}

void ComputeFundContributions(BillSums& sums, const Payment& bill) {
  SetFundContributions(sums, sums.InsurableIncome, bill);
  SumDooTotals(sums);
  sums.ContributionsTotal = sums.DooTotal + sums.Dzpo + sums.Health;
}

void ClearContractorContributions(BillSums& sums) {
  sums.InsurableIncome = 0;
  sums.DooTotal = sums.Pension = sums.Illness = sums.Unemployment = 0;
  sums.Dzpo = sums.Health = sums.ContributionsTotal = 0;
}

// For a pensioner the assignor pays health insurance alone.
void ClearEmployerFundsButHealth(BillSums& sums) {
  sums.EmployerDooTotal = sums.EmployerPension = sums.EmployerIllness = sums.EmployerUnemployment = 0;
  sums.EmployerDzpo = 0;
}

void ClearEmployerContributions(BillSums& sums) {
  ClearEmployerFundsButHealth(sums);
  sums.EmployerHealth = 0;
}

// Insured on another ground, a pensioner still pays his illness,
// unemployment and health contributions on this income.
void ClearPensionerInsuredElsewhere(BillSums& sums) {
  sums.Pension = sums.Dzpo = 0;
  ClearEmployerFundsButHealth(sums);
}

// Not insured otherwise, a pensioner pays health insurance alone.
void ClearPensionerNotInsuredElsewhere(BillSums& sums) {
  sums.DooTotal = sums.Pension = sums.Illness = sums.Unemployment = sums.Dzpo = 0;
  ClearEmployerFundsButHealth(sums);
}

// ---- The month rows

void BuildPeriodMonths(StructuredArray& monthRows, const Payment& bill) {
  monthRows.Clear();
  const RecordDate& from = bill.PeriodFrom;
  const RecordDate& to = bill.PeriodTo;
  if (!IsValid(from) || !IsValid(to)) return;
  int month = from.Month, year = from.Year;
  for (int n = 0; n < MaxBillMonths && CompareMonths(month, year, to.Month, to.Year) <= 0; ++n) {
    const bool lastMonth = month == to.Month && year == to.Year;
    MonthBillSums row{};
    row.BillId = bill.Id;
    row.Month = uint8_t(month);
    row.Year = uint16_t(year);
    row.WorkDays = uint16_t(
        CountWorkDaysInMonth(n == 0 ? from.Day : 1, lastMonth ? to.Day : DaysInMonth(month, year), month, year));
    monthRows.Add(&row);
    NextMonth(month, year);
  }
}

// The taxable amount shared by work days, unrounded.
void SplitBillOverMonths(StructuredArray& monthRows, const Payment& bill) {
  BuildPeriodMonths(monthRows, bill);
  int totalDays = 0;
  for (const MonthBillSums& row : Rows(monthRows)) totalDays += row.WorkDays;
  const double taxable = bill.Sum - Percent(bill.Sum, bill.Rates[RateExpenses]);
  const double perDay = totalDays > 0 ? taxable / totalDays : 0;
  for (MonthBillSums& row : Rows(monthRows)) row.Share = row.Sums.InsurableIncome = row.WorkDays * perDay;
}

// Whether another bill of the contractor was there before this one: paid
// earlier, or the same day with a lower id. A bill not yet saved (id 0)
// comes after all of them.
bool CountsAsOtherBill(const Payment& other, const Payment& bill) {
  if (other.Deleted || !other.Paid) return false;
  if (bill.Id == 0) return true;
  if (other.Id == bill.Id || !IsValid(other.PaymentDate)) return false;
  const int order = CompareRecordDates(other.PaymentDate, bill.PaymentDate);
  return order < 0 || (order == 0 && other.Id <= bill.Id);
}

void AddStoredInsurableIncome(StructuredArray& monthRows, const Payment& other, bool euro) {
  const bool otherEuro = IsEuroPayment(other);
  int32_t count = 0;
  const MonthBillSums* stored = GetMonthBillSums(other.Id, count);
  for (int32_t i = 0; i < count; ++i) {
    MonthBillSums* row = FindPeriodRow(monthRows, stored[i].Month, stored[i].Year);
    if (row) row->OtherBillsIncome += ToCurrency(stored[i].Sums.InsurableIncome, otherEuro, euro);
  }
}

void AddOtherBillsIncome(StructuredArray& monthRows, const Payment& bill, bool euro) {
  if (!IsValid(bill.PaymentDate)) return;
  ForEachContractorBill(GetContractCitizenId(bill.ContractId), [&](const Payment& other) {
    if (CountsAsOtherBill(other, bill)) AddStoredInsurableIncome(monthRows, other, euro);
  });
}

void AddOtherSourcesIncome(StructuredArray& monthRows, const CitizenIncome* incomes, int32_t count, bool euro) {
  for (MonthBillSums& row : Rows(monthRows)) {
    const CitizenIncome* end = incomes + count;
    const CitizenIncome* income = std::find_if(incomes, end, [&row](const CitizenIncome& candidate) {
      return candidate.Month == row.Month && candidate.Year == row.Year;
    });
    if (income != end) row.OtherSourcesIncome = MonthAmountInBillCurrency(income->Income, row, euro);
  }
}

// Caps each month's share so that, with the other incomes of the month, it
// does not pass the maximum insurable income. The insurable income is the
// sum of the shares when some month was capped, else the taxable amount.
double ApplyMaxInsurableIncome(StructuredArray& monthRows, double taxable, bool euro) {
  bool capped = false;
  for (MonthBillSums& row : Rows(monthRows)) {
    const double max = MonthAmountInBillCurrency(GetMaxInsurableIncome(row.Month, row.Year), row, euro);
    const double others = row.OtherBillsIncome + row.OtherSourcesIncome;
    if (others + row.Share > max) {
      capped = true;
      row.Share = others >= max ? 0 : max - others;
    }
    row.Sums.InsurableIncome = row.Share;
  }
  return capped ? TotalShares(monthRows) : taxable;
}

// Before May 2012 the statutory-sums table need not go back far enough.
double MinimumWageOfMonth(int month, int year) {
  if (CompareMonths(month, year, 9, 2011) < 0) return 240;
  if (CompareMonths(month, year, 5, 2012) < 0) return 270;
  return GetMinimumWage(month, year);
}

// A month whose incomes together stay below the minimum wage is not
// insured. The insurable income is the sum of the remaining shares when
// some month failed, else unchanged.
double ApplyMinimumWage(StructuredArray& monthRows, double insurable, bool euro) {
  bool failed = false;
  for (MonthBillSums& row : Rows(monthRows)) {
    const double minimum = MonthAmountInBillCurrency(MinimumWageOfMonth(row.Month, row.Year), row, euro);
    if (row.OtherBillsIncome + row.OtherSourcesIncome + row.Share >= minimum) continue;
    failed = true;
    row.Share = 0;
    ClearContractorContributions(row.Sums);
    ClearEmployerContributions(row.Sums);
  }
  return failed ? TotalShares(monthRows) : insurable;
}

void ComputeMonthRows(StructuredArray& monthRows, BillSums& sums, const Payment& bill, const CitizenIncome* incomes,
                      int32_t count, bool euro) {
  SplitBillOverMonths(monthRows, bill);
  AddOtherBillsIncome(monthRows, bill, euro);
  AddOtherSourcesIncome(monthRows, incomes, count, euro);
  sums.InsurableIncome = ApplyMaxInsurableIncome(monthRows, sums.Taxable, euro);
  for (MonthBillSums& row : Rows(monthRows)) {
    row.Sums.InsurableIncome = row.Share;
    SetFundContributions(row.Sums, row.Share, bill);
    SumDooTotals(row.Sums);
  }
}

bool CarriesNoInsurance(const Payment& bill) {
  return bill.InsuredKind == 12 || (bill.InsuredElsewhere && bill.AtMaxInsurableIncome);
}

void ComputeContributions(StructuredArray& monthRows, BillSums& sums, const Payment& bill, const CitizenIncome* incomes,
                          int32_t count) {
  ClearEmployerContributions(sums);
  if (CarriesNoInsurance(bill)) {
    ClearContractorContributions(sums);
    return;
  }
  const bool euro = IsEuroPayment(bill);
  ComputeMonthRows(monthRows, sums, bill, incomes, count, euro);
  if (bill.InsuredElsewhere) {
    // Insured on another ground: no minimum to reach, unless a pensioner.
    ComputeFundContributions(sums, bill);
    if (!bill.PensionerNoInsurance) return;
    sums.InsurableIncome = ApplyMinimumWage(monthRows, sums.InsurableIncome, euro);
    ComputeFundContributions(sums, bill);
    ClearPensionerInsuredElsewhere(sums);
  } else {
    sums.InsurableIncome = ApplyMinimumWage(monthRows, sums.InsurableIncome, euro);
    ComputeFundContributions(sums, bill);
    if (bill.PensionerNoInsurance) ClearPensionerNotInsuredElsewhere(sums);
  }
}

// ---- Tax

// A person with reduced working capacity has the deduction taken off his
// taxable income of the year, first from his income of other sources.
void ApplyReducedCapacity(BillSums& sums, const Payment& bill) {
  const double net = sums.Taxable - sums.ContributionsTotal;
  const double before = bill.OtherIncomeYtd - bill.WithheldYtd;
  const double deduction = bill.Rates[RateReducedCapacityDeduction];
  if (net + before <= deduction) {
    sums.TaxablePart = 0;
    sums.TaxBase = 0;
  } else if (before >= deduction) {
    sums.TaxablePart = sums.Taxable;
    sums.TaxBase = net;
  } else {
    sums.TaxBase = net + before - deduction;
    sums.TaxablePart = sums.TaxBase + sums.ContributionsTotal;
  }
}

void ComputeTaxBase(BillSums& sums, const Payment& bill) {
  if (bill.ReducedCapacity) {
    ApplyReducedCapacity(sums, bill);
    return;
  }
  sums.TaxBase = sums.TaxablePart - sums.ContributionsTotal;
  if (sums.TaxBase < 0.01) sums.TaxBase = 0;
}

// Paid in the last quarter of a year from 2013 on, the advance tax is left
// to the yearly declaration unless the bill says to charge it.
bool LeavesTaxToYearEnd(const Payment& bill) {
  const RecordDate& paid = bill.PaymentDate;
  return bill.Paid && IsValid(paid) && paid.Year >= 2013 && paid.Month >= 10 && !bill.TaxLastQuarter;
}

// ---- A contractor's months

// Adds the amount to the collected row of the stored row's month, or
// collects a copy of the stored row with the amount as its Share.
void AddToCitizenMonth(StructuredArray& rows, const MonthBillSums& stored, double amount) {
  const std::span<MonthBillSums> collected = Rows(rows);
  const auto row = std::find_if(collected.begin(), collected.end(), [&stored](const MonthBillSums& candidate) {
    return candidate.Month == stored.Month && candidate.Year == stored.Year;
  });
  if (row != collected.end()) {
    row->Share += amount;
    return;
  }
  MonthBillSums copy = stored;
  copy.Share = amount;
  rows.Add(&copy);
}

}  // namespace

void ComputeBill(StructuredArray& monthRows, BillSums& sums, const Payment& bill, const CitizenIncome* incomes,
                 int32_t incomeCount) {
  std::memset(&sums, 0, sizeof sums);
  sums.BillId = bill.Id;
  sums.Gross = bill.Sum;
  sums.Expenses = Percent(sums.Gross, bill.Rates[RateExpenses]);
  sums.Taxable = sums.Gross - sums.Expenses;
  sums.TaxablePart = sums.Taxable;
  ComputeContributions(monthRows, sums, bill, incomes, incomeCount);
  RecomputeBillTotals(sums);
  ComputeTaxBase(sums, bill);
  sums.AdvanceTax = RoundToCents(bill.Rates[RateTax] * sums.TaxBase * 0.01);
  // ToReceive = Gross - ContributionsTotal - AdvanceTax, 0 below 0.01.
  RecomputeBillTotals(sums);
  if (LeavesTaxToYearEnd(bill)) {
    sums.TaxBase = 0;
    sums.AdvanceTax = 0;
    RecomputeBillTotals(sums);
  }
}

void GetBillSums(const Payment* bill, BillSums& sums) {
  if (!bill || bill->Id == 0) {
    std::memset(&sums, 0, sizeof sums);
    return;
  }
  int32_t count = 0;
  const MonthBillSums* stored = GetMonthBillSums(bill->Id, count);
  if (stored) {
    sums = stored->Sums;
    return;
  }
  ComputeBillFromTables(*bill, sums);
}

void ComputeBillFromTables(const Payment& bill, BillSums& sums) {
  const uint32_t citizenId = GetContractCitizenId(bill.ContractId);
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = citizenId != 0 ? GetCitizenIncomes(citizenId, incomeCount) : nullptr;
  StructuredArray monthRows(nullptr, nullptr, sizeof(MonthBillSums));
  ComputeBill(monthRows, sums, bill, incomes, incomeCount);
}

void ConvertBillSums(BillSums& sums, bool toEuro) {
  for (const Amount amount : Amounts) {
    const double value = GetPackedField(sums, amount);
    SetPackedField(sums, amount, toEuro ? BgnToEur(value) : EurToBgn(value));
  }
}

void CollectCitizenMonthSums(uint32_t citizenId, StructuredArray& rows, bool toEuro, uint32_t skipBillId) {
  rows.Clear();
  ForEachContractorBill(citizenId, [&](const Payment& bill) {
    if (bill.Deleted || (skipBillId != 0 && bill.Id == skipBillId)) return;
    const bool billEuro = IsEuroPayment(bill);
    int32_t count = 0;
    const MonthBillSums* stored = GetMonthBillSums(bill.Id, count);
    for (int32_t i = 0; i < count; ++i) {
      if (stored[i].Sums.InsurableIncome < 0.01) continue;
      const double amount = ToCurrency(stored[i].Sums.InsurableIncome, billEuro, toEuro);
      if (amount >= 0.01) AddToCitizenMonth(rows, stored[i], amount);
    }
  });
}
