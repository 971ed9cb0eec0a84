#pragma once
// A program folder of the test's own (today is 15.03.2025), settings
// written the way the program writes them, and the main window started on
// it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/Settings.h"
#include "core/platform/TextCodec.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"
#include "tests/core/StoreTestSupport.h"
#include "ui/kit/StringGrid.h"
#include "ui/main/DialogWiring.h"
#include "ui/main/Main.h"
#include "ui/registers/RegisterDialogs.h"

// Every safe save puts a new file in place: a file not written keeps its
// inode.
inline ino_t InodeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class MainWindowTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    platform::SetLocalTimeForTests(Today(15, 3, 2025));
  }
  void TearDown() override {
    window.reset();
    StoreTest::TearDown();
  }

  static void WriteWorkingYear(int year) {
    DefaultParametersCfg(year, ParametersCfgBlock);
    ASSERT_TRUE(SaveParametersCfg());
  }

  // A window of 700 x 500 at (20, 10), not maximized, with a tree 180
  // pixels wide, on the offscreen platform's 800 x 600 screen.
  static void WriteDesktop() {
    DefaultDesktopCfg(800, 600, DesktopCfgBlock);
    DesktopCfgBlock.Maximized = 0;
    DesktopCfgBlock.Left = 20;
    DesktopCfgBlock.Top = 10;
    DesktopCfgBlock.Width = 700;
    DesktopCfgBlock.Height = 500;
    DesktopCfgBlock.TreeWidth = 180;
    DesktopCfgBlock.FindLeft = 300;
    DesktopCfgBlock.FindTop = 200;
    ASSERT_TRUE(SaveDesktopCfg());
  }

  // The registers fixture (tests/fixtures/registers) as the Data folder,
  // with today 10.03.2026 and the working year 2026.
  static void UseRegistersFixture() {
    platform::SetLocalTimeForTests(Today(10, 3, 2026));
    WriteWorkingYear(2026);
    std::filesystem::copy(std::string(FIXTURES_DIR) + "/registers", DataFolder,
                          std::filesystem::copy_options::recursive);
  }
  // The registers fixture's files again, loaded, for a test's next case.
  static void FreshRegisters() {
    FreeAllTables();
    std::filesystem::copy(std::string(FIXTURES_DIR) + "/registers", DataFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    LoadAllTables();
  }

  TFMain& Start() {
    window = std::make_unique<TFMain>();
    return *window;
  }

  TFMain& StartShown() {
    Start().show();
    QApplication::processEvents();
    return *window;
  }

  QAction* Command(const char* name) { return window->findChild<QAction*>(name); }

  // The register of the tree's top-level node with the caption (UTF-8).
  void Show(const char* root) {
    const QList<QTreeWidgetItem*> found = window->Tree->findItems(QString::fromUtf8(root), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The first register may be current already, without having been shown.
    if (window->Tree->currentItem() == found.front())
      window->TreeChange(found.front());
    else
      window->Tree->setCurrentItem(found.front());
  }
  // The grid row whose record id (or key) is the object becomes current.
  void SelectRecord(GridData::CellObject id) {
    GridData& cells = window->Grid->Data();
    for (int row = cells.FixedRows(); row < cells.RowCount(); ++row)
      if (cells.Object(0, row) == id) return cells.SetRow(row);
    ADD_FAILURE() << "no row for id " << id;
  }

  // Runs the command with the dialog of type Dialog driven by `drive`.
  template <class Dialog>
  void Run(const char* command, const std::function<void(Dialog&)>& drive) {
    bool opened = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
      auto* dialog = dynamic_cast<Dialog*>(&shown);
      if (!dialog) {
        ADD_FAILURE() << command << " opened " << shown.objectName().toStdString();
        return static_cast<int>(QDialog::Rejected);
      }
      opened = true;
      drive(*dialog);
      return dialog->result();
    });
    ASSERT_TRUE(Command(command)->isEnabled()) << command;
    // The record commands act on the grid that has the focus.
    window->Grid->setFocus();
    Command(command)->trigger();
    EXPECT_TRUE(opened) << command;
  }

  static void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    edit->insert(QString::fromUtf8(text));
  }

  // The table file's lines (UTF-8) that begin with the prefix.
  static std::vector<std::string> LinesOf(int tableCode, const std::string& prefix) {
    std::vector<std::string> lines;
    const std::string text = platform::Cp1251ToUtf8(ReadTable(tableCode));
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      if (line.starts_with(prefix)) lines.push_back(line);
      start = end + 2;
    }
    return lines;
  }

  std::unique_ptr<TFMain> window;
};

// The main window on the registers fixture with every register dialog of
// the program wired to its commands.
class WiredMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UseRegistersFixture();
    WireRegisterDialogs();
    StartShown();
  }
  void TearDown() override {
    RegisterDialogOpeners = {};
    MainWindowTest::TearDown();
  }
};
