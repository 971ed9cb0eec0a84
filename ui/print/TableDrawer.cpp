/*
 * Lays out and draws a text table across printed pages. PrepareForDC measures the text heights and
 * column widths on a device context and must run before the paginators. PaginateRows and
 * PaginateColumns split the data rows and the shown columns into vertical and horizontal pages,
 * and DrawPage then draws from those page starts. Row 0 is the title row, so data rows start at 1.
 * Each band height serves both the row counter and the drawer, so a page counts the same space it
 * draws. GridDrawer supplies a grid's cells and hides its zero-width columns.
 */
#include "ui/print/TableDrawer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "ui/kit/GridData.h"
#include "ui/print/DeviceContext.h"
#include "ui/widgets/MultiLineText.h"

namespace {

// Every table line is filled in this colour.
constexpr TColor LineColour = 0x00000000;
// A '|' in a column title splits it into lines; for example, "Net|sum" takes two title lines.
constexpr char TitleLineBreak = '|';

// Every value from TopLeft to TopRight counts as a top position, as does every value from
// BottomLeft to BottomRight for the bottom check below.
bool IsTopPosition(int position) {
  return position >= PageNumberPosition::TopLeft && position <= PageNumberPosition::TopRight;
}

bool IsBottomPosition(int position) {
  return position >= PageNumberPosition::BottomLeft && position <= PageNumberPosition::BottomRight;
}

}  // namespace

// All fonts start as the same default, so DiffersFromBody is false for each of them until one is
// changed.
TableDrawer::TableDrawer() : options_(DefaultTableOptions()) { fonts_.fill(DefaultFontSpec()); }

// Negative counts become 0. Each column is reset to its default alignment and visibility, so
// SetSize must come before the per-column setters.
void TableDrawer::SetSize(int columns, int rows) {
  columnCount_ = std::max(columns, 0);
  rowCount_ = std::max(rows, 0);
  columns_.assign(static_cast<std::size_t>(columnCount_), Column{});
}

void TableDrawer::SetTableOptions(const TableOptions& options) {
  options_ = options;
  SetLineWidth(options.LineWidth);
}

// Out-of-range widths are clamped, and options_ keeps the clamped value so later reads agree with
// what is drawn.
void TableDrawer::SetLineWidth(int width) {
  lineWidth_ = std::clamp(width, MinTableLineWidth, MaxTableLineWidth);
  options_.LineWidth = static_cast<uint8_t>(lineWidth_);
}

// An index outside 0 to columnCount_ - 1 is ignored, here and in SetColumnVisible.
void TableDrawer::SetColumnAlignment(int column, int alignment) {
  if (column >= 0 && column < columnCount_) columns_[static_cast<std::size_t>(column)].alignment = static_cast<uint8_t>(alignment);
}

void TableDrawer::SetColumnVisible(int column, bool visible) {
  if (column >= 0 && column < columnCount_) columns_[static_cast<std::size_t>(column)].hidden = !visible;
}

void TableDrawer::AddHeaderLine(std::string_view left, std::string_view right) {
  // Lines past MaxHeaderLines are dropped, as are lines with both sides empty.
  if (static_cast<int>(headerLines_.size()) >= MaxHeaderLines || (left.empty() && right.empty())) return;
  headerLines_.push_back({std::string(left), std::string(right)});
}

// ---- Layout

