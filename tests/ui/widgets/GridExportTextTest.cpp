/*
 * Checks BuildGridExportText. Each row becomes one line of the cells after the fixed columns,
 * joined by the separator and ended with CRLF, and a '|' inside a cell becomes a blank. A
 * non-empty title goes first, unchanged.
 */
#include "ui/widgets/GridExportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kit/GridData.h"

namespace {

// Unlike the CSV test's Fill, this one does not resize the grid; the grid must already be large
// enough.
void Fill(GridData& grid, const std::vector<std::vector<std::string>>& rows) {
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) grid.SetCell(column, row, rows[row][column]);
}

}  // namespace

TEST(GridExportText, LinesOfCellsAfterTheFixedColumn) {
  const std::vector<std::vector<std::string>> rows = {
      {"", "Name|first", "Sum"},
      {"1", "a|b", "1.50"},
      {"2", "x;y", ""},
  };
  struct Case { const char* name; char separator; const char* title; int fixedColumns; const char* bytes; };
  // With no fixed column, column 0 is exported as well, so the empty corner cell gives the leading
  // separator of the first line.
  const Case cases[] = {
      {"tab, no title", TabSeparator, "", 1, "Name first\tSum\r\na b\t1.50\r\nx;y\t\r\n"},
      {"semicolon keeps a semicolon inside a cell", SemicolonSeparator, "", 1,
       "Name first;Sum\r\na b;1.50\r\nx;y;\r\n"},
      {"title line first, its '|' kept", SemicolonSeparator, "Report|2024", 1,
       "Report|2024\r\nName first;Sum\r\na b;1.50\r\nx;y;\r\n"},
      {"no fixed column", TabSeparator, "", 0, "\tName first\tSum\r\n1\ta b\t1.50\r\n2\tx;y\t\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridData grid(3, 3, c.fixedColumns, 1);
    Fill(grid, rows);
    EXPECT_EQ(BuildGridExportText(grid, c.separator, c.title), c.bytes);
  }
}

TEST(GridExportText, HiddenColumnsAndLongLinesAreWrittenWhole) {
  GridData grid(3, 1, 1, 1);
  Fill(grid, {{"", std::string(3000, 'a'), std::string(3000, 'b')}});
  // Hidden column 1 is still exported, and the 3000-character cells are written in full, not cut.
  grid.SetColWidth(1, 0);
  EXPECT_EQ(BuildGridExportText(grid, TabSeparator, ""), std::string(3000, 'a') + '\t' + std::string(3000, 'b') + "\r\n");
}
