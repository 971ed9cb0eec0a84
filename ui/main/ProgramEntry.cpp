#include "ui/main/ProgramEntry.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "core/platform/InstanceLock.h"
#include "ui/kit/Application.h"
#include "ui/kit/MessageBox.h"
#include "ui/main/DataArchiveCommands.h"
#include "ui/main/DialogWiring.h"
#include "ui/main/Main.h"
#include "ui/widgets/Find.h"

namespace {

constexpr char AlreadyRunning[] = "Програмата вече е стартирана.";

// The box, and the same line on the error output, where it can be seen
// when the program was started from a terminal or a script.
void ShowAlreadyRunning() {
  std::fprintf(stderr, "%s\n", AlreadyRunning);
  ShowMessageBox(nullptr, MbFlags::IconInformation, QString::fromUtf8(ProgramCaption), QString::fromUtf8(AlreadyRunning));
}

int RunMainWindow() {
  WireRegisterDialogs();
  const auto main = std::make_unique<TFMain>();
  // Owned by the main window: it stays above it and goes with it.
  FFind = new TFFind(main.get());
  main->show();
  return QApplication::exec();
}

}  // namespace

int RunContracts(const platform::InstanceLock& lock) {
  if (!lock.Held()) {
    ShowAlreadyRunning();
    return 0;
  }
  try {
    if (!FinishInterruptedRestore()) return 1;
    return RunMainWindow();
  } catch (...) {
    Application::ShowHandledException();
  }
  return 0;
}
