/*
 * Tests CInfoZip::Zip, which adds files to a new or existing archive under their base names, and
 * CInfoZip::Unzip, which extracts into a folder within a byte budget. Paths go in as Windows-1251
 * and names are stored as UTF-8 with the UTF-8 flag; a zip that adds nothing must leave the disk
 * as it was. Unzip is checked for reading names by their flag, taking only plain regular files,
 * never writing over or through what exists, dropping damaged entries whole, refusing what is no
 * archive, and charging declared sizes against the room. Archives come from the support's fixture
 * builder or from libzip directly, and EverythingUnder compares whole folder trees.
 */
#include "core/InfoZip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>

#include "core/platform/TextCodec.h"
#include "support/TestFolder.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;
using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;
using Entries = std::map<std::string, std::string>;
using Result = CInfoZip::UnzipResult;

namespace {

// Larger than any archive in these tests, so the room never limits them.
constexpr int64_t kAnyRoom = std::numeric_limits<int64_t>::max();

// Extracts every entry, with the room given; what the room keeps after it
// goes to `roomLeft` when asked.
Result UnzipWithRoom(const std::string& archive, const std::string& folder, int64_t room = kAnyRoom,
                     int64_t* roomLeft = nullptr) {
  // Unzip takes the room by reference and lowers it by what the wanted entries declare, as the
  // size tests show: 4000 of room and 4000 declared leave 0.
  const Result result = CInfoZip::Unzip(archive, folder, room);
  if (roomLeft) *roomLeft = room;
  return result;
}

Entries EntriesOf(const std::string& archivePath) {
  // A failed parse is reported as a test failure and yields an empty map, so the comparison that
  // follows fails instead of reading an empty optional.
  const std::optional<Entries> entries = ReadZipEntries(ReadTextFile(archivePath));
  EXPECT_TRUE(entries.has_value()) << archivePath << " is no readable archive";
  return entries.value_or(Entries{});
}

std::string EveryByteValue() {
  std::string bytes;
  // All 256 byte values, so binary content with zero and high bytes must come back unchanged.
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

// Where the first entry's data starts in an archive, from its local header.
std::size_t FirstEntryDataOffset(const std::string& zip) {
  const auto word = [&](std::size_t at) {
    // Reads a little-endian 16-bit field of the header.
    return static_cast<std::size_t>(static_cast<unsigned char>(zip[at]) | static_cast<unsigned char>(zip[at + 1]) << 8);
  };
  // The local header's fixed part is 30 bytes, followed by the name (length at offset 26) and the
  // extra field (length at 28); an 11-byte name with no extra field puts the data at 41.
  return 30 + word(26) + word(28);
}

// The archive as Zip wrote it while it read each file whole and built the
// archive in memory: the earlier archive's bytes (or none) with the files
// added, each entry stamped with the time that `written` gives the entry of
// its name, since an entry carries the time it was added.
std::string ArchiveFromWholeFiles(const std::string& earlier, const std::vector<std::string>& paths,
                                  const std::string& written) {
  // The archive Zip wrote is opened read-only just to copy each entry's modification time, so the
  // comparison covers content, names, attributes and layout.
  zip_source_t* writtenSource = zip_source_buffer_create(written.data(), written.size(), 0, nullptr);
  zip_t* stamps = zip_open_from_source(writtenSource, ZIP_RDONLY, nullptr);
  zip_source_t* buffer = CopiedBufferSource(earlier);
  // The earlier bytes are copied into a buffer source opened for writing; an empty string starts a
  // new archive.
  zip_t* archive = zip_open_from_source(buffer, ZIP_CREATE, nullptr);
  // An empty result cannot equal the written archive, so a failed open makes the comparison fail.
  if (!stamps || !archive) return {};
  // Keeps the buffer alive past zip_close, which would otherwise free it, so its final bytes can
  // be read below.
  zip_source_keep(buffer);
  for (const std::string& path : paths) {
    const std::string bytes = ReadTextFile(path);
    zip_source_t* source = CopiedBufferSource(bytes);
    const std::string name = fs::path(path).filename().string();
    // Stored under the base name in UTF-8, replacing an entry of the same name as Zip does with
    // a.txt.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    const auto permissions = static_cast<zip_uint32_t>(fs::status(path).permissions());
    // The UNIX mode goes in the high 16 bits of the external attributes, so the 0640 of a.txt must
    // match what Zip recorded.
    zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFREG | permissions) << 16);
    zip_stat_t stamp;
    if (zip_stat(stamps, name.c_str(), 0, &stamp) == 0)
      zip_file_set_mtime(archive, zip_uint64_t(index), stamp.mtime, 0);
  }
  // Closes the stamps archive without writing anything.
  zip_discard(stamps);
  std::string bytes;
  if (zip_close(archive) == 0) bytes = BufferSourceBytes(buffer);
  zip_source_free(buffer);
  return bytes;
}

}  // namespace

