/*
 * Disables a set of windows for the guard's lifetime and records, before each change, a step that
 * undoes it. RestoringSteps runs those steps newest first when the guard is destroyed.
 */
#include "ui/widgets/DisabledWindows.h"

#include <QWidget>
#include <memory>
#include <utility>

#include "ui/kit/KeptWindowStates.h"

RestoringSteps::~RestoringSteps() {
  // Running in reverse re-enables the windows before their kept states, focus among them, are
  // given back.
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) (*step)();
}

void RestoringSteps::Add(std::function<void()> step) { steps_.push_back(std::move(step)); }

DisabledWindows::DisabledWindows(const QList<QPointer<QWidget>>& windows) {
  // All first: disabling one window takes the focus of the windows it owns.
  for (const QPointer<QWidget>& window : windows)
    if (window && window->isEnabled())
      restoring_.Add([kept = std::make_shared<const KeptWindowStates>(*window)] { kept->GiveBack(); });
  for (const QPointer<QWidget>& window : windows)
    if (window && window->isEnabled()) Disable(*window);
}

void DisabledWindows::Disable(QWidget& window) {
  // The QPointer lets a window destroyed in the meantime be skipped.
  restoring_.Add([window = QPointer<QWidget>(&window)] {
    if (window) window->setEnabled(true);
  });
  window.setEnabled(false);
}
