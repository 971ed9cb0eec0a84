#include "ui/widgets/Wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestFolder.h"
#include "ui/support/AccessibilityClient.h"
#include "ui/support/ControlsWindow.h"
#include "ui/support/CountedCommands.h"
#include "ui/support/ViewsWindow.h"
#include "ui/kit/Application.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"
#include "ui/support/WhileTheWorkRuns.h"
#include "ui/support/WindowSystemInput.h"

namespace {

// The wait windows that exist.
QList<TFWait*> WaitWindows() {
  QList<TFWait*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* wait = qobject_cast<TFWait*>(widget)) windows << wait;
  return windows;
}

class WaitWindow : public testing::Test {
 protected:
  void SetUp() override {
    mainForm.setWindowTitle(" Граждански договори");
    Application::SetMainForm(&mainForm);
  }
  void TearDown() override {
    CloseWait(0);
    Application::SetMainForm(nullptr);
  }

  TestFolder folder;
  QWidget mainForm;
};

}  // namespace

TEST_F(WaitWindow, ShowsTheCallersTextsOverItsOwn) {
  struct Case {
    const char* name;
    QString caption;
    std::optional<QString> line1, line2;
    QString shownCaption, shown1, shown2;
  };
  const Case cases[] = {
      {"defaults", {}, {}, {}, " Граждански договори", "Генериране на справка...", "Моля, почакайте."},
      {"the restore from an archive", {}, "Възстановяване от архив...", {}, " Граждански договори",
       "Възстановяване от архив...", "Моля, почакайте."},
      {"a caption and both lines", " Търсене", "Търсене на Кварн...", "", " Търсене", "Търсене на Кварн...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWait(&mainForm, c.caption, c.line1, c.line2);
    ASSERT_EQ(WaitWindows().size(), 1);
    TFWait* wait = WaitWindows().front();
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(wait->isModal());
    EXPECT_TRUE(wait->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(wait->parentWidget(), &mainForm);
    EXPECT_EQ(wait->windowTitle(), c.shownCaption);
    EXPECT_EQ(wait->LblText1->text(), c.shown1);
    EXPECT_EQ(wait->LblText2->text(), c.shown2);
    EXPECT_TRUE(wait->LblText1->font().bold());
    // Within the few pixels of the window frame.
    EXPECT_LE((wait->frameGeometry().center() - wait->screen()->geometry().center()).manhattanLength(), 6);
  }
}

TEST_F(WaitWindow, ThereIsOnlyOneAndItClosesWhenAsked) {
  ShowWait(nullptr);
  QPointer<TFWait> first = WaitWindows().value(0);
  ASSERT_TRUE(first);
  ShowWait(nullptr, {}, "Втори");
  EXPECT_FALSE(first) << "a new wait window closes the old one";
  ASSERT_EQ(WaitWindows().size(), 1);
  QPointer<TFWait> second = WaitWindows().front();

  CloseWait(60000);
  EXPECT_TRUE(second) << "shown less than a minute ago";
  CloseWait(0);
  EXPECT_FALSE(second);
  CloseWait(0);  // none open: nothing happens
  EXPECT_TRUE(WaitWindows().isEmpty());
}

TEST_F(WaitWindow, GoesWithItsOwner) {
  auto owner = std::make_unique<QWidget>();
  ShowWait(owner.get());
  ASSERT_EQ(WaitWindows().size(), 1);
  owner.reset();
  EXPECT_TRUE(WaitWindows().isEmpty());
  CloseWait(0);  // its owner took it along: nothing left to close
}

TEST_F(WaitWindow, IsDrawnWhileTheWorkRuns) {
  WaitWindowPaints paints;
  bool seen = false;
  RunUnderWait(&mainForm, "Архивиране на данните...", [&] { seen = paints.SeenByTheWork(); });
  EXPECT_TRUE(seen) << "the window was not painted while the work ran";
  EXPECT_EQ(paints.paintedLines, QStringList({"Архивиране на данните...", "Моля, почакайте."}));
  EXPECT_TRUE(WaitWindows().isEmpty()) << "it closes when the work ends";
}

// Asked by the window manager to close while the work runs, neither the
// program's window nor the wait window goes. Once the work's result was
// shown, the program's window closes, as it was asked.
TEST_F(WaitWindow, AWindowAskedToCloseWhileTheWorkRunsClosesOnceTheResultIsShown) {
  mainForm.show();
  bool bothOpen = false;
  WhileTheWorkRuns closeAttempts([&] {
    TFWait* wait = WhileTheWorkRuns::WaitWindow();
    if (!wait) return false;
    mainForm.windowHandle()->close();
    wait->windowHandle()->close();
    bothOpen = mainForm.isVisible() && wait->isVisible();
    return true;
  });
  bool attempted = false, openAtTheResult = false;
  RunUnderWait(
      &mainForm, "Архивиране на данните...", [&] { attempted = closeAttempts.AwaitedByTheWork(); },
      [&] { openAtTheResult = mainForm.isVisible() && WaitWindows().isEmpty(); });
  ASSERT_TRUE(attempted);
  EXPECT_TRUE(bothOpen);
  EXPECT_TRUE(openAtTheResult);
  EXPECT_FALSE(mainForm.isVisible());
  EXPECT_TRUE(WaitWindows().isEmpty());

  // Asked as the wait window shows, before the work begins, the same.
  mainForm.show();
  bool openAsShown = false;
  const OnPostedEvent closeAsShown([&] {
    mainForm.windowHandle()->close();
    openAsShown = mainForm.isVisible();
  });
  openAtTheResult = false;
  RunUnderWait(&mainForm, "Архивиране на данните...", [] {}, [&] { openAtTheResult = mainForm.isVisible(); });
  EXPECT_TRUE(openAsShown);
  EXPECT_TRUE(openAtTheResult);
  EXPECT_FALSE(mainForm.isVisible());

  // Without a close asked, the window stays.
  mainForm.show();
  RunUnderWait(&mainForm, "Архивиране на данните...", [] {});
  EXPECT_TRUE(mainForm.isVisible());
}

// Keys typed and clicks made while the work runs are dropped: none reaches
// the focused field or a button once the wait ends, and an Esc or an Enter
// leaves the dialog behind the wait open.
TEST_F(WaitWindow, InputMadeWhileTheWorkRunsIsDropped) {
  QDialog dialog(&mainForm);
  auto* edit = new QLineEdit(&dialog);
  auto* button = new QPushButton("OK", &dialog);
  button->setDefault(true);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit);
  layout->addWidget(button);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  WhileTheWorkRuns typing([&] {
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(dialog.windowHandle(), Qt::Key_D);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  });
  bool typed = false;
  RunUnderWait(&dialog, "Търсене на Кварн...", [&] { typed = typing.AwaitedByTheWork(); });
  QApplication::processEvents();
  ASSERT_TRUE(typed);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);

  // After the wait the same input goes through.
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(edit->text(), "abc");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

namespace {

using namespace window_system_input;

// A program window with what the user's input can reach: a field, a
// command with its shortcut (as Ctrl+I opens "Изпълнител"), a menu bar
// with its Alt+letter, a button, a label whose mnemonic moves the focus
// to its field, and a grid.
struct CommandWindow {
  CommandWindow() {
    window.setWindowTitle(" Граждански договори");
    QMenu* menu = window.menuBar()->addMenu("&Система");
    menu->addAction("Архивиране на данните");
    auto* command = new QAction("Нов изпълнител", &window);
    command->setShortcut(Qt::CTRL | Qt::Key_I);
    window.addAction(command);
    QObject::connect(command, &QAction::triggered, [this] { ++commands; });
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    edit = new QLineEdit(central);
    auto* label = new QLabel("&Име:", central);
    name = new QLineEdit(central);
    label->setBuddy(name);
    button = new QPushButton("OK", central);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    grid = new StringGrid(central);
    layout->addWidget(edit);
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(button);
    layout->addWidget(grid);
    window.setCentralWidget(central);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
  }

  QWindow* Activated() { return window_system_input::Activated(window); }

  QMainWindow window;
  QLineEdit* edit;
  QLineEdit* name;
  QPushButton* button;
  StringGrid* grid;
  int commands = 0;
  int clicks = 0;
};

}  // namespace

// The user's input reaches the program through the window system's queue,
// where Qt looks for shortcuts before any window sees a key. What is made
// while the work runs is taken and dropped during the wait, never held
// back to act after it: no key reaches a field, no shortcut or menu key
// starts its command, opens its menu or moves the focus, no text dropped
// from another program lands and no click reaches a button, and the wait
// ends with its work. After the wait the same input acts.
TEST_F(WaitWindow, WindowSystemInputMadeWhileTheWorkRunsIsDroppedShortcutsIncluded) {
  struct Case {
    const char* name;
    std::function<void(CommandWindow&)> make;
    std::function<bool(const CommandWindow&)> acted;
  };
  const Case cases[] = {
      {"keys typed into a field", [](CommandWindow& w) { TypeText(w.Activated(), "abc"); },
       [](const CommandWindow& w) { return !w.edit->text().isEmpty(); }},
      {"a command's shortcut", [](CommandWindow& w) { PressKey(w.Activated(), Qt::Key_I, Qt::ControlModifier); },
       [](const CommandWindow& w) { return w.commands > 0; }},
      {"a menu's Alt+letter",
       [](CommandWindow& w) { PressKey(w.Activated(), QChar(u'С').unicode(), Qt::AltModifier, "с"); },
       [](const CommandWindow&) { return QApplication::activePopupWidget() != nullptr; }},
      {"a label's mnemonic",
       [](CommandWindow& w) { PressKey(w.Activated(), QChar(u'И').unicode(), Qt::AltModifier, "и"); },
       [](const CommandWindow& w) { return w.window.focusWidget() == w.name; }},
      {"text dropped on a field", [](CommandWindow& w) { DropText(w.name, "dropped"); },
       [](const CommandWindow& w) { return !w.name->text().isEmpty(); }},
      {"a click on a button",
       [](CommandWindow& w) {
         w.Activated();
         ClickOn(w.button);
       },
       [](const CommandWindow& w) { return w.clicks > 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandWindow target;
    WhileTheWorkRuns input([&] {
      c.make(target);
      return true;
    });
    bool made = false, taken = false, actedInTheWait = true;
    RunUnderWait(
        &target.window, "Архивиране на данните...",
        [&] {
          made = input.AwaitedByTheWork();
          taken = QueueTaken();
        },
        [&] { actedInTheWait = c.acted(target); });
    ASSERT_TRUE(made);
    EXPECT_TRUE(taken) << "the input was held back for after the wait";
    EXPECT_FALSE(actedInTheWait);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.acted(target)) << "acted after the wait";
    EXPECT_TRUE(WaitWindows().isEmpty());

    // The same input acts once the wait is over: the test's input is real.
    c.make(target);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.acted(target)) << "no effect after the wait";
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  }
}

// A drag from another program over a window shown when the wait began is
// refused to its source at the drag and at the drop, whatever it offers,
// while the work runs and as the wait window shows:
// a source told that its move was taken deletes its data, and nothing
// would arrive. Nothing lands in the field. After the wait the field takes
// the same drag with the action proposed and the grid refuses it, as
// before the wait.
TEST_F(WaitWindow, ADragFromAnotherProgramIsRefusedToItsSourceWhileTheWorkRuns) {
  struct Offer {
    const char* name;
    Qt::DropActions actions;
    Qt::KeyboardModifiers modifiers;
    Qt::DropAction proposed;
  };
  const Offer offers[] = {
      {"a move alone", Qt::MoveAction, Qt::NoModifier, Qt::MoveAction},
      {"a copy or a move, the move proposed", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, Qt::MoveAction},
      {"a copy", Qt::CopyAction, Qt::NoModifier, Qt::CopyAction},
  };
  for (const Offer& offer : offers) {
    for (const bool overTheGrid : {false, true}) {
      for (const bool asTheWaitShows : {false, true}) {
        SCOPED_TRACE(std::string(offer.name) + (overTheGrid ? ", over the grid" : ", over a text field") +
                     (asTheWaitShows ? ", as the wait window shows" : ", while the work runs"));
        CommandWindow target;
        QWidget* over = overTheGrid ? static_cast<QWidget*>(target.grid) : target.name;
        DragAnswers answers{true, Qt::MoveAction, true, Qt::MoveAction};
        const auto dragNow = [&] { answers = DragAndDropText(over, "dragged", offer.actions, offer.modifiers); };
        WhileTheWorkRuns drag([&] {
          if (!asTheWaitShows) dragNow();
          return true;
        });
        std::optional<OnPostedEvent> dragAsShown;
        if (asTheWaitShows) dragAsShown.emplace(dragNow);
        bool dragged = false;
        RunUnderWait(&target.window, "Архивиране на данните...", [&] { dragged = drag.AwaitedByTheWork(); });
        ASSERT_TRUE(dragged);
        EXPECT_FALSE(answers.dragAccepted);
        EXPECT_EQ(answers.dragAction, Qt::IgnoreAction);
        EXPECT_FALSE(answers.dropAccepted) << "the source was told its data were taken";
        EXPECT_EQ(answers.dropAction, Qt::IgnoreAction);
        EXPECT_EQ(target.name->text(), "");

        const DragAnswers after = DragAndDropText(over, "dragged", offer.actions, offer.modifiers);
        EXPECT_EQ(after.dropAccepted, !overTheGrid);
        EXPECT_EQ(after.dropAction, overTheGrid ? Qt::IgnoreAction : offer.proposed);
        EXPECT_EQ(target.name->text(), overTheGrid ? "" : "dragged");
      }
    }
  }
}

namespace {

// Gives the window the commands that a desktop's global menu shows: one in
// its menu bar, the menu's own, one of the window, one of a field, and one
// that is disabled.
QList<QAction*> AddCommands(QMainWindow& window) {
  QList<QAction*> actions;
  QMenu* menu = window.menuBar()->addMenu("&Система");
  actions << menu->addAction("Възстановяване от архив...") << menu->menuAction();
  auto* field = new QLineEdit(&window);
  window.setCentralWidget(field);
  actions << new QAction("Нов изпълнител", &window) << new QAction("Търсене...", field);
  window.addAction(actions[2]);
  field->addAction(actions[3]);
  actions << new QAction("Импорт от Кварн...", &window);
  actions.back()->setEnabled(false);
  return actions;
}

// A window with those commands, counting their starts.
struct ActionsWindow {
  ActionsWindow() { window.show(); }

  QList<bool> Enabled() const { return commands.Enabled(); }
  // Triggers each as a global menu does; true when none started.
  bool NoneStarts() { return commands.TriggerEach() == 0; }

  QMainWindow window;
  CountedCommands commands{AddCommands(window)};
};

}  // namespace

// While the work runs, every action of a window shown when the wait began
// is disabled, so a trigger without any input (a global menu's, an
// accessibility client's) starts no command, also one that comes while
// the wait window shows, before the work begins. Each gets back its state
// before the result is shown, and also when the work throws; one disabled
// before stays disabled. A wait inside the wait leaves them disabled for
// the outer one.
TEST_F(WaitWindow, NoActionStartsItsCommandWhileTheWorkRuns) {
  struct Case {
    const char* name;
    bool workThrows;
    bool innerWait;
  };
  const Case cases[] = {
      {"the work ends", false, false},
      {"the work throws", true, false},
      {"a wait inside the wait", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionsWindow target;
    const QList<bool> before = target.Enabled();
    bool greyed = false, noneStarted = false, innerKeptThem = !c.innerWait, noneStartedAsShown = false;
    const OnPostedEvent asShown([&] { noneStartedAsShown = target.NoneStarts(); });
    WhileTheWorkRuns trigger([&] {
      greyed = target.Enabled() == QList<bool>(before.size(), false);
      noneStarted = target.NoneStarts();
      if (c.innerWait) {
        RunUnderWait(&target.window, "Търсене на Кварн...", [] {});
        innerKeptThem = target.Enabled() == QList<bool>(before.size(), false) && target.NoneStarts();
      }
      return true;
    });
    bool triggered = false;
    QList<bool> atTheResult;
    const auto work = [&] {
      triggered = trigger.AwaitedByTheWork();
      if (c.workThrows) throw std::runtime_error("Няма място на диска.");
    };
    if (c.workThrows) {
      EXPECT_THROW(RunUnderWait(&target.window, "Архивиране на данните...", work), std::runtime_error);
      atTheResult = target.Enabled();
    } else {
      RunUnderWait(&target.window, "Архивиране на данните...", work, [&] { atTheResult = target.Enabled(); });
    }
    ASSERT_TRUE(triggered);
    EXPECT_TRUE(greyed) << "an action stayed enabled";
    EXPECT_TRUE(noneStarted) << "a command started";
    EXPECT_TRUE(noneStartedAsShown) << "a command started as the wait window showed";
    EXPECT_TRUE(innerKeptThem) << "the inner wait gave the actions back";
    EXPECT_EQ(atTheResult, before);
    EXPECT_EQ(target.Enabled(), before);
    EXPECT_TRUE(WaitWindows().isEmpty());

    // After the wait the enabled ones start again.
    EXPECT_EQ(target.commands.TriggerEach(), static_cast<int>(before.count(true)));
  }
}

// An action hidden from its menu reads as disabled, yet Qt triggers it
// unless it was disabled itself. While the work runs, no hidden action
// starts its command; after the wait each has its own flag back: shown
// again, one enabled before starts and one disabled before stays disabled.
TEST_F(WaitWindow, AHiddenActionStartsNothingWhileTheWorkRuns) {
  struct Case {
    const char* name;
    std::function<void(QAction&)> setUp;
    bool enabledItself;
  };
  const Case cases[] = {
      {"enabled, as made", [](QAction&) {}, true},
      {"enabled again", [](QAction& action) { action.setEnabled(false); action.setEnabled(true); }, true},
      {"disabled", [](QAction& action) { action.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMainWindow window;
    QAction* action = window.menuBar()->addMenu("&Редактиране")->addAction("Нов договор...");
    c.setUp(*action);
    action->setVisible(false);
    int started = 0;
    QObject::connect(action, &QAction::triggered, [&started] { ++started; });
    window.show();
    int startedInTheWait = -1;
    WhileTheWorkRuns trigger([&] {
      action->trigger();
      startedInTheWait = started;
      return true;
    });
    bool triggered = false;
    RunUnderWait(&window, "Архивиране на данните...", [&] { triggered = trigger.AwaitedByTheWork(); });
    ASSERT_TRUE(triggered);
    EXPECT_EQ(startedInTheWait, 0) << "the hidden command started";
    EXPECT_FALSE(action->isVisible());

    action->setVisible(true);
    EXPECT_EQ(action->isEnabled(), c.enabledItself);
    action->trigger();
    EXPECT_EQ(started, c.enabledItself ? 1 : 0);
  }
}

using namespace accessibility_client;

// An accessibility client presses a button or toggles a box by calling it
// directly, with no input event that the wait could drop. While the work
// runs, each window shown before the wait is disabled: the client reads
// every control of theirs as disabled and offered no action, and neither
// its press nor its toggle acts, not even once its click is due. The wait
// window stays enabled. After the wait every widget is enabled or disabled
// as before (the box in its disabled group comes back with the group, as
// one disabled through a parent), each window's focus is where it was, a
// tool button's included, a field keeps its selection, and the client's
// actions act again.
TEST_F(WaitWindow, NoControlOfAWindowShownBeforeActsThroughAnAccessibilityClient) {
  struct Case {
    const char* name;
    std::function<QWidget*(const ControlsWindow&)> focus;
  };
  const Case cases[] = {
      {"the focus on a field", [](const ControlsWindow& w) { return w.field; }},
      {"the focus on a tool button", [](const ControlsWindow& w) { return w.tool; }},
      {"the focus on a push button", [](const ControlsWindow& w) { return w.push; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlsWindow target;
    QApplication::setActiveWindow(&target.window);
    c.focus(target)->setFocus();
    // Selected from its end back, the cursor at the selection's start.
    target.field->setText("Кварн и още");
    target.field->setSelection(5, -5);
    target.ownedButton->setFocus();
    const QList<bool> enabledBefore = target.Enabled();
    const QWidget* focusBefore = target.window.focusWidget();
    ASSERT_EQ(focusBefore, c.focus(target));
    ASSERT_EQ(target.owned.focusWidget(), target.ownedButton);

    ClientReading reading;
    bool waitWindowEnabled = false;
    int actedInTheWait = -1;
    std::optional<ClicksDue> pressed;
    WhileTheWorkRuns press([&] {
      if (!pressed) {
        reading = ReadAndAct(target.Acting());
        const TFWait* wait = WhileTheWorkRuns::WaitWindow();
        waitWindowEnabled = wait && wait->isEnabled() && wait->LblText1->isEnabled();
        pressed.emplace();
      }
      if (!pressed->Now()) return false;
      actedInTheWait = target.acted;
      return true;
    });
    bool done = false;
    RunUnderWait(&target.window, "Архивиране на данните...", [&] { done = press.AwaitedByTheWork(); });
    ASSERT_TRUE(done);
    EXPECT_TRUE(reading.allDisabled) << "a control read as enabled";
    EXPECT_FALSE(reading.anyActionOffered) << "a control offered its action";
    EXPECT_EQ(actedInTheWait, 0) << "a control acted";
    EXPECT_TRUE(waitWindowEnabled);
    EXPECT_FALSE(target.check->isChecked());

    EXPECT_EQ(target.Enabled(), enabledBefore);
    EXPECT_EQ(target.window.focusWidget(), focusBefore);
    EXPECT_EQ(target.field->selectedText(), "Кварн") << "the field's selection was dropped";
    EXPECT_EQ(target.field->cursorPosition(), 0);
    EXPECT_EQ(target.owned.focusWidget(), target.ownedButton);
    target.group->setEnabled(true);
    EXPECT_TRUE(target.inGroup->isEnabled()) << "the box was left disabled in itself";

    // After the wait the client's actions act.
    ActOnEachAndWait(target.Acting());
    EXPECT_EQ(target.acted, static_cast<int>(target.Acting().size()));
  }
}

// A wait begun from a modal dialog (the settings dialog's search) disables
// the windows under the dialog too, and gives them back as the dialog
// holds them: once the result is told, and until the dialog closes, their
// buttons stay greyed and act for no accessibility client. When the
// dialog closes, every widget is enabled or disabled as before, the focus
// and the field's selection are where they were, and the buttons act.
TEST_F(WaitWindow, AWaitBegunFromAModalDialogLeavesTheWindowsUnderItHeldUntilTheDialogCloses) {
  using namespace accessibility_client;
  ControlsWindow target;
  QApplication::setActiveWindow(&target.window);
  target.field->setText("Кварн и още");
  target.field->setFocus();
  target.field->setSelection(0, 5);
  const QList<bool> enabledBefore = target.Enabled();
  QDialog settings(&target.window);
  bool heldAtTheResult = false, heldAfterTheWait = false;
  int actedUnderTheDialog = -1;
  QTimer::singleShot(0, &settings, [&] {
    WhileTheWorkRuns press([&] {
      ReadAndAct(target.Acting());
      return true;
    });
    const auto held = [&] {
      const QList<QWidget*> acting = target.Acting();
      return std::none_of(acting.begin(), acting.end(), [](const QWidget* control) { return control->isEnabled(); });
    };
    RunUnderWait(
        &settings, "Търсене на Кварн...", [&] { press.AwaitedByTheWork(); }, [&] { heldAtTheResult = held(); });
    heldAfterTheWait = held();
    ActOnEachAndWait(target.Acting());
    actedUnderTheDialog = target.acted;
    settings.done(QDialog::Rejected);
  });
  settings.exec();
  EXPECT_TRUE(heldAtTheResult) << "a button under the dialog was given back with the wait";
  EXPECT_TRUE(heldAfterTheWait);
  EXPECT_EQ(actedUnderTheDialog, 0);

  EXPECT_EQ(target.Enabled(), enabledBefore);
  EXPECT_EQ(target.window.focusWidget(), target.field);
  EXPECT_EQ(target.field->selectedText(), "Кварн");
  ActOnEachAndWait(target.Acting());
  EXPECT_EQ(target.acted, static_cast<int>(target.Acting().size()));
}

// An accessibility client opens a combo box's list by calling the box
// directly: Qt offers and carries out that action also in a disabled
// window, and the list is a window of its own. One opened while the work
// runs closes at once, the user's keys in it are dropped meanwhile, and
// the box keeps its value; after the wait the client opens it again.
TEST_F(WaitWindow, AComboBoxListOpenedThroughAnAccessibilityClientClosesAtOnce) {
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->addItems({"Номер", "Дата", "Сума"});
  (new QVBoxLayout(&window))->addWidget(combo);
  window.show();
  int activated = 0;
  QObject::connect(combo, &QComboBox::activated, [&] { ++activated; });
  const auto showList = [combo] { accessibility_client::ShowList(combo); };
  const auto listShown = [combo] { return combo->view()->window()->isVisible(); };

  int steps = 0;
  bool shownAtTheEnd = true;
  WhileTheWorkRuns open([&] {
    if (steps++ == 0) {
      showList();
      if (listShown()) {
        QWindow* list = combo->view()->window()->windowHandle();
        PressKey(list, Qt::Key_Down);
        PressKey(list, Qt::Key_Return);
      }
      return false;
    }
    if (steps < 10) return false;
    shownAtTheEnd = listShown();
    return true;
  });
  bool done = false;
  RunUnderWait(&window, "Архивиране на данните...", [&] { done = open.AwaitedByTheWork(); });

  ASSERT_TRUE(done);
  EXPECT_FALSE(shownAtTheEnd) << "the list stayed open during the wait";
  EXPECT_FALSE(listShown());
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(activated, 0);

  showList();
  EXPECT_TRUE(listShown()) << "the client's action does not act after the wait";
  combo->hidePopup();
}

// An accessibility client changes some things also in a disabled window,
// by calling the widgets directly: it toggles a tree's or a list's item,
// which selects it, presses a tab, which shows its page, and sets a scroll
// bar's value. What it changed while the work runs is given back before
// the result is shown: each view's current item and selection, the tab
// with the focus on its field, and the scroll positions, the grid's top
// row with its scroll bar.
TEST_F(WaitWindow, WhatAnAccessibilityClientChangesWhileTheWorkRunsIsGivenBack) {
  ViewsWindow target;
  const std::vector<std::string> before = target.State();
  std::vector<std::string> inTheWait, atTheResult;
  WhileTheWorkRuns change([&] {
    target.ChangeAsAClient();
    inTheWait = target.State();
    return true;
  });
  bool changed = false;
  RunUnderWait(
      &target.window, "Архивиране на данните...", [&] { changed = change.AwaitedByTheWork(); },
      [&] { atTheResult = target.State(); });
  ASSERT_TRUE(changed);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_NE(inTheWait.at(i), before[i]) << "the client changed nothing: " << before[i];
  EXPECT_EQ(atTheResult, before);
  EXPECT_EQ(target.State(), before);
}

namespace {

// An object whose handler of a posted event throws.
class ThrowingHandler : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    throw std::runtime_error("Няма място на диска.");
  }
};

}  // namespace

// A failure of an event handler while the work runs is told at once by the
// application's handler, in a message box that opens inside the wait. It
// stays on top as the wait window does, so the window manager shows it
// above the wait window, the later one. The
// user's Enter and a click on its button reach it, as they reach no window
// shown before the wait, so the box closes and the wait ends with its work;
// else nothing could close it and the program would hang for good. So it
// is also when the box's owner, the main form, was shown before the wait
// and is disabled meanwhile.
TEST_F(WaitWindow, AMessageBoxOpenedInsideTheWaitCanBeAnswered) {
  const ScopedAnswerer<MessageBoxAnswerer> realBoxes(SetMessageBoxAnswererForTests, {});
  const ScopedAnswerer<ModalRunner> realLoops(SetModalRunnerForTests, {});
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool ownerShown;
  };
  const auto enter = [](QMessageBox& box) { PressKey(Activated(box), Qt::Key_Return); };
  const auto click = [](QMessageBox& box) { ClickOn(box.buttons().value(0)); };
  const Case cases[] = {
      {"Enter", enter, false},
      {"a click on OK", click, false},
      {"Enter, its owner shown before the wait", enter, true},
      {"a click on OK, its owner shown before the wait", click, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mainForm.setVisible(c.ownerShown);
    ThrowingHandler handler;
    WhileTheWorkRuns fail([&] {
      QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
      return true;
    });
    // Answers the box once it is shown; a box still open after a while is
    // hidden, which ends its loop, so that a failing test does not hang.
    QString told;
    int ticksOpen = 0;
    bool stuck = false, staysOnTop = false;
    std::promise<void> closed;
    const std::future<void> closedFuture = closed.get_future();
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (told.isEmpty()) {
        told = box->text();
        staysOnTop = box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) && WhileTheWorkRuns::WaitWindow();
        QObject::connect(box, &QObject::destroyed, [&closed] { closed.set_value(); });
        c.answer(*box);
      } else if (++ticksOpen == 300) {
        stuck = true;
        box->hide();
      }
    });
    answering.start(10);
    bool failed = false, ended = false;
    RunUnderWait(&mainForm, "Архивиране на данните...", [&] {
      failed = fail.AwaitedByTheWork();
      ended = closedFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(told, "Няма място на диска.");
    EXPECT_TRUE(staysOnTop) << "the wait window, on top, covers the box";
    EXPECT_FALSE(stuck) << "the box could not be answered";
    EXPECT_TRUE(ended) << "the box was still open when the work ended";
    EXPECT_TRUE(WaitWindows().isEmpty());
  }
}

namespace {

// A command that runs its work under the wait window when its event comes
// through the application object, as a user's command does.
class CommandUnderWait : public QObject {
 public:
  CommandUnderWait(QWidget* owner, std::function<void()> work) : owner_(owner), work_(std::move(work)) {}
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    RunUnderWait(owner_, "Архивиране на данните...", work_);
    return true;
  }

 private:
  QWidget* owner_;
  std::function<void()> work_;
};

}  // namespace

// A command whose work fails, or whose work's thread cannot start, fails as
// if the work had run on the command's thread: the application's handler
// shows the exception, once the wait window closed.
TEST_F(WaitWindow, AFailedWorkReachesTheApplicationsHandler) {
  const std::system_error noThread(std::make_error_code(std::errc::resource_unavailable_try_again));
  struct Case {
    const char* name;
    WorkThreadStarter starter;
    QString shown;
    bool workRuns;
  };
  const Case cases[] = {
      {"the work throws", {}, "Няма място на диска.", true},
      {"its thread cannot start", [&](std::function<void()>) -> std::thread { throw noThread; },
       QString::fromUtf8(noThread.what()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedAnswerer<WorkThreadStarter> starter(SetWorkThreadStarterForTests, c.starter);
    bool workRan = false;
    CommandUnderWait command(&mainForm, [&] {
      workRan = true;
      throw std::runtime_error("Няма място на диска.");
    });
    std::vector<MessageBoxRecord> boxes;
    qsizetype waitWindowsAtTheBox = -1;
    const ScopedAnswerer<MessageBoxAnswerer> answerer(SetMessageBoxAnswererForTests, [&](const MessageBoxRecord& box) {
      boxes.push_back(box);
      waitWindowsAtTheBox = WaitWindows().size();
      return box.defaultButton;
    });

    QEvent run(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&command, &run));

    EXPECT_EQ(workRan, c.workRuns);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(boxes[0].text, c.shown);
    EXPECT_EQ(waitWindowsAtTheBox, 0) << "it closes before the exception is shown";
    EXPECT_TRUE(WaitWindows().isEmpty());
  }
}

// The application's handler keeps an event handler's exception inside the
// event loop; only a failure of the handler itself (its message box cannot
// be shown) leaves it. Then the work is still awaited and the wait window
// closed before that exception goes on.
TEST_F(WaitWindow, AnExceptionLeavingTheEventHandlingAwaitsTheWork) {
  std::promise<void> boxFailed;
  const ScopedAnswerer<MessageBoxAnswerer> answerer(SetMessageBoxAnswererForTests,
                                                    [&](const MessageBoxRecord&) -> int {
                                                      boxFailed.set_value();
                                                      throw std::bad_alloc();
                                                    });
  ThrowingHandler handler;
  WhileTheWorkRuns post([&] {
    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    return true;
  });
  bool posted = false, workEnded = false;
  // The work ends only once the exception is on its way out of the event
  // handling (or after the time-out, if it never comes).
  const std::future<void> boxFailedFuture = boxFailed.get_future();
  const auto work = [&] {
    posted = post.AwaitedByTheWork();
    boxFailedFuture.wait_for(std::chrono::seconds(20));
    workEnded = true;
  };
  EXPECT_THROW(RunUnderWait(&mainForm, "Архивиране на данните...", work), std::bad_alloc);
  EXPECT_TRUE(posted);
  EXPECT_TRUE(workEnded) << "the work's thread was not awaited";
  EXPECT_TRUE(WaitWindows().isEmpty());
}

// A request to leave the event loops while the work runs waits for the
// work: meanwhile the windows stay open and the wait window is drawn. Then
// the request takes effect: the application's event loop ends with its
// code, and a quit closes the windows.
TEST_F(WaitWindow, ARequestToLeaveTheEventLoopsWaitsForTheWork) {
  struct Case {
    const char* name;
    std::function<void()> request;
    int exitCode;
    bool windowsClose;
  };
  const Case cases[] = {
      {"QCoreApplication::exit", [] { QCoreApplication::exit(3); }, 3, false},
      {"QCoreApplication::quit", [] { QCoreApplication::quit(); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mainForm.show();
    bool openAfterTheRequest = false, mainFormOpenAfterTheWork = false;
    WhileTheWorkRuns request([&] {
      c.request();
      const TFWait* wait = WhileTheWorkRuns::WaitWindow();
      openAfterTheRequest = mainForm.isVisible() && wait && wait->isVisible();
      return true;
    });
    WaitWindowPaints paints;
    bool requested = false, seen = false;
    // Ends the application's event loop if the request was lost.
    QTimer requestLost;
    requestLost.setSingleShot(true);
    QObject::connect(&requestLost, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    QTimer::singleShot(0, [&] {
      RunUnderWait(&mainForm, "Архивиране на данните...", [&] {
        requested = request.AwaitedByTheWork();
        seen = paints.SeenByTheWork();
      });
      mainFormOpenAfterTheWork = mainForm.isVisible();
      requestLost.start(5000);
    });

    EXPECT_EQ(QCoreApplication::exec(), c.exitCode);
    EXPECT_TRUE(requested);
    EXPECT_TRUE(openAfterTheRequest);
    EXPECT_TRUE(seen) << "the window was not painted after the request";
    EXPECT_EQ(paints.paintedLines, QStringList({"Архивиране на данните...", "Моля, почакайте."}));
    EXPECT_EQ(mainFormOpenAfterTheWork, !c.windowsClose);
    EXPECT_TRUE(WaitWindows().isEmpty());
  }
}
