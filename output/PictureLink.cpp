#include "output/PictureLink.h"

#include <algorithm>
#include <cstdint>

#include "core/TextChars.h"
#include "core/platform/TextCodec.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t LastCodePoint = 0x10FFFF;

struct NamedReference {
  std::string_view name;
  char32_t codePoint;
};

// The named references that writers of HTML put into links.
constexpr NamedReference NamedReferences[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
};

// ASCII bytes other than letters and digits that a link holds as they are.
constexpr std::string_view PlainMarks = "-._~!$()*+,;=:@/";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int DigitValue(char c, bool hex) {
  if (hex) return HexValue(c);
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// A numeric reference at the start of `text` ("&#" and decimal digits, or
// "&#x" and hexadecimal ones, the ';' optional): its length, 0 when none.
std::size_t ReadNumericReference(std::string_view text, char32_t& codePoint) {
  std::size_t at = 2;
  const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
  if (hex) ++at;
  const std::size_t digits = at;
  char32_t value = 0;
  for (int digit = 0; at < text.size() && (digit = DigitValue(text[at], hex)) >= 0; ++at)
    value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), LastCodePoint + 1);
  if (at == digits) return 0;
  if (at < text.size() && text[at] == ';') ++at;
  codePoint = value == 0 || value > LastCodePoint ? ReplacementCharacter : value;
  return at;
}

// The character reference at the start of `text` (which begins with '&'):
// its length, 0 when it is none.
std::size_t ReadReference(std::string_view text, char32_t& codePoint) {
  if (text.size() > 1 && text[1] == '#') return ReadNumericReference(text, codePoint);
  for (const NamedReference& reference : NamedReferences) {
    const std::string_view rest = text.substr(1);
    if (rest.size() > reference.name.size() && rest.starts_with(reference.name) &&
        rest[reference.name.size()] == ';') {
      codePoint = reference.codePoint;
      return reference.name.size() + 2;
    }
  }
  return 0;
}

// The code point in the document's encoding.
std::string EncodeCodePoint(char32_t codePoint, bool utf8) {
  const std::string text = platform::CodePointToUtf8(codePoint);
  return utf8 ? text : platform::Utf8ToCp1251(text);
}

std::string DecodeReferences(std::string_view text, bool utf8) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = text[at] == '&' ? ReadReference(text.substr(at), codePoint) : 0;
    if (length == 0) {
      out += text[at++];
    } else {
      out += EncodeCodePoint(codePoint, utf8);
      at += length;
    }
  }
  return out;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// What a browser takes of a link's text as the address: without blanks and
// control bytes at either end, without tabs and line breaks inside, up to a
// query or fragment.
std::string_view AddressPart(std::string& text) {
  std::erase_if(text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
  std::string_view address = text;
  while (!address.empty() && IsBlankOrControl(address.front())) address.remove_prefix(1);
  while (!address.empty() && IsBlankOrControl(address.back())) address.remove_suffix(1);
  return address.substr(0, address.find_first_of("?#"));
}

std::string DecodeEscapes(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int high = text[at] == '%' && at + 2 < text.size() ? HexValue(text[at + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
    if (low < 0) {
      out += text[at];
    } else {
      out += static_cast<char>(high * 16 + low);
      at += 2;
    }
  }
  return out;
}

void AppendEscape(std::string& out, unsigned char byte) {
  constexpr char Digits[] = "0123456789ABCDEF";
  out += '%';
  out += Digits[byte >> 4];
  out += Digits[byte & 0x0F];
}

bool IsPlainAscii(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         PlainMarks.find(c) != std::string_view::npos;
}

}  // namespace

std::string DecodePictureLink(std::string_view link, bool utf8) {
  std::string text = DecodeReferences(link, utf8);
  const std::string path = DecodeEscapes(AddressPart(text));
  return utf8 ? platform::Utf8ToCp1251(path) : path;
}

std::string EncodePictureLink(std::string_view path, bool utf8) {
  std::string link;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlainAscii(c) || (byte >= 0x80 && !utf8)) {
      link += c;
    } else if (byte >= 0x80) {
      for (const char part : platform::Cp1251ToUtf8(std::string_view(&c, 1)))
        AppendEscape(link, static_cast<unsigned char>(part));
    } else {
      AppendEscape(link, byte);
    }
  }
  return link;
}

bool CanNamePictureFile(std::string_view path) { return std::none_of(path.begin(), path.end(), IsControlChar); }

std::string ShownPicturePath(std::string_view path) {
  std::string shown;
  for (const char c : path) {
    if (IsControlChar(c))
      AppendEscape(shown, static_cast<unsigned char>(c));
    else
      shown += c;
  }
  return shown;
}
