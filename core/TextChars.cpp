/*
 * Byte-level character classes and case maps for Windows-1251, small text edits built on them, and
 * the Find window's matching. Every case-insensitive comparison here goes through
 * CompareTextNoCase and so through ToLowerChar, apart from EqualIgnoringLatinCase.
 */
#include "core/TextChars.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsNoCaseEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareTextNoCase(a, b, a.size()) == 0;
}

// Walks the pieces between separators, empty ones included: "a--b" gives "a", "", "b". A start one
// past the text's end stops the loop, and the last piece runs to the end.
bool MatchesWholeWord(std::string_view pattern, std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(WordSeparators, start);
    if (end == std::string_view::npos) end = text.size();
    if (IsNoCaseEqual(pattern, text.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool MatchesPartOfText(std::string_view pattern, std::string_view text) {
  // Tries every start where the whole pattern still fits; an empty pattern matches at start 0.
  for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start)
    if (CompareTextNoCase(pattern, text.substr(start), pattern.size()) == 0) return true;
  return false;
}

}  // namespace

// The zero byte is not a blank.
bool IsBlankChar(char c) { return Byte(c) >= 1 && Byte(c) <= 32; }

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool IsControlChar(char c) { return Byte(c) < 32 || Byte(c) == 127; }

char BlankControlChar(char c) { return IsControlChar(c) ? ' ' : c; }

void BlankControlChars(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), BlankControlChar); }

char AgencyFileChar(char c) {
  // The one byte that Windows-1251 leaves without a character.
  constexpr unsigned char kNoCharacter = 0x98;
  return Byte(c) == kNoCharacter ? '?' : BlankControlChar(c);
}

bool IsLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsCyrillicLetter(char c) { return Byte(c) >= 0xC0; }

bool IsLetterChar(char c) { return IsLatinLetter(c) || IsCyrillicLetter(c); }

char ToLowerChar(char c) {
  const unsigned char b = Byte(c);
  const bool capital = (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF);
  // Capitals sit 32 below their small letters in both ranges: 'A' 65 becomes 'a' 97, and 0xC0
  // becomes 0xE0.
  return capital ? static_cast<char>(b + 32) : c;
}

char ToUpperChar(char c) {
  const unsigned char b = Byte(c);
  const bool small = (b >= 'a' && b <= 'z') || b >= 0xE0;
  return small ? static_cast<char>(b - 32) : c;
}

void ToLowerText(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), ToLowerChar); }

void ToUpperText(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), ToUpperChar); }

int ReadDigitRun(std::string_view text, std::size_t& pos) {
  int64_t value = 0;
  for (; pos < text.size() && IsDigitChar(text[pos]); ++pos)
    value = std::min<int64_t>(INT_MAX, value * 10 + (text[pos] - '0'));
  return static_cast<int>(value);
}

int TrimText(std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankChar);
  // Searches back only as far as `first`, so an all-blank text gives first == last and ends up
  // empty.
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsBlankChar).base();
  text = std::string(first, last);
  return static_cast<int>(text.size());
}

void CollapseBlankRuns(std::string& text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A blank is dropped when the next byte is a blank too, so each run keeps its last blank: "a
    // \tb" becomes "a\tb".
    const bool runContinues = i + 1 < text.size() && IsBlankChar(text[i]) && IsBlankChar(text[i + 1]);
    if (!runContinues) collapsed += text[i];
  }
  text = std::move(collapsed);
}

int CollapseSpaces(std::string& text) {
  if (TrimText(text) > 3) CollapseBlankRuns(text);
  return static_cast<int>(text.size());
}

int UpperCaseNoBlanks(std::string& text) {
  std::erase_if(text, IsBlankChar);
  ToUpperText(text);
  return text.empty() ? 1 : 0;
}

int CompareTextNoCase(std::string_view a, std::string_view b, std::size_t count) {
  // Stops at `count` or once both texts have ended. A shorter text reads as zero bytes, so "ab"
  // against "abc" gives -1, but with a count of 2 it gives 0.
  for (std::size_t i = 0; i < count && (i < a.size() || i < b.size()); ++i) {
    const unsigned char ca = i < a.size() ? Byte(ToLowerChar(a[i])) : 0;
    const unsigned char cb = i < b.size() ? Byte(ToLowerChar(b[i])) : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

bool MatchText(std::string_view pattern, std::string_view text, int method) {
  // A pattern longer than the text can match by no method.
  if (text.size() < pattern.size()) return false;
  switch (method) {
    case MatchMethod::WholeWord: return MatchesWholeWord(pattern, text);
    case MatchMethod::PartOfText: return MatchesPartOfText(pattern, text);
    // WholeText, and any unknown method.
    default: return IsNoCaseEqual(pattern, text);
  }
}

bool EqualIgnoringLatinCase(std::string_view a, std::string_view b) {
  // Only Latin capitals are lowered, so Cyrillic bytes compare exactly, unlike in
  // CompareTextNoCase. Texts of different lengths are never equal.
  const auto latinLower = [](char c) { return IsLatinLetter(c) ? char(c | 0x20) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return latinLower(x) == latinLower(y); });
}
