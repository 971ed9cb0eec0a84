#include "core/YearFixedSums.h"

#include <cstdint>

#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableStore.h"

namespace {

constexpr int FirstYearFile = 2000;
constexpr int LastYearFile = 2029;
// The minimum wage of 2026, the first year in euro.
constexpr int FirstEuroYear = 2026;
constexpr double MinimumWage2026 = 620.2;

RecordDate FirstOfJanuary(int year) { return {1, 1, static_cast<uint16_t>(year)}; }

FixedSums FixedSumsFromParameters(const ParametersCfg& block) {
  FixedSums record{};
  record.ValidFrom = FirstOfJanuary(block.WorkingYear);
  record.ExpensesRate1 = block.ExpensesRate1;
  record.ExpensesRate2 = block.ExpensesRate2;
  record.ExpensesRate3 = block.ExpensesRate3;
  record.ExpensesRate4 = block.ExpensesRate4;
  record.ExpensesRate5 = block.ExpensesRate5;
  record.TaxRate = block.TaxRate;
  record.MinimumWage = block.MinimumWage;
  record.MinSelfInsuredIncome = block.MinSelfInsuredIncome;
  record.MaxInsurableIncome = block.MaxInsurableIncome;
  record.ReducedCapacityDeduction = block.ReducedCapacityDeduction;
  record.PensionBefore1960 = {block.PensionBefore1960Assignor, block.PensionBefore1960Contractor};
  record.PensionAfter1959 = {block.PensionAfter1959Assignor, block.PensionAfter1959Contractor};
  record.Illness = {block.IllnessAssignor, block.IllnessContractor};
  record.Unemployment = {block.UnemploymentAssignor, block.UnemploymentContractor};
  record.Dzpo = {block.DzpoAssignor, block.DzpoContractor};
  record.Health = {block.HealthAssignor, block.HealthContractor};
  return record;
}

// An amount of the other currency in euro (`toEuro`) or leva.
double Converted(double amount, bool toEuro, CurrencyRounding rounding) {
  if (rounding == CurrencyRounding::ToCents) return toEuro ? BgnToEur(amount) : EurToBgn(amount);
  return amount * (toEuro ? EurPerBgn : BgnPerEur);
}

// The record's four amounts converted into the other currency. Into euro,
// the minimum wage is not converted but replaced by the one of 2026.
void TakeFixedSumsAcross(FixedSums& record, bool toEuro, CurrencyRounding rounding) {
  record.MinimumWage = toEuro ? MinimumWage2026 : Converted(record.MinimumWage, toEuro, rounding);
  record.MinSelfInsuredIncome = Converted(record.MinSelfInsuredIncome, toEuro, rounding);
  record.MaxInsurableIncome = Converted(record.MaxInsurableIncome, toEuro, rounding);
  record.ReducedCapacityDeduction = Converted(record.ReducedCapacityDeduction, toEuro, rounding);
}

}  // namespace

void BuildFixedSumsFromYearFiles() {
  if (!FixedSumsTable) return;
  for (int year = FirstYearFile; year <= LastYearFile; ++year) {
    ParametersCfg block;
    if (LoadYearParametersCfg(year, block)) InsertFixedSums(*FixedSumsTable, FixedSumsFromParameters(block));
  }
}

bool HasFixedSumsInYear(int year) {
  for (int32_t i = 0; i < FixedSumsCount; ++i)
    if (FixedSumsData[i].ValidFrom.Year == year) return true;
  return false;
}

FixedSums ProposeYearFixedSums(int year) {
  FixedSums record{};
  if (FixedSumsCount > 0) record = FixedSumsData[FixedSumsCount - 1];
  // The dialog marks the amounts in the currency of the new year, so the
  // copy is converted into it: any euro year from a leva record, not only 2026.
  TakeFixedSumsIntoCurrency(record, IsEuroYear(year));
  if (year == FirstEuroYear) record.MinimumWage = MinimumWage2026;
  record.ValidFrom = FirstOfJanuary(year);
  return record;
}

void TakeFixedSumsIntoEuro(FixedSums& record) { TakeFixedSumsAcross(record, true, CurrencyRounding::ToCents); }

void TakeFixedSumsIntoCurrency(FixedSums& record, bool euro, CurrencyRounding rounding) {
  if (euro != IsEuroYear(record.ValidFrom.Year)) TakeFixedSumsAcross(record, euro, rounding);
}
