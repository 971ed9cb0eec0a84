/*
 * Builds the export text row by row into one string.
 */
#include "ui/widgets/GridExportText.h"

#include <algorithm>

#include "ui/kit/GridData.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AppendRow(std::string& text, const GridData& grid, int row, char separator) {
  const std::size_t lineStart = text.size();
  for (int column = grid.FixedCols(); column < grid.ColCount(); ++column) {
    if (column > grid.FixedCols()) text += separator;
    text += grid.Cell(column, row);
  }
  // Only this row's text from lineStart on is scanned, so a '|' in the title is kept.
  std::replace(text.begin() + static_cast<std::ptrdiff_t>(lineStart), text.end(), '|', ' ');
  text += LineEnd;
}

}  // namespace

std::string BuildGridExportText(const GridData& grid, char separator, std::string_view title) {
  std::string text;
  if (!title.empty()) {
    text += title;
    text += LineEnd;
  }
  for (int row = 0; row < grid.RowCount(); ++row) AppendRow(text, grid, row, separator);
  return text;
}