void TableDrawer::PrepareForDC(DeviceContext& context) {
  // The context is kept for MeasureColumn and all drawing. DrawPage does nothing until it is set.
  context_ = &context;
  const SelectedFont body(context, fonts_[PrintFont::Body]);
  // Each font is selected in turn and its line height recorded, so the band heights below need no
  // context.
  for (int font = 0; font < PrintFont::Count; ++font) {
    const SelectedFont selected(context, fonts_[static_cast<std::size_t>(font)]);
    textHeights_[static_cast<std::size_t>(font)] = context.TextHeight();
  }
  // Horizontal cell padding is at least 1 device unit even when the option is 0; vertical padding
  // may be 0.
  extraH_ = std::max(context.HundredthsToDeviceX(options_.ExtraHSpace), 1);
  extraV_ = context.HundredthsToDeviceY(options_.ExtraVSpace);
  // The height of the text box for one cell. With row lines, the padding is added both above and
  // below the text.
  rowHeight_ = extraV_ + BodyTextHeight() + (options_.HorizontalLines ? extraV_ : 0);
  titleLines_ = 1;
  // The left border line, then each shown column adds its width plus one line. For example, line
  // width 2 with columns 100 and 50 wide gives 2 + 102 + 52 = 156.
  tableWidth_ = lineWidth_;
  for (int column = 0; column < columnCount_; ++column) {
    Column& shown = columns_[static_cast<std::size_t>(column)];
    if (shown.hidden) continue;
    titleLines_ = std::max(titleLines_, CountTextLines(GetCellText(column, 0), TitleLineBreak));
    shown.width = MeasureColumn(column);
    tableWidth_ += shown.width + lineWidth_;
  }
}

// The title in the titles font, the data cells in the body font in which
// they are drawn.
int TableDrawer::MeasureColumn(int column) {
  DeviceContext& context = *context_;
  int widest = 0;
  {
    const SelectedFont titles(context, fonts_[PrintFont::Titles]);
    widest = MaxLineWidth(GetCellText(column, 0), TitleLineBreak,
                          [&context](std::string_view line) { return context.TextWidth(line); });
  }
  // Data rows start at 1, because row 0 is the title row measured above.
  for (int row = 1; row < rowCount_; ++row) widest = std::max(widest, context.TextWidth(GetCellText(column, row)));
  // Padding on both sides; for example, a widest text of 300 with extraH_ 20 gives 340.
  return widest + 2 * extraH_;
}

int TableDrawer::ColumnWidth(int column) const {
  return column >= 0 && column < columnCount_ ? columns_[static_cast<std::size_t>(column)].width : 0;
}

// The page number takes two lines of body text in height.
int TableDrawer::PageNumberBand() const { return 2 * BodyTextHeight(); }

int TableDrawer::HeaderBand() const {
  if (headerLines_.empty()) return 0;
  // For example, 3 lines, a header font height of 50 and extraV_ of 10 give 160.
  return static_cast<int>(headerLines_.size()) * textHeights_[PrintFont::Header] + extraV_;
}

int TableDrawer::TitlesBand() const {
  return 2 * extraV_ + lineWidth_ + titleLines_ * textHeights_[PrintFont::Titles];
}

int TableDrawer::ColumnNumberBand() const { return 2 * extraV_ + lineWidth_ + textHeights_[PrintFont::Titles]; }

int TableDrawer::RowPitch() const {
  if (options_.HorizontalLines) return 2 * extraV_ + lineWidth_ + BodyTextHeight();
  return extraV_ + BodyTextHeight();
}

bool TableDrawer::Numbered(int page) const {
  // Page 1 carries a number only when NumberFirstPage is set.
  return options_.PageNumberPos != PageNumberPosition::None && (page > 1 || options_.NumberFirstPage);
}

int TableDrawer::RowsOnPage(int page, int /*firstRow*/) const {
  // The printable height minus every band the page carries, and one line for the table's closing
  // border. For example, 1000 units left at a pitch of 62 hold 16 rows. A result of 0 or less
  // still gives 1 row, so pagination always moves forward.
  int space = metrics_.PageHeight - metrics_.TopMargin - metrics_.BottomMargin;
  if (Numbered(page)) space -= PageNumberBand();
  if (page == 1 || options_.HeaderEveryPage) space -= HeaderBand();
  if (page == 1 || options_.TitlesEveryPage) space -= TitlesBand();
  if (options_.ColumnNumberRow) space -= ColumnNumberBand();
  space -= lineWidth_;
  const int pitch = RowPitch();
  const int rows = pitch > 0 ? space / pitch : 0;
  return rows > 0 ? rows : 1;
}

