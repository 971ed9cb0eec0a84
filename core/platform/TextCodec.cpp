/*
 * Converts between Windows-1251 and UTF-8 one character at a time through code points. A byte maps
 * to a code point by its range or by the 64-entry table, and the code point is written as UTF-8.
 * The way back decodes UTF-8 strictly and looks each code point up in the same table. Nothing here
 * keeps state.
 */
#include "core/platform/TextCodec.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of the bytes 0x80..0xFF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t ByteToCodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Bytes 0xC0..0xFF form one run, so they are computed; only 0x80..0xBF need the table.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

// -1 when the code point has no Windows-1251 byte.
int CodePointToByte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // A linear search of 64 entries; a code point found nowhere, the decoder's bad marker included,
  // gives -1.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes carry 11 bits: U+0410 becomes 0xD0 0x90.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns
// U+FFFFFFFF for a malformed sequence (pos then moves past one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  constexpr char32_t kBad = 0xFFFFFFFF;
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra;
  char32_t cp;
  if (lead < 0x80) { ++pos; return lead; }
  // Leads 0xC0, 0xC1 and those above 0xF4 can only start overlong or out-of-range sequences, so
  // they are refused at once.
  if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; }
  else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0F; }
  else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07; }
  else { ++pos; return kBad; }
  // pos + extra is the index of the last continuation byte, which must lie inside the text.
  if (pos + extra >= text.size()) { ++pos; return kBad; }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) { ++pos; return kBad; }
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
  // surrogates. On failure only the lead is skipped, so each following byte is tried as a lead in
  // turn and gives its own '?'.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kBad;
  }
  pos += extra + 1;
  return cp;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // Only a hint: each byte gives one to three UTF-8 bytes.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1251(std::string_view text, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool exact = true;
  for (std::size_t pos = 0; pos < text.size();) {
    const int byte = CodePointToByte(NextCodePoint(text, pos));
    if (byte < 0) exact = false;
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  if (lossless) *lossless = exact;
  return out;
}

std::string CodePointToUtf8(char32_t codePoint) {
  constexpr char32_t Replacement = 0xFFFD;
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = Replacement;
  std::string out;
  AppendUtf8(out, codePoint);
  return out;
}

}  // namespace platform
