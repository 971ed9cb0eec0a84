#include "ui/widgets/Wait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include "core/platform/Clock.h"
#include "ui/kit/Application.h"
#include "ui/kit/GreyedActions.h"
#include "ui/kit/NamedControl.h"
#include "ui/widgets/DisabledWindows.h"

namespace {

// Its owner may take it along when it closes first.
QPointer<TFWait> waitWindow;
int64_t shownAtMs = 0;
WorkThreadStarter workThreadStarterForTests;

QLabel* BoldLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = NewControl<QLabel>(name, text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->geometry().center());
  window.move(frame.topLeft());
}

// Whether the event is the user's input: keys, the mouse, the wheel,
// touch, as the window system reports them to a window, and what Qt passes
// on in events of its own, not marked as the window system's: before any
// window receives a key, Qt asks the window whether it takes the key
// itself (ShortcutOverride), else hands the shortcut (a command's keys, a
// menu's Alt+letter, a label's mnemonic) to its action or widget; an input
// method hands its text straight to the focused field. A drag and its drop
// (IsDragOrDrop) are input too, but answered otherwise.
bool IsUserInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod: return true;
    default: return event->spontaneous() && event->isInputEvent();
  }
}

// A drag over a window, or its drop, from this program or another. What
// the window answers goes back to the drag's source: a source that is
// told its data were taken, with the action it proposed, deletes them when
// that action is a move.
bool IsDragOrDrop(const QEvent* event) {
  const QEvent::Type type = event->type();
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// The window of the object an event is for (a widget, or the system window
// that carries one); none for anything else, such as an action.
QWidget* WindowOf(QObject* watched) {
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window();
  if (const auto* systemWindow = qobject_cast<QWindow*>(watched)) {
    for (QWidget* topLevel : QApplication::topLevelWidgets())
      if (topLevel->windowHandle() == systemWindow) return topLevel;
  }
  return nullptr;
}

QList<QPointer<QWidget>> ShownWindows() {
  QList<QPointer<QWidget>> shown;
  for (QWidget* topLevel : QApplication::topLevelWidgets())
    if (topLevel->isVisible()) shown << topLevel;
  return shown;
}

// While it lives, the user's input to the windows shown when the wait
// began, and to the wait window, is refused; the refused requests to close
// a window or to quit are remembered, to be made once the wait is over.
class WaitRefusals : public QObject {
 public:
  explicit WaitRefusals(const QList<QPointer<QWidget>>& shownBefore) : shownBefore_(shownBefore) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~WaitRefusals() override { QCoreApplication::instance()->removeEventFilter(this); }
  WaitRefusals(const WaitRefusals&) = delete;
  WaitRefusals& operator=(const WaitRefusals&) = delete;

  bool QuitAsked() const { return quitAsked_; }
  const QList<QPointer<QWidget>>& CloseAsked() const { return closeAsked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) return HoldBackQuit();
    if (event->type() == QEvent::Show) return ShowInItsPlace(watched);
    const bool dragOrDrop = IsDragOrDrop(event);
    const bool spontaneousClose = event->type() == QEvent::Close && event->spontaneous();
    if ((!dragOrDrop && !spontaneousClose && !IsUserInput(event)) || OpenedInsideTheWait(watched)) return false;
    if (dragOrDrop) return RefuseDrag(static_cast<QDropEvent*>(event));
    if (spontaneousClose) return PostponeClose(watched, event);
    return DropInput(event);
  }

 private:
  // A request to quit the application asks every window to close, and the
  // refusal of those closes would cancel it: it is held back instead.
  bool HoldBackQuit() {
    quitAsked_ = true;
    return true;
  }

  // A window that opens inside the wait (no input opens one: the
  // application's handler tells of a failure in one) is left alone, so
  // that the user can answer and close it and the wait goes on. The wait
  // window itself is refused as the windows shown before, and so is a
  // popup of theirs (OfAWindowShownBefore).
  bool OpenedInsideTheWait(QObject* watched) const {
    QWidget* window = WindowOf(watched);
    return window && !qobject_cast<TFWait*>(window) && !OfAWindowShownBefore(*window);
  }

  // A popup (a combo box's list, a menu) belongs to the window of the
  // widget that opened it.
  bool OfAWindowShownBefore(QWidget& window) const { return shownBefore_.contains(OwnerWindow(&window)); }

  // An accessibility client opens a combo box's list by calling the box
  // directly, also in a disabled window, and such a list is a window of
  // its own, enabled as it is made inside the wait. A popup of a window
  // shown before the wait is hidden as soon as it shows (once its showing
  // is over; a close would come as the window system's, which the wait
  // refuses); meanwhile its input is refused as theirs.
  static void HideOpenedPopup(QWidget& popup) { QMetaObject::invokeMethod(&popup, &QWidget::hide, Qt::QueuedConnection); }

  // A window that opens inside the wait would lie under the wait window,
  // which stays on top: its buttons could not be clicked. It stays on top
  // too, above the wait window as the later one, until it closes. Set as
  // it shows, before the window system maps it.
  static void KeepAboveTheWaitWindow(QWidget& window) {
    if (QWindow* systemWindow = window.windowHandle()) systemWindow->setFlag(Qt::WindowStaysOnTopHint);
  }

  bool ShowInItsPlace(QObject* watched) const {
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup && OfAWindowShownBefore(*window)) HideOpenedPopup(*window);
    if ((type == Qt::Dialog || type == Qt::Window) && OpenedInsideTheWait(window)) KeepAboveTheWaitWindow(*window);
    return false;
  }

  // The source keeps its data, and the drop changes nothing: refused, the
  // drag is neither taken nor has an action for the source to carry out.
  static bool RefuseDrag(QDropEvent* drag) {
    drag->setDropAction(Qt::IgnoreAction);
    drag->ignore();
    return true;
  }

  // A window that the user or the window manager asks to close stays open:
  // the program window would write its settings while the work goes on,
  // and closing the wait window would stop nothing. The request to close a
  // window shown before the wait (the event for the window itself, or for
  // the system window that carries it) is remembered.
  bool PostponeClose(QObject* watched, QEvent* close) {
    QWidget* window = WindowOf(watched);
    const bool itself = window == watched || (window && window->windowHandle() == watched);
    if (itself && shownBefore_.contains(window) && !closeAsked_.contains(window)) closeAsked_ << window;
    close->ignore();
    return true;
  }

  // Taken and dropped, never delivered later: a key typed meanwhile would
  // otherwise reach the focused field once the wait ends, and an Esc or
  // Enter act on the dialog behind it. A shortcut or a menu key would start
  // its command inside the wait, and a dialog that it opened would hold the
  // wait open for good, its own keys dropped: a window that takes every key
  // itself (an accepted ShortcutOverride) looks for no shortcut, and a
  // shortcut on its way is dropped.
  static bool DropInput(QEvent* input) {
    input->accept();
    return true;
  }

  const QList<QPointer<QWidget>> shownBefore_;
  bool quitAsked_ = false;
  QList<QPointer<QWidget>> closeAsked_;
};

