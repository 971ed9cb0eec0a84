#include "core/FieldKinds.h"

#include <algorithm>
#include <bit>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Dates.h"
#include "core/Identifiers.h"
#include "core/TextChars.h"

namespace {

using Parts = std::array<int, 3>;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsDecimalKind(int kind) { return kind >= FieldKind::Decimal && kind <= FieldKind::DecimalLast; }

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsIdentifierChar(char c) { return IsDigitChar(c) || IsLetterChar(c) || c == '_'; }

template <typename T>
int Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// |value| x 10^Decimals rounded to an integer exactly as printf's "%.Nf"
// rounds the binary value (ties to even). The value is taken apart into
// its integer mantissa and binary exponent, so the scaling and the rounding
// are exact integer work. For |value| < 1e15.
template <uint64_t Scale>
[[gnu::cold, gnu::noinline]] uint64_t ExactlyScaledUnits(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= uint64_t{1} << 52;
  const int exponent = (biased != 0 ? biased : 1) - 1075;
  // The scaled mantissa stays below 2^63.
  const uint64_t scaled = mantissa * Scale;
  if (exponent >= 0) return scaled << exponent;
  if (exponent <= -64) return 0;  // below half a unit of the last decimal
  const int shift = -exponent;
  uint64_t units = scaled >> shift;
  const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  return units;
}

// The same for the amounts of the tables, most of them far from a tie:
// below 2^50 the product |value| x Scale is within 1/16 of the exact one,
// so a fraction under 0.4 or over 0.6 rounds the exact product the same
// way. Only the rest needs the exact work.
template <uint64_t Scale>
uint64_t ScaledUnits(double value) {
  const double scaled = std::fabs(value) * static_cast<double>(Scale);
  if (scaled < 0x1p50) {
    // Which way it rounds is as random as the amounts: no branch on it.
    const auto whole = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) > 0.1) return static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  }
  return ExactlyScaledUnits<Scale>(value);
}

// The eight decimal digits of a value below 10^8, most significant first,
// one in each byte of the word (the first in its lowest byte), as numbers
// 0..9: the value split in halves, quarters and single digits, all lanes
// at once.
uint64_t EightDigits(uint32_t value) {
  uint64_t lanes = value / 10000 | uint64_t{value % 10000} << 32;
  const uint64_t hundreds = (lanes * 10486) >> 20 & 0x0000007F0000007Full;
  lanes = hundreds | (lanes - hundreds * 100) << 16;
  const uint64_t tens = (lanes * 103) >> 10 & 0x000F000F000F000Full;
  return tens | (lanes - tens * 10) << 8;
}

// 10^Decimals for the few decimals written without printf.
template <int Decimals>
constexpr uint64_t kUnitsPerOne = Decimals == 0 ? 1 : Decimals == 1 ? 10 : Decimals == 2 ? 100 : 1000;

// WriteUnits for 10^8 units or more.
template <int Decimals>
[[gnu::cold, gnu::noinline]] char* WriteLargeUnits(char* out, uint64_t units) {
  constexpr uint64_t kScale = kUnitsPerOne<Decimals>;
  out = std::to_chars(out, out + 20, units / kScale).ptr;
  if constexpr (Decimals > 0) {
    *out++ = '.';
    uint64_t fraction = units % kScale;
    for (int i = Decimals - 1; i >= 0; --i, fraction /= 10) out[i] = static_cast<char>('0' + fraction % 10);
    out += Decimals;
  }
  return out;
}

// The units of the last decimal as a number with Decimals decimals: 1234
// with two gives "12.34", 5 gives "0.05". Below 10^8 units (every amount
// but the largest) the digits are made in one word and the number cut from
// it without a branch on its length, which is as random as the amounts.
// Writes up to eight bytes beyond the text.
template <int Decimals>
char* WriteUnits(char* out, uint64_t units) {
  if (units >= 100000000) return WriteLargeUnits<Decimals>(out, units);
  const uint64_t digits = EightDigits(static_cast<uint32_t>(units));
  // The first digit that is not 0 (the last one for 0), and the digits from
  // it with at least one before the point.
  const int leadingZeros = std::countr_zero(digits | uint64_t{1} << 56) / 8;
  const int length = std::max(8 - leadingZeros, Decimals + 1);
  const uint64_t text = digits + 0x3030303030303030ull;
  const uint64_t number = text >> (8 * (8 - length));
  std::memcpy(out, &number, 8);
  out += length - Decimals;
  if constexpr (Decimals > 0) {
    *out++ = '.';
    const uint64_t fraction = text >> (8 * (8 - Decimals));
    std::memcpy(out, &fraction, 8);
    out += Decimals;
  }
  return out;
}

