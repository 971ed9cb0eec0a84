#pragma once
// The table page renderer. A table is a row of column titles (row 0, each
// title split into lines by '|') and data rows 1..n. The renderer splits
// the rows into vertical pages and the columns into horizontal pages that
// fit the printable area, repeats the titles (and optionally the header
// lines and a row of column numbers) on the pages, numbers the pages,
// frames the cells with lines of a chosen width and fills the titles with a
// chosen colour. It works in the units of the device context it is
// prepared for.
//
// The calling order: construct, set the alignments, header lines, fonts,
// options and page metrics, then PrepareForDC, PaginateRows and
// PaginateColumns, then DrawPage for any pages. Whenever the device, the
// fonts, the options or the metrics change, prepare and paginate again.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StoredFont.h"
#include "ui/print/PrintSettings.h"
#include "ui/print/TableOptions.h"

class DeviceContext;
class GridData;

// The page in device units; the margins are measured from the edges of the
// area the device can draw on.
struct PageMetrics {
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
};

class TableDrawer {
 public:
  static constexpr int MaxHeaderLines = 5;

  TableDrawer();
  virtual ~TableDrawer() = default;
  TableDrawer(const TableDrawer&) = delete;
  TableDrawer& operator=(const TableDrawer&) = delete;

  // The text of a cell, valid while the cell is unchanged.
  virtual std::string_view GetCellText(int column, int row) const = 0;

  // ---- Configuration
  // Both counts, and a fresh column table: widths 0, left aligned, shown.
  void SetSize(int columns, int rows);
  int ColumnCount() const { return columnCount_; }
  int RowCount() const { return rowCount_; }
  void SetPageMetrics(const PageMetrics& metrics) { metrics_ = metrics; }
  PageMetrics GetPageMetrics() const { return metrics_; }
  // The line width follows the options.
  void SetTableOptions(const TableOptions& options);
  const TableOptions& GetTableOptions() const { return options_; }
  int GetLineWidth() const { return lineWidth_; }
  // Kept within MinTableLineWidth..MaxTableLineWidth; the options take it too.
  void SetLineWidth(int width);
  // Both ignore a column outside the table.
  void SetColumnAlignment(int column, int alignment);
  void SetColumnVisible(int column, bool visible);
  // Nothing when MaxHeaderLines exist or both texts are empty. Texts are
  // Windows-1251; an empty one is none.
  void AddHeaderLine(std::string_view left, std::string_view right);
  void SetBodyFont(const FontSpec& font) { fonts_[PrintFont::Body] = font; }
  void SetTitlesFont(const FontSpec& font) { fonts_[PrintFont::Titles] = font; }
  void SetHeaderFont(const FontSpec& font) { fonts_[PrintFont::Header] = font; }
  void SetSectionsFont(const FontSpec& font) { fonts_[PrintFont::Sections] = font; }
  void SetFooterFont(const FontSpec& font) { fonts_[PrintFont::Footer] = font; }

  // ---- Layout on a device
  // Measures the fonts, the spaces and the columns on the context, which
  // the renderer keeps and later draws on.
  void PrepareForDC(DeviceContext& context);
  DeviceContext* PreparedContext() const { return context_; }
  int PaginateRows();
  int PaginateColumns();
  int VerticalPageCount() const { return verticalPages_; }
  int HorizontalPageCount() const { return horizontalPages_; }
  // The first row of a vertical page, or the first column of a horizontal
  // page; page count + 1 gives the row or column count. 1-based pages.
  int RowPageStart(int page) const;
  int ColumnPageStart(int page) const;
  // The rows that fit a vertical page starting at the row; at least 1.
  int RowsOnPage(int page, int firstRow) const;

  // ---- Measures, in device units (valid after PrepareForDC)
  int ColumnWidth(int column) const;
  int TableWidth() const { return tableWidth_; }
  int RowHeight() const { return rowHeight_; }
  int BodyTextHeight() const { return textHeights_[PrintFont::Body]; }
  int TitleLineCount() const { return titleLines_; }
  int PageNumberBand() const;
  int HeaderBand() const;
  int TitlesBand() const;
  int ColumnNumberBand() const;
  int RowPitch() const;

  // Draws a page with its top-left corner at the offsets, with the rows
  // and columns the latest pagination gave it: nothing for a horizontal
  // page outside the counts; a vertical page beyond the count gets its
  // bands and no rows.
  void DrawPage(int verticalPage, int horizontalPage, int xOffset, int yOffset);

 private:
  struct Column {
    int width = 0;
    uint8_t alignment = 0;
    bool hidden = false;
  };
  struct HeaderLine {
    std::string left;
    std::string right;
  };
  // The columns of one horizontal page and where the page lies.
  struct PageColumns {
    int first = 0;
    int end = 0;
    bool firstPage = false;
    bool lastPage = false;
  };

  bool Numbered(int page) const;
  bool DiffersFromBody(int font) const;
  int MeasureColumn(int column);
  int WidthOfColumns(int first, int end) const;
  void HorizontalLine(int x, int y, int width) const;
  void VerticalLine(int x, int y, int height) const;
  void DrawPageNumber(int page, int xOffset, int y) const;
  int DrawHeaderLines(const PageColumns& columns, int x0, int y) const;
  int DrawTitleBand(const PageColumns& columns, int x0, int y, bool numbers) const;
  int DrawRow(const PageColumns& columns, int row, int x0, int y) const;
  void DrawCells(const PageColumns& columns, int x0, int y, int height,
                 const std::function<void(int, int, const Column&)>& drawCell) const;

  int columnCount_ = 0;
  int rowCount_ = 0;
  DeviceContext* context_ = nullptr;
  int titleLines_ = 1;
  std::array<int, PrintFont::Count> textHeights_{};
  int rowHeight_ = 0;
  int tableWidth_ = 0;
  int lineWidth_ = 2;
  int extraV_ = 2;
  int extraH_ = 4;
  std::array<FontSpec, PrintFont::Count> fonts_{};
  std::vector<HeaderLine> headerLines_;
  PageMetrics metrics_;
  TableOptions options_;
  std::vector<Column> columns_;
  int verticalPages_ = 0;
  std::vector<int> rowPageStarts_;
  int horizontalPages_ = 0;
  std::vector<int> columnPageStarts_;
};

// The renderer of a grid: row 0 holds the column titles. Columns after the
// last one of width above 0 are dropped; any other column of width 0 or
// less is hidden.
class GridDrawer : public TableDrawer {
 public:
  explicit GridDrawer(const GridData& grid);
  std::string_view GetCellText(int column, int row) const override;

 private:
  const GridData& grid_;
};
