/*
 * Reads and writes a grid's column table as raw entries. Saving dumps the entries as they are.
 * Loading reorders the table in memory to the saved id order and copies each saved visibility.
 */
#include "ui/widgets/ColumnLayoutFile.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/FileUtils.h"

namespace {

constexpr int64_t EntrySize = sizeof(ColumnDescriptor);

// The position of the entry with the id among the entries from `first` to
// the end; -1 when there is none.
int FindColumnFrom(const ColumnDescriptor* table, int count, int first, uint8_t id) {
  for (int entry = first; entry < count; ++entry)
    if (table[entry].Id == id) return entry;
  return -1;
}

}  // namespace

void LoadColumnLayout(ColumnDescriptor* table, const std::string& path) {
  const int count = CountColumnDescriptors(table);
  const HeapBytes file = ReadWholeFile(path);
  // Any other length rejects the whole file, so a table that gained or lost columns keeps its own
  // order.
  if (!file || file.Size() != count * EntrySize) return;
  for (int position = 0; position < count; ++position) {
    ColumnDescriptor saved;
    std::memcpy(&saved, file.Data() + position * EntrySize, sizeof saved);
    // The search starts at the current position, so entries already placed stay put. With table
    // ids A,B,C and file ids C,A,B: position 0 swaps C in (C,B,A), then position 1 finds A at 2
    // (C,A,B).
    const int found = FindColumnFrom(table, count, position, saved.Id);
    if (found < 0) continue;
    if (found > position) std::swap(table[position], table[found]);
    table[position].Visible = saved.Visible;
  }
}

bool SaveColumnLayout(const ColumnDescriptor* table, const std::string& path) {
  return SafeWriteFile(path, table, CountColumnDescriptors(table) * EntrySize) != 0;
}
