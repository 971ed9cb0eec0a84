#pragma once
// Values typed as text, by their kind: how a typed text is checked and
// rewritten into its one stored form, how two texts of a kind sort in a
// grid, how a number of a kind is written and how a date, time or period
// text splits into its three numbers. Texts are Windows-1251; numbers are
// written and read with '.' whatever the C library's locale is.

#include <cstddef>
#include <string>
#include <string_view>

namespace FieldKind {
constexpr int Text = 0;
constexpr int PersonName = 1;       // capitalised words, single blanks
constexpr int Egn = 2;              // personal number
constexpr int Sex = 3;              // "Мъж" or "Жена"
constexpr int YesNo = 4;            // "Да" or "Не"
constexpr int Digits = 5;
constexpr int Hex = 9;
constexpr int Decimal = 10;         // 10..19: a number with (kind - 10) decimals
constexpr int DecimalLast = 19;
constexpr int AnyNumber = 20;
constexpr int Time = 21;            // hh:mm:ss
constexpr int Date = 31;            // dd.mm.yyyy
constexpr int Duration = 32;        // hours, minutes, seconds: "1 ч 30 м"
constexpr int Period = 33;          // years, months, days: "1 г 6 м"
constexpr int NumberAndLength = 40;
constexpr int Iban = 50;
constexpr int UpperNoBlanks = 100;
constexpr int DottedList = 254;     // 3.12.7
constexpr int Identifier = 255;     // letters, digits and '_'
}  // namespace FieldKind

// The longest text a field holds.
constexpr std::size_t MaxFieldTextLength = 259;

// 1 when the text is valid for the kind, rewritten into its stored form;
// 0 when not. An empty text is valid for every kind.
int CheckFieldText(std::string& text, int kind);
// The rewriting behind CheckFieldText: 0 when valid (text rewritten), 1 when
// not. Kinds without rules of their own are valid and stay unchanged.
int NormalizeFieldText(int kind, std::string& text);
// Decimal kinds 10..19: digits, an optional leading sign and, except for
// kind 10, one '.' or ',' with at most (kind - 10) digits after it. 0 when
// valid, the text rewritten by FormatNumber ("1,5" -> "1.50" for kind 12);
// 1 when not, the text unchanged. A text longer than MaxFieldTextLength,
// or one whose rewritten form would be, is invalid.
int CheckDecimalText(int kind, std::string& text);

// Negative when text1 sorts before text2, 0 when equal, positive after.
// Empty texts sort last in both directions.
int CompareByKind(int kind, std::string_view text1, std::string_view text2, bool descending);

// Kinds 10..19 with (kind - 10) decimals, kind 20 as printf's "%e", every
// other kind with up to 9 decimals and no trailing zeros (12.5, 3).
std::string FormatNumber(int kind, double value);
// FormatNumber's text appended to `out`, for writers of long texts.
void AppendNumber(std::string& out, int kind, double value);
// The most characters FormatNumber gives for any value (the largest double
// with nine decimals).
constexpr std::size_t MaxNumberTextLength = 400;
// FormatNumber's text written at `out`, which has room for
// MaxNumberTextLength characters; the end of the text.
char* WriteNumber(char* out, int kind, double value);
// The end of the decimal text [text, end) without the zeros behind its
// point, nor a lone point: the form of every kind without decimals of its
// own ("12.50" gives "12.5", "3.000" gives "3").
char* DropTrailingZeros(char* text, char* end);
// The decimal number at the start of the text (after white space and an
// optional sign) as strtod reads it in the "C" locale; 0 when there is none
// or it lies beyond the range of double.
double TextToDouble(std::string_view text);

// The three numbers of a text: day, month, year (kind 31); hour, minute,
// second (kind 21); or the parts of a duration or period by their unit
// letters (kinds 32, 33). Absent parts are 0.
void SplitDateParts(int kind, std::string_view text, int& a, int& b, int& c);
// Whether a date text writes its year out: the number that CheckFieldText
// takes for the year has four digits ("5.1.2026"), where it completes a
// shorter one ("5.1" as 05.01.2000, "5.1.26" as 05.01.2026).
bool WritesOutDateYear(std::string_view text);
