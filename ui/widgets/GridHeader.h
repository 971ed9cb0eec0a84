#pragma once
// The header row of the grids that show a column table: each header cell
// carries its column's descriptor as the cell object, so row writers,
// sorting, drawing and printing know each column by its descriptor whatever
// the user's layout; the fixed column's header carries none.

#include "core/ColumnDescriptor.h"
#include "ui/kit/GridData.h"

// Writes the header row from the first `count` entries of the table: the
// fixed columns get an empty caption and no object, then each visible entry
// takes the next column, its caption as the text and its descriptor as the
// object. The grid gets exactly those columns (hidden entries have none);
// returns the column count.
int SetGridHeaderFromColumns(GridData& grid, const ColumnDescriptor* table, int count);
// The descriptor in the header cell of the column; null for a fixed column
// or one outside the grid.
const ColumnDescriptor* HeaderColumn(const GridData& grid, int column);
// True when the column lies inside the grid and its descriptor asks for
// right-aligned cells.
bool IsColumnRightAligned(const GridData& grid, int column);

// The built-in order: ascending ids.
bool CompareColumnIds(const ColumnDescriptor& column1, const ColumnDescriptor& column2);
// Puts the table back to its built-in layout: every entry visible, in id
// order.
void RestoreBuiltInColumns(ColumnDescriptor* table);
