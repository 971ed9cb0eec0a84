#pragma once
// The page and table options of a printed table and the default font of
// its five fonts, as the print settings files store them.

#include <cstddef>
#include <cstdint>

#include "core/StoredFont.h"
#include "ui/kit/Gdi.h"

// Where the page number goes.
namespace PageNumberPosition {
constexpr uint8_t None = 0;
constexpr uint8_t TopLeft = 1;
constexpr uint8_t TopCentre = 2;
constexpr uint8_t TopRight = 3;
constexpr uint8_t BottomLeft = 4;
constexpr uint8_t BottomCentre = 5;
constexpr uint8_t BottomRight = 6;
}  // namespace PageNumberPosition

constexpr int MinTableLineWidth = 1;
constexpr int MaxTableLineWidth = 12;

#pragma pack(push, 1)
struct TableOptions {
  uint8_t PageNumberPos;           // PageNumberPosition
  uint8_t NumberFirstPage;         // 1 = the first vertical page is numbered too
  uint8_t ColumnNumberRow;         // 1 = a row of column numbers under the titles
  uint8_t TitlesEveryPage;         // 1 = column titles on every vertical page
  uint8_t HeaderEveryPage;         // 1 = header lines on every vertical page
  uint8_t SectionTitlesEveryPage;  // kept and edited; tables have no sections
  uint8_t FooterEveryPage;         // kept and edited; tables have no footer
  uint8_t LineWidth;               // device pixels, MinTableLineWidth..MaxTableLineWidth
  uint8_t HorizontalLines;         // 1 = a line between every two rows
  uint16_t ExtraHSpace;            // 1/100 mm
  uint16_t ExtraVSpace;            // 1/100 mm
  uint8_t ColouredTitles;          // 1 = titles on a ground of TitleColour
  uint32_t TitleColour;            // TColor
};
#pragma pack(pop)
static_assert(sizeof(TableOptions) == 18);
static_assert(offsetof(TableOptions, LineWidth) == 7);
static_assert(offsetof(TableOptions, ExtraHSpace) == 9);
static_assert(offsetof(TableOptions, ExtraVSpace) == 11);
static_assert(offsetof(TableOptions, ColouredTitles) == 13);
static_assert(offsetof(TableOptions, TitleColour) == 14);

// Top right numbers from the second page, titles on every page, lines of 2
// pixels between the rows, 1.00 mm and 0.50 mm of extra space, titles on
// light grey.
TableOptions DefaultTableOptions();
// "MS Sans Serif" 10, neither bold nor italic, the other bytes zero.
FontSpec DefaultFontSpec();
