// Every window and dialog of the program, opened as the user opens it on the
// registers fixture: shown at its minimum size, each tab page in turn, no
// two visible controls overlap, none sticks out of its panel, no text is
// cut (nor any item a combo box's list offers), and a report window shows
// its grid's header and four whole rows; and no editable combo box adds
// what is typed to its list.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "MainTestSupport.h"
#include "core/BillComputation.h"
#include "core/NapHistory.h"
#include "core/PaymentRules.h"
#include "core/QuarnTable.h"
#include "core/StructuredArray.h"
#include "core/TableIndex.h"
#include "core/TableStore.h"
#include "output/NapFileSets.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditHolidays.h"
#include "ui/dialogs/QuarnImport.h"
#include "ui/kit/StringGrid.h"
#include "ui/output/BankList.h"
#include "ui/output/NAPDocNo6.h"
#include "ui/output/NapFile.h"
#include "ui/output/NapHistory.h"
#include "ui/output/SelectCarrier.h"
#include "ui/output/SetupReport.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/support/LayoutCheck.h"
#include "ui/widgets/Find.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/UltimateCalendar.h"
#include "ui/widgets/Wait.h"

namespace {

// Enter in each editable combo box, its text replaced: the lists are
// fixed. The typed text is taken back afterwards.
QStringList FindGrowingCombos(QWidget& window) {
  QStringList faults;
  for (QComboBox* combo : window.findChildren<QComboBox*>()) {
    if (!combo->isEditable()) continue;
    const int items = combo->count();
    const QString text = combo->currentText();
    combo->setEditText(QStringLiteral("24,5"));
    emit combo->lineEdit()->returnPressed();
    if (combo->count() != items) faults << combo->objectName() + QStringLiteral(" adds what is typed to its list");
    combo->setEditText(text);
  }
  return faults;
}

// Files of declaration No 1 written by assignor 2 in every month: the
// widest entries the declaration window's file list can get, and only
// after the user turns from assignor 1, who has none.
void WriteDeclarationFilesOfEveryMonth() {
  CreateNapHistoryTable();
  for (uint8_t month = 1; month <= 12; ++month) {
    NapRecord record{.CitizenId = 1, .EmployerId = 2, .Month = 1, .Year = 2025};
    SetStamp(record, {28, month, 2025, 20, 58});
    ASSERT_EQ(InsertNapRecord(*NapHistoryTable, record), 1);
  }
  ASSERT_TRUE(SaveNapHistory());
  FreeNapHistory();
}

// The fixture's bills hold no rates, and so owe nothing: the bill gets its
// expenses and tax rates, and its sums are computed and stored as the bill
// dialog stores them, so that it owes its tax.
void GiveBillItsTax(uint32_t billId) {
  Payment& bill = PaymentsData[IndexOfId(PaymentsTable.get(), billId)];
  bill.Rates[RateExpenses] = 25;
  bill.Rates[RateTax] = 10;
  StructuredArray months(nullptr, nullptr, sizeof(MonthBillSums));
  BillSums sums{};
  ComputeBill(months, sums, bill, nullptr, 0);
  ASSERT_GT(Copied(sums.AdvanceTax), 0);
  PutBillMonthRows(billId, months, sums);
  ASSERT_TRUE(SaveMonthBillSums());
}

// Every window shown at its minimum size, each tab page in turn.
QStringList FindFaultsOnEveryPage(QWidget& window) {
  QStringList faults = FindLayoutFaults(window);
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      for (const QString& fault : FindLayoutFaults(window)) faults << tabs->tabText(page) + QStringLiteral(": ") + fault;
    }
  return faults;
}

// A report window (the report setup's reports, the contractor report of
// declaration No 1, the annual report, the bank list) at its minimum size
// shows its grid's header whole and at least this many whole rows of the
// default height, none of them under a scroll bar.
constexpr int ReportRowsShown = 4;

QStringList FindHiddenReportRows(QWidget& window) {
  static const QStringList reports{"FShowReport", "FNapCitizenReport", "FYearReport", "FBankList"};
  if (!reports.contains(window.objectName())) return {};
  ShowAtMinimumSize(window);
  const auto* grid = window.findChild<StringGrid*>("Grid");
  if (!grid) return {QStringLiteral("has no grid")};
  const GridData& cells = grid->Data();
  QStringList faults;
  const int headerNeeds = cells.RowHeight(0) + 1;
  if (grid->horizontalHeader()->height() < headerNeeds)
    faults << QStringLiteral("grid header is cut: needs %1 pixels, has %2")
                  .arg(headerNeeds)
                  .arg(grid->horizontalHeader()->height());
  const int rowsNeed = ReportRowsShown * (cells.DefaultRowHeight() + 1);
  if (grid->viewport()->height() < rowsNeed)
    faults << QStringLiteral("grid shows less than %1 whole rows: they need %2 pixels, have %3")
                  .arg(ReportRowsShown)
                  .arg(rowsNeed)
                  .arg(grid->viewport()->height());
  return faults;
}

