#pragma once
// A font every test machine has (fonts-dejavu-core), sized in pixels so
// that measured widths do not depend on the screen's resolution.

#include <QFont>
#include <QFontMetrics>
#include <QString>

inline QFont DejaVuSans(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

inline int TextWidth(const QFont& font, const char* utf8) {
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(utf8));
}
