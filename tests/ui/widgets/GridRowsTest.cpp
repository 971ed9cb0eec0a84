/*
 * Checks the GridData row helpers: setting the data row count, deleting, swapping, comparing cell
 * texts and sorting. MakeGrid stores each row's id as the object of every cell, so ObjectsOf can
 * follow where each row moved. Sort results are checked against DesignQuickSort, a recursive
 * quicksort on plain rows, so even equal texts must end in the same order. A 100000-row sorted
 * input checks that sorting does not overflow the stack.
 */
#include "ui/widgets/GridRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/FieldKinds.h"
#include "support/Cp1251.h"

namespace {

// A grid of one fixed row and column: column 0 numbers the rows, column 1
// holds the given texts, each row's objects are its id (1, 2, ...).
std::unique_ptr<GridData> MakeGrid(const std::vector<std::string>& texts) {
  // For three texts this makes a grid of 3 columns and 4 rows. Row r holds its number in column 0,
  // the text in column 1, "r"+r in column 2 and the object r in every column.
  auto grid = std::make_unique<GridData>(3, static_cast<int>(texts.size()) + 1, 1, 1);
  for (int row = 1; row < grid->RowCount(); ++row) {
    grid->SetCell(0, row, std::to_string(row));
    grid->SetCell(1, row, texts[static_cast<std::size_t>(row - 1)]);
    grid->SetCell(2, row, "r" + std::to_string(row));
    for (int column = 0; column < 3; ++column) grid->SetObject(column, row, row);
  }
  return grid;
}

std::vector<GridData::CellObject> ObjectsOf(const GridData& grid, int column) {
  std::vector<GridData::CellObject> objects;
  // Only data rows are read, starting at FixedRows.
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) objects.push_back(grid.Object(column, row));
  return objects;
}

// The sort as the design writes it, recursing into both parts, on plain
// rows: what SortGridRows must reproduce exactly.
struct PlainRow {
  std::string text;
  GridData::CellObject id;
};

