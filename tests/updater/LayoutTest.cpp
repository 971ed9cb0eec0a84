// The updater's window at its minimum size: no two visible controls
// overlap, none sticks out, no text is cut.

#include <gtest/gtest.h>

#include "support/TestFolder.h"
#include "ui/support/LayoutCheck.h"
#include "updater/Main.h"

TEST(UpdaterLayout, FitsItsControlsAtItsMinimumSize) {
  TestFolder folder;
  TFMain window;
  const QStringList faults = FindLayoutFaults(window);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
