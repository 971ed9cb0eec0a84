#pragma once
// The store behind a string grid: a table of Windows-1251 cell texts, one
// object (a record id or a pointer) per cell, column widths and row heights
// in pixels, the current cell and the top row. Row 0 is the fixed row and
// column 0 the fixed column when the grid has them; the grids of this
// program have at most one of each. Sorting, search, export and print
// pagination work on the store alone; a StringGrid shows it and is told of
// every change through the observer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Told of every change of a GridData. The "Changing" calls come before the
// change, the "Changed" calls after it.
class GridObserver {
 public:
  virtual void GridCellsChanged() = 0;
  virtual void GridRowCountChanging(int oldCount, int newCount) = 0;
  virtual void GridRowCountChanged() = 0;
  // Column counts and fixed counts: the whole layout changes.
  virtual void GridLayoutChanging() = 0;
  virtual void GridLayoutChanged() = 0;
  virtual void GridRowHeightChanged(int row) = 0;       // -1: every row
  virtual void GridColumnWidthChanged(int column) = 0;  // -1: every column
  virtual void GridCurrentChanged() = 0;
  virtual void GridTopRowChanged() = 0;

 protected:
  ~GridObserver() = default;
};

class GridData {
 public:
  // A record id or a pointer kept with a cell; 0 = none.
  using CellObject = std::intptr_t;

  GridData(int columns, int rows, int fixedColumns, int fixedRows);
  GridData(const GridData&) = delete;
  GridData& operator=(const GridData&) = delete;

  // ---- Shape. A larger count adds empty cells; a smaller one drops the
  // cells past the end. There are always at least the fixed rows and
  // columns; fixed counts are 0 or 1.
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetColCount(int count);
  void SetRowCount(int count);
  void SetFixedCols(int count);
  void SetFixedRows(int count);

  // ---- Cells. Outside the grid a text reads empty, an object 0, and
  // writes are ignored.
  const std::string& Cell(int column, int row) const {
    return Contains(column, row) ? columns_[static_cast<std::size_t>(column)].texts[static_cast<std::size_t>(row)]
                                 : EmptyText();
  }
  void SetCell(int column, int row, std::string_view text);
  CellObject Object(int column, int row) const;
  void SetObject(int column, int row, CellObject object);
  void SwapTexts(int column, int row1, int row2);
  void SwapObjects(int column, int row1, int row2);

  // ---- Sizes in pixels, without the grid line. A column of width 0 or
  // less is hidden. Setting a default resets every column or row to it.
  int DefaultColWidth() const { return defaultColWidth_; }
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultColWidth(int width);
  void SetDefaultRowHeight(int height);
  int ColWidth(int column) const;
  int RowHeight(int row) const;
  void SetColWidth(int column, int width);
  void SetRowHeight(int row, int height);

  // ---- The current cell and the first scrollable row shown. The current
  // cell is always a non-fixed cell (the first one while there is none);
  // a cell outside that range is not taken.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCurrent(int column, int row);
  void SetCol(int column) { SetCurrent(column, row_); }
  void SetRow(int row) { SetCurrent(col_, row); }
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);

  void SetObserver(GridObserver* observer) { observer_ = observer; }

 private:
  // The cells of a column lie together, as sorting and searching walk them.
  struct Column {
    std::vector<std::string> texts;
    std::vector<CellObject> objects;
    int width = 0;
  };

  bool Contains(int column, int row) const { return column >= 0 && column < colCount_ && row >= 0 && row < rowCount_; }
  static const std::string& EmptyText();
  void Resize(int columns, int rows);
  void ClampPositions();

  int colCount_ = 0;
  int rowCount_ = 0;
  int fixedCols_ = 0;
  int fixedRows_ = 0;
  std::vector<Column> columns_;
  std::vector<int> rowHeights_;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int col_ = 0;
  int row_ = 0;
  int topRow_ = 0;
  GridObserver* observer_ = nullptr;
};
