// The main window's register tree and grid: the tree built at start-up and
// for a new working year, a node's register shown in the grid, the column
// commands, the header-click sort and the right-aligned columns.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "tests/ui/registers/RegisterFixtures.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/main/SelectYear.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/registers/RegisterTree.h"
#include "ui/widgets/VisibleColumns.h"
#include "ui/support/RecordingPrinter.h"
#include "ui/support/UiSeams.h"

namespace {

using register_test::ScopedColumnTables;

// Texts of column 0 of the node's direct children, in tree order.
std::vector<std::string> ChildTexts(const QTreeWidgetItem* node) {
  std::vector<std::string> texts;
  for (int child = 0; child < node->childCount(); ++child) texts.push_back(node->child(child)->text(0).toStdString());
  return texts;
}

// The column whose caption is the text; -1 when none.
int ColumnOf(const GridData& cells, const char* caption) {
  for (int column = 0; column < cells.ColCount(); ++column)
    if (cells.Cell(column, 0) == Cp(caption)) return column;
  return -1;
}

// Data rows written into the shown grid, as a register's rows would be:
// the texts of one column, the others left empty.
void WriteColumn(GridData& cells, int column, const std::vector<std::string>& texts) {
  // The row count becomes the fixed rows plus one per text, dropping any other rows, and numbering
  // from row 1 takes one fixed row. Four texts, for example, give rows 1 to 4 numbered 1 to 4,
  // with objects 100 to 103.
  cells.SetRowCount(cells.FixedRows() + static_cast<int>(texts.size()));
  for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
    cells.SetCell(0, row + 1, std::to_string(row + 1));
    cells.SetObject(0, row + 1, 100 + row);
    cells.SetCell(column, row + 1, texts[row]);
  }
}

// Texts of one column over the data rows only, top to bottom.
std::vector<std::string> ColumnTexts(const GridData& cells, int column) {
  std::vector<std::string> texts;
  for (int row = cells.FixedRows(); row < cells.RowCount(); ++row) texts.push_back(cells.Cell(column, row));
  return texts;
}

// Two assignors would add a level; one keeps the years under the register.
class MainRegisters : public MainWindowTest {
 protected:
  // The working year is 2024, with one assignor and contracts dated 2022 and 2024. The contracts
  // root therefore stands for 2024, with children 2023 and 2022.
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteWorkingYear(2024);
    WriteTable(TableEmployers, HeaderOf(TableEmployers) + CrLfLines({Cp("1;;Читалище Светлина;121234567")}));
    WriteTable(TableContracts, HeaderOf(TableContracts) + CrLfLines({"1;;00001;15.01.2022;1;1;1;100.00;;307;1",
                                                                     "2;;00002;15.03.2024;1;1;1;200.00;;307;1"}));
  }

  // Without a recursive match flag, findItems searches only top-level nodes; the result is nullptr
  // when no node has exactly this text.
  QTreeWidgetItem* Root(const char* text) {
    const QList<QTreeWidgetItem*> found = window->Tree->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
  }

  // Making a node current is what shows its register in the tests below.
  void Select(QTreeWidgetItem* node) { window->Tree->setCurrentItem(node); }

  // Clicks the caption of the column.
  // The column is scrolled into view first: the tree leaves the grid less
  // room than all its columns need.
  void ClickHeader(int column) {
    // The model's columns leave out the fixed ones, hence the offset. The click then lands on the
    // centre of the header cell in row 0.
    StringGrid& grid = *window->Grid;
    grid.scrollTo(grid.model()->index(0, column - grid.Data().FixedCols()));
    window->GridMouseDown(Qt::LeftButton, grid.CellRect(column, 0).center());
  }

  // Kept for each test's lifetime, since tests below change ContractColumns directly.
  ScopedColumnTables tables_;
};

