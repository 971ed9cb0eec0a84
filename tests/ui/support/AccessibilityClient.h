#pragma once
// What an accessibility client does to a control, through Qt's
// accessibility interfaces: it reads whether the control is disabled and
// which actions it offers, presses a button, a menu's item or a tab,
// toggles a check box or a view's item and sets a scroll bar's value by
// calling the control directly, without any input event.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace accessibility_client {

// A check box is toggled, any other button pressed.
inline QString ActionOn(QWidget* control) {
  return qobject_cast<QCheckBox*>(control) ? QAccessibleActionInterface::toggleAction()
                                           : QAccessibleActionInterface::pressAction();
}

inline bool ReadsDisabled(QWidget* control) {
  const QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
  return found && found->state().disabled;
}

// Whether the control offers the client its press or toggle.
inline bool OffersItsAction(QWidget* control) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
  QAccessibleActionInterface* actions = found ? found->actionInterface() : nullptr;
  return actions && actions->actionNames().contains(ActionOn(control));
}

// Presses or toggles the control, whatever it offers. A press clicks a
// push button only after a short animation, as the user sees it (a tenth
// of a second): its click is due within ClickDueMs.
inline void Act(QWidget* control) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
  if (QAccessibleActionInterface* actions = found ? found->actionInterface() : nullptr)
    actions->doAction(ActionOn(control));
}

// Opens a combo box's list, as a client does whatever the box's state.
inline void ShowList(QWidget* combo) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(combo);
  if (QAccessibleActionInterface* actions = found ? found->actionInterface() : nullptr)
    actions->doAction(QAccessibleActionInterface::showMenuAction());
}

// Presses a menu's item, as a client does through the menu it reads: the
// item triggers its action, unless it is disabled. False when no menu
// shows the action.
inline bool PressMenuItem(QAction* action) {
  for (QObject* shownBy : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(shownBy);
    QAccessibleInterface* items = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    for (int i = 0; items && i < items->childCount(); ++i) {
      QAccessibleInterface* item = items->child(i);
      if (item->object() != action || !item->actionInterface()) continue;
      item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      return true;
    }
  }
  return false;
}

// Toggles an item of a view (a tree's row, a list's item), as a client
// does: the item is selected, or unselected when it was.
inline void ToggleItem(QWidget* view, int row) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* table = found ? found->tableInterface() : nullptr;
  QAccessibleInterface* item = table ? table->cellAt(row, 0) : nullptr;
  if (QAccessibleActionInterface* actions = item ? item->actionInterface() : nullptr)
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

// Presses a tab of a tab bar, as a client does.
inline void PressTab(QWidget* tabBar, int index) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(tabBar);
  QAccessibleInterface* tab = found ? found->child(index) : nullptr;
  if (QAccessibleActionInterface* actions = tab ? tab->actionInterface() : nullptr)
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Sets a control's value (a scroll bar's), as a client does.
inline void SetValue(QWidget* control, int value) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
  if (QAccessibleValueInterface* values = found ? found->valueInterface() : nullptr) values->setCurrentValue(value);
}

inline constexpr int ClickDueMs = 400;

// What the client read of the controls as it acted on each in turn.
struct ClientReading {
  bool allDisabled = true;
  bool anyActionOffered = false;
};
inline ClientReading ReadAndAct(const QList<QWidget*>& controls) {
  ClientReading reading;
  for (QWidget* control : controls) {
    reading.allDisabled = reading.allDisabled && ReadsDisabled(control);
    reading.anyActionOffered = reading.anyActionOffered || OffersItsAction(control);
    Act(control);
  }
  return reading;
}

// Tells when the clicks of the presses made as it was created are due.
class ClicksDue {
 public:
  ClicksDue() { since_.start(); }
  bool Now() const { return since_.elapsed() > ClickDueMs; }

 private:
  QElapsedTimer since_;
};

// Presses or toggles each control, then lets the presses' clicks come due.
inline void ActOnEachAndWait(const QList<QWidget*>& controls) {
  for (QWidget* control : controls) Act(control);
  const ClicksDue due;
  while (!due.Now()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace accessibility_client
