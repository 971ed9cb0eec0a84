// The System menu's archive and restore commands, answered through the
// file-dialog and message-box seams.

#include "ui/main/DataArchiveCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QWindow>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "MainTestSupport.h"
#include "core/DataArchive.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/UiText.h"
#include "support/FailingWrites.h"
#include "support/MountWays.h"
#include "support/RestoreRoom.h"
#include "support/ZipFixture.h"
#include "ui/main/Settings.h"
#include "ui/widgets/Find.h"
#include "support/Cp1251.h"
#include "ui/support/AccessibilityClient.h"
#include "ui/support/CountedCommands.h"
#include "ui/support/SettingsWindowsSupport.h"
#include "ui/support/UiSeams.h"
#include "ui/support/WhileTheWorkRuns.h"
#include "ui/support/WindowSystemInput.h"

namespace fs = std::filesystem;

namespace {

const QString ArchiveFilter = QStringLiteral("Архивни файлове (*.zip)|*.zip");

// The commands whose work runs under the wait window; the restore last,
// as it closes the program window.
struct WaitedCommand {
  const char* name;
  const char* command;
};
constexpr WaitedCommand kWaitedCommands[] = {{"archiving", "CmZipFiles"}, {"restoring", "CmUnzipFiles"}};

class ArchiveCommandTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteWorkingYear(2025);
    WriteTextFile(DataTablePath(TablePayments), "payments as archived");
    WriteTextFile(folder_ / "Blanks/Dogovor.htm", "template");
  }

  void Run(const char* command) { window->findChild<QAction*>(command)->trigger(); }

  std::string Archive() const { return folder_ / "Backup/ContractsData.zip"; }

  // The one dialog the command asked, starting in the folder.
  static void ExpectRequest(const std::vector<FileDialogRequest>& requests, FileDialogKind kind, const char* title,
                            const std::string& folder) {
    ASSERT_EQ(requests.size(), 1u);
    const FileDialogRequest& request = requests[0];
    EXPECT_EQ(request.kind, kind);
    EXPECT_EQ(request.fileMustExist, kind == FileDialogKind::Open);
    EXPECT_EQ(request.title, QString::fromUtf8(title));
    EXPECT_EQ(request.filter, ArchiveFilter);
    EXPECT_EQ(request.initialFolder.toStdString(), folder);
    EXPECT_EQ(request.fileName.toStdString(), folder + "/ContractsData.zip");
  }
};

}  // namespace

TEST_F(ArchiveCommandTest, ArchivesIntoTheChosenFileAndSaysWhere) {
  Start();
  fs::create_directories(folder_ / "Backup");
  WriteTextFile(Archive(), "an earlier archive");
  FileDialogAnswer answer(Archive());
  MessageBoxRecorder boxes;

  Run("CmZipFiles");

  ExpectRequest(answer.requests, FileDialogKind::Save, " Архивен файл", folder_ / "Backup");
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "an existing archive is replaced without a question";
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  EXPECT_EQ(boxes.Lines(0),
            QStringList({"Данните са архивирани успешно.", "Създаден е файл", QString::fromStdString(Archive())}));
  EXPECT_NE(ReadTextFile(Archive()), "an earlier archive");

  // The archive holds the data: a restore brings them back.
  WriteTextFile(DataTablePath(TablePayments), "changed since");
  ASSERT_TRUE(RestoreData(Archive()));
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "payments as archived");
}

TEST_F(ArchiveCommandTest, TheBackupFolderIsMadeForTheDialog) {
  Start();
  FileDialogAnswer cancel(std::nullopt);
  Run("CmZipFiles");
  EXPECT_TRUE(fs::is_directory(folder_ / "Backup"));
  EXPECT_FALSE(fs::exists(Archive()));
}

