// The sibling product's table files: loading, the checks and repairs, the
// entries they leave in Errors.log, and the files they leave alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "core/ErrorLog.h"
#include "core/QuarnTable.h"
#include "core/platform/Clock.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "support/QuarnFiles.h"
#include "support/TestFolder.h"

namespace {

// Each person gets one field 110 with text holding its own id, so records can still be told apart
// after a repair renumbers them.
QuarnRecord Person(uint32_t id) { return {id, {{110, Cp("Лице ") + std::to_string(id)}}}; }

// With nextId left at 0 the bytes pass the checks as they are, as the good case shows; any other
// value is written as the header's next id.
QuarnTable People(std::initializer_list<uint32_t> ids, uint32_t nextId = 0) {
  QuarnTable table;
  for (uint32_t id : ids) table.records.push_back(Person(id));
  table.nextId = nextId;
  return table;
}

// `ids` of the records, with the fields of the people given in `as`.
QuarnTable Renumbered(QuarnTable table, std::initializer_list<uint32_t> ids) {
  // The ids are taken in order, one per record, so the list must hold at least as many ids as the
  // table has records.
  auto id = ids.begin();
  for (QuarnRecord& record : table.records) record.id = *id++;
  return table;
}

// Walks the indexes from 0 until GetRecordId gives 0, which it does past the last record and for
// -1. A loaded table keeps no record with id 0, as the repair cases show.
std::vector<uint32_t> Ids(const TableDataContainer& table) {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; table.GetRecordId(i) != 0; ++i) ids.push_back(table.GetRecordId(i));
  return ids;
}

class QuarnTableTest : public ::testing::Test {
 protected:
  // The frozen clock gives every log entry the same date and minute, which Entry writes out.
  void SetUp() override { platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 3, 4, 9, 7, 30}); }
  void TearDown() override { platform::SetLocalTimeForTests(std::nullopt); }

  std::string Write(const std::string& bytes) {
    WriteTextFile(path, bytes);
    return bytes;
  }
  std::string Log() const { return ReadTextFile(folder / "Errors.log"); }
  // One Errors.log entry for this table, its lines given in UTF-8.
  std::string Entry(const std::string& lines) const {
    // The lines are turned into CP1251 while the path is appended as it is; each entry begins with
    // CRLF before the date and ends with CRLF.
    return Cp("\r\nДата: 04.03.2025, 09:07  Файл: ") + path + Cp(lines) + "\r\n";
  }

  TestFolder folder;
  const std::string path = folder / "Quarn/Movra.dat";
};

// These expected lines are written in UTF-8 and pass through Entry to become CP1251.
std::string CountFound(int stored, int computed) {
  return "\r\nГрешка в заглавната част:  TableHeader->RecordsCount = " + std::to_string(stored) +
         "  (FileSize - HeaderSize) / RecordSize = " + std::to_string(computed);
}
std::string NextIdFound(int stored, int highest) {
  return "\r\nГрешка в заглавната част:  TableHeader->NextId = " + std::to_string(stored) +
         "  MaxRecordId = " + std::to_string(highest);
}
std::string Unordered(int first, int second) {
  return "\r\nНеподредени записи:  RecordId1 = " + std::to_string(first) + "  RecordId2 = " + std::to_string(second);
}
// Follows a fault that was found but left in place.
const std::string NotRepaired = "\r\nГрешката не е отстранена.";

// Writes a little-endian value of the given width at one offset of a copy of the file, to damage a
// single header field.
std::string WithHeaderField(std::string bytes, std::size_t at, int width, uint32_t value) {
  PutLittleEndian(bytes, at, width, value);
  return bytes;
}

