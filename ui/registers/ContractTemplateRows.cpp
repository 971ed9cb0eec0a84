/*
 * Passes the template's id, name and file name to WriteNameRow, which fills the row.
 */
#include "ui/registers/ContractTemplateRows.h"

#include "ui/registers/RegisterCells.h"

void FillContractTemplateRow(GridData& grid, int row, const ContractTemplate& contractTemplate) {
  WriteNameRow(grid, row, contractTemplate.Id, FieldText(contractTemplate.Name), FieldText(contractTemplate.FileName));
}
