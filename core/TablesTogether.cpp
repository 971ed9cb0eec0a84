/*
 * Keeps each table's records as one byte string, tells a change by comparing those bytes, and puts
 * a copy back by clearing the table and refilling it from spare-record room when a later file of
 * the group cannot be written.
 */
#include "core/TablesTogether.h"

#include <cstring>

#include "core/TableIndex.h"
#include "core/TableStore.h"

namespace {

std::string RecordsOf(const StructuredArray* array) {
  // A null array and an empty one give the same empty copy, so a table that does not exist counts
  // as unchanged while it stays so.
  if (!array || array->Count() == 0) return {};
  return std::string(array->Data(), std::size_t(array->Count()) * std::size_t(array->RecordSize()));
}

// The array holds the records again, and nothing else; false when memory
// could not be had for them.
bool PutRecords(StructuredArray& array, const std::string& records) {
  array.Clear();
  NoteTableChange();
  // The copy came from this same table, so its length is whole records: 120 bytes of 40-byte
  // records put back 3.
  const int32_t count = int32_t(records.size() / std::size_t(array.RecordSize()));
  if (count == 0) return true;
  char* room = array.SpareRecords(count);
  if (!room) return false;
  std::memcpy(room, records.data(), records.size());
  array.KeepSpareRecords(count);
  return true;
}

}  // namespace

TablesBefore::TablesBefore(const std::vector<int>& tableCodes) {
  for (const int tableCode : tableCodes) copies_.push_back({tableCode, RecordsOf(RegisterTableArray(tableCode))});
}

bool TablesBefore::Changed(const Copy& copy) const { return RecordsOf(RegisterTableArray(copy.tableCode)) != copy.records; }

bool TablesBefore::TakeBack(const Copy& copy) const {
  StructuredArray* array = RegisterTableArray(copy.tableCode);
  return array && PutRecords(*array, copy.records) && SaveRegisterTable(copy.tableCode);
}

TablesSaved TablesBefore::SaveChanged() const {
  TablesSaved result;
  std::vector<const Copy*> saved;
  for (const Copy& copy : copies_) {
    if (!Changed(copy)) continue;
    if (SaveRegisterTable(copy.tableCode)) {
      saved.push_back(&copy);
      continue;
    }
    result.failedTable = copy.tableCode;
    break;
  }
  // Also true when no table changed and nothing was saved.
  if (result.Stored()) return result;
  // The last one saved first, so that the files go back as they came.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    if (!TakeBack(**it)) result.keptTables.insert(result.keptTables.begin(), (*it)->tableCode);
  // Every table of the group, the failed one and the unchanged ones too, is read back so memory
  // matches the files.
  for (const Copy& copy : copies_) ReloadRegisterTable(copy.tableCode);
  return result;
}
