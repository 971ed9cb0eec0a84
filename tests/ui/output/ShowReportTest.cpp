/*
 * Tests the report window TFShowReport that ShowReport opens, on a ReportWorld holding the
 * standard bills. Run swaps in a modal runner that shows the report window, passes it to a look
 * callback and always answers Rejected. Other dialogs the window opens, such as the column
 * chooser, print setup and export, go to an inner callback. Tests then read the GridData through
 * caption-based helpers and check the files under the program directory's Reports folder, the
 * message boxes, and ContractsCfgBlock. SetUp and TearDown reset the period, the contracts config
 * and the dues column layout so that no test sees another's changes.
 */
#include "ui/output/ShowReport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "output/BudgetSummary.h"
#include "output/ReportColumns.h"
#include "output/ReportFilter.h"
#include "tests/output/ReportWorld.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/print/PrintSettings.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/support/RecordingPrinter.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/widgets/GridExportText.h"
#include "ui/widgets/GridHeader.h"
#include "ui/widgets/VisibleColumns.h"

namespace {

// The captions of the grid's columns from column 1 on.
QStringList Header(const GridData& grid) {
  // The loop starts at column 1 because column 0 holds the running numbers and has an empty
  // caption.
  QStringList header;
  for (int column = 1; column < grid.ColCount(); ++column) header << ToQString(grid.Cell(column, 0));
  return header;
}

int ColumnOf(const GridData& grid, const char* caption) {
  // The +1 turns an index in Header back into a grid column; a missing caption gives indexOf -1
  // and so column 0.
  return static_cast<int>(Header(grid).indexOf(QString::fromUtf8(caption))) + 1;
}

// The data cells of the column with the caption, top to bottom.
QStringList Cells(const GridData& grid, const char* caption) {
  // Reads from the first non-fixed row to the end, so any totals row comes last in the list.
  const int column = ColumnOf(grid, caption);
  QStringList cells;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) cells << ToQString(grid.Cell(column, row));
  return cells;
}

const char* const SumColumn = "Сума по|сметката";

// Today is 15.03.2026; the standard bills: paid ones on 20.01.2025 (1000
// BGN), 15.05.2025 (500 BGN), 15.12.2025 (2000 BGN) and 12.02.2026 (800
// EUR), an unpaid one of 20.02.2026 (300 EUR) and a deleted one.
class ShowReportTest : public ReportWorld {
 protected:
  // The base fixture goes first, then the bills, then a period covering all of them, then the
  // default contracts config.
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    SetPeriod(Day(1, 1, 2025), Day(31, 12, 2026));
    DefaultContractsCfg(ContractsCfgBlock);
  }
  void TearDown() override {
    // The dues layout is restored before the base teardown, because tests can change it through
    // the column chooser.
    RestoreBuiltInColumns(DuesColumns);
    ReportWorld::TearDown();
  }

  // Runs the report; `look` gets its window, shown, and `inner` answers the
  // dialogs that the window opens (Cancel when there is none). True when
  // the window opened.
  static bool Run(int code, const std::function<void(TFShowReport&)>& look,
                  const std::function<int(QDialog&)>& inner = nullptr) {
    bool opened = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto* window = dynamic_cast<TFShowReport*>(&dialog);
      // Any dialog other than the report window goes to inner, or is cancelled when there is no
      // inner callback.
      if (window == nullptr) return inner ? inner(dialog) : static_cast<int>(QDialog::Rejected);
      opened = true;
      window->show();
      look(*window);
      // Always answering Rejected closes the window after look returns, so every Run leaves no
      // window open.
      return static_cast<int>(QDialog::Rejected);
    });
    // opened stays false when ShowReport returns without running the window, as it does when no
    // bills match.
    ShowReport(nullptr, code);
    return opened;
  }

  static std::string ReportsPath(const char* name) { return JoinPath(JoinPath(GetProgramDir(), "Reports"), name); }
};

