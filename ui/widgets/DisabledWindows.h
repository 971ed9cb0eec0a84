#pragma once
// The windows behind the wait, disabled while it lasts and given back as
// they were.

#include <QList>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

// The steps that put back what a guard changed. Each is added before its
// change is made and they run in reverse order when the guard goes, also
// when its constructor stops half-way: the steps are a member of their own.
class RestoringSteps {
 public:
  RestoringSteps() = default;
  ~RestoringSteps();
  RestoringSteps(const RestoringSteps&) = delete;
  RestoringSteps& operator=(const RestoringSteps&) = delete;

  void Add(std::function<void()> step);

 private:
  std::vector<std::function<void()>> steps_;
};

// While it lives, each of the windows is disabled: an accessibility
// client presses a button or toggles a box by calling it directly, with
// no input event that could be dropped, and no control of a disabled
// window acts that way, nor by any other; such a client reads them as
// disabled too. A window made later (the wait
// window, a message box telling of a failure) stays enabled, although its
// owner is disabled: Qt disables a child window with its owner only when
// it exists as the owner is disabled.
//
// Such a client can still change, in a disabled window, an item view's
// selection, a scroll bar's value, a tab bar's current tab, and a field's
// selection and text. When this goes, each window and widget is as it
// was: one disabled before, in itself or through a parent, stays so (Qt
// keeps the two apart); then each window's focus, which disabling takes
// away, is given back, and so is what such a client changed, but for a
// field's text (KeptWindowStates).
class DisabledWindows {
 public:
  explicit DisabledWindows(const QList<QPointer<QWidget>>& windows);

 private:
  void Disable(QWidget& window);

  RestoringSteps restoring_;
};
