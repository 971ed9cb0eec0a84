#pragma once
// Tools that work on the grid widget itself: mouse-wheel scrolling, the
// grid's font and its smallest height.

#include <QString>

class StringGrid;

// The bodies of the grids' wheel handlers: the top row moves by up to
// three rows, never past the last row or above the first data row;
// handled becomes true.
void GridWheelDown(StringGrid& grid, bool& handled);
void GridWheelUp(StringGrid& grid, bool& handled);

// The grid's font, of exactly the given style, and a default row height of
// the font's text height plus 5.
void SetGridFont(StringGrid& grid, const QString& faceName, int size, bool bold, bool italic);

// The grid's minimum height: its frame, its fixed rows, `rows` data rows
// of the default height and the horizontal scroll bar, so that a window at
// its smallest still shows the header whole and that many whole rows under
// it, whether the columns fit or not.
void KeepGridRowsShown(StringGrid& grid, int rows);
