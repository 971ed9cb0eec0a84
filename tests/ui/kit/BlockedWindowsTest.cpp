// The application object greys the actions and buttons of every window that a modal
// dialog blocks (GreyBlockedWindows), as the program runs: the
// dialogs here run in their own modal loops.

#include "ui/kit/BlockedWindows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/support/AccessibilityClient.h"
#include "ui/support/ControlsWindow.h"
#include "ui/support/CountedCommands.h"
#include "ui/support/ViewsWindow.h"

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
    speedButton = new QToolButton(&window);
    speedButton->setDefaultAction(archive);
    window.show();
    find.show();
  }

  QList<bool> Enabled() const { return commands.Enabled(); }
  bool AllGreyed() const {
    return Enabled() == QList<bool>(commands.actions.size(), false) && !speedButton->isEnabled();
  }
  // Triggers each as a global menu does, and presses the menu's first item
  // as an accessibility client does; the commands that started.
  int Start() { return commands.TriggerEachAndPress(archive); }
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
  CountedCommands commands{AddCommands()};
  QToolButton* speedButton;

 private:
  // Builds the commands, each of its kind; those counted.
  QList<QAction*> AddCommands() {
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
    auto* ofFind = new QAction("Следващ", &find);
    find.addAction(ofFind);
    return {archive, restore, menu->menuAction(), hiddenEnabled, hiddenDisabled, own, ofField, ofFind};
  }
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

namespace {

// Puts the focus on the push button, or on the field with part of its text
// selected.
void PutTheFocus(ControlsWindow& target, bool onAButton) {
  QApplication::setActiveWindow(&target.window);
  if (onAButton) {
    target.push->setFocus();
  } else {
    target.field->setFocus();
    target.field->setSelection(5, 6);
  }
  QApplication::processEvents();
}

// Presses or toggles each button as an accessibility client does, and lets
// a press's click come due; the commands that started.
int Start(ControlsWindow& target) {
  const int before = target.acted;
  accessibility_client::ActOnEachAndWait(target.Buttons());
  return target.acted - before;
}

}  // namespace

// An accessibility client presses a button or toggles a check box by
// calling it directly, with no input that Qt could keep from a window
// that a modal dialog blocks: a button of the Find window would move the
// register's current row under a record command's question, the currency
// box fill the register again under a record's dialog. It opens a combo
// box's list the same way, and Qt lets the user pick there. While a modal
// dialog is up, no button of a window that it blocks acts that way, be the
// dialog the window's own, the Find window's or no window's, and a list
// opened so closes at once; the dialog's own button acts. A held button
// that had the focus passes it to no field, whose leaving the program
// would take up. Once the dialog closes, each button is enabled or
// disabled as before, or as the program set it meanwhile, the focus is
// back where it was (on the field with its selection, or on a button),
// and the buttons act again.
TEST(BlockedWindows, NoControlOfAWindowThatAModalDialogBlocksActsForAnAccessibilityClient) {
  struct Case {
    const char* name;
    std::function<QWidget*(ControlsWindow&)> owner;
    bool programSetsMeanwhile = false;
    bool focusOnAButton = false;
  };
  const auto ownWindow = [](ControlsWindow& target) -> QWidget* { return &target.window; };
  const Case cases[] = {
      {"a dialog of the window", ownWindow},
      {"a dialog of the Find window", [](ControlsWindow& target) -> QWidget* { return &target.owned; }},
      {"a dialog of no window", [](ControlsWindow&) -> QWidget* { return nullptr; }},
      {"the program enables and disables a button meanwhile", ownWindow, true},
      {"the focus on a button", ownWindow, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlsWindow target;
    PutTheFocus(target, c.focusOnAButton);
    const std::string focusBefore = target.Focus();
    QList<bool> expected = target.ButtonsEnabled();
    QMessageBox dialog(QMessageBox::Question, "Договори", "Данните за избрания изпълнител ще бъдат изтрити.",
                       QMessageBox::Ok | QMessageBox::Cancel, c.owner(target));
    int ownClicks = 0;
    QObject::connect(dialog.button(QMessageBox::Ok), &QAbstractButton::clicked, [&] { ++ownClicks; });
    int startedUnder = -1;
    bool listStayedOpen = true;
    RunModally(dialog, [&] {
      if (c.programSetsMeanwhile) {
        target.push->setEnabled(false);
        target.disabledButton->setEnabled(true);
        expected[target.Buttons().indexOf(target.push)] = false;
        expected[target.Buttons().indexOf(target.disabledButton)] = true;
      }
      startedUnder = Start(target);
      listStayedOpen = target.ListStaysOpen();
      accessibility_client::Act(dialog.button(QMessageBox::Ok));
      const accessibility_client::ClicksDue due;
      while (!due.Now() && dialog.isVisible()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    EXPECT_EQ(startedUnder, 0) << "a button of a blocked window acted";
    EXPECT_FALSE(listStayedOpen) << "a list of a blocked window stayed open";
    EXPECT_EQ(ownClicks, 1) << "the dialog's own button did not act";

    EXPECT_EQ(target.ButtonsEnabled(), expected);
    EXPECT_EQ(target.Focus(), focusBefore);
    EXPECT_EQ(target.amountFocus.count, 0) << "the focus passed through the field after the button";
    EXPECT_EQ(target.amountLeft, 0) << "the field after the button was left";
    EXPECT_EQ(Start(target), expected.count(true)) << "the buttons enabled act again";
    EXPECT_TRUE(target.ListStaysOpen()) << "the list no longer opens";
  }
}

// What an accessibility client changes under a modal dialog in a window
// that the dialog blocks, by calling its widgets directly (a tree's or a
// list's item toggled, a tab pressed, a scroll bar set), is given back
// when the dialog closes, as after the wait: the register tree would
// otherwise mark another register than the one the grid shows. Each
// view's current item and selection, the tab with the focus on its field,
// and the scroll positions are as before.
TEST(BlockedWindows, WhatAnAccessibilityClientChangesUnderAModalDialogIsGivenBack) {
  ViewsWindow target;
  const std::vector<std::string> before = target.State();
  std::vector<std::string> underTheDialog;
  QDialog dialog(&target.window);
  RunModally(dialog, [&] {
    target.ChangeAsAClient();
    underTheDialog = target.State();
  });
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_NE(underTheDialog.at(i), before[i]) << "the client changed nothing: " << before[i];
  EXPECT_EQ(target.State(), before);
}

// A window that goes while a modal dialog blocks it (its buttons held,
// its actions greyed, its states kept) takes all that with it: nothing
// is given back to it when the dialog closes, and an action of another
// window that it showed is enabled again.
TEST(BlockedWindows, AWindowThatGoesWhileBlockedTakesItsHoldWithIt) {
  QAction shared("Архивиране на данните");
  auto* gone = new ViewsWindow;
  auto* button = new QPushButton("Следващ", &gone->window);
  gone->window.layout()->addWidget(button);
  gone->window.addAction(&shared);
  QDialog dialog;
  bool heldUnder = false;
  RunModally(dialog, [&] {
    heldUnder = !button->isEnabled() && !shared.isEnabled();
    delete gone;
  });
  EXPECT_TRUE(heldUnder);
  EXPECT_TRUE(shared.isEnabled());
}
