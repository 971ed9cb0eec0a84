/*
 * Tests the report setup dialog TFSetupReport on the ReportWorld fixture, with today fixed at
 * 15.03.2026, two assignors and four contractors. Each test or case gets a fresh dialog from Open
 * and drives its combos, boxes and list buttons by calling the handlers directly. Tests then check
 * either the widgets or the shared ReportFilter global, which the dialog reads when built and
 * BtnOkClick writes. A MessageBoxRecorder in scope captures any error box instead of showing it.
 * The last test replaces the modal run with a ScopedAnswerer so that ShowSetupReport can be driven
 * without a user.
 */
#include "ui/output/SetupReport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "output/ReportColumns.h"
#include "output/ReportFilter.h"
#include "tests/output/ReportWorld.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/ListTexts.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/Periods.h"

namespace {

// Unchecked access: row must be a valid index, or item(row) returns null and the call dereferences
// it.
void Tick(QListWidget* list, int row, bool ticked) {
  list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Today is 15.03.2026; two assignors and four contractors.
class SetupReportTest : public ReportWorld {
 protected:
  // A null parent and a unique_ptr give each test or loop pass its own dialog, destroyed at scope
  // end, so nothing carries over between cases.
  std::unique_ptr<TFSetupReport> Open(int code = ReportPaidBills) {
    return std::make_unique<TFSetupReport>(nullptr, code);
  }
};

TEST_F(SetupReportTest, OpensOnTheCurrentMonthWithTheFiltersFlags) {
  // Set before Open because the dialog reads the flags while it is built: ByBillDate 1 selects
  // index 1 of CmbFilterDate, and IncludeUnpaid ticks ChkUnpayed.
  ReportFilter.ByBillDate = 1;
  ReportFilter.IncludeUnpaid = 1;
  const auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), " Справка");
  EXPECT_EQ(dialog->CmbFromDate->currentText(), "01.03.2026");
  EXPECT_EQ(dialog->CmbToDate->currentText(), "31.03.2026");
  const QStringList from = ComboTexts(dialog->CmbFromDate), to = ComboTexts(dialog->CmbToDate);
  // 24 entries, one per month of 2025 and 2026; From holds first days and To holds last days, so
  // to[13] is February 2026, which ends on the 28th.
  ASSERT_EQ(from.size(), 24);
  EXPECT_EQ(from.front(), "01.01.2025");
  EXPECT_EQ(from.back(), "01.12.2026");
  EXPECT_EQ(to.front(), "31.01.2025");
  EXPECT_EQ(to[13], "28.02.2026");
  EXPECT_EQ(to.back(), "31.12.2026");
  EXPECT_EQ(dialog->CmbPeriod->count(), 14);
  EXPECT_EQ(ComboTexts(dialog->CmbFilterDate), QStringList({"Дата на плащане", "Дата на сметката"}));
  EXPECT_EQ(dialog->CmbFilterDate->currentIndex(), 1);
  EXPECT_TRUE(dialog->ChkPayed->isChecked());
  EXPECT_TRUE(dialog->ChkUnpayed->isChecked());
  // CheckListTexts prefixes "+" for a ticked row and "-" for an unticked one; every contractor
  // starts ticked.
  EXPECT_EQ(CheckListTexts(dialog->ChkListCitizens), QStringList({"+Иван Петров Иванов", "+Мария Георгиева Колева",
                                                         "+John Smith", "+Стройинвест ЕООД"}));
  // With two assignors neither is ticked.
  EXPECT_EQ(CheckListTexts(dialog->ChkListEmployers), QStringList({"-Алфа ООД", "-Бета ЕООД"}));
}

TEST_F(SetupReportTest, ASingleAssignorIsTickedAndDeletedPartiesAreNotListed) {
  // Index 1 is the second assignor and index 2 is the third contractor, so one assignor is left,
  // and a lone assignor opens ticked.
  EmployersData[1].Deleted = 1;
  CitizensData[2].Deleted = 1;
  const auto dialog = Open();
  EXPECT_EQ(CheckListTexts(dialog->ChkListEmployers), QStringList({"+Алфа ООД"}));
  EXPECT_EQ(CheckListTexts(dialog->ChkListCitizens),
            QStringList({"+Иван Петров Иванов", "+Мария Георгиева Колева", "+Стройинвест ЕООД"}));
}

