/*
 * Checks GridData, the store behind a grid. Each cell holds text and an integer object, and the
 * store also keeps counts, fixed counts, column and row sizes, the current cell and the top row.
 * It tells one observer about each change. RecordingObserver turns every callback into a string
 * and reads the grid at call time, so one expected list fixes both the order of calls and the
 * state at each call.
 */
#include "ui/kit/GridData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Cp1251.h"

namespace {

// Writes down what the grid tells its observer, with the row count the
// grid has at that moment.
class RecordingObserver : public GridObserver {
 public:
  // The observer keeps only a reference, so the grid must outlive it.
  explicit RecordingObserver(const GridData& grid) : grid_(grid) {}
  std::vector<std::string> calls;

  void GridCellsChanged() override { calls.push_back("cells"); }
  void GridRowCountChanging(int oldCount, int newCount) override {
    // The row count read here shows whether the grid still has the old count when it calls
    // GridRowCountChanging.
    calls.push_back("rows changing " + std::to_string(oldCount) + "->" + std::to_string(newCount) + " at " +
                    std::to_string(grid_.RowCount()));
  }
  void GridRowCountChanged() override { calls.push_back("rows changed at " + std::to_string(grid_.RowCount())); }
  void GridLayoutChanging() override { calls.push_back("layout changing"); }
  void GridLayoutChanged() override { calls.push_back("layout changed"); }
  void GridRowHeightChanged(int row) override { calls.push_back("height " + std::to_string(row)); }
  void GridColumnWidthChanged(int column) override { calls.push_back("width " + std::to_string(column)); }
  void GridCurrentChanged() override {
    calls.push_back("current " + std::to_string(grid_.Col()) + "," + std::to_string(grid_.Row()));
  }
  void GridTopRowChanged() override { calls.push_back("top " + std::to_string(grid_.TopRow())); }

 private:
  const GridData& grid_;
};

// Cell (c,r) gets the text "c:r" and the object 100*r+c, so cell (2,3) reads "2:3" and 302.
void FillNumbered(GridData& grid) {
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int column = 0; column < grid.ColCount(); ++column) {
      grid.SetCell(column, row, std::to_string(column) + ":" + std::to_string(row));
      grid.SetObject(column, row, 100 * row + column);
    }
}

}  // namespace

// Each position is one step past an edge. Writes there are dropped and reads give "" and 0, while
// the cells inside keep their values.
TEST(GridData, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
  GridData grid(3, 4, 1, 1);
  FillNumbered(grid);
  const struct {
    const char* name;
    int column, row;
  } outside[] = {{"left", -1, 1}, {"right", 3, 1}, {"above", 1, -1}, {"below", 1, 4}};
  for (const auto& c : outside) {
    SCOPED_TRACE(c.name);
    grid.SetCell(c.column, c.row, "x");
    grid.SetObject(c.column, c.row, 7);
    EXPECT_EQ(grid.Cell(c.column, c.row), "");
    EXPECT_EQ(grid.Object(c.column, c.row), 0);
  }
  EXPECT_EQ(grid.Cell(2, 3), "2:3");
  EXPECT_EQ(grid.Object(2, 3), 302);
}

TEST(GridData, KeepsWindows1251BytesAsTheyAre) {
  GridData grid(2, 2, 1, 1);
  const std::string name = Cp("Иван Петров");
  grid.SetCell(1, 1, name);
  EXPECT_EQ(grid.Cell(1, 1), name);
  // Eleven characters staying eleven bytes shows that the grid stores the bytes it is given
  // without re-encoding them.
  EXPECT_EQ(grid.Cell(1, 1).size(), 11u);
}

// Shrinking to 3x3 discards column 3 and row 4. Growing back brings them back as "" and 0, while
// cell (2,2) keeps its values throughout.
TEST(GridData, CountChangesKeepTheCellsThatRemain) {
  GridData grid(4, 5, 1, 1);
  FillNumbered(grid);
  grid.SetRowCount(3);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cell(2, 2), "2:2");
  EXPECT_EQ(grid.Object(2, 2), 202);
  grid.SetRowCount(5);
  grid.SetColCount(4);
  EXPECT_EQ(grid.Cell(2, 2), "2:2");
  EXPECT_EQ(grid.Cell(3, 1), "") << "a dropped column comes back empty";
  EXPECT_EQ(grid.Cell(1, 4), "") << "a dropped row comes back empty";
  EXPECT_EQ(grid.Object(1, 4), 0);
}

