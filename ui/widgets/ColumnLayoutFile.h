#pragma once
// Saved column layouts: a grid's column table in the order and with the
// visibility the user chose, kept in a file of its own as the table's
// entries byte for byte (45 bytes each, without the terminating entry). Only
// the order and the visibility are taken back from a file; captions, kinds
// and alignment always stay the program's own.

#include <string>

#include "core/ColumnDescriptor.h"

// Applies the layout file to the table. A file that cannot be read, or
// whose length is not the table's entry count x 45, leaves the table as it
// is. Otherwise, position by position, the entry with the file's id is
// looked for from that position on and swapped into it, and takes the
// file's visibility there; an id not found there leaves the position alone.
void LoadColumnLayout(ColumnDescriptor* table, const std::string& path);
// Writes the table's entries to the file (atomically); false when it could
// not be written.
bool SaveColumnLayout(const ColumnDescriptor* table, const std::string& path);
