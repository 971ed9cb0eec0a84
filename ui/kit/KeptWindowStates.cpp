#include "ui/kit/KeptWindowStates.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTabBar>
#include <QWidget>

namespace {

using Step = std::function<void()>;

// The widgets of the kind that the window holds itself: not those of a
// window of its own, nor of a popup (a combo box's list, which takes the
// box's value each time it opens).
template <class Widget>
QList<Widget*> WidgetsOf(const QWidget& window) {
  QList<Widget*> found;
  for (Widget* widget : window.findChildren<Widget*>())
    if (widget->window() == &window) found << widget;
  return found;
}

// What a field shows selected, and where its cursor stands: a field that
// loses the focus drops its selection, and a window enabled again gives
// its first field the focus for a moment.
Step KeepSelection(QLineEdit& field) {
  return [field = QPointer<QLineEdit>(&field), cursor = field.cursorPosition(), start = field.selectionStart(),
          length = field.selectionLength()] {
    if (!field || (field->cursorPosition() == cursor && field->selectionStart() == start &&
                   field->selectionLength() == length))
      return;
    if (length == 0) field->setCursorPosition(cursor);
    // The cursor stays at the end it stood at.
    else if (cursor == start) field->setSelection(start + length, -length);
    else field->setSelection(start, length);
  };
}

// An item view's current item and selection: a client's toggle of an item
// (of the register tree, of a list) selects it, also in a disabled window.
Step KeepSelection(QAbstractItemView& view) {
  QItemSelectionModel* model = view.selectionModel();
  if (!model) return [] {};
  return [model = QPointer<QItemSelectionModel>(model), current = QPersistentModelIndex(model->currentIndex()),
          selection = model->selection()] {
    if (!model) return;
    if (current != model->currentIndex()) model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (model->selection() != selection) model->select(selection, QItemSelectionModel::ClearAndSelect);
  };
}

// A client's press of a tab shows its page, also in a disabled window.
Step KeepCurrentTab(QTabBar& tabs) {
  return [tabs = QPointer<QTabBar>(&tabs), index = tabs.currentIndex()] {
    if (tabs && tabs->currentIndex() != index) tabs->setCurrentIndex(index);
  };
}

// A client sets a scroll bar's value, also in a disabled window.
Step KeepValue(QAbstractSlider& bar) {
  return [bar = QPointer<QAbstractSlider>(&bar), value = bar.value()] {
    if (bar && bar->value() != value) bar->setValue(value);
  };
}

}  // namespace

KeptWindowStates::KeptWindowStates(const QWidget& window) : focus_(window.focusWidget()) {
  for (QLineEdit* field : WidgetsOf<QLineEdit>(window)) givingBack_.push_back(KeepSelection(*field));
  for (QAbstractItemView* view : WidgetsOf<QAbstractItemView>(window)) givingBack_.push_back(KeepSelection(*view));
  for (QTabBar* tabs : WidgetsOf<QTabBar>(window)) givingBack_.push_back(KeepCurrentTab(*tabs));
  // Last: a view scrolls to its current item.
  for (QAbstractSlider* bar : WidgetsOf<QAbstractSlider>(window)) givingBack_.push_back(KeepValue(*bar));
}

void KeptWindowStates::GiveBack() const {
  if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  for (const Step& step : givingBack_) step();
}