// Records each page's first row, starting at data row 1, and ends with rowCount_ so page p covers
// rows [starts[p-1], starts[p]). With rowCount_ 51 and 20 rows a page, the starts are 1, 21, 41,
// 51, which gives 3 pages. An empty table still gives one page.
int TableDrawer::PaginateRows() {
  rowPageStarts_.clear();
  int start = 1;
  int page = 1;
  for (;; ++page) {
    rowPageStarts_.push_back(start);
    const int rows = RowsOnPage(page, start);
    if (start + rows >= rowCount_) break;
    start += rows;
  }
  rowPageStarts_.push_back(rowCount_);
  verticalPages_ = page;
  return verticalPages_;
}

// A column that does not fit after the page's first one begins a new page;
// one wider than the page gets a page to itself.
int TableDrawer::PaginateColumns() {
  // `used` counts the left border. The first shown column on a page adds its width and two lines,
  // and each later one adds its width and one line. With a printable width of 1000, lines of 2 and
  // columns 600, 300 and 200 wide, the third column reaches 1108 and starts page 2, so the starts
  // are 0, 2, 3.
  const int printable = metrics_.PageWidth - metrics_.LeftMargin - metrics_.RightMargin;
  columnPageStarts_.assign(1, 0);
  int used = 0;
  bool pageEmpty = true;
  for (int column = 0; column < columnCount_; ++column) {
    const Column& shown = columns_[static_cast<std::size_t>(column)];
    if (shown.hidden) continue;
    if (pageEmpty) {
      used = shown.width + 2 * lineWidth_;
      pageEmpty = false;
      continue;
    }
    used += shown.width + lineWidth_;
    if (used > printable) {
      columnPageStarts_.push_back(column);
      used = shown.width + 2 * lineWidth_;
    }
  }
  columnPageStarts_.push_back(columnCount_);
  horizontalPages_ = static_cast<int>(columnPageStarts_.size()) - 1;
  return horizontalPages_;
}

int TableDrawer::RowPageStart(int page) const {
  // A page outside the recorded range gives rowCount_, which makes its row range empty.
  return page >= 1 && page <= static_cast<int>(rowPageStarts_.size()) ? rowPageStarts_[static_cast<std::size_t>(page - 1)]
                                                                       : rowCount_;
}

int TableDrawer::ColumnPageStart(int page) const {
  return page >= 1 && page <= static_cast<int>(columnPageStarts_.size())
             ? columnPageStarts_[static_cast<std::size_t>(page - 1)]
             : columnCount_;
}

// ---- Drawing

void TableDrawer::DrawPage(int verticalPage, int horizontalPage, int xOffset, int yOffset) {
  if (!context_ || horizontalPage < 1 || horizontalPage > horizontalPages_) return;
  // The page's column range [first, end), and whether it is the first or last horizontal page. The
  // header texts depend on the last two.
  const PageColumns columns{ColumnPageStart(horizontalPage), ColumnPageStart(horizontalPage + 1), horizontalPage == 1,
                            horizontalPage == horizontalPages_};
  // Replaces the whole-table width from PrepareForDC with this page's width, which the lines,
  // fills and header texts use.
  tableWidth_ = WidthOfColumns(columns.first, columns.end);
  const int x0 = xOffset + metrics_.LeftMargin;
  int y = yOffset + metrics_.TopMargin;
  // The body font stays selected for the whole page. Bands switch to their own font only when it
  // differs.
  const SelectedFont body(*context_, fonts_[PrintFont::Body]);
  const bool numbered = Numbered(verticalPage);
  if (numbered && IsTopPosition(options_.PageNumberPos)) {
    DrawPageNumber(verticalPage, xOffset, y);
    y += PageNumberBand();
  }
  // Bands stack downwards, and each drawer returns the height that RowsOnPage subtracted for it.
  if (!headerLines_.empty() && (verticalPage == 1 || options_.HeaderEveryPage)) y += DrawHeaderLines(columns, x0, y);
  if (verticalPage == 1 || options_.TitlesEveryPage) y += DrawTitleBand(columns, x0, y, false);
  if (options_.ColumnNumberRow) y += DrawTitleBand(columns, x0, y, true);
  // The rows are those of the latest pagination, so that the preview,
  // drawn at the screen's scale, shows the rows the printer prints.
  const bool paginated = verticalPage >= 1 && verticalPage <= verticalPages_;
  const int first = paginated ? RowPageStart(verticalPage) : rowCount_;
  const int end = paginated ? RowPageStart(verticalPage + 1) : rowCount_;
  // With row lines, each DrawRow draws its own top line. Without them, one line above the first
  // row closes the top.
  if (!options_.HorizontalLines) {
    HorizontalLine(x0, y, tableWidth_);
    y += lineWidth_;
  }
  for (int row = first; row < end; ++row) y += DrawRow(columns, row, x0, y);
  HorizontalLine(x0, y, tableWidth_);
  y += lineWidth_;
  // The bottom number is placed one page-number band below the closing line.
  if (numbered && IsBottomPosition(options_.PageNumberPos)) DrawPageNumber(verticalPage, xOffset, y + PageNumberBand());
}

