#pragma once
// The two read-only grids of the contractor dialog's second page: the
// contractor's contracts and the bills under them, each amount in the
// currency of its own record, with their look.

#include <cstdint>

class QPainter;
class QRect;
class StringGrid;
struct CellState;

// The contracts that are not deleted and name the contractor, in table
// order; the columns are sized to their texts.
void FillCitizenContractsGrid(StringGrid& grid, uint32_t citizenId);
// The bills that are not deleted and whose contract names the contractor.
void FillCitizenPaymentsGrid(StringGrid& grid, uint32_t citizenId);

// The grids' options: one fixed row and column, 20-pixel rows, no editing,
// the cells drawn by DrawCitizenGridCell, the wheel scrolling by rows.
void SetupCitizenGrid(StringGrid& grid);
// Texts of the name and number columns stand left, 3 pixels in; the row
// numbers and amounts are centred in the header and stand right, 4 pixels
// in, below it. The current row is highlighted while the grid has the
// focus and greyed while it has not.
void DrawCitizenGridCell(StringGrid& grid, QPainter& canvas, int column, int row, const QRect& rect);
// Makes a data row the current row and repaints the grid.
void SelectCitizenGridRow(StringGrid& grid, int row);
