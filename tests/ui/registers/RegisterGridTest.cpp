/*
 * Tests the filling of register grids and the row helpers around them. FillRegisterRows builds the
 * header from a column table and writes one row for each record that a RegisterRows filter passes,
 * through its writer. FillRegisterGrid also notes the register and its filters, which later calls
 * such as RecordRow and the column chooser read. The chooser and RestoreOriginalGridLayout change
 * the program's column tables and the layout file together, and leave both as they were when the
 * file cannot be written or deleted. Each test starts with empty tables from RegisterTables, and
 * ScopedColumnTables puts the column tables back when it ends.
 */
#include "ui/registers/RegisterGrid.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FailingWrites.h"
#include "tests/ui/registers/RegisterFixtures.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"
#include "ui/widgets/VisibleColumns.h"
#include "ui/support/UiSeams.h"

namespace register_test {
namespace {

// Every cell text of one grid row, left to right, header row included.
std::vector<std::string> Row(const GridData& grid, int row) {
  std::vector<std::string> texts;
  for (int column = 0; column < grid.ColCount(); ++column) texts.push_back(grid.Cell(column, row));
  return texts;
}

// The layout file is expected to be the byte image of the column table's entries, as many as
// CountColumnDescriptors finds.
std::string LayoutFileBytes(const ColumnDescriptor* table) {
  return {reinterpret_cast<const char*>(table), CountColumnDescriptors(table) * sizeof(ColumnDescriptor)};
}

// A register's rows as a register plugs them in: banks not deleted, whose
// name column is written; the BIC column is left alone.
bool ShowsBank(const Bank& bank, uint32_t, int) { return !bank.Deleted; }
// Column 0 gets the row number as text and the bank id as the row's object; only the column whose
// header id is 1 gets text.
void WriteBankRow(GridData& grid, int row, const Bank& bank) {
  grid.SetCell(0, row, std::to_string(row));
  grid.SetObject(0, row, bank.Id);
  for (int column = 1; column < grid.ColCount(); ++column)
    if (HeaderColumn(grid, column)->Id == 1) grid.SetCell(column, row, FieldText(bank.Name));
}
const RegisterRows BankRows = {&BanksTable, ShowsRecord<Bank, ShowsBank>, WriteRecordRow<Bank, WriteBankRow>};

// A grid full of what an earlier register left.
void FillStale(StringGrid& grid) {
  GridData& data = grid.Data();
  data.SetColCount(6);
  data.SetRowCount(9);
  for (int row = 0; row < data.RowCount(); ++row)
    for (int column = 0; column < data.ColCount(); ++column) {
      data.SetCell(column, row, "stale");
      data.SetObject(column, row, 5);
    }
}

class RegisterGrid : public RegisterTables {
 protected:
  StringGrid grid;
  ScopedColumnTables tables_;
};

TEST_F(RegisterGrid, TheCommonFillingWritesTheRowsThatTheFilterPasses) {
  AddBank(7, "ПОЩЕНСКА БАНКА", "BPBIBGSF");
  AddBank(3, "ДСК", "STSABGSF");
  AddBank(5, "ЗАКРИТА БАНКА", "XXXXBGSF", true);
  FillStale(grid);

  // The employer and year filters are 0; ShowsBank ignores them anyway.
  FillRegisterRows(grid, BankColumns, BankRows, 0, 0);

  const GridData& data = grid.Data();
  ASSERT_EQ(data.ColCount(), 3);
  ASSERT_EQ(data.RowCount(), 3);
  EXPECT_EQ(Row(data, 0), (std::vector<std::string>{"", Cp("Име"), "BIC"}));
  // Bank 3 is row 1 though bank 7 was added first, and the row number is the grid row, so the
  // deleted bank 5 leaves no gap.
  EXPECT_EQ(Row(data, 1), (std::vector<std::string>{"1", Cp("ДСК"), ""}));
  EXPECT_EQ(Row(data, 2), (std::vector<std::string>{"2", Cp("ПОЩЕНСКА БАНКА"), ""}));
  EXPECT_EQ(data.Object(0, 1), 3);
  EXPECT_EQ(data.Object(0, 2), 7);
  // Only column 0 carries the record id; stale objects elsewhere are cleared to 0.
  EXPECT_EQ(data.Object(2, 1), 0);
  for (int column = 0; column < data.ColCount(); ++column) EXPECT_GE(data.ColWidth(column), 20);
}

TEST_F(RegisterGrid, ARegisterWithoutRowsKeepsOneEmptyRow) {
  struct Case {
    const char* name;
    RegisterRows rows;
  };
  AddBank(5, "ЗАКРИТА БАНКА", "XXXXBGSF", true);
  // The last case names the contracts table, freed just below, with a bank writer; the grid must
  // still end with one empty row.
  const Case cases[] = {
      {"every record filtered out", BankRows},
      {"no row writer plugged in yet", {&BanksTable, nullptr, nullptr}},
      {"no table loaded", {&ContractsTable, nullptr, WriteRecordRow<Bank, WriteBankRow>}},
  };
  FreeContractsTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillStale(grid);
    FillRegisterRows(grid, BankColumns, c.rows, 0, 0);
    EXPECT_EQ(Row(grid.Data(), 0), (std::vector<std::string>{"", Cp("Име"), "BIC"}));
    // Header plus one placeholder row, whose object 0 is the empty-row id.
    ASSERT_EQ(grid.Data().RowCount(), 2);
    EXPECT_EQ(Row(grid.Data(), 1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(grid.Data().Object(0, 1), 0);
  }
}

TEST_F(RegisterGrid, FillingNotesTheRegisterAndItsFilters) {
  FillRegisterGrid(grid, TableContracts, 4, 2023);
  EXPECT_EQ(CurrentTableCode, TableContracts);
  EXPECT_EQ(CurrentEmployerFilter, 4u);
  EXPECT_EQ(CurrentYearFilter, 2023);
  // The contracts grid shows 13 columns: the number column plus its 12 entries.
  EXPECT_EQ(CurrentColumnTable(), ContractColumns);
  EXPECT_EQ(grid.Data().ColCount(), 13);
  EXPECT_EQ(grid.Data().Cell(6, 0), Cp("Сума"));

  // A code without a register grid is only noted.
  FillRegisterGrid(grid, 999, 1, 2020);
  EXPECT_EQ(CurrentTableCode, 999);
  EXPECT_EQ(CurrentEmployerFilter, 1u);
  EXPECT_EQ(CurrentYearFilter, 2020);
  EXPECT_EQ(CurrentColumnTable(), nullptr);
  // The grid keeps what the contracts register left.
  EXPECT_EQ(grid.Data().ColCount(), 13);
  EXPECT_FALSE(HasRecordCommand(999, RecordCommand::New));
}

TEST_F(RegisterGrid, TheChooserChangesTheGridAndSavesTheLayout) {
  FillRegisterGrid(grid, TableContracts, 0, 2024);
  // The answerer stands in for the modal run: it drives the chooser as a user would and returns
  // the dialog's result.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
    chooser.ListBox->item(5)->setCheckState(Qt::Unchecked);  // "Сума"
    chooser.SpBtnDown->click();                             // "Номер" after "Дата"
    chooser.BtnSave->click();
    return chooser.result();
  });

