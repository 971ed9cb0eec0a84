#pragma once
// A grid written as ';'-separated text, as the report windows save theirs:
// the header rows first, each caption's '|'-separated lines on lines of
// their own, then one line per data row; the running-number column is left
// out. Texts are written as they are (Windows-1251), without quoting: a ';'
// inside a cell becomes a separator.

#include <optional>
#include <string>
#include <string_view>

class GridData;

// Writes the grid as a file the user keeps (SafeWriteUserFile); false
// without a grid or when the file cannot be written.
bool WriteGridCsvFile(const GridData* grid, const std::string& path);

// The most '|'-separated lines of a cell of the row among the columns
// shown (width above 0); at least 1.
int MaxRowLineCount(const GridData& grid, int row);
// The n-th (from 0) '|'-separated line of the text; nothing when the text
// has no such line.
std::optional<std::string_view> GetTextLine(std::string_view text, int n);
