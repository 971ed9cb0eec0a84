#include "ui/kit/GridData.h"

#include <algorithm>
#include <utility>

namespace {

const std::string emptyText;

int ClampFixed(int count) { return std::clamp(count, 0, 1); }

// The first index of a non-fixed range, or the range's start while it is empty.
int ClampToData(int value, int fixed, int count) { return std::clamp(value, fixed, std::max(fixed, count - 1)); }

}  // namespace

GridData::GridData(int columns, int rows, int fixedColumns, int fixedRows)
    : fixedCols_(ClampFixed(fixedColumns)), fixedRows_(ClampFixed(fixedRows)) {
  Relayout(std::max(columns, fixedCols_), std::max(rows, fixedRows_));
  col_ = fixedCols_;
  row_ = topRow_ = fixedRows_;
}

// ---- Shape

void GridData::SetColCount(int count) {
  count = std::max(count, fixedCols_);
  if (count == colCount_) return;
  if (observer_) observer_->GridLayoutChanging();
  Relayout(count, rowCount_);
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::SetRowCount(int count) {
  count = std::max(count, fixedRows_);
  if (count == rowCount_) return;
  if (observer_) observer_->GridRowCountChanging(rowCount_, count);
  // Rows are stored one after another, so rows come and go at the end.
  const auto cells = static_cast<std::size_t>(count) * static_cast<std::size_t>(colCount_);
  texts_.resize(cells);
  objects_.resize(cells);
  rowHeights_.resize(static_cast<std::size_t>(count), defaultRowHeight_);
  rowCount_ = count;
  if (observer_) observer_->GridRowCountChanged();
  ClampPositions();
}

void GridData::SetFixedCols(int count) {
  count = ClampFixed(count);
  if (count == fixedCols_) return;
  if (observer_) observer_->GridLayoutChanging();
  fixedCols_ = count;
  Relayout(std::max(colCount_, count), rowCount_);
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::SetFixedRows(int count) {
  count = ClampFixed(count);
  if (count == fixedRows_) return;
  if (observer_) observer_->GridLayoutChanging();
  fixedRows_ = count;
  Relayout(colCount_, std::max(rowCount_, count));
  if (observer_) observer_->GridLayoutChanged();
  ClampPositions();
}

void GridData::Relayout(int columns, int rows) {
  const auto cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  std::vector<std::string> texts(cells);
  std::vector<CellObject> objects(cells);
  for (int row = 0; row < std::min(rows, rowCount_); ++row) {
    for (int column = 0; column < std::min(columns, colCount_); ++column) {
      const std::size_t to = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
      texts[to] = std::move(texts_[Index(column, row)]);
      objects[to] = objects_[Index(column, row)];
    }
  }
  texts_ = std::move(texts);
  objects_ = std::move(objects);
  colWidths_.resize(static_cast<std::size_t>(columns), defaultColWidth_);
  rowHeights_.resize(static_cast<std::size_t>(rows), defaultRowHeight_);
  colCount_ = columns;
  rowCount_ = rows;
}

void GridData::ClampPositions() {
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

bool GridData::Contains(int column, int row) const {
  return column >= 0 && column < colCount_ && row >= 0 && row < rowCount_;
}

std::size_t GridData::Index(int column, int row) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) + static_cast<std::size_t>(column);
}

const std::string& GridData::Cell(int column, int row) const {
  return Contains(column, row) ? texts_[Index(column, row)] : emptyText;
}

void GridData::SetCell(int column, int row, std::string_view text) {
  if (!Contains(column, row)) return;
  texts_[Index(column, row)] = text;
  if (observer_) observer_->GridCellsChanged();
}

GridData::CellObject GridData::Object(int column, int row) const {
  return Contains(column, row) ? objects_[Index(column, row)] : 0;
}

void GridData::SetObject(int column, int row, CellObject object) {
  if (Contains(column, row)) objects_[Index(column, row)] = object;
}

void GridData::SwapTexts(int column, int row1, int row2) {
  if (!Contains(column, row1) || !Contains(column, row2)) return;
  std::swap(texts_[Index(column, row1)], texts_[Index(column, row2)]);
  if (observer_) observer_->GridCellsChanged();
}

void GridData::SwapObjects(int column, int row1, int row2) {
  if (Contains(column, row1) && Contains(column, row2))
    std::swap(objects_[Index(column, row1)], objects_[Index(column, row2)]);
}

// ---- Sizes

void GridData::SetDefaultColWidth(int width) {
  defaultColWidth_ = width;
  std::fill(colWidths_.begin(), colWidths_.end(), width);
  if (observer_) observer_->GridColumnWidthChanged(-1);
}

void GridData::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  if (observer_) observer_->GridRowHeightChanged(-1);
}

int GridData::ColWidth(int column) const {
  return column >= 0 && column < colCount_ ? colWidths_[static_cast<std::size_t>(column)] : 0;
}

int GridData::RowHeight(int row) const {
  return row >= 0 && row < rowCount_ ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void GridData::SetColWidth(int column, int width) {
  if (column < 0 || column >= colCount_ || colWidths_[static_cast<std::size_t>(column)] == width) return;
  colWidths_[static_cast<std::size_t>(column)] = width;
  if (observer_) observer_->GridColumnWidthChanged(column);
}

void GridData::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rowCount_ || rowHeights_[static_cast<std::size_t>(row)] == height) return;
  rowHeights_[static_cast<std::size_t>(row)] = height;
  if (observer_) observer_->GridRowHeightChanged(row);
}

// ---- Position

void GridData::SetCurrent(int column, int row) {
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
