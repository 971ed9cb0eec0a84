#include "ui/kit/MissingQtTexts.h"

#include <cstring>

namespace {

struct QtText {
  const char* context;
  const char* source;
  const char* bulgarian;
};

// The type column names a folder, a mounted volume's root and anything that
// is neither file, folder nor link.
constexpr QtText Texts[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Устройство"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестен"},
};

}  // namespace

QString MissingQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  if (context == nullptr || sourceText == nullptr) return {};
  for (const QtText& text : Texts)
    if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
      return QString::fromUtf8(text.bulgarian);
  return {};
}