// Writes |value| with Decimals decimals (at most three) as printf's "%.Nf"
// does, without printf: the tables write millions of amounts. Null when
// the value is too large for the shortcut.
template <int Decimals>
char* WriteFewDecimals(char* out, double value) {
  if (!(std::fabs(value) < 1e15)) return nullptr;
  if (std::signbit(value)) *out++ = '-';
  return WriteUnits<Decimals>(out, ScaledUnits<kUnitsPerOne<Decimals>>(value));
}

char* WriteFewDecimals(char* out, double value, int decimals) {
  switch (decimals) {
    case 0: return WriteFewDecimals<0>(out, value);
    case 1: return WriteFewDecimals<1>(out, value);
    case 2: return WriteFewDecimals<2>(out, value);
    case 3: return WriteFewDecimals<3>(out, value);
    default: return nullptr;
  }
}

char* WriteChars(char* out, double value, std::chars_format format, int precision) {
  if (format == std::chars_format::fixed) {
    if (char* end = WriteFewDecimals(out, value, precision)) return end;
  }
  return std::to_chars(out, out + MaxNumberTextLength, value, format, precision).ptr;
}

// ---- Rewriting typed texts

// Duration and period texts name their parts by these small letters.
std::string_view UnitLetters(int kind) {
  return kind == FieldKind::Period ? "\xE3\xEC\xE4"   // г м д
                                   : "\xF7\xEC\xF1";  // ч м с
}

// Reads the number at `pos` and looks for the first unit letter after it:
// the index of that letter's part with `pos` after the letter, or -1 with
// `pos` after the digits when no unit letter follows.
int ReadUnitNumber(std::string_view text, std::size_t& pos, std::string_view units, int& value) {
  value = ReadDigitRun(text, pos);
  const std::size_t letter = text.find_first_of(units, pos);
  if (letter == std::string_view::npos) return -1;
  pos = letter + 1;
  return static_cast<int>(units.find(text[letter]));
}

std::size_t SkipTo(std::string_view text, std::size_t pos, bool (*isWanted)(char)) {
  while (pos < text.size() && !isWanted(text[pos])) ++pos;
  return pos;
}

// Skips the leading characters that `isLeading` accepts; the position of the
// digit that must come next, or npos when there is none.
std::size_t FirstDigitAfter(std::string_view text, bool (*isLeading)(char)) {
  std::size_t pos = 0;
  while (pos < text.size() && isLeading(text[pos])) ++pos;
  return pos < text.size() && IsDigitChar(text[pos]) ? pos : std::string_view::npos;
}

bool IsSpaceChar(char c) { return c == ' '; }

// Blanks collapse to the last of each run and every word starts with a
// capital: "  стара   планина-рила " -> "Стара Планина-Рила".
void NormalizePersonName(std::string& text) {
  TrimText(text);
  CollapseBlankRuns(text);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i == 0 || !IsLetterChar(text[i - 1])) text[i] = ToUpperChar(text[i]);
}

// The first character chooses one of the words by its capital initial.
bool ReplaceByInitial(std::string& text, const char* const (&words)[2]) {
  if (text.empty()) return false;
  for (const char* word : words) {
    if (ToUpperChar(text[0]) == word[0]) {
      text = word;
      return true;
    }
  }
  return false;
}

bool NormalizeDigits(std::string& text) {
  TrimText(text);
  return std::all_of(text.begin(), text.end(), IsDigitChar);
}

// Runs of digits fill hour, minute and second; a later run replaces the
// second. Only blanks and ':' may stand between them.
bool NormalizeTime(std::string& text) {
  std::size_t pos = FirstDigitAfter(text, IsSpaceChar);
  if (pos == std::string::npos) return false;
  Parts parts{};
  std::size_t filled = 0;
  while (pos < text.size()) {
    if (IsDigitChar(text[pos])) {
      parts[std::min<std::size_t>(filled++, 2)] = ReadDigitRun(text, pos);
    } else if (text[pos] == ' ' || text[pos] == ':') {
      ++pos;
    } else {
      return false;
    }
  }
  if (!IsValidTime(parts[0], parts[1], parts[2])) return false;
  text = FormatTime(parts[0], parts[1], parts[2]);
  return true;
}

