/*
 * Tests of StructuredArray, a growable array of fixed-size records that writes its data pointer
 * and record count back through the two pointers given to its constructor after every change. Two
 * packed record types serve as payloads: a 59-byte blob and a 34-byte month row. The tests add,
 * insert and remove records, build records in spare room, and save and load files made of a
 * 128-byte header followed by the raw records. They also check the load-time checks on the header
 * and the size of the file.
 */
#include "core/StructuredArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/PackedValue.h"
#include "support/TestFolder.h"

namespace {

#pragma pack(push, 1)
// Packing keeps the records' sizes exactly 59 and 34, with no padding between the month, year and
// days.
struct Record59 { char bytes[59]; };
struct Month34 { uint8_t month; uint16_t year; uint8_t days[31]; };
#pragma pack(pop)
static_assert(sizeof(Month34) == 34);

// Every byte is set to `c`, so any byte of a record tells which record it is.
Record59 Filled(char c) {
  Record59 r;
  std::memset(r.bytes, c, sizeof r.bytes);
  return r;
}

// The days cycle 0, 1, 2, so saved and loaded records can be compared byte for byte.
Month34 MonthOf(int month, int year) {
  Month34 m{};
  m.month = static_cast<uint8_t>(month);
  m.year = static_cast<uint16_t>(year);
  for (int d = 0; d < 31; ++d) m.days[d] = static_cast<uint8_t>(d % 3);
  return m;
}

// The header as the test expects it: 128 bytes, mostly zero, with the header size at offset 6, the
// record size at 8 and the count at 10, each in native byte order.
std::string Header(uint16_t headerSize, uint16_t recordSize, uint32_t count) {
  std::string h(128, '\0');
  std::memcpy(&h[6], &headerSize, 2);
  std::memcpy(&h[8], &recordSize, 2);
  std::memcpy(&h[10], &count, 4);
  return h;
}

}  // namespace