TEST_F(QuarnTableTest, DamagedFilesAreRepairedLoggedOrLeftAlone) {
  QuarnTable sevenSaysFive = People({1, 2, 3, 4, 5});
  // Seven is stored for five records; fiveSaysFive is the same table with its right count, and the
  // repair must write exactly that.
  sevenSaysFive.storedCount = 7;
  QuarnTable fiveSaysFive = sevenSaysFive;
  fiveSaysFive.storedCount = -1;
  QuarnTable tinyRecords = People({1, 2});
  // A record size of 3 is refused even when the data length is a multiple of it, as with 6 bytes
  // for two records.
  tinyRecords.recordSize = 3;
  const std::string good = QuarnTableBytes(People({1, 2, 3}));

  // Each case feeds one file to Load and names the bytes expected on disk afterwards, the log
  // entries in order, and the loaded ids. Files that are too short, cut inside a record or with
  // record size 3 load as an empty table, with Load still true, nothing logged and no rewrite.
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::string> rewritten;  // none: the file stays as it was
    std::vector<std::string> entries;      // UTF-8 lines of each log entry
    // The record ids expected in the loaded table, in order.
    std::vector<uint32_t> ids;
  };
  // The 0, 4, 0, 0, 6, 0, 2 case traces as follows. Record 0 is deleted, giving 4, 0, 0, 6, 0, 2.
  // The 4, 0 pair is logged, and the zero at index 1 is deleted twice over, giving 4, 6, 0, 2.
  // After the 6, 0 entry, index 2 is deleted, giving 4, 6, 2. Then 2 becomes 6 + 1 = 7, and the
  // stored next id 7, no longer above the highest id 7, becomes 8.
  const std::vector<Case> cases = {
      {"good", good, std::nullopt, {}, {1, 2, 3}},
      {"count 7 for five records",
       QuarnTableBytes(sevenSaysFive),
       QuarnTableBytes(fiveSaysFive),
       {CountFound(7, 5) + "\r\nTableHeader->RecordsCount е приравнено на 5."},
       {1, 2, 3, 4, 5}},
      {"ids 3, 0, 5",
       QuarnTableBytes(People({3, 0, 5})),
       QuarnTableBytes(People({3, 5}, 6)),
       {Unordered(3, 0) + NotRepaired, "\r\nЗапис с некоректно Id:  Record = 1  RecordId = 0\r\nЗаписът е изтрит."},
       {3, 5}},
      {"ids 0, 4, 0, 0, 6, 0, 2",
       QuarnTableBytes(People({0, 4, 0, 0, 6, 0, 2})),
       QuarnTableBytes(Renumbered(People({4, 6, 2}, 8), {4, 6, 7})),
       {"\r\nЗапис с некоректно Id:  Record = 0  RecordId = 0\r\nЗаписът е изтрит.", Unordered(4, 0) + NotRepaired,
        "\r\nЗапис с некоректно Id:  Record = 1  RecordId = 0\r\nЗаписът е изтрит.",
        "\r\nЗапис с некоректно Id:  Record = 1  RecordId = 0\r\nЗаписът е изтрит.", Unordered(6, 0) + NotRepaired,
        "\r\nЗапис с некоректно Id:  Record = 2  RecordId = 0\r\nЗаписът е изтрит.",
        Unordered(6, 2) + "\r\nRecordId2 е приравнено на 7.",
        NextIdFound(7, 7) + "\r\nTableHeader->NextId е приравнено на 8."},
       {4, 6, 7}},
      {"id above the range",
       QuarnTableBytes(People({1, 1000000}, 2)),
       QuarnTableBytes(People({1}, 2)),
       {"\r\nЗапис с некоректно Id:  Record = 1  RecordId = 1000000\r\nЗаписът е изтрит."},
       {1}},
      {"ids 4, 9, 7 and next id 8",
       QuarnTableBytes(People({4, 9, 7}, 8)),
       QuarnTableBytes(Renumbered(People({4, 9, 7}, 11), {4, 9, 10})),
       {Unordered(9, 7) + "\r\nRecordId2 е приравнено на 10.",
        NextIdFound(8, 10) + "\r\nTableHeader->NextId е приравнено на 11."},
       {4, 9, 10}},
      {"ids 9, 2, 5", QuarnTableBytes(People({9, 2, 5})), std::nullopt, {Unordered(9, 2) + NotRepaired}, {9, 2, 5}},
      {"next id 2 after id 3",
       QuarnTableBytes(People({1, 2, 3}, 2)),
       QuarnTableBytes(People({1, 2, 3}, 4)),
       {NextIdFound(2, 3) + "\r\nTableHeader->NextId е приравнено на 4."},
       {1, 2, 3}},
      {"truncated inside a record", good.substr(0, good.size() - 10), std::nullopt, {}, {}},
      {"record size 3", QuarnHeaderBytes(tinyRecords) + std::string(6, '\x01'), std::nullopt, {}, {}},
      {"record size 3, count not fitting",
       QuarnHeaderBytes(tinyRecords) + std::string(7, '\x01'),
       std::nullopt,
       {},
       {}},
      {"shorter than its header", good.substr(0, 100), std::nullopt, {}, {}},
      {"shorter than the header's fields", good.substr(0, 21), std::nullopt, {}, {}},
      {"empty", "", std::nullopt, {}, {}},
      {"header size inside the header's fields", WithHeaderField(good, 6, 2, 10), std::nullopt, {}, {}},
      // A count that would not fit 32 bits if the sizes were multiplied there.
      {"huge stored count",
       WithHeaderField(good, 10, 4, 0x80000001u),
       good,
       {CountFound(-2147483647, 3) + "\r\nTableHeader->RecordsCount е приравнено на 3."},
       {1, 2, 3}},
  };
  // In the repaired pairs 9, 7 and 6, 2, the later id belongs to the last record and becomes the
  // earlier id plus one. For 9, 2, 5 the 2 is followed by 5, so the fault is only logged and the
  // file is left alone. The stored count 0x80000001 is logged as the signed value -2147483647.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a log, so Log holds only that case's entries.
    std::filesystem::remove(folder / "Errors.log");
    Write(c.file);
    // Taken before loading, to tell afterwards whether the file was replaced.
    const uint64_t inode = platform::GetEntryInfo(path).inode;
    TableDataContainer table;
    ASSERT_TRUE(table.Load(path));
    EXPECT_EQ(Ids(table), c.ids);
    // A case without a rewrite must still hold exactly its own bytes.
    EXPECT_EQ(ReadTextFile(path), c.rewritten.value_or(c.file));
    // A file left alone is not even written again.
    if (!c.rewritten) {
      EXPECT_EQ(platform::GetEntryInfo(path).inode, inode);
    }
    std::string log;
    // Each expected entry gets its own date header, even when one load logs several.
    for (const std::string& lines : c.entries) log += Entry(lines);
    EXPECT_EQ(Log(), log);
    // No temporary file is left beside the table.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Quarn"), {}), 1);
  }
}

