// The input as Income.txt: loaded from the program folder and searched for
// codes that it holds and codes that it does not. A found text is at most
// 40 characters, without blanks at either end.

#include <cstdint>
#include <string>

#include "fuzz/FuzzSandbox.h"
#include "output/IncomeCodes.h"

namespace {

void CheckText(const std::string& text) {
  FuzzCheck(text.size() <= 40, "an income text longer than 40 characters");
  FuzzCheck(text.empty() || (text.front() != ' ' && text.back() != ' '), "an income text with blanks at its ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  WriteFuzzFile(sandbox / "Income.txt", AsText(data, size));
  const HeapBytes file = LoadIncomeCodes();
  const std::string_view text = file ? std::string_view(file.Data(), std::size_t(file.Size())) : std::string_view();
  FuzzCheck(text == AsText(data, size), "Income.txt read as other bytes");
  FuzzCheck(FindIncomeText(0, text).empty(), "a text for code 0");
  const uint16_t fromInput = size >= 2 ? uint16_t(data[0] | data[1] << 8) : 1;
  for (const uint16_t code : {fromInput, uint16_t(1), uint16_t(2), uint16_t(10), uint16_t(30), uint16_t(65535)})
    CheckText(FindIncomeText(code, text));
  return 0;
}
