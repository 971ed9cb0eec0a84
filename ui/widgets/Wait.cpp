#include "ui/widgets/Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include "core/platform/Clock.h"
#include "ui/kit/Application.h"
#include "ui/kit/NamedControl.h"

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

// While it lives, a window that the user or the window manager asks to
// close stays open: the program window would write its settings while the
// work goes on, and closing the wait window would stop nothing. A request
// to quit the application asks every window to close in the same way, and
// the refusal would cancel it: it is held back instead, and QuitAsked tells
// whether one came.
class CloseRefusal : public QObject {
 public:
  CloseRefusal() { QCoreApplication::instance()->installEventFilter(this); }
  ~CloseRefusal() override { QCoreApplication::instance()->removeEventFilter(this); }
  CloseRefusal(const CloseRefusal&) = delete;
  CloseRefusal& operator=(const CloseRefusal&) = delete;

  bool QuitAsked() const { return quitAsked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
      quitAsked_ = true;
      return true;
    }
    if (event->type() != QEvent::Close || !event->spontaneous()) return false;
    event->ignore();
    return true;
  }

 private:
  bool quitAsked_ = false;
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

  // Handles this thread's events but the user's input until the work has
  // ended, and returns the work's exception, if any. No QEventLoop runs
  // here: QCoreApplication::exit ends every running loop and every later
  // exec() at once, and the windows have to be drawn until the end.
  std::exception_ptr AwaitEnd() {
    while (!ended_.load(std::memory_order_acquire))
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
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

struct WorkEnd {
  std::exception_ptr failure;  // the work's, or why it could not run or be awaited
  bool quitAsked = false;
};

// Runs the work on a thread of its own while this thread goes on painting
// (input excluded).
WorkEnd RunOffThisThread(const std::function<void()>& work) {
  const CloseRefusal refusal;
  WorkEnd end;
  try {
    WorkThread worker(work);
    end.failure = worker.AwaitEnd();
  } catch (...) {
    end.failure = std::current_exception();
  }
  end.quitAsked = refusal.QuitAsked();
  return end;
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

void RunUnderWait(QWidget* owner, const QString& line1, const std::function<void()>& work) {
  ShowWait(owner, QString(), line1);
  const WorkEnd end = RunOffThisThread(work);
  CloseWait(0);
  if (end.quitAsked) QCoreApplication::quit();
  if (end.failure) std::rethrow_exception(end.failure);
}

WorkThreadStarter SetWorkThreadStarterForTests(WorkThreadStarter starter) {
  return std::exchange(workThreadStarterForTests, std::move(starter));
}
