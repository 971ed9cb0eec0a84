// The documents and the files for the agency and the banks take the place
// of a file the user has at their path only when they are written whole,
// and never write through a link there.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NapWorld.h"
#include "core/NapHistory.h"
#include "core/StructuredArray.h"
#include "core/platform/FileSystem.h"
#include "output/BankFile.h"
#include "output/ContractDocuments.h"
#include "output/DocNo6.h"
#include "output/NapFileSets.h"
#include "output/NapGeneration.h"
#include "output/YearReport.h"
#include "output/YearReportXml.h"
#include "support/ReplacedFiles.h"
#include "support/TableFilePaths.h"

namespace {

// A bill's template of about 200 KB.
std::string LargeBillTemplate() {
  std::string html = "<html><body><p>&lt;BILL_SUM&gt; &lt;CNT_NUMBER&gt;</p>\r\n";
  while (html.size() < 200 * 1024) html += "<p>A paragraph of the bill's terms.</p>\r\n";
  return html + "</body></html>\r\n";
}

const YearReportRow kReportRow{.CitizenId = 1, .ToSend = 1, .Income = 1000, .Tax = 66.02, .IncomeCode = 307};

BankFileRequest BankRequest() {
  return {.employerId = 1, .bankId = 11, .day = 5, .month = 6, .year = 2025, .payerBic = "RZBBBGSF",
          .payerIban = "BG27RZBB91551012345678", .payerName = Cp("Алфа ООД"), .reason = Cp("Хонорар")};
}

// Declaration No 1's records of 2025 generated; each writer puts its file
// into the Documents folder of the test's program folder.
class ReplacedFiles : public NapWorld {
 protected:
  void SetUp() override {
    NapWorld::SetUp();
    ASSERT_EQ(GenerateNapRecords(1, 2025), 4);
    ASSERT_TRUE(reportRows_.Add(&kReportRow));
    WriteTextFile(billTemplate_, LargeBillTemplate());
    std::filesystem::create_directories(documents_);
  }

  // Each writer, its file in the folder.
  std::vector<ReplacingWriter> Writers(const std::string& folder) {
    return {
        {"the bill (HtmlWordDocument::Save)", folder + "/Bill.htm",
         [this, folder] {
           return FillBillDocument(PaymentsData[0], BillSums{}, billTemplate_, folder + "/Bill.htm") ==
                  FileResult::Done;
         }},
        {"declaration No 6", folder + "/NRA62007.TXT",
         [folder] {
           const DocNo6Declaration declaration{.Month = 5, .Year = 2025, .PayDate = NapDate(30, 5, 2025)};
           return WriteDocNo6File(folder + "/NRA62007.TXT", EmployersData[0], declaration);
         }},
        {"declaration No 1", folder + "/EMPL2021.TXT",
         [folder] {
           NapFileResult result;
           return WriteNapRecordsFile(folder + "/EMPL2021.TXT", NapRecordsToWrite({1, 2025, {}}, false), 2025,
                                      false, result) == NapFileOutcome::Written;
         }},
        {"the annual report's XML", folder + "/Report.xml",
         [this, folder] { return WriteYearReportXml(folder + "/Report.xml", reportRows_, 1, 2025); }},
        {"the bank file", folder + "/bank.txt",
         [folder] { return WriteBankFile(folder + "/bank.txt", BankRequest(), nullptr).written(); }},
    };
  }
  std::vector<ReplacingWriter> Writers() { return Writers(documents_); }

