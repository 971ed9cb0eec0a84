#pragma once
// The user interface works in QString; the program's data are Windows-1251.
// These two cross that boundary through the one codec of core/platform.

#include <QString>
#include <string>
#include <string_view>

QString ToQString(std::string_view cp1251);
// A character without a Windows-1251 code becomes '?'.
std::string ToCp1251(const QString& text);
