/*
 * Splits a text on a separator into trimmed lines, then measures or draws them: MaxLineWidth hands
 * each line to a measuring function, DrawTextLines places each '|' line with LineX, and
 * DrawMultiLineCell fills a grid cell and passes its text on. CountTextLines counts separators
 * directly, so for "a|" it gives 2 while SplitLines yields one line.
 */
#include "ui/widgets/MultiLineText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "core/TextChars.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/UiText.h"

namespace {

constexpr char LineBreak = '|';

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlankChar(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlankChar(line.back())) line.remove_suffix(1);
  return line;
}

// The trimmed lines; a separator at the very end starts no line.
std::vector<std::string_view> SplitLines(std::string_view text, char separator) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // An empty text gives no lines, and "a||b" gives an empty middle line.
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    lines.push_back(Trimmed(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

int LineX(int left, int right, int indent, int width, int alignment) {
  if (alignment == AlignLinesCentre) {
    // With left 0, right 100 and a width of 60, x is 20; a width of 120 gives -10, so the line
    // starts at left + indent.
    const int x = left + (right - left - width) / 2;
    return x < left ? left + indent : x;
  }
  // Right-aligned lines ignore the indent.
  if (alignment == AlignLinesRight) return right - width - 4;
  return left + indent;
}

}  // namespace

int CountTextLines(std::string_view text, char separator) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), separator));
}

int MaxLineWidth(const QFontMetrics& metrics, std::string_view text, char separator) {
  return MaxLineWidth(text, separator,
                      [&metrics](std::string_view line) { return metrics.horizontalAdvance(ToQString(line)); });
}

int MaxLineWidth(std::string_view text, char separator, const std::function<int(std::string_view)>& measure) {
  int widest = 0;
  for (const std::string_view line : SplitLines(text, separator)) widest = std::max(widest, measure(line));
  return widest;
}

void DrawTextLines(QPainter& painter, int left, int right, int indent, int top, std::string_view text, int lineHeight,
                   int alignment) {
  int y = top;
  for (const std::string_view line : SplitLines(text, LineBreak)) {
    if (!line.empty()) {
      const QString shown = ToQString(line);
      // The width comes from the painter's current font.
      DrawTextTopLeft(painter, LineX(left, right, indent, painter.fontMetrics().horizontalAdvance(shown), alignment), y,
                      shown);
    }
    y += lineHeight;
  }
}

void DrawMultiLineCell(QPainter& painter, const GridData& grid, int column, int row, const QRect& rect, int lineHeight,
                       int alignment) {
  // The fill comes first, so the text lands on a fresh rectangle.
  painter.fillRect(rect, painter.brush());
  DrawTextLines(painter, rect.left(), rect.left() + rect.width(), 2, rect.top() + 2, grid.Cell(column, row), lineHeight,
                alignment);
}
