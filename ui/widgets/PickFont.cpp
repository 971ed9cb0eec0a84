/*
 * Builds Qt fonts from a stored FontSpec and writes a font dialog's choice back into it.
 * FontOfSpec makes a QFont from a family and the spec's size, bold and italic flags.
 * ShownFontFamily asks QFontInfo which family that font really uses. PickFont offers that font,
 * and on a changed choice TakeFace stores the new family converted to Windows-1251 and trimmed.
 */
#include "ui/widgets/PickFont.h"

#include <QFont>
#include <QFontInfo>
#include <cstring>
#include <string>

#include "core/Settings.h"
#include "core/TextChars.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/UiText.h"

namespace {

QFont FontOfSpec(const QString& family, const FontSpec& font) {
  QFont qfont(family, font.Size);
  qfont.setBold(font.Bold != 0);
  qfont.setItalic(font.Italic != 0);
  return qfont;
}

// The whole FaceName buffer is zeroed before at most its size minus one bytes are copied, so the
// name always ends in a zero byte and no old bytes remain after it.
void TakeFace(FontSpec& font, const QString& family) {
  std::string face = ToCp1251(family);
  TrimText(face);
  std::memset(font.FaceName, 0, sizeof font.FaceName);
  face.copy(font.FaceName, sizeof font.FaceName - 1);
}

}  // namespace

QString ShownFontFamily(const FontSpec& font) {
  return QFontInfo(FontOfSpec(ToQString(FixedFieldText(font.FaceName)), font)).family();
}

bool PickFont(QWidget* owner, FontSpec& font) {
  const QString shown = ShownFontFamily(font);
  const QFont offered = FontOfSpec(shown, font);
  const std::optional<QFont> chosen = RunFontDialog(owner, offered);
  if (!chosen) return false;
  // Taken back into the record, the offered font could still differ from
  // the stored bytes (a size of 0 reads as the default size).
  if (*chosen == offered) return true;
  // The face is rewritten only when the family changed, so confirming the shown family keeps the
  // stored face even when the shown family is a substitute.
  if (chosen->family() != shown) TakeFace(font, chosen->family());
  font.Size = chosen->pointSize();
  font.Bold = chosen->bold() ? 1 : 0;
  font.Italic = chosen->italic() ? 1 : 0;
  return true;
}
