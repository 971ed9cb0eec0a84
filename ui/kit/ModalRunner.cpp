#include "ui/kit/ModalRunner.h"

#include <QDialog>
#include <utility>

namespace {
ModalRunner runnerForTests;
}

int RunModal(QDialog& dialog) {
  if (!runnerForTests) return dialog.exec();
  dialog.show();
  const int result = runnerForTests(dialog);
  dialog.hide();
  return result;
}

ModalRunner SetModalRunnerForTests(ModalRunner runner) { return std::exchange(runnerForTests, std::move(runner)); }
