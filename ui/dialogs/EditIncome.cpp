/*
 * Builds a month-by-month grid for one contractor. Each row keeps its month as a key; the incomes
 * column shows his CitizenIncome amount converted to the dialog's currency, the next column shows
 * the sums of his other bills, and the last shows their total, recomputed as he types. Only the
 * incomes column can be edited. Saving first rewrites every income cell as FormatMoney writes it,
 * then compares each cell with the text first shown, and writes only the months that differ back
 * into the caller's array, in their own month's currency.
 */
#include "ui/dialogs/EditIncome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>

#include "core/BillComputation.h"
#include "core/Dates.h"
#include "core/Money.h"
#include "core/Records.h"
#include "core/StructuredArray.h"
#include "core/TableLookups.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/MultiLineText.h"
#include "ui/widgets/NumberFields.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Grid column order; the name column is the one fixed column.
constexpr int NameColumn = 0;
constexpr int IncomeColumn = 1;
constexpr int OtherBillsColumn = 2;
constexpr int TotalColumn = 3;
constexpr int ColumnCount = 4;
// Data cells: right-aligned texts end this far from the right edge; the
// month names start this far in; both this far below the top.
constexpr int CellTextRight = 4;
constexpr int CellTextLeft = 3;
constexpr int CellTextTop = 2;
// The number of data rows SizeColumns asks the grid to keep in view.
constexpr int ShownRows = 12;
// The incomes column's header, '|' breaking its line; without the break it
// names the column in a message.
constexpr char IncomeHeader[] = "Суми от други|източници";
// The widest amount the two amount columns make room for.
constexpr char AmountWidthText[] = "0999999999.990";

// Packs year and month into one cell object. Since a month is below 32, no two months share a key:
// year 1 month 12 gives 44 and year 2 month 1 gives 65. Every real month gives a nonzero key,
// which WriteTotal uses to tell month rows from a keyless one.
GridData::CellObject MonthKey(int month, int year) { return GridData::CellObject(year) * 32 + month; }

// The amount of a cell; 0 for a text that is no amount.
double CellAmount(const GridData& cells, int column, int row) {
  double value = 0;
  return ParseMoneyText(ToQString(cells.Cell(column, row)), value) ? value : 0;
}

// An amount of a month in the currency of that month, as the dialog's
// currency shows it (rounded to cents when converted).
double ShownAmount(double amount, int month, int year, bool euro) {
  // When the month's currency is the dialog's currency, the amount passes unchanged.
  if (IsEuroMonth(month, year) == euro) return amount;
  return euro ? BgnToEur(amount) : EurToBgn(amount);
}

// The dialog's amount back in the month's currency, not rounded.
double StoredAmount(double amount, int month, int year, bool euro) {
  if (IsEuroMonth(month, year) == euro) return amount;
  return amount * (euro ? BgnPerEur : EurPerBgn);
}

// The caller's array must hold CitizenIncome records for this view of its data to be right.
CitizenIncome* Incomes(StructuredArray& incomes) { return reinterpret_cast<CitizenIncome*>(incomes.Data()); }

// The position of the month's income in the array; -1 when it has none.
int32_t FindIncome(StructuredArray& incomes, int month, int year) {
  const CitizenIncome* records = Incomes(incomes);
  // A linear search, so if a month had two records the first one found wins.
  for (int32_t i = 0; i < incomes.Count(); ++i)
    if (records[i].Month == month && records[i].Year == year) return i;
  return -1;
}

}  // namespace

TFEditIncome::TFEditIncome(QWidget* owner, uint32_t citizenId, int fromMonth, int fromYear, int toMonth, int toYear,
                           StructuredArray& incomes, bool euro, uint32_t skipBillId)
    : QDialog(owner), citizenId_(citizenId), incomes_(incomes), euro_(euro), skipBillId_(skipBillId) {
  setObjectName("FEditIncome");
  setWindowTitle(" Осигурителни суми");
  SetControlColor(this, ColorFromTColor(DialogColor));
  // Walks from the first month to the last inclusive. A month outside 1..12 ends the walk at once,
  // and a start after the end gives no rows.
  for (int month = fromMonth, year = fromYear;
       month >= 1 && month <= 12 && CompareDates(1, month, year, 1, toMonth, toYear) <= 0; NextMonth(month, year))
    months_.push_back({month, year, {}});
  CreateControls();
  std::string name;
  GetCitizenName(citizenId_, name);
  LblName->setText(ToQString(name));
  ShowCurrencyLabel(CurrencyPanel, euro_);
  // Columns are sized after filling, because the name and total columns fit their texts.
  FillGrid();
  SizeColumns();
}

