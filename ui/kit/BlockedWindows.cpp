#include "ui/kit/BlockedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <map>
#include <memory>

#include "ui/kit/GreyedActions.h"

namespace {

// Qt tells each window when a modal dialog blocks it and when it unblocks
// it, a dialog over a dialog included: the windows under both are blocked
// once, until the last of them closes.
class BlockedWindowActions : public QObject {
 public:
  explicit BlockedWindowActions(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    if (type == QEvent::WindowBlocked)
      Grey(*window);
    else
      GiveBack(*window);
    return false;
  }

 private:
  // A window blocked again without an unblocking between (its system
  // window made anew) keeps the actions greyed the first time.
  void Grey(QWidget& window) {
    if (greyed_.count(&window) != 0) return;
    greyed_.emplace(&window, std::make_unique<GreyedActions>(QList<QPointer<QWidget>>{&window}));
    connect(&window, &QObject::destroyed, this, [this, gone = &window] { greyed_.erase(gone); });
  }

  // A window whose system window was made anew while it was blocked hears
  // of no unblocking: none is blocked once no modal dialog is up.
  void GiveBack(QWidget& window) {
    if (greyed_.count(&window) != 0) disconnect(&window, &QObject::destroyed, this, nullptr);
    greyed_.erase(&window);
    if (QGuiApplication::modalWindow() != nullptr) return;
    for (const auto& [left, actions] : greyed_) disconnect(left, &QObject::destroyed, this, nullptr);
    greyed_.clear();
  }

  std::map<QWidget*, std::unique_ptr<GreyedActions>> greyed_;
};

}  // namespace

void GreyActionsOfBlockedWindows(QApplication& application) {
  application.installEventFilter(new BlockedWindowActions(&application));
}
