#pragma once
// The print settings of one printed grid: printer, paper, margins, copies,
// page and table options and five fonts, kept in a scrambled 512-byte file
// that the caller names. The print dialog saves them in four groups, each
// written into the caller's record from the dialog's working copy.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/StoredFont.h"
#include "ui/print/TableOptions.h"

namespace PrintFont {
constexpr int Body = 0;
constexpr int Titles = 1;
constexpr int Header = 2;
constexpr int Sections = 3;
constexpr int Footer = 4;
constexpr int Count = 5;
}  // namespace PrintFont

constexpr int MaxCopies = 8;

#pragma pack(push, 1)
struct PrintSettings {
  uint8_t Key;  // the key of the file it was read from
  uint8_t Reserved1[4];
  uint8_t UseDefaultPrinter;  // 1 = start with the system's default printer
  char PrinterName[260];      // chosen when UseDefaultPrinter is 0
  int32_t PaperWidth;         // physical page, 1/100 mm
  int32_t PaperHeight;
  int32_t LeftMargin;  // from the paper's edge, 1/100 mm
  int32_t RightMargin;
  int32_t TopMargin;
  int32_t BottomMargin;
  uint8_t Orientation;  // 0 portrait, 1 landscape
  TableOptions Table;
  FontSpec Fonts[PrintFont::Count];  // PrintFont order
  uint8_t Copies;                    // 1..MaxCopies
  uint8_t Reserved2[12];
};
#pragma pack(pop)
static_assert(sizeof(PrintSettings) == 512);
static_assert(offsetof(PrintSettings, UseDefaultPrinter) == 5);
static_assert(offsetof(PrintSettings, PrinterName) == 6);
static_assert(offsetof(PrintSettings, PaperWidth) == 266);
static_assert(offsetof(PrintSettings, LeftMargin) == 274);
static_assert(offsetof(PrintSettings, Orientation) == 290);
static_assert(offsetof(PrintSettings, Table) == 291);
static_assert(offsetof(PrintSettings, Fonts) == 309);
static_assert(offsetof(PrintSettings, Copies) == 499);

// The default printer, A4, margins of 10 mm, portrait, the default table
// options, every font the default one, one copy.
PrintSettings DefaultPrintSettings();

// The defaults, replaced by the file's first 512 bytes when it holds that
// many; a missing or shorter file leaves the defaults.
PrintSettings LoadPrintSettings(const std::string& path);
// Writes the record scrambled with a new key (the record keeps its own);
// false when the file could not be written, the old one then staying.
bool SavePrintSettings(const std::string& path, const PrintSettings& settings);

// The four save groups: each copies only its own fields from `from`.
using TakeGroup = void (*)(PrintSettings& to, const PrintSettings& from);
// Print: the margins, the orientation and the copies.
void TakePrintGroup(PrintSettings& to, const PrintSettings& from);
// Page: the page-number position and the six page flags.
void TakePageGroup(PrintSettings& to, const PrintSettings& from);
// Fonts: the five fonts.
void TakeFontGroup(PrintSettings& to, const PrintSettings& from);
// Table: line width, row lines, extra spaces and the titles' ground.
void TakeTableGroup(PrintSettings& to, const PrintSettings& from);

// Whether the group of `changed` differs from that of `original`.
bool GroupDiffers(TakeGroup takeGroup, const PrintSettings& original, const PrintSettings& changed);
