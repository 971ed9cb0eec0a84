#include "core/DataArchive.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>

#include "core/WorkFolder.h"
#include "core/platform/TextCodec.h"
#include "core/platform/FileSystem.h"
#include "core/platform/Volumes.h"
#include "support/FailingWrites.h"
#include "support/FolderSnapshot.h"
#include "support/KilledRun.h"
#include "support/FileSizeLimit.h"
#include "support/MountWays.h"
#include "support/OwnMounts.h"
#include "support/RestoreRoom.h"
#include "support/TableFilePaths.h"
#include "support/TestFolder.h"
#include "support/UnreadableFile.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;
using platform::Utf8ToCp1251;
using Entries = std::map<std::string, std::string>;

namespace {

const std::set<std::string> kLayout = {"Contracts.zip", "Data.zip", "Blanks.zip", "NapFiles.zip"};

void WriteFileWithMode(const std::string& path, const std::string& content, fs::perms mode) {
  WriteTextFile(path, content);
  fs::permissions(path, mode);
}

// The path under the folder; no path for an empty name.
std::string PathIn(const TestFolder& folder, const std::string& relative) {
  return relative.empty() ? std::string() : folder / relative;
}

// A call that must fail must also leave everything under the folder as it was.
template <typename Call>
void ExpectFailureChangingNothing(const TestFolder& folder, Call call) {
  const Entries before = Snapshot(folder.Path());
  EXPECT_FALSE(call());
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// The snapshot with the given paths changed to the given contents (a
// folder to "").
Entries Changed(Entries snapshot, const Entries& changes) {
  for (const auto& [path, content] : changes) snapshot[path] = content;
  return snapshot;
}

// Empties the folder, for a case made again in it.
void EmptyFolder(const TestFolder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
}

// Restores the archive, put in the program folder, and checks that exactly
// the given paths changed, to the given contents (a folder to "").
void ExpectRestoreChanges(const TestFolder& folder, const std::string& archive, const Entries& changes) {
  ASSERT_FALSE(archive.empty());
  WriteTextFile(folder / "ContractsData.zip", archive);
  const Entries expected = Changed(Snapshot(folder.Path()), changes);
  ASSERT_TRUE(RestoreData(folder / "ContractsData.zip"));
  EXPECT_EQ(Snapshot(folder.Path()), expected);
}

Entries ZipEntriesOf(const std::string& bytes) {
  const std::optional<Entries> entries = ReadZipEntries(bytes);
  EXPECT_TRUE(entries.has_value()) << "no readable archive";
  return entries.value_or(Entries{});
}

// An entry's content; empty when the archive lacks it.
std::string ContentOf(const Entries& entries, const std::string& name) {
  const auto found = entries.find(name);
  return found == entries.end() ? std::string() : found->second;
}

std::set<std::string> NamesOf(const Entries& entries) {
  std::set<std::string> names;
  for (const auto& [name, content] : entries) names.insert(name);
  return names;
}

// A program folder with something of every kind. Returns the files that
// belong in the archive, by their path under the program folder.
Entries BuildProgramFolder(const TestFolder& folder) {
  const Entries archived = {
      {"Income.txt", "307;Договор\r\n"},
      {"Contracts.cfg", RandomBytes(784, 1)},
      {"Bill.htm", "<html>сметка</html>"},
      {"Договор 15.htm", "<html>договор</html>"},
      {"Empty.txt", ""},
      {"Data/Contracts.ccf", "1;00001;\r\n"},
      {"Data/Payments.ccf", "1;2;\r\n"},
      {"Data/Holidays.bin", RandomBytes(3000, 2)},
      {"Blanks/Smetka_2025.htm", "<html>бланка</html>"},
      {"Blanks/Бланка.htm", "<html>б</html>"},
      {"NapFiles/Nap2023.ccf", "2023;\r\n"},
  };
  for (const auto& [path, content] : archived) WriteTextFile(folder / path, content);
  const fs::perms executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
  const fs::perms plain = fs::perms::owner_read | fs::perms::owner_write;
  WriteFileWithMode(folder / "Contracts", "installed program", executable);
  WriteFileWithMode(folder / "Setup", "installed updater", executable);
  WriteFileWithMode(folder / "backup.sh", "#!/bin/sh", fs::perms::owner_all);
  WriteFileWithMode(folder / "Data/tool", "tool", executable);
  for (const char* name : {"Contracts.exe", "ZIPDLL.DLL", "libzip.so.4", "libcontracts.so", "Main.h", "Main.CPP",
                           "Main.obj", "Main.dfm", "Main.res", "Main.tds", "Main.bpr", ".hidden", "Sub/x.txt",
                           "Data/Old/x.txt", "Data/.lock"})
    WriteFileWithMode(folder / name, name, plain);
  fs::create_symlink(folder / "Income.txt", folder / "Link.txt");
  fs::create_directory(folder / "Backup");
  return archived;
}

// The expected inner zips: file name to content, by inner zip.
std::map<std::string, Entries> InnerZipsOf(const Entries& archived) {
  std::map<std::string, Entries> inner;
  for (const auto& [path, content] : archived) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) inner["Contracts.zip"][path] = content;
    else inner[path.substr(0, slash) + ".zip"][path.substr(slash + 1)] = content;
  }
  return inner;
}

std::string LayoutArchive(const std::map<std::string, std::vector<FixtureEntry>>& innerZips) {
  std::vector<FixtureEntry> outer;
  for (const auto& [name, entries] : innerZips) outer.push_back({name, FixtureZipBytes(entries)});
  return FixtureZipBytes(outer);
}

}  // namespace

TEST(DataArchive, ArchiveHoldsOneFlatInnerZipPerFolderWithoutProgramFiles) {
  TestFolder folder;
  const Entries archived = BuildProgramFolder(folder);
  Entries expectedFolder = Snapshot(folder.Path());
  ASSERT_TRUE(ArchiveData(folder / "Backup/ContractsData.zip"));

  const std::string archive = ReadTextFile(folder / "Backup/ContractsData.zip");
  const Entries outer = ZipEntriesOf(archive);
  EXPECT_EQ(NamesOf(outer), kLayout);
  for (const auto& [innerZip, files] : InnerZipsOf(archived)) {
    SCOPED_TRACE(innerZip);
    EXPECT_EQ(ZipEntriesOf(ContentOf(outer, innerZip)), files);
  }
  // Nothing else changed: no temporary folder or file is left.
  expectedFolder["Backup/ContractsData.zip"] = archive;
  EXPECT_EQ(Snapshot(folder.Path()), expectedFolder);
}

TEST(DataArchive, RestoreIntoAFreshFolderBringsBackEveryArchivedFile) {
  std::string archive;
  Entries archived;
  {
    TestFolder source;
    archived = BuildProgramFolder(source);
    ASSERT_TRUE(ArchiveData(source / "Backup/ContractsData.zip"));
    archive = ReadTextFile(source / "Backup/ContractsData.zip");
  }
  TestFolder folder;
  WriteTextFile(folder / "Backup/ContractsData.zip", archive);
  ASSERT_TRUE(RestoreData(folder / "Backup/ContractsData.zip"));
  Entries expected = archived;
  for (const char* created : {"Backup/", "Data/", "Blanks/", "NapFiles/"}) expected[created] = "";
  expected["Backup/ContractsData.zip"] = archive;
  EXPECT_EQ(Snapshot(folder.Path()), expected);
}