// The wait window stays drawn while the archive is written or restored,
// and the command's result is told as before once it has closed.
TEST_F(ArchiveCommandTest, TheWaitWindowIsDrawnWhileTheDataAreArchivedOrRestored) {
  struct Case {
    const char* name;
    const char* command;
    QString line;
    QStringList box;
  };
  const Case cases[] = {
      {"archiving", "CmZipFiles", "Архивиране на данните...",
       {"Данните са архивирани успешно.", "Създаден е файл", QString::fromStdString(Archive())}},
      // Last: a restore closes the program window.
      {"restoring", "CmUnzipFiles", "Възстановяване от архив...",
       {"Данните са възстановени успешно от файл", QString::fromStdString(Archive()),
        "Програмата трябва да се рестартира."}},
  };
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  StartShown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileDialogAnswer answer(Archive());
    MessageBoxRecorder boxes;
    WaitWindowPaints paints;
    // The work's first rename waits until the window was painted.
    bool seen = false;
    const RenamesRefused renames([&](const std::string&, const std::string&) {
      seen = paints.SeenByTheWork();
      return 0;
    });

    Run(c.command);

    EXPECT_TRUE(seen) << "the wait window was not painted during the work";
    EXPECT_EQ(paints.paintedLines, QStringList({c.line, "Моля, почакайте."}));
    EXPECT_EQ(WhileTheWorkRuns::WaitWindow(), nullptr) << "the wait window is closed afterwards";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(boxes.Lines(0), c.box);
  }
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "payments as archived");
}

// A close of the program window asked while the data are archived or
// restored is made once the command has told its result: the window stays
// open until then, and closes after it.
TEST_F(ArchiveCommandTest, ACloseAskedDuringTheWorkIsMadeOnceTheResultIsTold) {
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  ASSERT_TRUE(ArchiveData(Archive()));
  for (const WaitedCommand& c : kWaitedCommands) {
    SCOPED_TRACE(c.name);
    StartShown();
    FileDialogAnswer answer(Archive());
    std::vector<bool> openAtTheBoxes;
    const ScopedAnswerer<MessageBoxAnswerer> boxes(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord& box) {
      openAtTheBoxes.push_back(window->isVisible());
      return box.defaultButton;
    });
    bool openWhileAsked = false;
    WhileTheWorkRuns close([&] {
      window->windowHandle()->close();
      openWhileAsked = window->isVisible();
      return true;
    });
    bool asked = false;
    const RenamesRefused renames([&](const std::string&, const std::string&) {
      asked = close.AwaitedByTheWork();
      return 0;
    });

    Run(c.command);

    EXPECT_TRUE(asked);
    EXPECT_TRUE(openWhileAsked);
    EXPECT_EQ(openAtTheBoxes, std::vector<bool>{true}) << "the result is told with the window open";
    EXPECT_FALSE(window->isVisible());
  }
}

namespace {

// The main window's shortcuts, each pressed as the user presses it.
void PressEveryShortcut(QWidget& window) {
  using namespace window_system_input;
  QWindow* active = Activated(window);
  for (const int key : {Qt::Key_I, Qt::Key_E, Qt::Key_D, Qt::Key_F, Qt::Key_T, Qt::Key_P})
    PressKey(active, key, Qt::ControlModifier);
  PressKey(active, Qt::Key_F4, Qt::AltModifier);
}

// The names of the dialogs run while it lives.
class DialogsRun {
 public:
  DialogsRun()
      : seam_(SetModalRunnerForTests, [this](QDialog& dialog) {
          names.push_back(dialog.objectName().toStdString());
          return static_cast<int>(QDialog::Rejected);
        }) {}
  std::vector<std::string> names;

 private:
  ScopedAnswerer<ModalRunner> seam_;
};

// Triggers the command, whose work waits at its first rename (refused)
// until the steps are done; true when they were done while the work ran.
bool TriggerWhile(QAction& command, WhileTheWorkRuns& steps) {
  bool done = false;
  const RenamesRefused renames([&](const std::string&, const std::string&) {
    if (!done) done = steps.AwaitedByTheWork();
    return 0;
  });
  command.trigger();
  return done;
}

// The registers' main window showing "Изпълнители", with an archive of
// its data to restore.
class ArchiveShortcutsTest : public WiredMainWindowTest {
 protected:
  void SetUp() override {
    WiredMainWindowTest::SetUp();
    ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
    ASSERT_TRUE(ArchiveData(archive));
    Show("Изпълнители");
  }

  const std::string archive = folder_ / "Backup/ContractsData.zip";
};

}  // namespace

