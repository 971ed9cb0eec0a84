/*
 * Writes a bank's grid row from its id, name and BIC.
 */
#include "ui/registers/BankRows.h"

#include "ui/registers/RegisterCells.h"

void FillBankRow(GridData& grid, int row, const Bank& bank) {
  WriteNameRow(grid, row, bank.Id, FieldText(bank.Name), FieldText(bank.Bic));
}
