#include "ui/widgets/Wait.h"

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
#include <cstdint>
#include <exception>
#include <thread>

#include "core/platform/Clock.h"
#include "ui/kit/Application.h"
#include "ui/kit/NamedControl.h"

namespace {

// Its owner may take it along when it closes first.
QPointer<TFWait> waitWindow;
int64_t shownAtMs = 0;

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
// work goes on, and closing the wait window would stop nothing.
class CloseRefusal : public QObject {
 public:
  CloseRefusal() { QCoreApplication::instance()->installEventFilter(this); }
  ~CloseRefusal() override { QCoreApplication::instance()->removeEventFilter(this); }
  CloseRefusal(const CloseRefusal&) = delete;
  CloseRefusal& operator=(const CloseRefusal&) = delete;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close || !event->spontaneous()) return false;
    event->ignore();
    return true;
  }
};

// Runs the work on a thread of its own while this thread goes on painting
// (input excluded); the work's exception, if any, is returned.
std::exception_ptr RunOffThisThread(const std::function<void()>& work) {
  std::exception_ptr failure;
  const CloseRefusal refusal;
  QEventLoop loop;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  return failure;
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
  const std::exception_ptr failure = RunOffThisThread(work);
  CloseWait(0);
  if (failure) std::rethrow_exception(failure);
}