  ChooseGridColumns(grid);

  const std::vector<std::string> header = {"",           Cp("Дата"),      Cp("Номер"),   Cp("Изпълнител"),
                                           Cp("Възложител"), Cp("Подписал"), Cp("Срок"),    Cp("Вид"),
                                           Cp("Изплатено"), Cp("Остават"),  Cp("Шаблон"), Cp("Прикл.")};
  EXPECT_EQ(Row(grid.Data(), 0), header);
  // Saving writes the reordered table; the hidden column stays in it with Visible 0 rather than
  // being dropped.
  EXPECT_EQ(ReadTextFile(BuildGridLayoutPath(TableContracts)), LayoutFileBytes(ContractColumns));
  EXPECT_EQ(ContractColumns[0].Id, 2);
  EXPECT_EQ(ContractColumns[5].Id, 6);
  EXPECT_EQ(ContractColumns[5].Visible, 0);

  // The built-in layout: id order, all visible, and no file.
  RestoreOriginalGridLayout(grid);
  EXPECT_FALSE(std::filesystem::exists(BuildGridLayoutPath(TableContracts)));
  EXPECT_EQ(grid.Data().ColCount(), 13);
  EXPECT_EQ(grid.Data().Cell(1, 0), Cp("Номер"));
  EXPECT_EQ(grid.Data().Cell(6, 0), Cp("Сума"));
  for (int entry = 0; entry < 12; ++entry) {
    EXPECT_EQ(ContractColumns[entry].Id, entry + 1);
    EXPECT_EQ(ContractColumns[entry].Visible, 1);
  }
}

TEST_F(RegisterGrid, NoChangeAndCancelSaveNothing) {
  FillRegisterGrid(grid, TableCitizens, 0, 0);
  const std::string header = grid.Data().Cell(1, 0);
  const char* const buttons[] = {"BtnSave", "BtnCancel"};
  for (const char* button : buttons) {
    SCOPED_TRACE(button);
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [button](QDialog& dialog) {
      auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
      // Unchecking and checking again leaves the layout as it was, so Save has nothing to write,
      // just as Cancel has nothing to write.
      chooser.ListBox->item(0)->setCheckState(Qt::Unchecked);
      chooser.ListBox->item(0)->setCheckState(Qt::Checked);
      dialog.findChild<QPushButton*>(button)->click();
      return chooser.result();
    });
    ChooseGridColumns(grid);
    EXPECT_FALSE(std::filesystem::exists(BuildGridLayoutPath(TableCitizens)));
    EXPECT_EQ(grid.Data().Cell(1, 0), header);
  }
}

