#pragma once
// The lines of the revenue agency's declaration No 1 file: one line per
// record, its fields separated by commas and the line ended by CR LF, in
// Windows-1251. Two layouts: one for the years up to 2014 and one from 2015
// on, whose fields change with the record's year.
//
// Field forms: integers in decimal digits; amounts reduced to single
// precision and written with two decimals, as the agency's own program
// reads them; texts in capitals and double quotes, a double quote inside
// turned into an apostrophe, a comma into a blank and every other byte as
// AgencyFileChar gives it, so that no text can split the line. Numbers are written with '.' whatever the locale. Every
// line ends with the maker's identifier.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Records.h"

// Each writer appends one field and the comma after it. Negative integers
// and amounts leave the field empty.
// The text as it stands in double quotes, a double quote inside turned
// into an apostrophe, a comma into a blank, every other byte as
// AgencyFileChar gives it.
void AppendNapQuotedText(std::string_view text, std::string& line);
// The same in capitals.
void AppendNapText(std::string_view text, std::string& line);
void AppendNapAmount(double value, std::string& line);
void AppendNapInt(int value, std::string& line);
// The number in double quotes when it has exactly 10 characters, else an
// empty quoted text; then the kind digit: 0 for an EGN, 2 for a foreign
// identifier.
void AppendNapPersonalNumber(std::string_view number, std::string& line, bool foreign);
// The maker's identifier "175320864" in double quotes, and CR LF: the end
// of every line of the agency's files.
void AppendNapMakerNumber(std::string& line);

// Everything after the name's second blank; empty with fewer blanks.
std::string_view FamilyNamePart(std::string_view name);
// The first character of the first and of the second word; one character
// for a one-word name.
std::string NameInitials(std::string_view name);

// Replace `line` with the record's line (CR LF included) and return its
// length. 0 and an empty line when the record has no contractor, no valid
// month or no insured kind, or its contractor or assignor is not found.
// The record is in the currency of the file; it is never changed.
std::size_t FormatNapLineBefore2015(std::string& line, const NapRecord& record);
std::size_t FormatNapLineFrom2015(std::string& line, const NapRecord& record);
