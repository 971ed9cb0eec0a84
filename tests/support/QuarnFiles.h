#pragma once
// Table files of the sibling personnel product, built byte by byte from
// their layout: a header with the sibling's own entries, then records of a
// fixed size whose field data is combined with the record's key byte. The
// bytes this program does not read (the value at offset 4, the header
// entries, each record's byte 0 and what follows its field list) carry
// patterns of their own, so a test sees whether they survive a rewrite.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct QuarnField {
  uint16_t id;
  std::string data;  // plain Windows-1251 bytes or a little-endian integer
};

struct QuarnRecord {
  uint32_t id;
  std::vector<QuarnField> fields;
  uint8_t key = 0x5C;
};

struct QuarnTable {
  std::vector<QuarnRecord> records;
  uint16_t recordSize = 96;
  // -1: the number of records.
  int64_t storedCount = -1;
  // 0: the highest id + 1.
  uint32_t nextId = 0;
  uint16_t entries = 2;
};

inline void PutLittleEndian(std::string& bytes, std::size_t at, int width, uint32_t value) {
  for (int i = 0; i < width; ++i, value >>= 8) bytes.at(at + i) = char(value & 0xFF);
}

inline std::string QuarnInt(uint32_t value, int width = 4) {
  std::string bytes(width, '\0');
  PutLittleEndian(bytes, 0, width, value);
  return bytes;
}

inline uint16_t QuarnHeaderSize(const QuarnTable& table) { return uint16_t(64 + 62 * table.entries); }

inline std::string QuarnRecordBytes(const QuarnRecord& record, uint16_t recordSize) {
  std::string bytes(recordSize, char(0xEE));
  bytes[0] = char(0xA7);
  bytes[1] = char(record.key);
  PutLittleEndian(bytes, 2, 4, record.id);
  std::size_t at = 6;
  for (const QuarnField& field : record.fields) {
    bytes.at(at) = char(field.data.size());
    PutLittleEndian(bytes, at + 1, 2, field.id);
    for (std::size_t i = 0; i < field.data.size(); ++i)
      bytes.at(at + 3 + i) = record.key == 0 ? field.data[i] : char(field.data[i] ^ ((record.key + i) & 0xFF));
    at += 3 + field.data.size();
  }
  bytes.at(at) = '\0';
  return bytes;
}

inline std::string QuarnHeaderBytes(const QuarnTable& table) {
  const uint16_t headerSize = QuarnHeaderSize(table);
  std::string bytes(headerSize, '\0');
  uint32_t highest = 0;
  for (const QuarnRecord& record : table.records) highest = std::max(highest, record.id);
  PutLittleEndian(bytes, 0, 4, 757011);
  PutLittleEndian(bytes, 4, 2, 0x3132);
  PutLittleEndian(bytes, 6, 2, headerSize);
  PutLittleEndian(bytes, 8, 2, table.recordSize);
  PutLittleEndian(bytes, 10, 4, uint32_t(table.storedCount < 0 ? table.records.size() : table.storedCount));
  PutLittleEndian(bytes, 14, 2, table.entries);
  PutLittleEndian(bytes, 16, 2, 64);
  PutLittleEndian(bytes, 18, 4, table.nextId != 0 ? table.nextId : highest + 1);
  for (std::size_t i = 22; i < headerSize; ++i) bytes[i] = char(0x80 + i % 61);
  return bytes;
}

inline std::string QuarnTableBytes(const QuarnTable& table) {
  std::string bytes = QuarnHeaderBytes(table);
  for (const QuarnRecord& record : table.records) bytes += QuarnRecordBytes(record, table.recordSize);
  return bytes;
}