TEST(DataArchive, FoldersWithNothingToArchiveAddNoInnerZip) {
  struct Case { const char* name; std::vector<std::string> files; std::set<std::string> innerZips; };
  const Case cases[] = {
      {"no Blanks folder", {"Income.txt", "Data/Payments.ccf", "NapFiles/Nap2023.ccf"},
       {"Contracts.zip", "Data.zip", "NapFiles.zip"}},
      {"folders holding only what is left out", {"Income.txt", "Data/Sub/x.ccf", "Blanks/.hidden", "NapFiles/a.dll"},
       {"Contracts.zip"}},
      {"nothing to archive at all", {"Main.h"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    fs::create_directories(folder / "Data");
    fs::create_directories(folder / "NapFiles");
    for (const std::string& file : c.files) WriteTextFile(folder / file, file);
    ASSERT_TRUE(ArchiveData(folder / "ContractsData.zip"));
    const std::string archive = ReadTextFile(folder / "ContractsData.zip");
    EXPECT_EQ(NamesOf(ZipEntriesOf(archive)), c.innerZips);
    // An archive with nothing in it restores nothing, and says it was read.
    const Entries before = Snapshot(folder.Path());
    EXPECT_TRUE(RestoreData(folder / "ContractsData.zip"));
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

TEST(DataArchive, ArchiveNeverHoldsItselfOrWhatAnInterruptedRunLeft) {
  struct Case { const char* name; const char* archive; };
  const Case cases[] = {
      {"archive in the program folder", "ContractsData.zip"},
      {"archive in the Data folder", "Data/Backup.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "income");
    WriteTextFile(folder / "Data/Payments.ccf", "payments");
    const std::string archivePath = folder / c.archive;
    WriteTextFile(archivePath, FixtureZipBytes({{"Contracts.zip", "earlier archive"}}));
    WriteTextFile(archivePath + ".tmp", "left by an interrupted run");
    for (const char* stale : {"Contracts.zip", "Data.zip", "NapFiles.zip", "Temp1/Contracts.zip"})
      WriteTextFile(folder / stale, FixtureZipBytes({{"Stale.txt", "stale"}}));

    ASSERT_TRUE(ArchiveData(archivePath));
    const Entries outer = ZipEntriesOf(ReadTextFile(archivePath));
    EXPECT_EQ(NamesOf(outer), (std::set<std::string>{"Contracts.zip", "Data.zip"}));
    EXPECT_EQ(ZipEntriesOf(ContentOf(outer, "Contracts.zip")), (Entries{{"Income.txt", "income"}}));
    EXPECT_EQ(ZipEntriesOf(ContentOf(outer, "Data.zip")), (Entries{{"Payments.ccf", "payments"}}));
    EXPECT_FALSE(fs::exists(archivePath + ".tmp"));
    EXPECT_TRUE(fs::exists(folder / "Temp1/Contracts.zip"));
    EXPECT_FALSE(fs::exists(folder / "Temp2"));
  }
}

// Where the user keeps archives, files of the user's may carry names like
// an interrupted run's leftovers: archiving there removes only a plain file
// of the user's, with no other name, under the name that the archive's own
// save gives its temporary file; the other names, a link, a folder and a
// file with a second name stay.
TEST(DataArchive, AnArchiveWhereTheUserChoseRemovesOnlyWhatItsOwnSaveLeft) {
  TestFolder folder;
  ScratchFolder elsewhere;
  ScratchFolder linked;
  WriteTextFile(folder / "Income.txt", "income");
  WriteTextFile(linked / "target.txt", "a link's target");
  const std::string archivePath = elsewhere / "backup.zip";
  const char* usersFiles[] = {"backup.tmp", "backup.zip.tmp", "backup.zip.Abc12.tmp", "backup.zip.Abc1234.tmp",
                              "backup.zip.Abc-23.tmp", "other.zip.Abc123.tmp", "backup.zip.Two123.tmp"};
  for (const char* name : usersFiles) WriteTextFile(elsewhere / name, name);
  fs::create_hard_link(elsewhere / "backup.zip.Two123.tmp", linked / "second name");
  fs::create_symlink(linked / "target.txt", elsewhere / "backup.zip.Lnk123.tmp");
  fs::create_directory(elsewhere / "backup.zip.Dir123.tmp");
  WriteTextFile(elsewhere / "backup.zip.Abc123.tmp", "left by an interrupted run");
  WriteTextFile(elsewhere / "backup.zip.zzzzzz.tmp", "left by another interrupted run");

  ASSERT_TRUE(ArchiveData(archivePath));

  EXPECT_EQ(NamesOf(ZipEntriesOf(ReadTextFile(archivePath))), (std::set<std::string>{"Contracts.zip"}));
  for (const char* name : usersFiles) EXPECT_EQ(ReadTextFile(elsewhere / name), name);
  EXPECT_EQ(ReadTextFile(linked / "target.txt"), "a link's target");
  std::set<std::string> expected(std::begin(usersFiles), std::end(usersFiles));
  expected.insert({"backup.zip", "backup.zip.Lnk123.tmp", "backup.zip.Dir123.tmp/"});
  EXPECT_EQ(EverythingUnder(elsewhere.Path()), expected);
}

TEST(DataArchive, FailedArchiveLeavesTheEarlierOneUntouched) {
  const std::string tooLong = "Backup/" + std::string(256, 'A');
  struct Case { const char* name; const char* archive; const char* blockedBy; bool temporaryBlocked = false; };
  const Case cases[] = {
      {"no temporary file can be made beside it", "Backup/ContractsData.zip", nullptr, true},
      {"a folder in the archive's place", "Backup/Folder.zip", "Backup/Folder.zip/"},
      {"the archive's folder is missing", "Missing/ContractsData.zip", nullptr},
      {"a name longer than a name may be", tooLong.c_str(), nullptr},
      {"no path", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "income");
    WriteTextFile(folder / "Data/Payments.ccf", "payments");
    WriteTextFile(folder / "Backup/ContractsData.zip", FixtureZipBytes({{"Contracts.zip", "earlier archive"}}));
    if (c.blockedBy) fs::create_directories(folder / c.blockedBy);
    std::optional<TemporaryFileBlocked> blocked;
    if (c.temporaryBlocked) blocked.emplace(PathIn(folder, c.archive));
    ExpectFailureChangingNothing(folder, [&] { return ArchiveData(PathIn(folder, c.archive)); });
  }
}

// The archive's path is the user's: one that names a table's file (there or
// not, also through a link to Data) is refused, the file left as it is.
TEST(DataArchive, AnArchiveNeverTakesATableFilesPlace) {
  TestFolder folder;
  InitDataFolder();
  WriteTextFile(folder / "Data/Payments.ccf", "payments");
  for (const PathOfAFile& p : TableFilePaths(TableContracts, TableHolidays, folder / "data-link")) {
    SCOPED_TRACE(p.name);
    const FileState before = FileState::Of(p.file);
    EXPECT_FALSE(ArchiveData(p.path));
    EXPECT_EQ(FileState::Of(p.file), before);
  }
  DataFolder.clear();
}

TEST(DataArchive, RestoreReplacesTheFilesItHoldsAndLeavesTheOthers) {
  TestFolder folder;
  WriteTextFile(folder / "Income.txt", "old income");
  WriteTextFile(folder / "Contracts.cfg", "mine");
  WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
  WriteTextFile(folder / "Data/Extra.ccf", "mine");
  WriteFileWithMode(folder / "Data/ReadOnly.ccf", "old", fs::perms::owner_read);
  ExpectRestoreChanges(folder,
                       LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}}},
                                      {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"ReadOnly.ccf", "new"}}},
                                      {"Blanks.zip", {{"Smetka_2025.htm", "blank"}}}}),
                       {{"Income.txt", "new income"},
                        {"Data/Contracts.ccf", "new contracts"},
                        {"Data/ReadOnly.ccf", "new"},
                        {"Blanks/", ""},
                        {"Blanks/Smetka_2025.htm", "blank"}});
  // A replaced file keeps the permissions of the one it replaced.
  EXPECT_EQ(fs::status(folder / "Data/ReadOnly.ccf").permissions(), fs::perms::owner_read);
}

// A restore puts every file in place or none: when a folder cannot be made
// or a file cannot be renamed into place, the files and folders already put
// in place are taken back, and the restore names what failed.
TEST(DataArchive, RestoreThatCannotPutEverythingInPlaceChangesNothing) {
  const std::string archive = LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}, {"New.txt", "new"}}},
                                             {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"ReadOnly.ccf", "new"}}},
                                             {"Blanks.zip", {{"Smetka_2025.htm", "blank"}}},
                                             {"NapFiles.zip", {{"00001_2025.ccf", "nap"}}}});
  const struct {
    const char* name;
    const char* obstacle;     // what the program folder holds in the way
    bool obstacleIsFolder;    // a folder holding a file, else a plain file
    const char* notPlaced;
  } cases[] = {
      {"a folder that cannot be made", "Blanks", false, "Blanks"},
      {"a file that cannot be renamed into place", "NapFiles/00001_2025.ccf", true, "NapFiles/00001_2025.ccf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "old income");
    WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
    WriteFileWithMode(folder / "Data/ReadOnly.ccf", "old", fs::perms::owner_read);
    if (c.obstacleIsFolder) WriteTextFile(folder / c.obstacle + "/inside", "in the way");
    else WriteTextFile(folder / c.obstacle, "in the way");
    WriteTextFile(folder / "ContractsData.zip", archive);
    std::string notPlaced;
    ExpectFailureChangingNothing(folder, [&] { return RestoreData(folder / "ContractsData.zip", &notPlaced); });
    EXPECT_EQ(notPlaced, folder / c.notPlaced);
    EXPECT_EQ(fs::status(folder / "Data/ReadOnly.ccf").permissions(), fs::perms::owner_read);
    EXPECT_FALSE(fs::exists(folder / "Temp1"));
  }
}

TEST(DataArchive, RestoreUsesTheFirstTempFolderThatNamesNothing) {
  TestFolder folder;
  WriteTextFile(folder / "Temp1/Left.txt", "left by an earlier run");
  WriteTextFile(folder / "Temp2", "a file");
  ExpectRestoreChanges(folder, LayoutArchive({{"Data.zip", {{"Payments.ccf", "restored"}}}}),
                       {{"Data/", ""}, {"Data/Payments.ccf", "restored"}});
}

TEST(DataArchive, RestoreTakesOnlyPlainFilesOfTheFourInnerZipsAndNeverTheProgram) {
  TestFolder folder;
  const fs::perms executable = fs::perms::owner_all;
  WriteFileWithMode(folder / "Contracts", "installed program", executable);
  WriteFileWithMode(folder / "Setup", "installed updater", executable);
  WriteTextFile(folder / "Income.txt", "income");
  WriteTextFile(folder / "victim.txt", "victim");
  const std::vector<FixtureEntry> unsafe = {
      {"Good.txt", "good"},
      {"Contracts", "replaced program"},
      {"Setup", "replaced updater"},
      {"Tool", "tool", true, S_IFREG | 0755},
      {"libcontracts.so.2", "library"},
      {"Contracts.EXE", "windows program"},
      {"Inner.zip", "zip"},
      {"../up.txt", "up"},
      {"../../escaped.txt", "escaped"},
      {folder / "absolute.txt", "absolute"},
      {"sub/inner.txt", "inner"},
      {"..\\back.txt", "back"},
      {".hidden", "hidden"},
      {"Folder/", "", true, S_IFDIR | 0755},
      {"victim.txt", folder / "victim.txt", true, S_IFLNK | 0777},
  };
  const std::string archive = FixtureZipBytes({
      {"Contracts.zip", FixtureZipBytes(unsafe)},
      {"Other.zip", FixtureZipBytes({{"Other.txt", "other"}})},
      {"data.zip", FixtureZipBytes({{"Lower.txt", "lower case"}})},
      {"Income.txt", "not in an inner zip"},
  });
  ExpectRestoreChanges(folder, archive, {{"Good.txt", "good"}});
}

