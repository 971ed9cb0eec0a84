#include "ui/print/TableDrawer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "tests/ui/print/MeasuringContext.h"
#include "tests/ui/print/PrintTestSupport.h"
#include "ui/kit/GridData.h"
#include "ui/support/RecordingPrinter.h"

namespace {

// At 100 pixels per inch the default spaces are 4 (1.00 mm) and 2 (0.50
// mm) pixels; the body font 10 is 20 high, the titles 12 are 24, the
// header 8 is 16; lines are 2 wide.
void UseTestFonts(TableDrawer& drawer) {
  drawer.SetBodyFont(Font("Body", 10));
  drawer.SetTitlesFont(Font("Titles", 12));
  drawer.SetHeaderFont(Font("Header", 8));
}

PageMetrics Page(int width, int height, int left, int right, int top, int bottom) {
  return {width, height, left, right, top, bottom};
}

std::vector<int> RowStarts(const TableDrawer& drawer) {
  std::vector<int> starts;
  for (int page = 1; page <= drawer.VerticalPageCount() + 1; ++page) starts.push_back(drawer.RowPageStart(page));
  return starts;
}

std::vector<int> ColumnStarts(const TableDrawer& drawer) {
  std::vector<int> starts;
  for (int page = 1; page <= drawer.HorizontalPageCount() + 1; ++page) starts.push_back(drawer.ColumnPageStart(page));
  return starts;
}

}  // namespace

TEST(TableDrawer, BandHeightsFollowFontsSpacesAndLines) {
  GridData grid(3, 2, 0, 1);
  FillGrid(grid, {"No", "Name|of the|person", "Sum"}, 1);
  GridDrawer drawer(grid);
  UseTestFonts(drawer);
  drawer.AddHeaderLine("Left", "Right");
  drawer.AddHeaderLine("", "Second");
  MeasuringContext context(100);
  drawer.PrepareForDC(context);
  EXPECT_EQ(drawer.TitleLineCount(), 3);
  EXPECT_EQ(drawer.RowHeight(), 24);         // 2 + 20 + 2
  EXPECT_EQ(drawer.RowPitch(), 26);          // with the row's line
  EXPECT_EQ(drawer.TitlesBand(), 78);        // 2 + 2 + 2 + 3 x 24
  EXPECT_EQ(drawer.ColumnNumberBand(), 30);  // 2 + 2 + 2 + 24
  EXPECT_EQ(drawer.PageNumberBand(), 40);
  EXPECT_EQ(drawer.HeaderBand(), 34);  // 2 x 16 + 2

  TableOptions options = DefaultTableOptions();
  options.HorizontalLines = 0;
  options.ExtraVSpace = 100;  // 4 pixels
  drawer.SetTableOptions(options);
  drawer.PrepareForDC(context);
  EXPECT_EQ(drawer.RowHeight(), 24);  // 4 + 20
  EXPECT_EQ(drawer.RowPitch(), 24);
}

// The widest title line in the titles font or data text in the body font,
// plus 4 on either side; a hidden column takes no space.
TEST(TableDrawer, ColumnsAreMeasuredInTheirFonts) {
  GridData grid(4, 3, 0, 1);
  FillGrid(grid, {"No", "Long title|x", "Hidden", "S"}, 2, {"1", "a", "zzzzzzzzzzzz", "twelve chars"});
  grid.SetColWidth(2, 0);
  GridDrawer drawer(grid);
  UseTestFonts(drawer);
  MeasuringContext context(100);
  drawer.PrepareForDC(context);
  EXPECT_EQ(drawer.ColumnWidth(0), 24 + 8);   // "No" in 12
  EXPECT_EQ(drawer.ColumnWidth(1), 120 + 8);  // "Long title" in 12
  EXPECT_EQ(drawer.ColumnWidth(2), 0);
  EXPECT_EQ(drawer.ColumnWidth(3), 120 + 8);  // "twelve chars" in 10
  EXPECT_EQ(drawer.TableWidth(), 2 + 34 + 130 + 130);
}