TEST_F(QuarnTableTest, AFileThatCannotBeReadLeavesTheTableAsItWas) {
  TableDataContainer table;
  Write(QuarnTableBytes(People({2, 4})));
  ASSERT_TRUE(table.Load(path));
  // An empty path, a missing file and a folder each return false, without logging and without
  // dropping the two records loaded before.
  EXPECT_FALSE(table.Load(""));
  EXPECT_FALSE(table.Load(folder / "Quarn/Missing.dat"));
  std::filesystem::create_directory(folder / "Quarn/Folder.dat");
  EXPECT_FALSE(table.Load(folder / "Quarn/Folder.dat"));
  EXPECT_EQ(Ids(table), (std::vector<uint32_t>{2, 4}));
  EXPECT_FALSE(std::filesystem::exists(folder / "Errors.log"));
}

TEST_F(QuarnTableTest, ARepairedFileKeepsItsMode) {
  // Mode 0444 shows that even a read-only table gets the repaired bytes and keeps its mode.
  for (const auto mode : {std::filesystem::perms(0640), std::filesystem::perms(0444)}) {
    SCOPED_TRACE(int(mode));
    QuarnTable wrongCount = People({1, 2});
    wrongCount.storedCount = 3;
    Write(QuarnTableBytes(wrongCount));
    std::filesystem::permissions(path, mode);
    TableDataContainer table;
    ASSERT_TRUE(table.Load(path));
    EXPECT_EQ(ReadTextFile(path), QuarnTableBytes(People({1, 2})));
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    // Makes the file writable again so that the next round's Write can replace it.
    std::filesystem::permissions(path, std::filesystem::perms(0644));
  }
}

