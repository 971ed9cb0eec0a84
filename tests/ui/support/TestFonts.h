#pragma once
// The fonts of the tests: a font every test machine has (fonts-dejavu-core),
// sized in pixels so that measured widths do not depend on the screen's
// resolution, and a look-up of the faces a family has here.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

inline QFont DejaVuSans(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

inline int TextWidth(const QFont& font, const char* utf8) {
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(utf8));
}

// Whether the family has a face of its own in that weight and slant, not
// one the font matching makes up: a test that needs a face, or its lack,
// skips where this machine says otherwise.
inline bool HasFace(const QString& family, bool bold, bool italic) {
  for (const QString& style : QFontDatabase::styles(family)) {
    const QFont face = QFontDatabase::font(family, style, 10);
    if (face.bold() == bold && face.italic() == italic) return true;
  }
  return false;
}