// Width of the shown columns in [first, end), with the same border count as PrepareForDC.
int TableDrawer::WidthOfColumns(int first, int end) const {
  int width = lineWidth_;
  for (int column = first; column < end; ++column) {
    const Column& shown = columns_[static_cast<std::size_t>(column)];
    if (!shown.hidden) width += shown.width + lineWidth_;
  }
  return width;
}

bool TableDrawer::DiffersFromBody(int font) const {
  // Compares the raw bytes of the two specs. When they match, the band keeps the body font already
  // selected.
  return std::memcmp(&fonts_[static_cast<std::size_t>(font)], &fonts_[PrintFont::Body], sizeof(FontSpec)) != 0;
}

// A line of the table is L one-pixel lines next to each other: one block
// L pixels thick.
void TableDrawer::HorizontalLine(int x, int y, int width) const { context_->FillRect(x, y, width, lineWidth_, LineColour); }

// The vertical counterpart of HorizontalLine: a block lineWidth_ wide.
void TableDrawer::VerticalLine(int x, int y, int height) const { context_->FillRect(x, y, lineWidth_, height, LineColour); }

// Every horizontal page of a vertical page carries the same number.
void TableDrawer::DrawPageNumber(int page, int xOffset, int y) const {
  const int position = options_.PageNumberPos;
  const bool centred = position == PageNumberPosition::TopCentre || position == PageNumberPosition::BottomCentre;
  const bool right = position == PageNumberPosition::TopRight || position == PageNumberPosition::BottomRight;
  // A centred number reads "- 3 -"; any other position reads "3.".
  const std::string text = centred ? "- " + std::to_string(page) + " -" : std::to_string(page) + ".";
  const int printable = metrics_.PageWidth - metrics_.LeftMargin - metrics_.RightMargin;
  const int width = context_->TextWidth(text);
  int x = xOffset + metrics_.LeftMargin;
  // The width is measured in the font selected at the time. For example, a printable width of 4000
  // and text 100 wide put a right number at 3900 and a centred one at 1950 past the left margin.
  if (right) x += printable - width;
  if (centred) x += (printable - width) / 2;
  context_->DrawText(x, y, text);
}

// Left texts on the first horizontal page, right texts on the last.
int TableDrawer::DrawHeaderLines(const PageColumns& columns, int x0, int y) const {
  std::optional<SelectedFont> font;
  if (DiffersFromBody(PrintFont::Header)) font.emplace(*context_, fonts_[PrintFont::Header]);
  const int lineHeight = textHeights_[PrintFont::Header];
  for (std::size_t i = 0; i < headerLines_.size(); ++i) {
    const int top = y + static_cast<int>(i) * lineHeight;
    const HeaderLine& line = headerLines_[i];
    // Inset by the border and the padding, so the text lines up with the first cell's text.
    if (columns.firstPage) context_->DrawText(x0 + lineWidth_ + extraH_, top, line.left);
    if (columns.lastPage) {
      // The right text ends where the last cell's text area ends.
      const int right = x0 + tableWidth_ - lineWidth_ - extraH_;
      context_->DrawText(right - context_->TextWidth(line.right), top, line.right);
    }
  }
  return HeaderBand();
}

