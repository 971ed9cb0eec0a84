#pragma once
// Holding the buttons of a window disabled for a while. An accessibility
// client presses a button, or toggles a check box or a radio button, by
// calling it directly, without any input event that could be refused, and
// only a disabled button ignores that. A window that a modal dialog blocks
// has its buttons held so, and its actions greyed apart (GreyedActions).

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// While it lives, every enabled button that the window holds itself (not
// one of a window of its own), shown or not, is disabled and shown greyed.
// Each keeps its own flag meanwhile, and the program may set it as ever: a
// button that the program enables meanwhile stays disabled, one that it
// disables stays so; when this goes, each is enabled or disabled by its
// own flag again, as its parent allows. A button with the focus drops it,
// passing it to no other widget: it is the caller's to give it back
// (KeptWindowStates).
class HeldButtons : public QObject {
 public:
  explicit HeldButtons(QWidget& window);
  ~HeldButtons() override;
  HeldButtons(const HeldButtons&) = delete;
  HeldButtons& operator=(const HeldButtons&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QAbstractButton>> watched_;
};