// The main window's shortcuts pressed while the data are archived or
// restored (the window activated by a click on it, as the window manager
// does) start no command and open no window: the contractor's dialog of
// Ctrl+I would otherwise open over the wait and hold it open for good.
// The wait ends with its work, the result is told once, and after an
// archive the same shortcut opens the dialog again.
TEST_F(ArchiveShortcutsTest, NoShortcutActsWhileTheDataAreArchivedOrRestored) {
  for (const WaitedCommand& c : kWaitedCommands) {
    SCOPED_TRACE(c.name);
    FileDialogAnswer answer(archive);
    MessageBoxRecorder boxes;
    DialogsRun dialogs;
    WhileTheWorkRuns press([&] {
      PressEveryShortcut(*window);
      return true;
    });
    bool pressed = false, taken = false;
    const RenamesRefused renames([&](const std::string&, const std::string&) {
      if (!pressed) {
        pressed = press.AwaitedByTheWork();
        taken = window_system_input::QueueTaken();
      }
      return 0;
    });

    window->findChild<QAction*>(c.command)->trigger();
    QCoreApplication::processEvents();

    ASSERT_TRUE(pressed);
    EXPECT_TRUE(taken) << "the keys were held back for after the wait";
    EXPECT_EQ(dialogs.names, std::vector<std::string>{}) << "a shortcut opened a dialog";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(WhileTheWorkRuns::WaitWindow(), nullptr);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the result told once, nothing else";
  }
  // The restore closed the program window; an archive leaves it open, and
  // its shortcuts act again.
  StartShown();
  Show("Изпълнители");
  DialogsRun dialogs;
  window->Grid->setFocus();
  window_system_input::PressKey(window_system_input::Activated(*window), Qt::Key_I, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.names, std::vector<std::string>{"FEditCitizen"});
}

// A desktop's global menu and an accessibility client trigger a command's
// action directly, with no key or click that the wait could drop. While the
// data are archived or restored every action of the main window is
// disabled: a trigger of each (the restore's during the archive among them)
// starts no command and opens no window. Before the result is told each
// action has its state back, those disabled before as they were.
TEST_F(ArchiveShortcutsTest, NoActionStartsItsCommandWhileTheDataAreArchivedOrRestored) {
  for (const WaitedCommand& c : kWaitedCommands) {
    SCOPED_TRACE(c.name);
    CountedCommands commands(window->findChildren<QAction*>());
    const QList<bool> before = commands.Enabled();
    ASSERT_TRUE(before.contains(false)) << "no action disabled before the wait";
    FileDialogAnswer answer(archive);
    DialogsRun dialogs;
    int boxes = 0;
    QList<bool> atTheResult;
    const ScopedAnswerer<MessageBoxAnswerer> told(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord& box) {
      ++boxes;
      atTheResult = commands.Enabled();
      return box.defaultButton;
    });
    int startedInTheWait = -1;
    WhileTheWorkRuns trigger([&] {
      startedInTheWait = commands.TriggerEach();
      return true;
    });
    const bool triggered = TriggerWhile(*Command(c.command), trigger);
    QCoreApplication::processEvents();

    ASSERT_TRUE(triggered);
    EXPECT_EQ(startedInTheWait, 0) << "a command started during the wait";
    EXPECT_EQ(commands.started, 1) << "only the command itself";
    EXPECT_EQ(dialogs.names, std::vector<std::string>{}) << "a command opened a dialog";
    EXPECT_EQ(answer.requests.size(), 1u) << "another command asked for a file";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(boxes, 1) << "the result told once, nothing else";
    EXPECT_EQ(atTheResult, before);
    EXPECT_EQ(commands.Enabled(), before);
  }
}

namespace {

using namespace accessibility_client;

// The registers' main window showing "Договори", with its currency box,
// and its Find window open on a text that the grid's last row matches.
class ArchiveWithFindOpenTest : public WiredMainWindowTest {
 protected:
  void SetUp() override {
    WiredMainWindowTest::SetUp();
    ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
    Show("Договори");
    FFind = new TFFind(window.get());
    Command("CmFind")->trigger();
    const GridData& cells = window->Grid->Data();
    FFind->CmbText->setEditText(ToQString(cells.Cell(FFind->CmbColumn->currentData().toInt(), cells.RowCount() - 1)));
    ASSERT_TRUE(window->ChkCurrency->isVisible() && window->ChkCurrency->isEnabled());
  }

