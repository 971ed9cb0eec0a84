#include "ui/widgets/GridColumns.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "ui/kit/UiText.h"
#include "ui/widgets/MultiLineText.h"

namespace {

constexpr int MinimumWidth = 20;

QString CharText(int code) { return ToQString(std::string(1, char(code))); }

// True when every digit has the advance of '0' and kerns with every other
// character as '0' does: then a text's width does not depend on which
// digits it holds. Measured once per font.
bool DigitsMeasureAlike(const QFont& font) {
  static QHash<QString, bool> verdicts;
  const auto known = verdicts.constFind(font.key());
  if (known != verdicts.constEnd()) return *known;
  const QFontMetricsF metrics(font);
  const QString zero = QStringLiteral("0");
  bool alike = true;
  for (char digit = '1'; alike && digit <= '9'; ++digit) {
    const QString other(QChar::fromLatin1(digit));
    alike = metrics.horizontalAdvance(other) == metrics.horizontalAdvance(zero);
    for (int code = 1; alike && code < 256; ++code) {
      const QString neighbour = CharText(code);
      alike = metrics.horizontalAdvance(neighbour + other) == metrics.horizontalAdvance(neighbour + zero) &&
              metrics.horizontalAdvance(other + neighbour) == metrics.horizontalAdvance(zero + neighbour);
    }
  }
  verdicts.insert(font.key(), alike);
  return alike;
}

// Measures cell texts in one font. A column repeats the same texts and the
// same shapes of numbers (dates, sums, running numbers) thousands of times,
// and a measurement costs microseconds, so each text is measured once, and
// when the font's digits measure alike, all texts that differ only in their
// digits are measured once together. The widths are exactly those of
// QFontMetrics.
class TextWidths {
 public:
  explicit TextWidths(const QFont& font) : metrics_(font), digitsAlike_(DigitsMeasureAlike(font)) {}

  int Of(std::string_view text) {
    key_.assign(text);
    if (digitsAlike_) std::replace_if(key_.begin(), key_.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
    const auto known = widths_.find(key_);
    if (known != widths_.end()) return known->second;
    const int width = metrics_.horizontalAdvance(ToQString(key_));
    widths_.emplace(key_, width);
    return width;
  }

  const QFontMetrics& Metrics() const { return metrics_; }

 private:
  QFontMetrics metrics_;
  bool digitsAlike_;
  std::string key_;
  std::unordered_map<std::string, int> widths_;
};

int WidestText(TextWidths& widths, const GridData& grid, int column, int firstRow) {
  int widest = 0;
  for (int row = firstRow; row < grid.RowCount(); ++row) widest = std::max(widest, widths.Of(grid.Cell(column, row)));
  return widest;
}

int MeasureColumn(TextWidths& widths, const GridData& grid, int column, bool withFixedRows) {
  if (column < 0 || column >= grid.ColCount() || grid.ColWidth(column) < 0) return MinimumWidth;
  const int widest = WidestText(widths, grid, column, withFixedRows ? 0 : grid.FixedRows());
  return std::max(widest + 10, MinimumWidth);
}

}  // namespace

int MeasureGridColumn(const GridData& grid, const QFont& font, int column, bool withFixedRows) {
  TextWidths widths(font);
  return MeasureColumn(widths, grid, column, withFixedRows);
}

void AutoSizeGridColumn(GridData& grid, const QFont& font, int column) {
  grid.SetColWidth(column, MeasureGridColumn(grid, font, column, true));
}

void AutoSizeGridColumns(GridData& grid, const QFont& font) {
  TextWidths widths(font);
  for (int column = 0; column < grid.ColCount(); ++column)
    if (grid.ColWidth(column) > 0) grid.SetColWidth(column, MeasureColumn(widths, grid, column, true));
}

void WidenGridColumnsForRow(GridData& grid, const QFont& font, int row) {
  const QFontMetrics metrics(font);
  for (int column = 0; column < grid.ColCount(); ++column) {
    const int wanted = metrics.horizontalAdvance(ToQString(grid.Cell(column, row))) + 10;
    if (grid.ColWidth(column) > 0 && grid.ColWidth(column) < wanted) grid.SetColWidth(column, wanted);
  }
}

void AutoSizeGridColumnsMultiLine(GridData& grid, const QFont& font) {
  TextWidths widths(font);
  for (int column = 0; column < grid.ColCount(); ++column) {
    int widest = WidestText(widths, grid, column, grid.FixedRows());
    for (int row = 0; row < grid.FixedRows(); ++row)
      widest = std::max(widest, MaxLineWidth(widths.Metrics(), grid.Cell(column, row), '|'));
    grid.SetColWidth(column, std::max(widest + 8, MinimumWidth));
  }
}
