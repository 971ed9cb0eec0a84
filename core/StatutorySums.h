#pragma once
// The statutory sums and percentages in force on a date, and how a bill
// takes them over.

#include <optional>

#include "core/Records.h"
#include "core/YearFixedSums.h"

// The record in force on the date: the latest one valid from that date or
// earlier, else the latest of all; today stands for a date that is not
// valid or whose year lies outside 2000..2100. Null for an empty table. The
// pointer lives until the next change of the table.
const FixedSums* FindFixedSums(int day, int month, int year);
// The record in force on the date (as FindFixedSums finds it), its amounts
// in the currency of that date: a record of the other currency's years
// that stands in where none of the date's own is kept (a table that ends in
// 2025, for a date of 2026) is taken over as a new year's proposal takes it
// (TakeFixedSumsIntoCurrency): its amounts converted as `rounding` says,
// but into euro its minimum wage replaced by 620.20 euro, not converted.
// Empty for an empty table.
std::optional<FixedSums> FindFixedSumsInCurrency(int day, int month, int year,
                                                 CurrencyRounding rounding = CurrencyRounding::ToCents);
// MinimumWage and MaxInsurableIncome in force on the first of the month,
// in the currency of the month, for the bill computation: from a record of
// the other currency's years they are converted without rounding, as the
// computation converts every amount, but into euro the minimum wage is
// replaced by 620.20 euro, not converted. 0 for an empty table.
double GetMinimumWage(int month, int year);
double GetMaxInsurableIncome(int month, int year);

// Sets the bill's Rates from the statutory record, then adjusts them for
// the contract's income code and the contractor's age, and copies the
// contractor's pensioner and reduced-capacity flags. Nothing without both.
void ApplyFixedSums(Payment* bill, const FixedSums* sums);