TEST_F(MainRegisters, StartUpBuildsTheTreeAndLoadsTheSavedLayouts) {
  // The saved layout is the first twelve contract descriptors, with the first two swapped and the
  // sixth hidden, written as raw bytes. Afterwards ContractColumns[0].Id being 2 and [5] being
  // hidden shows the file was loaded.
  std::vector<ColumnDescriptor> layout(ContractColumns, ContractColumns + 12);
  std::swap(layout[0], layout[1]);
  layout[5].Visible = 0;
  WriteTextFile(BuildGridLayoutPath(TableContracts),
                std::string(reinterpret_cast<const char*>(layout.data()), layout.size() * sizeof(ColumnDescriptor)));

  TFMain& main = Start();

  // Eight top-level registers, in the order listed below.
  ASSERT_EQ(main.Tree->topLevelItemCount(), 8);
  const char* const roots[] = {"Изпълнители",   "Договори",    "Сметки за изплатени суми",
                               "Нормативно определени суми и проценти", "Възложители", "Служебни лица",
                               "Шаблони за договори", "Банки"};
  for (int root = 0; root < 8; ++root) EXPECT_EQ(main.Tree->topLevelItem(root)->text(0).toStdString(), roots[root]);
  // The children are the years below the working year back to the oldest contract, newest first,
  // while the root itself holds 2024.
  EXPECT_EQ(ChildTexts(Root("Договори")), (std::vector<std::string>{"2023", "2022"}));
  EXPECT_EQ(RegisterNodeOf(Root("Договори"))->Year, 2024);
  EXPECT_EQ(ContractColumns[0].Id, 2);
  EXPECT_EQ(ContractColumns[5].Visible, 0);
  // No register is shown before the user picks one.
  EXPECT_EQ(main.ShownTableCode, 0);
  EXPECT_FALSE(main.findChild<QAction*>("CmNew")->isEnabled());
}

TEST_F(MainRegisters, ANodeShowsItsRegisterAssignorAndYear) {
  TFMain& main = StartShown();
  // Each case gives the node, the expected table code, the year filter (0 for registers without
  // years), the register's column count, and whether the currency controls appear.
  struct Case {
    const char* name;
    QTreeWidgetItem* node;
    int tableCode;
    int year;
    int columns;
    bool currency;
  };
  QTreeWidgetItem* contracts = Root("Договори");
  const Case cases[] = {
      {"contracts of the working year", contracts, TableContracts, 2024, 12, true},
      {"contracts of 2022", contracts->child(1), TableContracts, 2022, 12, true},
      {"contractors", Root("Изпълнители"), TableCitizens, 0, 22, false},
      {"bills", Root("Сметки за изплатени суми"), TablePayments, 2024, 13, true},
      {"banks", Root("Банки"), TableBanks, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sort state and current cell are first set to other values, so each Select is seen
    // resetting them to cell (1,1), sort column 0, ascending.
    main.SortColumn = 3;
    main.SortDescending = true;
    main.Grid->Data().SetCurrent(2, 1);
    Select(c.node);
    EXPECT_EQ(main.ShownTableCode, c.tableCode);
    EXPECT_EQ(main.ShownEmployerId, 0u);
    EXPECT_EQ(CurrentTableCode, c.tableCode);
    EXPECT_EQ(CurrentYearFilter, c.year);
    // One more than the register's own columns, for the fixed column 0.
    EXPECT_EQ(main.Grid->Data().ColCount(), 1 + c.columns);
    EXPECT_EQ(main.Grid->Data().Cell(1, 0), RegisterGridColumns(c.tableCode)[0].Caption);
    EXPECT_EQ(main.Grid->Data().Col(), 1);
    EXPECT_EQ(main.Grid->Data().Row(), 1);
    EXPECT_EQ(main.HighlightedRow, 1);
    EXPECT_EQ(main.SortColumn, 0);
    EXPECT_FALSE(main.SortDescending);
    // Among these cases only contracts and bills show and enable the currency controls.
    EXPECT_EQ(main.CurrencyPanel->isVisible(), c.currency);
    EXPECT_EQ(main.ChkCurrency->isEnabled(), c.currency);
    // Each record command is enabled exactly when HasRecordCommand allows it for the table.
    for (const auto& [name, command] : {std::pair{"CmNew", RecordCommand::New}, std::pair{"CmEdit", RecordCommand::Edit},
                                        std::pair{"CmDelete", RecordCommand::Delete}})
      EXPECT_EQ(main.findChild<QAction*>(name)->isEnabled(), HasRecordCommand(c.tableCode, command)) << name;
  }
}

TEST_F(MainRegisters, TheCurrencyBoxRefillsOnlyTheContractAndBillGrids) {
  TFMain& main = StartShown();
  struct Case {
    const char* node;
    bool refilled;
  };
  // Toggling the box fills the contracts and bills grids again, which restores the overwritten
  // cell. The assignors grid keeps the text written into it.
  for (const Case& c : {Case{"Договори", true}, Case{"Сметки за изплатени суми", true}, Case{"Възложители", false}}) {
    SCOPED_TRACE(c.node);
    Select(Root(c.node));
    const std::string filled = main.Grid->Data().Cell(1, 1);
    main.Grid->Data().SetCell(1, 1, "written since");
    main.ChkCurrency->setChecked(!main.ChkCurrency->isChecked());
    EXPECT_EQ(main.Grid->Data().Cell(1, 1), c.refilled ? filled : "written since");
  }
}

TEST_F(MainRegisters, ANewWorkingYearRebuildsTheTreeAndShowsItsContracts) {
  TFMain& main = StartShown();
  Select(Root("Договори")->child(0));  // 2023: rebuilt away under the selection
  // The year dialog picks 2025 and confirms through its own OK handler. The runner returns the
  // result that handler set.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& selectYear = dynamic_cast<TFSelectYear&>(dialog);
    const int item = selectYear.CmbYear->findData(2025);
    EXPECT_GE(item, 0);
    selectYear.CmbYear->setCurrentIndex(item);
    selectYear.BtnOkClick();
    return dialog.result();
  });

  main.findChild<QAction*>("CmYear")->trigger();

  // The tree was rebuilt. The contracts and bills roots now stand for 2025 and 2024 is a child.
  // The contracts root became current once the selected 2023 node was gone.
  QTreeWidgetItem* contracts = Root("Договори");
  EXPECT_EQ(RegisterNodeOf(contracts)->Year, 2025);
  EXPECT_EQ(ChildTexts(contracts), (std::vector<std::string>{"2024", "2023", "2022"}));
  EXPECT_EQ(RegisterNodeOf(Root("Сметки за изплатени суми"))->Year, 2025);
  EXPECT_EQ(main.Tree->currentItem(), contracts);
  EXPECT_EQ(main.ShownTableCode, TableContracts);
  EXPECT_EQ(CurrentYearFilter, 2025);
}

