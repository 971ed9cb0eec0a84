/*
 * Turns a chosen period into two dates: FillPeriodCombo loads PeriodEntries,
 * ApplyPeriodToDateCombos reads the selected id, PeriodDates maps it through SpanOf to a first and
 * a last month counted from today, and both dates go as text into the from and to combos. Every
 * period covers whole months, from day 1 of the first month to the last day of the last.
 */
#include "ui/widgets/Periods.h"

#include <QComboBox>

#include "core/Dates.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ComboById.h"

namespace {

// The ids are the PeriodKind values that SpanOf switches on; None has no case there, so it gives
// the current month.
constexpr ComboEntry PeriodEntries[] = {
    {PeriodKind::None, "-"},
    {PeriodKind::CurrentMonth, "Текущия месец"},
    {PeriodKind::PreviousMonth, "Миналия месец"},
    {PeriodKind::LastTwoMonths, "Последните два месеца"},
    {PeriodKind::LastThreeMonths, "Последните три месеца"},
    {PeriodKind::FirstQuarter, "Първо тримесечие"},
    {PeriodKind::SecondQuarter, "Второ тримесечие"},
    {PeriodKind::ThirdQuarter, "Трето тримесечие"},
    {PeriodKind::FourthQuarter, "Четвърто тримесечие"},
    {PeriodKind::FirstHalf, "Първо полугодие"},
    {PeriodKind::SecondHalf, "Второ полугодие"},
    {PeriodKind::CurrentYear, "Текущата година"},
    {PeriodKind::PreviousYear, "Миналата година"},
    {PeriodKind::LastTwoYears, "Последните две години"},
    {0, nullptr},
};

struct MonthOfYear {
  int month;
  int year;
};

// The months of a period: from the first day of `first` to the last day
// of `last`.
struct MonthSpan {
  MonthOfYear first;
  MonthOfYear last;
};

MonthOfYear MonthsBefore(MonthOfYear month, int count) {
  for (int i = 0; i < count; ++i) PrevMonth(month.month, month.year);
  return month;
}

MonthSpan SpanOf(int kind, MonthOfYear now) {
  const int year = now.year;
  switch (kind) {
    case PeriodKind::PreviousMonth: return {MonthsBefore(now, 1), MonthsBefore(now, 1)};
    // These spans end with the current month: in May, two months run from April to May and three
    // from March to May.
    case PeriodKind::LastTwoMonths: return {MonthsBefore(now, 1), now};
    case PeriodKind::LastThreeMonths: return {MonthsBefore(now, 2), now};
    // Quarters, halves and years take the current year whatever the month, so FourthQuarter in
    // February gives October to December of this year.
    case PeriodKind::FirstQuarter: return {{1, year}, {3, year}};
    case PeriodKind::SecondQuarter: return {{4, year}, {6, year}};
    case PeriodKind::ThirdQuarter: return {{7, year}, {9, year}};
    case PeriodKind::FourthQuarter: return {{10, year}, {12, year}};
    case PeriodKind::FirstHalf: return {{1, year}, {6, year}};
    case PeriodKind::SecondHalf: return {{7, year}, {12, year}};
    case PeriodKind::CurrentYear: return {{1, year}, {12, year}};
    case PeriodKind::PreviousYear: return {{1, year - 1}, {12, year - 1}};
    case PeriodKind::LastTwoYears: return {{1, year - 1}, {12, year}};
    default: return {now, now};
  }
}

platform::LocalDateTime DateOf(int day, MonthOfYear month) {
  platform::LocalDateTime date;
  date.day = day;
  date.month = month.month;
  date.year = month.year;
  return date;
}

QString DateText(const platform::LocalDateTime& date) { return ToQString(FormatDate(date.day, date.month, date.year)); }

}  // namespace

void FillPeriodCombo(QComboBox* combo) {
  if (combo != nullptr) AppendComboEntries(combo, PeriodEntries);
}

void PeriodDates(int kind, platform::LocalDateTime& first, platform::LocalDateTime& last) {
  // Today is read once, so both ends come from the same month.
  const platform::LocalDateTime today = platform::NowLocal();
  const MonthSpan span = SpanOf(kind, {today.month, today.year});
  first = DateOf(1, span.first);
  // DaysInMonth gives the last day, for example 29 for February of a leap year.
  last = DateOf(DaysInMonth(span.last.month, span.last.year), span.last);
}

void ApplyPeriodToDateCombos(QComboBox* period, QComboBox* from, QComboBox* to) {
  const std::optional<int> kind = GetComboSelectedId(period);
  // With no selection, both date combos stay unchanged.
  if (!kind) return;
  platform::LocalDateTime first, last;
  PeriodDates(*kind, first, last);
  SetControlText(from, DateText(first));
  SetControlText(to, DateText(last));
}