// A link left at the temporary name that earlier versions used, in the
// sibling's folder, is never written through by a repair.
TEST_F(QuarnTableTest, ARepairNeverWritesThroughALinkAtTheOldTemporaryName) {
  // A folder outside the test folder holds the file the link points to.
  ScratchFolder elsewhere;
  const std::string outside = elsewhere / "outside.dat";
  const std::string oldTemporary = folder / "Quarn/Movra.tmp";
  using MakeLink = void (*)(const std::filesystem::path&, const std::filesystem::path&);
  const std::pair<const char*, MakeLink> links[] = {
      {"a symbolic link", [](const std::filesystem::path& to, const std::filesystem::path& at) {
         std::filesystem::create_symlink(to, at);
       }},
      {"a hard link", [](const std::filesystem::path& to, const std::filesystem::path& at) {
         std::filesystem::create_hard_link(to, at);
       }},
  };
  for (const auto& [name, makeLink] : links) {
    SCOPED_TRACE(name);
    WriteTextFile(outside, "not the program's");
    QuarnTable wrongCount = People({1, 2});
    wrongCount.storedCount = 3;
    Write(QuarnTableBytes(wrongCount));
    // The link is in place before the load, at the .tmp name beside the table.
    makeLink(outside, oldTemporary);
    TableDataContainer table;
    ASSERT_TRUE(table.Load(path));
    // The repair still reaches the table, which stays a plain file with a single link, while the
    // outside file and the link itself are left as they were.
    EXPECT_EQ(ReadTextFile(path), QuarnTableBytes(People({1, 2})));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(std::filesystem::hard_link_count(path), 1u);
    EXPECT_EQ(ReadTextFile(outside), "not the program's");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(oldTemporary)));
    // Removed so that the next kind of link can be made at the same name.
    std::filesystem::remove(oldTemporary);
  }
}

// A repair that did not reach the file is not logged as made; the loaded
// table is still the repaired one.
TEST_F(QuarnTableTest, ARepairThatCannotBeWrittenIsLoggedAsNotMade) {
  // With stored next id 4, the 3, 0, 5 file holds three faults: the order, the id 0, and a next id
  // not above 5.
  const std::string file = Write(QuarnTableBytes(People({3, 0, 5}, 4)));
  TableDataContainer table;
  // The folder for the temporary file fails, so no rewritten table can be put in place.
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, path, [&] { ASSERT_TRUE(table.Load(path)); });
  EXPECT_EQ(ReadTextFile(path), file);
  // In memory, the record with id 0 is still dropped.
  EXPECT_EQ(Ids(table), (std::vector<uint32_t>{3, 5}));
  // Each entry carries the not-repaired line in place of the line a completed repair would add.
  EXPECT_EQ(Log(), Entry(Unordered(3, 0) + NotRepaired) +
                       Entry("\r\nЗапис с некоректно Id:  Record = 1  RecordId = 0" + NotRepaired) +
                       Entry(NextIdFound(4, 5) + NotRepaired));
}

TEST_F(QuarnTableTest, TheLogIsAppendedAndItsFailureDoesNotStopTheRepair) {
  WriteTextFile(folder / "Errors.log", "earlier\r\n");
  // A next id of 1, not above the highest id 2, forces a repair and one log entry.
  Write(QuarnTableBytes(People({1, 2}, 1)));
  TableDataContainer first;
  ASSERT_TRUE(first.Load(path));
  EXPECT_EQ(Log(), "earlier\r\n" + Entry(NextIdFound(1, 2) + "\r\nTableHeader->NextId е приравнено на 3."));

  std::filesystem::remove(folder / "Errors.log");
  // A folder at the log's path makes every log write fail, which WriteErrorLog reports as false.
  std::filesystem::create_directory(folder / "Errors.log");
  EXPECT_FALSE(WriteErrorLog("text"));
  Write(QuarnTableBytes(People({1, 2}, 1)));
  TableDataContainer second;
  ASSERT_TRUE(second.Load(path));
  // The repair is written even though its entry could not be logged.
  EXPECT_EQ(ReadTextFile(path), QuarnTableBytes(People({1, 2}, 3)));
}