TEST_F(ShowReportTest, EachReportShowsItsTitlesColumnsAndRows) {
  struct Case {
    const char* name;
    int code;
    RecordDate from, to;
    uint8_t byBillDate, includeUnpaid;
    std::vector<uint32_t> employerIds;
    const char* title;
    const char* period;
    const char* rightTitle;
    const char* currency;
    int columns;
    const char* firstCaption;
    const char* column;
    QStringList cells;
  };
  // In the first case the sum cells add up to the totals row: 511.29 + 1022.58 + 800.00 + 255.65 =
  // 2589.52. A period ending in 2026 opens in EUR and one ending in 2025 opens in BGN. One day
  // with one bill gives a single row and no totals. The dues case lists payment codes only on the
  // first row of each group.
  const Case cases[] = {
      {"1001 in euro, grouped by contractor, with its totals", ReportPaidBills, Day(1, 1, 2025), Day(31, 12, 2026), 0,
       0, {}, "Сметки за изплатени суми", "01.01.2025 - 31.12.2026 г.", "", "EUR", 26, "Изпълнител", SumColumn,
       {"511.29", "1022.58", "800.00", "255.65", "2589.52"}},
      {"1001 of one day and one bill: no totals", ReportPaidBills, Day(12, 2, 2026), Day(12, 2, 2026), 0, 0, {},
       "Сметки за изплатени суми", "12.02.2026 г.", "", "EUR", 26, "Изпълнител", SumColumn, {"800.00"}},
      {"1011 of one assignor, in leva", ReportEmployerContributions, Day(1, 1, 2025), Day(31, 12, 2025), 0, 0, {1},
       "Вноски за сметка на възложителя", "01.01.2025 - 31.12.2025 г.", "", "BGN", 15, "Изпълнител", "ДОО|сума",
       {"61.65", "40.96", "102.61"}},
      {"1021 by bill date with the unpaid bill", ReportContractorContributions, Day(1, 2, 2026), Day(28, 2, 2026), 1,
       1, {}, "Вноски за сметка на изпълнителя", "01.02.2026 - 28.02.2026 г.", "", "EUR", 19, "Изпълнител",
       "Данък|сума", {"52.81", "19.80", "72.61"}},
      {"1031 of one assignor names it", ReportDuesSummary, Day(1, 1, 2025), Day(31, 12, 2025), 0, 0, {1},
       "Дължими осигуровки и данъци", "01.01.2025 - 31.12.2025 г.", "Алфа ООД", "BGN", 7, "Фонд", "Код за|плащане",
       {"551111", "", "", "", "561111", "", "", "", "110000", "", "581111", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPeriod(c.from, c.to);
    ReportFilter.ByBillDate = c.byBillDate;
    ReportFilter.IncludeUnpaid = c.includeUnpaid;
    ReportFilter.EmployerIds = c.employerIds;
    EXPECT_TRUE(Run(c.code, [&](TFShowReport& window) {
      EXPECT_EQ(window.LblLeftTitle1->text(), QString::fromUtf8(c.title));
      EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
      EXPECT_EQ(window.CmExcel->text(), "Експорт на таблицата в LibreOffice Calc...");
      EXPECT_EQ(window.LblLeftTitle2->text(), QString::fromUtf8(c.period));
      EXPECT_EQ(window.LblRightTitle1->text(), QString::fromUtf8(c.rightTitle));
      EXPECT_EQ(window.LblRightTitle2->text(), "");
      EXPECT_EQ(window.CurrencyPanel->text(), c.currency);
      // The currency box is ticked exactly when the report opens in leva.
      EXPECT_EQ(window.ChkCurrency->isChecked(), QString(c.currency) == "BGN");
      EXPECT_TRUE(window.SpBtnColumns->isVisibleTo(&window));
      const GridData& grid = window.Grid->Data();
      // The +1 is the running-number column in front of the report's own columns.
      ASSERT_EQ(grid.ColCount(), c.columns + 1);
      EXPECT_EQ(grid.Cell(0, 0), "");
      EXPECT_EQ(grid.Object(0, 0), 0);
      EXPECT_EQ(Header(grid).front(), QString::fromUtf8(c.firstCaption));
      for (int column = 1; column < grid.ColCount(); ++column)
        EXPECT_STREQ(HeaderColumn(grid, column)->Caption, grid.Cell(column, 0).c_str()) << column;
      EXPECT_GT(grid.RowHeight(0), grid.DefaultRowHeight());
      // One header row plus one row per expected cell, which includes the totals row when there is
      // one.
      EXPECT_EQ(grid.RowCount(), 1 + c.cells.size());
      EXPECT_EQ(Cells(grid, c.column), c.cells);
      for (int column = 1; column < grid.ColCount(); ++column) EXPECT_GT(grid.ColWidth(column), 0) << column;
    }));
  }
}

TEST_F(ShowReportTest, EscapeClosesTheWindowWhereverTheFocusIs) {
  for (const char* focused : {"Grid", "ChkCurrency", "SpBtnPrint"}) {
    SCOPED_TRACE(focused);
    EXPECT_TRUE(Run(ReportPaidBills, [focused](TFShowReport& window) {
      // Pending events are processed so the freshly shown window is ready before focus moves into
      // it.
      QApplication::processEvents();
      auto* control = window.findChild<QWidget*>(focused);
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
      EXPECT_FALSE(window.isVisible());
    }));
  }
}

TEST_F(ShowReportTest, ACaptionClickSortsByTheColumnsKindKeepingTheTotalsLast) {
  EXPECT_TRUE(Run(ReportPaidBills, [](TFShowReport& window) {
    const GridData& grid = window.Grid->Data();
    const int sum = ColumnOf(grid, SumColumn);
    const QPoint caption = window.Grid->CellRect(sum, 0).center();
    // A left click on the sum caption sorts ascending by amount, and the totals row stays last.
    window.GridMouseDown(Qt::LeftButton, caption);
    EXPECT_EQ(Cells(grid, SumColumn), QStringList({"255.65", "511.29", "800.00", "1022.58", "2589.52"}));
    // The bills' ids follow their rows; the running numbers stay.
    EXPECT_EQ(grid.Object(0, 1), 2);
    EXPECT_EQ(grid.Cell(0, 1), "1");
    // A second left click, with a right click before it, gives descending order.
    window.GridMouseDown(Qt::RightButton, caption);
    window.GridMouseDown(Qt::LeftButton, caption);
    EXPECT_EQ(Cells(grid, SumColumn), QStringList({"1022.58", "800.00", "511.29", "255.65", "2589.52"}));
    // By date, a date kind: 20.01.2025 before 15.12.2025 before 10.02.2026.
    window.SortByColumn(ColumnOf(grid, "Дата"));
    // The date column sorts as dates rather than text, and the totals row keeps its empty date at
    // the end.
    EXPECT_EQ(Cells(grid, "Дата"), QStringList({"20.01.2025", "15.05.2025", "15.12.2025", "10.02.2026", ""}));
  }));
}

TEST_F(ShowReportTest, OneBillAndTheDuesDoNotSort) {
  SetPeriod(Day(1, 2, 2026), Day(28, 2, 2026));
  ReportFilter.IncludeUnpaid = 1;
  ReportFilter.ByBillDate = 1;
  // With only contractor 1, a single bill remains and no totals row, so sorting leaves RowCount at
  // 2.
  ReportFilter.CitizenIds = {1};
  EXPECT_TRUE(Run(ReportPaidBills, [](TFShowReport& window) {
    window.SortByColumn(1);
    EXPECT_EQ(window.Grid->Data().RowCount(), 2);
    EXPECT_EQ(Cells(window.Grid->Data(), SumColumn), QStringList({"800.00"}));
  }));
  ReportFilter.CitizenIds.clear();
  SetPeriod(Day(1, 1, 2025), Day(31, 12, 2025));
  EXPECT_TRUE(Run(ReportDuesSummary, [](TFShowReport& window) {
    const QStringList before = Cells(window.Grid->Data(), "Фонд");
    // Sorting by every column of the seven-column dues summary must leave its rows in place.
    for (int column = 1; column <= 7; ++column) window.SortByColumn(column);
    EXPECT_EQ(Cells(window.Grid->Data(), "Фонд"), before);
  }));
}

// The period ends in 2026: the report opens in euro and the switch shows
// every bill, the 2025 ones too, in leva and back.
TEST_F(ShowReportTest, TheCurrencySwitchConvertsEveryAmount) {
  // The leva figures come from the fixed 1.95583 rate: 800 EUR × 1.95583 = 1564.664, shown as
  // 1564.66, and the total is 1000 + 2000 + 1564.66 + 500 = 5064.66. An empty tax cell stays
  // empty.
  EXPECT_TRUE(Run(ReportPaidBills, [](TFShowReport& window) {
    const GridData& grid = window.Grid->Data();
    window.ChkCurrency->setChecked(true);
    EXPECT_EQ(window.CurrencyPanel->text(), "BGN");
    EXPECT_EQ(Cells(grid, SumColumn), QStringList({"1000.00", "2000.00", "1564.66", "500.00", "5064.66"}));
    EXPECT_EQ(Cells(grid, "Данък|сума"), QStringList({"66.02", "", "103.29", "32.33", "201.64"}));
    window.ChkCurrency->setChecked(false);
    EXPECT_EQ(window.CurrencyPanel->text(), "EUR");
    EXPECT_EQ(Cells(grid, SumColumn), QStringList({"511.29", "1022.58", "800.00", "255.65", "2589.52"}));
  }));
  // The dues summary is built again in the other currency.
  EXPECT_TRUE(Run(ReportDuesSummary, [](TFShowReport& window) {
    // Here only a change is checked: the leva amounts must differ from the euro ones, and
    // switching back must restore them exactly.
    const QStringList inEuro = Cells(window.Grid->Data(), "Дължима|сума");
    window.ChkCurrency->setChecked(true);
    const QStringList inLeva = Cells(window.Grid->Data(), "Дължима|сума");
    EXPECT_NE(inLeva, inEuro);
    window.ChkCurrency->setChecked(false);
    EXPECT_EQ(Cells(window.Grid->Data(), "Дължима|сума"), inEuro);
  }));
}

TEST_F(ShowReportTest, EachReportKeepsItsOwnColumnLayout) {
  // Hides ЕГН, the second column of the list.
  const auto hideEgn = [](QDialog& dialog) {
    // Row 1 of the chooser's list is ЕГН; saving it writes the layout and closes the chooser with
    // its result.
    auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
    chooser.ListBox->item(1)->setCheckState(Qt::Unchecked);
    chooser.BtnSaveClick();
    return chooser.result();
  };
  EXPECT_TRUE(Run(
      ReportEmployerContributions,
      [](TFShowReport& window) {
        window.CmColumnsClick();
        EXPECT_FALSE(Header(window.Grid->Data()).contains("ЕГН"));
        // 15 grid columns are left: 16 before the change, which is the running-number column plus
        // the report's 15 columns, less the hidden one.
        EXPECT_EQ(window.Grid->Data().ColCount(), 15);
      },
      hideEgn));
  // The file holds 15 descriptors, one for each of the report's columns including the hidden one,
  // so a saved layout keeps hidden columns too.
  EXPECT_EQ(std::filesystem::file_size(ReportsPath("Report01011.bin")), 15u * sizeof(ColumnDescriptor));
  EXPECT_TRUE(Run(ReportEmployerContributions,
                  [](TFShowReport& window) { EXPECT_FALSE(Header(window.Grid->Data()).contains("ЕГН")); }));
  // Layouts are kept per report code, so the contractor report still shows ЕГН.
  EXPECT_TRUE(Run(ReportContractorContributions,
                  [](TFShowReport& window) { EXPECT_TRUE(Header(window.Grid->Data()).contains("ЕГН")); }));
  // The original layout shows every column again and forgets the file.
  EXPECT_TRUE(Run(ReportEmployerContributions, [](TFShowReport& window) {
    // Restoring the original layout brings ЕГН back at its place and deletes the saved file.
    window.CmRestoreOriginalClick();
    EXPECT_EQ(Header(window.Grid->Data()).at(1), "ЕГН");
    EXPECT_EQ(window.Grid->Data().ColCount(), 16);
  }));
  EXPECT_FALSE(std::filesystem::exists(ReportsPath("Report01011.bin")));
}

TEST_F(ShowReportTest, ALayoutThatCannotBeStoredIsNotShown) {
  // A directory at the layout file's path makes the save fail, so the change is dropped and an
  // error box is raised.
  std::filesystem::create_directories(ReportsPath("Report01021.bin"));
  MessageBoxRecorder boxes;
  EXPECT_TRUE(Run(
      ReportContractorContributions,
      [](TFShowReport& window) {
        window.CmColumnsClick();
        EXPECT_TRUE(Header(window.Grid->Data()).contains("ЕГН"));
      },
      [](QDialog& dialog) {
        auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
        chooser.ListBox->item(1)->setCheckState(Qt::Unchecked);
        chooser.BtnSaveClick();
        return chooser.result();
      }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Грешка при запис на файла");
}

TEST_F(ShowReportTest, PrintSettingsAreKeptPerReport) {
  // RecordingPrinter collects the printed pages, so printing is checked through the page count.
  RecordingPrinter printer;
  std::size_t printed = 0;
  EXPECT_TRUE(Run(
      ReportContractorContributions, [](TFShowReport& window) { window.CmPrintClick(); },
      [&](QDialog& dialog) {
        auto& print = dynamic_cast<TFPrintStringGrid&>(dialog);
        print.ChkColumnNumbers->setChecked(true);
        // Saving the page writes PrintSettings01021.cfg for this report only, with exactly
        // sizeof(PrintSettings) bytes; no file is created for the paid-bills report.
        print.BtnSavePage->click();
        print.BtnOkClick();
        printed = printer.pages.size();
        return print.result();
      }));
  EXPECT_GT(printed, 0u);
  EXPECT_EQ(std::filesystem::file_size(ReportsPath("PrintSettings01021.cfg")), sizeof(PrintSettings));
  EXPECT_FALSE(std::filesystem::exists(ReportsPath("PrintSettings01001.cfg")));
  // The next print of the report starts from them.
  bool numbered = false;
  EXPECT_TRUE(Run(
      ReportContractorContributions, [](TFShowReport& window) { window.CmPrintClick(); },
      [&](QDialog& dialog) {
        // The reopened print dialog reads the saved file, so the numbering box is ticked again.
        numbered = dynamic_cast<TFPrintStringGrid&>(dialog).ChkColumnNumbers->isChecked();
        return static_cast<int>(QDialog::Rejected);
      }));
  EXPECT_TRUE(numbered);
}

TEST_F(ShowReportTest, AReportWithoutBillsSaysSoAndOpensNoWindow) {
  // No standard bill falls in 2024, so each report shows an information box and opens no window.
  SetPeriod(Day(1, 1, 2024), Day(31, 12, 2024));
  for (const int code :
       {ReportPaidBills, ReportEmployerContributions, ReportContractorContributions, ReportDuesSummary}) {
    SCOPED_TRACE(code);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Run(code, [](TFShowReport&) {}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), QStringList{"Няма сметки, отговарящи на зададените условия."});
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
    // The bill and dues counters are left at zero when a report finds nothing.
    EXPECT_EQ(ReportBillsCount, 0);
    EXPECT_EQ(DueEntriesCount, 0);
  }
}

// The export dialog writes the file in the format chosen there, and nothing
// writes it again.
TEST_F(ShowReportTest, TheExportIsWrittenOnceInTheChosenFormat) {
  std::vector<std::vector<std::string>> started;
  // The recorder captures each program launch's argv in place of starting it and reports success.
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  const std::string calc = JoinPath(GetProgramDir(), "calc");
  // An empty file is written at calc so the spreadsheet path exists when the export dialog checks
  // it.
  WriteTextFile(calc, "");
  struct Case {
    const char* name;
    int separatorItem;
    char separator;
    const char* file;
  };
  // Separator item 1 writes ';' into Report.csv and item 0 writes a tab into Report.txt, while the
  // dialog proposes Report.csv either way.
  const Case cases[] = {{"csv", 1, ';', "Report.csv"}, {"txt", 0, '\t', "Report.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    started.clear();
    std::string expected;
    EXPECT_TRUE(Run(
        ReportPaidBills,
        [&](TFShowReport& window) {
          // The expected text is built from the grid before the export, so the file must match it
          // byte for byte. A single launch, with the file as its last argument, shows that nothing
          // else writes or opens it.
          expected = BuildGridExportText(window.Grid->Data(), c.separator, Cp("Сметки за изплатени суми"));
          window.CmExcelClick();
        },
        [&](QDialog& dialog) {
          auto& export_ = dynamic_cast<TFCreateExcelTable&>(dialog);
          EXPECT_EQ(export_.EditFileName->text(), ToQString(JoinPath(GetProgramDir(), "Report.csv")));
          export_.CmbSeparator->setCurrentIndex(c.separatorItem);
          export_.CmbSeparatorChange();
          export_.EditExcelFileName->setText(ToQString(calc));
          export_.BtnOkClick();
          return export_.result();
        }));
    EXPECT_EQ(ReadTextFile(JoinPath(GetProgramDir(), c.file)), expected);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].back(), JoinPath(GetProgramDir(), c.file));
  }
  // The recorder is cleared so that later tests start programs in the normal way.
  platform::SetProgramStartRecorder(nullptr);
  // The spreadsheet program chosen is kept in Contracts.cfg.
  EXPECT_EQ(FixedFieldText(ContractsCfgBlock.SpreadsheetPath), calc);
  // The block is cleared and then reloaded from disk, which shows that the spreadsheet path was
  // written to Contracts.cfg and was not only held in memory.
  ContractsCfgBlock = {};
  ASSERT_TRUE(LoadContractsCfg());
  EXPECT_EQ(FixedFieldText(ContractsCfgBlock.SpreadsheetPath), calc);
}

TEST_F(ShowReportTest, ASpreadsheetPathThatCannotBeStoredIsNotKept) {
  platform::SetProgramStartRecorder([](const std::vector<std::string>&) { return true; });
  const std::string calc = JoinPath(GetProgramDir(), "calc");
  WriteTextFile(calc, "");
  // A directory at the Contracts.cfg path makes storing the spreadsheet path fail. The export file
  // is still written, one error box is raised, and SpreadsheetPath stays empty.
  std::filesystem::create_directories(BuildContractsCfgPath());
  MessageBoxRecorder boxes;
  EXPECT_TRUE(Run(
      ReportPaidBills, [](TFShowReport& window) { window.CmExcelClick(); },
      [&](QDialog& dialog) {
        auto& export_ = dynamic_cast<TFCreateExcelTable&>(dialog);
        export_.EditExcelFileName->setText(ToQString(calc));
        export_.BtnOkClick();
        return export_.result();
      }));
  platform::SetProgramStartRecorder(nullptr);
  EXPECT_TRUE(std::filesystem::exists(JoinPath(GetProgramDir(), "Report.csv")));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Грешка при запис на файла");
  EXPECT_EQ(FixedFieldText(ContractsCfgBlock.SpreadsheetPath), "");
}

}  // namespace