  const std::string documents_ = folder_ / "Documents";
  const std::string billTemplate_ = folder_ / "Blanks/Smetka_2025.htm";
  StructuredArray reportRows_{nullptr, nullptr, sizeof(YearReportRow)};
};

TEST_F(ReplacedFiles, AFullDiskLeavesTheOlderFileWhole) {
  for (const ReplacingWriter& writer : Writers()) ExpectAFullDiskKeepsTheOlderFile(writer, folder_.Path());
}

TEST_F(ReplacedFiles, AReadOnlyOlderFileIsNotReplaced) {
  for (const ReplacingWriter& writer : Writers()) ExpectAReadOnlyFileKept(writer, folder_.Path());
}

TEST_F(ReplacedFiles, ALinkAtThePathIsReplacedNotWrittenThrough) {
  for (const ReplacingWriter& writer : Writers()) ExpectALinkReplacedItself(writer);
}

// A declaration's file whose path the user names never takes the place of
// a table's file in Data, there or not yet, whichever path leads to it: the
// next start would find the table gone.
TEST_F(ReplacedFiles, ADeclarationNeverTakesATableFilesPlace) {
  const DocNo6Declaration declaration{.Month = 5, .Year = 2025, .PayDate = NapDate(30, 5, 2025)};
  for (const PathOfAFile& p : TableFilePaths(TableContracts, TableHolidays, folder_ / "data-link")) {
    SCOPED_TRACE(p.name);
    const FileState before = FileState::Of(p.file);
    EXPECT_FALSE(WriteDocNo6File(p.path, EmployersData[0], declaration));
    EXPECT_FALSE(WriteYearReportXml(p.path, reportRows_, 1, 2025));
    EXPECT_EQ(FileState::Of(p.file), before);
  }
}

namespace fs = std::filesystem;

// Runs the writer in a child that is killed (SIGKILL) once its file is
// written whole beside the path, as it asks to rename it there: what such a
// save leaves is its temporary file. False when the child was not killed.
bool KilledBeforeItsRename(const ReplacingWriter& writer) {
  const pid_t child = fork();
  if (child == 0) {
    platform::SetRenameHookForTests([&](const std::string&, const std::string& to) {
      if (to == writer.path) ::raise(SIGKILL);
      return 0;
    });
    writer.write();
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The names of the folder's entries, and the temporary files of the path's
// saves among them.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::size_t TemporaryFilesOf(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  std::size_t count = 0;
  for (const std::string& entry : NamesIn(fs::path(path).parent_path().string()))
    count += entry.size() == name.size() + 11 && entry.starts_with(name + ".") && entry.ends_with(".tmp");
  return count;
}

// What saves killed before their rename left in the program's own folders
// goes with the next save of the same file; in a folder the user chose it
// stays. Beside it, a user's notes.tmp, another document's leftover and the
// temporary names of earlier versions' table saves stay everywhere.
TEST_F(ReplacedFiles, TheNextSaveRemovesWhatSavesKilledLeftInTheProgramsFolders) {
  ScratchFolder elsewhere;
  WriteTextFile(folder_ / "Blanks/Smetka_2025_files/Checked.jpg", "checked");
  WriteTextFile(folder_ / "Blanks/Smetka_2025_files/Unchecked.jpg", "unchecked");
  std::vector<std::pair<ReplacingWriter, bool>> rows;
  for (const ReplacingWriter& writer : Writers()) rows.emplace_back(writer, true);
  for (const ReplacingWriter& writer : Writers(elsewhere.Path())) rows.emplace_back(writer, false);
  const auto extra = [&](const char* name, const std::string& path, std::function<bool()> write, bool removed) {
    rows.emplace_back(ReplacingWriter{name, path, std::move(write)}, removed);
  };
  extra("a file the user keeps (SafeWriteUserFile)", documents_ + "/Export.csv",
        [this] { return SafeWriteUserFile(documents_ + "/Export.csv", "a;b\r\n", 5) == 1; }, true);
  extra("the bill's picture copy", folder_ / "Bill_files/Checked.jpg", [this] {
    return CopyFolderFiles(folder_ / "Blanks/Smetka_2025_files", folder_ / "Bill_files") == FileResult::Done;
  }, true);
  extra("a declaration archive in NapFiles", BuildNapArchivePath(1, 2025),
        [] { return SaveNapRecordFile(*NapHistoryTable, BuildNapArchivePath(1, 2025)); }, true);
  for (const auto& [writer, removed] : rows) {
    SCOPED_TRACE(std::string(writer.name) + (removed ? "" : ", in a folder elsewhere"));
    const std::string folder = fs::path(writer.path).parent_path().string();
    fs::create_directories(folder);
    ASSERT_TRUE(writer.write());
    const std::string name = fs::path(writer.path).filename().string();
    for (const std::string& users : {std::string("notes.tmp"), std::string("Other.htm.a1B2c3.tmp"),
                                     fs::path(name).replace_extension(".tmp").string(), name + ".tmp"})
      WriteTextFile(folder + "/" + users, "the user's");
    const std::set<std::string> before = NamesIn(folder);
    // Each killed save takes what the one before it left, where the next
    // save would.
    for (int kill = 0; kill < 3; ++kill) ASSERT_TRUE(KilledBeforeItsRename(writer)) << "kill " << kill;
    EXPECT_EQ(TemporaryFilesOf(writer.path), removed ? 1u : 3u);

    EXPECT_TRUE(writer.write());
    EXPECT_EQ(TemporaryFilesOf(writer.path), removed ? 0u : 3u);
    if (removed) {
      EXPECT_EQ(NamesIn(folder), before);
    }
  }
}

}  // namespace
