#include "ui/main/ProgramEntry.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "MainTestSupport.h"
#include "core/platform/InstanceLock.h"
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