void TFEditIncome::CreateControls() {
  LblName = NewControl<QLabel>("LblName", this);
  QFont bold = LblName->font();
  bold.setBold(true);
  LblName->setFont(bold);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", this);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  Grid = NewControl<StringGrid>("Grid", this);
  Grid->SetEditing(true);
  Grid->SetDefaultDrawing(false);
  Grid->SetFixedColor(ColorFromTColor(GridFixedColor));
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* top = new QHBoxLayout;
  top->addWidget(LblName, 1);
  top->addWidget(CurrencyPanel);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top);
  window->addWidget(Grid, 1);
  window->addLayout(DialogButtonsRow(buttons));

  Grid->OnSelectCell = [this](int column, int row, bool& canSelect) { GridSelectCell(column, row, canSelect); };
  Grid->OnSetEditText = [this](int column, int row, const QString&) { GridSetEditText(column, row); };
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  connect(BtnSave, &QPushButton::clicked, this, &TFEditIncome::BtnSaveClick);
}

void TFEditIncome::FillGrid() {
  GridData& cells = Grid->Data();
  cells.SetColCount(ColumnCount);
  cells.SetFixedCols(1);
  cells.SetFixedRows(1);
  // At least one data row is kept, so an empty period still shows a row; that row gets no key.
  cells.SetRowCount(cells.FixedRows() + std::max<int>(1, int(months_.size())));
  // The '|' in a header splits it into two lines when the header row is drawn.
  cells.SetCell(IncomeColumn, 0, ToCp1251(QString::fromUtf8(IncomeHeader)));
  cells.SetCell(OtherBillsColumn, 0, ToCp1251(QStringLiteral("Суми по други|сметки")));
  cells.SetCell(TotalColumn, 0, ToCp1251(QStringLiteral("Общо")));
  for (std::size_t i = 0; i < months_.size(); ++i) {
    MonthRow& month = months_[i];
    const int row = cells.FixedRows() + int(i);
    char name[64];
    std::snprintf(name, sizeof name, "%s %d", MonthNames[month.month - 1], month.year);
    cells.SetCell(NameColumn, row, name);
    cells.SetObject(NameColumn, row, MonthKey(month.month, month.year));
    const int32_t found = FindIncome(incomes_, month.month, month.year);
    // A month with no income keeps an empty shown text and an empty cell. The shown text is always
    // exactly the cell's first text, the base for finding changes on save.
    if (found >= 0)
      month.shown = FormatMoney(ShownAmount(Incomes(incomes_)[found].Income, month.month, month.year, euro_));
    cells.SetCell(IncomeColumn, row, month.shown);
  }
  FillOtherBills();
  for (int row = cells.FixedRows(); row < cells.RowCount(); ++row) WriteTotal(row);
  // The first income cell becomes current so typing starts there.
  cells.SetCurrent(IncomeColumn, cells.FixedRows());
}

// The insurable income of the contractor's other bills, month by month.
void TFEditIncome::FillOtherBills() {
  StructuredArray collected(nullptr, nullptr, sizeof(MonthBillSums));
  // Sums come in the dialog's currency and leave out the bill skipBillId.
  CollectCitizenMonthSums(citizenId_, collected, euro_, skipBillId_);
  const auto* sums = reinterpret_cast<const MonthBillSums*>(collected.Data());
  GridData& cells = Grid->Data();
  for (int32_t i = 0; i < collected.Count(); ++i) {
    const GridData::CellObject key = MonthKey(sums[i].Month, sums[i].Year);
    // Each sum goes to the row with its month's key. A sum with month 0 is skipped, and a month
    // outside the dialog's period matches no row.
    for (int row = cells.FixedRows(); row < cells.RowCount(); ++row)
      if (sums[i].Month != 0 && cells.Object(NameColumn, row) == key)
        cells.SetCell(OtherBillsColumn, row, FormatMoney(sums[i].Share));
  }
}

void TFEditIncome::WriteTotal(int row) {
  GridData& cells = Grid->Data();
  // Header rows, rows past the end and the keyless row of an empty period get no total.
  if (row < cells.FixedRows() || row >= cells.RowCount() || cells.Object(NameColumn, row) == 0) return;
  cells.SetCell(TotalColumn, row,
                FormatMoney(CellAmount(cells, IncomeColumn, row) + CellAmount(cells, OtherBillsColumn, row)));
}

void TFEditIncome::SizeColumns() {
  GridData& cells = Grid->Data();
  const QFontMetrics metrics(Grid->font());
  AutoSizeGridColumn(cells, Grid->font(), NameColumn);
  // Both amount columns take the width of the widest amount they must hold, whatever texts they
  // hold now.
  const int amountWidth = metrics.horizontalAdvance(QString::fromLatin1(AmountWidthText));
  cells.SetColWidth(IncomeColumn, amountWidth);
  cells.SetColWidth(OtherBillsColumn, amountWidth);
  AutoSizeGridColumn(cells, Grid->font(), TotalColumn);
  // The header row gets one extra text line for the two-line headers.
  cells.SetRowHeight(0, cells.DefaultRowHeight() + metrics.height());
  // Makes the grid wide enough for all its columns: both frames, the vertical scroll bar, and each
  // column's width plus 1.
  int width = 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < cells.ColCount(); ++column) width += cells.ColWidth(column) + 1;
  Grid->setMinimumWidth(width);
  KeepGridRowsShown(*Grid, ShownRows);
}

