#include "ui/kit/BlockedWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <map>
#include <memory>

#include "ui/kit/GreyedActions.h"
#include "ui/kit/HeldButtons.h"
#include "ui/kit/KeptWindowStates.h"

namespace {

// What a blocked window gives up until it is unblocked, and what it is given
// back then. Its states are kept first, before a held button drops the focus,
// and given back last, once its buttons take the focus again: what an
// accessibility client changed under the dialog (a view's selection, a scroll
// bar's value, a tab) is as before. No code of the program changes a window
// while a dialog blocks it.
struct Blocked {
  explicit Blocked(QWidget& window) : states(window), buttons(window), actions(QList<QPointer<QWidget>>{&window}) {}

  struct States {
    explicit States(const QWidget& window) : kept(window) {}
    ~States() { kept.GiveBack(); }
    States(const States&) = delete;
    States& operator=(const States&) = delete;
    KeptWindowStates kept;
  } states;
  HeldButtons buttons;
  GreyedActions actions;
};

// Qt tells each window when a modal dialog blocks it and when it unblocks
// it, a dialog over a dialog included: the windows under both are blocked
// once, until the last of them closes.
class BlockedWindowCommands : public QObject {
 public:
  explicit BlockedWindowCommands(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked && type != QEvent::Show) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    if (type == QEvent::Show)
      HidePopupOfABlockedWindow(*window);
    else if (type == QEvent::WindowBlocked)
      Grey(*window);
    else
      GiveBack(*window);
    return false;
  }

 private:
  // A window blocked again without an unblocking between (its system
  // window made anew) keeps the actions greyed the first time.
  void Grey(QWidget& window) {
    if (blocked_.count(&window) != 0) return;
    blocked_.emplace(&window, std::make_unique<Blocked>(window));
    connect(&window, &QObject::destroyed, this, [this, gone = &window] { blocked_.erase(gone); });
  }

  // A window whose system window was made anew while it was blocked hears
  // of no unblocking: none is blocked once no modal dialog is up.
  void GiveBack(QWidget& window) {
    if (blocked_.count(&window) != 0) disconnect(&window, &QObject::destroyed, this, nullptr);
    blocked_.erase(&window);
    if (QGuiApplication::modalWindow() != nullptr) return;
    for (const auto& [left, held] : blocked_) disconnect(left, &QObject::destroyed, this, nullptr);
    blocked_.clear();
  }

  // An accessibility client opens a combo box's list by calling the box
  // directly, and such a list is a window of its own that Qt does not
  // block: what the user picks there would act under the dialog. A popup
  // of a blocked window is hidden as soon as it shows (once its showing is
  // over).
  void HidePopupOfABlockedWindow(QWidget& popup) const {
    if (popup.windowType() == Qt::Popup && blocked_.count(OwnerWindow(&popup)) != 0)
      QMetaObject::invokeMethod(&popup, &QWidget::hide, Qt::QueuedConnection);
  }

  std::map<QWidget*, std::unique_ptr<Blocked>> blocked_;
};

}  // namespace

void GreyBlockedWindows(QApplication& application) {
  application.installEventFilter(new BlockedWindowCommands(&application));
}
