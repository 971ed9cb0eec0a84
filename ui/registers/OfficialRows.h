#pragma once
// The rows of the officials register (501): every official that is not
// deleted.

#include "core/Records.h"
#include "ui/kit/GridData.h"

void FillOfficialRow(GridData& grid, int row, const Official& official);
