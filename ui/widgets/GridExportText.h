#pragma once
// The bytes of a grid exported as a text table for a spreadsheet program:
// an optional title line, then every row from the header row on, the cells
// from the first non-fixed column to the last (hidden columns too) joined
// by the separator, each line ending in CR LF. Cells are written as they
// are, without quoting: a separator inside a cell stays. '|', the line
// break of header captions, becomes a blank. Texts are Windows-1251.

#include <string>
#include <string_view>

class GridData;

constexpr char TabSeparator = '\t';
constexpr char SemicolonSeparator = ';';

std::string BuildGridExportText(const GridData& grid, char separator, std::string_view title);
