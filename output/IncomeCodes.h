#pragma once
// The income codes and their texts, from Income.txt in the program folder:
// Windows-1251 lines ended by CR (an LF after it does no harm), each the
// code in decimal digits, one blank and the code's text. The updater
// replaces the file; the program only reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileUtils.h"

// The whole of Income.txt; empty when it cannot be read.
HeapBytes LoadIncomeCodes();

// One line of Income.txt that names a code: the code and the whole line.
struct IncomeLine {
  int code;
  std::string_view line;
};

// The lines in file order, each without the bytes up to 0x20 before it and
// running to the next CR; lines without a blank, or whose code (the text
// before the first blank) reads as 0, are left out.
std::vector<IncomeLine> ListIncomeLines(std::string_view text);

// The text of the first line holding the code (codes compared as 16-bit
// values), without the blanks around it and cut to 40 characters at its last
// blank among them (at 40 when they hold none). Empty for code 0 and for a
// code no line holds; lines without a blank or whose code reads as 0 never
// match.
std::string FindIncomeText(uint16_t code, std::string_view text);
