#pragma once
// Characters and short texts in Windows-1251: letter classes, case maps,
// trimming and the case-insensitive search of the Find window.
// Letters are the Latin 'A'..'Z', 'a'..'z' and the Cyrillic bytes
// 0xC0..0xFF (capitals 0xC0..0xDF); 0xA8 and 0xB8 (Ё, ё) are not letters.
// Blanks are the codes 1..32; bytes 0x80..0xFF never count as blanks.

#include <cstddef>
#include <string>
#include <string_view>

// The characters at which MatchText splits a text into words.
constexpr std::string_view WordSeparators = " -,.;";

bool IsBlankChar(char c);
bool IsDigitChar(char c);
bool IsLatinLetter(char c);
bool IsCyrillicLetter(char c);
bool IsLetterChar(char c);
// 'A'..'Z' and 0xC0..0xDF to small letters; every other byte unchanged.
char ToLowerChar(char c);
// 'a'..'z' and 0xE0..0xFF to capitals; every other byte unchanged.
char ToUpperChar(char c);
void ToLowerText(std::string& text);
void ToUpperText(std::string& text);

// Reads the run of digits that starts at `pos` and leaves `pos` after it.
// A value beyond the range of int reads as INT_MAX.
int ReadDigitRun(std::string_view text, std::size_t& pos);

// Removes blanks from both ends; returns the new length.
int TrimText(std::string& text);
// Trims, then in texts longer than 3 characters reduces every inner run of
// two or more blanks to the run's last character; returns the new length.
int CollapseSpaces(std::string& text);
// Reduces every run of two or more blanks to the run's last character.
void CollapseBlankRuns(std::string& text);
// Removes every blank and upper-cases the rest; 1 when nothing remains.
int UpperCaseNoBlanks(std::string& text);

// A control byte: 0..31, or 127.
bool IsControlChar(char c);
// A control byte as a blank; every other byte unchanged.
char BlankControlChar(char c);
// BlankControlChar over the whole text.
void BlankControlChars(std::string& text);
// The byte as the files for the revenue agency and the banks may hold it,
// whatever a record holds: a control byte as a blank, as the table lines
// write it, and 0x98, the one byte without a Windows-1251 character, as
// '?'. Every writer of those files puts its texts through here.
char AgencyFileChar(char c);

// True when the texts are equal with the Latin 'A'..'Z' taken as 'a'..'z';
// every other byte compares exactly.
bool EqualIgnoringLatinCase(std::string_view a, std::string_view b);
// Compares up to `count` characters after ToLowerChar, as unsigned bytes;
// a text that ends counts as ending in a zero byte. -1, 0 or 1.
int CompareTextNoCase(std::string_view a, std::string_view b, std::size_t count);

namespace MatchMethod {
constexpr int WholeText = 0;
constexpr int WholeWord = 1;
constexpr int PartOfText = 2;
}  // namespace MatchMethod

// The Find window's test, ignoring letter case: method 0 the whole text,
// 1 a whole word (words split at WordSeparators), 2 any part of the text.
// Any other method counts as 0.
bool MatchText(std::string_view pattern, std::string_view text, int method);
