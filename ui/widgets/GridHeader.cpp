/*
 * Builds a grid's header row from a table of column descriptors and maps the header cells back to
 * them through each cell's object.
 */
#include "ui/widgets/GridHeader.h"

#include <algorithm>

int SetGridHeaderFromColumns(GridData& grid, const ColumnDescriptor* table, int count) {
  int columns = grid.FixedCols();
  for (int entry = 0; entry < count; ++entry)
    if (table[entry].Visible) ++columns;
  grid.SetColCount(columns);
  for (int column = 0; column < grid.FixedCols(); ++column) {
    grid.SetCell(column, 0, {});
    grid.SetObject(column, 0, 0);
  }
  int column = grid.FixedCols();
  for (int entry = 0; entry < count; ++entry) {
    const ColumnDescriptor& descriptor = table[entry];
    if (!descriptor.Visible) continue;
    grid.SetCell(column, 0, descriptor.Caption);
    // The descriptor's address is kept in row 0, so the table must stay in place while the grid
    // uses it; HeaderColumn reads the address back.
    grid.SetObject(column, 0, reinterpret_cast<GridData::CellObject>(&descriptor));
    ++column;
  }
  return columns;
}

const ColumnDescriptor* HeaderColumn(const GridData& grid, int column) {
  // Fixed columns and columns outside the grid have no descriptor.
  if (column < grid.FixedCols() || column >= grid.ColCount()) return nullptr;
  return reinterpret_cast<const ColumnDescriptor*>(grid.Object(column, 0));
}

bool IsColumnRightAligned(const GridData& grid, int column) {
  const ColumnDescriptor* descriptor = HeaderColumn(grid, column);
  return descriptor && descriptor->RightAlign;
}

bool CompareColumnIds(const ColumnDescriptor& column1, const ColumnDescriptor& column2) {
  return column1.Id < column2.Id;
}

void RestoreBuiltInColumns(ColumnDescriptor* table) {
  const int count = CountColumnDescriptors(table);
  for (int entry = 0; entry < count; ++entry) table[entry].Visible = 1;
  // Sorting moves the descriptors within the table, so addresses already stored in a header then
  // point at other entries until SetGridHeaderFromColumns runs again.
  std::sort(table, table + count, CompareColumnIds);
}