// Reading the files in pieces changed nothing in what the archive holds:
// its bytes, and so its checks, are those of an archive built from whole
// files, for files smaller and larger than a piece (64 KiB).
TEST(InfoZip, ZipWritesTheBytesOfAnArchiveBuiltFromWholeFiles) {
  TestFolder folder;
  WriteTextFile(folder / "a.txt", "alpha");
  WriteTextFile(folder / "empty.cfg", "");
  WriteTextFile(folder / "Payments.ccf", [] {
    std::string lines;
    // 20000 lines of 35 to 39 bytes, about 769,000 bytes, span many 64 KiB pieces.
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + ";;1;02.03.2024;100.5;;;1;1;00003\r\n";
    return lines;
  }());
  // 3 * 65536 + 17 = 196625 bytes: three whole pieces and a 17-byte tail.
  WriteTextFile(folder / "random.bin", RandomBytes(3 * 65536 + 17, 7));
  WriteTextFile(folder / "Договор.htm", "<p>Договор</p>");
  fs::permissions(folder / "a.txt", fs::perms(0640));
  // The Cyrillic path is passed in Windows-1251; Zip must store its name as UTF-8.
  const std::vector<std::string> files = {folder / "a.txt", folder / "empty.cfg", folder / "Payments.ccf",
                                          folder / "random.bin", Utf8ToCp1251(folder / "Договор.htm")};
  // Holds an a.txt that the added file replaces and an old.txt that only an added-to archive
  // keeps.
  const std::string earlier = FixtureZipBytes({{"old.txt", "old"}, {"a.txt", "before"}});
  struct Case {
    const char* name;
    std::string earlier;
    CInfoZip::ZipMode mode;
  };
  const Case cases[] = {
      {"a new archive", "", CInfoZip::ZipMode::AddToArchive},
      {"added to an earlier archive", earlier, CInfoZip::ZipMode::AddToArchive},
      {"a new archive over an earlier one", earlier, CInfoZip::ZipMode::NewArchive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string archive = folder / "out.zip";
    fs::remove(archive);
    if (!c.earlier.empty()) WriteTextFile(archive, c.earlier);
    ASSERT_EQ(CInfoZip::Zip(archive, files, c.mode), 5);
    const std::string written = ReadTextFile(archive);
    // In NewArchive mode the earlier file is replaced, so the reference archive starts from
    // nothing.
    const std::string addedTo = c.mode == CInfoZip::ZipMode::AddToArchive ? c.earlier : std::string();
    std::vector<std::string> utf8Files;
    for (const std::string& file : files) utf8Files.push_back(platform::Cp1251ToUtf8(file));
    // Compared as a bool so a failure prints the message and not two binary archives.
    EXPECT_TRUE(written == ArchiveFromWholeFiles(addedTo, utf8Files, written)) << "the bytes differ";

    // The written archive must also extract to the original bytes of each file.
    const std::string unpacked = folder / "unpacked";
    fs::remove_all(unpacked);
    fs::create_directory(unpacked);
    ASSERT_EQ(UnzipWithRoom(archive, unpacked), Result::Done);
    for (const std::string& file : utf8Files)
      EXPECT_EQ(ReadTextFile(unpacked + "/" + fs::path(file).filename().string()), ReadTextFile(file)) << file;
  }
}

TEST(InfoZip, ZipAddsEachFileUnderItsOwnNameAndCountsWhatItAdded) {
  TestFolder folder;
  WriteTextFile(folder / "a.txt", "alpha");
  WriteTextFile(folder / "Договор №1.htm", "<p>Договор</p>");
  WriteTextFile(folder / "empty.cfg", "");
  WriteTextFile(folder / "bin.dat", EveryByteValue());
  WriteTextFile(folder / "sub/nested.txt", "nested");
  const std::string archive = folder / "out.zip";
  // Seven paths, five added: nested.txt goes in under its base name without its folder, and the
  // missing file and the folder are skipped.
  const std::vector<std::string> files = {
      folder / "a.txt", Utf8ToCp1251(folder / "Договор №1.htm"), folder / "empty.cfg", folder / "bin.dat",
      folder / "sub/nested.txt",
      folder / "missing.txt",  // passed over
      folder / "sub",          // a folder: passed over
  };
  EXPECT_EQ(CInfoZip::Zip(archive, files), 5);
  EXPECT_EQ(EntriesOf(archive), (Entries{{"a.txt", "alpha"},
                                         {"Договор №1.htm", "<p>Договор</p>"},
                                         {"empty.cfg", ""},
                                         {"bin.dat", EveryByteValue()},
                                         {"nested.txt", "nested"}}));
}

TEST(InfoZip, NamesAreStoredAsUtf8WithTheUtf8Flag) {
  TestFolder folder;
  WriteTextFile(folder / "Справка.htm", "x");
  const std::string archive = folder / "out.zip";
  ASSERT_EQ(CInfoZip::Zip(archive, {Utf8ToCp1251(folder / "Справка.htm")}), 1);
  // The first local header: signature, flags at 6 (bit 11 = UTF-8), name
  // length at 26, name at 30.
  const std::string bytes = ReadTextFile(archive);
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  // Bit 11 of the little-endian flags word is bit 3 of its high byte at offset 7, hence 0x08.
  EXPECT_TRUE(static_cast<unsigned char>(bytes[7]) & 0x08) << "no UTF-8 flag";
  const std::size_t nameLength = static_cast<unsigned char>(bytes[26]) | static_cast<unsigned char>(bytes[27]) << 8;
  EXPECT_EQ(bytes.substr(30, nameLength), "Справка.htm");
}

TEST(InfoZip, ZipAddsToAnExistingArchiveReplacingEntriesOfTheSameName) {
  TestFolder folder;
  const std::string archive = folder / "out.zip";
  WriteTextFile(archive, FixtureZipBytes({{"old.txt", "old"}, {"a.txt", "before"}}));
  WriteTextFile(folder / "a.txt", "after");
  WriteTextFile(folder / "b.txt", "bee");
  EXPECT_EQ(CInfoZip::Zip(archive, {folder / "a.txt", folder / "b.txt"}), 2);
  // old.txt stays, a.txt takes the new content and b.txt is added.
  EXPECT_EQ(EntriesOf(archive), (Entries{{"old.txt", "old"}, {"a.txt", "after"}, {"b.txt", "bee"}}));
}

TEST(InfoZip, ZipThatAddsNothingLeavesThePathAsItWas) {
  struct Case { const char* name; const char* archive; const char* file; };
  // Four ways to add nothing: no source file, a non-archive at the path, a missing folder, and a
  // folder in the archive's place.
  const Case cases[] = {
      {"no readable file", "out.zip", "missing.txt"},
      {"the path holds no archive", "notzip.zip", "a.txt"},
      {"the archive's folder is missing", "no/such/out.zip", "a.txt"},
      {"a folder is in the archive's place", "folder.zip", "a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "a.txt", "alpha");
    WriteTextFile(folder / "notzip.zip", "not a zip");
    fs::create_directory(folder / "folder.zip");
    // Lists every path under the folder, folders with a trailing slash, so any file created or
    // left behind shows up.
    const auto before = EverythingUnder(folder.Path());
    EXPECT_EQ(CInfoZip::Zip(folder / c.archive, {folder / c.file}), 0);
    EXPECT_EQ(EverythingUnder(folder.Path()), before);
    // The non-archive is neither replaced by a new archive nor changed.
    EXPECT_EQ(ReadTextFile(folder / "notzip.zip"), "not a zip");
  }
}

TEST(InfoZip, UnzipGivesBackWhatZipWrote) {
  TestFolder folder;
  // Names mix ASCII and Cyrillic with a blank; contents include an empty file, all byte values and
  // 300000 random bytes.
  const Entries files = {{"Income.txt", "307;Договор"},
                         {"Бланка за сметка.htm", "<html></html>"},
                         {"empty.cfg", ""},
                         {"bytes.bin", EveryByteValue()},
                         {"large.bin", RandomBytes(300000, 1)}};
  std::vector<std::string> paths;
  for (const auto& [name, content] : files) {
    WriteTextFile(folder / ("in/" + name), content);
    paths.push_back(Utf8ToCp1251(folder / ("in/" + name)));
  }
  ASSERT_EQ(CInfoZip::Zip(folder / "out.zip", paths), static_cast<int>(files.size()));
  fs::create_directory(folder / "out");
  ASSERT_EQ(UnzipWithRoom(folder / "out.zip", folder / "out"), Result::Done);
  std::set<std::string> expected;
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    expected.insert(name);
    EXPECT_EQ(ReadTextFile(folder / ("out/" + name)), content);
  }
  // Nothing but the five entries appears in the target folder.
  EXPECT_EQ(EverythingUnder(folder / "out"), expected);
}

TEST(InfoZip, UnzipReadsEachNameByHowItWasStored) {
  struct Case { const char* name; std::string stored; bool utf8Flag; const char* onDisk; };
  const Case cases[] = {
      {"UTF-8 with the flag", "Сметка.htm", true, "Сметка.htm"},
      {"Windows-1251 without the flag", Utf8ToCp1251("Договор.htm"), false, "Договор.htm"},
      {"ASCII", "plain.txt", true, "plain.txt"},
      // Without the flag the bytes are Windows-1251, whatever they look like.
      {"UTF-8 bytes without the flag", "Дог.txt", false, "Р”РѕРі.txt"},
      {"UTF-8 without a Windows-1251 form", "日本.txt", true, nullptr},
  };
  TestFolder folder;
  std::vector<FixtureEntry> entries;
  // Each entry's content is its case name, so an extracted file shows which entry it came from.
  for (const Case& c : cases) entries.push_back({c.stored, c.name, c.utf8Flag});
  const std::string zip = FixtureZipBytes(entries);
  ASSERT_FALSE(zip.empty());
  WriteTextFile(folder / "names.zip", zip);
  fs::create_directory(folder / "out");
  ASSERT_EQ(UnzipWithRoom(folder / "names.zip", folder / "out"), Result::Done);
  std::set<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A UTF-8 name with no Windows-1251 form is skipped, so no file is expected for it.
    if (!c.onDisk) continue;
    expected.insert(c.onDisk);
    EXPECT_EQ(ReadTextFile(folder / (std::string("out/") + c.onDisk)), c.name);
  }
  EXPECT_EQ(EverythingUnder(folder / "out"), expected);
}

