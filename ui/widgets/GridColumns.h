#pragma once
// Column widths of the string grids, measured from the cell texts with the
// font the grid draws them in.

#include "ui/kit/GridData.h"

class QFont;

// The widest text of the column (from row 0 with the fixed rows, else from
// the first data row) plus 10, at least 20; 20 for a column outside the
// grid or of negative width.
int MeasureGridColumn(const GridData& grid, const QFont& font, int column, bool withFixedRows);
// Sets the column to MeasureGridColumn with the fixed rows.
void AutoSizeGridColumn(GridData& grid, const QFont& font, int column);
// The same for every shown column (width above 0); hidden ones stay hidden.
void AutoSizeGridColumns(GridData& grid, const QFont& font);
// Widens every shown column that is narrower than the row's text plus 10;
// never narrows one.
void WidenGridColumnsForRow(GridData& grid, const QFont& font, int row);
// Every column, hidden ones too: the fixed rows' texts measured by their
// widest '|'-separated line, the data rows' as one line; the widest plus
// 8, at least 20.
void AutoSizeGridColumnsMultiLine(GridData& grid, const QFont& font);
