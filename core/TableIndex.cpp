#include "core/TableIndex.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/StructuredArray.h"

namespace {

uint64_t changeCount = 0;

uint32_t IdAt(const StructuredArray& table, int32_t position) {
  return LeadingId(table.Data() + std::size_t(position) * table.RecordSize());
}

class IdIndex {
 public:
  int32_t Find(const StructuredArray& table, uint32_t id) {
    if (IsStale(table)) Rebuild(table);
    int32_t position = Lookup(id);
    if (position >= 0 && (position >= table.Count() || IdAt(table, position) != id)) {
      Rebuild(table);
      position = Lookup(id);
    }
    return position;
  }

 private:
  using Entry = std::pair<uint32_t, int32_t>;  // id, position

  // Ids are handed out one after the other, so most tables' ids fill a
  // range not much longer than the table: a position per id answers with
  // one read and is built without sorting. Scattered ids are bisected.
  static constexpr uint32_t kSlack = 4096;

  bool IsStale(const StructuredArray& table) const {
    return data_ != table.Data() || count_ != table.Count() || builtAt_ != changeCount;
  }

  void Rebuild(const StructuredArray& table) {
    uint32_t largest = 0;
    for (int32_t i = 0; i < table.Count(); ++i) largest = std::max(largest, IdAt(table, i));
    byId_.clear();
    entries_.clear();
    if (largest <= 2 * uint32_t(table.Count()) + kSlack)
      RebuildById(table, largest);
    else
      RebuildSorted(table);
    data_ = table.Data();
    count_ = table.Count();
    builtAt_ = changeCount;
  }

  // Filled from the last record to the first: equal ids keep the lowest
  // position, the first record wins.
  void RebuildById(const StructuredArray& table, uint32_t largest) {
    byId_.assign(std::size_t(largest) + 1, -1);
    for (int32_t i = table.Count() - 1; i >= 0; --i) byId_[IdAt(table, i)] = i;
  }

  void RebuildSorted(const StructuredArray& table) {
    entries_.resize(std::size_t(table.Count()));
    for (int32_t i = 0; i < table.Count(); ++i) entries_[std::size_t(i)] = {IdAt(table, i), i};
    // Equal ids keep the lowest position first: the first record wins.
    std::sort(entries_.begin(), entries_.end());
  }

  int32_t Lookup(uint32_t id) const {
    if (!byId_.empty()) return id < byId_.size() ? byId_[id] : -1;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), Entry{id, INT32_MIN});
    return found != entries_.end() && found->first == id ? found->second : -1;
  }

  const char* data_ = nullptr;
  int32_t count_ = -1;
  uint64_t builtAt_ = 0;
  std::vector<int32_t> byId_;    // position by id, -1 where none
  std::vector<Entry> entries_;  // sorted, when the ids are scattered
};

// One index per table object.
std::unordered_map<const StructuredArray*, IdIndex> indexes;

}  // namespace

void NoteTableChange() { ++changeCount; }

uint64_t TableChangeCount() { return changeCount; }

int32_t IndexOfId(const StructuredArray* table, uint32_t id) {
  if (!table || id == 0 || table->RecordSize() < int32_t(sizeof(uint32_t))) return -1;
  return indexes[table].Find(*table, id);
}

void DropTableIndex(const StructuredArray* table) { indexes.erase(table); }

uint32_t LeadingId(const void* record) {
  uint32_t id = 0;
  std::memcpy(&id, record, sizeof id);
  return id;
}
