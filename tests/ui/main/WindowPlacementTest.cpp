/*
 * Checks FitWindowPlacement against a 1024 x 768 screen using a table of stored placements. Each
 * case fills a DesktopCfg with left, top, width and height, fits it, and compares all four fields
 * with the expected ones. In the table, a width or height below 200, or at or beyond the screen's,
 * becomes the screen size less 100. A window that reaches past an edge is centred on that axis.
 */
#include "ui/main/WindowPlacement.h"

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "support/PackedValue.h"

TEST(WindowPlacement, AStoredPlacementIsFittedToTheScreen) {
  struct Placement { int left, top, width, height; };
  struct Case { const char* name; Placement stored; Placement fitted; };
  // A 1024 x 768 screen.
  const Case cases[] = {
      {"fits as it is", {10, 20, 800, 600}, {10, 20, 800, 600}},
      {"too narrow: screen less 100, then centred as it reaches past the edge", {200, 20, 150, 600}, {50, 20, 924, 600}},
      {"as wide as the screen: screen less 100, in place", {0, 20, 1024, 600}, {0, 20, 924, 600}},
      {"200 pixels are enough", {10, 20, 200, 200}, {10, 20, 200, 200}},
      {"left of the screen: centred", {-5, 20, 800, 600}, {112, 20, 800, 600}},
      {"past the right edge: centred", {300, 20, 800, 600}, {112, 20, 800, 600}},
      {"past the bottom edge: centred", {10, 500, 800, 700}, {10, 34, 800, 700}},
      {"above the screen: centred", {10, -1, 800, 600}, {10, 84, 800, 600}},
      {"too low: screen less 100, centred", {10, 20, 800, 199}, {10, 20, 800, 668}},
      {"taller than the screen", {10, 0, 800, 900}, {10, 0, 800, 668}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopCfg block{};
    block.Left = c.stored.left;
    block.Top = c.stored.top;
    block.Width = c.stored.width;
    block.Height = c.stored.height;
    // Worked case: width 150 becomes 1024 - 100 = 924. Left 200 plus 924 passes 1024, so left
    // becomes (1024 - 924) / 2 = 50. A height of 900 likewise becomes 768 - 100 = 668, and top 0
    // stays.
    FitWindowPlacement(block, 1024, 768);
    EXPECT_EQ(Copied(block.Left), c.fitted.left);
    EXPECT_EQ(Copied(block.Top), c.fitted.top);
    EXPECT_EQ(Copied(block.Width), c.fitted.width);
    EXPECT_EQ(Copied(block.Height), c.fitted.height);
  }
}
