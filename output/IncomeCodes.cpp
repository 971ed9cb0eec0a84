/*
 * Reads Income.txt from the program folder and looks up a code's text in it. ListIncomeLines
 * splits the text into lines that name a code, and FindIncomeText takes the first whose code
 * matches, drops the code and its blank, trims the rest and shortens it with CutToLength.
 */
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
  // The cut falls at the last blank within the first 40 bytes, so no word is split: a 50-byte text
  // whose last such blank is at 35 keeps 35 bytes.
  const std::size_t blank = head.rfind(' ');
  return Trimmed(blank == std::string_view::npos ? head : head.substr(0, blank));
}

}  // namespace

HeapBytes LoadIncomeCodes() { return ReadWholeFile(JoinPath(GetProgramDir(), "Income.txt")); }

std::vector<IncomeLine> ListIncomeLines(std::string_view text) {
  std::vector<IncomeLine> lines;
  std::size_t position = 0;
  while (true) {
    while (position < text.size() && IsBlankByte(text[position])) ++position;
    if (position >= text.size()) return lines;
    // A line with no CR runs to the end of the text; an LF after a CR is skipped as a blank byte
    // on the next round.
    const std::size_t end = std::min(text.find('\r', position), text.size());
    const std::string_view line = text.substr(position, end - position);
    const std::size_t blank = line.find(' ');
    const int code = blank == std::string_view::npos ? 0 : TextToInt(line.substr(0, blank));
    if (code != 0) lines.push_back({code, line});
    position = end;
  }
}

std::string FindIncomeText(uint16_t code, std::string_view text) {
  if (code == 0) return {};
  for (const IncomeLine& line : ListIncomeLines(text))
    if (static_cast<uint16_t>(line.code) == code)
      return std::string(CutToLength(Trimmed(line.line.substr(line.line.find(' ') + 1))));
  return {};
}
