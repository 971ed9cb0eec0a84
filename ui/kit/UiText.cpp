/*
 * Converts text between QString and Windows-1251, going through UTF-8 on both sides with the codec
 * of core/platform.
 */
#include "ui/kit/UiText.h"

#include "core/platform/TextCodec.h"

QString ToQString(std::string_view cp1251) { return QString::fromStdString(platform::Cp1251ToUtf8(cp1251)); }

std::string ToCp1251(const QString& text) { return platform::Utf8ToCp1251(text.toStdString()); }

std::optional<std::string> ToCp1251Path(const QString& path) {
  bool lossless = true;
  std::string converted = platform::Utf8ToCp1251(path.toStdString(), &lossless);
  // A lossy conversion yields nothing, and so does one longer than MaxPathLength, such as 260
  // bytes.
  if (!lossless || converted.size() > MaxPathLength) return std::nullopt;
  return converted;
}
