#pragma once
// Statutory-sums records that the main window makes for a year: from the
// old yearly settings files when the table is empty at start-up, and the
// record it proposes when the user turns to a year that has none.

#include "core/Records.h"

// For each year from 2000 to 2029 whose Parameters_<year>.cfg holds that
// year's values: a record valid from 1 January of the year with the file's
// statutory values and rates, inserted into the loaded table. Nothing is
// saved; the table file gets them with the table's next save.
void BuildFixedSumsFromYearFiles();

// True when a record of the loaded table is valid from a date in the year.
bool HasFixedSumsInYear(int year);

// The table's last record, valid from 1 January of the year, its amounts in
// the currency of the year. For a year from 2026 on, a copied record in leva
// (dated before 2026) is taken into euro (TakeFixedSumsIntoEuro); for 2026
// the minimum wage becomes 620.20 euro in any case. For a year before 2026 a
// copied record in euro has its four amounts converted to leva. An empty
// table counts as a record in leva of zeros: the proposal is all zero but
// its date, and for a year from 2026 on but its minimum wage of 620.20 euro.
FixedSums ProposeYearFixedSums(int year);

// A record in leva taken over into euro: its minimum wage replaced by the
// one of 2026 (620.20 euro), not converted, and the minimum self-insured
// income, the maximum insurable income and the reduced-capacity deduction
// converted and rounded to cents.
void TakeFixedSumsIntoEuro(FixedSums& record);

// How a record's amounts are converted into the other currency: rounded to
// cents, as a record that is shown or stored holds them, or exactly, as the
// bill computation converts every amount.
enum class CurrencyRounding { ToCents, None };

// The record taken over into euro (`euro`) or leva, the currency of the
// years it stands for: a record of the other currency's years (by its
// ValidFrom; an empty one counts as leva) into euro as TakeFixedSumsIntoEuro
// does (the minimum wage replaced by 620.20 euro, not converted), into leva
// with its four amounts converted; else unchanged. The amounts converted
// are rounded as `rounding` says.
void TakeFixedSumsIntoCurrency(FixedSums& record, bool euro, CurrencyRounding rounding = CurrencyRounding::ToCents);
