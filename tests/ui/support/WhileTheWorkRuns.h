#pragma once
// What happens on the windows' thread while work runs under the wait
// window. A timer of that thread, started before the work, takes a step
// every few milliseconds once the work has begun, until a step says it is
// done; the work waits for that. A step can only run while the work runs
// when the windows' thread is free meanwhile.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "ui/widgets/Wait.h"

class WhileTheWorkRuns : public QObject {
 public:
  // `step` runs on the windows' thread; true when it is done.
  explicit WhileTheWorkRuns(std::function<bool()> step) : step_(std::move(step)), doneFuture_(done_.get_future()) {
    connect(&timer_, &QTimer::timeout, this, &WhileTheWorkRuns::Tick);
    timer_.start(10);
  }

  // Called by the work as it begins: true once the steps are done. The
  // time-out only keeps a thread that never takes them from holding the
  // test for good; later calls give the first one's answer at once.
  bool AwaitedByTheWork() {
    if (!working_.exchange(true)) awaited_ = doneFuture_.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    return awaited_;
  }

  // The wait window that is open, if any.
  static TFWait* WaitWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<TFWait*>(widget)) return wait;
    return nullptr;
  }

 private:
  void Tick() {
    if (!working_ || stepsDone_) return;
    stepsDone_ = step_();
    if (stepsDone_) done_.set_value();
  }

  std::function<bool()> step_;
  std::atomic<bool> working_ = false;
  bool awaited_ = false;  // the work's own
  bool stepsDone_ = false;
  std::promise<void> done_;
  std::future<void> doneFuture_;
  QTimer timer_;
};

// Runs the call when a posted event of its own comes: as the wait window
// shows, when it is posted before the wait.
class OnPostedEvent : public QObject {
 public:
  explicit OnPostedEvent(std::function<void()> call) : call_(std::move(call)) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    call_();
    return true;
  }

 private:
  std::function<void()> call_;
};

// The wait window painted while the work runs: each step asks it to paint
// again, as a window manager does when the window is mapped late or
// uncovered, until both its lines were painted since the work began.
class WaitWindowPaints : public QObject {
 public:
  WaitWindowPaints() { QApplication::instance()->installEventFilter(this); }
  ~WaitWindowPaints() override { QApplication::instance()->removeEventFilter(this); }
  WaitWindowPaints(const WaitWindowPaints&) = delete;
  WaitWindowPaints& operator=(const WaitWindowPaints&) = delete;

  // Called by the work: true once both lines were painted (as
  // WhileTheWorkRuns::AwaitedByTheWork).
  bool SeenByTheWork() { return steps_.AwaitedByTheWork(); }

  // The texts of the lines painted while the work ran, in the order first
  // painted.
  QStringList paintedLines;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!uncovering_ || event->type() != QEvent::Paint || paintedLabels_.contains(watched)) return false;
    const TFWait* wait = qobject_cast<TFWait*>(watched->parent());
    if (!wait || (watched != wait->LblText1 && watched != wait->LblText2)) return false;
    paintedLabels_ << watched;
    paintedLines << static_cast<QLabel*>(watched)->text();
    return false;
  }

 private:
  bool Uncover() {
    uncovering_ = true;
    if (TFWait* wait = WhileTheWorkRuns::WaitWindow()) wait->update();
    return paintedLabels_.size() == 2;
  }

  bool uncovering_ = false;
  QList<QObject*> paintedLabels_;
  WhileTheWorkRuns steps_{[this] { return Uncover(); }};
};
