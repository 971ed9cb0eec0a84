#pragma once
// What a window that takes no input for a while (disabled behind the wait,
// or blocked by a modal dialog) is given back afterwards. An accessibility
// client changes some things in such a window by calling its widgets
// directly, also where the window is disabled: an item view's selection, a
// scroll bar's value, a tab bar's current tab, a field's selection and
// text. Disabling a window takes its focus, and a field that loses the
// focus drops its selection.

#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

// Keeps the window's focus and, but for a field's text, what such a client
// may change: each field's selection and cursor, each item view's current
// item and selection, each tab bar's current tab and each scroll bar's
// value, of the widgets that the window holds itself (not those of a
// window of its own, nor of a popup).
class KeptWindowStates {
 public:
  explicit KeptWindowStates(const QWidget& window);

  // The focus comes back to the widget that had it, and each of the rest
  // is given back where it differs (the scroll bars after the current
  // items, which scroll their views). A widget gone meanwhile is passed
  // over. Once the window is enabled again: a disabled widget takes no
  // focus.
  void GiveBack() const;

 private:
  QPointer<QWidget> focus_;
  std::vector<std::function<void()>> givingBack_;
};
