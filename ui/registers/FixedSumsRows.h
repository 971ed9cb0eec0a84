#pragma once
// The rows of the statutory sums and percentages register (321). The table
// has no ids: each row carries the key of its record's ValidFrom date.

#include <cstdint>

#include "core/Records.h"
#include "ui/kit/GridData.h"

// (year - 2000) x 512 + month x 32 + day; 0 (no key) before the year 2000.
uint32_t FixedSumsRowKey(const RecordDate& validFrom);
// The key read back: day = key mod 32, month = (key / 32) mod 16, year =
// key / 512 + 2000. Not checked for validity.
RecordDate FixedSumsKeyDate(uint32_t key);

// Every value is shown only above 0: percentages with three decimals,
// amounts with two.
void FillFixedSumsRow(GridData& grid, int row, const FixedSums& sums);