TEST(TableDrawer, RowsArePaginatedByTheSpaceLeftOnEachPage) {
  struct Case {
    const char* name;
    int rows;
    uint8_t numberFirst, headerEvery, titlesEvery, columnNumbers;
    int pageHeight;
    std::vector<int> starts;
  };
  // Page 1: 900 - 34 header - 54 titles - 2 = 810, 31 rows of 26; later
  // pages lose 40 to the number and keep the titles: 804, 30 rows.
  const Case cases[] = {
      {"the first page has no number", 100, 0, 0, 1, 0, 1000, {1, 32, 62, 92, 101}},
      // Page 1 also loses the number's 40: 770, 29 rows.
      {"every page numbered", 100, 1, 0, 1, 0, 1000, {1, 30, 60, 90, 101}},
      // 900 - 34 - 54 - 2 = 810 on page 1; later pages 900 - 40 - 2 = 858, 33 rows.
      {"titles on the first page only", 100, 0, 0, 0, 0, 1000, {1, 32, 65, 98, 101}},
      // Every page loses the header and the numbers' band 30: 780, 30
      // rows on page 1, 740, 28 rows later.
      {"header and column numbers everywhere", 100, 0, 1, 1, 1, 1000, {1, 31, 59, 87, 101}},
      {"exactly one page", 31, 0, 0, 1, 0, 1000, {1, 32}},
      {"one row more", 32, 0, 0, 1, 0, 1000, {1, 32, 33}},
      {"no data rows", 0, 0, 0, 1, 0, 1000, {1, 1}},
      {"not even one row fits", 3, 0, 0, 1, 0, 100, {1, 2, 3, 4}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GridData grid(2, 2, 0, 1);
    FillGrid(grid, {"No", "Two|lines"}, test.rows);
    GridDrawer drawer(grid);
    UseTestFonts(drawer);
    drawer.AddHeaderLine("Header", "");
    drawer.AddHeaderLine("", "Second");
    TableOptions options = DefaultTableOptions();
    options.NumberFirstPage = test.numberFirst;
    options.HeaderEveryPage = test.headerEvery;
    options.TitlesEveryPage = test.titlesEvery;
    options.ColumnNumberRow = test.columnNumbers;
    drawer.SetTableOptions(options);
    drawer.SetPageMetrics(Page(600, test.pageHeight, 10, 10, 50, 50));
    MeasuringContext context(100);
    drawer.PrepareForDC(context);
    EXPECT_EQ(drawer.PaginateRows(), static_cast<int>(test.starts.size()) - 1);
    EXPECT_EQ(RowStarts(drawer), test.starts);
  }
}

// Printable width 460: a column that does not fit after the page's first
// one starts a page; one wider than the page gets a page to itself.
TEST(TableDrawer, ColumnsAreSplitIntoHorizontalPages) {
  struct Case {
    const char* name;
    std::vector<int> dataLengths;  // characters of each column's data, 0: hidden
    std::vector<int> starts;
  };
  const Case cases[] = {
      {"all fit", {3, 10, 20}, {0, 3}},
      // 42, +110 = 152, +210 = 362, +210 = 572 > 460
      {"the fourth goes over", {3, 10, 20, 20}, {0, 3, 4}},
      {"a hidden column takes no space", {3, 10, 0, 20, 20}, {0, 4, 5}},
      {"a column wider than the page", {3, 50, 3}, {0, 1, 2, 3}},
      {"only a wide column", {50}, {0, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const int columns = static_cast<int>(test.dataLengths.size());
    GridData grid(columns, 2, 0, 1);
    for (int column = 0; column < columns; ++column) {
      const int length = test.dataLengths[static_cast<std::size_t>(column)];
      grid.SetColWidth(column, length > 0 ? 50 : 0);
      grid.SetCell(column, 1, std::string(static_cast<std::size_t>(length), 'x'));
    }
    grid.SetColWidth(columns - 1, 50);  // the last column is kept, hidden or not
    GridDrawer drawer(grid);
    UseTestFonts(drawer);
    drawer.SetPageMetrics(Page(500, 1000, 20, 20, 10, 10));
    MeasuringContext context(100);
    drawer.PrepareForDC(context);
    EXPECT_EQ(drawer.PaginateColumns(), static_cast<int>(test.starts.size()) - 1);
    EXPECT_EQ(ColumnStarts(drawer), test.starts);
  }
}

TEST(TableDrawer, TrailingHiddenColumnsAreDroppedOthersHidden) {
  GridData grid(5, 2, 0, 1);
  FillGrid(grid, {"A", "B", "C", "D", "E"}, 1);
  grid.SetColWidth(1, 0);
  grid.SetColWidth(3, 0);
  grid.SetColWidth(4, -1);
  GridDrawer drawer(grid);
  EXPECT_EQ(drawer.ColumnCount(), 3);
  EXPECT_EQ(drawer.RowCount(), 2);
  MeasuringContext context(100);
  drawer.PrepareForDC(context);
  EXPECT_EQ(drawer.ColumnWidth(1), 0);
  EXPECT_GT(drawer.ColumnWidth(2), 0);
  EXPECT_EQ(drawer.GetCellText(7, 1), "");
}

TEST(TableDrawer, LineWidthIsKeptWithinOneToTwelve) {
  GridData grid(1, 1, 0, 1);
  GridDrawer drawer(grid);
  const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {7, 7}, {12, 12}, {20, 12}};
  for (const auto& [given, kept] : cases) {
    SCOPED_TRACE(given);
    drawer.SetLineWidth(given);
    EXPECT_EQ(drawer.GetLineWidth(), kept);
    EXPECT_EQ(drawer.GetTableOptions().LineWidth, kept);
  }
}

TEST(TableDrawer, AtMostFiveHeaderLinesWithText) {
  GridData grid(2, 3, 0, 1);
  FillGrid(grid, {"A", "B"}, 2);
  GridDrawer drawer(grid);
  UseTestFonts(drawer);
  drawer.AddHeaderLine("", "");
  for (int line = 0; line < 7; ++line) drawer.AddHeaderLine("Left", "");
  MeasuringContext context(100);
  drawer.PrepareForDC(context);
  EXPECT_EQ(drawer.HeaderBand(), 5 * 16 + 2);
}

// ---- One page drawn into an image

namespace {

constexpr QRgb Black = 0xFF000000;
constexpr TColor TitleColour = 0x00FFCC99;  // RGB 99 CC FF

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

bool AnyDark(const QImage& image, const QRect& box) {
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (Dark(image, x, y)) return true;
  return false;
}

}  // namespace

TEST(TableDrawer, APageIsDrawnWithItsBandsLinesAndNumber) {
  GridData grid(3, 4, 0, 1);
  FillGrid(grid, {"No", Cp("Име|на лицето"), Cp("Сума")}, 3);
  GridDrawer drawer(grid);
  drawer.SetColumnAlignment(2, CellAlignment::Right);
  TableOptions options = DefaultTableOptions();
  options.LineWidth = 3;
  options.TitleColour = TitleColour;
  options.PageNumberPos = PageNumberPosition::BottomRight;
  options.NumberFirstPage = 1;
  drawer.SetTableOptions(options);
  drawer.SetPageMetrics(Page(600, 800, 40, 30, 20, 20));
  QImage page = PageImage(600, 800, 96);
  DrawOnImage(drawer, page, {{1, 1}}, true);
  const int x0 = 40, top = 20, line = 3, width = drawer.TableWidth();
  // The top line of the table is 3 pixels thick, the titles' ground under it.
  for (int y = top; y < top + line; ++y) EXPECT_EQ(page.pixel(x0 + 10, y), Black) << y;
  EXPECT_EQ(page.pixel(x0 + line + 1, top + line + 1), ColorFromTColor(TitleColour).rgb());
  EXPECT_EQ(page.pixel(x0 + width - line - 2, top + line + 1), ColorFromTColor(TitleColour).rgb());
  // The left line is 3 pixels wide; right of it the ground, left of it paper.
  EXPECT_EQ(page.pixel(x0 - 1, top + 5), qRgb(255, 255, 255));
  for (int x = x0; x < x0 + line; ++x) EXPECT_EQ(page.pixel(x, top + 5), Black) << x;
  // The rows lie on paper, not on the ground.
  const int rowsTop = top + drawer.TitlesBand();
  EXPECT_EQ(page.pixel(x0 + line + 1, rowsTop + line + 1), qRgb(255, 255, 255));
  // The bottom line, then the number right-aligned to the right margin two
  // body lines under it.
  const int bottom = rowsTop + 3 * drawer.RowPitch();
  EXPECT_EQ(page.pixel(x0 + 10, bottom), Black);
  EXPECT_EQ(page.pixel(x0 + 10, bottom + line - 1), Black);
  EXPECT_NE(page.pixel(x0 + 10, bottom + line), Black);
  const int numberTop = bottom + line + drawer.PageNumberBand();
  const int h = drawer.BodyTextHeight();
  EXPECT_TRUE(AnyDark(page, QRect(600 - 30 - 3 * h, numberTop, 3 * h, h)));
  EXPECT_FALSE(AnyDark(page, QRect(0, numberTop - h, 600 - 30 - 3 * h, 3 * h)));
  EXPECT_FALSE(AnyDark(page, QRect(600 - 30, 0, 30, 800)));
}

TEST(TableDrawer, AnOutsideHorizontalPageDrawsNothing) {
  GridData grid(2, 3, 0, 1);
  FillGrid(grid, {"A", "B"}, 2);
  GridDrawer drawer(grid);
  drawer.SetPageMetrics(Page(300, 400, 10, 10, 10, 10));
  QImage page = PageImage(300, 400, 96);
  DrawOnImage(drawer, page, {{1, 0}, {1, 2}}, true);
  EXPECT_FALSE(AnyDark(page, page.rect()));
}

// ---- Where the texts go

namespace {

using DrawnText = MeasuringContext::DrawnText;

// Two columns of 408 pixels that do not share a printable width of 580,
// 100 rows of "r"; the page 600 x 1000 with margins 10 left and right, 50
// at the top and the bottom.
class TextPlacement : public testing::Test {
 protected:
  TextPlacement() : grid(2, 2, 0, 1) {
    FillGrid(grid, {"A", "B"}, 100, {std::string(40, 'x'), "r"});
    grid.SetCell(1, 100, std::string(40, 'y'));
  }

  void Prepare(GridDrawer& drawer, const TableOptions& options) {
    UseTestFonts(drawer);
    drawer.SetTableOptions(options);
    drawer.SetPageMetrics(Page(600, 1000, 10, 10, 50, 50));
    drawer.PrepareForDC(context);
    drawer.PaginateRows();
    drawer.PaginateColumns();
  }

  std::vector<DrawnText> Draw(GridDrawer& drawer, int vertical, int horizontal) {
    context.texts.clear();
    drawer.DrawPage(vertical, horizontal, 0, 0);
    return context.texts;
  }

  // The drawn texts that are not table cells.
  static std::vector<DrawnText> Only(const std::vector<DrawnText>& texts, const std::vector<std::string>& wanted) {
    std::vector<DrawnText> found;
    for (const DrawnText& text : texts)
      if (std::find(wanted.begin(), wanted.end(), text.text) != wanted.end()) found.push_back(text);
    return found;
  }

  GridData grid;
  MeasuringContext context{100};
};

}  // namespace

// Page 3 holds 31 rows of 26 under titles of 30: its bottom line ends at
// 50 + 30 + 806 + 2 = 888, and a bottom number goes 40 lower.
TEST_F(TextPlacement, PageNumbersInTheirSixPlaces) {
  struct Case {
    uint8_t position;
    std::string text;
    int x, y;
  };
  const Case cases[] = {
      {PageNumberPosition::TopLeft, "3.", 10, 50},        {PageNumberPosition::TopCentre, "- 3 -", 275, 50},
      {PageNumberPosition::TopRight, "3.", 570, 50},      {PageNumberPosition::BottomLeft, "3.", 10, 928},
      {PageNumberPosition::BottomCentre, "- 3 -", 275, 928}, {PageNumberPosition::BottomRight, "3.", 570, 928},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.position));
    GridDrawer drawer(grid);
    TableOptions options = DefaultTableOptions();
    options.PageNumberPos = test.position;
    Prepare(drawer, options);
    ASSERT_EQ(drawer.HorizontalPageCount(), 2);
    ASSERT_EQ(drawer.RowsOnPage(3, drawer.RowPageStart(3)), 31);
    const std::vector<DrawnText> expected = {{test.text, test.x, test.y, 10}};
    EXPECT_EQ(Only(Draw(drawer, 3, 1), {test.text}), expected);
    EXPECT_EQ(Only(Draw(drawer, 3, 2), {test.text}), expected);
    EXPECT_TRUE(Only(Draw(drawer, 1, 1), {"1.", "- 1 -"}).empty());
  }
}

