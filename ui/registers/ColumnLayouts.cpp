/*
 * Builds the path of each register grid's column layout file from its register code, and loads or
 * saves the layout there, so every register keeps its own file in the program folder.
 */
#include "ui/registers/ColumnLayouts.h"

#include <cstdio>

#include "core/FileUtils.h"
#include "core/Records.h"
#include "ui/registers/ColumnTables.h"

std::string BuildGridLayoutPath(int tableCode) {
  char name[32];
  // %05d pads the code to five digits: code 201 gives Grid00201.bin, which fits easily in 32
  // bytes.
  std::snprintf(name, sizeof name, "Grid%05d.bin", tableCode);
  return JoinPath(GetProgramDir(), name);
}

void LoadRegisterLayout(ColumnDescriptor* table, int tableCode) {
  if (table) LoadColumnLayout(table, BuildGridLayoutPath(tableCode));
}

bool SaveRegisterLayout(const ColumnDescriptor* table, int tableCode) {
  return tableCode != 0 && SaveColumnLayout(table, BuildGridLayoutPath(tableCode));
}

void LoadGridLayouts() {
  // Only these five registers' layouts load at start-up; LoadRegisterLayout skips one whose column
  // table is null.
  for (const int tableCode : {TableContracts, TableCitizens, TablePayments, TableOfficials, TableEmployers})
    LoadRegisterLayout(RegisterColumnTable(tableCode), tableCode);
}
