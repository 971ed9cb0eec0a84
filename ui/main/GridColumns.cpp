/*
 * Sets grid column widths from the pixel width of the cells' text in a given font and stores them
 * in the grid data. A width is the widest text plus a margin of 10, or 8 for the multi-line fit,
 * raised to at least 20 by every function except the one-row widening. The multi-line fit measures
 * caption cells line by line, split at '|'.
 */
#include "ui/main/GridColumns.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

#include "ui/kit/UiText.h"
#include "ui/main/MultiLineText.h"

namespace {

constexpr int MinimumWidth = 20;

int TextWidth(const QFontMetrics& metrics, const GridData& grid, int column, int row) {
  return metrics.horizontalAdvance(ToQString(grid.Cell(column, row)));
}

int WidestText(const QFontMetrics& metrics, const GridData& grid, int column, int firstRow) {
  int widest = 0;
  for (int row = firstRow; row < grid.RowCount(); ++row)
    widest = std::max(widest, TextWidth(metrics, grid, column, row));
  return widest;
}

}  // namespace

int MeasureGridColumn(const GridData& grid, const QFont& font, int column, bool withFixedRows) {
  // An out-of-range column or a negative width gets 20 without measuring.
  if (column < 0 || column >= grid.ColCount() || grid.ColWidth(column) < 0) return MinimumWidth;
  // Without fixed rows the scan starts at FixedRows, skipping the captions.
  const int widest = WidestText(QFontMetrics(font), grid, column, withFixedRows ? 0 : grid.FixedRows());
  // Example: widest text 45 gives 55; widest text 5 gives 15, raised to 20.
  return std::max(widest + 10, MinimumWidth);
}

void AutoSizeGridColumn(GridData& grid, const QFont& font, int column) {
  grid.SetColWidth(column, MeasureGridColumn(grid, font, column, true));
}

void AutoSizeGridColumns(GridData& grid, const QFont& font) {
  for (int column = 0; column < grid.ColCount(); ++column)
    if (grid.ColWidth(column) > 0) AutoSizeGridColumn(grid, font, column);
}

void WidenGridColumnsForRow(GridData& grid, const QFont& font, int row) {
  const QFontMetrics metrics(font);
  for (int column = 0; column < grid.ColCount(); ++column) {
    const int wanted = TextWidth(metrics, grid, column, row) + 10;
    // Only widens a visible column to fit this row's text; it never narrows one.
    if (grid.ColWidth(column) > 0 && grid.ColWidth(column) < wanted) grid.SetColWidth(column, wanted);
  }
}

void AutoSizeGridColumnsMultiLine(GridData& grid, const QFont& font) {
  const QFontMetrics metrics(font);
  for (int column = 0; column < grid.ColCount(); ++column) {
    int widest = WidestText(metrics, grid, column, grid.FixedRows());
    for (int row = 0; row < grid.FixedRows(); ++row)
      widest = std::max(widest, MaxLineWidth(metrics, grid.Cell(column, row), '|'));
    // Every column is set, whatever its earlier width.
    grid.SetColWidth(column, std::max(widest + 8, MinimumWidth));
  }
}
