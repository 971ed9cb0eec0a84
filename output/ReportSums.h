#pragma once
// A bill's amounts in a report's currency: the report shows every amount in
// euro or in leva, whatever the currency of the bill's own date.

#include "core/Records.h"

// The bill's Sum, converted and rounded to cents when the bill is in the
// other currency.
double BillSumIn(const Payment& bill, bool euro);

// GetBillSums of the bill, each amount converted and rounded to cents when
// the bill is in the other currency.
void GetBillSumsIn(const Payment& bill, bool euro, BillSums& sums);
