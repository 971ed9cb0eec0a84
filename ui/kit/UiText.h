#pragma once
// The user interface works in QString; the program's data are Windows-1251.
// These two cross that boundary through the one codec of core/platform.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

QString ToQString(std::string_view cp1251);
// A character without a Windows-1251 code becomes '?'.
std::string ToCp1251(const QString& text);

// The longest path the program's path buffers hold.
constexpr std::size_t MaxPathLength = 259;
// The Windows-1251 form of a path the user chose or typed; nothing when it
// has a character without one or is longer than a path buffer, for such a
// path would name another file.
std::optional<std::string> ToCp1251Path(const QString& path);