TEST_F(MainRegisters, TheColumnCommandsChangeTheShownGrid) {
  TFMain& main = StartShown();
  Select(Root("Договори"));
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    // Unticking the sixth item and saving both changes the grid and writes the layout file.
    auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
    chooser.ListBox->item(5)->setCheckState(Qt::Unchecked);  // "Сума"
    chooser.BtnSave->click();
    return chooser.result();
  });

  main.findChild<QAction*>("CmColumns")->trigger();
  EXPECT_EQ(ColumnOf(main.Grid->Data(), "Сума"), -1);
  // Twelve columns: the fixed one plus eleven of the twelve contract columns.
  EXPECT_EQ(main.Grid->Data().ColCount(), 12);
  EXPECT_TRUE(std::filesystem::exists(BuildGridLayoutPath(TableContracts)));

  main.findChild<QAction*>("CmOriginalGrid")->trigger();
  // The original grid puts Сума back at column 6, after the fixed column and five columns before
  // it, and removes the layout file.
  EXPECT_EQ(ColumnOf(main.Grid->Data(), "Сума"), 6);
  EXPECT_FALSE(std::filesystem::exists(BuildGridLayoutPath(TableContracts)));
}

// The print command and its speed button print the shown grid; its
// register keeps its print settings in PrintSettings<code>.cfg.
TEST_F(MainRegisters, ThePrintCommandPrintsTheShownGrid) {
  TFMain& main = StartShown();
  Select(Root("Договори"));
  RecordingPrinter printer;
  int sheets = 0;
  // The dialog ticks column numbers, saves the page settings and confirms. sheets is its page
  // grid, vertical times horizontal, and must equal the pages the printer recorded.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&sheets](QDialog& dialog) {
    auto& print = dynamic_cast<TFPrintStringGrid&>(dialog);
    EXPECT_EQ(print.windowTitle(), QStringLiteral(" Отпечатване на таблица"));
    print.ChkColumnNumbers->setChecked(true);
    print.BtnSavePage->click();
    sheets = print.VerticalPages() * print.HorizontalPages();
    print.BtnOkClick();
    return print.result();
  });
  main.TopPanel->findChild<QToolButton*>("SpBtnPrint")->click();
  EXPECT_GE(sheets, 1);
  EXPECT_EQ(static_cast<int>(printer.pages.size()), sheets);
  EXPECT_TRUE(printer.ended);
  // The contracts register's settings file, which now has the column-number row switched on.
  const std::string path = JoinPath(GetProgramDir(), "PrintSettings0101.cfg");
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(LoadPrintSettings(path).Table.ColumnNumberRow, 1);

  // The CmPrint action does the same for the bills register and writes that register's own
  // settings file.
  Select(Root("Сметки за изплатени суми"));
  main.findChild<QAction*>("CmPrint")->trigger();
  EXPECT_TRUE(std::filesystem::exists(JoinPath(GetProgramDir(), "PrintSettings0301.cfg")));
}

