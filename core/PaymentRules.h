#pragma once
// The rules a bill must keep towards the other loaded bills before it is
// stored, and the total row that goes before its month rows. They read the
// loaded contracts and bills; only PutBillMonthRows changes a table.

#include <cstdint>

#include "core/Records.h"
#include "core/StructuredArray.h"

// The largest BillNumber (as TextToInt reads it, at least 0) among the
// bills that are not deleted and have a bill, of the assignor's contracts
// when the assignor is not 0.
int LargestBillNumber(uint32_t employerId);

// What the contract's other bills (not deleted, paid or not; skipBillId 0
// skips none) add up to in euro or leva: each currency's total converted
// without rounding, the sum rounded once. `latestEnd` gets their latest
// valid PeriodTo, all zero when none has one.
double SumOtherContractBills(uint32_t contractId, uint32_t skipBillId, bool euro, RecordDate& latestEnd);

// Another bill (not the one with the bill's id, not deleted, with a bill)
// of the same BillDate year and, when the contract's assignor is known, of
// that assignor, whose number is the bill's number as integers; null when
// none.
const Payment* FindBillNumberClash(const Payment& bill);

// A bill of the same contractor, other than the bill itself (by id) and
// not deleted,
// whose period overlaps the bill's (touching counts) but whose ten fund
// rates, or whose pensioner flag, differ; null and None when none does.
enum class BillDisagreement { None, Rates, Pensioner };
BillDisagreement FindDisagreeingBill(const Payment& bill, const Payment*& other);

// Puts the bill's total row (month 0: the rows' work days and other
// incomes added up, with `sums`) before its month rows, whose shares become
// 0, and puts them in place of the bill's rows (memory only: the caller
// saves MonthBillsSums.ccf).
void PutBillMonthRows(uint32_t billId, StructuredArray& monthRows, const BillSums& sums);
