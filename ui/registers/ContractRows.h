#pragma once
// The rows of the contracts register (101).

#include <cstdint>

#include "core/Records.h"
#include "ui/kit/GridData.h"

// The register shows the contracts that are not deleted, belong to the
// assignor (0: any) and match the year.
bool ContractShown(const Contract& contract, uint32_t employerId, int year);
// Amounts in the display currency.
void FillContractRow(GridData& grid, int row, const Contract& contract);
