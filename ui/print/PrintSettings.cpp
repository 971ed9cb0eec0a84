/*
 * Builds the default print record and loads and saves it as one scrambled block. It also copies
 * each of the four save groups between two records. The page and table groups are copied as raw
 * byte runs of TableOptions, split at LineWidth. GroupDiffers uses the group copiers to compare
 * only one group's fields.
 */
#include "ui/print/PrintSettings.h"

#include <cstring>

#include "core/Scramble.h"

namespace {

// The page group is the options up to LineWidth, the table group the rest.
constexpr std::size_t PageGroupSize = offsetof(TableOptions, LineWidth);

}  // namespace

PrintSettings DefaultPrintSettings() {
  // Value-initialisation zeroes every byte, including the key, the reserved bytes and the printer
  // name, before the chosen fields are set.
  PrintSettings settings{};
  settings.UseDefaultPrinter = 1;
  settings.PaperWidth = 21000;
  settings.PaperHeight = 29700;
  settings.LeftMargin = settings.RightMargin = settings.TopMargin = settings.BottomMargin = 1000;
  settings.Table = DefaultTableOptions();
  for (FontSpec& font : settings.Fonts) font = DefaultFontSpec();
  settings.Copies = 1;
  return settings;
}

PrintSettings LoadPrintSettings(const std::string& path) {
  PrintSettings settings = DefaultPrintSettings();
  // The defaults are filled in first, so a load that fails or reads nothing leaves them.
  LoadScrambledBlock(path, &settings, sizeof settings);
  return settings;
}

bool SavePrintSettings(const std::string& path, const PrintSettings& settings) {
  return SaveScrambledBlock(path, &settings, sizeof settings);
}

void TakePrintGroup(PrintSettings& to, const PrintSettings& from) {
  to.LeftMargin = from.LeftMargin;
  to.RightMargin = from.RightMargin;
  to.TopMargin = from.TopMargin;
  to.BottomMargin = from.BottomMargin;
  to.Orientation = from.Orientation;
  to.Copies = from.Copies;
}

void TakePageGroup(PrintSettings& to, const PrintSettings& from) {
  // This copies the bytes of Table that lie before LineWidth. It relies on the page fields coming
  // first in TableOptions.
  std::memcpy(&to.Table, &from.Table, PageGroupSize);
}

void TakeFontGroup(PrintSettings& to, const PrintSettings& from) {
  std::memcpy(to.Fonts, from.Fonts, sizeof to.Fonts);
}

void TakeTableGroup(PrintSettings& to, const PrintSettings& from) {
  // This copies the bytes from LineWidth to the end of Table.
  std::memcpy(reinterpret_cast<uint8_t*>(&to.Table) + PageGroupSize,
              reinterpret_cast<const uint8_t*>(&from.Table) + PageGroupSize, sizeof to.Table - PageGroupSize);
}

bool GroupDiffers(TakeGroup takeGroup, const PrintSettings& original, const PrintSettings& changed) {
  // The group of `changed` is merged into a copy of `original` and the whole record is compared.
  // Only the fields of that group can make a difference.
  PrintSettings merged = original;
  takeGroup(merged, changed);
  return std::memcmp(&merged, &original, sizeof merged) != 0;
}
