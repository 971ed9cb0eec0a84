#pragma once
// The rows of the contract templates register (801): every template that is
// not deleted, with its name and file name.

#include "core/Records.h"
#include "ui/kit/GridData.h"

void FillContractTemplateRow(GridData& grid, int row, const ContractTemplate& contractTemplate);