TEST(InfoZip, UnzipTakesOnlyPlainRegularFilesAndWritesNowhereElse) {
  TestFolder folder;
  WriteTextFile(folder / "victim.txt", "victim");
  // DOS attribute bits for entries made on DOS, which carry mode 0 in these cases.
  constexpr zip_uint32_t kDosFolder = 0x10, kDosArchive = 0x20;
  struct Case { const char* name; std::string stored; mode_t mode; const char* extractedAs; zip_uint32_t dos = 0; };
  // Only a plain file name with a regular-file mode, or a DOS entry without the folder bit, is
  // extracted; either kind of separator, "..", absolute and drive paths, dot names, folders, links
  // and fifos are skipped.
  const Case cases[] = {
      {"plain file", "Good.txt", S_IFREG | 0644, "Good.txt"},
      {"executable (kept as such)", "Tool", S_IFREG | 0755, "Tool"},
      {"DOS-made file", "Dos.txt", 0, "Dos.txt", kDosArchive},
      {"DOS-made folder", "DosFolder", 0, nullptr, kDosFolder},
      {"parent folder", "../up.txt", S_IFREG | 0644, nullptr},
      {"far up", "../../../escaped.txt", S_IFREG | 0644, nullptr},
      {"absolute", folder / "absolute.txt", S_IFREG | 0644, nullptr},
      {"backslash", "..\\back.txt", S_IFREG | 0644, nullptr},
      {"drive prefix", "C:drive.txt", S_IFREG | 0644, nullptr},
      {"sub-folder", "sub/inner.txt", S_IFREG | 0644, nullptr},
      {"dot", ".", S_IFREG | 0644, nullptr},
      {"dot dot", "..", S_IFREG | 0644, nullptr},
      {"hidden", ".hidden", S_IFREG | 0644, nullptr},
      {"folder entry", "Folder/", S_IFDIR | 0755, nullptr},
      {"folder by its mode", "FolderByMode", S_IFDIR | 0755, nullptr},
      {"symbolic link", "Link", S_IFLNK | 0777, nullptr},
      {"fifo", "Fifo", S_IFIFO | 0644, nullptr},
  };
  std::vector<FixtureEntry> entries;
  for (const Case& c : cases) {
    // A link's content is its target.
    const std::string content = S_ISLNK(c.mode) ? folder / "victim.txt" : std::string(c.name);
    entries.push_back({c.stored, content, true, c.mode, c.dos});
  }
  const std::string zip = FixtureZipBytes(entries);
  ASSERT_FALSE(zip.empty());
  WriteTextFile(folder / "unsafe.zip", zip);
  // Extracting two levels down means "../up.txt" would land in work/a and "../../../escaped.txt"
  // in the test folder itself, both caught by the tree compared below.
  fs::create_directories(folder / "work/a/b");
  ASSERT_EQ(UnzipWithRoom(folder / "unsafe.zip", folder / "work/a/b"), Result::Done);
  // The tree may hold only the archive, the victim, the three folders and the extracted files.
  std::set<std::string> expected = {"unsafe.zip", "victim.txt", "work/", "work/a/", "work/a/b/"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.extractedAs) continue;
    expected.insert(std::string("work/a/b/") + c.extractedAs);
    EXPECT_EQ(ReadTextFile(folder / (std::string("work/a/b/") + c.extractedAs)), c.name);
  }
  EXPECT_EQ(EverythingUnder(folder.Path()), expected);
  EXPECT_EQ(ReadTextFile(folder / "victim.txt"), "victim");
  // The 0755 mode of Tool keeps its owner execute bit after extraction.
  EXPECT_NE(fs::status(folder / "work/a/b/Tool").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST(InfoZip, UnzipNeverWritesOverOrThroughWhatIsAlreadyThere) {
  TestFolder folder;
  WriteTextFile(folder / "victim.txt", "victim");
  WriteTextFile(folder / "out/Existing.txt", "mine");
  // A link in the target folder, under an entry's name, pointing outside it.
  fs::create_symlink(folder / "victim.txt", folder / "out/Link.txt");
  WriteTextFile(folder / "in.zip",
                FixtureZipBytes({{"Existing.txt", "theirs"}, {"Link.txt", "theirs"}, {"New.txt", "new"}}));
  // Done although two of three entries are skipped: the existing file and the link keep their
  // place and contents, and victim.txt is not written through the link.
  ASSERT_EQ(UnzipWithRoom(folder / "in.zip", folder / "out"), Result::Done);
  EXPECT_EQ(ReadTextFile(folder / "out/Existing.txt"), "mine");
  EXPECT_EQ(ReadTextFile(folder / "victim.txt"), "victim");
  EXPECT_TRUE(fs::is_symlink(folder / "out/Link.txt"));
  EXPECT_EQ(ReadTextFile(folder / "out/New.txt"), "new");
}

TEST(InfoZip, UnzipLeavesNoPartOfADamagedEntry) {
  struct Case { const char* name; bool stored; };
  const Case cases[] = {{"stored entry (checksum)", true}, {"deflated entry (stream)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    // 200000 bytes whose first half is random and barely compresses, so a byte 1000 into the data
    // lies inside the entry whether it is stored or deflated.
    FixtureEntry damaged{"Damaged.txt", RandomBytes(100000, 2) + std::string(100000, 'a')};
    damaged.stored = c.stored;
    FixtureEntry whole{"Whole.txt", "whole"};
    std::string zip = FixtureZipBytes({damaged, whole});
    ASSERT_FALSE(zip.empty());
    // A stored entry is caught by its checksum and a deflated one by its broken stream; either way
    // no part of the file may appear, while the next entry still extracts.
    zip[FirstEntryDataOffset(zip) + 1000] ^= 0x5A;
    WriteTextFile(folder / "damaged.zip", zip);
    fs::create_directory(folder / "out");
    EXPECT_EQ(UnzipWithRoom(folder / "damaged.zip", folder / "out"), Result::Done);
    EXPECT_EQ(EverythingUnder(folder / "out"), (std::set<std::string>{"Whole.txt"}));
  }
}

TEST(InfoZip, UnzipRefusesWhatIsNoArchive) {
  TestFolder source;
  WriteTextFile(source / "a.txt", std::string(5000, 'a'));
  ASSERT_EQ(CInfoZip::Zip(source / "good.zip", {source / "a.txt"}), 1);
  const std::string good = ReadTextFile(source / "good.zip");
  struct Case { const char* name; std::optional<std::string> content; };
  // The last case replaces the final 22 bytes, the size of an end-of-central-directory record
  // without a comment, so only that record is damaged.
  const Case cases[] = {
      {"missing file", std::nullopt},
      {"empty file", ""},
      {"random bytes", RandomBytes(4096, 3)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"end record only damaged", good.substr(0, good.size() - 22) + std::string(22, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    if (c.content) WriteTextFile(folder / "in.zip", *c.content);
    fs::create_directory(folder / "out");
    EXPECT_EQ(UnzipWithRoom(folder / "in.zip", folder / "out"), Result::NoArchive);
    // A refused archive leaves the target folder empty.
    EXPECT_TRUE(fs::is_empty(folder / "out"));
  }
  TestFolder folder;
  fs::create_directory(folder / "in.zip");
  // A folder at the archive's path counts as no archive as well.
  EXPECT_EQ(UnzipWithRoom(folder / "in.zip", folder.Path()), Result::NoArchive) << "a folder";
}

TEST(InfoZip, UnzipWritesNothingWhenTheDeclaredSizesExceedTheRoom) {
  TestFolder folder;
  // 4,000 bytes that compress to a few dozen.
  WriteTextFile(folder / "in.zip", FixtureZipBytes({{"a.ccf", std::string(1000, '\0')}, {"b.ccf", std::string(3000, 'b')}}));
  // The archive is under 1000 bytes while the entries declare 4000, so the room is charged the
  // uncompressed sizes, not the archive's.
  ASSERT_LT(fs::file_size(folder / "in.zip"), 1000u);
  struct Case {
    const char* name;
    int64_t room;
    CInfoZip::EntryFilter wanted;
    Result result;
    int64_t roomLeft;
    std::set<std::string> extracted;
  };
  // The declared sizes of the wanted entries are summed before anything is written: 3999 of room
  // against 4000 gives TooLarge with the room untouched and no file, 4000 gives Done with 0 left,
  // and a filter for a.ccf alone needs only its 1000.
  const Case cases[] = {
      {"one byte short", 3999, nullptr, Result::TooLarge, 3999, {}},
      {"no room at all", 0, nullptr, Result::TooLarge, 0, {}},
      {"exactly the room", 4000, nullptr, Result::Done, 0, {"a.ccf", "b.ccf"}},
      {"only the wanted entries count", 1000, [](const std::string& name) { return name == "a.ccf"; }, Result::Done,
       0, {"a.ccf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "out");
    fs::create_directory(folder / "out");
    int64_t room = c.room;
    EXPECT_EQ(CInfoZip::Unzip(folder / "in.zip", folder / "out", room, c.wanted), c.result);
    EXPECT_EQ(room, c.roomLeft);
    EXPECT_EQ(EverythingUnder(folder / "out"), c.extracted);
  }
}

// An entry whose headers declare less than its data hold: what it would
// write beyond the declared size is never written.
TEST(InfoZip, UnzipNeverWritesMoreThanAnEntryDeclares) {
  TestFolder folder;
  // Big.ccf holds 200000 bytes, but its headers are then made to declare 100.
  std::string zip = FixtureZipBytes({{"Big.ccf", std::string(200000, 'a')}, {"Small.ccf", "small"}});
  ASSERT_FALSE(zip.empty());
  // Writes a little-endian 32-bit field.
  const auto setWord = [&](std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(value >> (8 * i));
  };
  setWord(22, 100);  // the first local header's uncompressed size
  // The central directory entry starts with its signature and holds the uncompressed size 24 bytes
  // in.
  setWord(zip.find("PK\x01\x02") + 24, 100);  // and the central directory's
  WriteTextFile(folder / "in.zip", zip);
  fs::create_directory(folder / "out");
  int64_t roomLeft = 0;
  EXPECT_EQ(UnzipWithRoom(folder / "in.zip", folder / "out", 1000, &roomLeft), Result::Done);
  // Big.ccf is dropped when its data run past the declared 100 bytes, while Small.ccf still
  // extracts.
  EXPECT_EQ(EverythingUnder(folder / "out"), (std::set<std::string>{"Small.ccf"}));
  // At most the declared 100 + 5 bytes are charged against the 1000 of room, leaving at least 895.
  EXPECT_GE(roomLeft, 1000 - 105);
}
