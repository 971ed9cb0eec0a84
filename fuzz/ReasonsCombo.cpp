// The input as ReasonsCombo.txt: the reasons it holds written back and read
// again must be the same list, and so must the reasons as the bank file
// dialog keeps them (each reduced, empty ones left out). A reduced reason
// is at most BankReasonLength characters, without blanks at either end.

#include <cstdint>
#include <string>
#include <vector>

#include "core/TextChars.h"
#include "fuzz/FuzzSandbox.h"
#include "output/BankReasons.h"

namespace {

void CheckSavedAndLoadedBack(const std::vector<std::string>& reasons) {
  FuzzCheck(SaveBankReasons(reasons), "the reasons cannot be written");
  FuzzCheck(LoadBankReasons() == reasons, "the written reasons load back as another list");
}

void CheckReduced(const std::string& reason) {
  FuzzCheck(reason.size() <= BankReasonLength, "a reduced reason longer than its field");
  FuzzCheck(reason.empty() || (!IsBlankChar(reason.front()) && !IsBlankChar(reason.back())),
            "a reduced reason with blanks at its ends");
  FuzzCheck(ReduceBankReason(reason) == reason, "a reduced reason changes when reduced again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  WriteFuzzFile(BuildReasonsFilePath(), AsText(data, size));
  const std::vector<std::string> loaded = LoadBankReasons();
  CheckSavedAndLoadedBack(loaded);

  std::vector<std::string> kept;
  for (const std::string& reason : loaded) {
    std::string reduced = ReduceBankReason(reason);
    CheckReduced(reduced);
    if (!reduced.empty()) kept.push_back(std::move(reduced));
  }
  CheckSavedAndLoadedBack(kept);
  CheckReduced(ReduceBankReason(std::string(AsText(data, size))));
  FuzzCheck(sandbox.HoldsOnlyTheProgramFolder(), "a file written outside the program folder");
  return 0;
}
