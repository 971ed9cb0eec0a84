#pragma once
// The grids of declaration No 1 records (the declaration window and the
// contractor report): their header and rows, their cell drawing, and the
// edit and delete of the record under the grid's cursor, which store
// NapHistory.ccf at once.
//
// Column 0 of a data row holds the running number and, as its object, the
// record's index in NapHistoryTable; column 1's object is the record's
// contractor. A data row whose column-0 text is empty is the blank row of
// an empty grid.

#include <cstdint>
#include <optional>

#include "core/Records.h"
#include "output/NapRecordRows.h"

class GridData;
class NapHistorySnapshot;
class QPainter;
class QRect;
class QWidget;
class StringGrid;

// The caption row (the alignment of each column as its header object, 1 for
// right-aligned), the column count and a header three caption lines high.
void SetNapGridHeader(StringGrid* grid, NapColumnChoice choice);
// One data row; the choice must be the header's.
void FillNapRecordRow(GridData& grid, int row, const NapRecord& record, int32_t index, NapColumnChoice choice);
// The record index of a data row; none for the blank row, a fixed row or an
// index that is not in the table.
std::optional<int32_t> NapRowRecordIndex(const GridData& grid, int row);
// The data row that shows the record; 0 when none does.
int FindNapRecordRow(const GridData& grid, int32_t index);

// A caption cell: filled with the fixed colour, the '|'-separated lines
// centred, or 2 pixels from the left when `centredOnlyRight` is set and the
// column is not right-aligned.
void DrawNapHeaderCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect,
                       bool centredOnlyRight);
// A data cell in the window colours, the current row in the button face,
// or highlighted while the grid has the focus; the text 2 pixels down,
// `leftIndent` pixels in, or right-aligned 4 pixels from the right edge
// when there is no indent.
void DrawNapDataCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect, int currentRow,
                     std::optional<int> leftIndent);

// Saves NapHistory.ccf after a change. When it cannot be written the user
// is told and the table gets back what it held before, so that no window
// shows what is not stored. True when saved.
bool StoreNapHistoryChange(QWidget* owner, const NapHistorySnapshot& before);

// Runs the record dialog on the current row's record; a change is stored
// with Manual set. True when a change was stored: saving keeps the table in
// its order, so the caller refills its grid.
bool EditNapRecordInGrid(QWidget* owner, StringGrid* grid);
// Asks, then removes the current row's record and stores the table. True
// when it was removed; the caller refills its grid.
bool DeleteNapRecordInGrid(QWidget* owner, StringGrid* grid);
