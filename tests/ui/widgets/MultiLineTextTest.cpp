/*
 * Tests for the helpers that split a cell's text into lines at a separator character, measure the
 * widest line and draw each line by its alignment. Drawing is checked from pixels: InkStarts draws
 * into a white image and finds, band by band, the first dark column. ExpectStartsNear then
 * compares those columns with the pen positions the alignment should give. The last test draws a
 * whole grid cell with its fill and checks the fill and the ink inside the cell's rectangle.
 */
#include "ui/widgets/MultiLineText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <vector>

#include "support/Cp1251.h"
#include "ui/support/TestFonts.h"

namespace {

QFont TestFont() { return DejaVuSans(14); }

int Width(const char* utf8) { return TextWidth(TestFont(), utf8); }

// This is the pixel step between lines. It is passed to DrawTextLines, and InkStarts uses it to
// cut the image into one band per line.
constexpr int LineHeight = 20;

// Draws with DrawTextLines into a white image and returns, for each band
// of a line height from `top`, the leftmost inked column (-1 for none).
std::vector<int> InkStarts(const std::string& text, int left, int right, int alignment, int bands) {
  // Arguments 2 and 10 are given to DrawTextLines, and the first band starts at row 10 to match.
  // The cases show the 2 as the indent, since left-aligned lines start at 50 + 2 = 52.
  QImage image(400, 10 + bands * LineHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(TestFont());
    painter.setPen(Qt::black);
    DrawTextLines(painter, left, right, 2, 10, text, LineHeight, alignment);
  }
  std::vector<int> starts;
  for (int band = 0; band < bands; ++band) {
    int start = -1;
    // The scan goes column by column from the left and stops at the first column where any pixel
    // in the band is darker than lightness 160. Faint antialiased edges therefore do not count as
    // ink.
    for (int x = 0; x < image.width() && start < 0; ++x)
      for (int y = 10 + band * LineHeight; y < 10 + (band + 1) * LineHeight; ++y)
        if (QColor(image.pixel(x, y)).lightness() < 160) start = x;
    starts.push_back(start);
  }
  return starts;
}

// Glyphs start a pixel or two right of their pen position.
void ExpectStartsNear(const std::vector<int>& starts, const std::vector<int>& pens) {
  // Asserting here stops the test before the loop could index past the end of the shorter vector.
  ASSERT_EQ(starts.size(), pens.size());
  for (std::size_t i = 0; i < pens.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i);
    // A negative pen marks a line that must draw nothing, so its band must hold no ink at all.
    if (pens[i] < 0) {
      EXPECT_EQ(starts[i], -1);
    } else {
      EXPECT_GE(starts[i], pens[i]);
      EXPECT_LE(starts[i], pens[i] + 2);
    }
  }
}

}  // namespace

TEST(CountTextLines, OneMoreThanTheSeparators) {
  const struct {
    const char* text;
    int lines;
  } cases[] = {
      {"", 1},
      {"Сума", 1},
      {"Сума по|сметката", 2},
      {"a||b|", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CountTextLines(Cp(c.text), '|'), c.lines);
  }
}

TEST(MaxLineWidth, MeasuresTheWidestTrimmedLine) {
  const QFontMetrics metrics(TestFont());
  // Lines are trimmed before they are measured, so "A| B C |" is measured as "A", "B C" and an
  // empty line. Empty text measures 0.
  EXPECT_EQ(MaxLineWidth(metrics, "A| B C |", '|'), std::max(Width("A"), Width("B C")));
  EXPECT_EQ(MaxLineWidth(metrics, Cp("Сума по|сметката"), '|'), Width("сметката"));
  // The separator is a parameter: with ';' the text splits at the semicolon, and a '|' would be
  // part of the text.
  EXPECT_EQ(MaxLineWidth(metrics, Cp("Дата;Сума на сметката"), ';'), Width("Сума на сметката"));
  EXPECT_EQ(MaxLineWidth(metrics, "", '|'), 0);
}

TEST(DrawTextLines, PlacesEachLineByItsAlignment) {
  const int wide = Width("Наименование на банката");
  struct Case {
    const char* name;
    const char* text;
    int left, right, alignment;
    std::vector<int> pens;
  };
  // Centred lines start at left + (span - width) / 2, for example 50 + (200 - w) / 2. A line wider
  // than its span falls back to the indent, 52. Right-aligned lines start at right - width - 4. A
  // line of only a space draws nothing but keeps its band, and a trailing bar leaves an empty last
  // band.
  const Case cases[] = {
      {"left", "Сума| по сметката", 50, 250, 0, {52, 52}},
      {"centred",
       "Сума|сметката",
       50,
       250,
       AlignLinesCentre,
       {50 + (200 - Width("Сума")) / 2, 50 + (200 - Width("сметката")) / 2}},
      {"centred but too wide starts at the indent", "Наименование на банката", 50, 60, AlignLinesCentre, {52}},
      {"right", "Сума|сметката", 50, 250, AlignLinesRight, {250 - Width("Сума") - 4, 250 - Width("сметката") - 4}},
      {"an empty line keeps its place", "Сума| |сметката", 50, 250, 0, {52, -1, 52}},
      {"a final bar adds no line", "Сума|", 50, 250, 0, {52, -1}},
  };
  // The too-wide case needs the text wider than the 10-pixel span from 50 to 60, or it would test
  // centring instead.
  ASSERT_GT(wide, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStartsNear(InkStarts(Cp(c.text), c.left, c.right, c.alignment, static_cast<int>(c.pens.size())), c.pens);
  }
}

TEST(DrawMultiLineCell, FillsWithTheBrushAndDrawsTheCellsLines) {
  GridData grid(2, 2, 1, 1);
  grid.SetCell(1, 0, Cp("Сума по|сметката"));
  QImage image(120, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QColor fixed(0xF4, 0xF4, 0xEA);
  {
    QPainter painter(&image);
    painter.setFont(TestFont());
    painter.setBrush(fixed);
    painter.setPen(Qt::black);
    DrawMultiLineCell(painter, grid, 1, 0, QRect(10, 5, 100, 50), LineHeight, AlignLinesCentre);
  }
  // Point (12, 52) lies inside the rectangle (10, 5, 100, 50) near its bottom-left corner, away
  // from the text, so it must show the painter's brush colour.
  EXPECT_EQ(QColor(image.pixel(12, 52)), fixed);
  EXPECT_EQ(QColor(image.pixel(5, 30)), QColor(Qt::white)) << "nothing outside the cell";
  int inkedRows = 0;
  // Rows inside the cell that hold any dark pixel are counted. More than half a line height of
  // inked rows shows that both lines were drawn.
  for (int y = 5; y < 55; ++y) {
    bool inked = false;
    for (int x = 10; x < 110; ++x) inked = inked || QColor(image.pixel(x, y)).lightness() < 160;
    inkedRows += inked;
  }
  EXPECT_GT(inkedRows, LineHeight / 2) << "both lines are drawn";
}
