/*
 * Builds the whole text of a grid's file in memory and then writes it at once. Header rows are
 * split by caption lines, and data rows are written cell by cell. GetTextLine and MaxRowLineCount
 * split the '|'-separated captions.
 */
#include "ui/widgets/GridCsvFile.h"

#include <algorithm>

#include "core/FileUtils.h"
#include "ui/kit/GridData.h"
#include "ui/widgets/MultiLineText.h"

namespace {

constexpr char LineBreak = '|';
constexpr char Separator = ';';
constexpr std::string_view LineEnd = "\r\n";
// Column 0 holds the running numbers, which the file leaves out.
constexpr int FirstWrittenColumn = 1;

// One text line: the texts the function gives for the written columns.
template <class CellText>
void AppendLine(std::string& text, const GridData& grid, CellText cellText) {
  for (int column = FirstWrittenColumn; column < grid.ColCount(); ++column) {
    if (column > FirstWrittenColumn) text += Separator;
    text += cellText(column);
  }
  text += LineEnd;
}

// A header row gives one text line per caption line: the k-th lines of its
// cells.
void AppendHeaderRow(std::string& text, const GridData& grid, int row) {
  const int lines = MaxRowLineCount(grid, row);
  // A cell with fewer lines than the row's most gives an empty field on the extra lines. Hidden
  // columns are written too, but only the shown ones set the line count.
  for (int line = 0; line < lines; ++line)
    AppendLine(text, grid, [&](int column) {
      return GetTextLine(grid.Cell(column, row), line).value_or(std::string_view());
    });
}

void AppendDataRow(std::string& text, const GridData& grid, int row) {
  AppendLine(text, grid, [&](int column) -> std::string_view { return grid.Cell(column, row); });
}

}  // namespace

int MaxRowLineCount(const GridData& grid, int row) {
  int lines = 1;
  for (int column = 0; column < grid.ColCount(); ++column)
    if (grid.ColWidth(column) > 0) lines = std::max(lines, CountTextLines(grid.Cell(column, row), LineBreak));
  return lines;
}

std::optional<std::string_view> GetTextLine(std::string_view text, int n) {
  if (n < 0) return std::nullopt;
  std::size_t start = 0;
  for (int line = 0; line < n; ++line) {
    const std::size_t next = text.find(LineBreak, start);
    if (next == std::string_view::npos) return std::nullopt;
    start = next + 1;
  }
  // Example: "a|b|c" with n 1 gives "b", and with n 3 nothing. The last line ends at the text's
  // end, so "a|" with n 1 gives an empty line.
  const std::size_t end = std::min(text.find(LineBreak, start), text.size());
  return text.substr(start, end - start);
}

bool WriteGridCsvFile(const GridData* grid, const std::string& path) {
  if (!grid) return false;
  std::string text;
  for (int row = 0; row < grid->RowCount(); ++row) {
    if (row < grid->FixedRows())
      AppendHeaderRow(text, *grid, row);
    else
      AppendDataRow(text, *grid, row);
  }
  // A nonzero result from SafeWriteUserFile counts as written.
  return SafeWriteUserFile(path, text.data(), static_cast<int64_t>(text.size())) != 0;
}