TEST(StructuredArray, PublishesPointerAndCountAfterEveryChange) {
  Record59* published = nullptr;
  int32_t count = -1;
  {
    StructuredArray array(&published, &count);
    EXPECT_NE(published, nullptr);
    EXPECT_EQ(count, 0);
    for (char c : {'a', 'b', 'c'}) {
      const Record59 r = Filled(c);
      ASSERT_EQ(array.Add(&r), 1);
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(reinterpret_cast<char*>(published), array.Data());
    EXPECT_EQ(published[2].bytes[58], 'c');

    // A null record is refused (0), and the count stays at 3.
    EXPECT_EQ(array.Add(nullptr), 0);
    EXPECT_EQ(count, 3);

    array.RemoveAt(0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(published[0].bytes[0], 'b');
    array.Clear();
    EXPECT_EQ(count, 0);
  }
  // Once the array is destroyed, the published pointer is null and the count is 0 again.
  EXPECT_EQ(published, nullptr);
  EXPECT_EQ(count, 0);
}

// Records built in the spare room count only once kept, the first ones of
// the room in one step; the room moves with the memory, and the published
// pointer with it.
TEST(StructuredArray, RecordsBuiltInTheSpareRoom) {
  Record59* published = nullptr;
  int32_t count = -1;
  StructuredArray array(&published, &count);
  EXPECT_EQ(array.SpareRecords(-1), nullptr);
  std::string kept;  // the byte of every record kept, in order
  for (int round = 0; round < 30; ++round) {
    // The precedence is 1 + ((round * 7) % 13): round 0 gives 1, round 2 gives 1 + 14 % 13 = 2,
    // and round 3 gives 1 + 21 % 13 = 9.
    const int32_t room = 1 + round * 7 % 13;
    char* spare = array.SpareRecords(room);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(reinterpret_cast<char*>(published), array.Data());
    // The spare room starts right after the kept records: after 7 kept records it is 7 × 59 = 413
    // bytes past Data().
    EXPECT_EQ(spare, array.Data() + kept.size() * sizeof(Record59));
    for (int32_t i = 0; i < room; ++i) std::memset(spare + i * sizeof(Record59), 'A' + (round + i) % 26, sizeof(Record59));
    ASSERT_EQ(count, int32_t(kept.size()));
    // None, all, or all but the last; the rest is built over next time.
    const int32_t keep = round % 3 == 0 ? 0 : room - round % 2;
    // For example, round 1 has room 8 and keeps 8 − 1 = 7; round 2 has room 2 and keeps 2; round 3
    // keeps none.
    array.KeepSpareRecords(keep);
    for (int32_t i = 0; i < keep; ++i) kept += char('A' + (round + i) % 26);
    ASSERT_EQ(count, int32_t(kept.size()));
  }
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(published[i].bytes[58], kept[i]) << i;
}

TEST(StructuredArray, InsertBeyondTheEndLeavesZeroRecords) {
  Record59* records = nullptr;
  int32_t count = 0;
  StructuredArray array(&records, &count);
  const Record59 a = Filled('a'), b = Filled('b'), x = Filled('x');
  array.Add(&a);
  array.Add(&b);
  // Inserting at index 5 with 2 records grows the array to 6 records, and records 2 to 4 are all
  // zero bytes.
  ASSERT_EQ(array.InsertAt(5, &x), 1);
  ASSERT_EQ(count, 6);
  EXPECT_EQ(records[1].bytes[0], 'b');
  for (int i = 2; i <= 4; ++i)
    for (char byte : records[i].bytes) ASSERT_EQ(byte, 0) << "record " << i;
  EXPECT_EQ(records[5].bytes[0], 'x');

  ASSERT_EQ(array.InsertAt(0, &x), 1);
  EXPECT_EQ(records[1].bytes[0], 'a');
  EXPECT_EQ(array.InsertAt(-1, &x), 0);
  EXPECT_EQ(array.InsertAt(0, nullptr), 0);
}

TEST(StructuredArray, RemoveOutsideTheArrayChangesNothingButStillPublishes) {
  Record59* records = nullptr;
  int32_t count = 0;
  StructuredArray array(&records, &count);
  const Record59 a = Filled('a');
  array.Add(&a);
  for (int32_t index : {1, -1, 100}) {
    SCOPED_TRACE(index);
    // The count is overwritten before each call, so the check shows that RemoveAt writes the count
    // back even when the index is out of range.
    count = 77;
    array.RemoveAt(index);
    EXPECT_EQ(count, 1);
  }
}

TEST(StructuredArray, WithoutRecordSizeItHoldsNothing) {
  int32_t count = 5;
  // A record size of 0 with no data pointer still resets the count to 0, and every later add,
  // insert or load is refused.
  StructuredArray array(nullptr, &count, 0);
  EXPECT_EQ(count, 0);
  char byte = 1;
  EXPECT_EQ(array.Add(&byte), 0);
  EXPECT_EQ(array.InsertAt(0, &byte), 0);
  EXPECT_EQ(array.LoadFromFile("/nonexistent"), 0);
}

TEST(StructuredArray, SavesAndLoadsRecordArrayFiles) {
  TestFolder folder;
  const std::string path = folder / "Data/Holidays.bin";
  std::filesystem::create_directories(folder / "Data");
  Month34* months = nullptr;
  int32_t count = 0;
  StructuredArray array(&months, &count);
  for (int m = 1; m <= 3; ++m) {
    const Month34 month = MonthOf(m, 2026);
    array.Add(&month);
  }
  ASSERT_EQ(array.SaveToFile(path), 1);
  const std::string bytes = ReadTextFile(path);
  // The file is 128 + 3 × 34 = 230 bytes.
  ASSERT_EQ(bytes.size(), 128u + 3 * 34);
  EXPECT_EQ(bytes.substr(0, 128), Header(128, 34, 3));
  EXPECT_FALSE(FileExists(folder / "Data/*.tmp"));

  Month34* loaded = nullptr;
  int32_t loadedCount = 0;
  StructuredArray copy(&loaded, &loadedCount);
  ArrayFileHeader header;
  ASSERT_EQ(copy.LoadFromFile(path, &header), 1);
  EXPECT_EQ(header.recordSize, 34);
  EXPECT_EQ(Copied(header.recordCount), 3u);
  ASSERT_EQ(loadedCount, 3);
  EXPECT_EQ(std::memcmp(loaded, months, 3 * 34), 0);

  array.Clear();
  ASSERT_EQ(array.SaveToFile(path), 1);
  EXPECT_EQ(ReadTextFile(path), Header(128, 34, 0));
  ASSERT_EQ(copy.LoadFromFile(path), 1);
  EXPECT_EQ(loadedCount, 0);
}

TEST(StructuredArray, RefusesFilesThatDoNotDescribeItsRecords) {
  TestFolder folder;
  const std::string threeMonths(3 * 34, '\x01');
  struct Case { const char* name; std::string bytes; };
  const Case cases[] = {
      {"another record size", Header(128, 35, 3) + std::string(3 * 35, '\x01')},
      {"record size 0", Header(128, 0, 0)},
      {"one byte too many", Header(128, 34, 3) + threeMonths + "x"},
      {"one record short", Header(128, 34, 3) + std::string(2 * 34, '\x01')},
      // 34 x 252645138 wraps in 32 bits to 100, the bytes that follow.
      {"wrapping count", Header(128, 34, 252645138u) + std::string(100, '\x01')},
      {"shorter than a header", std::string(17, '\0')},
      {"empty", ""},
  };
  Month34* months = nullptr;
  int32_t count = 0;
  StructuredArray array(&months, &count);
  const Month34 kept = MonthOf(7, 2025);
  array.Add(&kept);
  // Each refused file leaves the one record added before the loop in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(folder / "Holidays.bin", c.bytes);
    EXPECT_EQ(array.LoadFromFile(folder / "Holidays.bin"), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(months[0].month, 7);
  }
  EXPECT_EQ(array.LoadFromFile(folder / "missing.bin"), 0);
  EXPECT_EQ(count, 1);
}

TEST(StructuredArray, AFailedSaveLeavesTheOldFile) {
  TestFolder folder;
  // A directory at the target path makes the save fail, and the directory survives with no
  // temporary file left beside it.
  std::filesystem::create_directories(folder / "Holidays.bin");
  Month34* months = nullptr;
  int32_t count = 0;
  StructuredArray array(&months, &count);
  const Month34 month = MonthOf(1, 2026);
  array.Add(&month);
  EXPECT_EQ(array.SaveToFile(folder / "Holidays.bin"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Holidays.bin"));
  EXPECT_FALSE(FileExists(folder / "*.tmp"));
}
