#pragma once
// The rows of the contractors register (201): every contractor that is
// not deleted.

#include <cstdint>

#include "core/Records.h"
#include "ui/kit/GridData.h"

void FillCitizenRow(GridData& grid, int row, const Citizen& citizen);