// Two-digit years: 51..99 are 1951..1999, 0..50 are 2000..2050.
int ExpandYear(int year) {
  if (year > 99) return year;
  return year > 50 ? 1900 + year : 2000 + year;
}

// The first three non-zero runs of digits are day, month and year; any
// other characters separate them.
bool NormalizeDate(std::string& text) {
  std::size_t pos = FirstDigitAfter(text, IsBlankChar);
  if (pos == std::string::npos) return false;
  Parts parts{};
  std::size_t filled = 0;
  while (filled < parts.size() && pos < text.size()) {
    if (const int value = ReadDigitRun(text, pos); value != 0) parts[filled++] = value;
    pos = SkipTo(text, pos, IsDigitChar);
  }
  const int day = parts[0], month = parts[1], year = ExpandYear(parts[2]);
  if (!IsValidDate(day, month, year)) return false;
  text = FormatDate(day, month, year);
  return true;
}

std::size_t FirstZeroPart(const Parts& parts) {
  const auto zero = std::find(parts.begin(), parts.end(), 0);
  return zero == parts.end() ? parts.size() - 1 : static_cast<std::size_t>(zero - parts.begin());
}

// Each number goes to the part of the unit letter after it, else to the
// first part still empty: "90м" -> "90 м", "1г 6м" -> "1 г 6 м".
bool NormalizeUnits(int kind, std::string& text) {
  std::size_t pos = FirstDigitAfter(text, IsBlankChar);
  if (pos == std::string::npos) return false;
  ToLowerText(text);
  const std::string_view units = UnitLetters(kind);
  Parts parts{};
  for (; pos < text.size(); pos = SkipTo(text, pos, IsDigitChar)) {
    int value = 0;
    const int part = ReadUnitNumber(text, pos, units, value);
    parts[part >= 0 ? static_cast<std::size_t>(part) : FirstZeroPart(parts)] = value;
  }
  std::string written;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] <= 0) continue;
    if (!written.empty()) written += ' ';
    written += std::to_string(parts[i]) + ' ' + units[i];
  }
  text = std::move(written);
  return true;
}

// Typed decimals accept ',' for '.'; the text changes only when valid.
bool NormalizeDecimal(int kind, std::string& text) {
  if (!IsDecimalKind(kind) || text.size() > MaxFieldTextLength) return false;
  std::string number = text;
  std::size_t point = std::string::npos;
  for (std::size_t i = 0; i < number.size(); ++i) {
    char& c = number[i];
    if (c == ',') c = '.';
    if (IsDigitChar(c) || ((c == '+' || c == '-') && i == 0)) continue;
    if (c != '.' || kind == FieldKind::Decimal || point != std::string::npos) return false;
    point = i;
  }
  const auto decimals = static_cast<std::size_t>(kind - FieldKind::Decimal);
  if (point != std::string::npos && number.size() - point - 1 > decimals) return false;
  std::string written = FormatNumber(kind, TextToDouble(number));
  if (written.size() > MaxFieldTextLength) return false;
  text = std::move(written);
  return true;
}

bool IsValidAfterNormalizing(int kind, std::string& text) {
  static const char* const sexWords[2] = {"\xCC\xFA\xE6", "\xC6\xE5\xED\xE0"};  // Мъж, Жена
  static const char* const yesNoWords[2] = {"\xC4\xE0", "\xCD\xE5"};           // Да, Не
  if (IsDecimalKind(kind)) return NormalizeDecimal(kind, text);
  switch (kind) {
    case FieldKind::PersonName: NormalizePersonName(text); return true;
    case FieldKind::Egn: return IsValidEgn(text);
    case FieldKind::Sex: return ReplaceByInitial(text, sexWords);
    case FieldKind::YesNo: return ReplaceByInitial(text, yesNoWords);
    case FieldKind::Digits: return NormalizeDigits(text);
    case FieldKind::Time: return NormalizeTime(text);
    case FieldKind::Date: return NormalizeDate(text);
    case FieldKind::Duration:
    case FieldKind::Period: return NormalizeUnits(kind, text);
    case FieldKind::UpperNoBlanks: return UpperCaseNoBlanks(text) == 0;
    case FieldKind::DottedList: return IsDottedNumberList(text);
    case FieldKind::Identifier: return std::all_of(text.begin(), text.end(), IsIdentifierChar);
    default: return true;
  }
}

