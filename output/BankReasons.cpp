/*
 * Keeps the bank dialog's reason list in ReasonsCombo.txt beside the program. LoadBankReasons
 * reads it line by line, SaveBankReasons writes the whole list back, and ReduceBankReason shapes
 * one reason before it is kept.
 */
#include "output/BankReasons.h"

#include <string_view>

#include "core/FileUtils.h"
#include "core/TableFile.h"
#include "core/TextChars.h"

std::string BuildReasonsFilePath() { return JoinPath(GetProgramDir(), "ReasonsCombo.txt"); }

std::vector<std::string> LoadBankReasons() {
  const HeapBytes file = ReadWholeFile(BuildReasonsFilePath());
  std::vector<std::string> reasons;
  ForEachTextLine(std::string_view(file.Data(), std::size_t(file.Size())),
                  [&reasons](std::string_view line) { reasons.emplace_back(line); });
  return reasons;
}

bool SaveBankReasons(const std::vector<std::string>& reasons) {
  std::string text;
  // Every reason ends in CR LF, the last one included.
  for (const std::string& reason : reasons) text += reason + "\r\n";
  return SafeWriteFile(BuildReasonsFilePath(), text.data(), int64_t(text.size())) != 0;
}

std::string ReduceBankReason(std::string text) {
  TrimText(text);
  // The cut comes after trimming and before collapsing, so a reason with inner runs of blanks can
  // end shorter than BankReasonLength.
  if (text.size() > BankReasonLength) text.resize(BankReasonLength);
  CollapseSpaces(text);
  return text;
}
