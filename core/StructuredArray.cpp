/*
 * Keeps fixed-size records in a MemoryBlock and, after each change, refreshes data_ and count_ and
 * pushes them through publish_ and publishCount_, so the owner's variables follow any move of the
 * memory. A file is a 128-byte ArrayFileHeader followed by the raw record bytes. Saving writes
 * through SafeFileWriter; loading checks the header against the array's record size and the file
 * length before it clears the block.
 */
#include "core/StructuredArray.h"

#include <cstring>

#include "core/FileUtils.h"

namespace {
constexpr int kHeaderBytesRead = 18;  // the fields before the zero tail
}

StructuredArray::StructuredArray(void* publishTarget, PublishFunction publish, int32_t* publishCount,
                                 int32_t recordSize)
    : recordSize_(recordSize), publishTarget_(publishTarget), publish_(publish), publishCount_(publishCount) {
  // A record size of zero or less leaves no block, so the other calls return 0 or null and Publish
  // gives null and 0.
  if (recordSize_ > 0) block_ = std::make_unique<MemoryBlock>(recordSize_, recordSize_);
  Publish();
}

StructuredArray::~StructuredArray() {
  // Publishing after the block is freed leaves the owner's variables at null and 0, not pointing
  // into freed memory.
  block_.reset();
  Publish();
}

void StructuredArray::Publish() {
  const bool usable = block_ && recordSize_ > 0;
  data_ = usable ? block_->Data() : nullptr;
  count_ = usable ? block_->Size() / recordSize_ : 0;
  if (publishTarget_) publish_(publishTarget_, data_);
  if (publishCount_) *publishCount_ = count_;
}

void StructuredArray::Clear() {
  if (block_) block_->Clear();
  Publish();
}

int StructuredArray::Reserve(int32_t records) {
  if (!block_ || recordSize_ <= 0 || records < 0) return 0;
  // The product is 64-bit, so 100000 records of 30000 bytes (3e9 bytes) are refused instead of
  // wrapping round to a small size.
  const int64_t bytes = int64_t{records} * recordSize_;
  return bytes <= INT32_MAX ? block_->Reserve(static_cast<int32_t>(bytes)) : 0;
}

int StructuredArray::Add(const void* record) {
  if (!record || !block_ || recordSize_ <= 0) return 0;
  const int added = block_->Append(record, recordSize_);
  Publish();
  return added;
}

char* StructuredArray::SpareRecords(int32_t records) {
  if (!block_ || recordSize_ <= 0 || records < 0) return nullptr;
  const int64_t end = int64_t{block_->Size()} + int64_t{records} * recordSize_;
  if (end > INT32_MAX || !block_->Reserve(static_cast<int32_t>(end))) return nullptr;
  // Reserve may move the block. Republishing then keeps the owner's pointer current, while the
  // count stays the same because the spare room is not counted yet.
  if (block_->Data() != data_) Publish();
  return block_->Data() + block_->Size();
}

void StructuredArray::KeepSpareRecords(int32_t records) {
  // Counts only the records built in the spare room, so `records` must not exceed what the last
  // SpareRecords call made room for.
  block_->SetSize(block_->Size() + records * recordSize_);
  Publish();
}

int StructuredArray::InsertAt(int32_t index, const void* record) {
  if (!record || index < 0 || !block_ || recordSize_ <= 0) return 0;
  const int64_t position = int64_t{index} * recordSize_;
  const int inserted = position <= INT32_MAX ? block_->Insert(static_cast<int32_t>(position), record, recordSize_) : 0;
  Publish();
  return inserted;
}

void StructuredArray::RemoveAt(int32_t index) {
  if (index >= 0 && index < count_ && block_ && recordSize_ > 0)
    block_->Delete(index * recordSize_, recordSize_);
  Publish();
}

int StructuredArray::SaveToFile(const std::string& path) {
  // The header's recordSize field is 16 bits wide, so a larger record cannot be described.
  if (!block_ || !block_->Data() || recordSize_ > UINT16_MAX) return 0;
  ArrayFileHeader header{};
  header.headerSize = sizeof(ArrayFileHeader);
  header.recordSize = static_cast<uint16_t>(recordSize_);
  header.recordCount = static_cast<uint32_t>(count_);

  SafeFileWriter file(path);
  const int32_t bytes = block_->Size();
  // An empty array writes the header alone, with recordCount 0.
  if (!file.Write(&header, sizeof header) || (bytes != 0 && !file.Write(block_->Data(), bytes))) return 0;
  return file.Commit();
}

int StructuredArray::LoadFromFile(const std::string& path, ArrayFileHeader* header) {
  // The caller sees zeros when the file cannot be opened or is too short.
  if (header) std::memset(header, 0, kHeaderBytesRead);
  if (!block_) return 0;
  const int loaded = LoadRecords(path, header);
  Publish();
  return loaded;
}

int StructuredArray::LoadRecords(const std::string& path, ArrayFileHeader* headerOut) {
  int64_t fileSize = 0;
  const FileHandle file = OpenForReadRetry(path, &fileSize);
  if (!file.IsValid()) return 0;
  ArrayFileHeader header{};
  if (fileSize < kHeaderBytesRead || !ReadFileAt(file, 0, &header, kHeaderBytesRead)) return 0;
  // The header is copied out before the checks, so a caller can still read the file's record size
  // when the file is refused.
  if (headerOut) std::memcpy(headerOut, &header, kHeaderBytesRead);
  if (header.recordSize == 0 || header.recordSize != recordSize_) return 0;
  // 64-bit arithmetic: a crafted count cannot wrap into a matching size.
  const int64_t recordBytes = int64_t{header.recordSize} * header.recordCount;
  // For example, a header size of 128 with 10 records of 40 bytes requires a file of exactly 528
  // bytes.
  if (header.headerSize + recordBytes != fileSize || recordBytes > INT32_MAX) return 0;

  block_->Clear();
  const auto length = static_cast<int32_t>(recordBytes);
  // By this point the block is already cleared, so a failed reserve or read leaves the array empty
  // rather than holding its old records.
  if (!block_->Reserve(length) || !ReadFileAt(file, header.headerSize, block_->Data(), length)) return 0;
  block_->SetSize(length);
  return 1;
}
