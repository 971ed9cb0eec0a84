#pragma once
// A growable byte buffer in one contiguous block that may move when it grows.
// It grows geometrically (at least doubling), so a block built piece by
// piece moves O(log n) times. From a megabyte on it lives in whole pages of
// its own (platform/PageMemory.h): advised for huge pages, and resized
// without copying.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class MemoryBlock {
 public:
  // An initial capacity of 0 means one growth step; a step outside 1..16384
  // leaves the default of 128. Capacities are whole steps. When memory
  // cannot be had the block has none.
  MemoryBlock(int32_t initialCapacity, int32_t growStep);
  virtual ~MemoryBlock();
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;

  void SetGrowStep(int32_t step);
  char* Data() const { return data_; }
  int32_t Size() const { return size_; }
  int32_t Capacity() const { return capacity_; }

  // The caller guarantees n <= capacity.
  void SetSize(int32_t n);
  void Clear();
  int Reserve(int32_t n);
  // With a null source, zero bytes are appended or inserted. Both return 0
  // and change nothing when memory runs out.
  int Append(const void* source, int32_t length);
  // A position beyond the end leaves zero bytes between the end and it.
  int Insert(int32_t position, const void* source, int32_t length);
  // A range that reaches past the end cuts the block at the position.
  void Delete(int32_t position, int32_t length);
  // Takes over the memory that holds the whole file; false leaves the block
  // as it was.
  bool LoadFromFile(const std::string& path);

 private:
  int Grow(int64_t n);
  // The memory at `bytes`, moved to pages of its own when it reaches the
  // size for them; null when memory runs out, the block staying as it was.
  char* Resize(std::size_t bytes);
  void Release();

  mutable std::recursive_mutex lock_;
  char* data_ = nullptr;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  int32_t growStep_ = 128;
  bool paged_ = false;  // in pages of its own, else from malloc
};

// Test seam: the most bytes a block may hold from now on, so that a test
// reaches the limit with little memory; nullopt restores the limit of
// 32-bit sizes.
void SetMemoryBlockLimitForTests(std::optional<int32_t> bytes);
