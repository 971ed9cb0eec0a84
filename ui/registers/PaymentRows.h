#pragma once
// The rows of the bills register (301).

#include <cstdint>

#include "core/Records.h"
#include "ui/kit/GridData.h"

// Year 0 passes every bill; another year only bills whose bill date lies
// in that year, which must be one of 2001..2099.
bool PaymentMatchesYear(const Payment& bill, int year);
// The register shows the bills that are not deleted, match the year and,
// for an assignor (0: any), whose contract exists and is the assignor's.
bool PaymentShown(const Payment& bill, uint32_t employerId, int year);
// The sum in the display currency.
void FillPaymentRow(GridData& grid, int row, const Payment& bill);
