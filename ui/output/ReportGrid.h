#pragma once
// The report grids: the rows that output/ builds for a report, put into a
// string grid, and how its cells are drawn. Row 0 holds the captions, each
// with its column's descriptor as the cell object (GridHeader.h), so that
// sorting, drawing and printing know every column whatever the layout;
// column 0 holds the running numbers and, as objects, the rows' ids.

#include "output/ReportRows.h"

class QPainter;
class QRect;
class StringGrid;

// Replaces the grid's contents by the rows: the header one caption line
// higher than a data row, a data row per report row (one empty row when
// there is none), every column as wide as its widest line.
void ShowReportRows(StringGrid& grid, const ReportRows& rows);

// A caption cell: the fixed colour with its '|'-separated lines centred.
// Any other cell: its text 2 pixels in from the left, or 4 pixels from the
// right edge when its column is right-aligned; the current row in the
// selection colours while the grid has the focus and in the fixed colour
// when it has not, the running numbers on the fixed colour, other cells on
// the window colour.
void DrawReportCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect, int currentRow);
