// The main window: its menus and speed buttons, closing, the grid's mouse
// and drawing, and the commands that need no window of their own.

#include "ui/main/Main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstring>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/widgets/Find.h"

namespace {

// A menu as the user sees it: each item's caption, or "-" for a separator,
// with its object name.
struct Item {
  const char* name;
  const char* caption;
};

std::vector<std::string> Described(const QList<QAction*>& actions) {
  std::vector<std::string> items;
  for (const QAction* action : actions)
    items.push_back(action->objectName().toStdString() + " " +
                    (action->isSeparator() ? std::string("-") : action->text().toStdString()));
  return items;
}

std::vector<std::string> Described(const std::vector<Item>& items) {
  std::vector<std::string> described;
  for (const Item& item : items) described.push_back(std::string(item.name) + " " + item.caption);
  return described;
}

DesktopCfg StoredDesktop() {
  LoadDesktopCfg(800, 600);
  return DesktopCfgBlock;
}

// A grid of two data rows under a header.
void FillTwoRows(StringGrid& grid) {
  GridData& cells = grid.Data();
  cells.SetColCount(3);
  cells.SetRowCount(3);
  const char* texts[3][3] = {{"", "Име", "Град"}, {"1", "Иван", "София"}, {"2", "Петър", "Варна"}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) cells.SetCell(column, row, Cp(texts[row][column]));
}

QColor PixelIn(StringGrid& grid, int column, int row) {
  const QRect cell = grid.CellRect(column, row);
  return grid.grab().toImage().pixelColor(cell.right() - 2, cell.bottom() - 2);
}

}  // namespace

// The menu bar must hold exactly these five menus in this order, and each menu is compared whole:
// its object name, then every item's object name and caption, separators included.
TEST_F(MainWindowTest, MenusHoldTheirCommandsInOrder) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  EXPECT_EQ(main.windowTitle(), " Договори");
  struct Menu { const char* name; const char* caption; std::vector<Item> items; };
  const std::vector<Menu> menus = {
      {"MenuSystem", "Система",
       {{"CmSettings", "Настройка на системата..."}, {"CmYear", "Избор на година..."},
        {"CmEditHolidays", "Официални празници..."}, {"CmHolidays", "Календар..."}, {"Separator11", "-"},
        {"CmQuarnImport", "Импорт от Кварн..."}, {"Separator12", "-"}, {"CmZipFiles", "Архивиране на данните"},
        {"CmUnzipFiles", "Възстановяване от архив..."}, {"Separator13", "-"}, {"CmAbout", "За продукта..."},
        {"Separator14", "-"}, {"CmExit", "Изход"}}},
      {"MenuEdit", "Редактиране",
       {{"CmNew", "Нов запис..."}, {"CmEdit", "Редактиране..."}, {"CmDelete", "Изтриване..."},
        {"Separator21", "-"}, {"CmNewContract", "Нов договор..."}, {"CmNewPayment", "Нова сметка..."},
        {"CmEditIncome", "Доходи по месеци..."}, {"Separator22", "-"}, {"CmFind", "Търсене..."}}},
      {"MenuView", "Изглед",
       {{"CmColumns", "Подбор на колони..."}, {"CmWidths", "Естествени ширини"},
        {"CmOriginalGrid", "Оригинален вид на таблицата"}, {"Separator31", "-"},
        {"CmTreeFont", "Шрифт за дървото..."}, {"CmGridFont", "Шрифт за таблицата..."}}},
      {"MenuReports", "Справки",
       {{"CmReport1", "Сметки за изплатени суми..."}, {"CmReport2", "Вноски за сметка на възложителя..."},
        {"CmReport3", "Вноски за сметка на изпълнителя..."}, {"Separator41", "-"},
        {"CmReport4", "Дължими осигуровки и данъци..."}, {"Separator42", "-"},
        {"CmCertificate", "Служебна бележка по чл. 45, ал. 4 ЗДДФЛ..."},
        {"CmYearReport", "Годишна справка по чл. 73..."}, {"Separator43", "-"},
        {"CmPrint", "Отпечатване на екранната таблица..."}}},
      {"MenuExport", "Експорт",
       {{"CmNapDocNo1", "За НАП Декларация No 1..."}, {"CmNapDocNo6", "За НАП Декларация No 6..."},
        {"Separator51", "-"}, {"CmBankFile", "Създаване на файл за банка..."}, {"Separator52", "-"},
        {"CmExport", "Експорт на екранната таблица..."}}},
  };
  // Only top-level menus are on the bar, so its action count must equal the number of expected
  // menus before bar[i] is indexed.
  const QList<QAction*> bar = main.menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
  for (std::size_t i = 0; i < menus.size(); ++i) {
    SCOPED_TRACE(menus[i].caption);
    EXPECT_EQ(bar[i]->text(), QString::fromUtf8(menus[i].caption));
    ASSERT_NE(bar[i]->menu(), nullptr);
    EXPECT_EQ(bar[i]->menu()->objectName(), menus[i].name);
    // Comparing the two described vectors checks names, captions, separators and order at once,
    // and a failure prints both lists.
    EXPECT_EQ(Described(bar[i]->menu()->actions()), Described(menus[i].items));
  }
  // The pop-up menu repeats the record part of MenuEdit under Pop-prefixed names, with its own
  // separators.
  EXPECT_EQ(Described(main.PopupMenu->actions()),
            Described({{"PopCmNew", "Нов запис..."}, {"PopCmEdit", "Редактиране..."}, {"PopCmDelete", "Изтриване..."},
                       {"PopSeparator1", "-"}, {"PopCmNewContract", "Нов договор..."},
                       {"PopCmNewPayment", "Нова сметка..."}, {"PopCmEditIncome", "Доходи по месеци..."},
                       {"PopSeparator2", "-"}, {"PopCmFind", "Търсене..."}}));
}

