/*
 * Wheel scrolling, font and minimum height for a StringGrid, all done through its GridData store;
 * SetGridFont writes the default row height that KeepGridRowsShown reads, so the minimum height
 * follows whichever font was set before it.
 */
#include "ui/widgets/GridWidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "ui/kit/StringGrid.h"

namespace {
constexpr int WheelRows = 3;
constexpr int GridLineWidth = 1;
}

void GridWheelDown(StringGrid& grid, bool& handled) {
  GridData& data = grid.Data();
  // Rows still below the window: with 20 rows, top row 15 and 4 rows visible, below is 1, so the
  // step shrinks from 3 to 1.
  const int below = data.RowCount() - data.TopRow() - grid.VisibleRowCount();
  data.SetTopRow(data.TopRow() + std::clamp(below, 0, WheelRows));
  handled = true;
}

void GridWheelUp(StringGrid& grid, bool& handled) {
  GridData& data = grid.Data();
  // Moves by at most the distance to the first data row: a top row of 3 over 1 fixed row moves by
  // 2.
  if (data.TopRow() > data.FixedRows())
    data.SetTopRow(data.TopRow() - std::min(data.TopRow() - data.FixedRows(), WheelRows));
  handled = true;
}

void SetGridFont(StringGrid& grid, const QString& faceName, int size, bool bold, bool italic) {
  QFont font(faceName, size);
  font.setBold(bold);
  font.setItalic(italic);
  grid.setFont(font);
  grid.Data().SetDefaultRowHeight(QFontMetrics(font).height() + 5);
}

void KeepGridRowsShown(StringGrid& grid, int rows) {
  const GridData& cells = grid.Data();
  int height = 2 * grid.frameWidth() + rows * (cells.DefaultRowHeight() + GridLineWidth);
  for (int row = 0; row < cells.FixedRows(); ++row) height += cells.RowHeight(row) + GridLineWidth;
  // Columns wider than the window bring the horizontal scroll bar over the
  // last rows.
  if (grid.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    height += grid.horizontalScrollBar()->sizeHint().height();
  grid.setMinimumHeight(height);
}
