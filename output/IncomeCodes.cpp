#include "output/IncomeCodes.h"

#include <algorithm>

namespace {

// The annual report's column for the income's kind holds this much.
constexpr std::size_t IncomeTextLength = 40;

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view CutToLength(std::string_view text) {
  if (text.size() <= IncomeTextLength) return text;
  const std::string_view head = text.substr(0, IncomeTextLength);
  const std::size_t blank = head.rfind(' ');
  return Trimmed(blank == std::string_view::npos ? head : head.substr(0, blank));
}

// The line's text when it lists the code; false otherwise.
bool ReadLine(std::string_view line, uint16_t code, std::string_view& text) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  const int number = TextToInt(line.substr(0, blank));
  if (number == 0 || static_cast<uint16_t>(number) != code) return false;
  text = CutToLength(Trimmed(line.substr(blank + 1)));
  return true;
}

}  // namespace

HeapBytes LoadIncomeCodes() { return ReadWholeFile(JoinPath(GetProgramDir(), "Income.txt")); }

std::string FindIncomeText(uint16_t code, std::string_view text) {
  if (code == 0) return {};
  std::size_t position = 0;
  while (true) {
    while (position < text.size() && IsBlankByte(text[position])) ++position;
    if (position >= text.size()) return {};
    const std::size_t end = std::min(text.find('\r', position), text.size());
    std::string_view found;
    if (ReadLine(text.substr(position, end - position), code, found)) return std::string(found);
    position = end;
  }
}
