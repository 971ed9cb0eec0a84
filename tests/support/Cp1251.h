#pragma once
// Test texts are written in UTF-8 and handed to the program as the
// Windows-1251 bytes it works in.

#include <string>
#include <string_view>

#include "core/platform/TextCodec.h"

inline std::string Cp(std::string_view utf8) { return platform::Utf8ToCp1251(utf8); }
