#pragma once
// The rows of the banks register (901): every bank that is not deleted,
// with its name and BIC.

#include "core/Records.h"
#include "ui/kit/GridData.h"

void FillBankRow(GridData& grid, int row, const Bank& bank);