// The column titles, or with `numbers` the row of column numbers (which
// skip the index of a hidden column), in the titles font.
int TableDrawer::DrawTitleBand(const PageColumns& columns, int x0, int y, bool numbers) const {
  std::optional<SelectedFont> font;
  if (DiffersFromBody(PrintFont::Titles)) font.emplace(*context_, fonts_[PrintFont::Titles]);
  const int height = numbers ? ColumnNumberBand() : TitlesBand();
  // The number row is filled over its full rectangle. The title band is filled from inside its
  // left and top lines, tableWidth_ minus two lines wide.
  if (options_.ColouredTitles && numbers) context_->FillRect(x0, y, tableWidth_, height, options_.TitleColour);
  if (options_.ColouredTitles && !numbers)
    context_->FillRect(x0 + lineWidth_, y + lineWidth_, tableWidth_ - 2 * lineWidth_, height, options_.TitleColour);
  HorizontalLine(x0, y, tableWidth_);
  DrawCells(columns, x0, y, height, [&](int column, int x, const Column& shown) {
    // Numbers come from the column index plus 1, so index 0 prints "1".
    if (numbers)
      DrawCellText(*context_, x, y + lineWidth_, shown.width, rowHeight_, std::to_string(column + 1),
                   CellAlignment::Centre, extraH_);
    else
      DrawMultiLineText(*context_, x, y + lineWidth_, shown.width, rowHeight_, GetCellText(column, 0),
                        CellAlignment::Centre, extraH_);
  });
  return height;
}

int TableDrawer::DrawRow(const PageColumns& columns, int row, int x0, int y) const {
  // With row lines, the row's top line is drawn first and the text starts below it. The return
  // value is RowPitch, the same step RowsOnPage divides by.
  const int pitch = RowPitch();
  int top = y;
  if (options_.HorizontalLines) {
    HorizontalLine(x0, y, tableWidth_);
    top += lineWidth_;
  }
  DrawCells(columns, x0, y, pitch, [&](int column, int x, const Column& shown) {
    DrawCellText(*context_, x, top, shown.width, rowHeight_, GetCellText(column, row), shown.alignment, extraH_);
  });
  return pitch;
}

// A vertical line of the height before each shown column of the page and
// after the last one; the cell between the lines is drawn by `drawCell`
// (column, the cell's left edge, the column).
void TableDrawer::DrawCells(const PageColumns& columns, int x0, int y, int height,
                            const std::function<void(int, int, const Column&)>& drawCell) const {
  // Hidden columns add neither a line nor width, so the page's shown columns sit next to each
  // other.
  int x = x0;
  for (int column = columns.first; column < columns.end; ++column) {
    const Column& shown = columns_[static_cast<std::size_t>(column)];
    if (shown.hidden) continue;
    VerticalLine(x, y, height);
    x += lineWidth_;
    drawCell(column, x, shown);
    x += shown.width;
  }
  VerticalLine(x, y, height);
}

// ---- The grid's renderer

GridDrawer::GridDrawer(const GridData& grid) : grid_(grid) {
  // Finds the last column with a positive width. Columns after it are dropped, and zero-width ones
  // before it are hidden; widths 50, 0, 40, 0 give 3 columns with column 1 hidden.
  int last = -1;
  for (int column = 0; column < grid.ColCount(); ++column)
    if (grid.ColWidth(column) > 0) last = column;
  SetSize(last + 1, grid.RowCount());
  for (int column = 0; column <= last; ++column)
    if (grid.ColWidth(column) <= 0) SetColumnVisible(column, false);
}

// Row 0 of the grid supplies the column titles, and rows from 1 on the data.
std::string_view GridDrawer::GetCellText(int column, int row) const { return grid_.Cell(column, row); }
