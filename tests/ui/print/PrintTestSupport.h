#pragma once
// Grids for the printing tests.

#include <QImage>
#include <QPainter>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/GridData.h"
#include "ui/print/DeviceContext.h"
#include "ui/print/TableDrawer.h"

// The titles in row 0 and `rows` data rows: each column's text from
// `cellTexts`, else the row's number; every column shown.
inline void FillGrid(GridData& grid, const std::vector<std::string>& titles, int rows,
                     const std::vector<std::string>& cellTexts = {}) {
  grid.SetColCount(static_cast<int>(titles.size()));
  grid.SetRowCount(rows + 1);
  for (int column = 0; column < grid.ColCount(); ++column) {
    grid.SetColWidth(column, 50);
    grid.SetCell(column, 0, titles[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= rows; ++row)
      grid.SetCell(column, row, cellTexts.empty() ? std::to_string(row) : cellTexts[static_cast<std::size_t>(column)]);
  }
}

// Lays the renderer out on the image (and paginates it when asked), then
// draws the pages (vertical, horizontal) on it one over the other.
inline void DrawOnImage(TableDrawer& drawer, QImage& image, const std::vector<std::pair<int, int>>& pages,
                        bool paginate) {
  DeviceContext context(&image);
  drawer.PrepareForDC(context);
  if (paginate) {
    drawer.PaginateRows();
    drawer.PaginateColumns();
  }
  QPainter painter(&image);
  context.SetPainter(&painter);
  for (const auto& [vertical, horizontal] : pages) drawer.DrawPage(vertical, horizontal, 0, 0);
  context.SetPainter(nullptr);
}
