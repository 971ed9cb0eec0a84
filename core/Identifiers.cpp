/*
 * Checks identifying numbers held as text: an EGN by its ten digits, weighted check digit and the
 * birth date inside it, and an IBAN by length, characters and mod-97 check digits. Hexadecimal
 * numbers and dotted number lists are trimmed and checked in place, and a dotted list is
 * rewritten. IsValidIban gets its check through IbanCheckDigits, which builds a digit string and
 * reduces it with Mod97Digits.
 */
#include "core/Identifiers.h"

#include <algorithm>

#include "core/Dates.h"
#include "core/TextChars.h"

namespace {

constexpr std::size_t EgnLength = 10;
constexpr std::size_t IbanLength = 22;

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

bool HasEgnCheckDigit(std::string_view egn) {
  // The first nine digits are weighted; the sum modulo 11, then modulo 10 so that 10 becomes 0,
  // must equal the tenth digit.
  static constexpr int weights[9] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
  int sum = 0;
  for (std::size_t i = 0; i < 9; ++i) sum += (egn[i] - '0') * weights[i];
  return sum % 11 % 10 == egn[9] - '0';
}

// Births from 2000 on add 40 to the month.
void ReadEgnBirthDate(std::string_view egn, int& day, int& month, int& year) {
  // A month field starting with 0 or 1 means 1900..1999, any other means 2000..2099: "0541..."
  // gives year 2005, month 41 - 40 = 1.
  const bool twentiethCentury = egn[2] == '0' || egn[2] == '1';
  year = (twentiethCentury ? 1900 : 2000) + TwoDigits(egn, 0);
  month = TwoDigits(egn, 2) - (twentiethCentury ? 0 : 40);
  day = TwoDigits(egn, 4);
}

bool IsIbanChar(char c) { return IsDigitChar(c) || IsLatinLetter(c); }

// Digits stay, letters count as 10 ('A') .. 35 ('Z').
void AppendIbanDigits(std::string& digits, std::string_view characters) {
  for (const char c : characters) {
    if (IsDigitChar(c)) digits += c;
    else if (IsLatinLetter(c)) digits += std::to_string(ToUpperChar(c) - 'A' + 10);
  }
}

bool IsHexDigit(char c) { return IsDigitChar(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool IsValidEgn(std::string_view text) {
  // The digit check comes first because the helpers read all ten characters as digits.
  if (text.size() != EgnLength || !std::all_of(text.begin(), text.end(), IsDigitChar)) return false;
  int day = 0, month = 0, year = 0;
  ReadEgnBirthDate(text, day, month, year);
  return HasEgnCheckDigit(text) && IsValidDate(day, month, year);
}

bool BirthDateFromEgn(std::string_view text, int& day, int& month, int& year) {
  day = month = year = 0;
  if (!IsValidEgn(text)) return false;
  ReadEgnBirthDate(text, day, month, year);
  return true;
}

bool IsValidIban(std::string& text) {
  if (TrimText(text) == 0) return true;
  if (text.size() != IbanLength || !std::all_of(text.begin(), text.end(), IsIbanChar)) return false;
  ToUpperText(text);
  const int check = IbanCheckDigits(text);
  // The check is 98 minus the remainder; its tens and units must be characters 3 and 4, so a check
  // of 7 needs "07".
  return text[2] - '0' == check / 10 && text[3] - '0' == check % 10;
}

int IbanCheckDigits(std::string_view text) {
  std::string digits;
  // Characters 5..22 come first, then the two country letters, then "00" in place of the check
  // digits; each letter becomes two digits.
  AppendIbanDigits(digits, text.substr(std::min<std::size_t>(4, text.size()), IbanLength - 4));
  AppendIbanDigits(digits, text.substr(0, 2));
  digits += "00";
  return 98 - Mod97Digits(digits);
}

int Mod97Digits(std::string_view digits) {
  int remainder = 0;
  for (const char c : digits)
    if (IsDigitChar(c)) remainder = (remainder * 10 + (c - '0')) % 97;
  return remainder;
}

bool IsHexNumber(std::string& text) {
  TrimText(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only index 1 may be 'x', and only after a '0'.
    const bool prefix = i == 1 && text[i] == 'x' && text[0] == '0';
    if (!IsHexDigit(text[i]) && !prefix) return false;
  }
  return true;
}

bool IsDottedNumberList(std::string& text) {
  if (TrimText(text) == 0) return true;
  // Because the text ends in a digit, each find_first_of below finds one and pos never becomes
  // npos.
  if (!IsDigitChar(text.front()) || !IsDigitChar(text.back())) return false;
  std::string list;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t start = pos;
    if (ReadDigitRun(text, pos) < 1) return false;
    list.append(text, start, pos - start);
    if (pos == text.size()) break;
    // Only the character right after a number is checked; whatever follows it up to the next digit
    // is skipped, so "3 12. 7" becomes "3.12.7".
    if (!IsBlankChar(text[pos]) && text[pos] != '.') return false;
    list += '.';
    // The text ends in a digit, so there is always a next one.
    pos = text.find_first_of("0123456789", pos + 1);
  }
  // The text is replaced only when the whole list is valid.
  text = std::move(list);
  return true;
}
