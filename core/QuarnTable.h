#pragma once
// One table file of the sibling personnel product (Movra.dat, Ledvik.dat),
// held whole in memory. Loading checks the file, repairs what it can (the
// record count, record ids, the next id), notes every finding in Errors.log
// and writes a repaired file back in place.
//
// The file is little-endian: a header, then RecordsCount records of
// RecordSize bytes from offset HeaderSize.
//   0 signature (4)   4 (2, not ours)   6 HeaderSize (2)   8 RecordSize (2)
//   10 RecordsCount (4)   14 entry count (2)   16 fixed part size (2)
//   18 NextId (4), then header entries that only the sibling reads.
// A record: byte 0 (not ours), 1 the key byte, 2 RecordId (4), then fields:
// a length byte L (0 ends the list), the field id (2), L data bytes, each
// stored XOR ((key + i) mod 256).
//
// The file is the sibling's: only the repaired values and removed records
// change; every other byte is written back as it was read. A file that is
// not a table this reader understands (shorter than its header, records
// starting inside the header's fields, records below 7 bytes, a size that
// is no whole number of records) is read as an empty table and never
// written.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class TableDataContainer {
 public:
  // An empty table with a new table's header.
  TableDataContainer();
  virtual ~TableDataContainer() = default;
  TableDataContainer(const TableDataContainer&) = delete;
  TableDataContainer& operator=(const TableDataContainer&) = delete;

  // False for an empty path or a file that cannot be read whole (the table
  // stays as it was); otherwise the file is taken, checked and repaired.
  bool Load(const std::string& path);
  // The id and NextId checks over the loaded table; a repaired table is
  // written back to its file. Load runs the same checks after the count's,
  // writing the file once for all its repairs.
  void CheckTable();
  // Removes the record (the later ones move up); with `save`, writes the
  // file. False for an index outside the records (or a failed write).
  bool DeleteRecord(int32_t index, bool save);
  // HeaderSize + RecordsCount * RecordSize bytes, through the safe write.
  bool SaveToFile(const std::string& path);

  int32_t RecordsCount() const;
  // Bisection over the ascending ids; -1 when not found.
  int32_t FindRecordIndexById(uint32_t id) const;
  // 0 for an index outside the records.
  uint32_t GetRecordId(int32_t index) const;
  // The field's data with the key undone, at most `maximum` bytes; empty
  // for a missing record or field. The field walk never leaves the record.
  std::string ReadRecordField(int32_t index, uint16_t fieldId, std::size_t maximum) const;
  // The field as an unsigned integer of `width` bytes (1, 2 or 4); 0 when
  // the field is missing or holds another number of bytes.
  uint32_t ReadRecordInt(int32_t index, uint16_t fieldId, int width) const;

 private:
  // One inconsistency; `repair` is empty when it cannot be repaired.
  struct Finding {
    std::string problem;
    std::string repair;
  };

  uint32_t HeaderField(std::size_t offset, int width) const;
  void SetHeaderField(std::size_t offset, int width, uint32_t value);
  std::size_t RecordOffset(int32_t index) const;
  void SetRecordId(int32_t index, uint32_t id);
  void RemoveRecord(int32_t index);
  // Copies the record at `from` over the one at `to`, an earlier place.
  void MoveRecord(int32_t from, int32_t to);
  // Removes the records from the index on.
  void RemoveRecordsFrom(int32_t index);
  void MakeEmpty();
  // Takes the file's record count, or empties a table that cannot be
  // understood; true when the count was repaired.
  bool FitRecordsCount(int64_t fileSize, std::vector<Finding>& findings);
  // True when an id or NextId was repaired.
  bool CheckIds(std::vector<Finding>& findings);
  static Finding UnorderedFinding(uint32_t id, uint32_t nextId);
  // The last record takes the id after `previousId` when that is in range;
  // true when it did.
  bool RepairLastId(uint32_t previousId, Finding& unordered, uint32_t& highest);
  // Writes a repaired table and logs the findings; a repair that did not
  // reach the file is logged as not made.
  void WriteBack(bool repaired, const std::vector<Finding>& findings);

  mutable std::recursive_mutex lock_;
  std::vector<unsigned char> image_;
  std::string path_;
};
