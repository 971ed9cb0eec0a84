// The input as a grid's print-settings file: loaded, taken group by group
// into the defaults, saved and loaded again to the same settings (the
// scramble key aside).

#include <cstdint>
#include <cstring>

#include "fuzz/FuzzSandbox.h"
#include "ui/print/PrintSettings.h"

namespace {

bool SameSettings(const PrintSettings& a, const PrintSettings& b) {
  return std::memcmp(reinterpret_cast<const char*>(&a) + 1, reinterpret_cast<const char*>(&b) + 1, sizeof a - 1) == 0;
}

// Each group taken from the loaded settings into the defaults, as the
// print dialog saves them; all four together give the loaded settings.
void CheckGroups(const PrintSettings& loaded) {
  PrintSettings merged = DefaultPrintSettings();
  for (const TakeGroup take : {TakePrintGroup, TakePageGroup, TakeFontGroup, TakeTableGroup}) {
    GroupDiffers(take, merged, loaded);
    take(merged, loaded);
    FuzzCheck(!GroupDiffers(take, merged, loaded), "a group differs right after it was taken");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  const std::string path = sandbox / "Print.cfg";
  WriteFuzzFile(path, AsText(data, size));
  const PrintSettings loaded = LoadPrintSettings(path);
  CheckGroups(loaded);
  FuzzCheck(SavePrintSettings(path, loaded), "loaded print settings cannot be saved");
  FuzzCheck(SameSettings(loaded, LoadPrintSettings(path)), "saved print settings load back to other values");
  return 0;
}
