#include "ui/main/ProgramEntry.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "MainTestSupport.h"
#include "core/DataArchive.h"
#include "core/WorkFolder.h"
#include "core/platform/InstanceLock.h"
#include "support/FailingWrites.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/Find.h"

namespace fs = std::filesystem;

using ProgramEntryTest = MainWindowTest;

TEST_F(ProgramEntryTest, ASecondCopySaysItRunsAlreadyAndEnds) {
  TestFolder lockFolder;
  const platform::InstanceLock first(lockFolder.Path());
  ASSERT_TRUE(first.Held());
  const platform::InstanceLock second(lockFolder.Path());
  MessageBoxRecorder boxes;

  EXPECT_EQ(RunContracts(second), 0);

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const MessageBoxRecord& box = boxes.Boxes()[0];
  EXPECT_EQ(box.text, "Програмата вече е стартирана.");
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.icon, MessageBoxIcon::Information);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}

// A lock that cannot even be tried is no second copy: the program names the
// lock file and the system's reason, and ends without a window.
TEST_F(ProgramEntryTest, ALockThatCannotBeTriedIsReportedAsWhatItIs) {
  TestFolder lockFolder;
  ScratchFolder elsewhere;
  const std::string lockFile = platform::InstanceLockPath(lockFolder.Path());
  fs::create_symlink(elsewhere / "outside", lockFile);
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;

  EXPECT_EQ(RunContracts(lock), 1);

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const MessageBoxRecord& box = boxes.Boxes()[0];
  EXPECT_EQ(box.text, QStringList({"Грешка при заключване на файла", QString::fromStdString(lockFile),
                                   QString::fromUtf8(std::strerror(ELOOP))})
                          .join("\r\n"));
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.icon, MessageBoxIcon::Error);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_FALSE(fs::exists(elsewhere / "outside"));
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}

TEST_F(ProgramEntryTest, TheLockHolderRunsTheMainWindowUntilItCloses) {
  TestFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  ASSERT_TRUE(lock.Held());
  WriteWorkingYear(2025);
  bool findCreated = false;
  bool dialogsWired = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FMain, nullptr);
    dialogsWired = RegisterDialogOpeners.editIncome && RegisterDialogOpeners.editFixedSums;
    EXPECT_TRUE(FMain->isVisible());
    findCreated = FFind != nullptr && FFind->parent() == FMain;
    // The open Find window does not keep the program running.
    if (FFind) FFind->show();
    FMain->close();
  });
  // Should the program not end, the test fails instead of waiting forever.
  QTimer::singleShot(10000, [] { QApplication::exit(1); });

  EXPECT_EQ(RunContracts(lock), 0);

  EXPECT_TRUE(findCreated);
  EXPECT_TRUE(dialogsWired);
  RegisterDialogOpeners = {};
  EXPECT_TRUE(fs::is_directory(GetDocumentsDir()));
  EXPECT_EQ(FMain, nullptr);
  EXPECT_EQ(FFind, nullptr);
}

namespace {

// Should the program not end, the test fails instead of waiting forever;
// the timer goes with the test.
class GiveUpAfter {
 public:
  GiveUpAfter() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] { QApplication::exit(2); });
    timer_.start(10000);
  }

 private:
  QTimer timer_;
};

// Starts the program with a lock of its own; the start must end with 1
// after one message box, which is returned.
std::optional<MessageBoxRecord> RunStartThatEnds() {
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;
  const GiveUpAfter guard;
  EXPECT_EQ(RunContracts(lock), 1);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  if (boxes.Boxes().size() != 1) return std::nullopt;
  return boxes.Boxes()[0];
}

// A restore of working year 2024 over the settings of 2025 that failed at
// its last file and could not put the settings back: they stay those of
// the archive until a start puts the original back. While `refused` lives,
// the settings cannot be put back.
class UnfinishedRestoreTest : public ProgramEntryTest {
 protected:
  void SetUp() override {
    ProgramEntryTest::SetUp();
    WriteWorkingYear(2024);
    WriteTextFile(nap_, "nap");
    ASSERT_TRUE(ArchiveData(folder_ / "ContractsData.zip"));
    WriteWorkingYear(2025);
    original_ = ReadTextFile(settings_);
    refused = std::make_unique<RenamesRefused>([this](const std::string&, const std::string& to) {
      const bool placing = (to == nap_ && ++intoNap_ == 1), puttingBack = (to == settings_ && ++intoSettings_ > 1);
      return placing || puttingBack ? EACCES : 0;
    });
    bool putBackPending = false;
    EXPECT_FALSE(RestoreData(folder_ / "ContractsData.zip", nullptr, &putBackPending));
    ASSERT_TRUE(putBackPending);
    ASSERT_NE(ReadTextFile(settings_), original_);
  }
  void TearDown() override {
    refused.reset();
    ProgramEntryTest::TearDown();
  }