  // What an accessibility client presses or toggles.
  QList<QWidget*> Controls() const {
    return {window->ChkCurrency, window->findChild<QWidget*>("SpBtnFind"), FFind->BtnNext, FFind->BtnPrevious,
            FFind->BtnClose};
  }
  // Whether each widget of the two windows, and each window, is enabled.
  QList<bool> EnabledStates() const {
    QList<bool> enabled{window->isEnabled()};
    for (const QWidget* widget : window->findChildren<QWidget*>()) enabled << widget->isEnabled();
    return enabled;
  }
  bool EveryCommandGreyed() const {
    for (const QAction* action : window->findChildren<QAction*>())
      if (action->isEnabled()) return false;
    return true;
  }
  // What the controls change: the currency shown, the grid's current row
  // and whether the Find window is open.
  std::tuple<bool, int, bool> Acted() const {
    return {window->ChkCurrency->isChecked(), window->Grid->Data().Row(), FFind->isVisible()};
  }

  const std::string archive = folder_ / "Backup/ContractsData.zip";
};

}  // namespace

// An accessibility client presses a button or toggles a box by calling it
// directly, with no input event that the wait could drop. While the data
// are archived, the main window and its Find window are disabled: the
// client reads the currency box, a speed button and the Find window's
// buttons as disabled and is offered no action, and neither its toggle nor
// its presses act, not even once their clicks are due: the register is not
// shown in the other currency (whose redraw would enable the record
// commands again inside the wait), the grid's current row stays, the Find
// window stays open, no window opens and every command stays greyed. After
// the archive every widget is enabled or disabled as before, the focus of
// each window is where it was, also on a speed button, and the controls
// act again.
TEST_F(ArchiveWithFindOpenTest, NoControlActsThroughAnAccessibilityClientWhileTheDataAreArchived) {
  struct Case {
    const char* name;
    const char* focus;
  };
  const Case cases[] = {{"the focus on the grid", "Grid"}, {"the focus on a speed button", "SpBtnFind"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->findChild<QWidget*>(c.focus)->setFocus();
    QWidget* const mainFocus = window->focusWidget();
    QWidget* const findFocus = FFind->focusWidget();
    ASSERT_EQ(mainFocus->objectName(), c.focus);
    ASSERT_NE(findFocus, nullptr);
    const QList<bool> enabledBefore = EnabledStates();
    ASSERT_TRUE(enabledBefore.contains(false)) << "no widget disabled before the wait";
    const auto actedBefore = Acted();
    FileDialogAnswer answer(archive);
    MessageBoxRecorder boxes;
    DialogsRun dialogs;
    ClientReading reading;
    bool greyed = false;
    std::optional<std::tuple<bool, int, bool>> actedInTheWait;
    std::optional<ClicksDue> pressed;
    WhileTheWorkRuns press([&] {
      if (!pressed) {
        reading = ReadAndAct(Controls());
        pressed.emplace();
      }
      if (!pressed->Now()) return false;
      actedInTheWait = Acted();
      greyed = EveryCommandGreyed();
      return true;
    });
    const bool pressedInTheWait = TriggerWhile(*Command("CmZipFiles"), press);
    QTest::qWait(ClickDueMs);

    ASSERT_TRUE(pressedInTheWait);
    EXPECT_TRUE(reading.allDisabled) << "a control read as enabled";
    EXPECT_FALSE(reading.anyActionOffered) << "a control offered its action";
    EXPECT_EQ(actedInTheWait, actedBefore) << "a control acted";
    EXPECT_TRUE(greyed) << "a command was enabled inside the wait";
    EXPECT_EQ(Acted(), actedBefore) << "a control acted after the wait";
    EXPECT_EQ(dialogs.names, std::vector<std::string>{});
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the result told once, nothing else";
    EXPECT_EQ(EnabledStates(), enabledBefore);
    EXPECT_EQ(window->focusWidget(), mainFocus);
    EXPECT_EQ(FFind->focusWidget(), findFocus);
  }
  // The client's toggle and press act once the archive is over.
  const auto [inLeva, row, findOpen] = Acted();
  Act(window->ChkCurrency);
  Act(FFind->BtnNext);
  QTest::qWait(ClickDueMs);
  EXPECT_NE(window->ChkCurrency->isChecked(), inLeva);
  EXPECT_NE(window->Grid->Data().Row(), row);
}

// A desktop's global menu and an accessibility client reach the main
// window's commands also while a modal dialog blocks it, here the settings
// dialog in its own modal loop. Meanwhile every command is greyed: a
// trigger of each, and a press of "Архивиране на данните" in its menu,
// start nothing, so no file dialog opens and no wait begins under the
// dialog. So it stays while the dialog searches for the sibling product's
// folder under the wait, and after the search. Once the dialog closes
// each command is enabled or disabled as before.
TEST_F(ArchiveShortcutsTest, NoCommandStartsUnderTheSettingsDialogNorWhileItSearches) {
  CountedCommands commands(window->findChildren<QAction*>());
  const QList<bool> before = commands.Enabled();
  ASSERT_TRUE(before.contains(false)) << "no action disabled before the dialog";
  const QList<bool> greyed(before.size(), false);
  const auto startAll = [&] { return commands.TriggerEachAndPress(Command("CmZipFiles")); };
  FileDialogAnswer answer(archive);
  MessageBoxRecorder boxes;
  DialogsRun dialogs;
  ASSERT_TRUE(fs::create_directories(folder_ / "Volume1"));
  const ScopedSearchPlaces places({{}, {Cp(folder_ / "Volume1")}});

  TFSettings settings(window.get());
  bool greyedUnder = false, greyedInTheSearch = false, greyedAfterTheSearch = false, searched = false;
  int startedUnder = -1, startedInTheSearch = -1, startedAfterTheSearch = -1;
  QTimer::singleShot(0, &settings, [&] {
    greyedUnder = commands.Enabled() == greyed;
    startedUnder = startAll();
    const OnPostedEvent inTheSearch([&] {
      searched = WhileTheWorkRuns::WaitWindow() != nullptr;
      greyedInTheSearch = commands.Enabled() == greyed;
      startedInTheSearch = startAll();
    });
    settings.BtnFindQuarn->click();
    greyedAfterTheSearch = commands.Enabled() == greyed;
    startedAfterTheSearch = startAll();
    settings.reject();
  });
  settings.exec();

  EXPECT_TRUE(greyedUnder) << "a command was enabled under the dialog";
  EXPECT_EQ(startedUnder, 0) << "a command started under the dialog";
  ASSERT_TRUE(searched);
  EXPECT_TRUE(greyedInTheSearch);
  EXPECT_EQ(startedInTheSearch, 0);
  EXPECT_TRUE(greyedAfterTheSearch) << "the search gave the commands back under the dialog";
  EXPECT_EQ(startedAfterTheSearch, 0);
  EXPECT_EQ(answer.requests.size(), 0u) << "a command asked for a file";
  EXPECT_EQ(dialogs.names, std::vector<std::string>{}) << "a command opened a dialog";
  EXPECT_EQ(boxes.Boxes().size(), 0u);
  EXPECT_EQ(commands.Enabled(), before);
}

// An accessibility client toggles the register tree's items also in the
// disabled main window, which selects them, and sets a scroll bar's value.
// What it changed while the data are archived is given back before the
// result is told: the tree highlights "Изпълнители" again, whose register
// the grid still shows, and the grid is scrolled as before.
TEST_F(ArchiveShortcutsTest, WhatAnAccessibilityClientChangesInTheMainWindowIsGivenBack) {
  using namespace accessibility_client;
  QTreeWidget* tree = window->Tree;
  QScrollBar* gridBar = window->Grid->horizontalScrollBar();
  ASSERT_GT(gridBar->maximum(), 0) << "the grid's columns fit: nothing to scroll";
  const auto state = [&] {
    QStringList selected;
    for (const QTreeWidgetItem* item : tree->selectedItems()) selected << item->text(0);
    return std::tuple(tree->currentItem()->text(0).toStdString(), selected.join(", ").toStdString(), gridBar->value());
  };
  const auto before = state();
  ASSERT_EQ(std::get<1>(before), "Изпълнители");
  FileDialogAnswer answer(archive);
  std::optional<decltype(state())> inTheWait, atTheResult;
  const ScopedAnswerer<MessageBoxAnswerer> told(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord& box) {
    atTheResult = state();
    return box.defaultButton;
  });
  WhileTheWorkRuns change([&] {
    ToggleItem(tree, 1);
    SetValue(gridBar, gridBar->maximum());
    inTheWait = state();
    return true;
  });
  ASSERT_TRUE(TriggerWhile(*Command("CmZipFiles"), change));
  EXPECT_EQ(inTheWait, std::tuple(std::string("Изпълнители"), std::string("Договори"), gridBar->maximum()))
      << "the client changed nothing";
  EXPECT_EQ(atTheResult, before);
  EXPECT_EQ(state(), before);
}