TEST(DataArchive, RestoreOfWhatIsNoArchiveChangesNothing) {
  std::string real;
  {
    TestFolder source;
    BuildProgramFolder(source);
    ASSERT_TRUE(ArchiveData(source / "Backup/ContractsData.zip"));
    real = ReadTextFile(source / "Backup/ContractsData.zip");
  }
  struct Case { const char* name; const char* path; std::optional<std::string> content; };
  const Case cases[] = {
      {"no path", "", std::nullopt},
      {"missing file", "ContractsData.zip", std::nullopt},
      {"empty file", "ContractsData.zip", ""},
      {"random bytes", "ContractsData.zip", RandomBytes(5000, 3)},
      {"cut in half", "ContractsData.zip", real.substr(0, real.size() / 2)},
      {"a folder", "Data", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    BuildProgramFolder(folder);
    if (c.content) WriteTextFile(folder / c.path, *c.content);
    ExpectFailureChangingNothing(folder, [&] { return RestoreData(PathIn(folder, c.path)); });
  }
}

TEST(DataArchive, RestoreKeepsTheOldFileWhenItsEntryIsDamaged) {
  TestFolder folder;
  WriteTextFile(folder / "Data/Damaged.ccf", "old damaged");
  WriteTextFile(folder / "Data/Whole.ccf", "old whole");
  FixtureEntry damaged{"Damaged.ccf", "new damaged: " + std::string(2000, 'd')};
  damaged.stored = true;
  std::string dataZip = FixtureZipBytes({damaged, {"Whole.ccf", "new whole"}});
  const std::size_t at = dataZip.find("new damaged");
  ASSERT_NE(at, std::string::npos);
  dataZip[at + 1000] ^= 0x5A;
  // The outer archive holds the damaged inner zip intact.
  ExpectRestoreChanges(folder, FixtureZipBytes({{"Data.zip", dataZip}}), {{"Data/Whole.ccf", "new whole"}});
}

TEST(DataArchive, RestoreCopesWithOddInnerZips) {
  struct Case { const char* name; std::vector<FixtureEntry> entries; Entries restored; };
  std::vector<FixtureEntry> many;
  Entries manyRestored;
  for (int i = 0; i < 10000; ++i) {
    const std::string name = "File" + std::to_string(i) + ".ccf";
    many.push_back({name, std::to_string(i)});
    manyRestored[name] = std::to_string(i);
  }
  const std::string longName = std::string(300, 'a') + ".ccf";
  const Case cases[] = {
      {"an entry of 0 bytes", {{"Payments.ccf", ""}}, {{"Payments.ccf", ""}}},
      {"10,000 entries", many, manyRestored},
      {"a name of 300 characters", {{longName, "long"}, {"Short.ccf", "short"}}, {{"Short.ccf", "short"}}},
      {"names in Windows-1251 and in UTF-8",
       {{Utf8ToCp1251("Справка.ccf"), "1251", false}, {"Бележка.ccf", "utf-8"}},
       {{"Справка.ccf", "1251"}, {"Бележка.ccf", "utf-8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Data/Payments.ccf", "old payments");
    WriteTextFile(folder / "ContractsData.zip", LayoutArchive({{"Data.zip", c.entries}}));
    ASSERT_TRUE(RestoreData(folder / "ContractsData.zip"));
    Entries expected = c.restored;
    expected.emplace("Payments.ccf", "old payments");
    EXPECT_EQ(Snapshot(folder / "Data"), expected);
  }
}

// A refused restore says what it needs: the inner zips and their files, as
// declared, or, where the inner zips alone do not fit, at least those; and
// the free space it was given.
TEST(DataArchive, RestoreThatNeedsMoreRoomThanItMayTakeIsRefused) {
  // 200,000 bytes in an archive of a few hundred.
  const std::vector<FixtureEntry> contracts = {{"Income.txt", "new income"}};
  const std::vector<FixtureEntry> payments = {{"Payments.ccf", std::string(200000, '0')}};
  const std::string expanding = LayoutArchive({{"Contracts.zip", contracts}, {"Data.zip", payments}});
  ASSERT_LT(expanding.size(), 2000u);
  const int64_t expandingZips = static_cast<int64_t>(FixtureZipBytes(contracts).size() + FixtureZipBytes(payments).size());
  const int64_t expandingNeeds = expandingZips + 10 + 200000;
  // Inner zips that alone need more than the room, before they are opened.
  const std::vector<FixtureEntry> holidays = {{"Holidays.bin", RandomBytes(50000, 4)}};
  const std::string incompressible = LayoutArchive({{"Data.zip", holidays}});
  const auto incompressibleZip = static_cast<int64_t>(FixtureZipBytes(holidays).size());
  const int64_t realCeiling = RestoreCeilingBytes;
  const int64_t realFree = platform::AvailableBytes(TestFolder().Path());
  struct Case {
    const char* name;
    const std::string& archive;
    int64_t ceiling;
    std::optional<int64_t> available;
    std::optional<RestoreShortage> shortage;  // none: restored
  };
  const Case cases[] = {
      {"expands beyond the ceiling", expanding, 150000, std::nullopt, RestoreShortage{expandingNeeds, false, realFree}},
      {"its inner zips alone exceed the ceiling", incompressible, 40000, std::nullopt,
       RestoreShortage{incompressibleZip, true, realFree}},
      {"expands beyond the free space less the margin", expanding, realCeiling, RestoreFreeSpaceMargin + 150000,
       RestoreShortage{expandingNeeds, false, RestoreFreeSpaceMargin + 150000}},
      {"the free space cannot be told", expanding, realCeiling, -1, RestoreShortage{expandingZips, true, -1}},
      {"within the ceiling", expanding, 250000, std::nullopt, std::nullopt},
      {"within the free space less the margin", expanding, realCeiling, RestoreFreeSpaceMargin + 250000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    BuildProgramFolder(folder);
    WriteTextFile(folder / "ContractsData.zip", c.archive);
    const ScopedRestoreRoom room(c.ceiling, c.available);
    std::optional<RestoreShortage> shortage;
    if (!c.shortage) {
      ASSERT_TRUE(RestoreData(folder / "ContractsData.zip", nullptr, nullptr, &shortage));
      EXPECT_FALSE(shortage.has_value());
      EXPECT_EQ(ReadTextFile(folder / "Data/Payments.ccf"), std::string(200000, '0'));
      EXPECT_EQ(ReadTextFile(folder / "Income.txt"), "new income");
      continue;
    }
    ExpectFailureChangingNothing(folder, [&] { return RestoreData(folder / "ContractsData.zip", nullptr, nullptr, &shortage); });
    ASSERT_TRUE(shortage.has_value());
    EXPECT_EQ(shortage->needed, c.shortage->needed);
    EXPECT_EQ(shortage->atLeast, c.shortage->atLeast);
    // The real free space may move a little meanwhile.
    if (c.available) EXPECT_EQ(shortage->available, c.shortage->available);
    else EXPECT_NEAR(static_cast<double>(shortage->available), static_cast<double>(realFree), 64e6);
  }
  // A refusal of another kind is no shortage.
  TestFolder folder;
  WriteTextFile(folder / "NotAnArchive.zip", "not a zip file");
  std::optional<RestoreShortage> shortage;
  EXPECT_FALSE(RestoreData(folder / "NotAnArchive.zip", nullptr, nullptr, &shortage));
  EXPECT_FALSE(shortage.has_value());
}

// Once a plain file holds a program folder's name the folder can never be
// made, nor a work folder Temp<n> (the restore's own is Temp1); such files
// are not restored, and the folders' own files still are.
TEST(DataArchive, RestoreNeverPutsAPlainFileWhereAProgramOrWorkFolderBelongs) {
  TestFolder folder;
  WriteTextFile(folder / "Data/Payments.ccf", "payments");
  std::vector<FixtureEntry> planted = {{"Good.txt", "good"}};
  for (const char* name :
       {"Data", "Blanks", "NapFiles", "Documents", "Backup", "Reports", "Bill_files", "Temp1", "Temp2", "Temp10"})
    planted.push_back({name, "planted"});
  ExpectRestoreChanges(folder,
                       LayoutArchive({{"Contracts.zip", planted}, {"NapFiles.zip", {{"00003_2023.ccf", "nap"}}}}),
                       {{"Good.txt", "good"}, {"NapFiles/", ""}, {"NapFiles/00003_2023.ccf", "nap"}});
}

// A write that fails while unpacking (a full disk; here a file-size limit)
// fails the restore before anything is put in place.
TEST(DataArchive, RestoreWhoseWritesFailChangesNothing) {
  TestFolder folder;
  BuildProgramFolder(folder);
  WriteTextFile(folder / "ContractsData.zip",
                LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}}},
                               {"Data.zip", {{"Payments.ccf", std::string(200000, '0')}}}}));
  const FileSizeLimit limit(100000);
  ExpectFailureChangingNothing(folder, [&] { return RestoreData(folder / "ContractsData.zip"); });
}


// ---- Taking a restore back, and finishing it at the next start

namespace {

// The snapshot without the restore's folder Temp1.
Entries OutsideTemp1(Entries snapshot) {
  std::erase_if(snapshot, [](const auto& entry) { return entry.first.starts_with("Temp1/"); });
  return snapshot;
}

Entries SnapshotOutsideTemp1(const std::string& root) { return OutsideTemp1(Snapshot(root)); }

// How the start finds a restore's journal.
enum class JournalFound {
  AsWritten,
  // After a reboot that gave the disk another device number.
  AfterANewMount,
  // As the version before wrote it, which journaled no size and last
  // write (four fields a record, no leading field), after a new mount.
  OfTheLastVersionAfterANewMount,
  // As an earlier version wrote it, which also journaled no device and
  // inode (0 and 0) for a replacing file, after a new mount as well.
  OfAnEarlierVersionAfterANewMount,
};

constexpr char kStampedJournal[] = "Journal 2";

// The records of a journal: six fields each (the kind, the path, the
// device, the inode, the size and the last write), after the leading
// field; four each in a journal of an earlier version.
std::vector<std::vector<std::string>> JournalRecords(const std::string& bytes) {
  std::vector<std::string> fields;
  std::istringstream stream(bytes);
  for (std::string field; std::getline(stream, field, '\0');) fields.push_back(field);
  const bool stamped = !fields.empty() && fields[0] == kStampedJournal;
  const std::size_t perRecord = stamped ? 6 : 4;
  std::vector<std::vector<std::string>> records;
  for (std::size_t at = stamped ? 1 : 0; at + perRecord <= fields.size(); at += perRecord)
    records.emplace_back(fields.begin() + static_cast<std::ptrdiff_t>(at),
                         fields.begin() + static_cast<std::ptrdiff_t>(at + perRecord));
  return records;
}

// The journal's bytes for the records, stamped (six fields a record) or as
// an earlier version wrote it (the first four).
std::string JournalBytes(const std::vector<std::vector<std::string>>& records, bool stamped) {
  std::string bytes = stamped ? std::string(kStampedJournal) + '\0' : std::string();
  for (const std::vector<std::string>& record : records)
    for (std::size_t field = 0; field < (stamped ? 6u : 4u); ++field) bytes += record[field] + '\0';
  return bytes;
}

// Gives the journal of the work folder, when there is one, the look that
// the start finds.
void AlterJournal(const std::string& workFolder, JournalFound found) {
  const std::string path = workFolder + "/Journal";
  if (found == JournalFound::AsWritten || !fs::is_regular_file(path)) return;
  std::vector<std::vector<std::string>> records = JournalRecords(ReadTextFile(path));
  ASSERT_FALSE(records.empty());
  for (std::vector<std::string>& record : records) {
    ASSERT_EQ(record.size(), 6u);
    const std::string& kind = record[0];
    if (kind == "A" || kind == "R") record[2] = std::to_string(std::stoull(record[2]) + 1);
    if (kind == "R" && found == JournalFound::OfAnEarlierVersionAfterANewMount) record[2] = record[3] = "0";
  }
  WriteTextFile(path, JournalBytes(records, found == JournalFound::AfterANewMount));
}

}  // namespace

