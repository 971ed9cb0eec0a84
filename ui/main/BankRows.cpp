/*
 * Writes a bank's name and BIC into a register grid row under its Id. The text follows the column
 * id that WriteRegisterRow passes, and other ids get empty text.
 */
#include "ui/main/BankRows.h"

#include <string>

#include "ui/main/RegisterCells.h"

namespace {
enum BankColumn { ColumnName = 1, ColumnBic };
}  // namespace

void FillBankRow(GridData& grid, int row, const Bank& bank) {
  WriteRegisterRow(grid, row, bank.Id, [&](int columnId) {
    switch (columnId) {
      case ColumnName: return TextCellText(bank.Name);
      case ColumnBic: return TextCellText(bank.Bic);
      default: return std::string();
    }
  });
}
