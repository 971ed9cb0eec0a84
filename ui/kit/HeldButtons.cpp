#include "ui/kit/HeldButtons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

namespace {

// Disabled as a parent disables it: Qt keeps a widget's own flag (what the
// program's setEnabled last said) apart from its state, and the flag is
// left as the program set it. So a disable by the program meanwhile shows
// in the flag, and an enable (the button's, or its parent's) enables the
// button, which is held again at once (HeldButtons::eventFilter). A
// disabled button passes its focus on to the next widget, a field whose
// leaving the program takes up: a button with the focus drops it first.
void Hold(QAbstractButton& button) {
  if (button.window()->focusWidget() == &button) button.clearFocus();
  button.setEnabled(false);
  button.setAttribute(Qt::WA_ForceDisabled, false);
}

}  // namespace

// Every button is watched, the disabled ones too: the program may enable
// one meanwhile.
HeldButtons::HeldButtons(QWidget& window) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->window() != &window) continue;
    watched_ << button;
    if (button->isEnabled()) Hold(*button);
    button->installEventFilter(this);
  }
}

// A button whose own flag is not set is enabled again, unless its parent
// keeps it disabled; one never held stays as it is.
HeldButtons::~HeldButtons() {
  for (const QPointer<QAbstractButton>& button : watched_) {
    if (!button) continue;
    button->removeEventFilter(this);
    if (!button->testAttribute(Qt::WA_ForceDisabled)) button->setEnabled(true);
  }
}

bool HeldButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    auto* button = static_cast<QAbstractButton*>(watched);
    if (button->isEnabled()) Hold(*button);
  }
  return false;
}
