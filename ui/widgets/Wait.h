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
// acts: keys, clicks, shortcuts and menu keys made to any window are
// dropped (never delivered later), a drag over one is refused to its
// source, and every action of those windows is disabled, hidden ones
// included (a global menu or an accessibility client triggers it without
// any input), so that no command starts and no window or menu opens inside
// the wait. Each action gets its own enabled flag back before the result
// is shown, also when the wait ends by an exception. A window asked to
// close meanwhile stays open until the work's result has been shown.
// Nothing ends the wait before the work: a request to leave the event
// loops (QCoreApplication::exit) takes effect once this returns, and a
// request to quit the application (QCoreApplication::quit) is made again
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
