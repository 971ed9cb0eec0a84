/*
 * Converts between 0x00BBGGRR colours and QColor, places text by its top edge, scales with rounded
 * 64-bit arithmetic, and paints icons and selection palettes for widgets.
 */
#include "ui/kit/Gdi.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <climits>
#include <cstdlib>

QColor ColorFromTColor(TColor color) {
  // Example: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF, with the alpha left opaque.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor TColorFromColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
         (static_cast<TColor>(color.blue()) << 16);
}

void DrawTextTopLeft(QPainter& painter, int x, int y, const QString& text) {
  // Adding the ascent moves the point from the top of the line down to the baseline that drawText
  // expects.
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(product));
  const unsigned long long divisor = static_cast<unsigned long long>(std::llabs(static_cast<long long>(denominator)));
  // Rounding the magnitude before the sign is put back sends halves away from zero: 5*3/2 gives
  // (15+1)/2 = 8, and -5*3/2 gives -8.
  const unsigned long long rounded = (magnitude + divisor / 2) / divisor;
  const long long result = negative ? -static_cast<long long>(rounded) : static_cast<long long>(rounded);
  return result < INT_MIN || result > INT_MAX ? -1 : static_cast<int>(result);
}

void KeepSelectionColoursWhenInactive(QWidget& widget) {
  QPalette colors = widget.palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
  widget.setPalette(colors);
}

QIcon PaintedIcon(int size, const std::function<void(QPainter&)>& paint) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // The pixmap has size*ratio device pixels, but with its ratio set the painter draws in 0..size
  // logical units.
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  painter.end();
  return QIcon(pixmap);
}
