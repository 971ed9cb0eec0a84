#pragma once
// Checks of the numbers that identify people and accounts: the Bulgarian
// personal number (EGN), the IBAN, hexadecimal numbers and dotted lists of
// numbers such as 3.12.7. Texts are Windows-1251.

#include <string>
#include <string_view>

// Ten digits, the check digit right and a valid birth date in them.
bool IsValidEgn(std::string_view text);
// The birth date of a valid EGN: month codes 01..12 mean 1900..1999 and
// 41..52 mean 2000..2099. False and three zeros for an invalid EGN.
bool BirthDateFromEgn(std::string_view text, int& day, int& month, int& year);

// Trims the text; an empty text is valid. A valid IBAN has 22 digits and
// Latin letters and the right check digits; it is stored upper-cased.
bool IsValidIban(std::string& text);
// The ISO 13616 check digits (2..98) of an IBAN's characters 1..22;
// characters other than digits and Latin letters are skipped.
int IbanCheckDigits(std::string_view text);
// The digits read as one number, modulo 97; other characters are skipped.
int Mod97Digits(std::string_view digits);

// Trims the text; valid when empty or only hexadecimal digits, with an 'x'
// allowed after a leading '0' (0x1F).
bool IsHexNumber(std::string& text);
// Trims the text; valid when empty or a list of numbers of at least 1,
// each followed by a blank or '.' and anything up to the next digit. A
// valid list is rewritten with single full stops: "3 12. 7" -> "3.12.7".
bool IsDottedNumberList(std::string& text);
