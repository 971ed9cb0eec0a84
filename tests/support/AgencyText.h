#pragma once
// Texts that the sibling import can bring into the records, and the check
// that a line of a file for the revenue agency or a bank holds only what
// its format allows.

#include <string>
#include <string_view>

// A text with a control byte, a CR LF and 0x98, the one byte without a
// Windows-1251 character; a record field takes it whole.
inline const std::string kUnprintableText = std::string("A\x01" "B\r\nC") + '\x98' + "D";
// The same as the agency's files show it.
inline const std::string kUnprintableTextShown = "A B  C?D";

// True when the text is one line: it ends in CR LF and holds no other
// control byte (0..31, 127) and no 0x98.
inline bool IsOneCleanLine(std::string_view line) {
  if (!line.ends_with("\r\n")) return false;
  line.remove_suffix(2);
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || byte == 0x98) return false;
  }
  return true;
}