// Left texts on the first horizontal page, right texts right-aligned on the
// last, in the header font (8: 16 high, 8 wide a character).
TEST_F(TextPlacement, HeaderLinesSplitBetweenTheFirstAndLastHorizontalPage) {
  GridDrawer drawer(grid);
  drawer.AddHeaderLine("Left1", "Right1");
  drawer.AddHeaderLine("Left2", "R2");
  Prepare(drawer, DefaultTableOptions());
  const std::vector<std::string> header = {"Left1", "Right1", "Left2", "R2"};
  const std::vector<DrawnText> first = {{"Left1", 16, 50, 8}, {"Left2", 16, 66, 8}};
  EXPECT_EQ(Only(Draw(drawer, 1, 1), header), first);
  // The second page's table: 2 + 408 + 2 wide; its right end less line and
  // space is 10 + 412 - 2 - 4 = 416.
  const std::vector<DrawnText> last = {{"Right1", 416 - 48, 50, 8}, {"R2", 416 - 16, 66, 8}};
  EXPECT_EQ(Only(Draw(drawer, 1, 2), header), last);
  EXPECT_TRUE(Only(Draw(drawer, 2, 1), header).empty());
}

TEST_F(TextPlacement, ColumnNumbersSkipAHiddenColumn) {
  GridData numbered(4, 2, 0, 1);
  FillGrid(numbered, {"A", "B", "C", "D"}, 1, {"r", "r", "r", "r"});
  numbered.SetColWidth(1, 0);
  GridDrawer drawer(numbered);
  TableOptions options = DefaultTableOptions();
  options.ColumnNumberRow = 1;
  Prepare(drawer, options);
  std::vector<std::string> drawn;
  for (const DrawnText& text : Draw(drawer, 1, 1))
    if (text.text != "r") drawn.push_back(text.text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "C", "D", "1", "3", "4"}));
}

