#pragma once
// What an accessibility client does to a control, through Qt's
// accessibility interfaces: it reads whether the control is disabled and
// which actions it offers, and presses a button or toggles a check box by
// calling the control directly, without any input event.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QList>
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

}  // namespace accessibility_client
