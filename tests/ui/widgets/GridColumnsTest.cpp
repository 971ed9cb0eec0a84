/*
 * Checks column-width measuring and autosizing on GridData, using a fixed DejaVu Sans font so that
 * expected widths come from TextWidth on the same texts. A measured width is the widest text plus
 * 10, never below 20. Multi-line titles split on '|' are measured by their widest trimmed line
 * plus 8. A column of width 0 counts as hidden: it is measured on request, skipped by
 * AutoSizeGridColumns and WidenGridColumnsForRow, and sized by the multi-line autosize.
 */
#include "ui/widgets/GridColumns.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "support/Cp1251.h"
#include "ui/support/TestFonts.h"

namespace {

QFont TestFont() { return DejaVuSans(12); }

int Width(const char* utf8) { return TextWidth(TestFont(), utf8); }

// Column 0 numbers the rows; column 1 has a long title over short texts,
// column 2 a short title over a long text; column 3 is hidden.
class Columns : public testing::Test {
 protected:
  // GridData takes columns, rows, then fixed columns and fixed rows, matching the 4 by 3 text
  // table below.
  Columns() : grid(4, 3, 1, 1) {
    const char* texts[3][4] = {
        {"", "Наименование на банката", "ЕГН", "Скрита колона"},
        {"1", "ДСК", "7501020018", "x"},
        {"2", "УниКредит", "", "y"},
    };
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) grid.SetCell(column, row, Cp(texts[row][column]));
    // Width 0 is how the grid marks column 3 as hidden.
    grid.SetColWidth(3, 0);
  }
  GridData grid;
};

}  // namespace

TEST_F(Columns, MeasureTakesTheWidestTextPlusTen) {
  struct Case {
    const char* name;
    int column;
    bool withFixedRows;
    int width;
  };
  // For column 0 the texts "", "1" and "2" are narrower than 10, so the floor of 20 wins. Columns
  // outside 0..3 also give 20 rather than failing.
  const Case cases[] = {
      {"title widest", 1, true, Width("Наименование на банката") + 10},
      {"without the title", 1, false, Width("УниКредит") + 10},
      {"data widest", 2, true, Width("7501020018") + 10},
      {"short texts give at least 20", 0, true, 20},
      {"a hidden column of width 0 is measured", 3, true, Width("Скрита колона") + 10},
      {"outside the grid", 4, true, 20},
      {"before the grid", -1, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MeasureGridColumn(grid, TestFont(), c.column, c.withFixedRows), c.width);
  }
  // Once column 2 has a negative width it is no longer measured from its texts and falls back to
  // 20.
  grid.SetColWidth(2, -1);
  EXPECT_EQ(MeasureGridColumn(grid, TestFont(), 2, true), 20) << "a negative width";
}

TEST_F(Columns, AutoSizeSetsTheShownColumnsAndLeavesHiddenOnes) {
  AutoSizeGridColumns(grid, TestFont());
  EXPECT_EQ(grid.ColWidth(0), 20);
  EXPECT_EQ(grid.ColWidth(1), Width("Наименование на банката") + 10);
  EXPECT_EQ(grid.ColWidth(2), Width("7501020018") + 10);
  EXPECT_EQ(grid.ColWidth(3), 0);
  // A manual width of 5 is overwritten, so single-column autosize does not keep narrower widths
  // either.
  grid.SetColWidth(2, 5);
  AutoSizeGridColumn(grid, TestFont(), 2);
  EXPECT_EQ(grid.ColWidth(2), Width("7501020018") + 10);
}

TEST_F(Columns, WideningForARowNeverNarrows) {
  // Row 2 holds "УниКредит" in column 1 and an empty text in column 2. So column 1 grows from 30
  // to fit it, while column 2's 500 is kept.
  grid.SetColWidth(1, 30);
  grid.SetColWidth(2, 500);
  WidenGridColumnsForRow(grid, TestFont(), 2);
  EXPECT_EQ(grid.ColWidth(1), Width("УниКредит") + 10);
  EXPECT_EQ(grid.ColWidth(2), 500);
  EXPECT_EQ(grid.ColWidth(3), 0) << "hidden columns stay hidden";
}

TEST_F(Columns, MultiLineTitlesAreMeasuredByTheirWidestLine) {
  // The second title "Дата на| изплащане на сумата |" has blanks around its middle line and an
  // empty last line. Its measured width is "изплащане на сумата" plus 8.
  grid.SetCell(1, 0, Cp("Сума по|сметката"));
  grid.SetCell(2, 0, Cp("Дата на| изплащане на сумата |"));
  AutoSizeGridColumnsMultiLine(grid, TestFont());
  EXPECT_EQ(grid.ColWidth(1), std::max(Width("сметката"), Width("УниКредит")) + 8);
  EXPECT_EQ(grid.ColWidth(2), Width("изплащане на сумата") + 8);
  EXPECT_EQ(grid.ColWidth(3), Width("Скрита колона") + 8) << "hidden columns are sized too";
  EXPECT_EQ(grid.ColWidth(0), 20);
}

TEST(ColumnMeasure, TextsThatDifferInTheirDigitsStillGiveTheExactWidest) {
  // Equal-length numbers with different digits, dates and mixed texts are measured in three fonts.
  // The result must equal the true widest TextWidth plus 10, not an estimate.
  const char* texts[] = {"1", "11", "100000", "99999", "1111.11", "4744.74", "10.00", "01.01.2025", "31.12.2025",
                         "00015/02.03.2024", "Иван Петров 7", "Иван Петров 10", "Мария 1", "Т1А", "1/7", "7"};
  QFont bold = DejaVuSans(13);
  bold.setBold(true);
  QFont serif(QStringLiteral("DejaVu Serif"));
  serif.setPixelSize(11);
  const std::pair<const char*, QFont> fonts[] = {{"sans", TestFont()}, {"bold", bold}, {"serif", serif}};
  for (const auto& [name, font] : fonts) {
    SCOPED_TRACE(name);
    GridData grid(2, 1, 1, 1);
    int widest = 0;
    for (const char* text : texts) {
      grid.SetRowCount(grid.RowCount() + 1);
      grid.SetCell(1, grid.RowCount() - 1, Cp(text));
      widest = std::max(widest, TextWidth(font, text));
    }
    EXPECT_EQ(MeasureGridColumn(grid, font, 1, false), widest + 10);
    // Row 3 ("100000") is replaced by a longer number, which must raise the width if it is now the
    // widest.
    grid.SetCell(1, 3, Cp("1111111.11"));
    EXPECT_EQ(MeasureGridColumn(grid, font, 1, false), std::max(widest, TextWidth(font, "1111111.11")) + 10)
        << "a longer number";
  }
}