std::thread StartThread(std::function<void()> body) {
  return workThreadStarterForTests ? workThreadStarterForTests(std::move(body)) : std::thread(std::move(body));
}

// The thread that runs the work. It is joined on every way out, also when
// an exception leaves this thread's event handling while the work runs.
class WorkThread {
 public:
  explicit WorkThread(const std::function<void()>& work)
      : dispatcher_(QAbstractEventDispatcher::instance()), thread_(StartThread([this, &work] { Run(work); })) {}
  ~WorkThread() { thread_.join(); }
  WorkThread(const WorkThread&) = delete;
  WorkThread& operator=(const WorkThread&) = delete;

  // Handles this thread's events until the work has ended (the user's
  // input among them, which WaitRefusals drops), then those that came
  // meanwhile, and returns the work's exception, if any. No QEventLoop
  // runs here: QCoreApplication::exit ends every running loop and every
  // later exec() at once, and the windows have to be drawn until the end.
  std::exception_ptr AwaitEnd() {
    while (!ended_.load(std::memory_order_acquire)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return failure_;
  }

 private:
  void Run(const std::function<void()>& work) {
    try {
      work();
    } catch (...) {
      failure_ = std::current_exception();
    }
    ended_.store(true, std::memory_order_release);
    dispatcher_->wakeUp();
  }

  QAbstractEventDispatcher* dispatcher_;
  std::exception_ptr failure_;
  std::atomic<bool> ended_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

// Runs the work on a thread of its own while this thread goes on handling
// its events, the windows' painting among them, and returns the work's
// exception, or why it could not run or be awaited.
std::exception_ptr RunOffThisThread(const std::function<void()>& work) {
  try {
    WorkThread worker(work);
    return worker.AwaitEnd();
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace

TFWait::TFWait(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("FWait");
  setModal(false);
  setMinimumWidth(320);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  Image = NewControl<QLabel>("Image", this);
  Image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
  Image->setFixedSize(iconSize, iconSize);
  LblText1 = BoldLabel("Генериране на справка...", "LblText1", this);
  LblText2 = BoldLabel("Моля, почакайте.", "LblText2", this);
  auto* lines = new QVBoxLayout;
  lines->addWidget(LblText1);
  lines->addWidget(LblText2);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 24, 16);
  row->setSpacing(16);
  row->addWidget(Image, 0, Qt::AlignTop);
  row->addLayout(lines, 1);
}

void ShowWait(QWidget* owner, const QString& caption, const std::optional<QString>& line1,
              const std::optional<QString>& line2) {
  CloseWait(0);
  waitWindow = new TFWait(owner);
  if (const QWidget* mainForm = Application::MainForm()) waitWindow->setWindowTitle(mainForm->windowTitle());
  if (!caption.isEmpty()) waitWindow->setWindowTitle(caption);
  if (line1) waitWindow->LblText1->setText(*line1);
  if (line2) waitWindow->LblText2->setText(*line2);
  waitWindow->adjustSize();
  CentreOnScreen(*waitWindow);
  shownAtMs = platform::TickCountMs();
  waitWindow->show();
  // Let the window appear and paint before the caller's work begins (user
  // input waits).
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  waitWindow->repaint();
}

void CloseWait(int minimumMs) {
  if (!waitWindow) return;
  if (minimumMs != 0 && platform::TickCountMs() - shownAtMs < minimumMs) return;
  delete waitWindow.data();
}

void RunUnderWait(QWidget* owner, const QString& line1, const std::function<void()>& work,
                  const std::function<void()>& showResult) {
  std::exception_ptr failure;
  bool quitAsked = false;
  QList<QPointer<QWidget>> closeAsked;
  {
    // From before the wait window shows: the events handled while it shows
    // may bring a close, a drag or a trigger too, and a window disabled once
    // the wait window exists would take it along. The windows are disabled
    // first, so that their focus is kept before a greyed action's speed
    // button gives it away, and enabled last.
    const QList<QPointer<QWidget>> shownBefore = ShownWindows();
    const DisabledWindows disabledWindows(shownBefore);
    const GreyedActions greyedActions(shownBefore);
    const WaitRefusals refusals(shownBefore);
    ShowWait(owner, QString(), line1);
    failure = RunOffThisThread(work);
    quitAsked = refusals.QuitAsked();
    closeAsked = refusals.CloseAsked();
  }
  CloseWait(0);
  if (quitAsked) QCoreApplication::quit();
  if (failure) std::rethrow_exception(failure);
  if (showResult) showResult();
  for (const QPointer<QWidget>& window : closeAsked)
    if (window && window->isVisible()) window->close();
}

WorkThreadStarter SetWorkThreadStarterForTests(WorkThreadStarter starter) {
  return std::exchange(workThreadStarterForTests, std::move(starter));
}