// An original that cannot be put back is never removed: it waits in the
// restore's folder, the restore says so, and every later start tries again
// until it is back in place.
TEST(DataArchive, AnOriginalThatCannotBePutBackWaitsUntilAStartPutsItBack) {
  TestFolder folder;
  WriteTextFile(folder / "Income.txt", "old income");
  WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
  WriteTextFile(folder / "ContractsData.zip",
                LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}}},
                               {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"New.ccf", "new"}}},
                               {"NapFiles.zip", {{"00001_2025.ccf", "nap"}}}}));
  const Entries before = Snapshot(folder.Path());
  const std::string income = folder / "Income.txt";
  const std::string lastFile = folder / "NapFiles/00001_2025.ccf";
  {
    // The last file cannot be put in place, nor Income.txt, put in place
    // first, back.
    int intoIncome = 0;
    const RenamesRefused refused([&](const std::string&, const std::string& to) {
      return to == lastFile || (to == income && ++intoIncome > 1) ? EACCES : 0;
    });
    std::string notPlaced;
    bool putBackPending = false;
    EXPECT_FALSE(RestoreData(folder / "ContractsData.zip", &notPlaced, &putBackPending));
    EXPECT_EQ(notPlaced, lastFile);
    EXPECT_TRUE(putBackPending);

    const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();
    ASSERT_TRUE(unfinished.has_value());
    EXPECT_EQ(unfinished->path, income);
    EXPECT_TRUE(unfinished->keptAt.starts_with(folder / "Temp1/")) << unfinished->keptAt;
    EXPECT_EQ(ReadTextFile(unfinished->keptAt), "old income");
    // Everything else is as it was.
    Entries expected = before;
    expected["Income.txt"] = "new income";
    EXPECT_EQ(SnapshotOutsideTemp1(folder.Path()), expected);
  }
  EXPECT_FALSE(FinishInterruptedRestores().has_value());
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// A restore refused after it put files in place puts back every entry it
// replaced as the entry it was, by renaming it: the same link, also one
// that leads nowhere or to a FIFO, and the same FIFO, which is never opened,
// so that nothing waits on it. A folder in the way refuses the restore.
TEST(DataArchive, ARefusedRestorePutsBackLinksFifosAndFoldersAsTheyWere) {
  ScratchFolder elsewhere;
  WriteTextFile(elsewhere / "outside.txt", "not the program's");
  struct Case {
    const char* name;
    std::function<void(const TestFolder&, const std::string& entry)> make;
  };
  const Case cases[] = {
      {"a link to a file outside", [&](const TestFolder&, const std::string& entry) {
         fs::create_symlink(elsewhere / "outside.txt", entry);
       }},
      {"a link that leads nowhere", [](const TestFolder& folder, const std::string& entry) {
         fs::create_symlink(folder / "nowhere", entry);
       }},
      {"a link to a FIFO", [](const TestFolder& folder, const std::string& entry) {
         ASSERT_EQ(mkfifo((folder / "Pipe").c_str(), 0600), 0);
         fs::create_symlink(folder / "Pipe", entry);
       }},
      {"a FIFO", [](const TestFolder&, const std::string& entry) { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); }},
      {"a folder", [](const TestFolder&, const std::string& entry) { WriteTextFile(entry + "/inside", "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Data/Payments.ccf", "old payments");
    const std::string entry = folder / "Data/Entry.ccf";
    c.make(folder, entry);
    const uint64_t inode = platform::GetEntryInfo(entry).inode;
    WriteTextFile(folder / "ContractsData.zip",
                  LayoutArchive({{"Data.zip", {{"Entry.ccf", "archived"}, {"Payments.ccf", "new payments"}}},
                                 {"NapFiles.zip", {{"00001_2025.ccf", "nap"}}}}));
    const Entries before = Snapshot(folder.Path());
    const std::string lastFile = folder / "NapFiles/00001_2025.ccf";
    const RenamesRefused refused([&](const std::string&, const std::string& to) { return to == lastFile ? EACCES : 0; });

    const ChildEnd end =
        RunInChild(std::chrono::seconds(5), [&] { return RestoreData(folder / "ContractsData.zip") ? 0 : 1; });

    ASSERT_FALSE(end.timedOut) << "the restore hung";
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_EQ(Snapshot(folder.Path()), before);
    EXPECT_EQ(platform::GetEntryInfo(entry).inode, inode) << "not the same entry";
    EXPECT_EQ(ReadTextFile(elsewhere / "outside.txt"), "not the program's");
  }
}

// A restore killed right before or right after any of its renames: the
// start after it leaves the program folder exactly as it was before the
// restore, until the restore made its last change, and exactly as restored
// from then on. So it does after a reboot that renumbered the disk, from
// the journal of an earlier version, and on a file system without the
// no-replace rename, where each such rename is a link and then an unlink
// and a kill between the two leaves the entry under both names: a file
// put in place with its copy in Temp1, an entry set aside with its place.
// So it is whichever way the system tells the start the mounts.
TEST(DataArchive, ARestoreKilledAtAnyRenameIsTakenBackOrFinishedAtTheNextStart) {
  TestFolder folder;
  const std::string archive = LayoutArchive(
      {{"Contracts.zip", {{"Income.txt", "new income"}, {"New.txt", "new"}}},
       {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"Payments.ccf", "new payments"}, {"Link.ccf", "a file"}}},
       {"Blanks.zip", {{"Smetka_2025.htm", "blank"}}}});
  auto makeOldFolder = [&] {
    EmptyFolder(folder);
    WriteTextFile(folder / "Income.txt", "old income");
    WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
    WriteFileWithMode(folder / "Data/Payments.ccf", "old payments", fs::perms::owner_read);
    fs::create_symlink("Contracts.ccf", folder / "Data/Link.ccf");
    WriteTextFile(folder / "ContractsData.zip", archive);
  };
  makeOldFolder();
  const Entries old = Snapshot(folder.Path());
  const Entries restored = Changed(old, {{"Income.txt", "new income"},
                                         {"New.txt", "new"},
                                         {"Data/Contracts.ccf", "new contracts"},
                                         {"Data/Payments.ccf", "new payments"},
                                         {"Data/Link.ccf", "a file"},
                                         {"Blanks/", ""},
                                         {"Blanks/Smetka_2025.htm", "blank"}});

  enum class KillAt { Before, After, BetweenLinkAndUnlink };
  const std::pair<JournalFound, const char*> journals[] = {
      {JournalFound::AsWritten, "the journal as written"},
      {JournalFound::AfterANewMount, "the disk renumbered by a new mount"},
      {JournalFound::OfTheLastVersionAfterANewMount, "the last version's journal, the disk renumbered"},
      {JournalFound::OfAnEarlierVersionAfterANewMount, "an earlier version's journal, the disk renumbered"},
  };
  const struct {
    const char* name;
    bool linkThenUnlink;
    std::vector<KillAt> kills;
  } fileSystems[] = {
      {"renames that never replace", false, {KillAt::Before, KillAt::After}},
      {"no-replace renames made as a link and an unlink", true,
       {KillAt::Before, KillAt::After, KillAt::BetweenLinkAndUnlink}},
  };
  for (const auto& fileSystem : fileSystems) {
    SCOPED_TRACE(fileSystem.name);
    for (const auto& [found, journal] : journals) {
      SCOPED_TRACE(journal);
      for (const MountWays& way : kEveryMountWay) {
        if (!way.told) continue;
        SCOPED_TRACE(way.name);
        for (const KillAt killAt : fileSystem.kills) {
          SCOPED_TRACE(killAt == KillAt::Before ? "killed before" : killAt == KillAt::After ? "killed after" : "killed between");
          std::vector<bool> restoredAfter;  // by the kills, in order
          for (int number = 1; number < 100; ++number) {
            SCOPED_TRACE("at the rename " + std::to_string(number));
            makeOldFolder();
            const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
              if (killAt == KillAt::BetweenLinkAndUnlink) {
                int done = 0;
                platform::SetNoReplaceFallbackForTests([number, done](const std::string&, const std::string&) mutable {
                  if (++done == number) raise(SIGKILL);
                });
              } else {
                platform::SetRenameHookForTests(KillAtRename(number, killAt == KillAt::After));
                if (fileSystem.linkThenUnlink) platform::SetNoReplaceFallbackForTests([](const std::string&, const std::string&) {});
              }
              return RestoreData(folder / "ContractsData.zip") ? 0 : 1;
            });
            ASSERT_FALSE(end.timedOut);
            AlterJournal(folder / "Temp1", found);

            {
              const MountWaysSet ways(way.ways);
              EXPECT_FALSE(FinishInterruptedRestores().has_value());
            }
            // Nothing of the restore is left, its unpacked files included.
            const Entries now = Snapshot(folder.Path());
            ASSERT_TRUE(now == old || now == restored) << "a folder half restored";
            EXPECT_EQ(fs::status(folder / "Data/Payments.ccf").permissions(), fs::perms::owner_read);
            for (const char* file : {"Income.txt", "Data/Contracts.ccf", "Data/Payments.ccf"})
              EXPECT_EQ(fs::hard_link_count(folder / file), 1u) << file;
            restoredAfter.push_back(now == restored);
            if (!end.killed) {
              EXPECT_EQ(end.exitCode, 0);
              break;
            }
          }
          // The last run had no rename left to be killed at.
          ASSERT_GE(restoredAfter.size(), 3u);
          ASSERT_TRUE(restoredAfter.back()) << "the restore never ended";
          EXPECT_FALSE(restoredAfter.front());
          EXPECT_TRUE(std::is_sorted(restoredAfter.begin(), restoredAfter.end()));
          // A restore killed before its last change (the journal's last
          // rename, never a link) is taken back; killed after it, it stands.
          EXPECT_EQ(restoredAfter[restoredAfter.size() - 2], killAt == KillAt::After);
        }
      }
    }
  }
}

// Where no way of the system tells a mount, no start could tell a work
// folder from a mount put at its name, nor finish or take back a restore
// cut short in one. There a restore and an archive run change nothing and
// leave no work folder, however often they run: a restore that would have
// failed at any of its renames, or been killed before, after or in the
// middle of one (a link and an unlink), as well as a plain one.
TEST(DataArchive, WhereNoWayTellsAMountNoRestoreOrArchiveChangesOrLeavesAnything) {
  const platform::MountNumberWays noWay = kEveryMountWay[std::size(kEveryMountWay) - 1].ways;
  ASSERT_FALSE(kEveryMountWay[std::size(kEveryMountWay) - 1].told);
  enum class Rename { None, Refused, KilledBefore, KilledAfter, KilledBetweenLinkAndUnlink };
  const struct {
    const char* name;
    bool restore;
    Rename atRename;
  } cases[] = {
      {"a restore", true, Rename::None},
      {"a restore refused at a rename", true, Rename::Refused},
      {"a restore killed before a rename", true, Rename::KilledBefore},
      {"a restore killed after a rename", true, Rename::KilledAfter},
      {"a restore killed between a rename's link and unlink", true, Rename::KilledBetweenLinkAndUnlink},
      {"an archive run", false, Rename::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "old income");
    WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
    WriteTextFile(folder / "ContractsData.zip",
                  LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}, {"New.txt", "new"}}},
                                 {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"Payments.ccf", "new payments"}}},
                                 {"Blanks.zip", {{"Smetka_2025.htm", "blank"}}}}));
    const std::string archive = folder / "Backup/ContractsData.zip";
    WriteTextFile(archive, "an earlier archive");
    // What a killed archive run left beside the archive goes only with a run that works.
    WriteTextFile(archive + ".a1b2c3.tmp", "a killed run's");
    const Entries before = Snapshot(folder.Path());
    // The same run again and again, at each rename in turn: nothing grows.
    for (int number = 1; number <= 3; ++number) {
      SCOPED_TRACE("at the rename " + std::to_string(number));
      const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
        platform::SetMountNumberWaysForTests(noWay);
        switch (c.atRename) {
          case Rename::None: break;
          case Rename::Refused:
            platform::SetRenameHookForTests([number, done = 0](const std::string&, const std::string&) mutable {
              return ++done == number ? EACCES : 0;
            });
            break;
          case Rename::KilledBefore:
          case Rename::KilledAfter:
            platform::SetRenameHookForTests(KillAtRename(number, c.atRename == Rename::KilledAfter));
            break;
          case Rename::KilledBetweenLinkAndUnlink:
            platform::SetNoReplaceFallbackForTests([number, done = 0](const std::string&, const std::string&) mutable {
              if (++done == number) raise(SIGKILL);
            });
            break;
        }
        return (c.restore ? RestoreData(folder / "ContractsData.zip") : ArchiveData(archive)) ? 0 : 1;
      });
      ASSERT_FALSE(end.timedOut);
      EXPECT_FALSE(end.killed) << "a rename was made";
      EXPECT_EQ(end.exitCode, 1);
      {
        const MountWaysSet ways(noWay);
        EXPECT_FALSE(FinishInterruptedRestores().has_value());
      }
      const Entries now = Snapshot(folder.Path());
      EXPECT_EQ(now, before);
      if (now != before) break;
    }
  }
}

