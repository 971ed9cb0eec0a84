#pragma once
// The rows of the assignors register (401): every assignor that is not
// deleted.

#include "core/Records.h"
#include "ui/kit/GridData.h"

void FillEmployerRow(GridData& grid, int row, const Employer& employer);
