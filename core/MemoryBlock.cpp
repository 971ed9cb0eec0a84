/*
 * A growable byte buffer whose size and capacity are changed under one recursive mutex, so Append
 * can call Insert and Insert can call Grow under the same lock. Grow picks the new capacity and
 * Resize moves the bytes: small buffers live on the C heap, and from 1 MiB on the buffer moves to
 * mapped pages and is remapped after that. paged_ tells Release which of the two to free.
 */
#include "core/MemoryBlock.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/FileUtils.h"
#include "core/platform/PageMemory.h"

using Guard = std::lock_guard<std::recursive_mutex>;

namespace {
// Below this the pages' own rounding would waste more than it saves.
constexpr std::size_t kPagedBytes = std::size_t{1} << 20;
int32_t blockLimit = INT32_MAX;
}  // namespace

// nullopt restores the limit of INT32_MAX for every block.
void SetMemoryBlockLimitForTests(std::optional<int32_t> bytes) { blockLimit = bytes.value_or(INT32_MAX); }

MemoryBlock::MemoryBlock(int32_t initialCapacity, int32_t growStep) {
  SetGrowStep(growStep);
  // growStep_ is used because SetGrowStep ignores a step outside 1..16384; a failed Grow leaves
  // the block empty.
  Grow(initialCapacity == 0 ? growStep_ : initialCapacity);
}

MemoryBlock::~MemoryBlock() { Release(); }

void MemoryBlock::Release() {
  if (paged_) {
    // The mapped length comes from capacity_, so it is read before the fields are zeroed.
    platform::UnmapPages(data_, platform::PagedSize(std::size_t(capacity_)));
  } else {
    std::free(data_);
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
  paged_ = false;
}

void MemoryBlock::SetGrowStep(int32_t step) {
  Guard guard(lock_);
  if (step >= 1 && step <= 16384) growStep_ = step;
}

void MemoryBlock::SetSize(int32_t n) {
  Guard guard(lock_);
  size_ = n;
}

void MemoryBlock::Clear() { SetSize(0); }

int MemoryBlock::Grow(int64_t n) {
  Guard guard(lock_);
  if (n <= capacity_) return 1;
  // Example: capacity 100, step 64, n 150 gives wanted 200, 4 steps, capacity 256. The step count
  // is capped so rounding never passes blockLimit, and a larger request fails with the block
  // unchanged.
  const int64_t wanted = std::max(n, int64_t{capacity_} * 2);
  const int64_t steps = std::min<int64_t>((wanted + growStep_ - 1) / growStep_, blockLimit / growStep_);
  const int64_t capacity = std::max(steps * growStep_, n);
  if (capacity > blockLimit) return 0;
  char* grown = Resize(static_cast<std::size_t>(capacity));
  if (!grown) return 0;
  data_ = grown;
  capacity_ = static_cast<int32_t>(capacity);
  return 1;
}

char* MemoryBlock::Resize(std::size_t bytes) {
  if (paged_)
    return platform::RemapPages(data_, platform::PagedSize(std::size_t(capacity_)), platform::PagedSize(bytes));
  // A failed realloc or map leaves the old buffer for Grow to keep; the move to pages copies only
  // the size_ bytes in use.
  if (bytes < kPagedBytes)
    return data_ ? static_cast<char*>(std::realloc(data_, bytes)) : static_cast<char*>(std::calloc(bytes, 1));
  char* pages = platform::MapPages(platform::PagedSize(bytes));
  if (!pages) return nullptr;
  if (data_) std::memcpy(pages, data_, std::size_t(size_));
  std::free(data_);
  paged_ = true;
  return pages;
}

int MemoryBlock::Reserve(int32_t n) { return Grow(n); }

int MemoryBlock::Append(const void* source, int32_t length) {
  Guard guard(lock_);
  return Insert(size_, source, length);
}

int MemoryBlock::Insert(int32_t position, const void* source, int32_t length) {
  Guard guard(lock_);
  if (length == 0) return 1;
  if (length < 0 || position < 0) return 0;
  // Inserting past the size zero-fills the gap: size 4, Insert(6, src, 2) zeroes bytes 4 and 5 and
  // ends at size 8.
  const int64_t newSize = position < size_ ? int64_t{size_} + length : int64_t{position} + length;
  if (!Grow(newSize)) return 0;
  if (position < size_) {
    std::memmove(data_ + position + length, data_ + position, static_cast<std::size_t>(size_ - position));
  } else {
    std::memset(data_ + size_, 0, static_cast<std::size_t>(position - size_));
  }
  if (source) {
    std::memcpy(data_ + position, source, static_cast<std::size_t>(length));
  } else {
    std::memset(data_ + position, 0, static_cast<std::size_t>(length));
  }
  size_ = static_cast<int32_t>(newSize);
  return 1;
}

void MemoryBlock::Delete(int32_t position, int32_t length) {
  Guard guard(lock_);
  if (!data_ || length <= 0 || position < 0 || position >= size_) return;
  // A range that reaches the end only cuts the size: size 10, Delete(7, 5) leaves 7.
  if (int64_t{position} + length < size_) {
    std::memmove(data_ + position, data_ + position + length, static_cast<std::size_t>(size_ - position - length));
    size_ -= length;
  } else {
    size_ = position;
  }
}

bool MemoryBlock::LoadFromFile(const std::string& path) {
  Guard guard(lock_);
  // The file is read whole before Release, so a failed read leaves the block as it was.
  HeapBytes bytes = ReadWholeFile(path);
  if (!bytes || bytes.Size() > INT32_MAX) return false;
  Release();
  size_ = static_cast<int32_t>(bytes.Size());
  capacity_ = size_ > 0 ? size_ : 1;  // ReadWholeFile gives an empty file one byte
  data_ = bytes.Release();
  return true;
}
