/*
 * Checks three drawing helpers: MulDiv's rounded integer scaling, the byte order of a TColor and
 * its round trip through QColor, and text placed by its top-left corner. The first two tests run a
 * table of named cases, and SCOPED_TRACE makes a failing assertion name its row.
 */
#include "ui/kit/Gdi.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>

#include "ui/support/TestFonts.h"

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    const char* name;
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {"exact", 10, 3, 2, 15},
      {"half up", 5, 1, 2, 3},
      {"negative half away from zero", -5, 1, 2, -3},
      {"negative denominator", 5, 1, -2, -3},
      {"both negative", -5, 1, -2, 3},
      {"below half", 7, 1, 3, 2},
      {"above half", 8, 1, 3, 3},
      {"negative below half", -7, 1, 3, -2},
      {"negative above half", -8, 1, 3, -3},
      {"10 pt at 96 dpi", 10, 96, 72, 13},
      {"8 pt at 96 dpi", 8, 96, 72, 11},
      {"10 mm at 600 dpi", 1000, 600, 2540, 236},
      {"product beyond 32 bits", 100000, 100000, 100000, 100000},
      {"zero denominator", 7, 1, 0, -1},
      {"result beyond int", INT_MAX, 2, 1, -1},
      {"smallest int", INT_MIN, 1, 1, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
  }
}

// Red is the lowest byte, then green, then blue, so 0x00EAF4F4 is red F4, green F4, blue EA.
// Converting back must give the same value, with a zero top byte.
TEST(TColor, RedSitsInTheLowestByte) {
  struct Case {
    const char* name;
    TColor color;
    int red, green, blue;
  };
  const Case cases[] = {
      {"grid fixed colour", 0x00EAF4F4, 0xF4, 0xF4, 0xEA},
      {"dialog colour", 0x00F7F8F9, 0xF9, 0xF8, 0xF7},
      {"link navy", 0x00800000, 0, 0, 0x80},
      {"red", 0x000000FF, 0xFF, 0, 0},
      {"green", 0x0000FF00, 0, 0xFF, 0},
      {"yellow", 0x0000FFFF, 0xFF, 0xFF, 0},
      {"title grey", 0x00E0E0E0, 0xE0, 0xE0, 0xE0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QColor color = ColorFromTColor(c.color);
    EXPECT_EQ(color, QColor(c.red, c.green, c.blue));
    EXPECT_EQ(TColorFromColor(color), c.color);
  }
}

// If 30 were the baseline, ink would start above row 30. Requiring the first inked row to lie at
// or below 30, within half the ascent, shows the point is the top of the text box.
TEST(DrawTextTopLeft, TheTextHangsBelowThePoint) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QFont font = DejaVuSans(24);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    DrawTextTopLeft(painter, 10, 30, QStringLiteral("ЕН"));
  }
  // left starts at the image width, so the first inked pixel always lowers it.
  int top = -1, bottom = -1, left = image.width();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      if (top < 0) top = y;
      bottom = y;
      left = std::min(left, x);
    }
  }
  const QFontMetrics metrics(font);
  ASSERT_GE(top, 0) << "nothing was drawn";
  EXPECT_GE(top, 30);
  EXPECT_LT(top, 30 + metrics.ascent() / 2);
  EXPECT_LE(bottom, 30 + metrics.height());
  EXPECT_GE(left, 10);
}
