/*
 * Writes and reads the fields of ';'-separated table lines: each writer puts a field's text at the
 * caller's buffer and returns its new end, and each reader turns a field's bytes back into a
 * value. Readers share a few views of a field: the text from its first digit, the text trimmed of
 * bytes 0..32, and the text up to its first NUL, each cut to a fixed length before conversion.
 * EndTextLine finishes a line once its fields and separators are written. ScanPlainFieldBytewise
 * and LastWord serve the word-at-a-time plain-field scan.
 */
#include "core/LineFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"

namespace {

// N, R and the date and time readers look at this many characters at most.
constexpr std::size_t MaxNumberChars = 32;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes 0..32, blanks and control characters; bytes 128..255 are text.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view FromFirstDigit(std::string_view field) {
  return field.substr(static_cast<std::size_t>(std::find_if(field.begin(), field.end(), IsDigit) - field.begin()));
}

// The text of a date or time field: from its first digit, trimmed, cut.
std::string_view DatePartsText(std::string_view field) {
  return Trimmed(FromFirstDigit(field)).substr(0, MaxNumberChars);
}

// Byte 0 is not a control byte here, so WriteTextField writes a NUL unchanged, and byte 127 and
// bytes from 128 on stay text.
bool IsControlByte(char c) {
  const unsigned char code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 31;
}

// The field's text before it is cut: up to its first NUL, trimmed.
std::string_view WholeText(std::string_view field) { return Trimmed(field.substr(0, field.find('\0'))); }

using line_fields_detail::kEveryByte;
using line_fields_detail::WithinLineLimit;

}  // namespace

// ---- Writers

namespace {

char* WriteTwoDigits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

}  // namespace

char* WriteUintField(char* out, uint32_t value) { return value != 0 ? WriteUint0Field(out, value) : out; }

char* WriteUint0Field(char* out, uint32_t value) {
  return std::to_chars(out, out + MaxUintFieldLength, value).ptr;
}

char* WriteFlagField(char* out, uint8_t flag) {
  if (flag != 0) *out++ = '1';
  return out;
}

char* WriteDateField(char* out, int day, int month, int year) {
  if (!IsValidDate(day, month, year)) return out;
  out = WriteTwoDigits(out, day);
  *out++ = '.';
  out = WriteTwoDigits(out, month);
  *out++ = '.';
  // Years from 10000 take five digits, within MaxDateFieldLength; smaller ones are padded to four,
  // so year 5 is written from the pairs 00 and 05 as 0005.
  if (year >= 10000) return std::to_chars(out, out + 5, year).ptr;
  return WriteTwoDigits(WriteTwoDigits(out, year / 100), year % 100);
}

char* WriteTimeField(char* out, int hour, int minute, int second) {
  if (!IsValidTime(hour, minute, second)) return out;
  out = WriteTwoDigits(out, hour);
  *out++ = ':';
  out = WriteTwoDigits(out, minute);
  *out++ = ':';
  return WriteTwoDigits(out, second);
}

char* WriteMoneyField(char* out, double amount) { return WriteMoney(out, amount); }

char* WritePercentField(char* out, double value) { return WritePercent(out, value); }

// The FieldKind::Text form is kept when it fits in the 16 characters RT reads; otherwise it is
// rewritten with 8, then 7, down to 0 decimals, trailing zeros dropped each time, stopping at the
// first that fits, or keeping the 0-decimal text.
char* WriteGeneralField(char* out, double value) {
  char* end = WriteNumber(out, FieldKind::Text, value);
  for (int decimals = 8; std::size_t(end - out) > RealTextWidth && decimals >= 0; --decimals)
    end = DropTrailingZeros(out, WriteNumber(out, FieldKind::Decimal + decimals, value));
  return end;
}

char* WriteTextField(char* out, std::string_view text) {
  // The ',' keeps the line's field count, and the blanks keep CR and LF out of the line.
  for (const char c : text) *out++ = IsControlByte(c) ? ' ' : c == ';' ? ',' : c;
  return out;
}

// Only trailing ';' bytes go; an empty field in the middle keeps its separator, so the fields
// behind it stay in place.
char* EndTextLine(char* lineStart, char* end) {
  while (end > lineStart && end[-1] == ';') --end;
  *end++ = '\r';
  *end++ = '\n';
  return end;
}

// ---- Readers

namespace {

// Appends the run of digits from `i` to `digits`; the position behind it.
std::size_t ReadDigitRun(const char* data, std::size_t size, std::size_t i, uint64_t& digits) {
  for (; i < size && IsDigit(data[i]); ++i) digits = digits * 10 + static_cast<uint64_t>(data[i] - '0');
  return i;
}

}  // namespace

