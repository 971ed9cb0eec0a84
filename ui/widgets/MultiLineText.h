#pragma once
// Cell texts of several lines, the lines separated by a character ('|' in
// the column titles): counting, measuring and drawing them. Texts are
// Windows-1251; each line is taken without its leading and trailing blanks.

#include <QRect>
#include <functional>
#include <string_view>

#include "ui/kit/GridData.h"

class QFontMetrics;
class QPainter;

// Alignments of DrawTextLines and DrawMultiLineCell; any other value is left.
constexpr int AlignLinesCentre = 2;
constexpr int AlignLinesRight = 3;

// 1 + the number of separators in the text.
int CountTextLines(std::string_view text, char separator);
// The width of the widest line; 0 for an empty text.
int MaxLineWidth(const QFontMetrics& metrics, std::string_view text, char separator);
// The same with the widths that `measure` gives.
int MaxLineWidth(std::string_view text, char separator, const std::function<int(std::string_view)>& measure);
// Draws the '|'-separated lines of the text, the first with its top at
// `top`, each next one a line height lower; a '|' at the very end adds no
// line, and a line left empty draws nothing but keeps its place. Right is
// the first pixel right of the box. Centred lines start at
// left + (right - left - width) / 2, but at left + indent when that lies
// left of left; right-aligned ones end 4 pixels before right; others start
// at left + indent.
void DrawTextLines(QPainter& painter, int left, int right, int indent, int top, std::string_view text, int lineHeight,
                   int alignment);
// The drawing of a header cell whose text holds '|' line breaks: fills the
// rectangle with the painter's brush, then draws the lines 2 pixels in and
// 2 pixels down.
void DrawMultiLineCell(QPainter& painter, const GridData& grid, int column, int row, const QRect& rect, int lineHeight,
                       int alignment);
