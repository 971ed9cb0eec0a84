/*
 * Builds the contents and the look of two read-only string grids that list a contractor's
 * contracts and the bills under them. Each Fill function sets the header row through SetHeaders,
 * gathers one text row per matching record from the loaded tables, and hands the rows to
 * FinishRows. FinishRows numbers the rows, sizes the columns and places the current cell.
 * SetHeaders stores the left-aligned columns on the grid as a Qt property, which
 * DrawCitizenGridCell reads back at paint time. SetupCitizenGrid turns off default drawing and
 * sets the one fixed row and column that the drawing and selection code rely on.
 */
#include "ui/dialogs/CitizenGrids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <string>
#include <vector>

#include "core/DataPaths.h"
#include "core/Money.h"
#include "core/RecordCurrency.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/SharedColors.h"

namespace {

constexpr int RowHeight = 20;
// Left-aligned text starts this many pixels inside the cell, while right-aligned text ends
// RightIndent pixels before the cell's right edge.
constexpr int LeftIndent = 3;
constexpr int RightIndent = 4;
// Every text is drawn this many pixels below the cell's top.
constexpr int TopIndent = 2;
// The property that marks the columns written from the left.
constexpr char LeftColumnsProperty[] = "leftColumns";

// An amount from one cent on, else nothing.
std::string AmountText(double amount) { return amount >= 0.01 ? FormatMoney(amount) : std::string(); }

// Euro records get no mark and all others get "BGN", so only lev amounts are marked in the last
// column.
std::string CurrencyMark(bool euro) { return euro ? std::string() : std::string("BGN"); }

// The column count follows the header list, so the first, empty header is the row-number column
// and each row must supply one text per remaining header. Headers are converted to Windows-1251
// because the grid stores byte strings.
void SetHeaders(StringGrid& grid, const std::vector<const char*>& headers, const QList<QVariant>& leftColumns) {
  GridData& data = grid.Data();
  data.SetColCount(int(headers.size()));
  for (int column = 0; column < int(headers.size()); ++column)
    data.SetCell(column, 0, ToCp1251(QString::fromUtf8(headers[column])));
  grid.setProperty(LeftColumnsProperty, leftColumns);
}

// Writes the rows and sizes the columns.
void FinishRows(StringGrid& grid, const std::vector<std::vector<std::string>>& rows) {
  GridData& data = grid.Data();
  SetGridDataRowCount(data, int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    // Data row i lands in grid row i + 1 below the header, with its 1-based number in the fixed
    // column; the third record gets row 3 and the text "3".
    data.SetCell(0, i + 1, std::to_string(i + 1));
    // Row texts fill columns 1 onward, so text k goes to column k + 1.
    for (int column = 1; column <= int(rows[i].size()); ++column) data.SetCell(column, i + 1, rows[i][column - 1]);
  }
  AutoSizeGridColumns(data, grid.font());
  // The current cell starts at column 1, row 1, which is just below and right of the fixed header
  // row and column.
  data.SetCurrent(1, 1);
}

// True only when the contract is found and belongs to the citizen; the found contract stays in
// contract so the caller can show its number.
bool NamesCitizen(uint32_t contractId, uint32_t citizenId, Contract& contract) {
  return FindContract(contractId, contract) && contract.CitizenId == citizenId;
}

}  // namespace

void FillCitizenContractsGrid(StringGrid& grid, uint32_t citizenId) {
  // Columns 1 and 2, the employer and the contract number, are left-aligned, and the amounts stay
  // right-aligned.
  SetHeaders(grid, {"", "Възложител", "Договор", "Сума", "Изпл.", "Ост.", ""}, {1, 2});
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < ContractsCount; ++i) {
    const Contract& contract = ContractsData[i];
    if (contract.Deleted || contract.CitizenId != citizenId) continue;
    Employer employer;
    FindEmployer(contract.EmployerId, employer);
    // Sum and remainder are blank below one cent, while the paid total is always formatted. A
    // contract of 500.00 with 500.00 paid therefore shows an empty remainder and a paid total of
    // 500.00.
    rows.push_back({std::string(FieldText(employer.Name)), FormatContractNumber(contract.Id),
                    AmountText(contract.Sum), FormatMoney(contract.PaidTotal),
                    AmountText(contract.Sum - contract.PaidTotal), CurrencyMark(IsEuroContract(contract))});
  }
  FinishRows(grid, rows);
}

