// A save that is killed at any moment leaves the old or the new file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "core/Calendar.h"
#include "core/DataArchive.h"
#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/Holidays.h"
#include "core/NapHistory.h"
#include "core/Settings.h"
#include "core/StructuredArray.h"
#include "core/TableFile.h"
#include "core/TableStore.h"
#include "support/CrashInjection.h"
#include "support/TestFolder.h"
#include "support/ZipFixture.h"

TEST(CrashSafety, AKilledSafeWriteLeavesOneWholeVersion) {
  TestFolder folder;
  const std::string target = folder / "Payments.ccf";
  // Two contents of different lengths, so a torn or mixed file shows.
  const std::string first(60000, 'A');
  const std::string second = std::string(90000, 'B') + "\r\n";
  ASSERT_EQ(SafeWriteFile(target, first.data(), static_cast<int64_t>(first.size())), 1);

  std::mt19937 random(20260212);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE(kill);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0;; ++round) {
        const std::string& content = round % 2 ? first : second;
        SafeWriteFile(target, content.data(), static_cast<int64_t>(content.size()));
      }
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadTextFile(target);
    ASSERT_TRUE(now == first || now == second) << "a file of " << now.size() << " bytes";
  }
}

// ---- Every kind of save the program makes, killed again and again

namespace {

// The records the program reads from a table file, as bytes.
std::string TableRecords(int code, const std::string& path) {
  StructuredArray array(nullptr, nullptr, FindTableFormat(code)->recordSize);
  if (code == TableNapHistory) {
    LoadNapRecordFile(array, path);
  } else if (code == TableHolidays) {
    LoadTable(code, &array, path, InsertAs<Holiday, InsertHoliday>);
  } else {
    LoadTable(code, &array, path);
  }
  return std::string(array.Data() ? array.Data() : "", std::size_t(array.Count()) * array.RecordSize());
}

// A table save of the fixture's records (version 0) or all but the last.
SaveKind TableSave(int code, const std::string& path, std::shared_ptr<StructuredArray> records) {
  auto save = [code, path, records](int version) {
    StructuredArray array(nullptr, nullptr, records->RecordSize());
    for (int32_t i = 0; i < records->Count() - version; ++i)
      array.Add(records->Data() + std::size_t(i) * records->RecordSize());
    return code == TableNapHistory ? SaveNapRecordFile(array, path) : SaveTable(code, &array, path);
  };
  return {FindTableFormat(code)->fileName, path, save, [code, path] { return TableRecords(code, path); }};
}

std::shared_ptr<StructuredArray> FixtureRecords(int code) {
  const TableFormat& format = *FindTableFormat(code);
  auto records = std::make_shared<StructuredArray>(nullptr, nullptr, format.recordSize);
  // Read from a copy in the test's folder: a damaged line would have a copy
  // of the file made beside it, which must never land in the source tree.
  const std::string copy = JoinPath(GetProgramDir(), std::string("Fixture-") + format.fileName);
  std::filesystem::copy_file(std::string(FIXTURES_DIR) + "/tables/" + format.fileName, copy,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string bytes = TableRecords(code, copy);
  for (std::size_t at = 0; at < bytes.size(); at += std::size_t(format.recordSize)) records->Add(bytes.data() + at);
  return records;
}

std::vector<SaveKind> TableSaves() {
  std::vector<SaveKind> kinds;
  for (const int code : {TableContracts, TableCitizens, TableCitizensIncome, TablePayments, TableMonthBillsSums,
                         TableFixedSums, TableEmployers, TableOfficials, TableHolidays, TableNapHistory,
                         TableTemplates, TableBanks, TableBankAccounts})
    kinds.push_back(TableSave(code, DataTablePath(code), FixtureRecords(code)));
  // A declaration archive of NapFiles, written as the history moves a year there.
  kinds.push_back(TableSave(TableNapHistory, BuildNapArchivePath(7, 2025), FixtureRecords(TableNapHistory)));
  kinds.back().name = "NapFiles/00007_2025.ccf";
  return kinds;
}

// A bills table of several pieces, whose save builds them on threads of
// their own while the finished ones are written: the fixture's bills over
// and over under ids of their own.
SaveKind ManyPiecesSave() {
  const std::shared_ptr<StructuredArray> fixture = FixtureRecords(TablePayments);
  auto records = std::make_shared<StructuredArray>(nullptr, nullptr, fixture->RecordSize());
  for (uint32_t id = 1; id <= 30000; ++id) {
    Payment bill;
    std::memcpy(&bill, fixture->Data() + std::size_t(id % uint32_t(fixture->Count())) * sizeof bill, sizeof bill);
    bill.Id = id;
    records->Add(&bill);
  }
  SaveKind kind = TableSave(TablePayments, BuildDataPath("ManyPieces.ccf"), records);
  kind.name = "Payments.ccf of several pieces";
  // A save takes some milliseconds: the kills land anywhere in a few.
  kind.maxDelayUs = 60000;
  return kind;
}

SaveKind CalendarSave() {
  auto save = [](int version) {
    CreateCalendarTable();
    for (int month = 1; month <= 12 + version; ++month) {
      CalendarMonth calendarMonth;
      MakeDefaultCalendarMonth((month - 1) % 12 + 1, 2025 + (month - 1) / 12, calendarMonth);
      calendarMonth.DayTypes[0] = DayOfficialHoliday;
      PutCalendarMonth(calendarMonth);
    }
    return SaveCalendar();
  };
  auto readBack = [] {
    StructuredArray array(nullptr, nullptr, sizeof(CalendarMonth));
    array.LoadFromFile(CalendarFilePath());
    return std::string(array.Data() ? array.Data() : "", std::size_t(array.Count()) * sizeof(CalendarMonth));
  };
  return {"Holidays.bin", CalendarFilePath(), save, readBack};
}

SaveKind SettingsSave() {
  auto save = [](int version) {
    DefaultParametersCfg(2025 + version, ParametersCfgBlock);
    return SaveParametersCfg();
  };
  auto readBack = [] { return LoadParametersCfg() ? BlockBytes(ParametersCfgBlock, 1) : std::string(); };
  return {"Parameters.cfg", BuildParametersCfgPath(), save, readBack};
}

// The data archive of a program folder whose Data folder holds the tables;
// version 1 archives one more file. Read back as the names and bytes of the
// inner zips' files.
SaveKind DataArchiveSave(const std::string& archive) {
  auto save = [archive](int version) {
    const std::string extra = BuildDataPath("Extra.txt");
    if (version == 1) {
      WriteTextFile(extra, "one more file\r\n");
    } else {
      std::filesystem::remove(extra);
    }
    return ArchiveData(archive);
  };
  auto readBack = [archive] {
    std::string files;
    const auto outer = ReadZipEntries(ReadTextFile(archive));
    if (!outer) return files;
    for (const auto& [innerName, innerBytes] : *outer) {
      const auto inner = ReadZipEntries(innerBytes);
      if (!inner) return std::string("damaged ") + innerName;
      for (const auto& [name, bytes] : *inner) files += innerName + "/" + name + "\n" + bytes;
    }
    return files;
  };
  return {"ContractsData.zip", archive, save, readBack};
}

// The program folder's Data, NapFiles and Backup folders, and the saves of
// every table, the calendar, the settings and the data archive there.
std::vector<SaveKind> SavesInProgramFolder(const TestFolder& folder) {
  InitDataFolder();
  for (const char* name : {"Data", "NapFiles", "Backup"}) std::filesystem::create_directories(folder / name);
  std::vector<SaveKind> kinds = TableSaves();
  kinds.push_back(CalendarSave());
  kinds.push_back(SettingsSave());
  kinds.push_back(DataArchiveSave(folder / "Backup/ContractsData.zip"));
  return kinds;
}

}  // namespace

TEST(CrashSafety, EveryKindOfSaveLeavesOneWholeVersion) {
  TestFolder folder;
  std::vector<SaveKind> kinds = SavesInProgramFolder(folder);
  kinds.push_back(ManyPiecesSave());

  std::mt19937 random(20261214);
  int kills = 0;
  for (const SaveKind& kind : kinds) kills += KillDuringSaves(kind, CrashKillsPerKind(), random);
  std::printf("[ crash ] %d kills over %zu kinds of save\n", kills, kinds.size());
  EXPECT_EQ(kills, CrashKillsPerKind() * static_cast<int>(kinds.size()));
  FreeCalendar();
}

// A link left at a temporary name that earlier versions used (X.tmp beside
// X.ccf, or the archive's name and ".tmp") points outside the program
// folder: saves killed again and again, and the last one whole, never write
// through it, and the target stays a file of its own.
TEST(CrashSafety, KilledSavesNeverWriteThroughALinkAtAnOldTemporaryName) {
  TestFolder folder;
  ScratchFolder elsewhere;
  const std::vector<SaveKind> kinds = SavesInProgramFolder(folder);
  const std::string outside = elsewhere / "outside.txt";
  WriteTextFile(outside, "not the program's");

  std::mt19937 random(20260301);
  for (const bool symbolicFirst : {true, false}) {
    for (const SaveKind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + (symbolicFirst ? ", symbolic link at X.tmp" : ", hard link at X.tmp"));
      const std::string oldNames[] = {BuildTempPath(kind.path), kind.path + ".tmp"};
      for (int i = 0; i < 2; ++i) {
        if ((i == 0) == symbolicFirst) {
          std::filesystem::create_symlink(outside, oldNames[i]);
        } else {
          std::filesystem::create_hard_link(outside, oldNames[i]);
        }
      }
      KillDuringSaves(kind, 5, random);
      EXPECT_TRUE(kind.save(1));
      EXPECT_EQ(ReadTextFile(outside), "not the program's");
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(kind.path)));
      EXPECT_EQ(std::filesystem::hard_link_count(kind.path), 1u);
      for (const std::string& name : oldNames) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name))) << name;
        std::filesystem::remove(name);
      }
    }
  }
  FreeCalendar();
}