namespace {

// Does what the list says, as a user does it with a file manager: each
// original moved to its place over what is there, each file removed, each
// folder removed when it is left empty. A place taken by another file is
// never met where only the restore changed the folder.
void TakeBackAsListed(const TakeBackByHand& byHand) {
  EXPECT_TRUE(byHand.placeTaken.empty()) << "a place taken";
  for (const auto& [from, to] : byHand.moveBack) fs::rename(from, to);
  for (const std::string& path : byHand.remove) fs::remove(path);
  for (const std::string& path : byHand.removeWhenEmpty)
    if (fs::is_empty(path)) fs::remove(path);
}

// The start where no way of the system tells a mount.
std::optional<UnfinishedPutBack> StartTellingNoMount() {
  const MountWaysSet ways(kEveryMountWay[std::size(kEveryMountWay) - 1].ways);
  return FinishInterruptedRestores();
}

}  // namespace

// A restore cut short while the system told the mounts, met by a start
// where no way tells them: the start cannot tell the work folder from a
// mount put at its name, so it changes nothing there. While anything of
// the restore is left to take back, it names the work folder with what the
// user moves back and removes by hand, so that the program never starts on
// a folder half restored. Either way out ends on the folder as it was
// before the restore: a start that tells the mounts again takes the
// restore back, and so does the user by the list, after which a start that
// still tells no mount goes on, changing nothing. So too where each
// no-replace rename is a link and an unlink, killed between the two.
TEST(DataArchive, AStartThatCannotTellAMountNamesARestoreCutShortAndHowToTakeItBack) {
  TestFolder folder;
  const std::string archive = LayoutArchive(
      {{"Contracts.zip", {{"Income.txt", "new income"}, {"New.txt", "new"}}},
       {"Data.zip", {{"Contracts.ccf", "new contracts"}, {"Payments.ccf", "new payments"}}},
       {"Blanks.zip", {{"Smetka_2025.htm", "blank"}}}});
  const auto makeOldFolder = [&] {
    EmptyFolder(folder);
    WriteTextFile(folder / "Income.txt", "old income");
    WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
    WriteTextFile(folder / "ContractsData.zip", archive);
  };
  makeOldFolder();
  const Entries old = Snapshot(folder.Path());
  const Entries restored = Changed(old, {{"Income.txt", "new income"},
                                         {"New.txt", "new"},
                                         {"Data/Contracts.ccf", "new contracts"},
                                         {"Data/Payments.ccf", "new payments"},
                                         {"Blanks/", ""},
                                         {"Blanks/Smetka_2025.htm", "blank"}});
  for (const bool linkThenUnlink : {false, true}) {
    SCOPED_TRACE(linkThenUnlink ? "killed between a rename's link and unlink" : "killed before a rename");
    int halfRestored = 0;
    bool ended = false;
    for (int number = 1; number < 100 && !ended; ++number) {
      for (const bool byHand : {false, true}) {
        SCOPED_TRACE(std::string("killed at the rename ") + std::to_string(number) +
                     (byHand ? ", taken back by hand" : ", taken back by a start that tells the mounts"));
        makeOldFolder();
        const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
          if (linkThenUnlink)
            platform::SetNoReplaceFallbackForTests([number, done = 0](const std::string&, const std::string&) mutable {
              if (++done == number) raise(SIGKILL);
            });
          else
            platform::SetRenameHookForTests(KillAtRename(number, false));
          return RestoreData(folder / "ContractsData.zip") ? 0 : 1;
        });
        ASSERT_FALSE(end.timedOut);
        const Entries left = Snapshot(folder.Path());

        const std::optional<UnfinishedPutBack> unfinished = StartTellingNoMount();

        EXPECT_EQ(Snapshot(folder.Path()), left) << "the start changed something";
        if (!end.killed) {
          EXPECT_FALSE(unfinished.has_value()) << "a finished restore named";
          ended = true;
          break;
        }
        if (OutsideTemp1(left) != old) {
          halfRestored += byHand ? 0 : 1;
          ASSERT_TRUE(unfinished.has_value()) << "a folder half restored, not named";
        }
        if (unfinished) {
          EXPECT_EQ(unfinished->path, folder / "Temp1");
          ASSERT_TRUE(unfinished->byHand.has_value());
          if (byHand) TakeBackAsListed(*unfinished->byHand);
        }
        if (byHand) {
          const Entries taken = Snapshot(folder.Path());
          EXPECT_FALSE(StartTellingNoMount().has_value()) << "the start does not go on";
          EXPECT_EQ(Snapshot(folder.Path()), taken) << "the start changed something";
          EXPECT_EQ(OutsideTemp1(taken), old) << "not taken back";
        }
        // Told the mounts again, the start takes the restore back.
        EXPECT_FALSE(FinishInterruptedRestores().has_value());
        EXPECT_EQ(Snapshot(folder.Path()), old);
      }
    }
    EXPECT_TRUE(ended) << "the restore never ended";
    EXPECT_GT(halfRestored, 0) << "no kill left the folder half restored";
  }
}

// A restore whose first change added a file, cut short before it set
// anything aside: no original waits, yet the folder is half restored. The
// start that cannot tell a mount names it from its journal, with the file
// to remove, and goes on once the user removed it.
TEST(DataArchive, AStartThatCannotTellAMountNamesARestoreCutShortAfterItAddedAFile) {
  TestFolder folder;
  WriteTextFile(folder / "Data/Contracts.ccf", "old contracts");
  WriteTextFile(folder / "ContractsData.zip", LayoutArchive({{"Contracts.zip", {{"New.txt", "new"}}},
                                                             {"Data.zip", {{"Contracts.ccf", "new contracts"}}}}));
  const Entries old = Snapshot(folder.Path());
  const std::string contracts = folder / "Data/Contracts.ccf";
  const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
    // Killed as it sets aside the first entry it replaces.
    platform::SetRenameHookForTests([&](const std::string& from, const std::string&) {
      if (from == contracts) raise(SIGKILL);
      return 0;
    });
    return RestoreData(folder / "ContractsData.zip") ? 0 : 1;
  });
  ASSERT_TRUE(end.killed);
  ASSERT_EQ(ReadTextFile(folder / "New.txt"), "new");
  ASSERT_TRUE(fs::is_empty(folder / "Temp1/Replaced")) << "an original set aside";
  const Entries left = Snapshot(folder.Path());

  const std::optional<UnfinishedPutBack> unfinished = StartTellingNoMount();

  EXPECT_EQ(Snapshot(folder.Path()), left);
  ASSERT_TRUE(unfinished.has_value()) << "a folder half restored, not named";
  EXPECT_EQ(unfinished->path, folder / "Temp1");
  ASSERT_TRUE(unfinished->byHand.has_value());
  EXPECT_TRUE(unfinished->byHand->moveBack.empty());
  EXPECT_EQ(unfinished->byHand->remove, std::vector<std::string>{folder / "New.txt"});

  TakeBackAsListed(*unfinished->byHand);
  EXPECT_FALSE(StartTellingNoMount().has_value());
  EXPECT_EQ(OutsideTemp1(Snapshot(folder.Path())), old);
}

// A restore's journal that cannot be read is never followed: nothing it
// names is touched, not even outside the program folder, and a FIFO in its
// place is never opened, so that the start never waits on it. While
// originals wait in the work folder's Replaced folder, the start stops and
// names where they wait. With none waiting nothing was ever put aside: the
// start goes on, and removes the folder when the program marked it as its
// own; a folder of the user's named Temp1 stays.
TEST(DataArchive, ARestoreJournalThatCannotBeReadIsNeverFollowed) {
  ScratchFolder elsewhere;
  const std::string outside = "../" + fs::path(elsewhere.Path()).filename().string() + "/outside.txt";
  using namespace std::string_literals;
  const std::string replacesIncome = "R\0Income.txt\0"s "0\0"s "0\0"s;
  WriteTextFile(elsewhere / "Journal", replacesIncome);
  struct Journal {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const auto writing = [](std::string bytes) {
    return [bytes](const std::string& path) { WriteTextFile(path, bytes); };
  };
  const Journal journals[] = {
      {"cut short", writing("R\0Income.txt\0"s "0\0"s)},
      {"a path that leads outside", writing("R\0"s + outside + "\0"s "0\0"s "0\0"s)},
      {"an unknown change", writing("X\0Income.txt\0"s "0\0"s "0\0"s)},
      {"a file the program did not write", writing("my notes\r\n")},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a journal elsewhere",
       [&](const std::string& path) { fs::create_symlink(elsewhere / "Journal", path); }},
  };
  enum class Folder { MarkedWithAnOriginal, Marked, Users };
  const std::pair<Folder, const char*> folders[] = {
      {Folder::MarkedWithAnOriginal, "an original waits"},
      {Folder::Marked, "nothing waits"},
      {Folder::Users, "nothing waits in a folder the program did not mark"},
  };
  for (const Journal& journal : journals) {
    for (const auto& [kind, what] : folders) {
      SCOPED_TRACE(std::string(journal.name) + ", " + what);
      TestFolder folder;
      WriteTextFile(folder / "Income.txt", "income");
      if (kind == Folder::Users) fs::create_directory(folder / "Temp1");
      else ASSERT_EQ(CreateWorkFolder(), folder / "Temp1");
      if (kind == Folder::MarkedWithAnOriginal) WriteTextFile(folder / "Temp1/Replaced/0", "kept");
      journal.make(folder / "Temp1/Journal");
      const Entries before = Snapshot(folder.Path());

      const ChildEnd end = RunInChild(std::chrono::seconds(5), [&] {
        const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();
        if (kind != Folder::MarkedWithAnOriginal) return unfinished ? 1 : 0;
        return unfinished && unfinished->path == folder / "Temp1" && unfinished->keptAt == folder / "Temp1/Replaced" &&
                       unfinished->placesUnknown
                   ? 0
                   : 1;
      });

      ASSERT_FALSE(end.timedOut) << "the start hung";
      EXPECT_EQ(end.exitCode, 0) << "not the start's answer";
      EXPECT_EQ(Snapshot(folder.Path()), kind == Folder::Marked ? OutsideTemp1(before) : before);
      EXPECT_FALSE(fs::exists(elsewhere / "outside.txt"));
      EXPECT_EQ(ReadTextFile(elsewhere / "Journal"), replacesIncome);
    }
  }
}