void DesignQuickSort(std::vector<PlainRow>& rows, int lo, int hi, bool descending, int kind) {
  // The pivot text is copied, because swaps during partitioning can move the row at hi.
  const std::string pivot = rows[static_cast<std::size_t>(hi)].text;
  const auto text = [&](int i) -> const std::string& { return rows[static_cast<std::size_t>(i)].text; };
  int i = lo, j = hi;
  do {
    while (CompareCellTexts(pivot, text(i), descending, kind) > 0) ++i;
    while (CompareCellTexts(pivot, text(j), descending, kind) < 0) --j;
    if (i <= j) {
      // Equal texts are skipped rather than swapped, which decides where ties end up.
      if (CompareCellTexts(text(i), text(j), descending, kind) != 0)
        std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  // Recursing into both parts makes the depth grow with the row count on already sorted input.
  if (lo < j) DesignQuickSort(rows, lo, j, descending, kind);
  if (i < hi) DesignQuickSort(rows, i, hi, descending, kind);
}

}  // namespace

TEST(SetGridDataRowCount, CountsDataRowsAndKeepsOneEmptyRow) {
  struct Case {
    const char* name;
    int count;
    int rows;
  };
  const Case cases[] = {
      {"five", 5, 6},
      {"one", 1, 2},
      {"none", 0, 2},
      {"below none", -3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gridHolder = MakeGrid({"a", "b", "c"});
    GridData& grid = *gridHolder;
    SetGridDataRowCount(grid, c.count);
    EXPECT_EQ(grid.RowCount(), c.rows);
    // A count of 0 or less still keeps one data row, cleared of its texts and objects.
    const bool emptied = c.count <= 0;
    EXPECT_EQ(grid.Cell(1, 1), emptied ? "" : "a");
    EXPECT_EQ(grid.Object(0, 1), emptied ? 0 : 1);
    EXPECT_EQ(grid.Cell(0, 0), "") << "the fixed row is left alone";
  }
}

TEST(DeleteGridRow, RowsBelowMoveUpAndAreRenumbered) {
  const auto gridHolder = MakeGrid({"a", "b", "c", "d"});
  GridData& grid = *gridHolder;
  // Row 3 ("c") gets height 40 and the current row is 4. After row 2 is deleted, "c" is row 2 and
  // row 4 no longer exists.
  grid.SetRowHeight(3, 40);
  grid.SetCurrent(2, 4);
  DeleteGridRow(grid, 2);
  ASSERT_EQ(grid.RowCount(), 4);
  const std::vector<std::string> numbers = {grid.Cell(0, 1), grid.Cell(0, 2), grid.Cell(0, 3)};
  const std::vector<std::string> texts = {grid.Cell(1, 1), grid.Cell(1, 2), grid.Cell(1, 3)};
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(ObjectsOf(grid, 0), (std::vector<GridData::CellObject>{1, 3, 4}));
  EXPECT_EQ(ObjectsOf(grid, 2), (std::vector<GridData::CellObject>{1, 3, 4}));
  EXPECT_EQ(grid.RowHeight(2), 40) << "the height moved up with its row";
  // Rows whose height was never set report 24, which is what a new grid gives here.
  EXPECT_EQ(grid.RowHeight(3), 24);
  EXPECT_EQ(grid.Row(), 3) << "the current row past the end becomes the last row";
}

TEST(DeleteGridRow, TheOnlyDataRowIsEmptiedAndOtherRowsAreLeftAlone) {
  const auto gridHolder = MakeGrid({"a"});
  GridData& grid = *gridHolder;
  grid.SetRowHeight(1, 40);
  // -1, the fixed row 0 and the missing row 2 are not data rows, so deletion leaves the grid
  // unchanged.
  for (const int notData : {-1, 0, 2}) {
    SCOPED_TRACE(notData);
    DeleteGridRow(grid, notData);
    EXPECT_EQ(grid.Cell(1, 1), "a");
  }
  // Deleting the only data row keeps two rows and clears that row's text, object and height.
  DeleteGridRow(grid, 1);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cell(1, 1), "");
  EXPECT_EQ(grid.Object(0, 1), 0);
  EXPECT_EQ(grid.RowHeight(1), grid.DefaultRowHeight());
}

TEST(SwapGridRows, TheRowNumberStaysUnlessAllColumnsMove) {
  struct Case {
    const char* name;
    bool allColumns;
    const char* number;
  };
  // Without allColumns the text of column 0 stays put ("1"), yet its object still moves with the
  // row.
  const Case cases[] = {
      {"data columns", false, "1"},
      {"all columns", true, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto gridHolder = MakeGrid({"a", "b"});
    GridData& grid = *gridHolder;
    grid.SetRowHeight(2, 33);
    SwapGridRows(grid, 1, 2, c.allColumns);
    EXPECT_EQ(grid.Cell(0, 1), c.number);
    EXPECT_EQ(grid.Object(0, 1), 2) << "the record object follows its data";
    EXPECT_EQ(grid.Cell(1, 1), "b");
    EXPECT_EQ(grid.Object(2, 1), 2);
    EXPECT_EQ(grid.RowHeight(1), 33);
    EXPECT_EQ(grid.RowHeight(2), 24);
  }
}

TEST(CompareCellTexts, OrdersByKindWithEmptyTextsLast) {
  struct Case {
    const char* name;
    std::string text1, text2;
    int kind;
    int ascending, descending;
  };
  // Empty texts sort last in both directions, and text is compared by unsigned bytes. In the cases
  // with kind 12, "10.00" comes after "9.50" ascending. Dates compare by year first, so
  // "01.02.2024" comes before "31.01.2025".
  const Case cases[] = {
      {"both empty", "", "", FieldKind::Text, 0, 0},
      {"empty second", "a", "", FieldKind::Text, -1, -1},
      {"empty first", "", "a", FieldKind::Text, 1, 1},
      {"equal", Cp("Иван"), Cp("Иван"), FieldKind::Text, 0, 0},
      {"prefix first", Cp("Иван"), Cp("Иванов"), FieldKind::Text, -1, 1},
      {"bytes unsigned: Cyrillic after Latin", "Z", Cp("а"), FieldKind::Text, -1, 1},
      {"bytes, not the alphabet: capital Я before small а", Cp("Я"), Cp("а"), FieldKind::Text, -1, 1},
      {"numbers by value", "10.00", "9.50", 12, 1, -1},
      {"dates by year first", "01.02.2024", "31.01.2025", FieldKind::Date, -1, 1},
      {"empty last for a kind too", "", "5", 12, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareCellTexts(c.text1, c.text2, false, c.kind), c.ascending);
    EXPECT_EQ(CompareCellTexts(c.text1, c.text2, true, c.kind), c.descending);
  }
}

TEST(SortGridRows, EqualTextsEndInTheDesignsOrder) {
  // Traced by hand through the design's sort: a stable sort would give
  // 2, 4, 1, 3.
  const auto gridHolder = MakeGrid({"b", "a", "b", "a"});
  GridData& grid = *gridHolder;
  SortGridRows(grid, 1, false, FieldKind::Text, false);
  EXPECT_EQ(ObjectsOf(grid, 1), (std::vector<GridData::CellObject>{4, 2, 3, 1}));
  EXPECT_EQ(grid.Cell(0, 1), "1") << "row numbers stay in place";
  // Column 0's text stays "1" while its object moves with the sorted row.
  EXPECT_EQ(grid.Object(0, 1), 4) << "the record object follows its row";
}

TEST(SortGridRows, MakesTheSameExchangesAsTheDesignsRecursiveSort) {
  // A fixed seed makes every round repeatable.
  std::mt19937 random(20240131);
  struct Case {
    const char* name;
    bool descending;
    int kind;
  };
  const Case cases[] = {
      {"text ascending", false, FieldKind::Text},
      {"text descending", true, FieldKind::Text},
      {"amounts ascending", false, 12},
      {"amounts descending", true, 12},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 50; ++round) {
      SCOPED_TRACE(testing::Message() << c.name << ", round " << round);
      const int count = 2 + static_cast<int>(random() % 40);
      std::vector<std::string> texts;
      for (int i = 0; i < count; ++i) {
        // Key 0 gives an empty text; keys 1 to 5 give "7.00", "4.00", "1.00", "8.00" and "5.00".
        // That is only five values for up to 41 rows, so ties are common.
        const unsigned key = random() % 6;  // many equal texts, some empty
        texts.push_back(key == 0 ? "" : std::to_string(key * 7 % 10) + ".00");
      }
      const auto gridHolder = MakeGrid(texts);
      GridData& grid = *gridHolder;
      SortGridRows(grid, 1, c.descending, c.kind, true);
      std::vector<PlainRow> rows;
      // Ids start at 1 to match the objects that MakeGrid stores.
      for (int i = 0; i < count; ++i) rows.push_back({texts[static_cast<std::size_t>(i)], i + 1});
      DesignQuickSort(rows, 0, count - 1, c.descending, c.kind);
      std::vector<GridData::CellObject> expected;
      for (const PlainRow& row : rows) expected.push_back(row.id);
      EXPECT_EQ(ObjectsOf(grid, 0), expected);
    }
  }
}

TEST(SortGridRowsButLast, TheTotalsRowStaysLast) {
  const auto gridHolder = MakeGrid({"c", "a", "b", "Общо"});
  GridData& grid = *gridHolder;
  // Only the rows before the last are sorted: c, a, b become ids 2, 3, 1, and row 4 stays last.
  SortGridRowsButLast(grid, 1, false, FieldKind::Text, false);
  EXPECT_EQ(ObjectsOf(grid, 1), (std::vector<GridData::CellObject>{2, 3, 1, 4}));

  const auto twoHolder = MakeGrid({"b", "a"});
  GridData& two = *twoHolder;
  // With two data rows the first-but-last range has one row, so nothing moves.
  SortGridRowsButLast(two, 1, false, FieldKind::Text, false);
  EXPECT_EQ(ObjectsOf(two, 1), (std::vector<GridData::CellObject>{1, 2})) << "fewer than three data rows stay";
  const auto oneHolder = MakeGrid({"b"});
  GridData& one = *oneHolder;
  SortGridRows(one, 1, false, FieldKind::Text, false);
  EXPECT_EQ(one.Cell(1, 1), "b");
}

// Rows already in order drive the design's sort into its deepest
// recursion: one level per row, which overflowed the stack.
TEST(SortGridRows, AHundredThousandRowsInOrderSortWithoutOverflow) {
  constexpr int Rows = 100000;
  GridData grid(2, Rows + 1, 1, 1);
  for (int row = 1; row <= Rows; ++row) {
    char text[16];
    // Zero-padding makes byte order equal numeric order, so the input is already sorted.
    std::snprintf(text, sizeof text, "%06d", row);
    grid.SetCell(1, row, text);
    grid.SetObject(1, row, row);
  }
  SortGridRows(grid, 1, false, FieldKind::Text, true);
  bool inOrder = true;
  // Every row must still hold its own object, meaning no row was moved.
  for (int row = 1; row <= Rows; ++row) inOrder = inOrder && grid.Object(1, row) == row;
  EXPECT_TRUE(inOrder);
}
