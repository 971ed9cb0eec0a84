#include "ui/widgets/PickFont.h"

#include <QFont>
#include <cstring>
#include <string>

#include "core/TextChars.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/UiText.h"

bool PickFont(QWidget* owner, FontSpec& font) {
  QFont initial(ToQString(std::string_view(font.FaceName, strnlen(font.FaceName, sizeof font.FaceName))), font.Size);
  initial.setBold(font.Bold != 0);
  initial.setItalic(font.Italic != 0);
  const std::optional<QFont> chosen = RunFontDialog(owner, initial);
  if (!chosen) return false;
  std::string face = ToCp1251(chosen->family());
  TrimText(face);
  std::memset(font.FaceName, 0, sizeof font.FaceName);
  face.copy(font.FaceName, sizeof font.FaceName - 1);
  font.Size = chosen->pointSize();
  font.Bold = chosen->bold() ? 1 : 0;
  font.Italic = chosen->italic() ? 1 : 0;
  return true;
}
