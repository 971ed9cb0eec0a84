// Preloaded into a fresh Contracts process by the fresh start-up benchmark
// (LD_PRELOAD), so that the program itself is timed as it ships. When the
// program's event loop is first idle with its main window shown, the probe
// writes the monotonic clock in nanoseconds and the peak resident memory in
// KiB to the descriptor named by CONTRACTS_PROBE_FD, then ends the process
// at once: its tear-down is not part of the start-up. A modal window shown
// instead (a message box at start-up) is reported by its text.
//
// Idle is GLib's own: an idle source of default-idle priority runs only
// when nothing of higher priority is ready, and Qt's event dispatcher
// delivers posted events, timers and window-system events above it.

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// QtCore's table of tool hooks; the entry at kStartupHook is called at the
// end of QCoreApplication's construction.
extern quintptr qtHookData[];

namespace {

constexpr int kHookDataSize = 1;
constexpr int kStartupHook = 5;
constexpr int kGlibIdlePriority = 200;  // G_PRIORITY_DEFAULT_IDLE
constexpr int kKeepSource = 1;          // G_SOURCE_CONTINUE

using IdleFunction = int (*)(void*);
using AddIdleFunction = unsigned (*)(int priority, IdleFunction, void* data, void (*destroy)(void*));

[[noreturn]] void Report(const std::string& line, int exitCode) {
  const char* fd = std::getenv("CONTRACTS_PROBE_FD");
  if (fd) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = write(std::atoi(fd), text.data(), text.size());
  }
  _exit(exitCode);
}

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

bool MainWindowShown() {
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<const QMainWindow*>(widget) && widget->isVisible()) return true;
  return false;
}

int OnIdle(void*) {
  if (MainWindowShown()) Report(std::to_string(MonotonicNanoseconds()) + " " + std::to_string(PeakResidentKib()), 0);
  if (const QWidget* modal = QApplication::activeModalWidget()) {
    const auto* box = qobject_cast<const QMessageBox*>(modal);
    Report("blocked: " + (box ? box->text() : modal->windowTitle()).toStdString(), 2);
  }
  return kKeepSource;
}

void OnStartup() {
  const auto addIdle = reinterpret_cast<AddIdleFunction>(dlsym(RTLD_DEFAULT, "g_idle_add_full"));
  if (!addIdle) Report("no GLib event loop", 3);
  addIdle(kGlibIdlePriority, OnIdle, nullptr, nullptr);
}

__attribute__((constructor)) void InstallStartupHook() {
  if (qtHookData[kHookDataSize] <= quintptr(kStartupHook)) Report("no start-up hook in this Qt", 3);
  qtHookData[kStartupHook] = reinterpret_cast<quintptr>(&OnStartup);
}

}  // namespace
