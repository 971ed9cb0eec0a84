#include "ui/main/ProgramEntry.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "core/platform/InstanceLock.h"
#include "ui/kit/Application.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"
#include "ui/main/DataArchiveCommands.h"
#include "ui/main/DialogWiring.h"
#include "ui/main/Main.h"
#include "ui/widgets/Find.h"

namespace {

constexpr char AlreadyRunning[] = "Програмата вече е стартирана.";
constexpr char LockFailed[] = "Грешка при заключване на файла";

// The box, and the same line on the error output, where it can be seen
// when the program was started from a terminal or a script.
void ShowAlreadyRunning() {
  std::fprintf(stderr, "%s\n", AlreadyRunning);
  ShowMessageBox(nullptr, MbFlags::IconInformation, QString::fromUtf8(ProgramCaption), QString::fromUtf8(AlreadyRunning));
}

// The lock could not even be tried (a folder that is not the user's alone,
// a link at the lock file's name, a full disk): what stood in the way, in
// the box and on the error output.
void ShowLockFailed(const platform::InstanceLock& lock) {
  const QString path = ToQString(lock.Path());
  const QString reason = ToQString(lock.FailureReason());
  std::fprintf(stderr, "%s %s: %s\n", LockFailed, path.toUtf8().constData(), reason.toUtf8().constData());
  ShowMessageBox(nullptr, MbFlags::Ok | MbFlags::IconError, QString::fromUtf8(ProgramCaption),
                 QString::fromUtf8(LockFailed), path, reason);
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
  if (lock.HeldByAnotherCopy()) {
    ShowAlreadyRunning();
    return 0;
  }
  if (!lock.Held()) {
    ShowLockFailed(lock);
    return 1;
  }
  try {
    if (!FinishInterruptedRestore()) return 1;
    return RunMainWindow();
  } catch (...) {
    Application::ShowHandledException();
  }
  return 0;
}
