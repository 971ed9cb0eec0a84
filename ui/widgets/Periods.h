#pragma once
// The named periods of the report dialogs: a combo of period names whose
// items carry their PeriodKind, and the first and last day of each period,
// counted from today's local date.

#include "core/platform/Clock.h"

class QComboBox;

namespace PeriodKind {
constexpr int None = 0;  // "-": the current month
constexpr int CurrentMonth = 1;
constexpr int PreviousMonth = 2;
constexpr int LastTwoMonths = 3;
constexpr int LastThreeMonths = 4;
constexpr int FirstQuarter = 5;
constexpr int SecondQuarter = 6;
constexpr int ThirdQuarter = 7;
constexpr int FourthQuarter = 8;
constexpr int FirstHalf = 9;
constexpr int SecondHalf = 10;
constexpr int CurrentYear = 11;
constexpr int PreviousYear = 12;
constexpr int LastTwoYears = 13;
}  // namespace PeriodKind

// Appends the fourteen period names in kind order, each with its kind.
void FillPeriodCombo(QComboBox* combo);
// The period's first and last day (only the date parts are set); any kind
// outside the list gives the current month.
void PeriodDates(int kind, platform::LocalDateTime& first, platform::LocalDateTime& last);
// Writes the selected period's first and last day as dd.mm.yyyy into the
// two date combos; nothing when no period is selected.
void ApplyPeriodToDateCombos(QComboBox* period, QComboBox* from, QComboBox* to);
