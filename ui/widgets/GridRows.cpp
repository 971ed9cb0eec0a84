#include "ui/widgets/GridRows.h"

#include <algorithm>
#include <string>

#include "core/FieldKinds.h"

namespace {

int Sign(int order) { return (order > 0) - (order < 0); }

// Unsigned bytes, a prefix first. A loop of its own, because the sort of
// rows already in order compares every row with the pivot at every level.
inline int CompareBytes(std::string_view text1, std::string_view text2) {
  const std::size_t common = std::min(text1.size(), text2.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto byte1 = static_cast<unsigned char>(text1[i]), byte2 = static_cast<unsigned char>(text2[i]);
    if (byte1 != byte2) return byte1 < byte2 ? -1 : 1;
  }
  return text1.size() == text2.size() ? 0 : (text1.size() < text2.size() ? -1 : 1);
}

inline int CompareTexts(std::string_view text1, std::string_view text2, bool descending, int kind) {
  if (kind != FieldKind::Text) return Sign(CompareByKind(kind, text1, text2, descending));
  if (text2.empty()) return text1.empty() ? 0 : -1;
  if (text1.empty()) return 1;
  const int order = CompareBytes(text1, text2);
  return descending ? -order : order;
}

void ClearRow(GridData& grid, int row) {
  for (int column = 0; column < grid.ColCount(); ++column) {
    grid.SetCell(column, row, {});
    grid.SetObject(column, row, 0);
  }
}

void SwapCells(GridData& grid, int column, int row1, int row2) {
  grid.SwapTexts(column, row1, row2);
  grid.SwapObjects(column, row1, row2);
}

struct SortKey {
  int column;
  bool descending;
  int kind;
  bool allColumns;

  int Compare(std::string_view text1, std::string_view text2) const {
    return CompareTexts(text1, text2, descending, kind);
  }
};

// A quicksort of the rows lo..hi on the grid itself, pivoting on the text
// of row hi. The comparisons and exchanges are those of the original
// recursive form, so rows with equal texts end in the same order; but only
// the smaller part is sorted by a call and the larger one by the loop, so
// the depth stays below log2 of the rows even for rows already in order.
// The scans also stop at the range's ends, which a consistent order never
// reaches.
void SortRowRange(GridData& grid, const SortKey& key, int lo, int hi) {
  while (lo < hi) {
    const std::string pivot = grid.Cell(key.column, hi);
    int i = lo, j = hi;
    do {
      while (i <= hi && key.Compare(pivot, grid.Cell(key.column, i)) > 0) ++i;
      while (j >= lo && key.Compare(pivot, grid.Cell(key.column, j)) < 0) --j;
      if (i <= j) {
        if (key.Compare(grid.Cell(key.column, i), grid.Cell(key.column, j)) != 0)
          SwapGridRows(grid, i, j, key.allColumns);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) SortRowRange(grid, key, lo, j);
      lo = i;
    } else {
      if (i < hi) SortRowRange(grid, key, i, hi);
      hi = j;
    }
  }
}

}  // namespace

void SetGridDataRowCount(GridData& grid, int count) {
  if (count > 0) {
    grid.SetRowCount(grid.FixedRows() + count);
    return;
  }
  grid.SetRowCount(grid.FixedRows() + 1);
  ClearRow(grid, grid.FixedRows());
}

void DeleteGridRow(GridData& grid, int row) {
  if (row < grid.FixedRows() || row >= grid.RowCount()) return;
  if (grid.RowCount() - grid.FixedRows() == 1) {
    ClearRow(grid, row);
    grid.SetRowHeight(row, grid.DefaultRowHeight());
    return;
  }
  // The deleted row sinks to the end, where the smaller count drops it.
  for (int below = row + 1; below < grid.RowCount(); ++below) {
    SwapGridRows(grid, below - 1, below, true);
    grid.SetCell(0, below - 1, std::to_string(below - 1));
  }
  grid.SetRowCount(grid.RowCount() - 1);
}

void SwapGridRows(GridData& grid, int row1, int row2, bool allColumns) {
  if (!allColumns) grid.SwapObjects(0, row1, row2);
  for (int column = allColumns ? 0 : grid.FixedCols(); column < grid.ColCount(); ++column)
    SwapCells(grid, column, row1, row2);
  const int height1 = grid.RowHeight(row1), height2 = grid.RowHeight(row2);
  if (height1 == height2) return;
  grid.SetRowHeight(row1, height2);
  grid.SetRowHeight(row2, height1);
}

int CompareCellTexts(std::string_view text1, std::string_view text2, bool descending, int kind) {
  return CompareTexts(text1, text2, descending, kind);
}

void SortGridRows(GridData& grid, int column, bool descending, int kind, bool allColumns) {
  if (grid.RowCount() - grid.FixedRows() < 2) return;
  SortRowRange(grid, {column, descending, kind, allColumns}, grid.FixedRows(), grid.RowCount() - 1);
}

void SortGridRowsButLast(GridData& grid, int column, bool descending, int kind, bool allColumns) {
  if (grid.RowCount() - grid.FixedRows() < 3) return;
  SortRowRange(grid, {column, descending, kind, allColumns}, grid.FixedRows(), grid.RowCount() - 2);
}