  const std::string settings_ = BuildParametersCfgPath();
  const std::string nap_ = folder_ / "NapFiles/00001_2025.ccf";
  std::string original_;
  int intoNap_ = 0;
  int intoSettings_ = 0;
  std::unique_ptr<RenamesRefused> refused;
};

}  // namespace

TEST_F(UnfinishedRestoreTest, TheStartPutsTheOriginalBackBeforeItReadsTheSettings) {
  refused.reset();
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;
  QString year;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(FMain, nullptr);
    year = FMain->LblYear->text();
    FMain->close();
  });
  const GiveUpAfter guard;

  EXPECT_EQ(RunContracts(lock), 0);

  EXPECT_EQ(year, "2025 г.");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(ReadTextFile(settings_), original_);
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}

TEST_F(UnfinishedRestoreTest, AStartThatCannotPutTheOriginalBackSaysWhereItIsAndEnds) {
  const std::optional<MessageBoxRecord> ended = RunStartThatEnds();

  ASSERT_TRUE(ended.has_value());
  const MessageBoxRecord& box = *ended;
  const QStringList lines = box.text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);
  const std::string kept = lines[3].toStdString();
  ExpectErrorBox(box, {"Грешка при разархивиране на данните.", QString::fromStdString(settings_),
                       "Оригиналният файл е запазен като", lines[3]});
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_TRUE(kept.starts_with(folder_ / "Temp1/")) << kept;
  EXPECT_EQ(ReadTextFile(kept), original_);
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}

namespace {

// A restore's work folder holding a journal that the program did not
// write: the start can take nothing from it.
class UnreadableJournalTest : public ProgramEntryTest {
 protected:
  void SetUp() override {
    ProgramEntryTest::SetUp();
    WriteWorkingYear(2025);
    ASSERT_EQ(CreateWorkFolder(), workFolder_);
    WriteTextFile(workFolder_ + "/Journal", "not a journal");
  }

  const std::string workFolder_ = folder_ / "Temp1";
};

}  // namespace

// Nothing waits in the work folder, so the restore never put anything
// aside: the start removes the folder and opens the main window.
TEST_F(UnreadableJournalTest, WithNothingWaitingTheStartRemovesTheWorkFolderAndGoesOn) {
  ScratchFolder lockFolder;
  const platform::InstanceLock lock(lockFolder.Path());
  MessageBoxRecorder boxes;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    opened = FMain != nullptr;
    if (FMain) FMain->close();
  });
  const GiveUpAfter guard;

  EXPECT_EQ(RunContracts(lock), 0);

  EXPECT_TRUE(opened);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_FALSE(fs::exists(workFolder_));
}

// Originals wait in the work folder, and where each belongs is unknown:
// the start names the folder where they wait and ends, touching nothing.
TEST_F(UnreadableJournalTest, WithAnOriginalWaitingTheStartSaysWhereTheOriginalsWaitAndEnds) {
  WriteTextFile(workFolder_ + "/Replaced/0", "an original");

  const std::optional<MessageBoxRecord> ended = RunStartThatEnds();

  ASSERT_TRUE(ended.has_value());
  const MessageBoxRecord& box = *ended;
  ExpectErrorBox(box, {"Грешка при разархивиране на данните.", QString::fromStdString(workFolder_),
                       "Оригиналните файлове са запазени в", QString::fromStdString(workFolder_ + "/Replaced")});
  EXPECT_EQ(box.caption, " Договори");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(ReadTextFile(workFolder_ + "/Replaced/0"), "an original");
  EXPECT_EQ(ReadTextFile(workFolder_ + "/Journal"), "not a journal");
  EXPECT_FALSE(fs::exists(GetDocumentsDir())) << "no main window was created";
}
