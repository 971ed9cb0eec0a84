/*
 * Writes a contract template's name and file name into a register grid row under its Id. The text
 * is chosen by the column id that WriteRegisterRow passes.
 */
#include "ui/main/ContractTemplateRows.h"

#include <string>

#include "ui/main/RegisterCells.h"

namespace {
// Ids start at 1, so ColumnFileName is 2.
enum ContractTemplateColumn { ColumnName = 1, ColumnFileName };
}  // namespace

void FillContractTemplateRow(GridData& grid, int row, const ContractTemplate& contractTemplate) {
  WriteRegisterRow(grid, row, contractTemplate.Id, [&](int columnId) {
    switch (columnId) {
      case ColumnName: return TextCellText(contractTemplate.Name);
      case ColumnFileName: return TextCellText(contractTemplate.FileName);
      // Column ids it does not know get empty text.
      default: return std::string();
    }
  });
}
