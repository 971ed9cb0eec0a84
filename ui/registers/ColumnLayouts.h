#pragma once
// The register grids' saved column layouts (ColumnLayoutFile.h), kept in
// Grid%05d.bin in the program folder by register code; the report windows
// keep theirs apart.

#include <string>

#include "core/ColumnDescriptor.h"
#include "ui/widgets/ColumnLayoutFile.h"

// <program folder>/Grid + the register code as "%05d" + ".bin".
std::string BuildGridLayoutPath(int tableCode);

// LoadColumnLayout and SaveColumnLayout for a register's table and layout
// file; nothing without a table (load) or for code 0 (save).
void LoadRegisterLayout(ColumnDescriptor* table, int tableCode);
bool SaveRegisterLayout(const ColumnDescriptor* table, int tableCode);
// The saved layouts of every register that has one (at start-up).
void LoadGridLayouts();