// A fixed count is clamped to 0 or 1, so 3 and 2 both become 1. A count cannot go below its fixed
// count, so setting 0 leaves 1.
TEST(GridData, FixedCountsAreZeroOrOneAndTheGridKeepsThem) {
  GridData grid(1, 1, 0, 0);
  grid.SetFixedRows(3);
  grid.SetFixedCols(2);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  grid.SetRowCount(0);
  grid.SetColCount(0);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.ColCount(), 1);
}

// The defaults are 64 wide and 24 high. Setting a default overwrites every column or row,
// including one hidden at width 0 and one set to 40. Rows added later take the new default.
TEST(GridData, ADefaultSizeResetsEveryColumnOrRow) {
  GridData grid(3, 4, 1, 1);
  EXPECT_EQ(grid.ColWidth(2), 64);
  EXPECT_EQ(grid.RowHeight(3), 24);
  grid.SetColWidth(1, 0);
  grid.SetRowHeight(2, 40);
  grid.SetDefaultColWidth(50);
  grid.SetDefaultRowHeight(20);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(grid.ColWidth(column), 50);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(grid.RowHeight(row), 20);
  grid.SetRowCount(6);
  EXPECT_EQ(grid.RowHeight(5), 20) << "new rows take the default";
}

// Any target in the fixed row, in the fixed column or past the end leaves the first data cell
// (1,1) current.
TEST(GridData, TheCurrentCellStaysAmongTheDataCells) {
  struct Case {
    const char* name;
    int column, row;
    int expectedColumn, expectedRow;
  };
  const Case cases[] = {
      {"a data cell", 2, 3, 2, 3},
      {"the fixed row", 2, 0, 1, 1},
      {"the fixed column", 0, 2, 1, 1},
      {"past the last row", 1, 5, 1, 1},
      {"past the last column", 3, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridData grid(3, 5, 1, 1);
    grid.SetCurrent(c.column, c.row);
    EXPECT_EQ(grid.Col(), c.expectedColumn);
    EXPECT_EQ(grid.Row(), c.expectedRow);
  }
}

// Shrinking from 10 rows to 5 pulls current row 9 and top row 8 down to row 4, the last one. With
// only the fixed row left, both become row 1 even though it has no data row.
TEST(GridData, ShrinkingMovesTheCurrentAndTopRowsToTheLastRow) {
  GridData grid(3, 10, 1, 1);
  grid.SetCurrent(2, 9);
  grid.SetTopRow(8);
  grid.SetRowCount(5);
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.TopRow(), 4);
  grid.SetRowCount(1);
  EXPECT_EQ(grid.Row(), 1) << "with no data row the position is the first data row";
  EXPECT_EQ(grid.TopRow(), 1);
  grid.SetTopRow(0);
  EXPECT_EQ(grid.TopRow(), 1) << "the fixed row never scrolls";
}

TEST(GridData, SwapsExchangeTextsAndObjectsSeparately) {
  GridData grid(2, 3, 1, 1);
  FillNumbered(grid);
  // Going by the result, the arguments are a column and then two rows. Only the texts of column 1
  // trade places; the objects stay put.
  grid.SwapTexts(1, 1, 2);
  EXPECT_EQ(grid.Cell(1, 1), "1:2");
  EXPECT_EQ(grid.Object(1, 1), 101);
  grid.SwapObjects(1, 1, 2);
  EXPECT_EQ(grid.Object(1, 1), 201);
  EXPECT_EQ(grid.Cell(0, 1), "0:1") << "other columns stay";
}

// Growing from 3 to 5 rows calls GridRowCountChanging while the count is still 3, then
// GridRowCountChanged at 5. Shrinking to 2 moves the current cell from row 2 to row 1, reported
// after the count change. Setting the same width twice reports once. A new default row height
// reports row -1. Changing the fixed columns brings the layout pair.
TEST(GridData, TheObserverHearsOfChangesInOrder) {
  GridData grid(3, 3, 1, 1);
  RecordingObserver observer(grid);
  grid.SetObserver(&observer);
  grid.SetCurrent(2, 2);
  grid.SetRowCount(5);
  grid.SetRowCount(2);
  grid.SetCell(1, 1, "a");
  grid.SetColWidth(2, 0);
  grid.SetColWidth(2, 0);
  grid.SetRowHeight(1, 30);
  grid.SetDefaultRowHeight(20);
  grid.SetFixedCols(0);
  const std::vector<std::string> expected = {
      "current 2,2",
      "rows changing 3->5 at 3",
      "rows changed at 5",
      "rows changing 5->2 at 5",
      "rows changed at 2",
      "current 2,1",
      "cells",
      "width 2",
      "height 1",
      "height -1",
      "layout changing",
      "layout changed",
  };
  EXPECT_EQ(observer.calls, expected);
}