TEST(DrawCellText, TrimsCutsAndAligns) {
  struct Case {
    const char* name;
    std::string text;
    int alignment;
    DrawnText drawn;
  };
  // A box 35 wide and 40 high at (100, 0), indent 4, the font 10: a
  // character is 10 wide and a line 20 high.
  const Case cases[] = {
      {"left", " \tabc\r\n", CellAlignment::Left, {"abc", 104, 10, 10}},
      {"cut at the right", "abcdef", CellAlignment::Left, {"abc", 104, 10, 10}},
      {"right", "ab", CellAlignment::Right, {"ab", 111, 10, 10}},
      {"centre, no indent", "ab", CellAlignment::Centre, {"ab", 107, 10, 10}},
      {"letters above 127 stay", Cp(" име "), CellAlignment::Left, {Cp("име"), 104, 10, 10}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MeasuringContext context(100);
    context.SelectFont(Font("Body", 10));
    DrawCellText(context, 100, 0, 35, 40, test.text, test.alignment, 4);
    EXPECT_EQ(context.texts, std::vector<DrawnText>{test.drawn});
  }
}

TEST(DrawMultiLineText, EachLineMovesDownByTheTextHeight) {
  MeasuringContext context(100);
  context.SelectFont(Font("Titles", 12));
  DrawMultiLineText(context, 0, 10, 100, 30, "One| two |", CellAlignment::Left, 2);
  EXPECT_EQ(context.texts, (std::vector<DrawnText>{{"One", 2, 13, 12}, {"two", 2, 37, 12}}));
}

// The preview lays the renderer out again at the screen's scale without
// paginating: each page still shows the rows the printer prints on it.
TEST(TableDrawer, APageDrawsTheRowsOfTheLatestPagination) {
  GridData grid(1, 2, 0, 1);
  FillGrid(grid, {"A"}, 100);
  GridDrawer drawer(grid);
  UseTestFonts(drawer);
  drawer.SetPageMetrics(Page(600, 1000, 10, 10, 50, 50));
  MeasuringContext context(100);
  drawer.PrepareForDC(context);
  ASSERT_EQ(drawer.PaginateRows(), 4);
  drawer.PaginateColumns();
  drawer.SetBodyFont(Font("Body", 5));  // more rows would fit now
  drawer.PrepareForDC(context);
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    context.texts.clear();
    drawer.DrawPage(page, 1, 0, 0);
    std::vector<std::string> rows;
    for (const DrawnText& text : context.texts)
      if (text.fontSize == 5 && text.text.back() != '.') rows.push_back(text.text);
    std::vector<std::string> expected;
    for (int row = drawer.RowPageStart(page); row < drawer.RowPageStart(page + 1); ++row)
      expected.push_back(std::to_string(row));
    EXPECT_EQ(rows, expected);
    if (page == 5) {
      EXPECT_TRUE(rows.empty());
    }
  }
}
