// The input as each register's saved column layout: loaded into a copy of
// the register's column table, which must stay the same columns in some
// order, each with its own caption, kind and alignment; saved and loaded
// again to the same table.

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Records.h"
#include "fuzz/FuzzSandbox.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"

namespace {

// The table with its terminating entry.
std::vector<ColumnDescriptor> CopyOfTable(const ColumnDescriptor* table) {
  return std::vector<ColumnDescriptor>(table, table + CountColumnDescriptors(table) + 1);
}

const ColumnDescriptor* FindColumn(const std::vector<ColumnDescriptor>& table, uint8_t id) {
  for (const ColumnDescriptor& column : table)
    if (column.Id == id) return &column;
  return nullptr;
}

void CheckSameColumns(const std::vector<ColumnDescriptor>& original, const std::vector<ColumnDescriptor>& loaded) {
  FuzzCheck(loaded.size() == original.size() && loaded.back().Id == 0, "a layout changed the table's length");
  for (const ColumnDescriptor& column : loaded) {
    if (column.Id == 0) continue;
    const ColumnDescriptor* own = FindColumn(original, column.Id);
    FuzzCheck(own != nullptr, "a layout brought a column of its own");
    FuzzCheck(std::memcmp(column.Caption, own->Caption, sizeof column.Caption) == 0 && column.Kind == own->Kind &&
                  column.RightAlign == own->RightAlign,
              "a layout changed a column's caption, kind or alignment");
  }
}

bool SameTable(const std::vector<ColumnDescriptor>& a, const std::vector<ColumnDescriptor>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  for (const int code : {TableContracts, TableCitizens, TablePayments, TableOfficials, TableEmployers}) {
    const std::vector<ColumnDescriptor> original = CopyOfTable(RegisterColumnTable(code));
    const std::string path = BuildGridLayoutPath(code);
    WriteFuzzFile(path, AsText(data, size));
    std::vector<ColumnDescriptor> loaded = original;
    LoadColumnLayout(loaded.data(), path);
    CheckSameColumns(original, loaded);
    FuzzCheck(SaveColumnLayout(loaded.data(), path), "a loaded layout cannot be saved");
    std::vector<ColumnDescriptor> reloaded = original;
    LoadColumnLayout(reloaded.data(), path);
    FuzzCheck(SameTable(loaded, reloaded), "a saved layout loads back to another table");
  }
  return 0;
}
