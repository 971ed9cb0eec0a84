/*
 * Keeps a grid's cells as columns of texts and objects, with column widths, row heights, zero or
 * one fixed column and row, the current cell and the top row. Each setter that changes something
 * reports it to observer_. A shape change is bracketed by a Changing and a Changed call, and only
 * after that does ClampPositions pull the current cell and top row back into the data, reporting
 * their own moves.
 */
#include "ui/kit/GridData.h"

#include <algorithm>
#include <utility>

namespace {

// A fixed count is 0 or 1: 3 becomes 1, and -2 becomes 0.
int ClampFixed(int count) { return std::clamp(count, 0, 1); }

// The first index of a non-fixed range, or the range's start while it is empty.
int ClampToData(int value, int fixed, int count) { return std::clamp(value, fixed, std::max(fixed, count - 1)); }

std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace

GridData::GridData(int columns, int rows, int fixedColumns, int fixedRows)
    : fixedCols_(ClampFixed(fixedColumns)), fixedRows_(ClampFixed(fixedRows)) {
  // Counts below the fixed ones are raised: GridData(0, 0, 1, 1) makes a 1 by 1 grid whose current
  // cell (1, 1) lies past it, at the start of an empty data range.
  Resize(std::max(columns, fixedCols_), std::max(rows, fixedRows_));
  col_ = fixedCols_;
  row_ = topRow_ = fixedRows_;
}

// ---- Shape

void GridData::SetColCount(int count) {
  count = std::max(count, fixedCols_);
  if (count == colCount_) return;
  if (observer_) observer_->GridLayoutChanging();
  Resize(count, rowCount_);
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::SetRowCount(int count) {
  count = std::max(count, fixedRows_);
  if (count == rowCount_) return;
  // The observer learns the old and the new row count before the vectors change.
  if (observer_) observer_->GridRowCountChanging(rowCount_, count);
  Resize(colCount_, count);
  if (observer_) observer_->GridRowCountChanged();
  ClampPositions();
}

void GridData::SetFixedCols(int count) {
  count = ClampFixed(count);
  if (count == fixedCols_) return;
  if (observer_) observer_->GridLayoutChanging();
  fixedCols_ = count;
  // Raising the fixed count on a grid with no column adds one, so the fixed column exists.
  Resize(std::max(colCount_, count), rowCount_);
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::SetFixedRows(int count) {
  count = ClampFixed(count);
  if (count == fixedRows_) return;
  if (observer_) observer_->GridLayoutChanging();
  fixedRows_ = count;
  Resize(colCount_, std::max(rowCount_, count));
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::Resize(int columns, int rows) {
  // New columns take the default width and new rows the default height; shrinking drops the
  // trailing cells' texts and objects.
  columns_.resize(At(columns), Column{{}, {}, defaultColWidth_});
  for (Column& column : columns_) {
    column.texts.resize(At(rows));
    column.objects.resize(At(rows));
  }
  rowHeights_.resize(At(rows), defaultRowHeight_);
  colCount_ = columns;
  rowCount_ = rows;
}

void GridData::ClampPositions() {
  // With one fixed row, shrinking from 10 rows to 3 moves row 7 to 2. All three values are stored
  // before either notice, so the observer sees a consistent grid.
  const int col = ClampToData(col_, fixedCols_, colCount_);
  const int row = ClampToData(row_, fixedRows_, rowCount_);
  const int top = ClampToData(topRow_, fixedRows_, rowCount_);
  const bool currentMoved = col != col_ || row != row_;
  const bool topMoved = top != topRow_;
  col_ = col;
  row_ = row;
  topRow_ = top;
  if (observer_ && currentMoved) observer_->GridCurrentChanged();
  if (observer_ && topMoved) observer_->GridTopRowChanged();
}

// ---- Cells

const std::string& GridData::EmptyText() {
  static const std::string empty;
  return empty;
}

void GridData::SetCell(int column, int row, std::string_view text) {
  if (!Contains(column, row)) return;
  columns_[At(column)].texts[At(row)] = text;
  if (observer_) observer_->GridCellsChanged();
}

GridData::CellObject GridData::Object(int column, int row) const {
  return Contains(column, row) ? columns_[At(column)].objects[At(row)] : 0;
}

void GridData::SetObject(int column, int row, CellObject object) {
  // Objects change without an observer call, unlike texts.
  if (Contains(column, row)) columns_[At(column)].objects[At(row)] = object;
}

void GridData::SwapTexts(int column, int row1, int row2) {
  if (!Contains(column, row1) || !Contains(column, row2)) return;
  std::vector<std::string>& texts = columns_[At(column)].texts;
  std::swap(texts[At(row1)], texts[At(row2)]);
  if (observer_) observer_->GridCellsChanged();
}

void GridData::SwapObjects(int column, int row1, int row2) {
  if (!Contains(column, row1) || !Contains(column, row2)) return;
  std::vector<CellObject>& objects = columns_[At(column)].objects;
  std::swap(objects[At(row1)], objects[At(row2)]);
}

// ---- Sizes

void GridData::SetDefaultColWidth(int width) {
  defaultColWidth_ = width;
  // Every column takes the new width, including one given its own width before; -1 goes to the
  // observer in place of a column index.
  for (Column& column : columns_) column.width = width;
  if (observer_) observer_->GridColumnWidthChanged(-1);
}

void GridData::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  if (observer_) observer_->GridRowHeightChanged(-1);
}

int GridData::ColWidth(int column) const { return column >= 0 && column < colCount_ ? columns_[At(column)].width : 0; }

int GridData::RowHeight(int row) const { return row >= 0 && row < rowCount_ ? rowHeights_[At(row)] : 0; }

void GridData::SetColWidth(int column, int width) {
  if (column < 0 || column >= colCount_ || columns_[At(column)].width == width) return;
  columns_[At(column)].width = width;
  if (observer_) observer_->GridColumnWidthChanged(column);
}

void GridData::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rowCount_ || rowHeights_[At(row)] == height) return;
  rowHeights_[At(row)] = height;
  if (observer_) observer_->GridRowHeightChanged(row);
}

// ---- Position

void GridData::SetCurrent(int column, int row) {
  // A fixed or outside cell is ignored rather than clamped, unlike SetTopRow: with one fixed row
  // and 10 rows, SetTopRow(0) gives 1 and SetTopRow(20) gives 9.
  if (column < fixedCols_ || column >= colCount_ || row < fixedRows_ || row >= rowCount_) return;
  if (column == col_ && row == row_) return;
  col_ = column;
  row_ = row;
  if (observer_) observer_->GridCurrentChanged();
}

void GridData::SetTopRow(int row) {
  row = ClampToData(row, fixedRows_, rowCount_);
  if (row == topRow_) return;
  topRow_ = row;
  if (observer_) observer_->GridTopRowChanged();
}
