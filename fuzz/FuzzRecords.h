#pragma once
// Records made of the fuzz input: each takes the next bytes of the input as
// they come (zeros once the input runs out), so every field, text or
// number, holds whatever the bytes make of it.

#include <cstring>
#include <string_view>

class FuzzRecordBytes {
 public:
  explicit FuzzRecordBytes(std::string_view bytes) : rest_(bytes) {}

  bool Empty() const { return rest_.empty(); }

  template <class Record>
  Record Take() {
    Record record{};
    const std::size_t taken = std::min(sizeof record, rest_.size());
    std::memcpy(static_cast<void*>(&record), rest_.data(), taken);
    rest_.remove_prefix(taken);
    return record;
  }

 private:
  std::string_view rest_;
};