// A restore killed while it unpacks, before it journals anything, and an
// archive run killed while it zips leave a work folder full of data; the
// next start removes it, and the program folder is as it was. A folder of
// the user's named Temp1 stays: the restore took Temp2.
TEST(DataArchive, ARunKilledWhileItFillsItsWorkFolderLeavesNothingAfterTheNextStart) {
  const auto restore = [](const TestFolder& folder) { return RestoreData(folder / "ContractsData.zip"); };
  const auto archive = [](const TestFolder& folder) { return ArchiveData(folder / "Backup/ContractsData.zip"); };
  struct Case {
    const char* name;
    bool usersTemp1;
    std::function<bool(const TestFolder&)> run;
  };
  const Case cases[] = {
      {"a restore killed while it unpacks", false, restore},
      {"a restore killed while it unpacks, beside the user's Temp1", true, restore},
      {"an archive run killed while it zips", false, archive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "income");
    // Zipped, it stays beyond the limit below; unpacked, so does the archive's.
    WriteTextFile(folder / "Data/Holidays.bin", RandomBytes(200000, 5));
    WriteTextFile(folder / "ContractsData.zip",
                  LayoutArchive({{"Data.zip", {{"Payments.ccf", std::string(200000, '0')}}}}));
    fs::create_directory(folder / "Backup");
    if (c.usersTemp1) WriteTextFile(folder / "Temp1/Notes.txt", "the user's");
    const Entries before = Snapshot(folder.Path());

    const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
      // The first write beyond the limit kills the run, as a power cut would.
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 100000;
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_DFL);
      return c.run(folder) ? 0 : 1;
    });

    ASSERT_FALSE(end.timedOut);
    ASSERT_TRUE(end.killed);
    ASSERT_TRUE(fs::exists(folder / (c.usersTemp1 ? "Temp2" : "Temp1"))) << "killed before its work folder";
    EXPECT_FALSE(FinishInterruptedRestores().has_value());
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

// A work folder where a link stands in the place of its Replaced folder or
// of its journal is never followed: the start touches nothing outside the
// program folder, removes the link with the work folder and goes on.
TEST(DataArchive, AStartFollowsNoLinkInARestoresWorkFolder) {
  using namespace std::string_literals;
  const std::string replacesIncome = "R\0Income.txt\0"s "0\0"s "0\0"s;
  const std::string placed = "P\0\0\0\0"s;
  struct Case {
    const char* name;
    const char* link;    // in the work folder
    const char* target;  // elsewhere
    std::optional<std::string> journal;
  };
  const Case cases[] = {
      {"Replaced links to a folder elsewhere", "Replaced", "Kept", replacesIncome},
      {"Replaced links elsewhere, every change made", "Replaced", "Kept", replacesIncome + placed},
      {"Replaced links elsewhere, no journal", "Replaced", "Kept", std::nullopt},
      {"the journal links to one elsewhere", "Journal", "Kept/Journal", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder elsewhere;
    WriteTextFile(elsewhere / "Kept/0", "a file elsewhere");
    WriteTextFile(elsewhere / "Kept/Other.txt", "another");
    WriteTextFile(elsewhere / "Kept/Journal", replacesIncome);
    const Entries outside = Snapshot(elsewhere.Path());
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "income");
    const Entries before = Snapshot(folder.Path());
    ASSERT_EQ(CreateWorkFolder(), folder / "Temp1");
    fs::create_symlink(elsewhere / c.target, folder / ("Temp1/" + std::string(c.link)));
    if (c.journal) WriteTextFile(folder / "Temp1/Journal", *c.journal);

    EXPECT_FALSE(FinishInterruptedRestores().has_value());

    EXPECT_EQ(Snapshot(folder.Path()), before);
    EXPECT_EQ(Snapshot(elsewhere.Path()), outside);
  }
}