// Key byte 200: data byte i is stored combined with (200 + i) mod 256; key 0
// stores the data as it is.
TEST_F(QuarnTableTest, FieldDataIsCombinedWithTheKeyByte) {
  // Sixty bytes take the running key past 255: byte 55 uses 200 + 55 = 255, and byte 56 wraps to
  // 0, leaving 0xFF unchanged.
  const std::string data(60, '\xFF');
  QuarnTable table{{{1, {{420, data}}, 0}, {2, {{420, data}}, 0}}};
  std::string bytes = QuarnTableBytes(table);
  // Sets the key byte of record 1 alone, one byte into that record, so record 0 keeps key 0 and
  // reads back unchanged.
  bytes[QuarnHeaderSize(table) + table.recordSize + 1] = char(200);
  Write(bytes);
  TableDataContainer loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.ReadRecordField(0, 420, 255), data);
  const std::string combined = loaded.ReadRecordField(1, 420, 255);
  ASSERT_EQ(combined.size(), 60u);
  EXPECT_EQ(combined[0], char(0xFF ^ 200));
  EXPECT_EQ(combined[55], char(0xFF ^ 255));
  EXPECT_EQ(combined[56], char(0xFF));
  // A length cap of 3 gives the first three combined bytes, so the key sequence starts at the
  // field's first byte either way.
  EXPECT_EQ(loaded.ReadRecordField(1, 420, 3), combined.substr(0, 3));
}

TEST_F(QuarnTableTest, FieldsAreFoundOnlyInsideTheirRecord) {
  // Field 105 holds a 4-byte value, 106 a 2-byte one, and 107 a single byte of text.
  QuarnTable table{{{7, {{105, QuarnInt(0x01020304)}, {106, QuarnInt(0x0506, 2)}, {107, "x"}}}}, 32};
  std::string bytes = QuarnTableBytes(table);
  // Field 107's length byte now says 30: it would end past the record.
  bytes[QuarnHeaderSize(table) + 6 + 7 + 5 + 0] = char(30);
  Write(bytes);
  TableDataContainer loaded;
  ASSERT_TRUE(loaded.Load(path));
  // A field is read only with the width it was stored with; any other width gives 0.
  EXPECT_EQ(loaded.ReadRecordInt(0, 105, 4), 0x01020304u);
  EXPECT_EQ(loaded.ReadRecordInt(0, 106, 2), 0x0506u);
  EXPECT_EQ(loaded.ReadRecordInt(0, 106, 4), 0u) << "a 2-byte field read as 4 bytes";
  EXPECT_EQ(loaded.ReadRecordInt(0, 105, 2), 0u) << "4 bytes read as 2";
  // Fields that would run past the record, that are absent, or that sit in a missing record all
  // read as empty text.
  EXPECT_EQ(loaded.ReadRecordField(0, 107, 255), "");
  EXPECT_EQ(loaded.ReadRecordField(0, 999, 255), "");
  EXPECT_EQ(loaded.ReadRecordField(1, 105, 255), "") << "no record 1";
  EXPECT_EQ(loaded.GetRecordId(-1), 0u);
}

TEST_F(QuarnTableTest, RecordsAreFoundByIdAndDeleted) {
  TableDataContainer table;
  // An unloaded table finds nothing.
  EXPECT_EQ(table.FindRecordIndexById(1), -1);
  Write(QuarnTableBytes(People({2, 5, 9, 12})));
  ASSERT_TRUE(table.Load(path));
  EXPECT_EQ(table.FindRecordIndexById(9), 2);
  EXPECT_EQ(table.FindRecordIndexById(2), 0);
  EXPECT_EQ(table.FindRecordIndexById(4), -1);
  // Index 4 is past the four records, so nothing is deleted.
  EXPECT_FALSE(table.DeleteRecord(4, true));
  // With false as the second argument, the record is deleted only in memory and the file stays as
  // it was.
  ASSERT_TRUE(table.DeleteRecord(1, false));
  EXPECT_EQ(ReadTextFile(path), QuarnTableBytes(People({2, 5, 9, 12})));
  // Deleting index 0 (id 2) with true writes the file. It now lacks both id 2 and the id 5 deleted
  // before, with next id 13, one above the highest id 12.
  ASSERT_TRUE(table.DeleteRecord(0, true));
  EXPECT_EQ(ReadTextFile(path), QuarnTableBytes(People({9, 12}, 13)));
  EXPECT_EQ(table.FindRecordIndexById(12), 1);
}

}  // namespace