// Example: "-12.50" before a ';' gives negative, digits 1250, decimals 2 and end at the ';'. An
// empty field passes with digits 0 and end at start, and "1." passes with no decimals. ".5" fails
// because a point needs a digit before it, and "-" fails with no digits and i past the sign.
bool ScanPlainFieldBytewise(std::string_view line, std::size_t start, PlainField& field) {
  const char* const data = line.data();
  const std::size_t size = line.size();
  std::size_t i = start;
  field.negative = i < size && data[i] == '-';
  if (field.negative) ++i;
  const std::size_t first = i;
  uint64_t digits = 0;
  i = ReadDigitRun(data, size, i, digits);
  std::size_t count = i - first, decimals = 0;
  if (i < size && data[i] == '.' && count > 0) {
    const std::size_t point = i;
    i = ReadDigitRun(data, size, i + 1, digits);
    decimals = i - point - 1;
    count += decimals;
  }
  // A lone '-' holds no number; more digits than a double keeps exactly go
  // the slow way.
  if ((i < size && data[i] != ';') || count > 15 || (count == 0 && i != start)) return false;
  field.digits = digits;
  field.decimals = static_cast<int>(decimals);
  field.end = i;
  return true;
}

// The word starts as eight ';' bytes and the remaining bytes overwrite its first ones; callers
// pass fewer than eight remaining bytes, since a longer copy would run past the word.
uint64_t line_fields_detail::LastWord(std::string_view line, std::size_t start) {
  uint64_t word = kEveryByte * ';';
  std::memcpy(&word, line.data() + start, line.size() - start);
  return word;
}

std::size_t NextFieldEnd(std::string_view line, std::size_t start) {
  // Fields are short: a plain loop beats a library search call per field.
  std::size_t end = start;
  while (end < line.size() && line[end] != ';') ++end;
  return end;
}

// Clamping at every step keeps the value within 32 bits, so a long run ends at 4294967295;
// "ab12c3" reads 12.
uint32_t ParseUintField(std::string_view field) {
  uint64_t value = 0;
  for (const char c : FromFirstDigit(field).substr(0, MaxNumberChars)) {
    if (!IsDigit(c)) break;
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'), UINT32_MAX);
  }
  return static_cast<uint32_t>(value);
}

namespace {

// "DD.MM.YYYY", as dates are written: its three runs of digits read
// without the search for them.
bool ReadWrittenDate(std::string_view field, int& day, int& month, int& year) {
  if (field.size() != 10 || field[2] != '.' || field[5] != '.') return false;
  for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(field[i])) return false;
  const auto digit = [&](std::size_t i) { return field[i] - '0'; };
  day = digit(0) * 10 + digit(1);
  month = digit(3) * 10 + digit(4);
  year = ((digit(6) * 10 + digit(7)) * 10 + digit(8)) * 10 + digit(9);
  return true;
}

}  // namespace

bool ParseDateField(std::string_view field, int& day, int& month, int& year) {
  const bool written = ReadWrittenDate(field, day, month, year);
  // A field in the written form skips the digit search and the trimming; any other is cut and
  // handed to SplitDateParts.
  const std::string_view text = written ? field : DatePartsText(field);
  if (!written) SplitDateParts(FieldKind::Date, text, day, month, year);
  if (!text.empty() && IsValidDate(day, month, year) && year <= UINT16_MAX) return true;
  day = month = year = 0;
  return false;
}

bool ParseTimeField(std::string_view field, int& hour, int& minute, int& second) {
  const std::string_view text = DatePartsText(field);
  SplitDateParts(FieldKind::Time, text, hour, minute, second);
  if (!text.empty() && IsValidTime(hour, minute, second)) return true;
  hour = minute = second = 0;
  return false;
}

// Trailing non-digits go first, then everything before the first digit, so "-5.0x" becomes "5.0"
// and reads 5.
double ParseRealField(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && !IsDigit(field[end - 1])) --end;
  if (end == 0) return 0.0;
  const std::string_view number = FromFirstDigit(field.substr(0, end)).substr(0, MaxNumberChars);
  return WithinLineLimit(TextToDouble(number));
}

double ParseRealTextField(std::string_view field) {
  return WithinLineLimit(TextToDouble(ParseTextField(field, RealTextWidth)));
}

std::string_view ParseTextField(std::string_view field, std::size_t width) {
  // Trimming after the cut drops the blanks it leaves: "ab  cd" cut to 3 gives "ab".
  return Trimmed(WholeText(field).substr(0, width));
}

bool IsTextFieldCut(std::string_view field, std::size_t width) { return WholeText(field).size() > width; }

// `text` needs width + 1 bytes; `kept` holds no NUL, as WholeText stops before the first one.
bool ReadTextField(std::string_view field, char* text, std::size_t width) {
  const std::string_view whole = WholeText(field);
  const std::string_view kept = Trimmed(whole.substr(0, width));
  std::replace_copy_if(kept.begin(), kept.end(), text, IsControlByte, ' ');
  text[kept.size()] = '\0';
  return whole.size() > width;
}
