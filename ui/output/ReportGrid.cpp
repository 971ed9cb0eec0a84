/*
 * Fills a string grid from the rows built for a report and paints each of its cells.
 * ShowReportRows writes the header through SetHeader, then one grid row per report row, and sizes
 * the columns only after every cell is set. DrawReportCell is called by the grid's owner once per
 * cell, with the row that owner treats as current. Captions and data cells share LineHeight, so
 * the header's extra height matches the line step used to draw its captions.
 */
#include "ui/output/ReportGrid.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/kit/Gdi.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridHeader.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/MultiLineText.h"

namespace {

constexpr int CellTextLeft = 2;
constexpr int CellTextTop = 2;
constexpr int CellTextRight = 4;

// The height of one text line in the grid's font, measured on a fixed sample word. It sets the
// header's extra height and is the line step for drawing captions.
int LineHeight(const StringGrid& grid) { return QFontMetrics(grid.font()).boundingRect(QStringLiteral("TEXT")).height(); }

void SetHeader(StringGrid& grid, const ReportRows& rows) {
  GridData& cells = grid.Data();
  cells.SetFixedRows(1);
  cells.SetFixedCols(1);
  cells.SetColCount(rows.ColumnCount());
  cells.SetCell(0, 0, {});
  cells.SetObject(0, 0, 0);
  // Columns is indexed one behind the grid because grid column 0 holds the running numbers and has
  // no descriptor.
  for (int column = 1; column < rows.ColumnCount(); ++column) {
    const ColumnDescriptor* descriptor = rows.Columns[column - 1];
    cells.SetCell(column, 0, descriptor->Caption);
    cells.SetObject(column, 0, reinterpret_cast<GridData::CellObject>(descriptor));
  }
  // For example, a default row height of 20 and a line height of 15 give a header 35 pixels high.
  cells.SetRowHeight(0, cells.DefaultRowHeight() + LineHeight(grid));
}

}  // namespace

void ShowReportRows(StringGrid& grid, const ReportRows& rows) {
  GridData& cells = grid.Data();
  SetHeader(grid, rows);
  SetGridDataRowCount(cells, static_cast<int>(rows.Rows.size()));
  // Data rows start right below the fixed header row.
  int row = cells.FixedRows();
  for (const ReportRow& reportRow : rows.Rows) {
    for (int column = 0; column < rows.ColumnCount(); ++column) cells.SetCell(column, row, reportRow.Cells[column]);
    // Only column 0 carries the report row's object.
    cells.SetObject(0, row, reportRow.Object);
    ++row;
  }
  AutoSizeGridColumnsMultiLine(cells, grid.font());
}

void DrawReportCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect, int currentRow) {
  const GridData& cells = grid.Data();
  // The brush is set to the fixed colour before the multi-line caption drawing.
  if (row < cells.FixedRows()) {
    canvas.setBrush(grid.FixedColor());
    DrawMultiLineCell(canvas, cells, column, row, rect, LineHeight(grid), AlignLinesCentre);
    return;
  }
  const QPalette& palette = grid.palette();
  QColor background = column < cells.FixedCols() ? grid.FixedColor() : palette.color(QPalette::Active, QPalette::Base);
  QPalette::ColorRole text = QPalette::Text;
  // The current-row highlight skips the fixed column, so the running numbers stay on the fixed
  // colour.
  if (row == currentRow && column >= cells.FixedCols()) {
    const bool focused = grid.hasFocus();
    background = focused ? palette.color(QPalette::Active, QPalette::Highlight) : grid.FixedColor();
    if (focused) text = QPalette::HighlightedText;
  }
  canvas.fillRect(rect, background);
  canvas.setPen(palette.color(QPalette::Active, text));
  const QString cell = ToQString(cells.Cell(column, row));
  int left = rect.left() + CellTextLeft;
  // The text ends 4 pixels short of the right edge. For example, a cell at left 100 with width 80
  // and text 30 wide gives 100 + 80 − 4 − 30 = 146.
  if (IsColumnRightAligned(cells, column))
    left = rect.left() + rect.width() - CellTextRight - canvas.fontMetrics().horizontalAdvance(cell);
  DrawTextTopLeft(canvas, left, rect.top() + CellTextTop, cell);
}