// The archive is built beside its target; when that fails, an earlier
// archive of the same name stays as it was.
TEST_F(ArchiveCommandTest, AFailedArchiveKeepsTheEarlierOne) {
  Start();
  WriteTextFile(Archive(), "an earlier archive");
  const TemporaryFileBlocked blocked(Archive());
  FileDialogAnswer answer(Archive());
  MessageBoxRecorder boxes;

  Run("CmZipFiles");

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Boxes()[0].text, "Грешка при архивиране на данните.");
  EXPECT_EQ(ReadTextFile(Archive()), "an earlier archive");
}

TEST_F(ArchiveCommandTest, RestoresTheArchiveAndClosesTheProgram) {
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  ASSERT_TRUE(ArchiveData(Archive()));
  WriteTextFile(DataTablePath(TablePayments), "changed since");
  StartShown();
  FileDialogAnswer answer(Archive());
  MessageBoxRecorder boxes;

  Run("CmUnzipFiles");

  ExpectRequest(answer.requests, FileDialogKind::Open, " Възстановяване от архив", folder_ / "Backup");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  EXPECT_EQ(boxes.Lines(0), QStringList({"Данните са възстановени успешно от файл", QString::fromStdString(Archive()),
                                         "Програмата трябва да се рестартира."}));

  // The window closed without writing a table over the restored files.
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(PaymentsTable, nullptr);
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "payments as archived");
}