void TFEditIncome::showEvent(QShowEvent* event) {
  // The base event runs first, so the dialog is shown before the focus moves into it.
  QDialog::showEvent(event);
  FormShow();
}

// The focus passes from BtnCancel on to the next control in tab order,
// which is the grid.
void TFEditIncome::FormShow() { Grid->setFocus(); }

// Only the column decides; every row of the incomes column can be selected.
void TFEditIncome::GridSelectCell(int column, int, bool& canSelect) { canSelect = column == IncomeColumn; }

void TFEditIncome::GridSetEditText(int, int row) { WriteTotal(row); }

void TFEditIncome::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  const int lineHeight = canvas.fontMetrics().height();
  if (row < cells.FixedRows()) {
    DrawMultiLineCell(canvas, cells, column, row, rect, lineHeight, AlignLinesCentre);
    return;
  }
  // With default drawing off, each data cell paints its own background before its text.
  canvas.fillRect(rect, canvas.brush());
  const QString text = ToQString(cells.Cell(column, row));
  int left = rect.left() + CellTextLeft;
  // The name column starts its text CellTextLeft in; the amount columns end it CellTextRight from
  // the right edge. For example, a cell at left 100 and width 80 with text 30 wide starts at
  // 100+80-4-30 = 146.
  if (column >= cells.FixedCols())
    left = rect.left() + rect.width() - CellTextRight - canvas.fontMetrics().horizontalAdvance(text);
  DrawTextTopLeft(canvas, left, rect.top() + CellTextTop, text);
}

void TFEditIncome::BtnSaveClick() {
  if (!RewriteIncomeCells()) return;
  // When nothing changed, the dialog closes as Cancel, so the caller sees false.
  done(TakeChangedMonths() ? QDialog::Accepted : QDialog::Rejected);
}

// Every income cell in its stored form (empty for none); false at the
// first cell that holds no amount or a negative one, which becomes the
// current cell, after the message naming the column.
bool TFEditIncome::RewriteIncomeCells() {
  GridData& cells = Grid->Data();
  for (std::size_t i = 0; i < months_.size(); ++i) {
    const int row = cells.FixedRows() + int(i);
    double value = 0;
    // The loop stops at the first failure; the cells above it are already rewritten.
    if (!ParseMoneyText(ToQString(cells.Cell(IncomeColumn, row)), value)) {
      cells.SetCurrent(IncomeColumn, row);
      // The message names the column by its header on one line.
      ShowFieldInvalid(Grid, QString::fromUtf8(IncomeHeader).replace(QLatin1Char('|'), QLatin1Char(' ')));
      return false;
    }
    // Both this text and the shown text come from FormatMoney, so two ways of typing the same
    // amount end up as the same text.
    cells.SetCell(IncomeColumn, row, FormatMoney(value));
  }
  return true;
}

// The months whose text differs from the one first shown, into the array
// in their own currency; true when any did.
bool TFEditIncome::TakeChangedMonths() {
  const GridData& cells = Grid->Data();
  bool changed = false;
  for (std::size_t i = 0; i < months_.size(); ++i) {
    const MonthRow& month = months_[i];
    const int row = cells.FixedRows() + int(i);
    // A byte comparison with the first text: a month left alone is skipped and keeps its stored
    // amount exactly.
    if (cells.Cell(IncomeColumn, row) == month.shown) continue;
    changed = true;
    // Read from the cell RewriteIncomeCells has already rewritten.
    const double typed = CellAmount(cells, IncomeColumn, row);
    const double stored = StoredAmount(typed, month.month, month.year, euro_);
    const int32_t found = FindIncome(incomes_, month.month, month.year);
    // An existing record takes the new amount when it is positive and is removed otherwise. A
    // month without a record gets a new one appended to the array.
    if (found >= 0 && typed > 0) {
      Incomes(incomes_)[found].Income = stored;
    } else if (found >= 0) {
      incomes_.RemoveAt(found);
    } else {
      const CitizenIncome income{citizenId_, uint8_t(month.month), uint16_t(month.year), stored};
      incomes_.Add(&income);
    }
  }
  return changed;
}

bool EditIncome(QWidget* owner, uint32_t citizenId, int fromMonth, int fromYear, int toMonth, int toYear,
                StructuredArray& incomes, bool euro, uint32_t skipBillId) {
  TFEditIncome window(owner, citizenId, fromMonth, fromYear, toMonth, toYear, incomes, euro, skipBillId);
  return RunModal(window) == QDialog::Accepted;
}
