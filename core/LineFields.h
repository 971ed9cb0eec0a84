#pragma once
// The fields of a table line. A table file holds one record per line, its
// fields separated by ';' with no quoting; each field is written and read by
// one of a few codes:
//
//   writers                                 readers
//   U   unsigned, nothing for 0             N    the first run of digits
//   U0  unsigned, also 0                    F1   a flag only from exactly 1
//   F   "1" for a set flag, else nothing    F*   a flag from any number but 0
//   D   "dd.mm.yyyy" of a valid date        D    a valid date, else none
//   M   two decimals from 0.01 on           R    digits to digits, no sign
//   P   three decimals from 0.001 on        RT   trimmed text of 16, signed
//   G   up to nine decimals                 T(n) trimmed text cut to n
//   T   the text
//
// Writers append the field's text to the line; the separators are the line
// writer's business. Readers take the field's bytes without the separators.
// Numbers are written and read with '.' whatever the C library's locale.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/FieldKinds.h"

// The longest text RT reads; the writers of RT fields stay within it.
constexpr std::size_t RealTextWidth = 16;

// ---- Writers

// Each writer writes the field's text at `out`, which has room for the
// longest text the writer gives (below), and returns the text's end.
constexpr std::size_t MaxUintFieldLength = 10;
constexpr std::size_t MaxFlagFieldLength = 1;
constexpr std::size_t MaxDateFieldLength = 11;  // a year of five digits
constexpr std::size_t MaxTimeFieldLength = 8;
constexpr std::size_t MaxRealFieldLength = MaxNumberTextLength;  // M, P and G

// U: "%u", nothing for 0.
char* WriteUintField(char* out, uint32_t value);
// U0: "%u", also for 0.
char* WriteUint0Field(char* out, uint32_t value);
// F: "1" when the flag is set (any value but 0), nothing for 0.
char* WriteFlagField(char* out, uint8_t flag);
// D: "dd.mm.yyyy" when the date is valid, else nothing. The year is below
// 100000 (a record's year has 16 bits).
char* WriteDateField(char* out, int day, int month, int year);
// "hh:mm:ss" when the time is valid, else nothing.
char* WriteTimeField(char* out, int hour, int minute, int second);
// M: two decimals; nothing below 0.01, so never a negative amount.
char* WriteMoneyField(char* out, double amount);
// P: three decimals; nothing below 0.001.
char* WritePercentField(char* out, double value);
// G: up to nine decimals without trailing zeros ("0" for 0). A text longer
// than RT reads gets fewer decimals, rounded, so that RT reads the value
// back instead of a cut one.
char* WriteGeneralField(char* out, double value);
// T: the text with every byte 1..31 written as a blank and every ';' as
// ',', so no text can end the line or shift the fields behind it; room for
// the text's size.
char* WriteTextField(char* out, std::string_view text);
// Removes the ';' bytes at the end of the line from `lineStart` to `end`
// (trailing empty fields disappear) and writes CR LF behind it (room for
// two more bytes); the line's new end.
char* EndTextLine(char* lineStart, char* end);

// ---- Readers

// A field that is empty or plain: an optional '-', then 1 to 15 digits with
// at most one '.' behind the first digit, and nothing else up to its ';'.
// Such a field is found and converted in one pass (ScanPlainField); every
// other field is left to the readers below, which give the same values.
struct PlainField {
  uint64_t digits = 0;  // every digit of the field as one integer
  int decimals = 0;     // the digits behind the point
  bool negative = false;
  std::size_t end = 0;  // the field's ';' or the line's size
};
// False, leaving `field` undefined, when the field from `start` is not
// plain. A field shorter than eight bytes is judged and converted a word at
// a time, without a loop; a longer one byte by byte (ScanPlainFieldBytewise).
inline bool ScanPlainField(std::string_view line, std::size_t start, PlainField& field);
// The same one byte at a time, for fields of any length.
bool ScanPlainFieldBytewise(std::string_view line, std::size_t start, PlainField& field);

// R and RT read a number of this size or more (far beyond any amount of
// the program) as 0: no writer could give it back within the characters
// that the readers take.
constexpr double LineNumberLimit = 1e12;

// What N reads from a plain field.
inline uint32_t PlainFieldUint(const PlainField& field);
// What R reads from a plain field (its sign is lost) and what RT reads from
// one of at most RealTextWidth characters (its sign is kept).
inline double PlainFieldReal(const PlainField& field);
inline double PlainFieldRealText(const PlainField& field);

// The position of the first ';' at or after `start`, or the line's size.
std::size_t NextFieldEnd(std::string_view line, std::size_t start);
// N: the first run of digits (a sign is never seen: -5 reads 5, 1a2 reads
// 1); 0 when there is none. A value beyond 32 bits reads as 4294967295;
// callers narrow it to their field's width.
uint32_t ParseUintField(std::string_view field);
// D: from the field's first digit, the text trimmed and cut to 32
// characters, split as day, month and year (no two-digit-year rule). False
// and three zeros unless it is a valid date whose year fits 16 bits.
bool ParseDateField(std::string_view field, int& day, int& month, int& year);
// The same for a time "hh:mm:ss": false and three zeros unless valid. A
// field without digits holds no time (rather than 00:00:00).
bool ParseTimeField(std::string_view field, int& hour, int& minute, int& second);
// R: the field from its first digit to its last, at most 32 characters,
// read as a decimal number as far as it goes: a sign and a leading point
// are lost (-5 reads 5, .5 reads 5). 0 without digits.
double ParseRealField(std::string_view field);
// RT: the field trimmed and cut to RealTextWidth characters, read as a
// decimal number with an optional leading sign. 0 when it holds none.
double ParseRealTextField(std::string_view field);
// T(width): the field up to its first NUL byte (a record's text ends
// there), without bytes 0..32 at both ends, cut to `width` characters; a
// cut that leaves blanks at the end drops them too.
std::string_view ParseTextField(std::string_view field, std::size_t width);
// Whether ParseTextField cuts the field: its text is longer than `width`.
bool IsTextFieldCut(std::string_view field, std::size_t width);
// ParseTextField into a record's text of `width` characters and its
// terminating zero, every byte 1..31 inside the text a blank, as
// PutTextField writes it: what is read is what will be written. True when
// the field was cut.
bool ReadTextField(std::string_view field, char* text, std::size_t width);

