// The application object greys the actions of every window that a modal
// dialog blocks (GreyActionsOfBlockedWindows), as the program runs: the
// dialogs here run in their own modal loops.

#include "ui/kit/BlockedWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ui/support/AccessibilityClient.h"

namespace {

// Runs the dialog in its modal loop; `whileUp` runs inside that loop, then
// the dialog closes.
void RunModally(QDialog& dialog, const std::function<void()>& whileUp) {
  QTimer::singleShot(0, &dialog, [&] {
    whileUp();
    dialog.done(QDialog::Rejected);
  });
  dialog.exec();
}

// A program window with the commands that a global menu or an
// accessibility client reaches: two in its menu (one disabled), the menu's
// own, one hidden of each state, one of the window with its shortcut and
// one of a field; a speed button that follows the first; and a window of
// its own shown beside it (as the Find window) with a command of its own.
struct CommandsWindow {
  CommandsWindow() {
    QMenu* menu = window.menuBar()->addMenu("&Система");
    archive = menu->addAction("Архивиране на данните");
    restore = menu->addAction("Възстановяване от архив...");
    restore->setEnabled(false);
    hiddenEnabled = menu->addAction("Нов договор...");
    hiddenEnabled->setVisible(false);
    hiddenDisabled = menu->addAction("Нова сметка...");
    hiddenDisabled->setEnabled(false);
    hiddenDisabled->setVisible(false);
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    auto* own = new QAction("Нов изпълнител", &window);
    own->setShortcut(Qt::CTRL | Qt::Key_I);
    window.addAction(own);
    auto* ofField = new QAction("Търсене...", field);
    field->addAction(ofField);
    speedButton = new QToolButton(&window);
    speedButton->setDefaultAction(archive);
    auto* ofFind = new QAction("Следващ", &find);
    find.addAction(ofFind);
    actions = {archive, restore, menu->menuAction(), hiddenEnabled, hiddenDisabled, own, ofField, ofFind};
    for (QAction* action : actions) QObject::connect(action, &QAction::triggered, [this] { ++started; });
    window.show();
    find.show();
  }

  QList<bool> Enabled() const {
    QList<bool> enabled;
    for (const QAction* action : actions) enabled << action->isEnabled();
    return enabled;
  }
  bool AllGreyed() const { return Enabled() == QList<bool>(actions.size(), false) && !speedButton->isEnabled(); }
  // Triggers each as a global menu does, and presses the menu's first item
  // as an accessibility client does; the commands that started.
  int Start() {
    const int before = started;
    for (QAction* action : actions) action->trigger();
    EXPECT_TRUE(accessibility_client::PressMenuItem(archive));
    return started - before;
  }
  // Each hidden command's own flag, read once it is shown.
  QList<bool> HiddenShown() {
    hiddenEnabled->setVisible(true);
    hiddenDisabled->setVisible(true);
    return {hiddenEnabled->isEnabled(), hiddenDisabled->isEnabled()};
  }

  QMainWindow window;
  QWidget find{&window, Qt::Tool};
  QAction* archive;
  QAction* restore;
  QAction* hiddenEnabled;
  QAction* hiddenDisabled;
  QToolButton* speedButton;
  QList<QAction*> actions;
  int started = 0;
};

// A dialog with a command of its own, counting its starts.
struct DialogCommand {
  explicit DialogCommand(QWidget& dialog) : action(new QAction("Изчисли", &dialog)) {
    dialog.addAction(action);
    QObject::connect(action, &QAction::triggered, [this] { ++started; });
  }
  QAction* action;
  int started = 0;
};

}  // namespace