TEST_F(ArchiveCommandTest, AFailedRestoreKeepsTheProgramRunning) {
  WriteTextFile(folder_ / "NotAnArchive.zip", "not a zip file");
  StartShown();
  FileDialogAnswer answer(folder_ / "NotAnArchive.zip");
  MessageBoxRecorder boxes;

  Run("CmUnzipFiles");

  // Without a Backup folder the dialog starts in the program folder.
  ExpectRequest(answer.requests, FileDialogKind::Open, " Възстановяване от архив", folder_.Path());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Boxes()[0].text, "Грешка при разархивиране на данните.");
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(PaymentsTable, nullptr);
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "payments as archived");
}

// Where no way of the system tells a mount, neither command can run: each
// says why before it asks for a file, and changes nothing; the program
// goes on.
TEST_F(ArchiveCommandTest, WhereNoMountCanBeToldTheCommandsSayWhyAndChangeNothing) {
  const std::string archive = folder_ / "ContractsData.zip";
  ASSERT_TRUE(ArchiveData(archive));
  WriteTextFile(DataTablePath(TablePayments), "changed since");
  StartShown();
  const struct {
    const char* command;
    const char* refused;
  } cases[] = {{"CmZipFiles", "Архивирането на данните не е възможно на тази система."},
               {"CmUnzipFiles", "Възстановяването от архив не е възможно на тази система."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const MountWaysSet ways(kEveryMountWay[std::size(kEveryMountWay) - 1].ways);
    const std::set<std::string> before = EverythingUnder(folder_.Path());
    FileDialogAnswer answer(archive);
    MessageBoxRecorder boxes;

    Run(c.command);

    EXPECT_TRUE(answer.requests.empty()) << "a file was asked for";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(boxes.Lines(0),
              QStringList({c.refused,
                           "Системата не съобщава на кой монтиран том е папката на програмата, затова програмата "
                           "не може да разпознае работната си папка и да я премахне безопасно.",
                           "Необходимо е едно от трите: Linux 5.8 или по-нов, файлова система, която поддържа "
                           "файлови манипулатори (file handles), или достъп до /proc. Нищо не е променено."}));
    EXPECT_EQ(EverythingUnder(folder_.Path()), before);
    EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "changed since");
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(PaymentsTable, nullptr);
  }
}

// A file that cannot be put in place fails the whole restore: the user is
// told which, and the program folder and the program go on as they were.
TEST_F(ArchiveCommandTest, ARestoreThatCannotPutAFileInPlaceNamesItAndChangesNothing) {
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  WriteTextFile(folder_ / "NapFiles/00001_2025.ccf", "nap");
  ASSERT_TRUE(ArchiveData(Archive()));
  WriteTextFile(DataTablePath(TablePayments), "changed since");
  fs::remove(folder_ / "NapFiles/00001_2025.ccf");
  WriteTextFile(folder_ / "NapFiles/00001_2025.ccf/inside", "a folder in the way");
  StartShown();
  FileDialogAnswer answer(Archive());
  MessageBoxRecorder boxes;

  Run("CmUnzipFiles");

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при разархивиране на данните.",
                                    QString::fromStdString(folder_ / "NapFiles/00001_2025.ccf")});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "changed since");
}

