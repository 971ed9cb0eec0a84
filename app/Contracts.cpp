// The main program.
#include "core/platform/InstanceLock.h"
#include "ui/kit/Application.h"
#include "ui/main/ProgramEntry.h"

// Runs the main program with the single-instance lock held.
int main(int argc, char** argv) {
  // Made before the application, so it is destroyed after it; RunContracts receives it.
  const platform::InstanceLock lock;
  Application application(argc, argv);
  return RunContracts(lock);
}
