/*
 * Checks wheel scrolling and font setting on a shown StringGrid with 100 data rows of height 20,
 * sized 300 by 250 so that only some rows fit. The fixture waits until the window is exposed and
 * then reads the number of visible rows, which the expected scroll limits depend on.
 */
#include "ui/widgets/GridWidget.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include "ui/kit/StringGrid.h"

namespace {

class ShownGrid : public testing::Test {
 protected:
  void SetUp() override {
    grid.Data().SetRowCount(101);
    grid.Data().SetDefaultRowHeight(20);
    grid.resize(300, 250);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    shown = grid.VisibleRowCount();
    ASSERT_GT(shown, 3);
  }
  StringGrid grid;
  int shown = 0;
};

}  // namespace

TEST_F(ShownGrid, TheWheelMovesByUpToThreeRows) {
  struct Case {
    const char* name;
    bool down;
    int topBefore;
    int topAfter;
  };
  // lastTop is the highest top row that still shows row 100. With 10 rows visible it is 91.
  const int lastTop = 101 - shown;
  // A wheel step moves three rows and is clamped to row 1 at the top and to lastTop at the bottom.
  const Case cases[] = {
      {"down", true, 1, 4},
      {"down near the end", true, lastTop - 1, lastTop},
      {"down at the end", true, lastTop, lastTop},
      {"up", false, 10, 7},
      {"up near the top", false, 2, 1},
      {"up at the top", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.Data().SetTopRow(c.topBefore);
    ASSERT_EQ(grid.Data().TopRow(), c.topBefore);
    bool handled = false;
    if (c.down)
      GridWheelDown(grid, handled);
    else
      GridWheelUp(grid, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(grid.Data().TopRow(), c.topAfter);
  }
}

TEST_F(ShownGrid, SetGridFontSetsTheStyleAndTheRowHeight) {
  SetGridFont(grid, "DejaVu Sans", 12, true, false);
  const QFont font = grid.font();
  EXPECT_EQ(font.family(), "DejaVu Sans");
  EXPECT_EQ(font.pointSize(), 12);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_FALSE(font.underline());
  const int height = QFontMetrics(font).height() + 5;
  EXPECT_EQ(grid.Data().DefaultRowHeight(), height);
  EXPECT_EQ(grid.Data().RowHeight(50), height);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(10), height + 1);
}