// Each command's shortcut is compared as QKeySequence text, where an empty string means no key; a
// null button means the command has no speed button, as with CmExit.
TEST_F(MainWindowTest, CommandsHaveTheirKeysAndButtons) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  struct Case { const char* command; const char* key; const char* button; };
  const Case cases[] = {
      {"CmExit", "Alt+F4", nullptr},          {"CmYear", "", "SpBtnYear"},
      {"CmNew", "Ctrl+I", "SpBtnNew"},        {"CmEdit", "Ctrl+E", "SpBtnEdit"},
      {"CmDelete", "Ctrl+D", "SpBtnDelete"},  {"CmFind", "Ctrl+F", "SpBtnFind"},
      {"CmColumns", "Ctrl+T", "SpBtnColumns"}, {"CmWidths", "", "SpBtnWidths"},
      {"CmPrint", "Ctrl+P", "SpBtnPrint"},    {"CmExport", "", "SpBtnExport"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QAction* command = main.findChild<QAction*>(c.command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->shortcut().toString(), c.key);
    if (!c.button) continue;
    const auto* button = main.TopPanel->findChild<QToolButton*>(c.button);
    ASSERT_NE(button, nullptr);
    // A speed button shares its command's enabled state.
    EXPECT_EQ(button->isEnabled(), command->isEnabled());
    // A button shows only its icon: either it has no text or its style is icon-only.
    EXPECT_TRUE(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(button->icon().isNull());
  }

  // The speed buttons stand side by side from the left in this order.
  int left = -1;
  for (const char* name : {"SpBtnYear", "SpBtnNew", "SpBtnEdit", "SpBtnDelete", "SpBtnFind", "SpBtnColumns",
                           "SpBtnWidths", "SpBtnPrint", "SpBtnExport"}) {
    // Showing the window and processing events lays out the panel, so x() gives the real position.
    main.show();
    QApplication::processEvents();
    const auto* button = main.TopPanel->findChild<QToolButton*>(name);
    EXPECT_GT(button->x(), left) << name;
    left = button->x();
  }
}

// The commands whose windows are in the program are enabled; the others
// are present and disabled. A button follows its command.
TEST_F(MainWindowTest, OnlyCommandsWithTheirWindowsAreEnabled) {
  WriteWorkingYear(2025);
  // The Quarn link is turned on and saved before the window starts, yet CmQuarnImport is not in
  // the list below, so it must still come out disabled.
  ContractsCfgBlock.QuarnLink = 1;
  ASSERT_TRUE(SaveContractsCfg());
  TFMain& main = Start();
  const std::vector<std::string> enabled = {"CmSettings", "CmYear", "CmZipFiles", "CmUnzipFiles",
                                            "CmAbout", "CmExit", "CmFind", "CmColumns",
                                            "CmWidths", "CmOriginalGrid", "CmTreeFont", "CmGridFont",
                                            "CmPrint", "CmExport", "CmCertificate", "CmEditHolidays",
                                            "CmHolidays", "CmNapDocNo1", "CmYearReport", "CmNapDocNo6",
                                            "CmReport1", "CmReport2", "CmReport3", "CmReport4",
                                            "CmBankFile"};
  // rfind with position 0 is a starts-with test: only names beginning with Cm are checked, which
  // skips PopCm actions and separators.
  for (const QAction* command : main.findChildren<QAction*>()) {
    const std::string name = command->objectName().toStdString();
    if (name.rfind("Cm", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(command->isEnabled(), std::find(enabled.begin(), enabled.end(), name) != enabled.end());
  }
  // The pop-up items follow the same rule as their menu twins, and so do the speed buttons.
  EXPECT_TRUE(main.findChild<QAction*>("PopCmFind")->isEnabled());
  EXPECT_FALSE(main.findChild<QAction*>("PopCmNew")->isEnabled());
  EXPECT_FALSE(main.TopPanel->findChild<QToolButton*>("SpBtnNew")->isEnabled());
  EXPECT_TRUE(main.TopPanel->findChild<QToolButton*>("SpBtnFind")->isEnabled());
}

// UpdateRecordCommands takes a register code and shows or hides the three record commands. In the
// table, the contracts register shows only NewPayment, the contractors register shows all three,
// the assignors register shows only NewContract, and statutory sums or code 0 (no register chosen)
// hide all three.
TEST_F(MainWindowTest, RecordCommandsShowForTheirRegisters) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  struct Case { const char* name; int code; bool contract, payment, income; };
  const Case cases[] = {
      {"contracts", 101, false, true, false},     {"contractors", 201, true, true, true},
      {"assignors", 401, true, false, false},     {"statutory sums", 321, false, false, false},
      {"no register yet", 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main.UpdateRecordCommands(c.code);
    const std::pair<const char*, bool> commands[] = {
        {"NewContract", c.contract}, {"NewPayment", c.payment}, {"EditIncome", c.income}};
    for (const auto& [command, shown] : commands) {
      SCOPED_TRACE(command);
      // Each command is checked twice, as the menu action and as its pop-up twin; for example
      // "PopCm" + "NewPayment" gives PopCmNewPayment.
      for (const std::string prefix : {"Cm", "PopCm"}) {
        const QAction* item = main.findChild<QAction*>(QString::fromStdString(prefix + command));
        EXPECT_EQ(item->isVisible(), shown);
        // Their windows are not in the program yet.
        EXPECT_FALSE(item->isEnabled());
      }
    }
  }
}

// Each case starts a new window from a freshly written Desktop.cfg and closes it. The file's inode
// shows whether the close rewrote the file, since a saved file is put in place as a new one.
TEST_F(MainWindowTest, ClosingWritesDesktopCfgOnlyAfterAChange) {
  WriteWorkingYear(2025);
  struct Case {
    const char* name;
    std::function<void(TFMain&)> change;
    std::function<void(const DesktopCfg&)> check;
  };
  const std::vector<Case> cases = {
      {"nothing changed", nullptr, nullptr},
      {"moved", [](TFMain& main) { main.move(40, 30); },
       [](const DesktopCfg& stored) {
         // Moving changes only the position; the width stays the 700 that WriteDesktop stored.
         EXPECT_EQ(Copied(stored.Left), 40);
         EXPECT_EQ(Copied(stored.Top), 30);
         EXPECT_EQ(Copied(stored.Width), 700);
       }},
      {"resized", [](TFMain& main) { main.resize(720, 480); },
       [](const DesktopCfg& stored) {
         EXPECT_EQ(Copied(stored.Width), 720);
         EXPECT_EQ(Copied(stored.Height), 480);
       }},
      {"a wider tree", [](TFMain& main) { main.Splitter->setSizes({230, 470}); },
       [](const DesktopCfg& stored) { EXPECT_EQ(Copied(stored.TreeWidth), 230); }},
      {"the Find window moved", [](TFMain&) { FFind->move(310, 220); },
       [](const DesktopCfg& stored) {
         EXPECT_EQ(Copied(stored.FindLeft), 310);
         EXPECT_EQ(Copied(stored.FindTop), 220);
       }},
      // The normal placement is kept for the next start.
      {"maximized", [](TFMain& main) { main.showMaximized(); },
       [](const DesktopCfg& stored) {
         // A maximized window stores Maximized = 1 but keeps the normal geometry from
         // WriteDesktop, left 20 and width 700, so that the window can be restored later.
         EXPECT_EQ(stored.Maximized, 1);
         EXPECT_EQ(Copied(stored.Left), 20);
         EXPECT_EQ(Copied(stored.Width), 700);
       }},
  };
  // The cases run in order on the same program folder, so each one rewrites Desktop.cfg first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDesktop();
    // The inode is taken after writing and before the window starts, so any save made by the
    // window, including at close, changes it.
    const ino_t written = InodeOf(BuildDesktopCfgPath());
    TFMain& main = Start();
    // The Find window is created as a child of the main window so that its position is part of
    // what closing stores.
    FFind = new TFFind(&main);
    main.show();
    QApplication::processEvents();
    // Before any change, the window must show the stored placement: 20,10, 700 x 500 and a tree
    // 180 wide.
    EXPECT_EQ(main.pos(), QPoint(20, 10));
    EXPECT_EQ(main.size(), QSize(700, 500));
    EXPECT_EQ(main.Tree->width(), 180);
    if (c.change) c.change(main);
    QApplication::processEvents();
    // close() returns true when the window accepted the close, and by then the tables must have
    // been freed.
    EXPECT_TRUE(main.close());
    EXPECT_EQ(ContractsTable, nullptr) << "the tables are freed";
    if (!c.check) {
      // Nothing changed, so the file must still be the same file with the same inode.
      EXPECT_EQ(InodeOf(BuildDesktopCfgPath()), written);
    } else {
      EXPECT_NE(InodeOf(BuildDesktopCfgPath()), written);
      // The values are checked as reloaded from disk, not as the window holds them.
      c.check(StoredDesktop());
    }
    // The window is destroyed before the next case, so the next Start builds a new one from the
    // new file.
    window.reset();
  }
}

// Without Desktop.cfg the tree is wide enough for its longest item, with a
// scroll bar beside it; a stored width stays as stored (above).
TEST_F(MainWindowTest, TheTreeOfAFirstStartShowsEveryItemWhole) {
  WriteWorkingYear(2025);
  TFMain& main = StartShown();
  main.Tree->expandAll();
  QApplication::processEvents();
  EXPECT_GE(main.Tree->width(), 220);
  // The room is measured with a vertical scroll bar's width taken off, so every text must fit even
  // when that bar shows.
  const int room = main.Tree->viewport()->width() - main.Tree->verticalScrollBar()->sizeHint().width();
  int items = 0;
  for (QTreeWidgetItemIterator item(main.Tree); *item; ++item, ++items) {
    const QRect shown = main.Tree->visualItemRect(*item);
    const int textWidth = main.Tree->fontMetrics().horizontalAdvance((*item)->text(0));
    // An item's x offset, which includes its indentation, plus its text width must fit in the
    // room.
    EXPECT_LE(shown.x() + textWidth, room) << (*item)->text(0).toStdString();
  }
  // At least eight items must be visited, so the check cannot pass on an empty tree.
  EXPECT_GE(items, 8);
}

TEST_F(MainWindowTest, AStoredMaximizedWindowOpensMaximized) {
  WriteWorkingYear(2025);
  WriteDesktop();
  // Maximized is set after WriteDesktop, which cleared it, and the file is then saved again.
  DesktopCfgBlock.Maximized = 1;
  ASSERT_TRUE(SaveDesktopCfg());
  TFMain& main = StartShown();
  EXPECT_TRUE(main.isMaximized());
}

TEST_F(MainWindowTest, TheFindWindowOpensWhereItWasLeft) {
  WriteWorkingYear(2025);
  WriteDesktop();
  TFMain& main = Start();
  FFind = new TFFind(&main);
  main.show();
  QApplication::processEvents();
  // The Find window takes its stored place, 300,200, as soon as it is created, but stays hidden
  // until its command runs.
  EXPECT_EQ(FFind->pos(), QPoint(300, 200));
  EXPECT_FALSE(FFind->isVisible());

  main.findChild<QAction*>("CmFind")->trigger();
  EXPECT_TRUE(FFind->isVisible());
  // The column box holds one entry fewer than the main grid has columns, which shows that the
  // command bound the Find window to that grid.
  EXPECT_EQ(FFind->CmbColumn->count(), main.Grid->Data().ColCount() - 1) << "bound to the main grid";
}

// Before each case, the current row and the highlight are both set back to 1. A right click on a
// data cell moves both to that cell's row and opens the pop-up. A right click on the header or on
// a row number changes nothing. A left click on a row number selects that row without a pop-up.
TEST_F(MainWindowTest, RightClickOnADataCellSelectsItsRowAndOpensThePopUp) {
  WriteWorkingYear(2025);
  TFMain& main = StartShown();
  FillTwoRows(*main.Grid);
  QApplication::processEvents();
  struct Case { const char* name; Qt::MouseButton button; int column, row; int current; bool popup; };
  const Case cases[] = {
      {"right click on a data cell", Qt::RightButton, 2, 2, 2, true},
      {"right click on the header", Qt::RightButton, 1, 0, 1, false},
      {"right click on a row number", Qt::RightButton, 0, 2, 1, false},
      {"left click on a row number", Qt::LeftButton, 0, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main.Grid->Data().SetRow(1);
    main.HighlightedRow = 1;
    // GridMouseDown is called directly with the centre of the cell in grid coordinates, so no real
    // mouse event is needed.
    main.GridMouseDown(c.button, main.Grid->CellRect(c.column, c.row).center());
    EXPECT_EQ(main.Grid->Data().Row(), c.current);
    EXPECT_EQ(main.HighlightedRow, c.current);
    EXPECT_EQ(main.PopupMenu->isVisible(), c.popup);
    // The pop-up is hidden so that the next case starts with it closed.
    main.PopupMenu->hide();
  }
}

TEST_F(MainWindowTest, TheHighlightedRowShowsOnlyWhileTheGridHasTheFocus) {
  WriteWorkingYear(2025);
  TFMain& main = StartShown();
  FillTwoRows(*main.Grid);
  main.HighlightedRow = 2;
  const QPalette& palette = main.Grid->palette();
  main.Grid->setFocus();
  QApplication::processEvents();
  // Row 2 is highlighted and the grid has the focus, so the cell takes the active Highlight
  // colour, while row 1 keeps the Base colour.
  EXPECT_EQ(PixelIn(*main.Grid, 1, 2), palette.color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(PixelIn(*main.Grid, 1, 1), palette.color(QPalette::Base));
  // The header row and the row-number column keep their own fixed colour, whatever the highlight.
  EXPECT_EQ(PixelIn(*main.Grid, 0, 2), QColor(0xF4, 0xF4, 0xEA)) << "fixed cells keep their colour";
  EXPECT_EQ(PixelIn(*main.Grid, 1, 0), QColor(0xF4, 0xF4, 0xEA));
  // (The tree would show its first register when it takes the focus.)
  main.ChkCurrency->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(PixelIn(*main.Grid, 1, 2), palette.color(QPalette::Base));

  // Moving the current row moves the highlight.
  bool canSelect = true;
  // Selecting a cell of row 1 moves HighlightedRow from 2 to 1.
  main.GridSelectCell(1, 1, canSelect);
  EXPECT_EQ(main.HighlightedRow, 1);
}

// The Find window moves the highlight to the row it finds, and the row
// shows marked while the Find window has the focus.
TEST_F(MainWindowTest, TheRowFoundFromTheFindWindowIsMarked) {
  WriteWorkingYear(2025);
  TFMain& main = StartShown();
  FillTwoRows(*main.Grid);
  main.Grid->Data().SetCurrent(1, 1);
  main.HighlightedRow = 1;
  main.Grid->setFocus();
  // A local Find window bound to the main grid with the citizens table, instead of the shared
  // FFind.
  TFFind find(&main);
  find.SetGrid(main.Grid, TableCitizens);
  find.CmbText->setEditText("Петър");
  find.show();
  find.activateWindow();
  find.CmbText->setFocus();

  // With row 1 current, the search for the second data row's name succeeds and moves the highlight
  // to row 2.
  ASSERT_TRUE(find.FindInGrid(false));
  EXPECT_EQ(main.HighlightedRow, 2);
  QApplication::processEvents();
  // The row is painted with the active highlight although the focus is in the Find window.
  EXPECT_EQ(PixelIn(*main.Grid, 1, 2), main.Grid->palette().color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(PixelIn(*main.Grid, 1, 1), main.Grid->palette().color(QPalette::Base));
}

// The cases run in order on one window, so their effects add up. A cancelled dialog or an
// unchanged font leaves the file untouched, and each bold 11 choice rewrites it at once.
TEST_F(MainWindowTest, FontCommandsStoreAChangedFontAtOnce) {
  WriteWorkingYear(2025);
  WriteDesktop();
  TFMain& main = Start();
  EXPECT_EQ(main.Tree->font().pointSize(), 9);
  EXPECT_FALSE(main.Grid->font().bold());

  struct Case { const char* name; const char* command; bool changed; };
  const Case cases[] = {
      {"the tree font, cancelled", "CmTreeFont", false},
      {"the tree font, the same font", "CmTreeFont", false},
      {"the tree font, bold 11", "CmTreeFont", true},
      {"the grid font, bold 11", "CmGridFont", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ino_t written = InodeOf(BuildDesktopCfgPath());
    // The answerer returns an empty optional to cancel the dialog. Otherwise it returns the
    // initial font, changed to bold 11 only in the cases that change it.
    ScopedAnswerer<FontDialogAnswerer> fonts(SetFontDialogAnswererForTests, [&](const QFont& initial) {
      if (std::strstr(c.name, "cancelled")) return std::optional<QFont>();
      QFont chosen = initial;
      if (c.changed) {
        chosen.setPointSize(11);
        chosen.setBold(true);
      }
      return std::optional<QFont>(chosen);
    });
    main.findChild<QAction*>(c.command)->trigger();
    // The inode differs from before exactly when the case changed the font.
    EXPECT_EQ(InodeOf(BuildDesktopCfgPath()) != written, c.changed);
  }
  const DesktopCfg stored = StoredDesktop();
  EXPECT_EQ(Copied(stored.TreeFont.Size), 11);
  EXPECT_EQ(stored.TreeFont.Bold, 1);
  EXPECT_EQ(stored.GridFont.Size, 11);
  EXPECT_TRUE(main.Tree->font().bold());
  EXPECT_EQ(main.Tree->font().pointSize(), 11);
  EXPECT_TRUE(main.Grid->font().bold());
  // The row height follows the new grid font: its line height plus 5 pixels.
  EXPECT_EQ(main.Grid->Data().DefaultRowHeight(), QFontMetrics(main.Grid->font()).height() + 5);
}

TEST_F(MainWindowTest, TheGridGoesToTheExportFolder) {
  WriteWorkingYear(2025);
  TFMain& main = Start();
  FillTwoRows(*main.Grid);
  // An empty file named calc stands in the spreadsheet path field, and starting the spreadsheet is
  // unchecked, so nothing is launched.
  const std::string spreadsheet = folder_ / "calc";
  WriteTextFile(spreadsheet, "");
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& exportDialog = dynamic_cast<TFCreateExcelTable&>(dialog);
    // The dialog proposes Export/Table.csv under the program folder.
    EXPECT_EQ(exportDialog.EditFileName->text().toStdString(), folder_ / "Export/Table.csv");
    exportDialog.EditExcelFileName->setText(QString::fromStdString(spreadsheet));
    exportDialog.ChkStartExcel->setChecked(false);
    exportDialog.BtnOkClick();
    return dialog.result();
  });
  main.findChild<QAction*>("CmExport")->trigger();
  // The export leaves out the row-number column and writes the header and the two rows with ';'
  // between fields and CRLF after each line, in the Cp encoding.
  EXPECT_EQ(ReadTextFile(folder_ / "Export/Table.csv"), Cp("Име;Град\r\nИван;София\r\nПетър;Варна\r\n"));
  // The spreadsheet path chosen in the dialog is stored in the contracts settings.
  EXPECT_EQ(FixedFieldText(ContractsCfgBlock.SpreadsheetPath), spreadsheet) << "kept for the next save";
}
