/*
 * Gives every modal dialog a dialog's border, then runs it with exec or, when a test has set a
 * runner, shows it without a modal loop and lets that runner drive it.
 */
#include "ui/kit/ModalRunner.h"

#include <QDialog>
#include <utility>

namespace {

ModalRunner runnerForTests;

// Whatever the window was made with; staying on top is kept.
void UseDialogBorder(QDialog& dialog) {
  constexpr Qt::WindowFlags border = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  const Qt::WindowFlags flags = border | (dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  // setWindowFlags hides a window that is shown, so the flags are set only when they differ.
  if (dialog.windowFlags() != flags) dialog.setWindowFlags(flags);
}

}  // namespace

int RunModal(QDialog& dialog) {
  UseDialogBorder(dialog);
  if (!runnerForTests) return dialog.exec();
  dialog.show();
  const int result = runnerForTests(dialog);
  dialog.hide();
  return result;
}

ModalRunner SetModalRunnerForTests(ModalRunner runner) { return std::exchange(runnerForTests, std::move(runner)); }