void FillCitizenPaymentsGrid(StringGrid& grid, uint32_t citizenId) {
  // The bill, contract-number and currency-mark columns are left-aligned.
  SetHeaders(grid, {"", "Сметка", "Сума", "По договор", ""}, {1, 3, 4});
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    Contract contract;
    // A bill counts only when its contract is found and names this citizen, so bills of other
    // contractors are skipped.
    if (bill.Deleted || !NamesCitizen(bill.ContractId, citizenId, contract)) continue;
    rows.push_back({FormatNumberAndDate(FieldText(bill.BillNumber), bill.BillDate.Day, bill.BillDate.Month,
                                        bill.BillDate.Year),
                    AmountText(bill.Sum), FormatContractNumber(contract.Id), CurrencyMark(IsEuroPayment(bill))});
  }
  FinishRows(grid, rows);
}

void SetupCitizenGrid(StringGrid& grid) {
  GridData& data = grid.Data();
  data.SetFixedCols(1);
  data.SetFixedRows(1);
  data.SetDefaultRowHeight(RowHeight);
  grid.SetEditing(false);
  grid.SetRowSelect(true);
  // With default drawing off, cells appear only through the OnDrawCell handler that the dialog
  // wires to DrawCitizenGridCell.
  grid.SetDefaultDrawing(false);
  grid.SetFixedColor(ColorFromTColor(GridFixedColor));
  // The wheel handlers capture the grid by reference, so the grid must outlive them.
  grid.OnMouseWheelDown = [&grid](bool& handled) { GridWheelDown(grid, handled); };
  grid.OnMouseWheelUp = [&grid](bool& handled) { GridWheelUp(grid, handled); };
}

void DrawCitizenGridCell(StringGrid& grid, QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& data = grid.Data();
  const QPalette& palette = grid.palette();
  // A cell is fixed when it is in the header row or in the number column. Only non-fixed cells of
  // the current row count as current, so the whole row is marked.
  const bool fixed = column < data.FixedCols() || row < data.FixedRows();
  const bool current = !fixed && row == data.Row();
  QColor background = palette.color(QPalette::Base);
  QColor text = palette.color(QPalette::Text);
  if (fixed) {
    background = grid.FixedColor();
  } else if (current) {
    const bool focused = grid.hasFocus();
    // A focused grid uses the highlight colours, and an unfocused one uses the button colours.
    background = palette.color(focused ? QPalette::Highlight : QPalette::Button);
    text = palette.color(focused ? QPalette::HighlightedText : QPalette::ButtonText);
  }
  canvas.fillRect(rect, background);
  canvas.setPen(text);
  const QString cell = ToQString(data.Cell(column, row));
  const int width = QFontMetrics(canvas.font()).horizontalAdvance(cell);
  // Right alignment is the default. A 60-pixel text in a cell spanning 0..99 starts at 100 - 4 -
  // 60 = 36.
  int x = rect.right() + 1 - RightIndent - width;
  // Left-listed columns take precedence over the header centring, so their header texts are
  // left-aligned too.
  if (grid.property(LeftColumnsProperty).toList().contains(column)) x = rect.left() + LeftIndent;
  else if (row < data.FixedRows()) x = rect.left() + (rect.width() - width) / 2;
  DrawTextTopLeft(canvas, x, rect.top() + TopIndent, cell);
}

void SelectCitizenGridRow(StringGrid& grid, int row) {
  GridData& data = grid.Data();
  // Requests for the header row or beyond the last row are ignored, so the current row always
  // stays on data.
  if (row < data.FixedRows() || row >= data.RowCount()) return;
  data.SetRow(row);
  grid.viewport()->update();
}