// ---- Splitting

// Runs of digits in turn; with `laterReplaceLast` a fourth and later run
// replaces the third part, else it is ignored.
Parts SplitDigitRuns(std::string_view text, bool laterReplaceLast) {
  Parts parts{};
  std::size_t filled = 0;
  for (std::size_t pos = SkipTo(text, 0, IsDigitChar); pos < text.size(); pos = SkipTo(text, pos, IsDigitChar)) {
    const int value = ReadDigitRun(text, pos);
    if (filled < parts.size()) parts[filled++] = value;
    else if (laterReplaceLast) parts.back() = value;
    else break;
  }
  return parts;
}

// Each number goes to the part of the unit letter after it; the scan stops
// at a number that no unit letter follows.
Parts SplitUnitParts(std::string_view text, std::string_view units) {
  Parts parts{};
  for (std::size_t pos = SkipTo(text, 0, IsDigitChar); pos < text.size(); pos = SkipTo(text, pos, IsDigitChar)) {
    int value = 0;
    const int part = ReadUnitNumber(text, pos, units, value);
    if (part < 0) break;
    parts[static_cast<std::size_t>(part)] = value;
  }
  return parts;
}

Parts SplitParts(int kind, std::string_view text) {
  if (kind == FieldKind::Date) return SplitDigitRuns(text, true);
  if (kind == FieldKind::Time) return SplitDigitRuns(text, false);
  return SplitUnitParts(text, UnitLetters(kind));
}

// ---- Sorting

// strcmp on unsigned bytes: the difference of the first unequal bytes, a
// text that ends counting as a zero byte.
int CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return Byte(a[i]) - Byte(b[i]);
  if (a.size() == b.size()) return 0;
  return a.size() > common ? Byte(a[common]) : -Byte(b[common]);
}

// dd.mm.yyyy texts by year, then month, then day.
int CompareDateTexts(std::string_view a, std::string_view b) {
  for (const std::size_t from : {6, 3, 0})
    if (const int order = CompareBytes(a.substr(from), b.substr(from)); order != 0) return order;
  return 0;
}

int CompareNumbers(std::string_view a, std::string_view b) { return Sign(TextToDouble(a), TextToDouble(b)); }

int CompareNumbersThenLength(std::string_view a, std::string_view b) {
  const int order = CompareNumbers(a, b);
  return order != 0 ? order : Sign(a.size(), b.size());
}

// The three parts in order, as hour, minute and second are compared.
int CompareSplitParts(int kind, std::string_view a, std::string_view b) {
  const Parts pa = SplitParts(kind, a), pb = SplitParts(kind, b);
  return CompareTimes(pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]);
}

// Number by number, whatever stands between them; a shorter list first.
int CompareNumberLists(std::string_view a, std::string_view b) {
  std::size_t pa = 0, pb = 0;
  for (;;) {
    pa = SkipTo(a, pa, IsDigitChar);
    pb = SkipTo(b, pb, IsDigitChar);
    const bool endA = pa == a.size(), endB = pb == b.size();
    if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
    if (const int order = Sign(ReadDigitRun(a, pa), ReadDigitRun(b, pb)); order != 0) return order;
  }
}

unsigned char IdentifierByte(char c) { return c == '_' ? ' ' : Byte(c); }

// Natural order: where both texts hold digits, the numbers starting there
// decide (a9 before a10); elsewhere the bytes, '_' counting as a blank.
int CompareIdentifiers(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int order = 0;
    if (IsDigitChar(a[i]) && IsDigitChar(b[i])) {
      std::size_t pa = i, pb = i;
      order = Sign(ReadDigitRun(a, pa), ReadDigitRun(b, pb));
    } else {
      order = Sign(IdentifierByte(a[i]), IdentifierByte(b[i]));
    }
    if (order != 0) return order;
  }
  return Sign(a.size(), b.size());
}

