/*
 * Picks the statutory record in force on a date from the fixed-sums table and writes its rates
 * into a bill. FindFixedSums finds the record; FindFixedSumsInCurrency copies it and converts its
 * amounts into the date's currency, and the two getters read that copy for the first of a month.
 * ApplyFixedSums first copies the general values, then lets the contract's income code and the
 * contractor's birth date override some of them, so the later steps need the contract and citizen
 * to be found.
 */
#include "core/StatutorySums.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"

namespace {

// Rent: 10 % recognised expenses and no contributions.
constexpr uint16_t kRentIncomeCode = 401;
constexpr double kRentExpensesRate = 10;

// The contractor's rate sits in the slot right after the employer's, so every Rate*Employer* index
// passed here must have its partner at index + 1.
void SetPair(Payment& bill, int employerRate, const RatePair& pair) {
  bill.Rates[employerRate] = pair.Employer;
  bill.Rates[employerRate + 1] = pair.Contractor;
}

void ClearInsurance(Payment& bill) {
  for (int rate :
       {RateEmployerPension, RateEmployerIllness, RateEmployerUnemployment, RateEmployerDzpo, RateEmployerHealth})
    SetPair(bill, rate, RatePair{});
}

// Pension always takes the after-1959 pair and expenses always take rate 1 here; ApplyFixedSums
// and ApplyIncomeCode replace them later, once the contract and the citizen are known.
void ApplyStatutoryValues(Payment& bill, const FixedSums& sums) {
  bill.Rates[RateExpenses] = sums.ExpensesRate1;
  bill.Rates[RateTax] = sums.TaxRate;
  bill.Rates[RateMinimumWage] = sums.MinimumWage;
  bill.Rates[RateMinSelfInsuredIncome] = sums.MinSelfInsuredIncome;
  bill.Rates[RateMaxInsurableIncome] = sums.MaxInsurableIncome;
  bill.Rates[RateReducedCapacityDeduction] = sums.ReducedCapacityDeduction;
  SetPair(bill, RateEmployerPension, sums.PensionAfter1959);
  SetPair(bill, RateEmployerDzpo, sums.Dzpo);
  SetPair(bill, RateEmployerHealth, sums.Health);
  // Illness and unemployment are paid for medical residents only.
  SetPair(bill, RateEmployerIllness, bill.MedicalResident ? sums.Illness : RatePair{});
  SetPair(bill, RateEmployerUnemployment, bill.MedicalResident ? sums.Unemployment : RatePair{});
}

// The checks run in order: 304 takes rate 3, 401 and 402 take rate 2, and 401 then overwrites that
// with the fixed 10 and clears every contribution pair. Any other code keeps ExpensesRate1.
void ApplyIncomeCode(Payment& bill, const FixedSums& sums, uint16_t incomeCode) {
  if (incomeCode == 304) bill.Rates[RateExpenses] = sums.ExpensesRate3;
  if (incomeCode == 401 || incomeCode == 402) bill.Rates[RateExpenses] = sums.ExpensesRate2;
  if (incomeCode == kRentIncomeCode) {
    bill.Rates[RateExpenses] = kRentExpensesRate;
    ClearInsurance(bill);
  }
}

// Today stands for a date that is not valid or whose year lies outside
// 2000..2100.
RecordDate DateOrToday(int day, int month, int year) {
  // For example, 31.02.2020 is not a valid date and 01.01.1999 lies outside the range, so both
  // resolve to today.
  if (IsValidDate(day, month, year) && year >= 2000 && year <= 2100)
    return {uint8_t(day), uint8_t(month), uint16_t(year)};
  const platform::LocalDateTime today = platform::NowLocal();
  return {uint8_t(today.day), uint8_t(today.month), uint16_t(today.year)};
}

// An unreadable birth date counts as not before 1960, so such a contractor keeps the after-1959
// pension pair.
bool BornBefore1960(const Citizen& citizen) {
  const RecordDate& birth = citizen.BirthDate;
  return IsValidDate(birth.Day, birth.Month, birth.Year) &&
         CompareDates(birth.Day, birth.Month, birth.Year, 1, 1, 1960) < 0;
}

}  // namespace

const FixedSums* FindFixedSums(int day, int month, int year) {
  if (!FixedSumsTable || FixedSumsCount == 0) return nullptr;
  const RecordDate date = DateOrToday(day, month, year);
  // Scanning from the end returns the last record whose ValidFrom is on or before the date, which
  // is the one in force only while the records are kept in ascending ValidFrom order.
  for (int32_t i = FixedSumsCount - 1; i >= 0; --i) {
    const RecordDate& from = FixedSumsData[i].ValidFrom;
    if (CompareDates(from.Day, from.Month, from.Year, date.Day, date.Month, date.Year) <= 0) return &FixedSumsData[i];
  }
  return &FixedSumsData[FixedSumsCount - 1];
}

std::optional<FixedSums> FindFixedSumsInCurrency(int day, int month, int year, CurrencyRounding rounding) {
  const FixedSums* found = FindFixedSums(day, month, year);
  if (!found) return std::nullopt;
  FixedSums sums = *found;
  // The date is resolved again in the same way, so the currency matches the date that the record
  // was chosen by, including the substitution of today.
  const RecordDate date = DateOrToday(day, month, year);
  TakeFixedSumsIntoCurrency(sums, IsEuroDate(date.Day, date.Month, date.Year), rounding);
  return sums;
}

double GetMinimumWage(int month, int year) {
  // Day 1 is used, so a record that becomes valid in the middle of a month counts only from the
  // next month.
  const std::optional<FixedSums> sums = FindFixedSumsInCurrency(1, month, year, CurrencyRounding::None);
  return sums ? sums->MinimumWage : 0;
}

double GetMaxInsurableIncome(int month, int year) {
  const std::optional<FixedSums> sums = FindFixedSumsInCurrency(1, month, year, CurrencyRounding::None);
  return sums ? sums->MaxInsurableIncome : 0;
}

void ApplyFixedSums(Payment* bill, const FixedSums* sums) {
  if (!bill || !sums) return;
  ApplyStatutoryValues(*bill, *sums);
  Contract contract;
  // Without the contract the bill keeps the general values; without the citizen the income-code
  // changes stay, but the flags and the age rule are not applied.
  if (!FindContract(bill->ContractId, contract)) return;
  ApplyIncomeCode(*bill, *sums, contract.IncomeCode);
  Citizen citizen;
  if (!FindCitizen(contract.CitizenId, citizen)) return;
  bill->PensionerNoInsurance = citizen.Pensioner;
  bill->ReducedCapacity = citizen.ReducedCapacity;
  // Rent carries no contributions, whatever the landlord's age.
  if (BornBefore1960(citizen) && contract.IncomeCode != kRentIncomeCode) {
    SetPair(*bill, RateEmployerPension, sums->PensionBefore1960);
    SetPair(*bill, RateEmployerDzpo, RatePair{});
  }
}