// A layout that cannot be stored is not taken, and a layout file that
// cannot be deleted keeps its layout on the screen: the next start would
// bring it back.
TEST_F(RegisterGrid, ALayoutThatCannotBeStoredIsNotShown) {
  const std::string path = BuildGridLayoutPath(TableContracts);
  // A fresh copy of the twelve contract entries, taken before and after each attempt.
  const auto columns = [] { return std::vector<ColumnDescriptor>(ContractColumns, ContractColumns + 12); };
  FillRegisterGrid(grid, TableContracts, 0, 2024);
  const std::vector<std::string> header = Row(grid.Data(), 0);
  const std::vector<ColumnDescriptor> before = columns();
  // Each failing way gets its own answerer and box recorder, so exactly one box is counted for
  // each attempt.
  for (const FailingWrite way : {FailingWrite::FolderForTemporaryFile, FailingWrite::FileSizeLimit}) {
    SCOPED_TRACE(FailingWriteName(way));
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
      auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
      chooser.ListBox->item(5)->setCheckState(Qt::Unchecked);
      chooser.BtnSave->click();
      return chooser.result();
    });
    MessageBoxRecorder boxes;
    WithFailingWrite(way, path, [&] { ChooseGridColumns(grid); });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The box names the path and says the changes were not stored; the header, the column table
    // and the absence of a file show that nothing was taken.
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", QString::fromStdString(path),
                                           "Промените не са записани."}));
    EXPECT_EQ(Row(grid.Data(), 0), header);
    EXPECT_EQ(std::memcmp(columns().data(), before.data(), before.size() * sizeof(ColumnDescriptor)), 0);
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
  }

  // A chosen layout set directly in the table, so restoring has something to undo.
  ContractColumns[5].Visible = 0;
  FillRegisterGrid(grid, TableContracts, 0, 2024);
  const std::vector<std::string> chosen = Row(grid.Data(), 0);
  // A folder with content at the layout path makes its deletion fail.
  std::filesystem::create_directories(path + "/held");
  MessageBoxRecorder boxes;
  RestoreOriginalGridLayout(grid);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0)[1], QString::fromStdString(path));
  // The failed restore leaves the chosen header and the hidden entry as they were.
  EXPECT_EQ(Row(grid.Data(), 0), chosen);
  EXPECT_EQ(ContractColumns[5].Visible, 0);
}

TEST_F(RegisterGrid, BuiltInTablesHaveNoChooserAndNoLayout) {
  // The test main fails any modal window that opens.
  for (const int tableCode : {TableFixedSums, TableTemplates, TableBanks}) {
    SCOPED_TRACE(tableCode);
    // A file placed at each layout path must survive both calls untouched.
    WriteTextFile(BuildGridLayoutPath(tableCode), "kept");
    FillRegisterGrid(grid, tableCode, 0, 0);
    ChooseGridColumns(grid);
    RestoreOriginalGridLayout(grid);
    EXPECT_EQ(ReadTextFile(BuildGridLayoutPath(tableCode)), "kept");
  }
}

// ---- Rows