TEST_F(MainRegisters, AHeaderClickSortsByTheColumnsKind) {
  TFMain& main = StartShown();
  ContractColumns[5].Visible = 0;  // "Сума" hidden: "Изплатено" is column 8
  Select(Root("Договори"));
  GridData& cells = main.Grid->Data();
  const int paid = ColumnOf(cells, "Изплатено");
  const int signedBy = ColumnOf(cells, "Подписал");
  ASSERT_EQ(paid, 8);
  // Four data rows replace the register's rows. signedBy gets b and a in rows 1 and 2 and stays
  // empty in rows 3 and 4.
  WriteColumn(cells, paid, {"9.00", "10.00", "", "2.50"});
  cells.SetCell(signedBy, 1, "b");
  cells.SetCell(signedBy, 2, "a");

  struct Step {
    const char* name;
    int column;
    std::vector<std::string> paidTexts;
    bool descending;
  };
  // Numeric order puts 2.50 before 10.00, where text order would not, and the empty cell stays
  // last in both directions. The third step sorts by signedBy (a, b, empties), and paid reads
  // 10.00, 9.00, 2.50, empty.
  const Step steps[] = {
      {"as numbers, ascending", paid, {"2.50", "9.00", "10.00", ""}, false},
      {"the same column again: descending", paid, {"10.00", "9.00", "2.50", ""}, true},
      {"another column: ascending by it", signedBy, {"10.00", "9.00", "2.50", ""}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Row 3 is made current before each click, so the test sees the sort return the current row to
    // 1.
    cells.SetRow(3);
    ClickHeader(step.column);
    EXPECT_EQ(ColumnTexts(cells, paid), step.paidTexts);
    EXPECT_EQ(main.SortColumn, step.column);
    EXPECT_EQ(main.SortDescending, step.descending);
    EXPECT_EQ(cells.Row(), 1);
  }
  // Rows move whole: the signer cells followed their paid values through all three sorts.
  ASSERT_EQ(ColumnTexts(cells, signedBy), (std::vector<std::string>{"a", "b", "", ""}));
}

TEST_F(MainRegisters, NoSortForTheStatutorySumsOrASingleRow) {
  TFMain& main = StartShown();
  struct Case {
    const char* node;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"Нормативно определени суми и проценти", {"31.12.2025", "01.01.2024"}},
      {"Възложители", {"b"}},
  };
  // A header click here must leave the written order as it was and SortColumn at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    Select(Root(c.node));
    WriteColumn(main.Grid->Data(), 1, c.texts);
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(main.Grid->Data(), 1), c.texts);
    EXPECT_EQ(main.SortColumn, 0);
  }
}

// The leftmost pixel of the cell's text (dark on the window colour).
int TextStart(StringGrid& grid, int column, int row) {
  const QImage image = grid.grab().toImage();
  const QRect cell = grid.CellRect(column, row);
  for (int x = cell.left(); x <= cell.right(); ++x)
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      if (image.pixelColor(x, y).lightness() < 128) return x - cell.left();
  return -1;
}

TEST_F(MainRegisters, AmountColumnsAreDrawnRightAligned) {
  TFMain& main = StartShown();
  Select(Root("Договори"));
  GridData& cells = main.Grid->Data();
  // Номер is laid out as text and Сума as an amount.
  const int number = ColumnOf(cells, "Номер"), sum = ColumnOf(cells, "Сума");
  WriteColumn(cells, number, {"00001"});
  cells.SetCell(sum, 1, "1.00");
  // The register's own rows widen the columns between; both cells must be
  // in view.
  for (int column = cells.FixedCols(); column < cells.ColCount(); ++column) cells.SetColWidth(column, 20);
  // Both columns are 120 pixels wide. Left-aligned text must start within 6 of the edge, while
  // right-aligned 1.00 starts at 60 or more.
  cells.SetColWidth(number, 120);
  cells.SetColWidth(sum, 120);
  // Focus leaves the grid and pending events run before the image is grabbed.
  main.ChkCurrency->setFocus();
  QApplication::processEvents();

  EXPECT_LE(TextStart(*main.Grid, number, 1), 6);
  EXPECT_GE(TextStart(*main.Grid, sum, 1), 60);
}

}  // namespace
