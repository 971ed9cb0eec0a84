// The updater. It runs beside the new program file, has no single-instance
// lock and takes no command line.
#include "ui/kit/Application.h"
#include "updater/Main.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  return RunSetup();
}