// An empty file fails like any unreadable archive; an archive that needs
// more room than a restore may take says what it needs and what there is.
// Each changes nothing, and the program goes on.
TEST_F(ArchiveCommandTest, ARefusedRestoreSaysWhyItWasRefused) {
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  WriteTextFile(folder_ / "Backup/Empty.zip", "");
  // 2,000,000 bytes in an archive of a few thousand.
  WriteTextFile(Archive(), FixtureZipBytes({{"Data.zip", FixtureZipBytes({{"Payments.ccf", std::string(2000000, '0')}})}}));
  WriteTextFile(DataTablePath(TablePayments), "changed since");
  const int64_t realCeiling = RestoreCeilingBytes;
  const int64_t margin = RestoreFreeSpaceMargin;
  struct Case {
    const char* name;
    std::string archive;
    int64_t ceiling;
    std::optional<int64_t> available;
    QString why;  // null: none
  };
  const Case cases[] = {
      {"an empty file", folder_ / "Backup/Empty.zip", realCeiling, std::nullopt, QString()},
      {"beyond the ceiling", Archive(), 1500000, std::nullopt,
       "Възстановяването би записало 2,1 MB, а може да запише най-много 1,5 MB."},
      {"beyond the free space less the margin", Archive(), realCeiling, margin + 1500000,
       "Необходимо място: 69,2 MB, свободно: 68,6 MB."},
      {"its inner zips alone beyond the free space less the margin", Archive(), realCeiling, margin + 100,
       "Необходимо място: поне 67,2 MB, свободно: 67,1 MB."},
      {"the free space not told", Archive(), realCeiling, -1, "Системата не съобщава колко място е свободно на диска."},
  };
  StartShown();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ScopedRestoreRoom> room;
    room.emplace(c.ceiling, c.available);
    FileDialogAnswer answer(c.archive);
    MessageBoxRecorder boxes;
    const std::set<std::string> before = EverythingUnder(folder_.Path());

    Run("CmUnzipFiles");

    room.reset();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    QStringList lines = {"Грешка при разархивиране на данните."};
    if (!c.why.isNull()) lines << c.why;
    ExpectErrorBox(boxes.Boxes()[0], lines);
    EXPECT_EQ(EverythingUnder(folder_.Path()), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), "changed since");
  }
}

// A failed restore that cannot put an original back says that the program
// must start again, and closes it without writing a table; the next start
// puts the original back.
TEST_F(ArchiveCommandTest, ARestoreThatCannotPutAnOriginalBackClosesTheProgramForTheNextStart) {
  ASSERT_TRUE(fs::create_directories(folder_ / "Backup"));
  const std::string nap = folder_ / "NapFiles/00001_2025.ccf";
  WriteTextFile(nap, "nap");
  ASSERT_TRUE(ArchiveData(Archive()));
  const std::string payments = DataTablePath(TablePayments);
  WriteTextFile(payments, "changed since");
  StartShown();
  {
    // The archive's last file cannot be put in place, nor Payments.ccf back.
    int intoNap = 0, intoPayments = 0;
    const RenamesRefused refused([&](const std::string&, const std::string& to) {
      const bool placing = (to == nap && ++intoNap == 1), puttingBack = (to == payments && ++intoPayments > 1);
      return placing || puttingBack ? EACCES : 0;
    });
    FileDialogAnswer answer(Archive());
    MessageBoxRecorder boxes;

    Run("CmUnzipFiles");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], {"Грешка при разархивиране на данните.", QString::fromStdString(nap),
                                      "Програмата трябва да се рестартира."});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(PaymentsTable, nullptr);
    EXPECT_EQ(ReadTextFile(payments), "payments as archived");
  }
  MessageBoxRecorder boxes;
  EXPECT_TRUE(FinishInterruptedRestore());
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(ReadTextFile(payments), "changed since");
  EXPECT_EQ(ReadTextFile(nap), "nap");
  EXPECT_FALSE(fs::exists(folder_ / "Temp1"));
}
