/*
 * Checks writing a grid to a semicolon-separated CSV file with CRLF line ends and no quoting.
 * Caption lines come first: the fixed row's titles are split on '|' into as many lines as the
 * tallest shown title. Then comes one line per data row, with column 0 left out. Also covered are
 * the failure cases and the line helpers GetTextLine and MaxRowLineCount.
 */
#include "ui/widgets/GridCsvFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"
#include "ui/kit/GridData.h"

namespace {

// The row count follows the given rows, and each row must supply ColCount texts.
void Fill(GridData& grid, const std::vector<std::vector<std::string>>& rows) {
  grid.SetRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int column = 0; column < grid.ColCount(); ++column) grid.SetCell(column, row, rows[row][column]);
}

TEST(GridCsvFile, CaptionLinesThenDataRowsWithoutTheNumberColumn) {
  TestFolder folder;
  GridData grid(5, 1, 1, 1);
  Fill(grid, {
                 {"", Cp("Номер"), Cp("Сума по|сметката"), Cp("скрита|в три|реда"), Cp("Бележка")},
                 {"1", "00001", "1500.00", "x", Cp("без; кавички")},
                 {"2", "00002", "", "", ""},
             });
  // The hidden title has three parts but the shown ones have at most two. So two caption lines are
  // written, "скрита" and "в три" appear, and "реда" is dropped.
  grid.SetColWidth(3, 0);  // hidden: its lines do not count, its parts are written
  const std::string path = folder / "Report.csv";
  // The existing file is longer than the new output, so an exact match shows the file is
  // truncated, not overwritten in place.
  WriteTextFile(path, "an older and much longer file that is overwritten");

  ASSERT_TRUE(WriteGridCsvFile(&grid, path));

  // "без; кавички" is written unquoted even though it contains the separator.
  EXPECT_EQ(ReadTextFile(path), Cp("Номер;Сума по;скрита;Бележка\r\n"
                                   ";сметката;в три;\r\n"
                                   "00001;1500.00;x;без; кавички\r\n"
                                   "00002;;;\r\n"));
}

TEST(GridCsvFile, FailsWithoutAGridOrAFileToWrite) {
  TestFolder folder;
  GridData grid(2, 2, 1, 1);
  std::filesystem::create_directories(folder / "Folder.csv");
  struct Case {
    const char* name;
    const GridData* grid;
    std::string path;
    bool fullDisk;
    bool written;
  };
  const Case cases[] = {
      {"no grid", nullptr, folder / "None.csv", false, false},
      {"a folder in the file's place", &grid, folder / "Folder.csv", false, false},
      {"a missing folder", &grid, folder / "Missing/Table.csv", false, false},
      {"a full disk", &grid, folder / "Full.csv", true, false},
      {"a plain file", &grid, folder / "Table.csv", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A FileSizeLimit of 1 is held only for that case's scope, so the "full disk" case fails to
    // write.
    std::optional<FileSizeLimit> full;
    if (c.fullDisk) full.emplace(1);
    EXPECT_EQ(WriteGridCsvFile(c.grid, c.path), c.written);
  }
  // Failed writes must leave no partial file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "None.csv"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Full.csv"));
}

TEST(GridCsvFile, TextLinesAndTheirCount) {
  struct Case {
    const char* text;
    int n;
    std::optional<std::string> line;
  };
  // Lines count from 0. An index past the last line, or a negative one, gives none. Empty text has
  // a single empty line, and "a|" has an empty second line.
  const Case cases[] = {
      {"a|bc|d", 0, "a"}, {"a|bc|d", 1, "bc"}, {"a|bc|d", 2, "d"}, {"a|bc|d", 3, std::nullopt},
      {"", 0, ""},        {"", 1, std::nullopt}, {"a|", 1, ""},    {"|", 0, ""},
      {"a", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
    const std::optional<std::string_view> line = GetTextLine(c.text, c.n);
    EXPECT_EQ(line.value_or("<none>"), c.line.value_or("<none>"));
  }

  GridData grid(4, 1, 1, 1);
  Fill(grid, {{"", "a|b", "", "1|2|3|4"}});
  // "1|2|3|4" gives 4. Hiding that column drops it to 2 from "a|b", and hiding that one too leaves
  // the single line of the empty column 0.
  EXPECT_EQ(MaxRowLineCount(grid, 0), 4);
  grid.SetColWidth(3, 0);
  EXPECT_EQ(MaxRowLineCount(grid, 0), 2);
  grid.SetColWidth(1, 0);
  EXPECT_EQ(MaxRowLineCount(grid, 0), 1);
}

}  // namespace
