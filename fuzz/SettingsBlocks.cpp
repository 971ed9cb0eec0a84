// The input as each settings file (Contracts.cfg, Parameters.cfg,
// Desktop.cfg, Parameters_2025.cfg): loaded, its texts read, saved and
// loaded again to the same block (its scramble key aside).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/Settings.h"
#include "fuzz/FuzzSandbox.h"

namespace {

// A fixed screen size, so that the first load and the reload of Desktop.cfg are given the same
// screen.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// The blocks' bytes after their scramble key.
template <class Block>
bool SameBlock(const Block& a, const Block& b) {
  return std::memcmp(reinterpret_cast<const char*>(&a) + 1, reinterpret_cast<const char*>(&b) + 1, sizeof a - 1) == 0;
}

template <class Block>
void CheckRoundTrip(Block& block, bool (*load)(), bool (*save)()) {
  // The first load's result is not checked: the input may be refused, and the block then holds
  // whatever that load left, which must still save and load back.
  load();
  // A copy taken before saving, so that the comparison sees the values as first loaded, not as the
  // save or the second load leaves them.
  const Block loaded = block;
  FuzzCheck(save(), "a loaded settings block cannot be saved");
  FuzzCheck(load(), "a saved settings block is not taken back");
  FuzzCheck(SameBlock(loaded, block), "a saved settings block loads back to other values");
}

// Fits the parameterless load pointer that CheckRoundTrip takes, with the screen size bound in.
bool LoadDesktop() { return LoadDesktopCfg(ScreenWidth, ScreenHeight); }

void ReadTexts() {
  // Each text is bounded by its field; the limit adds an allowance for each of the three path
  // fields and twice the size of a font face field, so a text that reads past its field's end
  // shows up.
  const std::size_t length = FixedFieldText(ContractsCfgBlock.HtmlEditorPath).size() +
                             FixedFieldText(ContractsCfgBlock.QuarnFolder).size() +
                             FixedFieldText(ContractsCfgBlock.SpreadsheetPath).size() +
                             FixedFieldText(DesktopCfgBlock.TreeFont.FaceName).size() +
                             FixedFieldText(DesktopCfgBlock.GridFont.FaceName).size();
  FuzzCheck(length <= 3 * 260 + 2 * sizeof DesktopCfgBlock.TreeFont.FaceName, "a text runs past its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  // The same bytes go into all four files after Reset has removed the last input's files, so every
  // loader meets this input.
  for (const std::string& path : {BuildContractsCfgPath(), BuildParametersCfgPath(), BuildDesktopCfgPath(),
                                   BuildYearParametersCfgPath(2025)})
    WriteFuzzFile(path, AsText(data, size));

  CheckRoundTrip(ContractsCfgBlock, LoadContractsCfg, SaveContractsCfg);
  CheckRoundTrip(ParametersCfgBlock, LoadParametersCfg, SaveParametersCfg);
  CheckRoundTrip(DesktopCfgBlock, LoadDesktop, SaveDesktopCfg);
  // Reads texts of ContractsCfgBlock and DesktopCfgBlock, so it comes after their round trips.
  ReadTexts();

  ParametersCfg year;
  // A year file may be refused; one that loads must carry 2025 as its working year.
  if (LoadYearParametersCfg(2025, year)) FuzzCheck(year.WorkingYear == 2025, "a past year's values of another year");
  return 0;
}