TEST_F(SetupReportTest, ANamedPeriodWritesItsDaysAndTheButtonsTickTheLists) {
  const auto dialog = Open();
  dialog->CmbPeriod->setCurrentIndex(dialog->CmbPeriod->findData(PeriodKind::PreviousMonth));
  // The period handler is called directly, so the result does not depend on the combo's change
  // signal; the previous month of March 2026 gives 01.02 to 28.02.
  dialog->CmbPeriodChange();
  EXPECT_EQ(dialog->CmbFromDate->currentText(), "01.02.2026");
  EXPECT_EQ(dialog->CmbToDate->currentText(), "28.02.2026");
  // The All and No buttons set every row, so filtering for the opposite sign must find nothing.
  dialog->SpBtnAllEmployersClick();
  dialog->SpBtnNoCitizensClick();
  EXPECT_EQ(CheckListTexts(dialog->ChkListEmployers), QStringList({"+Алфа ООД", "+Бета ЕООД"}));
  EXPECT_EQ(CheckListTexts(dialog->ChkListCitizens).filter("+").size(), 0);
  dialog->SpBtnAllCitizensClick();
  dialog->SpBtnNoEmployersClick();
  EXPECT_EQ(CheckListTexts(dialog->ChkListCitizens).filter("-").size(), 0);
  EXPECT_EQ(CheckListTexts(dialog->ChkListEmployers).filter("+").size(), 0);
}

TEST_F(SetupReportTest, OkChecksInOrderAndStopsAtTheFirstFault) {
  struct Case {
    const char* name;
    int code;
    const char* from;
    const char* to;
    bool citizens;   // any contractor ticked
    bool employers;  // any assignor ticked
    QStringList message;
    const char* focused;
  };
  // Each case clears the fault before it and hits the next check: empty From, From invalid because
  // February has no 31st, unparseable To, To before From, a dues summary across two years, then no
  // contractor and no assignor. The no-contractor case also spans two years but uses the
  // paid-bills report, which shows that the one-year rule applies only to the dues summary.
  const Case cases[] = {
      {"no first day", ReportPaidBills, "", "", false, false, {"Полето \"От\"", "трябва да бъде попълнено."},
       "CmbFromDate"},
      {"a bad first day", ReportPaidBills, "31.02.2026", "", false, false, {"Невалидни данни", "в поле \"От\"."},
       "CmbFromDate"},
      {"no last day", ReportPaidBills, "01.02.2026", "-", false, false,
       {"Полето \"До\"", "трябва да бъде попълнено."}, "CmbToDate"},
      {"the period turned round", ReportPaidBills, "01.03.2026", "28.02.2026", false, false, {"Невалиден период."},
       "CmbToDate"},
      {"the dues across two years", ReportDuesSummary, "01.12.2024", "31.01.2025", false, false,
       {"Периодът трябва да е в рамките", "на една календарна година."}, "CmbToDate"},
      {"no contractor", ReportPaidBills, "01.12.2024", "31.01.2025", false, false,
       {"Моля изберете поне един изпълнител."}, "ChkListCitizens"},
      {"no assignor", ReportDuesSummary, "01.01.2025", "31.01.2025", true, false,
       {"Моля изберете поне един възложител."}, "ChkListEmployers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dialog = Open(c.code);
    // The dialog is shown because Qt only gives focus to visible widgets, and the focused control
    // is checked below.
    dialog->show();
    dialog->CmbFromDate->setEditText(QString::fromUtf8(c.from));
    dialog->CmbToDate->setEditText(QString::fromUtf8(c.to));
    // Contractors open all ticked and the two assignors open unticked, so only the opposite state
    // needs a button press.
    if (!c.citizens) dialog->SpBtnNoCitizensClick();
    if (c.employers) dialog->SpBtnAllEmployersClick();
    MessageBoxRecorder boxes;
    dialog->BtnOkClick();
    // Rejected is 0, so a result of 0 means OK did not accept the dialog.
    EXPECT_EQ(dialog->result(), 0) << "still open";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], c.message);
    // findChild matches by object name, so each case's focused name must be the control's
    // objectName.
    EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>(c.focused));
  }
}