class EveryWindow : public WiredMainWindowTest {
 protected:
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<int(QDialog&)> drive;
    QStringList windows;
  };

  // The windows, each case opening some of them as the user does.
  std::vector<Case> Windows();

  // Opens every window, each looked at by `inspect`; the windows each case
  // reached are checked, and what `inspect` found.
  void InspectEveryWindow(const std::function<QStringList(QWidget&)>& inspect) {
    inspect_ = inspect;
    for (const Case& c : Windows()) {
      SCOPED_TRACE(c.name);
      faults_.clear();
      const QStringList checked = OpenAndCheck(c.open, c.drive);
      EXPECT_EQ(checked, c.windows);
      EXPECT_TRUE(faults_.isEmpty()) << faults_.join(QLatin1Char('\n')).toStdString();
    }
  }

  void Check(QWidget& shown) {
    checked_ << shown.objectName();
    for (const QString& fault : inspect_(shown)) faults_ << shown.objectName() + QStringLiteral(": ") + fault;
  }

  // Runs `open`: every dialog it runs modally is checked, then driven by
  // `drive` (Cancel when there is none). The names of the checked windows.
  QStringList OpenAndCheck(const std::function<void()>& open, const std::function<int(QDialog&)>& drive) {
    checked_.clear();
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      Check(dialog);
      return drive ? drive(dialog) : static_cast<int>(QDialog::Rejected);
    });
    open();
    return checked_;
  }

  void Trigger(const char* command) {
    ASSERT_TRUE(Command(command)->isEnabled()) << command;
    window->Grid->setFocus();
    Command(command)->trigger();
  }

  std::function<QStringList(QWidget&)> inspect_;
  QStringList faults_;

 private:
  QStringList checked_;
};

// A dialog that opens others: `then` runs on it, then it is cancelled.
template <class Dialog>
std::function<int(QDialog&)> On(const std::function<void(Dialog&)>& then) {
  return [then](QDialog& dialog) {
    if (auto* opened = dynamic_cast<Dialog*>(&dialog)) then(*opened);
    return static_cast<int>(QDialog::Rejected);
  };
}

