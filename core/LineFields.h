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

#include <cstddef>
#include <cstdint>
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
// plain.
bool ScanPlainField(std::string_view line, std::size_t start, PlainField& field);
// What N reads from a plain field.
uint32_t PlainFieldUint(const PlainField& field);
// What R reads from a plain field (its sign is lost) and what RT reads from
// one of at most RealTextWidth characters (its sign is kept).
double PlainFieldReal(const PlainField& field);
double PlainFieldRealText(const PlainField& field);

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
// R and RT read a number of this size or more (far beyond any amount of
// the program) as 0: no writer could give it back within the characters
// that the readers take.
constexpr double LineNumberLimit = 1e12;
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
