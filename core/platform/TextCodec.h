#pragma once
// The one converter between the program's Windows-1251 text and UTF-8
// (the system's file names and the user interface).

#include <string>
#include <string_view>

namespace platform {

// Every byte has a meaning: 0x98, unassigned in Windows-1251, becomes U+0098.
std::string Cp1251ToUtf8(std::string_view text);

// A character without a Windows-1251 code, or a malformed UTF-8 sequence,
// becomes '?'; `lossless` (when given) tells whether that happened.
std::string Utf8ToCp1251(std::string_view text, bool* lossless = nullptr);

// One code point in UTF-8; a surrogate or one beyond U+10FFFF becomes U+FFFD.
std::string CodePointToUtf8(char32_t codePoint);

}  // namespace platform
