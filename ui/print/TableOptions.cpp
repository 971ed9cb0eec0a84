/*
 * Builds the defaults a printed table starts from: zeroed option and font records in which only
 * the fields set below differ from zero.
 */
#include "ui/print/TableOptions.h"

#include <cstring>

TableOptions DefaultTableOptions() {
  TableOptions options{};
  options.PageNumberPos = PageNumberPosition::TopRight;
  options.TitlesEveryPage = 1;
  options.LineWidth = 2;
  options.HorizontalLines = 1;
  options.ExtraHSpace = 100;
  options.ExtraVSpace = 50;
  options.ColouredTitles = 1;
  options.TitleColour = 0x00E0E0E0;
  return options;
}

FontSpec DefaultFontSpec() {
  FontSpec font{};
  constexpr char face[] = "MS Sans Serif";
  // sizeof face counts the closing null, so the copied name ends in a zero byte.
  std::memcpy(font.FaceName, face, sizeof face);
  font.Size = 10;
  return font;
}
