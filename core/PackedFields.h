#pragma once
// Records are packed, so a field may lie at any address. An access through
// a member pointer lets the compiler assume the field's natural alignment,
// which a packed field need not have; these copy the field byte by byte.

#include <cstring>

template <class Record, class Value>
Value GetPackedField(const Record& record, Value Record::*field) {
  Value value;
  std::memcpy(&value, static_cast<const void*>(&(record.*field)), sizeof value);
  return value;
}

template <class Record, class Value>
void SetPackedField(Record& record, Value Record::*field, const Value& value) {
  std::memcpy(static_cast<void*>(&(record.*field)), &value, sizeof value);
}
