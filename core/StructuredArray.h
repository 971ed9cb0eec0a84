#pragma once
// An array of fixed-size records in a MemoryBlock. After every change it
// writes its record pointer and count into two variables of its owner, so
// readers walk the published pointer and count directly. A pointer taken
// from them is valid only until the next change (growth may move memory).
// The array copies records byte for byte and knows nothing of their fields.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/MemoryBlock.h"

static_assert(std::endian::native == std::endian::little, "record-array files are little-endian");

// The first 128 bytes of a record-array file; the records follow at offset
// headerSize, in array order.
#pragma pack(push, 1)
struct ArrayFileHeader {
  uint32_t zero1;
  uint16_t zero2;
  uint16_t headerSize;  // 128
  uint16_t recordSize;
  uint32_t recordCount;
  uint8_t zero3[114];
};
#pragma pack(pop)
static_assert(sizeof(ArrayFileHeader) == 128);

class StructuredArray {
 public:
  // The owner's variables receive the record pointer and count; either may
  // be null. The record size defaults to the size of the published type.
  template <class Record>
  StructuredArray(Record** publishData, int32_t* publishCount, int32_t recordSize = sizeof(Record))
      : StructuredArray(publishData, &PublishAs<Record>, publishCount, recordSize) {}
  StructuredArray(std::nullptr_t, int32_t* publishCount, int32_t recordSize)
      : StructuredArray(nullptr, nullptr, publishCount, recordSize) {}
  virtual ~StructuredArray();
  StructuredArray(const StructuredArray&) = delete;
  StructuredArray& operator=(const StructuredArray&) = delete;

  char* Data() const { return data_; }
  int32_t Count() const { return count_; }
  int32_t RecordSize() const { return recordSize_; }

  void Clear();
  // Makes room for `records` records in all, so that a known number of
  // additions does not grow the memory record by record.
  int Reserve(int32_t records);
  int Add(const void* record);
  // The room for `records` records behind the last one, made if need be,
  // where records can be built in place (null when memory runs out);
  // KeepSpareRecords then adds the first of them, in one step however many
  // they are. Any other change of the array takes the room back.
  char* SpareRecords(int32_t records);
  void KeepSpareRecords(int32_t records);
  // An index beyond the count leaves zero-filled records before the new one.
  int InsertAt(int32_t index, const void* record);
  // An index outside the array changes nothing; the array publishes anyway.
  void RemoveAt(int32_t index);
  // Writes the record-array file; the target changes only by an atomic move.
  int SaveToFile(const std::string& path);
  // Refuses a file that does not describe records of this array's size
  // exactly, keeping the array's records.
  int LoadFromFile(const std::string& path, ArrayFileHeader* header = nullptr);
  void Publish();

 private:
  using PublishFunction = void (*)(void* target, char* data);
  template <class Record>
  static void PublishAs(void* target, char* data) {
    *static_cast<Record**>(target) = reinterpret_cast<Record*>(data);
  }
  StructuredArray(void* publishTarget, PublishFunction publish, int32_t* publishCount, int32_t recordSize);
  int LoadRecords(const std::string& path, ArrayFileHeader* header);

  std::unique_ptr<MemoryBlock> block_;
  char* data_ = nullptr;
  int32_t count_ = 0;
  int32_t recordSize_ = 0;
  void* publishTarget_ = nullptr;
  PublishFunction publish_ = nullptr;
  int32_t* publishCount_ = nullptr;
};

// A list that lives between uses: created on first use, publishing into
// the two variables, and emptied on every later one.
template <class Record>
void CreateOrClearArray(std::unique_ptr<StructuredArray>& array, Record** publishData, int32_t* publishCount) {
  if (array) {
    array->Clear();
  } else {
    array = std::make_unique<StructuredArray>(publishData, publishCount);
  }
}