TEST_F(SetupReportTest, OkStoresTheFilter) {
  struct Case {
    const char* name;
    int code;
    bool paid, unpaid;
    int filterDate;
    std::vector<int> citizens, employers;  // rows left ticked; -1: all
    uint8_t includePaid, includeUnpaid, byBillDate;
    std::vector<uint32_t> citizenIds, employerIds;
  };
  // Ticking every row stores empty id lists, so empty means every party. Rows 3 and 1 store ids 2
  // and 4 in ascending order. With neither box ticked, IncludePaid still comes out as 1. The third
  // case shows that a two-year range passes for a report other than the dues summary.
  const Case cases[] = {
      {"everything ticked takes every party", ReportPaidBills, true, true, 1, {-1}, {-1}, 1, 1, 1, {}, {}},
      {"neither box: the paid bills", ReportContractorContributions, false, false, 0, {3, 1}, {1}, 1, 0, 0, {2, 4},
       {2}},
      {"across two years for a bill report", ReportEmployerContributions, false, true, 0, {0}, {-1}, 0, 1, 0, {1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the global, because OK writes into it and a previous case would otherwise leak into
    // this one.
    ReportFilter = ReportFilterState{};
    const auto dialog = Open(c.code);
    // The short form "1.12.24" is read as 01.12.2024, as the check on FromDate below confirms.
    dialog->CmbFromDate->setEditText("1.12.24");
    dialog->CmbToDate->setEditText("31.01.2025");
    dialog->ChkPayed->setChecked(c.paid);
    dialog->ChkUnpayed->setChecked(c.unpaid);
    dialog->CmbFilterDate->setCurrentIndex(c.filterDate);
    // A rows value of {-1} ticks every row; otherwise only the listed rows are ticked and the rest
    // are cleared.
    const auto tick = [](QListWidget* list, const std::vector<int>& rows) {
      for (int row = 0; row < list->count(); ++row)
        Tick(list, row, rows == std::vector<int>{-1} || std::find(rows.begin(), rows.end(), row) != rows.end());
    };
    tick(dialog->ChkListCitizens, c.citizens);
    tick(dialog->ChkListEmployers, c.employers);
    MessageBoxRecorder boxes;
    dialog->BtnOkClick();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(SameDate(ReportFilter.FromDate, Day(1, 12, 2024)));
    EXPECT_TRUE(SameDate(ReportFilter.ToDate, Day(31, 1, 2025)));
    EXPECT_EQ(ReportFilter.IncludePaid, c.includePaid);
    EXPECT_EQ(ReportFilter.IncludeUnpaid, c.includeUnpaid);
    EXPECT_EQ(ReportFilter.ByBillDate, c.byBillDate);
    EXPECT_EQ(ReportFilter.CitizenIds, c.citizenIds);
    EXPECT_EQ(ReportFilter.EmployerIds, c.employerIds);
  }
}

// What OK read before a fault stays in the filter; a missing assignor
// clears both lists.
TEST_F(SetupReportTest, AFailedOkKeepsWhatItHadStored) {
  // EmployerIds is preloaded so the test can show that a failed OK empties it rather than leaving
  // it as it was.
  ReportFilter.EmployerIds = {1};
  const auto dialog = Open();
  dialog->CmbFromDate->setEditText("01.01.2025");
  dialog->CmbToDate->setEditText("31.03.2025");
  dialog->ChkPayed->setChecked(false);
  dialog->ChkUnpayed->setChecked(true);
  // Only contractor 0 is unticked, and both assignors stay unticked, so OK passes the date and
  // contractor checks and fails at the assignor check. By then it has stored the dates and flags,
  // yet both id lists end up empty.
  Tick(dialog->ChkListCitizens, 0, false);
  MessageBoxRecorder boxes;
  dialog->BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(SameDate(ReportFilter.FromDate, Day(1, 1, 2025)));
  EXPECT_TRUE(SameDate(ReportFilter.ToDate, Day(31, 3, 2025)));
  EXPECT_EQ(ReportFilter.IncludePaid, 0);
  EXPECT_EQ(ReportFilter.IncludeUnpaid, 1);
  EXPECT_TRUE(ReportFilter.CitizenIds.empty());
  EXPECT_TRUE(ReportFilter.EmployerIds.empty());
}

TEST_F(SetupReportTest, TheOpenerSetsTheCaptionAndAnswersWhetherOkClosedIt) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    QString caption;
    // The answerer replaces the modal runner for its lifetime. Without confirm the callback
    // returns Rejected without pressing OK; with confirm it ticks the assignors so the dues
    // summary for the current month passes validation, and returns the dialog's own result.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& setup = dynamic_cast<TFSetupReport&>(dialog);
      caption = setup.windowTitle();
      setup.SpBtnAllEmployersClick();
      if (confirm) setup.BtnOkClick();
      return confirm ? setup.result() : static_cast<int>(QDialog::Rejected);
    });
    // ShowSetupReport answers true only when the run reports Accepted, and it passes the caption
    // through as the window title.
    EXPECT_EQ(ShowSetupReport(nullptr, ReportDuesSummary, " Дължими осигуровки и данъци"), confirm);
    EXPECT_EQ(caption, " Дължими осигуровки и данъци");
  }
}

}  // namespace
