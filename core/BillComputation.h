#pragma once
// The computed sums of a bill: recognised expenses, taxable and insurable
// income, the contributions of the contractor and of the assignor to the
// five funds, the tax base, the advance tax and the amount to receive.
//
// The insurance thresholds and caps hold per month and per person, so a bill
// is split over the calendar months of its period by work days, and each
// month is weighed together with the contractor's other bills (their stored
// month rows in MonthBillsSums.ccf) and his incomes from other sources.
// Amounts are in the bill's currency (IsEuroPayment); the monthly statutory
// sums and the other incomes are converted into it without rounding, and the
// monthly shares stay unrounded: only the contributions and the tax are
// rounded to cents.
//
// The computation reads the loaded contracts, bills, month rows and
// statutory sums and the work-day calendar; it writes nothing and shows
// nothing.

#include <cstdint>

#include "core/Records.h"
#include "core/StructuredArray.h"

// The longest period split into months (100 years): a period read from a
// file may hold any date, and the month loop must end.
constexpr int MaxBillMonths = 1200;

// Fills `sums` and, unless the bill carries no insurance at all (insured
// kind 12, or insured elsewhere at the maximum insurable income), replaces
// `monthRows` (an array of MonthBillSums) with one row per calendar month of
// the period, in order: its work days, its share of the insurable income,
// the other bills' and other sources' insurable income of the month, and in
// its Sums the share with its ten fund contributions and the two DOO totals.
// A bill whose PeriodFrom or PeriodTo is not a valid date gets no month
// rows. `incomes` are the contractor's monthly incomes from other sources
// (incomeCount of them; may be null when 0).
void ComputeBill(StructuredArray& monthRows, BillSums& sums, const Payment& bill, const CitizenIncome* incomes,
                 int32_t incomeCount);

// The sums of a saved bill as documents, reports and declarations use them:
// zeros for a null bill or id 0; else the Sums of the bill's stored total
// row; else computed afresh from the loaded tables.
void GetBillSums(const Payment* bill, BillSums& sums);

// Computes the bill with its contract's contractor's incomes from the loaded
// tables, discarding the month rows.
void ComputeBillFromTables(const Payment& bill, BillSums& sums);

// Every amount of the block (all but BillId) into euro or into leva, rounded
// to cents; the caller knows that the block is in the other currency.
void ConvertBillSums(BillSums& sums, bool toEuro);

// The monthly insurable income of a contractor's bills, paid or not, except
// deleted ones and skipBillId (when not 0), from their stored month rows, in
// euro or leva: one row per month and year (a copy of the first stored row
// found, its Share the month's total); the bills' total rows (month 0) add
// up in a row of their own. Amounts below 0.01 are left out.
void CollectCitizenMonthSums(uint32_t citizenId, StructuredArray& rows, bool toEuro, uint32_t skipBillId);