std::vector<EveryWindow::Case> EveryWindow::Windows() {
  const auto command = [this](const char* root, const char* name) {
    return [this, root, name] {
      if (root) Show(root);
      Trigger(name);
    };
  };
  // OK in the report setup for every assignor over the period; the report
  // window it opens is cancelled.
  const auto setup = [](const char* from, const char* to) {
    return [from, to](QDialog& dialog) {
      if (auto* parameters = dynamic_cast<TFSetupReport*>(&dialog)) {
        parameters->CmbFromDate->setEditText(from);
        parameters->CmbToDate->setEditText(to);
        parameters->SpBtnAllEmployersClick();
        parameters->BtnOkClick();
        return parameters->result();
      }
      return static_cast<int>(QDialog::Rejected);
    };
  };
  const QStringList report{"FSetupReport", "FShowReport"};
  return {
      {"main window", [this] { Check(*window); }, nullptr, {"FMain"}},
      {"settings", command(nullptr, "CmSettings"), nullptr, {"FSettings"}},
      {"working year", command(nullptr, "CmYear"), nullptr, {"FSelectYear"}},
      {"official holidays and one of them", command(nullptr, "CmEditHolidays"),
       On<TFEditHolidays>([](TFEditHolidays& list) { list.BtnEditHolidayClick(); }),
       {"FEditHolidays", "FEditHolidayItem"}},
      {"work-day calendar", command(nullptr, "CmHolidays"), nullptr, {"FHolidays"}},
      {"about", command(nullptr, "CmAbout"), nullptr, {"FAbout"}},
      {"contractor", command("Изпълнители", "CmEdit"), nullptr, {"FEditCitizen"}},
      {"monthly incomes", command("Изпълнители", "CmEditIncome"), nullptr, {"FEditIncome"}},
      {"contract", command("Договори", "CmEdit"), nullptr, {"FEditContract"}},
      {"bill", command("Сметки за изплатени суми", "CmEdit"), nullptr, {"FEditPayment"}},
      {"statutory sums", command("Нормативно определени суми и проценти", "CmEdit"), nullptr, {"FFixedSums"}},
      {"assignor", command("Възложители", "CmEdit"), nullptr, {"FEditEmployer"}},
      {"official", command("Служебни лица", "CmEdit"), nullptr, {"FEditOfficial"}},
      {"contract template", command("Шаблони за договори", "CmEdit"), nullptr, {"FEditContractTemplate"}},
      {"bank", command("Банки", "CmEdit"), nullptr, {"FEditBank"}},
      {"column chooser", command("Изпълнители", "CmColumns"), nullptr, {"FVisibleColumns"}},
      // The fixture's years, for the widest texts.
      {"report setup and the paid bills", command(nullptr, "CmReport1"), setup("01.01.2024", "31.12.2026"), report},
      {"report setup and the assignor's contributions", command(nullptr, "CmReport2"),
       setup("01.01.2024", "31.12.2026"), report},
      {"report setup and the contractor's contributions", command(nullptr, "CmReport3"),
       setup("01.01.2024", "31.12.2026"), report},
      // The dues are of one year.
      {"report setup and the dues",
       [command] {
         GiveBillItsTax(2);
         command(nullptr, "CmReport4")();
       },
       setup("01.01.2026", "31.12.2026"), report},
      {"income certificate", command(nullptr, "CmCertificate"), nullptr, {"FCertificate"}},
      {"annual report", command(nullptr, "CmYearReport"), nullptr, {"FYearReport"}},
      {"grid print and its preview", command("Изпълнители", "CmPrint"),
       On<TFPrintStringGrid>([](TFPrintStringGrid& print) { print.BtnPreviewClick(); }),
       {"FPrintStringGrid", "FGridPreview"}},
      {"declaration No 1 with its record, report and picker, then another assignor's files",
       [command] {
         WriteDeclarationFilesOfEveryMonth();
         command(nullptr, "CmNapDocNo1")();
       },
       On<TFNapHistory>([this](TFNapHistory& declaration) {
         declaration.CmNewRecordClick();
         declaration.CmCitizenReportClick();
         declaration.CmSelectRecordsToSendClick();
         declaration.CmbEmployer->setCurrentIndex(declaration.CmbEmployer->findData(2));
         declaration.CmbEmployerChange();
         Check(declaration);
       }),
       {"FNapHistory", "FEditNapRecord", "FNapCitizenReport", "FSelectNapRecords", "FNapHistory"}},
      {"declaration No 6 with the date picker and the file path", command(nullptr, "CmNapDocNo6"),
       On<TFNAPDocNo6>([](TFNAPDocNo6& declaration) {
         declaration.BtnDate1Click();
         declaration.BtnFileClick();
       }),
       {"FNAPDocNo6", "FUltimateCalendar", "FNapFile"}},
      {"bank file", command(nullptr, "CmBankFile"), nullptr, {"FBankFile"}},
      {"grid export", command("Изпълнители", "CmExport"), nullptr, {"FCreateExcelTable"}},
      {"carrier picker", [] { SelectCarrier(nullptr, 1); }, nullptr, {"FSelectCarrier"}},
      {"bank list",
       [] {
         ASSERT_TRUE(CreateBankList(nullptr));
         RunModal(*FBankList);
         FreeBankList();
       },
       nullptr, {"FBankList"}},
      {"HTML editor search", [] { ShowFindWord(nullptr); }, nullptr, {"FFindWord"}},
      {"import from the sibling product",
       [this] {
         TableDataContainer people;
         Citizen record{};
         TFQuarnImport import(nullptr, people, record, 0);
         Check(import);
       },
       nullptr, {"FQuarnImport"}},
      {"find",
       [this] {
         FFind = new TFFind(window.get());
         Trigger("CmFind");
         Check(*FFind);
       },
       nullptr, {"FFind"}},
      {"please wait",
       [this] {
         ShowWait(window.get());
         Check(*window->findChild<TFWait*>());
         CloseWait();
       },
       nullptr, {"FWait"}},
  };
}

TEST_F(EveryWindow, FitsItsControlsAtItsMinimumSize) {
  InspectEveryWindow([](QWidget& shown) { return FindFaultsOnEveryPage(shown) + FindHiddenReportRows(shown); });
}

TEST_F(EveryWindow, KeepsTheListsOfItsEditableCombosFixed) { InspectEveryWindow(FindGrowingCombos); }

// The date picker in its three-month layout.
TEST_F(EveryWindow, TheDatePickerFitsInBothLayouts) {
  QLineEdit field;
  inspect_ = FindLayoutFaults;
  const QStringList checked = OpenAndCheck([&] { PickDate(nullptr, &field); }, [this](QDialog& dialog) {
    auto& calendar = dynamic_cast<TFUltimateCalendar&>(dialog);
    calendar.ImageMoreClick();
    Check(calendar);
    calendar.ImageLessClick();
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_EQ(checked, (QStringList{"FUltimateCalendar", "FUltimateCalendar"}));
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
