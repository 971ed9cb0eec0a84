/*
 * Gives a bill's amounts in the report's currency, and converts them only when the bill's own
 * currency differs from the one asked for.
 */
#include "output/ReportSums.h"

#include "core/BillComputation.h"
#include "core/Money.h"
#include "core/RecordCurrency.h"

double BillSumIn(const Payment& bill, bool euro) {
  if (IsEuroPayment(bill) == euro) return bill.Sum;
  return euro ? BgnToEur(bill.Sum) : EurToBgn(bill.Sum);
}

void GetBillSumsIn(const Payment& bill, bool euro, BillSums& sums) {
  GetBillSums(&bill, sums);
  if (IsEuroPayment(bill) != euro) ConvertBillSums(sums, euro);
}
