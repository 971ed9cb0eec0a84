/*
 * Turns a statutory sums record into the cells of its grid row, and maps its ValidFrom date to and
 * from the integer key that column 0 carries in place of an id. FillFixedSumsRow passes that key
 * to WriteRegisterRow with a lambda that asks FixedSumsCellText for each column's text by the id
 * of the column's header descriptor. The enum values below are those ids, and any header id the
 * switch does not name gets an empty cell.
 */
#include "ui/registers/FixedSumsRows.h"

#include <string>

#include "core/FieldKinds.h"
#include "ui/registers/RegisterCells.h"

namespace {

// Header column ids, not grid positions: 6 and 16 to 19 are not listed, so a header column with
// one of those ids gets an empty cell.
enum FixedSumsColumn {
  ColumnValidFrom = 1,
  ColumnExpensesRate1 = 2,
  ColumnExpensesRate2 = 3,
  ColumnExpensesRate3 = 4,
  ColumnExpensesRate4 = 5,
  ColumnTaxRate = 7,
  ColumnMinimumWage = 8,
  ColumnMinSelfInsuredIncome = 9,
  ColumnMaxInsurableIncome = 10,
  ColumnReducedCapacityDeduction = 11,
  ColumnEmployerPensionBefore1960 = 12,
  ColumnPensionBefore1960 = 13,
  ColumnEmployerPensionAfter1959 = 14,
  ColumnPensionAfter1959 = 15,
  ColumnEmployerDzpo = 20,
  ColumnDzpo = 21,
  ColumnEmployerHealth = 22,
  ColumnHealth = 23,
};

constexpr int KeyBaseYear = 2000;
// The FormatNumber kinds that amounts and percentages are formatted with, both taken relative to
// FieldKind::Decimal.
constexpr int AmountKind = FieldKind::Decimal + 2;
constexpr int PercentKind = FieldKind::Decimal + 3;

// A value of 0 or below, as in a zero-filled field, leaves the cell empty rather than showing a
// formatted zero.
std::string Positive(int kind, double value) { return value > 0 ? FormatNumber(kind, value) : std::string(); }
std::string Percent(double value) { return Positive(PercentKind, value); }
std::string Amount(double value) { return Positive(AmountKind, value); }

// Pension before 1960, pension after 1959, Dzpo and Health each hold an Employer and a Contractor
// rate, shown in adjacent columns with the employer's share first.
std::string FixedSumsCellText(const FixedSums& sums, int columnId) {
  switch (columnId) {
    case ColumnValidFrom: return DateCellText(sums.ValidFrom);
    case ColumnExpensesRate1: return Percent(sums.ExpensesRate1);
    case ColumnExpensesRate2: return Percent(sums.ExpensesRate2);
    case ColumnExpensesRate3: return Percent(sums.ExpensesRate3);
    case ColumnExpensesRate4: return Percent(sums.ExpensesRate4);
    case ColumnTaxRate: return Percent(sums.TaxRate);
    case ColumnMinimumWage: return Amount(sums.MinimumWage);
    case ColumnMinSelfInsuredIncome: return Amount(sums.MinSelfInsuredIncome);
    case ColumnMaxInsurableIncome: return Amount(sums.MaxInsurableIncome);
    case ColumnReducedCapacityDeduction: return Amount(sums.ReducedCapacityDeduction);
    case ColumnEmployerPensionBefore1960: return Percent(sums.PensionBefore1960.Employer);
    case ColumnPensionBefore1960: return Percent(sums.PensionBefore1960.Contractor);
    case ColumnEmployerPensionAfter1959: return Percent(sums.PensionAfter1959.Employer);
    case ColumnPensionAfter1959: return Percent(sums.PensionAfter1959.Contractor);
    case ColumnEmployerDzpo: return Percent(sums.Dzpo.Employer);
    case ColumnDzpo: return Percent(sums.Dzpo.Contractor);
    case ColumnEmployerHealth: return Percent(sums.Health.Employer);
    case ColumnHealth: return Percent(sums.Health.Contractor);
    default: return {};
  }
}

}  // namespace

uint32_t FixedSumsRowKey(const RecordDate& validFrom) {
  // The year is promoted to int, so an earlier year would give a negative offset that wraps when
  // cast to uint32_t. Such dates get 0 instead, and ShowFixedSumsAgain then selects no row.
  if (validFrom.Year < KeyBaseYear) return 0;
  // Day fits below 32 and month below 16, so the three fields never overlap: 1 March 2024 gives 24
  // x 512 + 3 x 32 + 1 = 12385.
  return uint32_t(validFrom.Year - KeyBaseYear) * 512 + uint32_t(validFrom.Month) * 32 + validFrom.Day;
}

RecordDate FixedSumsKeyDate(uint32_t key) {
  // Reverses the packing, for example 12385 % 32 = 1, 12385 / 32 = 387 and 387 % 16 = 3, and 12385
  // / 512 = 24 gives year 2024. SelectedValidFrom checks the result with IsValidDate before it is
  // used.
  return {uint8_t(key % 32), uint8_t(key / 32 % 16), uint16_t(key / 512 + KeyBaseYear)};
}

void FillFixedSumsRow(GridData& grid, int row, const FixedSums& sums) {
  // The date key stands where other registers put the record id, and ShowFixedSumsAgain and
  // DeleteShownRecordRow match rows against it.
  WriteRegisterRow(grid, row, FixedSumsRowKey(sums.ValidFrom),
                   [&](int columnId) { return FixedSumsCellText(sums, columnId); });
}
