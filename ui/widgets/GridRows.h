#pragma once
// Row tools of the string grids, working on the grid's store: data-row
// counts, deleting and exchanging rows, and sorting the rows by the texts
// of one column.

#include <string_view>

#include "ui/kit/GridData.h"

// count > 0 data rows below the fixed rows; 0 (or less) leaves one empty
// data row (texts and objects cleared).
void SetGridDataRowCount(GridData& grid, int count);

// Removes one data row; the rows below move up and column 0 of each gets
// its new row number. The only data row is emptied instead (and gets the
// default height back). Nothing for a row that is not a data row.
void DeleteGridRow(GridData& grid, int row);

// Exchanges two rows: every column with allColumns; otherwise the object
// of column 0 and the texts and objects of the non-fixed columns, so a
// row's record follows its data while the row number stays. Different
// heights are exchanged too.
void SwapGridRows(GridData& grid, int row1, int row2, bool allColumns);

// -1, 0 or 1: the sort order of two cell texts. A FieldKind other than
// Text compares by that kind; Text compares the unsigned Windows-1251
// bytes (a prefix first), reversed when descending. Empty texts sort last
// in both directions.
int CompareCellTexts(std::string_view text1, std::string_view text2, bool descending, int kind);

// Sorts the data rows by the texts of the column (when there are two or
// more). Rows with equal texts are never exchanged, though the sort is not
// stable.
void SortGridRows(GridData& grid, int column, bool descending, int kind, bool allColumns);
// The same for all data rows but the last, a totals row that stays last
// (when there are three or more).
void SortGridRowsButLast(GridData& grid, int column, bool descending, int kind, bool allColumns);