// A work folder that cannot be removed whole keeps its mark, and its
// journal while anything the restore kept is left, so that the next start
// tries again and, once nothing stands in the way, removes it.
TEST(DataArchive, AWorkFolderThatCannotBeRemovedWholeKeepsItsMarkForTheNextStart) {
  using namespace std::string_literals;
  const std::string placed = "R\0Income.txt\0"s "0\0"s "0\0"s "P\0\0\0\0"s;
  struct Case {
    const char* name;
    std::optional<std::string> journal;
    const char* stuck;  // a folder of the work folder that cannot be emptied
  };
  const Case cases[] = {
      {"the unpacked files of a restore that stands", placed, "Data"},
      {"the originals that a restore that stands replaced", placed, "Replaced"},
      {"the unpacked files of a restore killed while unpacking", std::nullopt, "Data"},
      {"a folder whose name has no Windows-1251 form", std::nullopt, "ΩΩ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "new income");
    const Entries before = Snapshot(folder.Path());
    ASSERT_EQ(CreateWorkFolder(), folder / "Temp1");
    if (c.journal) WriteTextFile(folder / "Temp1/Journal", *c.journal);
    WriteTextFile(folder / "Temp1/Archive/Data.zip", "unpacked");
    const std::string stuck = folder / ("Temp1/" + std::string(c.stuck));
    WriteTextFile(stuck + "/0", "left");
    {
      const UnreadableFile unreadable(stuck);
      ASSERT_TRUE(unreadable.Holds());
      EXPECT_FALSE(FinishInterruptedRestores().has_value());
    }
    fs::permissions(stuck, fs::perms::owner_all);
    EXPECT_EQ(ReadTextFile(stuck + "/0"), "left");
    EXPECT_TRUE(IsMarkedWorkFolder(folder / "Temp1"));
    EXPECT_EQ(fs::exists(folder / "Temp1/Journal"), c.journal.has_value());

    EXPECT_FALSE(FinishInterruptedRestores().has_value());
    EXPECT_EQ(Snapshot(folder.Path()), before);
  }
}

// A run killed between making its work folder and marking it leaves the
// folder empty: the start removes it, the folder alone. A folder of that
// name holding anything, and a link of that name, are the user's and stay.
TEST(DataArchive, AStartRemovesAnEmptyUnmarkedWorkFolderAndNothingOfTheUsers) {
  ScratchFolder elsewhere;
  fs::create_directory(elsewhere / "Empty");
  const Entries outside = Snapshot(elsewhere.Path());
  TestFolder folder;
  WriteTextFile(folder / "Income.txt", "income");
  WriteTextFile(folder / "Temp2/Notes.txt", "the user's");
  fs::create_directories(folder / "Temp3/Empty");
  fs::create_symlink(elsewhere / "Empty", folder / "Temp4");
  const Entries before = Snapshot(folder.Path());
  fs::create_directory(folder / "Temp1");
  fs::create_directory(folder / "Temp5");

  EXPECT_FALSE(FinishInterruptedRestores().has_value());

  EXPECT_EQ(Snapshot(folder.Path()), before);
  EXPECT_EQ(Snapshot(elsewhere.Path()), outside);
}

// An entry that takes a restored file's name just before the file is put
// there (another program's, or the user's) stays: the file is never put
// over it, and the restore fails on it and is taken back. The original of
// a replaced file cannot go back then without taking the newcomer's place:
// it waits in the work folder, and the start names where, as for any
// original that could not be put back.
TEST(DataArchive, AnEntryThatTakesARestoredFilesNameFirstStays) {
  struct Case {
    const char* name;
    const char* file;
    bool originalWaits;
  };
  const Case cases[] = {
      {"an added file's name", "Data/New.ccf", false},
      {"a replaced file's name, its original put aside", "Data/Payments.ccf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    WriteTextFile(folder / "Income.txt", "old income");
    WriteTextFile(folder / "Data/Payments.ccf", "old payments");
    WriteTextFile(folder / "ContractsData.zip",
                  LayoutArchive({{"Contracts.zip", {{"Income.txt", "new income"}}},
                                 {"Data.zip", {{"New.ccf", "new"}, {"Payments.ccf", "new payments"}}}}));
    Entries expected = Snapshot(folder.Path());
    expected[c.file] = "newcomer";
    const std::string target = folder / c.file;
    bool appeared = false;
    const RenamesRefused newcomer([&](const std::string&, const std::string& to) {
      if (to == target && !appeared) WriteTextFile(to, "newcomer");
      appeared = appeared || to == target;
      return 0;
    });
    std::string notPlaced;
    bool putBackPending = false;

    EXPECT_FALSE(RestoreData(folder / "ContractsData.zip", &notPlaced, &putBackPending));

    EXPECT_EQ(notPlaced, target);
    EXPECT_EQ(putBackPending, c.originalWaits);
    EXPECT_EQ(SnapshotOutsideTemp1(folder.Path()), expected);
    const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();
    ASSERT_EQ(unfinished.has_value(), c.originalWaits);
    if (unfinished) {
      EXPECT_EQ(unfinished->path, target);
      EXPECT_EQ(ReadTextFile(unfinished->keptAt), "old payments");
    }
    EXPECT_EQ(fs::exists(folder / "Temp1"), c.originalWaits);
    EXPECT_EQ(SnapshotOutsideTemp1(folder.Path()), expected);
  }
}

// A journal names a file by what a rename keeps of it, and a restore puts a
// file in place only by a rename out of its work folder, at a place where
// it writes. A start takes back only a file that a restore could have put
// there: a plain file with no other name, on the work folder's own file
// system and mount, at such a place, with the inode and, where the journal
// has them, the size and last write journaled. Whatever else a journal
// names stays as it is, also when its inode is the one journaled; the
// original kept for it waits in the work folder for the user, and the
// start names it. A start that cannot tell a mount changes nothing, and
// names the user to take back by hand only what a restore could have
// placed, as far as a look without the mount tells (a mount of the same
// file system on the way it cannot tell); an original kept for anything
// else waits, named with its place taken.
TEST(DataArchive, AStartChangesNothingThatNoRestorePlaced) {
  using Make = std::function<void(const std::string& folder, const std::string& elsewhere)>;
  const auto mountTmpfs = [](const std::string& at) {
    fs::create_directories(at);
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  };
  struct Case {
    const char* name;
    const char* named;  // the path the journal names, in the program folder
    Make make;          // puts the file there; false when it could not
    bool placed;        // a restore could have placed it: it is taken back
    bool laterFile;     // the file is rewritten after the journal: a later file with its inode
    bool mounts = false;  // the case mounts a file system of its own
    // A second name the file gets in the work folder, as a link made for a
    // rename would give it.
    const char* secondName = nullptr;
    // A look that cannot tell a mount takes it for one the restore placed.
    bool placedToALook = false;
  };
  const std::function<bool(const std::string&, const std::string&)> nothingMore = [](const auto&, const auto&) {
    return true;
  };
  const auto file = [](const char* relative, std::function<bool(const std::string&, const std::string&)> before) {
    return [relative, before](const std::string& folder, const std::string& elsewhere) {
      if (!before(folder, elsewhere)) throw std::runtime_error("the case's folders could not be made");
      WriteTextFile(folder + "/" + relative, "the user's");
    };
  };
  const Case cases[] = {
      {"a file the restore placed", "Data/Contracts.ccf", file("Data/Contracts.ccf", nothingMore), true, false},
      {"a file the restore placed, behind the user's link at Data", "Data/Contracts.ccf",
       file("Elsewhere/Contracts.ccf",
            [](const std::string& folder, const std::string&) {
              fs::create_directories(folder + "/Elsewhere");
              fs::create_directory_symlink("Elsewhere", folder + "/Data");
              return true;
            }),
       true, false},
      {"the user's table on a Data that is a file system of its own", "Data/Contracts.ccf",
       file("Data/Contracts.ccf", [&](const std::string& folder, const std::string&) { return mountTmpfs(folder + "/Data"); }),
       false, false, true},
      {"a file on another disk, behind the user's link at Data", "Data/Contracts.ccf",
       [&](const std::string& folder, const std::string& elsewhere) {
         if (!mountTmpfs(elsewhere + "/Disk")) throw std::runtime_error("no tmpfs");
         WriteTextFile(elsewhere + "/Disk/Contracts.ccf", "the user's");
         fs::create_directory_symlink(elsewhere + "/Disk", folder + "/Data");
       },
       false, false, true},
      {"the user's documents bind-mounted at Data", "Data/Letter.doc",
       file("Documents/Letter.doc",
            [](const std::string& folder, const std::string&) {
              fs::create_directories(folder + "/Documents");
              fs::create_directories(folder + "/Data");
              return ::mount((folder + "/Documents").c_str(), (folder + "/Data").c_str(), nullptr, MS_BIND, nullptr) == 0;
            }),
       false, false, true, nullptr, true},
      {"a file on another disk, behind the user's link at a name no restore writes", "Disk/Contracts.ccf",
       [&](const std::string& folder, const std::string& elsewhere) {
         if (!mountTmpfs(elsewhere + "/Disk")) throw std::runtime_error("no tmpfs");
         WriteTextFile(elsewhere + "/Disk/Contracts.ccf", "the user's");
         fs::create_directory_symlink(elsewhere + "/Disk", folder + "/Disk");
       },
       false, false, true},
      {"the user's document", "Documents/Letter.doc", file("Documents/Letter.doc", nothingMore), false, false},
      {"the user's document, behind the user's link in Data", "Data/Letters/Letter.doc",
       file("Documents/Letter.doc",
            [](const std::string& folder, const std::string&) {
              fs::create_directories(folder + "/Data");
              fs::create_directory_symlink("../Documents", folder + "/Data/Letters");
              return true;
            }),
       false, false},
      {"a file with a second name", "Data/Contracts.ccf",
       [](const std::string& folder, const std::string&) {
         WriteTextFile(folder + "/Data/Contracts.ccf", "the user's");
         fs::create_directories(folder + "/Documents");
         fs::create_hard_link(folder + "/Data/Contracts.ccf", folder + "/Documents/Copy.ccf");
       },
       false, false},
      {"the program itself", "Contracts", file("Contracts", nothingMore), false, false},
      {"a picture in a folder of Blanks", "Blanks/Smetka_2026_files/logo.jpg",
       file("Blanks/Smetka_2026_files/logo.jpg", nothingMore), false, false},
      {"a later file that took the journaled inode", "Data/Contracts.ccf", file("Data/Contracts.ccf", nothingMore),
       false, true},
      {"a file placed by a link, its copy in the work folder not unlinked yet", "Data/Contracts.ccf",
       file("Data/Contracts.ccf", nothingMore), true, false, false, "Temp1/Data/Contracts.ccf"},
      {"a file with a second name in the work folder that is not its copy", "Data/Contracts.ccf",
       file("Data/Contracts.ccf", nothingMore), false, false, false, "Temp1/Contracts/Contracts.ccf"},
  };
  std::set<std::string> notRun;  // the cases that need mounts of their own, where the system gives none
  for (const Case& c : cases) {
    for (const bool stamped : {true, false}) {
      // A journal of the version before knows no later file from the one
      // it placed: it goes by the inode alone.
      if (c.laterFile && !stamped) continue;
      for (const char* kind : {"A", "R"}) {
        // Whichever way the system tells the mount, where one does: the start
        // takes back only what a restore placed.
        for (const MountWays& way : kEveryMountWay) {
          SCOPED_TRACE(std::string(c.name) + (stamped ? ", the journal as written" : ", the last version's journal") +
                       (kind[0] == 'A' ? ", an added file" : ", a replacing file") + way.name);
          TestFolder folder;
          ScratchFolder elsewhere;
          const std::string named = folder / c.named;
          const std::string kept = folder / "Temp1/Replaced/0";
          const std::function<std::string()> run = [&]() -> std::string {
            std::string failed;
            const auto expect = [&failed](bool holds, const std::string& what) {
              if (!holds) failed += what + "\n";
            };
            try {
              c.make(folder.Path(), elsewhere.Path());
            } catch (const std::exception& error) {
              return std::string("the case could not be made: ") + error.what();
            }
            const platform::EntryInfo info = platform::GetEntryInfo(named);
            if (info.kind != platform::EntryKind::File) return "the case made no file at " + named;
            if (CreateWorkFolder() != folder / "Temp1") return "no work folder";
            if (kind[0] == 'R') WriteTextFile(kept, "kept");
            if (c.secondName) {
              fs::create_directories(fs::path(folder / c.secondName).parent_path());
              fs::create_hard_link(named, folder / c.secondName);
            }
            const std::vector<std::string> record = {kind,
                                                     c.named,
                                                     std::to_string(info.device),
                                                     std::to_string(info.inode),
                                                     std::to_string(info.size),
                                                     std::to_string(info.modifiedNs)};
            WriteTextFile(folder / "Temp1/Journal", JournalBytes({record}, stamped));
            if (c.laterFile) {
              std::ofstream(named, std::ios::trunc) << "a later file of the user's";
              platform::SetModifiedTime(named, info.modifiedNs + 1000000000);
              if (platform::GetEntryInfo(named).inode != info.inode) return "the later file has another inode";
            }
            const std::string content = ReadTextFile(named);

            const std::optional<UnfinishedPutBack> unfinished = [&] {
              const MountWaysSet ways(way.ways);
              return FinishInterruptedRestores();
            }();

            if (!way.told) {
              expect(ReadTextFile(named) == content && fs::exists(folder / "Temp1/Journal"), "nothing changed");
              const bool placed = c.placed || c.placedToALook;
              const std::vector<std::string> removed = {named};
              const std::vector<std::pair<std::string, std::string>> moved = {{kept, named}};
              const std::optional<TakeBackByHand> byHand = unfinished ? unfinished->byHand : std::nullopt;
              if (kind[0] == 'A')
                expect(placed ? byHand && byHand->remove == removed : !unfinished.has_value(), "what to remove");
              else
                expect(byHand && (placed ? byHand->moveBack : byHand->placeTaken) == moved &&
                           (placed ? byHand->placeTaken : byHand->moveBack).empty(),
                       "the kept entry named");
              return failed;
            }
            if (c.placed) {
              expect(!unfinished.has_value(), "taken back");
              expect(kind[0] == 'A' ? !fs::exists(named) : ReadTextFile(named) == "kept", "the restore's file taken back");
              expect(!fs::exists(folder / "Temp1"), "the work folder removed");
              return failed;
            }
            expect(platform::GetEntryInfo(named).inode == info.inode && ReadTextFile(named) == content,
                   "the file left as it was");
            if (kind[0] == 'A') {
              expect(!unfinished.has_value(), "nothing waits");
              expect(!fs::exists(folder / "Temp1"), "the work folder removed");
            } else {
              expect(unfinished && unfinished->path == named && unfinished->keptAt == kept, "the kept entry named");
              expect(ReadTextFile(kept) == "kept", "the kept entry waits");
            }
            return failed;
          };
          const std::optional<std::string> failures =
              c.mounts ? RunWithOwnMounts({folder.Path(), elsewhere.Path()}, run) : RunInChildProcess(run);
          if (!failures) {
            notRun.insert(c.name);
            continue;
          }
          EXPECT_EQ(*failures, "");
        }
      }
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "the system gives the test no mounts of its own for " << notRun.size() << " cases";
}

// A restore unpacks into real folders of its own work folder, so a second
// name of a placed file counts as its unpacked copy (or an entry's kept
// name) only when it is reached through those alone. A link or a mount at
// an inner folder of a hand-made work folder can lead to the user's own
// folder, where the "copy" is the user's file itself, or to a folder
// elsewhere that holds another name of it: whatever the journal says,
// neither name goes, no kept entry takes the file's place, and the work
// folder's removal goes into no mount in it.
TEST(DataArchive, AStartRemovesNoNameThatALinkOrAMountInTheWorkFolderLeadsTo) {
  enum class Way { RelativeLink, AbsoluteLink, BindMount };
  struct Case {
    const char* inner;  // the folder of Temp1 that the link or mount stands at
    const char* named;  // the user's file, which the journal names
    Way way;
    bool outside;  // leads to a folder outside that holds another name of the file
    // How the system tells the mount: a bind mount is told apart whichever
    // way it does; where none does, the start leaves the work folder alone.
    const MountWays* mountWay = &kEveryMountWay[0];
  };
  std::vector<Case> cases;
  const std::pair<const char*, const char*> inners[] = {{"Data", "Data/User.ccf"},
                                                        {"Contracts", "Income.txt"},
                                                        {"Blanks", "Blanks/Smetka_2026.htm"},
                                                        {"NapFiles", "NapFiles/Nap2025.ccf"}};
  for (const auto& [inner, named] : inners)
    for (const Way way : {Way::RelativeLink, Way::AbsoluteLink, Way::BindMount})
      for (const bool outside : {false, true}) cases.push_back({inner, named, way, outside});
  // A link at Replaced makes the journal unreadable; a mount there does not.
  for (const bool outside : {false, true}) cases.push_back({"Replaced", "Data/0", Way::BindMount, outside});
  for (std::size_t i = 0, count = cases.size(); i < count; ++i)
    if (cases[i].way == Way::BindMount)
      for (const MountWays& mountWay : std::span(kEveryMountWay).subspan(1)) {
        cases.push_back(cases[i]);
        cases.back().mountWay = &mountWay;
      }

  std::set<std::string> notRun;  // the mount cases, where the system gives none
  for (const Case& c : cases) {
    const char* way = c.way == Way::RelativeLink ? "a relative link" : c.way == Way::AbsoluteLink ? "an absolute link" : "a bind mount";
    const std::string name = std::string(way) + " at Temp1/" + c.inner +
                             (c.outside ? " to a folder outside with another name of the file" : " to the program's own folder") +
                             c.mountWay->name;
    // Numbers the restore never wrote, and, where the file has another name
    // (never a file the restore placed), the file's own.
    for (const bool ownNumbers : {false, true}) {
      if (ownNumbers && !c.outside) continue;
      for (const bool stamped : {true, false}) {
        for (const char* kind : {"A", "R"}) {
          SCOPED_TRACE(name + (ownNumbers ? ", the file's own numbers" : ", made-up numbers") +
                       (stamped ? ", the journal as written" : ", the last version's journal") +
                       (kind[0] == 'A' ? ", an added file" : ", a replacing file"));
          TestFolder folder;
          ScratchFolder elsewhere;
          const std::string named = folder / c.named;
          const std::string fileName = fs::path(named).filename();
          const std::string inner = folder / ("Temp1/" + std::string(c.inner));
          const std::string kept = folder / "Temp1/Replaced/0";
          const std::string ownFolder = fs::path(named).parent_path();
          const std::string leadsTo = c.outside ? elsewhere / "Copies" : ownFolder;
          const std::string otherName = leadsTo + "/" + (std::string(c.inner) == "Replaced" ? "0" : fileName);
          const std::function<std::string()> run = [&]() -> std::string {
            std::string failed;
            const auto expect = [&failed](bool holds, const std::string& what) {
              if (!holds) failed += what + "\n";
            };
            WriteTextFile(named, "the user's");
            WriteTextFile(folder / "Documents/Letter.doc", "the user's letter");
            if (c.outside) {
              fs::create_directories(leadsTo);
              fs::create_hard_link(named, otherName);
            }
            if (CreateWorkFolder() != folder / "Temp1") return "no work folder";
            // With Replaced on the user's folder, the kept entry is the user's file itself.
            if (kind[0] == 'R' && std::string(c.inner) != "Replaced") WriteTextFile(kept, "kept");
            if (c.way == Way::BindMount) {
              fs::create_directories(inner);
              if (::mount(leadsTo.c_str(), inner.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return "the bind mount could not be made";
            } else {
              fs::create_directory_symlink(c.way == Way::AbsoluteLink ? fs::path(leadsTo)
                                                                      : fs::relative(leadsTo, folder / "Temp1"),
                                           inner);
            }
            const platform::EntryInfo info = platform::GetEntryInfo(named);
            const std::vector<std::string> record = {
                kind, c.named, std::to_string(ownNumbers ? info.device : 1), std::to_string(ownNumbers ? info.inode : 4242),
                std::to_string(ownNumbers ? info.size : 3), std::to_string(ownNumbers ? info.modifiedNs : 1)};
            WriteTextFile(folder / "Temp1/Journal", JournalBytes({record}, stamped));
            const std::optional<UnfinishedPutBack> unfinished = [&] {
              const MountWaysSet ways(c.mountWay->ways);
              return FinishInterruptedRestores();
            }();

            const platform::EntryInfo now = platform::GetEntryInfo(named);
            expect(now.inode == info.inode && now.links == info.links && ReadTextFile(named) == "the user's",
                   "the user's file left as it was");
            expect(platform::GetEntryInfo(otherName).inode == info.inode, "its other name left");
            expect(ReadTextFile(folder / "Documents/Letter.doc") == "the user's letter", "the user's letter left");
            if (!c.mountWay->told) {
              // No work folder is known to be the program's own: it waits, marked, for the next start.
              expect(fs::exists(folder / "Temp1/Contracts.mark") && fs::exists(folder / "Temp1/Journal"),
                     "the work folder left with its mark");
              // What it names the user to do by hand never moves an original over the user's file nor
              // removes it, unless the journal names the file by all it records: that, a look that
              // cannot tell a mount cannot tell from the file that the restore placed.
              if (!ownNumbers) {
                const bool keptWaits = kind[0] == 'R' && std::string(c.inner) != "Replaced";
                const std::vector<std::pair<std::string, std::string>> placeTaken = {{kept, named}};
                expect(keptWaits ? unfinished && unfinished->path == folder / "Temp1" && unfinished->byHand &&
                                       unfinished->byHand->moveBack.empty() && unfinished->byHand->remove.empty() &&
                                       unfinished->byHand->placeTaken == placeTaken
                                 : !unfinished.has_value(),
                       keptWaits ? "the kept entry named, its place taken" : "nothing named");
              }
            } else if (kind[0] == 'R') {
              expect(unfinished && unfinished->path == named && unfinished->keptAt == kept, "the kept entry named");
            } else {
              expect(!unfinished.has_value(), "nothing waits");
            }
            if (kind[0] == 'R' && std::string(c.inner) != "Replaced") expect(ReadTextFile(kept) == "kept", "the kept entry waits");
            return failed;
          };
          const std::optional<std::string> failures = c.way == Way::BindMount
                                                          ? RunWithOwnMounts({folder.Path(), elsewhere.Path()}, run)
                                                          : RunInChildProcess(run);
          if (!failures) {
            notRun.insert(name);
            continue;
          }
          EXPECT_EQ(*failures, "");
        }
      }
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "the system gives the test no mounts of its own for " << notRun.size() << " cases";
}

// Where the user's own folder is a link into the work folder, the work
// folder's copy of a file is the user's file itself, the same entry: it is
// never taken for a second name of the file. With a journal that does not
// name the file by all it records, the file stays, and the entry kept for
// it waits to be named.
TEST(DataArchive, AStartTakesNoFileForItsOwnCopyThroughTheUsersLinkIntoTheWorkFolder) {
  for (const char* inner : {"Data", "Blanks", "NapFiles"}) {
    for (const bool stamped : {true, false}) {
      SCOPED_TRACE(std::string(inner) + (stamped ? ", the journal as written" : ", the last version's journal"));
      TestFolder folder;
      const std::string named = std::string(inner) + "/User.ccf";
      ASSERT_EQ(CreateWorkFolder(), folder / "Temp1");
      WriteTextFile(folder / ("Temp1/" + named), "the user's");
      fs::create_directory_symlink(fs::path("Temp1") / inner, folder / inner);
      WriteTextFile(folder / "Temp1/Replaced/0", "kept");
      const platform::EntryInfo info = platform::GetEntryInfo(folder / named);
      WriteTextFile(folder / "Temp1/Journal", JournalBytes({{"R", named, "1", "4242", "3", "1"}}, stamped));

      const std::optional<UnfinishedPutBack> unfinished = FinishInterruptedRestores();

      EXPECT_EQ(platform::GetEntryInfo(folder / named).inode, info.inode);
      EXPECT_EQ(ReadTextFile(folder / named), "the user's");
      ASSERT_TRUE(unfinished.has_value());
      EXPECT_EQ(unfinished->path, folder / named);
      EXPECT_EQ(ReadTextFile(folder / "Temp1/Replaced/0"), "kept");
    }
  }
}

// A work folder's removal, at the start or at the end of a run, follows no
// link and goes into no other mount inside it: what a mount there shows
// stays, whether the folder itself or a folder in it is the mount point.
TEST(DataArchive, AWorkFolderIsRemovedWithoutGoingIntoAMountInIt) {
  using namespace std::string_literals;
  const std::string finished = "Journal 2\0"s "A\0Data/New.ccf\0"s "1\0"s "4242\0"s "3\0"s "1\0"s "P\0\0\0\0\0\0"s;
  struct Case {
    const char* name;
    const char* mountAt;  // under the program folder
    std::optional<std::string> journal;
  };
  const Case cases[] = {
      {"the user's documents bound at Temp1/Data, no journal", "Temp1/Data", std::nullopt},
      {"the user's documents bound at Temp1/Data, a finished restore's journal", "Temp1/Data", finished},
      {"the user's documents bound at Temp1/Archive", "Temp1/Archive", std::nullopt},
      {"the user's documents bound at Temp1 itself", "Temp1", std::nullopt},
  };
  std::set<std::string> notRun;
  for (const Case& c : cases) {
    for (const MountWays& way : kEveryMountWay) {
      const std::string name = c.name + std::string(way.name);
      SCOPED_TRACE(name);
      TestFolder folder;
      const std::function<std::string()> run = [&]() -> std::string {
        WriteTextFile(folder / "Documents/Letter.doc", "the user's letter");
        WriteTextFile(folder / "Documents/Old/Contract.htm", "the user's contract");
        if (CreateWorkFolder() != folder / "Temp1") return "no work folder";
        if (c.journal) WriteTextFile(folder / "Temp1/Journal", *c.journal);
        const std::string at = folder / c.mountAt;
        fs::create_directories(at);
        // The mount point of the work folder itself shows a marked work folder.
        if (std::string(c.mountAt) == "Temp1") fs::copy(folder / "Temp1/Contracts.mark", folder / "Documents/Contracts.mark");
        if (::mount((folder / "Documents").c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0)
          return "the bind mount could not be made";
        const Entries documents = Snapshot(folder / "Documents");
        {
          const MountWaysSet ways(way.ways);
          FinishInterruptedRestores();
        }

        std::string failed = Snapshot(folder / "Documents") == documents ? "" : "the user's documents changed\n";
        // Where no way tells the mount, no work folder is known to be the program's own: it waits for the next start.
        if (!way.told && !fs::exists(folder / "Temp1/Contracts.mark")) failed += "the work folder lost its mark\n";
        return failed;
      };
      const std::optional<std::string> failures = RunWithOwnMounts({folder.Path()}, run);
      if (!failures) {
        notRun.insert(name);
        continue;
      }
      EXPECT_EQ(*failures, "");
    }
  }
  if (!notRun.empty()) GTEST_SKIP() << "the system gives the test no mounts of its own for " << notRun.size() << " cases";
}

// The name Temp<n> as the program writes it alone is a work folder's: an
// empty Temp01 or Temp+1 is the user's and stays.
TEST(DataArchive, OnlyTheProgramsOwnNamesAreWorkFolders) {
  struct Case {
    const char* name;
    bool workFolder;
  };
  const Case cases[] = {{"Temp1", true},   {"Temp12", true}, {"Temp01", false}, {"Temp0", false},
                        {"Temp+1", false}, {"Temp-1", false}, {"Temp 1", false}, {"Temp1a", false},
                        {"Temp", false},   {"temp1", false}, {"Temp99999999999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWorkFolderName(c.name), c.workFolder);
    TestFolder folder;
    fs::create_directory(folder / c.name);
    EXPECT_FALSE(FinishInterruptedRestores().has_value());
    EXPECT_EQ(fs::exists(folder / c.name), !c.workFolder);
  }
}

// An archive run killed between writing its temporary file and putting it
// in the archive's place leaves that file beside the archive; the next run
// to the same place removes it, also in a folder that the user chose.
TEST(DataArchive, TheNextArchiveRunRemovesWhatAKilledOneLeftBesideTheArchive) {
  TestFolder folder;
  ScratchFolder elsewhere;
  WriteTextFile(folder / "Income.txt", "income");
  for (const std::string& archive : {folder / "Backup/ContractsData.zip", elsewhere / "backup.zip"}) {
    SCOPED_TRACE(archive);
    fs::create_directories(fs::path(archive).parent_path());
    const ChildEnd end = RunInChild(std::chrono::seconds(20), [&] {
      platform::SetRenameHookForTests([&](const std::string&, const std::string& to) {
        if (to == archive) raise(SIGKILL);
        return 0;
      });
      return ArchiveData(archive) ? 0 : 1;
    });
    ASSERT_TRUE(end.killed);
    const std::set<std::string> left = EverythingUnder(fs::path(archive).parent_path().string());
    ASSERT_EQ(left.size(), 1u) << "the killed run left its temporary file";
    ASSERT_TRUE(left.begin()->ends_with(".tmp"));
    EXPECT_FALSE(FinishInterruptedRestores().has_value());

    ASSERT_TRUE(ArchiveData(archive));

    EXPECT_EQ(EverythingUnder(fs::path(archive).parent_path().string()),
              std::set<std::string>{fs::path(archive).filename().string()});
  }
}
