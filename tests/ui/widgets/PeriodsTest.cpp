/*
 * Tests for the named report periods, each turned into its first and last date relative to today.
 * Today is pinned through the platform's local-time seam for the test's scope. The combo tests
 * fill a combo with the periods and check that choosing one writes its dates into two editable
 * date combos.
 */
#include "ui/widgets/Periods.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <string>

#include "core/Dates.h"

namespace {

// Today is fixed for the test's scope.
class FixedToday {
 public:
  // Only the date and the hour are set on the local time, and the destructor clears the override
  // with nullopt. Copying is deleted so that each override is cleared exactly once.
  FixedToday(int day, int month, int year) {
    platform::LocalDateTime now;
    now.day = day;
    now.month = month;
    now.year = year;
    now.hour = 10;
    platform::SetLocalTimeForTests(now);
  }
  ~FixedToday() { platform::SetLocalTimeForTests(std::nullopt); }
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;
};

struct PeriodCase {
  int kind;
  const char* dates;  // first-last
};

// Dates formats a period as "dd.mm.yyyy-dd.mm.yyyy", so one comparison checks both ends.
std::string Dates(int kind) {
  platform::LocalDateTime first, last;
  PeriodDates(kind, first, last);
  return FormatDate(first.day, first.month, first.year) + "-" + FormatDate(last.day, last.month, last.year);
}

}  // namespace

TEST(PeriodDates, InTheMiddleOfALeapYear) {
  const FixedToday today(15, 3, 2024);
  // From 15 March 2024, None and the unknown kinds 14 and -1 all give the current month. The
  // previous month ends on the 29th because 2024 is a leap year. Quarters and halves are those of
  // today's year, whatever today's month is.
  const PeriodCase cases[] = {
      {PeriodKind::None, "01.03.2024-31.03.2024"},
      {PeriodKind::CurrentMonth, "01.03.2024-31.03.2024"},
      {PeriodKind::PreviousMonth, "01.02.2024-29.02.2024"},
      {PeriodKind::LastTwoMonths, "01.02.2024-31.03.2024"},
      {PeriodKind::LastThreeMonths, "01.01.2024-31.03.2024"},
      {PeriodKind::FirstQuarter, "01.01.2024-31.03.2024"},
      {PeriodKind::SecondQuarter, "01.04.2024-30.06.2024"},
      {PeriodKind::ThirdQuarter, "01.07.2024-30.09.2024"},
      {PeriodKind::FourthQuarter, "01.10.2024-31.12.2024"},
      {PeriodKind::FirstHalf, "01.01.2024-30.06.2024"},
      {PeriodKind::SecondHalf, "01.07.2024-31.12.2024"},
      {PeriodKind::CurrentYear, "01.01.2024-31.12.2024"},
      {PeriodKind::PreviousYear, "01.01.2023-31.12.2023"},
      {PeriodKind::LastTwoYears, "01.01.2023-31.12.2024"},
      {14, "01.03.2024-31.03.2024"},
      {-1, "01.03.2024-31.03.2024"},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Dates(c.kind), c.dates);
  }
}

TEST(PeriodDates, InJanuaryTheMonthsBeforeAreLastYears) {
  // From 31 January, the months before reach back into December and November of the year before.
  const FixedToday today(31, 1, 2025);
  const PeriodCase cases[] = {
      {PeriodKind::PreviousMonth, "01.12.2024-31.12.2024"},
      {PeriodKind::LastTwoMonths, "01.12.2024-31.01.2025"},
      {PeriodKind::LastThreeMonths, "01.11.2024-31.01.2025"},
      {PeriodKind::PreviousYear, "01.01.2024-31.12.2024"},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Dates(c.kind), c.dates);
  }
}

TEST(PeriodCombo, ListsThePeriodsAndWritesTheSelectedDates) {
  const FixedToday today(20, 5, 2025);
  QComboBox period, from, to;
  from.setEditable(true);
  to.setEditable(true);
  // The item added beforehand stays, so 14 periods follow it for 15 items in all. The kind is kept
  // as each item's data.
  period.addItem("стар");
  FillPeriodCombo(&period);
  ASSERT_EQ(period.count(), 15) << "the combo is not emptied first";
  EXPECT_EQ(period.itemText(1), "-");
  EXPECT_EQ(period.itemText(14), "Последните две години");
  EXPECT_EQ(period.itemData(14).toInt(), PeriodKind::LastTwoYears);

  // With nothing selected, the date combos keep their text.
  period.setCurrentIndex(-1);
  ApplyPeriodToDateCombos(&period, &from, &to);
  EXPECT_EQ(from.currentText(), "") << "nothing selected, nothing written";

  // The period is chosen by its data, not by its index. The second quarter of 2025 then writes its
  // first and last day as text into the editable combos.
  period.setCurrentIndex(period.findData(PeriodKind::SecondQuarter));
  ApplyPeriodToDateCombos(&period, &from, &to);
  EXPECT_EQ(from.currentText(), "01.04.2025");
  EXPECT_EQ(to.currentText(), "30.06.2025");
}