int AscendingOrder(int kind, std::string_view a, std::string_view b) {
  if (kind >= FieldKind::Decimal && kind <= FieldKind::AnyNumber) return CompareNumbers(a, b);
  if (kind >= FieldKind::Text && kind <= FieldKind::Digits) return CompareBytes(a, b);
  switch (kind) {
    case FieldKind::NumberAndLength: return CompareNumbersThenLength(a, b);
    case FieldKind::Time:
    case FieldKind::Duration:
    case FieldKind::Period: return CompareSplitParts(kind, a, b);
    case FieldKind::Date: return CompareDateTexts(a, b);
    case FieldKind::DottedList: return CompareNumberLists(a, b);
    case FieldKind::Identifier: return CompareIdentifiers(a, b);
    default: return 0;
  }
}

}  // namespace

int CheckFieldText(std::string& text, int kind) {
  if (text.empty()) return 1;
  if (kind == FieldKind::Hex) return IsHexNumber(text) ? 1 : 0;
  if (kind == FieldKind::Iban) return IsValidIban(text) ? 1 : 0;
  return NormalizeFieldText(kind, text) == 0 ? 1 : 0;
}

int NormalizeFieldText(int kind, std::string& text) { return IsValidAfterNormalizing(kind, text) ? 0 : 1; }

int CheckDecimalText(int kind, std::string& text) { return NormalizeDecimal(kind, text) ? 0 : 1; }

int CompareByKind(int kind, std::string_view text1, std::string_view text2, bool descending) {
  if (text1.empty()) return text2.empty() ? 0 : 1;
  if (text2.empty()) return -1;
  // Malformed dates sort last in both directions too.
  constexpr std::size_t dateLength = 10;
  if (kind == FieldKind::Date && text1.size() != dateLength) return text2.size() == dateLength ? 1 : 0;
  if (kind == FieldKind::Date && text2.size() != dateLength) return -1;
  const int order = AscendingOrder(kind, text1, text2);
  return descending ? -order : order;
}

char* WriteNumber(char* out, int kind, double value) {
  if (IsDecimalKind(kind)) return WriteChars(out, value, std::chars_format::fixed, kind - FieldKind::Decimal);
  if (kind == FieldKind::AnyNumber) return WriteChars(out, value, std::chars_format::scientific, 6);
  return DropTrailingZeros(out, WriteChars(out, value, std::chars_format::fixed, 9));
}

char* DropTrailingZeros(char* text, char* end) {
  if (std::find(text, end, '.') == end) return end;
  while (end[-1] == '0') --end;
  return end[-1] == '.' ? end - 1 : end;
}

void AppendNumber(std::string& out, int kind, double value) {
  char text[MaxNumberTextLength];
  out.append(text, WriteNumber(text, kind, value));
}

std::string FormatNumber(int kind, double value) {
  std::string text;
  AppendNumber(text, kind, value);
  return text;
}

namespace {

// Plain decimals ("-1234.56") of at most 15 digits: the digits as an exact
// integer divided by an exact power of ten is one correctly rounded
// operation, so the result equals from_chars' at a fraction of its cost
// (tables hold millions of such amounts). False for anything else.
bool ReadPlainDecimal(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      decimals += point ? 1 : 0;
    } else {
      if (c == 'e' || c == 'E') return false;
      break;
    }
  }
  if (count == 0) return false;
  const double magnitude = static_cast<double>(digits) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

double TextToDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  // from_chars takes a '-' but no '+'.
  if (i < text.size() && text[i] == '+' && (i + 1 == text.size() || text[i + 1] != '-')) ++i;
  double value = 0;
  if (ReadPlainDecimal(text.substr(i), value)) return value;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

// The year is the third run of digits that is not zero, as NormalizeDate
// reads it.
bool WritesOutDateYear(std::string_view text) {
  int filled = 0;
  for (std::size_t pos = SkipTo(text, 0, IsDigitChar); pos < text.size(); pos = SkipTo(text, pos, IsDigitChar)) {
    const std::size_t start = pos;
    if (ReadDigitRun(text, pos) != 0 && ++filled == 3) return pos - start >= 4;
  }
  return false;
}

void SplitDateParts(int kind, std::string_view text, int& a, int& b, int& c) {
  const Parts parts = SplitParts(kind, text);
  a = parts[0];
  b = parts[1];
  c = parts[2];
}
