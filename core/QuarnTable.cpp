/*
 * Holds one table file as a byte image and reads its little-endian header and records where they
 * lie. Load copies the file in. FitRecordsCount then makes the stored count agree with the file's
 * size, or resets the image to a new empty header. CheckIds drops records whose ids are out of
 * range, reports unordered neighbours, repairs the last pair and raises NextId. WriteBack saves
 * once and logs each finding. The public methods take the recursive mutex, ReadRecordInt through
 * ReadRecordField, so they can call each other and the private helpers run under it.
 */
#include "core/QuarnTable.h"

#include <algorithm>
#include <climits>

#include "core/ErrorLog.h"
#include "core/FileUtils.h"
#include "core/platform/TextCodec.h"

namespace {

// Header field offsets.
constexpr std::size_t SignatureAt = 0;
constexpr std::size_t VersionAt = 4;
constexpr std::size_t HeaderSizeAt = 6;
constexpr std::size_t RecordSizeAt = 8;
constexpr std::size_t RecordsCountAt = 10;
constexpr std::size_t FixedPartSizeAt = 16;
// NextId's four bytes end at offset 22, the HeaderFieldsSize below.
constexpr std::size_t NextIdAt = 18;
// The header's own fields end here; records cannot start before.
constexpr int64_t HeaderFieldsSize = 22;

// Record layout.
constexpr std::size_t KeyAt = 1;
constexpr std::size_t RecordIdAt = 2;
// The id fills bytes 2 to 5, so the field list starts at 6.
constexpr std::size_t FieldsAt = 6;
constexpr std::size_t FieldHeadSize = 3;  // length byte and field id
// Byte 0, the key, the id and the closing length byte.
constexpr int64_t MinRecordSize = 7;

// Valid ids run from 1 to this; CheckIds drops any other and RepairLastId never assigns past it.
constexpr uint32_t MaxRecordId = 999999;

// A table made new in memory.
constexpr uint32_t NewSignature = 757011;
constexpr uint32_t NewVersion = 50;
// Header size and fixed part size are both 64 and the count is 0, so RecordOffset(0) is 64, the
// whole image.
constexpr uint32_t NewHeaderSize = 64;

// Shifts bytes in from the highest address down: {0x34, 0x12} at width 2 gives 0x1234.
uint32_t ReadLittleEndian(const unsigned char* bytes, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// Stores the low byte first; bits beyond `width` bytes are dropped, so 0x12345 at width 2 stores
// 0x45, 0x23.
void WriteLittleEndian(unsigned char* bytes, int width, uint32_t value) {
  for (int i = 0; i < width; ++i, value >>= 8) bytes[i] = static_cast<unsigned char>(value);
}

// The log prints values as signed numbers.
std::string Number(int64_t value) { return std::to_string(static_cast<int32_t>(value)); }

// The log texts are written here in UTF-8 and stored as Windows-1251.
std::string Text(const char* utf8) { return platform::Utf8ToCp1251(utf8); }

}  // namespace

// path_ stays empty, so SaveToFile refuses and WriteBack writes nothing until a Load takes a file.
TableDataContainer::TableDataContainer() { MakeEmpty(); }

// ---- Header and records

uint32_t TableDataContainer::HeaderField(std::size_t offset, int width) const {
  // The image always holds at least the 22 header bytes: MakeEmpty makes 64, and FitRecordsCount
  // empties any shorter file.
  return ReadLittleEndian(image_.data() + offset, width);
}

void TableDataContainer::SetHeaderField(std::size_t offset, int width, uint32_t value) {
  WriteLittleEndian(image_.data() + offset, width, value);
}

int32_t TableDataContainer::RecordsCount() const {
  std::lock_guard guard(lock_);
  return static_cast<int32_t>(HeaderField(RecordsCountAt, 4));
}

// With HeaderSize 64 and RecordSize 100, record 2 starts at 264; RecordOffset(RecordsCount()) is
// the end of the last record.
std::size_t TableDataContainer::RecordOffset(int32_t index) const {
  return HeaderField(HeaderSizeAt, 2) + std::size_t(index) * HeaderField(RecordSizeAt, 2);
}

uint32_t TableDataContainer::GetRecordId(int32_t index) const {
  std::lock_guard guard(lock_);
  // Takes the lock and checks the index itself, so FindRecordIndexById and CheckIds can call it
  // while holding the lock.
  if (index < 0 || index >= RecordsCount()) return 0;
  return ReadLittleEndian(image_.data() + RecordOffset(index) + RecordIdAt, 4);
}

void TableDataContainer::SetRecordId(int32_t index, uint32_t id) {
  WriteLittleEndian(image_.data() + RecordOffset(index) + RecordIdAt, 4, id);
}

// Erasing shifts the later records up by RecordSize, keeping their order; the count drops by one
// after.
void TableDataContainer::RemoveRecord(int32_t index) {
  const auto start = image_.begin() + std::ptrdiff_t(RecordOffset(index));
  image_.erase(start, start + HeaderField(RecordSizeAt, 2));
  SetHeaderField(RecordsCountAt, 4, uint32_t(RecordsCount() - 1));
}

void TableDataContainer::MoveRecord(int32_t from, int32_t to) {
  if (from == to) return;
  const auto start = image_.begin() + std::ptrdiff_t(RecordOffset(from));
  // Indices differ by at least one, so the two RecordSize spans never overlap.
  std::copy(start, start + HeaderField(RecordSizeAt, 2), image_.begin() + std::ptrdiff_t(RecordOffset(to)));
}

void TableDataContainer::RemoveRecordsFrom(int32_t index) {
  image_.erase(image_.begin() + std::ptrdiff_t(RecordOffset(index)),
               image_.begin() + std::ptrdiff_t(RecordOffset(RecordsCount())));
  // With index 3 of 5 records, two RecordSize spans go and the count becomes 3.
  SetHeaderField(RecordsCountAt, 4, uint32_t(index));
}

// The header of a table made new, without records or a file.
void TableDataContainer::MakeEmpty() {
  // assign drops the whole earlier image, records and header entries of a rejected file included.
  image_.assign(NewHeaderSize, 0);
  SetHeaderField(SignatureAt, 4, NewSignature);
  SetHeaderField(VersionAt, 2, NewVersion);
  SetHeaderField(HeaderSizeAt, 2, NewHeaderSize);
  SetHeaderField(FixedPartSizeAt, 2, NewHeaderSize);
  // NextId starts at 1, the lowest valid id.
  SetHeaderField(NextIdAt, 4, 1);
  // An empty path keeps WriteBack and DeleteRecord from writing over a rejected file.
  path_.clear();
}

int32_t TableDataContainer::FindRecordIndexById(uint32_t id) const {
  std::lock_guard guard(lock_);
  // Relies on ascending ids: for ids 3, 7, 9 and id 7, the first middle, index 1, is returned.
  int32_t low = 0, high = RecordsCount() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const uint32_t middleId = GetRecordId(middle);
    if (middleId == id) return middle;
    if (middleId < id)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return -1;
}

std::string TableDataContainer::ReadRecordField(int32_t index, uint16_t fieldId, std::size_t maximum) const {
  std::lock_guard guard(lock_);
  if (index < 0 || index >= RecordsCount()) return {};
  const unsigned char* record = image_.data() + RecordOffset(index);
  const std::size_t recordSize = HeaderField(RecordSizeAt, 2);
  // Data byte i is XORed with (key + i) & 0xFF: with key 250, byte 6 is XORed with 0.
  const unsigned key = record[KeyAt];
  // Each field takes its 3 head bytes plus its length; a zero length byte or the record's end
  // stops the walk.
  for (std::size_t at = FieldsAt; at < recordSize && record[at] != 0;) {
    const std::size_t length = record[at];
    // A field whose data would run past the record ends the walk.
    if (at + FieldHeadSize + length > recordSize) break;
    if (ReadLittleEndian(record + at + 1, 2) == fieldId) {
      // Cutting to `maximum` keeps the key positions right, since decoding starts at byte 0.
      std::string data(reinterpret_cast<const char*>(record + at + FieldHeadSize), std::min(length, maximum));
      if (key != 0)
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = char(data[i] ^ ((key + i) & 0xFF));
      return data;
    }
    at += FieldHeadSize + length;
  }
  return {};
}

uint32_t TableDataContainer::ReadRecordInt(int32_t index, uint16_t fieldId, int width) const {
  const std::string data = ReadRecordField(index, fieldId, 4);
  // A 2-byte field read with width 4 gives 0, never a zero-extended value.
  if (int(data.size()) != width) return 0;
  return ReadLittleEndian(reinterpret_cast<const unsigned char*>(data.data()), width);
}

// ---- Loading, checking and writing back

bool TableDataContainer::Load(const std::string& path) {
  std::lock_guard guard(lock_);
  if (path.empty()) return false;
  const HeapBytes file = ReadWholeFile(path);
  if (!file) return false;
  // Reached only after a whole read, so a failed read leaves the earlier image and path.
  image_.assign(file.Data(), file.Data() + file.Size());
  path_ = path;
  std::vector<Finding> findings;
  // Both checks run, so one write covers all repairs; a rejected file leaves CheckIds no records
  // and WriteBack no path.
  const bool counted = FitRecordsCount(file.Size(), findings);
  const bool checked = CheckIds(findings);
  WriteBack(counted || checked, findings);
  // True even for a rejected file or repairs that did not reach it.
  return true;
}

bool TableDataContainer::FitRecordsCount(int64_t fileSize, std::vector<Finding>& findings) {
  if (fileSize < HeaderFieldsSize) {
    MakeEmpty();
    return false;
  }
  const int64_t headerSize = HeaderField(HeaderSizeAt, 2);
  const int64_t recordSize = HeaderField(RecordSizeAt, 2);
  if (headerSize < HeaderFieldsSize || headerSize > fileSize || recordSize < MinRecordSize) {
    MakeEmpty();
    return false;
  }
  const int64_t recordBytes = fileSize - headerSize;
  // A 1064-byte file with HeaderSize 64 and RecordSize 100 holds 10 records; 1050 bytes would
  // leave 50 over and be rejected.
  const int64_t fileCount = recordBytes / recordSize;
  if (recordBytes % recordSize != 0 || fileCount > INT32_MAX) {
    MakeEmpty();
    return false;
  }
  const int64_t storedCount = HeaderField(RecordsCountAt, 4);
  // The file's size wins over a differing stored count.
  if (storedCount == fileCount) return false;
  findings.push_back({Text("\r\nГрешка в заглавната част:  TableHeader->RecordsCount = ") + Number(storedCount) +
                          "  (FileSize - HeaderSize) / RecordSize = " + Number(fileCount),
                      Text("\r\nTableHeader->RecordsCount е приравнено на ") + Number(fileCount) + "."});
  SetHeaderField(RecordsCountAt, 4, uint32_t(fileCount));
  return true;
}

bool TableDataContainer::CheckIds(std::vector<Finding>& findings) {
  bool changed = false;
  uint32_t highest = 0;
  // The records kept move down over the removed ones as the check goes, so
  // that removing many costs one pass: the first `kept` are checked and
  // kept, those from `index` on are still to check, and a record is named
  // by the place it has once the ones removed before it are gone.
  const int32_t stored = RecordsCount();
  int32_t kept = 0;
  for (int32_t index = 0; index < stored; ++index) {
    const uint32_t id = GetRecordId(index);
    if (id < 1 || id > MaxRecordId) {
      findings.push_back({Text("\r\nЗапис с некоректно Id:  Record = ") + Number(kept) + "  RecordId = " + Number(id),
                          Text("\r\nЗаписът е изтрит.")});
      // Skipping MoveRecord drops the record: the next kept record is copied over its place.
      continue;
    }
    highest = std::max(highest, id);
    const int32_t next = index + 1;
    if (next < stored && GetRecordId(next) <= id) {
      Finding unordered = UnorderedFinding(id, GetRecordId(next));
      // RecordsCount() - 1 in RepairLastId is still `next` here, as the count changes only after
      // the loop; earlier pairs are logged without repair.
      if (next == stored - 1) changed |= RepairLastId(id, unordered, highest);
      findings.push_back(unordered);
    }
    // The move comes after the check, so the comparison read the records at their unmoved places.
    MoveRecord(index, kept++);
  }
  const bool removed = kept < stored;
  if (removed) {
    RemoveRecordsFrom(kept);
    changed = true;
  }
  // A removal may have made another pair the last one, or joined a pair
  // that was never compared; left alone, the next load would repair it.
  const int32_t count = RecordsCount();
  // Ids 4, 0, 2 lose the 0 and leave 4, 2; the 2 becomes 5.
  if (removed && count >= 2 && GetRecordId(count - 1) <= GetRecordId(count - 2)) {
    Finding unordered = UnorderedFinding(GetRecordId(count - 2), GetRecordId(count - 1));
    changed |= RepairLastId(GetRecordId(count - 2), unordered, highest);
    findings.push_back(unordered);
  }
  const uint32_t nextId = HeaderField(NextIdAt, 4);
  // With a repaired last id of 5 as the highest, NextId 3 becomes 6.
  if (nextId <= highest) {
    findings.push_back({Text("\r\nГрешка в заглавната част:  TableHeader->NextId = ") + Number(nextId) +
                            "  MaxRecordId = " + Number(highest),
                        Text("\r\nTableHeader->NextId е приравнено на ") + Number(highest + 1) + "."});
    SetHeaderField(NextIdAt, 4, highest + 1);
    changed = true;
  }
  return changed;
}

TableDataContainer::Finding TableDataContainer::UnorderedFinding(uint32_t id, uint32_t nextId) {
  return {Text("\r\nНеподредени записи:  RecordId1 = ") + Number(id) + "  RecordId2 = " + Number(nextId)};
}

bool TableDataContainer::RepairLastId(uint32_t previousId, Finding& unordered, uint32_t& highest) {
  // No id in range follows the highest one.
  if (previousId >= MaxRecordId) return false;
  SetRecordId(RecordsCount() - 1, previousId + 1);
  highest = std::max(highest, previousId + 1);
  // A non-empty `repair` is what WriteBack logs as made.
  unordered.repair = Text("\r\nRecordId2 е приравнено на ") + Number(previousId + 1) + ".";
  return true;
}

void TableDataContainer::CheckTable() {
  std::lock_guard guard(lock_);
  std::vector<Finding> findings;
  const bool changed = CheckIds(findings);
  WriteBack(changed, findings);
}

void TableDataContainer::WriteBack(bool repaired, const std::vector<Finding>& findings) {
  // Saves only when something changed; after a failed save, or for a finding without repair text,
  // the finding is logged as not repaired.
  const bool saved = repaired && SaveToFile(path_);
  const std::string notRepaired = Text("\r\nГрешката не е отстранена.");
  for (const Finding& finding : findings) {
    const bool madeInFile = saved && !finding.repair.empty();
    WriteErrorLog(ErrorLogEntry(path_, finding.problem + (madeInFile ? finding.repair : notRepaired)));
  }
}

bool TableDataContainer::DeleteRecord(int32_t index, bool save) {
  std::lock_guard guard(lock_);
  if (index < 0 || index >= RecordsCount()) return false;
  RemoveRecord(index);
  // With `save` false the removal stays in memory until a later SaveToFile.
  return !save || SaveToFile(path_);
}

bool TableDataContainer::SaveToFile(const std::string& path) {
  std::lock_guard guard(lock_);
  // Writes HeaderSize plus RecordsCount records, and only when the image holds that many bytes;
  // SafeWriteFile must return 1.
  const uint64_t length = RecordOffset(RecordsCount());
  return !path.empty() && length <= image_.size() && SafeWriteFile(path, image_.data(), int64_t(length)) == 1;
}