GridData& GridOf(StringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
  GridData& data = grid.Data();
  data.SetColCount(3);
  data.SetRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < data.RowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      data.SetCell(column, row, rows[row][column]);
      data.SetObject(column, row, row == 0 ? 0 : 100 + row);
    }
  }
  return data;
}

TEST_F(RegisterGrid, ANewRecordTakesThePlaceholderRowOrANewLastRow) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    int appended;
  };
  // An unnumbered row is reused only as the single data row; in the third case it is not the
  // single data row, so row 3 is added.
  const Case cases[] = {
      {"the placeholder of an empty register", {{"", "A", "B"}, {"", "x", "y"}}, 1},
      {"one record", {{"", "A", "B"}, {"1", "x", "y"}}, 2},
      {"two rows, the first without number", {{"", "A", "B"}, {"", "x", "y"}, {"2", "x", "y"}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridData& data = GridOf(grid, c.rows);
    const int rowCount = data.RowCount();
    EXPECT_EQ(AppendGridRow(data), c.appended);
    EXPECT_EQ(data.RowCount(), std::max(rowCount, c.appended + 1));
    EXPECT_EQ(Row(data, c.appended), (std::vector<std::string>{"", "", ""}));
    for (int column = 0; column < 3; ++column) EXPECT_EQ(data.Object(column, c.appended), 0);
  }
}

// A record's row is deleted wherever the current row is: the current row
// stays on its record, or moves to the next one when its own goes.
TEST_F(RegisterGrid, DeletingARecordsRowKeepsTheCurrentRecord) {
  struct Case {
    const char* name;
    int rows;
    int current;
    int deleted;
    int currentAfter;
    uint32_t idAfter;
  };
  // Ids are 100 + row before deletion; for example, deleting row 1 with row 3 current moves that
  // record, 103, to row 2.
  const Case cases[] = {
      {"the current middle row: the next one moves up", 4, 2, 2, 2, 103},
      {"the current last row: the one before", 4, 3, 3, 2, 102},
      {"the only row: emptied", 2, 1, 1, 1, 0},
      {"a row above the current one: it moves up with its record", 4, 3, 1, 2, 103},
      {"a row below the current one: it stays", 4, 1, 3, 1, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> rows(c.rows, std::vector<std::string>{"", "x", "y"});
    for (int row = 1; row < c.rows; ++row) rows[row][0] = std::to_string(row);
    GridData& data = GridOf(grid, rows);
    data.SetRow(c.current);
    DeleteRecordRow(data, c.deleted);
    // A grid never shrinks below the header and one row; deleting the only data row empties it,
    // and its id becomes 0.
    EXPECT_EQ(data.RowCount(), std::max(2, c.rows - 1));
    EXPECT_EQ(data.Row(), c.currentAfter);
    EXPECT_EQ(CurrentRowRecordId(data), c.idAfter);
  }
}

// A record's row is found by its id, and only while the grid shows its
// register.
TEST_F(RegisterGrid, ARecordsRowIsFoundByItsIdInItsRegister) {
  // Only CurrentTableCode matters here; GridOf then replaces the filled cells with its own rows.
  FillRegisterGrid(grid, TableOfficials, 0, 0);  // notes the register shown
  GridData& data = GridOf(grid, {{"", "A", "B"}, {"1", "x", "y"}, {"2", "x", "y"}, {"3", "x", "y"}});
  EXPECT_EQ(RecordRow(data, TableOfficials, 103), 3);
  EXPECT_EQ(RecordRow(data, TableOfficials, 104), -1) << "no row of the record";
  EXPECT_EQ(RecordRow(data, TableOfficials, 0), -1) << "no record";
  // The id is there, but RecordRow answers -1 for any register other than the one noted.
  EXPECT_EQ(RecordRow(data, TableBanks, 103), -1) << "another register";
}

TEST_F(RegisterGrid, TheCurrentRowsRecordId) {
  GridData& data = GridOf(grid, {{"", "A", "B"}, {"1", "x", "y"}, {"2", "x", "y"}});
  data.SetRow(2);
  EXPECT_EQ(CurrentRowRecordId(data), 102u);
  // With the header row alone there is no current record, and the id is 0.
  data.SetRowCount(1);  // no data row at all
  EXPECT_EQ(CurrentRowRecordId(data), 0u);
}

}  // namespace
}  // namespace register_test
