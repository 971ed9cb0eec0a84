/*
 * Builds the bank list window, a grid with a number column plus name, personal number, amount and
 * IBAN columns above print and close buttons, and manages the single window held in FBankList.
 * CreateBankList replaces any window there is with a fresh one. FreeBankList deletes it and resets
 * the pointer. FillBankListGrid writes a written file's payments and total into a grid, which the
 * bank file dialog gives as this window's. Cell texts are stored in Windows-1251, and the headers
 * are converted from their UTF-8 literals.
 */
#include "ui/output/BankList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/FileUtils.h"
#include "core/Money.h"
#include "output/BankFile.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/SharedColors.h"

namespace {

// The columns after the fixed number column.
enum BankListColumn { NameColumn = 1, PersonalNumberColumn, AmountColumn, IbanColumn, ColumnCount };

// Column 0's header is empty because it is the numbering column; the other headers are converted
// to Windows-1251 like every other cell text.
const char* const HeaderTexts[ColumnCount] = {"", "Име", "ЕГН", "Сума", "IBAN"};
// The data rows the grid shows at the window's smallest.
constexpr int ShownRows = 4;

}  // namespace

TFBankList* FBankList = nullptr;

TFBankList::TFBankList(QWidget* owner) : QDialog(owner) {
  setObjectName("FBankList");
  setWindowTitle(" Списък за банка");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  GridData& cells = Grid->Data();
  // ColumnCount counts the number column, which is taken as the fixed one, hence the -1: with one
  // fixed column the grid has 5 columns.
  cells.SetColCount(cells.FixedCols() + ColumnCount - 1);
  for (int column = 0; column < ColumnCount; ++column)
    cells.SetCell(column, 0, ToCp1251(QString::fromUtf8(HeaderTexts[column])));
  SetGridDataRowCount(cells, 0);
  AutoSizeGridColumns(cells, Grid->font());
  KeepGridRowsShown(*Grid, ShownRows);
}

void TFBankList::CreateControls() {
  Grid = NewControl<StringGrid>("Grid", this);
  Grid->SetRowSelect(true);
  Grid->SetFixedColor(ColorFromTColor(PanelColor));
  BtnPrint = NewControl<QPushButton>("BtnPrint", QStringLiteral("Отпечатване"), this);
  BtnPrint->setDefault(true);
  // Closing rejects the dialog; ShowBankFileDialog does not read the list's result.
  BtnClose = NewControl<QPushButton>("BtnClose", QStringLiteral("Отказ"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnPrint);
  buttons->addWidget(BtnClose);
  auto* window = new QVBoxLayout(this);
  window->addWidget(Grid, 1);
  window->addLayout(buttons);
  resize(640, 400);

  connect(BtnPrint, &QPushButton::clicked, this, &TFBankList::BtnPrintClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFBankList::BtnPrintClick() { PrintGrid(this, Grid->Data(), BuildBankPrintSettingsPath()); }

std::string BuildBankPrintSettingsPath() { return JoinPath(GetProgramDir(), "BankPrintSettings.cfg"); }

bool CreateBankList(QWidget* owner) {
  FreeBankList();
  FBankList = new TFBankList(owner);
  // Always returns true.
  return true;
}

void FreeBankList() {
  // Deleting a null pointer does nothing, so repeated calls are allowed.
  delete FBankList;
  FBankList = nullptr;
}

void FillBankListGrid(StringGrid& grid, const BankFileResult& result) {
  GridData& cells = grid.Data();
  // A file that was not written leaves only the header row.
  if (!result.written()) {
    SetGridDataRowCount(cells, 0);
    return;
  }
  // One row per payment plus the total row. For example, 3 payments with one fixed row make 5
  // rows: payments numbered 1 to 3 in rows 1 to 3, and the total in row 4.
  const int rowCount = int(result.rows.size()) + 1;
  cells.SetRowCount(cells.FixedRows() + rowCount);
  int row = cells.FixedRows();
  for (const BankListRow& payment : result.rows) {
    cells.SetCell(0, row, std::to_string(row - cells.FixedRows() + 1));
    cells.SetCell(NameColumn, row, payment.name);
    cells.SetCell(PersonalNumberColumn, row, payment.personalNumber);
    cells.SetCell(AmountColumn, row, FormatMoney(payment.amount));
    cells.SetCell(IbanColumn, row, payment.iban);
    ++row;
  }
  // The total row is blanked first so no text from an earlier fill remains, then it gets only the
  // total amount.
  for (int column = 0; column < ColumnCount; ++column) cells.SetCell(column, row, "");
  cells.SetCell(AmountColumn, row, FormatMoney(result.total));
  SetGridDataRowCount(cells, rowCount);
  AutoSizeGridColumns(cells, grid.font());
}
