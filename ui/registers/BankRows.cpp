#include "ui/main/BankRows.h"

#include "ui/main/RegisterCells.h"

void FillBankRow(GridData& grid, int row, const Bank& bank) {
  WriteNameRow(grid, row, bank.Id, FieldText(bank.Name), FieldText(bank.Bic));
}
