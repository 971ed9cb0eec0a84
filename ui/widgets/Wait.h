#pragma once
// The please-wait window: a non-modal window that stays on top in the
// middle of the screen while a long operation runs, with a caption and two
// lines of text. There is never more than one.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <thread>

class QLabel;

class TFWait : public QDialog {
  Q_OBJECT

 public:
  explicit TFWait(QWidget* owner);

  QLabel* Image;
  QLabel* LblText1;
  QLabel* LblText2;
};

// Closes any wait window and opens a new one owned by `owner`. The caption
// is the main window's unless a non-empty one is given; a given line
// replaces the default text of its label ("Генериране на справка...",
// "Моля, почакайте."). The window is painted before this returns.
void ShowWait(QWidget* owner, const QString& caption = QString(), const std::optional<QString>& line1 = std::nullopt,
              const std::optional<QString>& line2 = std::nullopt);
// Closes the wait window, unless it was shown less than `minimumMs`
// milliseconds ago (0: at once).
void CloseWait(int minimumMs = 0);

// Shows the wait window with the given first line, runs `work` on a thread
// of its own and closes the window when the work ends. Meanwhile the
// window stays drawn, also when it is uncovered, and nothing the user does
// to the windows shown before it acts, so that no command starts and no
// window or menu opens inside the wait: each of those windows is
// disabled (DisabledWindows), so that none of its buttons, tool buttons
// or boxes acts by any way (a press or a toggle by an accessibility client
// included; such a client can still set a field's text, which nothing
// takes up meanwhile, and select a view's item, press a tab or scroll,
// which are given back) and an accessibility client reads them as
// disabled; a popup of theirs that such a client opens (a
// combo box's list, which Qt opens also in a disabled window) is hidden at
// once, its input refused meanwhile; keys, clicks, shortcuts
// and menu keys made to them or to the wait window are dropped (never
// delivered later); a drag over one is refused to its source; and every
// action of theirs is greyed, hidden ones included (a global menu
// triggers one without any widget; GreyedActions). The wait window, and a window that
// opens inside the wait (the application's handler telling of a failure),
// stay enabled, the latter also answerable and shown above the wait
// window. Before the result is shown, each window, widget and action gets
// back its enabled state, and each window its focus and what such a
// client may have changed in it meanwhile but a field's text: each
// field's selection, each item view's current item and selection, each
// tab bar's tab and each scroll bar's value; also when the wait ends by
// an exception. A window
// asked to close meanwhile stays open until the work's result has been
// shown. Nothing ends the wait before the work: a request to leave the
// event loops (QCoreApplication::exit) takes effect once this returns, and
// a request to quit the application (QCoreApplication::quit) is made again
// as soon as the window closed. The work touches no window and shows no
// message: `showResult` shows what it found, once the window closed; then
// each window that was asked to close meanwhile and is still shown closes,
// as it was asked. An exception that the work throws is thrown again here,
// after the window closed, and nothing more is shown or closed; so is a
// failure to start its thread, and an exception that leaves the event
// handling while the work runs (after the work ended).
void RunUnderWait(QWidget* owner, const QString& line1, const std::function<void()>& work,
                  const std::function<void()>& showResult = {});

// Test seam: when set, the work's thread is started by the starter instead
// of std::thread's constructor, so a test can make the start fail as it
// does when the system has no thread to give. Returns the previous one.
using WorkThreadStarter = std::function<std::thread(std::function<void()>)>;
WorkThreadStarter SetWorkThreadStarterForTests(WorkThreadStarter starter);