// While a modal dialog is up, a global menu's trigger or an accessibility
// client's press of a command of a window that the dialog blocks starts
// nothing: every such command is greyed, hidden ones and those of a window
// it owns included, and so is a speed button that follows one. The
// dialog's own command acts. Once it closes, each command is enabled or
// disabled as before, hidden ones by their own flag, and acts again.
TEST(BlockedWindows, NoCommandOfAWindowThatAModalDialogBlocksStarts) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
  };
  const Case cases[] = {
      {"a dialog of the window", [](QWidget* owner) { return std::make_unique<QDialog>(owner); }},
      {"a dialog of no window", [](QWidget*) { return std::make_unique<QDialog>(); }},
      {"a message box",
       [](QWidget* owner) {
         return std::make_unique<QMessageBox>(QMessageBox::Question, "Договори", "Да се запише ли?",
                                              QMessageBox::Ok | QMessageBox::Cancel, owner);
       }},
      {"the file dialog",
       [](QWidget* owner) {
         auto dialog = std::make_unique<QFileDialog>(owner);
         dialog->setOption(QFileDialog::DontUseNativeDialog);
         return dialog;
       }},
      {"the colour dialog",
       [](QWidget* owner) {
         auto dialog = std::make_unique<QColorDialog>(owner);
         dialog->setOption(QColorDialog::DontUseNativeDialog);
         return dialog;
       }},
      {"the font dialog",
       [](QWidget* owner) {
         auto dialog = std::make_unique<QFontDialog>(owner);
         dialog->setOption(QFontDialog::DontUseNativeDialog);
         return dialog;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandsWindow target;
    const QList<bool> before = target.Enabled();
    const std::unique_ptr<QDialog> dialog = c.make(&target.window);
    DialogCommand own(*dialog);
    bool greyed = false;
    int startedUnder = -1;
    RunModally(*dialog, [&] {
      greyed = target.AllGreyed();
      startedUnder = target.Start();
      own.action->trigger();
    });
    EXPECT_TRUE(greyed) << "a command stayed enabled under the dialog";
    EXPECT_EQ(startedUnder, 0) << "a command started under the dialog";
    EXPECT_EQ(own.started, 1) << "the dialog's own command was greyed";

    EXPECT_EQ(target.Enabled(), before);
    EXPECT_EQ(target.speedButton->isEnabled(), target.archive->isEnabled());
    EXPECT_EQ(target.Start(), 7) << "the commands enabled before, the hidden one among them, and the menu's item";
    EXPECT_EQ(target.HiddenShown(), QList<bool>({true, false}));
  }
}

// A message box over a dialog blocks the dialog too: meanwhile the
// dialog's command is greyed with the window's. Once the box closes the
// dialog's command acts again and the window's stay greyed until the
// dialog closes.
TEST(BlockedWindows, ADialogUnderAMessageBoxIsBlockedUntilTheBoxCloses) {
  CommandsWindow target;
  const QList<bool> before = target.Enabled();
  QDialog dialog(&target.window);
  DialogCommand own(dialog);
  QMessageBox box(QMessageBox::Warning, "Договори", "Полето трябва да бъде попълнено.", QMessageBox::Ok, &dialog);
  bool bothGreyedUnderTheBox = false, windowGreyedAfterTheBox = false;
  int startedUnderTheBox = -1;
  RunModally(dialog, [&] {
    RunModally(box, [&] {
      bothGreyedUnderTheBox = target.AllGreyed() && !own.action->isEnabled();
      startedUnderTheBox = target.Start();
      own.action->trigger();
    });
    windowGreyedAfterTheBox = target.AllGreyed();
    own.action->trigger();
  });
  EXPECT_TRUE(bothGreyedUnderTheBox);
  EXPECT_EQ(startedUnderTheBox, 0);
  EXPECT_TRUE(windowGreyedAfterTheBox) << "the box gave back the commands of the window under the dialog";
  EXPECT_EQ(own.started, 1) << "the dialog's command acted under the box, or not after it";
  EXPECT_EQ(target.Enabled(), before);
}

// The program may enable, disable, show or hide a command of a blocked
// window while the dialog is up: the command stays greyed and starts
// nothing meanwhile, and once the dialog closes it is enabled or disabled
// as the program left it, its speed button with it.
TEST(BlockedWindows, WhatTheProgramSetsMeanwhileHoldsOnceTheDialogCloses) {
  CommandsWindow target;
  QDialog dialog(&target.window);
  bool stillGreyed = false;
  int startedUnder = -1;
  RunModally(dialog, [&] {
    target.archive->setEnabled(false);
    target.restore->setEnabled(true);
    target.hiddenEnabled->setVisible(true);
    target.hiddenDisabled->setEnabled(true);
    stillGreyed = target.AllGreyed();
    startedUnder = target.Start();
  });
  EXPECT_TRUE(stillGreyed);
  EXPECT_EQ(startedUnder, 0);
  EXPECT_FALSE(target.archive->isEnabled());
  EXPECT_FALSE(target.speedButton->isEnabled());
  EXPECT_TRUE(target.restore->isEnabled());
  EXPECT_TRUE(target.hiddenEnabled->isEnabled());
  EXPECT_EQ(target.HiddenShown(), QList<bool>({true, true}));
}
