#include "ui/main/ContractTemplateRows.h"

#include "ui/main/RegisterCells.h"

void FillContractTemplateRow(GridData& grid, int row, const ContractTemplate& contractTemplate) {
  WriteNameRow(grid, row, contractTemplate.Id, FieldText(contractTemplate.Name), FieldText(contractTemplate.FileName));
}