// ---- Inline: the plain-field conversions run once for most fields of a file

namespace line_fields_detail {
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline constexpr uint64_t kIntegerPowersOfTen[] = {
    1,           10,           100,           1000,           10000,           100000,           1000000,
    10000000,    100000000,    1000000000,    10000000000,    100000000000,    1000000000000,    10000000000000,
    100000000000000, 1000000000000000};

// ---- Eight bytes at a time: a field's first bytes in one 64-bit word, the
// first byte the lowest. Each mask keeps the high bit of the bytes that
// pass.

inline constexpr uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr uint64_t kHighBits = 0x8080808080808080ull;
inline constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;

// The bytes that are zero; exact for the lowest of them only (a borrow may
// mark bytes above it).
inline uint64_t LowestZeroByte(uint64_t word) { return (word - kEveryByte) & ~word & kHighBits; }

// The bytes that are not digits, exact for every byte: the seven low bits
// of a byte's distance from '0' plus 0x76 reach the high bit from 10 on, and
// a byte from 0x80 has it already; no byte carries into the next.
inline uint64_t NonDigitBytes(uint64_t word) {
  const uint64_t distance = word ^ (kEveryByte * '0');
  return (((distance & kLowBits) + kEveryByte * (0x80 - 10)) | distance) & kHighBits;
}

// The number that eight digit values (0..9, the first and most significant
// in the lowest byte) spell: pairs, then fours, then the whole.
inline uint64_t EightDigitsValue(uint64_t digits) {
  constexpr uint64_t kPairs = 0x000000FF000000FFull;
  digits = digits * 10 + (digits >> 8);
  return ((digits & kPairs) * (100 + (1000000ull << 32)) + ((digits >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
}

// The bytes from `start` to the line's end, fewer than eight, then ';'
// bytes: the line's end ends the field as a ';' does.
uint64_t LastWord(std::string_view line, std::size_t start);

// 0 for a value that is not finite or not below LineNumberLimit in size.
inline double WithinLineLimit(double value) { return value > -LineNumberLimit && value < LineNumberLimit ? value : 0.0; }

// The digits over an exact power of ten: one correctly rounded division,
// the value that the text reader gives for the same text. Whole numbers,
// most fields, need none.
inline double Magnitude(const PlainField& field) {
  const double digits = static_cast<double>(field.digits);
  return field.decimals == 0 ? digits : digits / kPowersOfTen[field.decimals];
}
}  // namespace line_fields_detail

inline uint32_t PlainFieldUint(const PlainField& field) {
  const uint64_t whole =
      field.decimals == 0 ? field.digits : field.digits / line_fields_detail::kIntegerPowersOfTen[field.decimals];
  return whole < UINT32_MAX ? static_cast<uint32_t>(whole) : UINT32_MAX;
}

inline double PlainFieldReal(const PlainField& field) {
  return line_fields_detail::WithinLineLimit(line_fields_detail::Magnitude(field));
}

inline double PlainFieldRealText(const PlainField& field) {
  const double magnitude = line_fields_detail::Magnitude(field);
  return line_fields_detail::WithinLineLimit(field.negative ? -magnitude : magnitude);
}

inline bool ScanPlainField(std::string_view line, std::size_t start, PlainField& field) {
  using namespace line_fields_detail;
  if (start >= line.size()) return ScanPlainFieldBytewise(line, start, field);
  uint64_t word;
  if (line.size() - start >= sizeof word) {
    std::memcpy(&word, line.data() + start, sizeof word);
  } else {
    word = LastWord(line, start);
  }
  const uint64_t separator = LowestZeroByte(word ^ (kEveryByte * ';'));
  if (separator == 0) return ScanPlainFieldBytewise(line, start, field);  // eight bytes or more
  const uint64_t inField = (separator ^ (separator - 1)) >> 8;
  const unsigned length = static_cast<unsigned>(std::countr_zero(separator)) / 8;  // 0..7
  const unsigned negative = (word & 0xFF) == '-';
  // Only the sign and one '.' behind a digit may be other than digits.
  const uint64_t point = (NonDigitBytes(word) & inField) ^ (negative << 7);
  const unsigned pointAt = point ? static_cast<unsigned>(std::countr_zero(point)) / 8 : length;
  const unsigned digitBytes = length - (point != 0);  // the sign's byte included
  if (point != 0 && ((point & (point - 1)) != 0 || ((word >> (8 * pointAt)) & 0xFF) != '.' || pointAt <= negative))
    return false;
  if (digitBytes == negative) {  // empty, or a lone '-'
    field = {0, 0, false, start};
    return length == 0;
  }
  // The sign reads as a leading zero; the bytes behind the point move down
  // over it.
  uint64_t digits = word + negative * ('0' - '-');
  const uint64_t beforePoint = (point >> 7) - 1;
  if (point) digits = (digits & beforePoint) | ((digits >> 8) & ~beforePoint);
  field.digits = EightDigitsValue((digits - kEveryByte * '0') << (8 * (8 - digitBytes)));
  field.decimals = static_cast<int>(length - std::min(pointAt + 1, length));
  field.negative = negative;
  field.end = start + length;
  return true;
}
