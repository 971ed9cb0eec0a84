#pragma once
// Grids for the printing tests.

#include <string>
#include <vector>

#include "ui/kit/GridData.h"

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
