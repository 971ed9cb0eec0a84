/*
 * Checks StringGrid, a Qt table view over the GridData it owns. The fixed row and column are drawn
 * as the horizontal and vertical headers. The model therefore holds only data cells, and model
 * index (r,c) is grid cell (c+1,r+1). The ShownGrid fixture shows a small grid and clicks cells on
 * whichever child widget covers them. The tests cover painting through OnDrawCell, hit testing,
 * hidden columns, vetoed moves, mouse presses, editing, size changes, focus, the wheel and a
 * 100,000-row grid.
 */
#include "ui/kit/StringGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/Cp1251.h"
#include "ui/kit/Gdi.h"

namespace {

// A shown grid of three columns and four rows, one fixed of each, with
// Bulgarian texts: "№" / "Име" / "Сума" over three numbered rows.
class ShownGrid : public testing::Test {
 protected:
  void SetUp() override {
    GridData& data = grid.Data();
    data.SetColCount(3);
    data.SetRowCount(4);
    // Data rows are 20 high and the fixed row 30. The fixed column is 40 wide, and the others keep
    // the default width of 64.
    data.SetDefaultRowHeight(20);
    data.SetRowHeight(0, 30);
    data.SetColWidth(0, 40);
    const char* rows[4][3] = {{"№", "Име", "Сума"}, {"1", "Иван Петров", "120.50"}, {"2", "", "80.00"}, {"3", "Мария", "15.00"}};
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column) data.SetCell(column, row, Cp(rows[row][column]));
    grid.resize(400, 300);
    grid.show();
    // Geometry and grabs are only meaningful once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  QPoint Centre(int column, int row) const { return grid.CellRect(column, row).center(); }
  // A mouse event on whichever part of the grid holds the cell.
  void Click(Qt::MouseButton button, int column, int row) {
    // The headers and the viewport are separate child widgets, so the click is sent to the one
    // under the cell, in that widget's own coordinates.
    QWidget* target = grid.childAt(Centre(column, row));
    QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(&grid, Centre(column, row)));
  }

  StringGrid grid;
};

}  // namespace

TEST_F(ShownGrid, TheFixedRowAndColumnAreHeadersOfTheirOwnSizes) {
  // Three data rows and two data columns remain once the fixed row and column become headers.
  EXPECT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.model()->columnCount(), 2);
  EXPECT_TRUE(grid.horizontalHeader()->isVisible());
  EXPECT_TRUE(grid.verticalHeader()->isVisible());
  // Header sizes include a one-pixel grid line, so 30 becomes 31 and 40 becomes 41, while CellRect
  // gives the cell without the line.
  EXPECT_EQ(grid.horizontalHeader()->height(), 31) << "30 pixels and the grid line";
  EXPECT_EQ(grid.verticalHeader()->width(), 41);
  EXPECT_EQ(grid.CellRect(1, 0).height(), 30);
  EXPECT_EQ(grid.CellRect(0, 2).width(), 40);
  EXPECT_EQ(grid.CellRect(2, 3).size(), QSize(64, 20));
}

TEST_F(ShownGrid, EveryCellIsPaintedThroughTheOneHandler) {
  std::set<std::tuple<int, int, bool>> painted;
  // With default drawing off, only the handler paints. A fixed cell should come out blue and a
  // data cell green at its centre, whether it sits in a header or in the viewport.
  grid.SetDefaultDrawing(false);
  grid.OnDrawCell = [&](QPainter& canvas, int column, int row, const QRect& rect, CellState state) {
    painted.insert({column, row, state.fixed});
    canvas.fillRect(rect, state.fixed ? Qt::blue : Qt::green);
  };
  const QImage image = grid.grab().toImage();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      const bool fixed = column == 0 || row == 0;
      EXPECT_EQ(painted.count({column, row, fixed}), 1u);
      EXPECT_EQ(QColor(image.pixel(Centre(column, row))), QColor(fixed ? Qt::blue : Qt::green));
    }
  }
}

TEST_F(ShownGrid, DefaultDrawingFillsWithTheFixedColourAndWritesTheText) {
  // The fixed colour's low byte is red, as the TColor byte order defines.
  const QColor fixed = ColorFromTColor(0x00EAF4F4);
  grid.SetFixedColor(fixed);
  const QImage image = grid.grab().toImage();
  const QRect header = grid.CellRect(1, 0), name = grid.CellRect(1, 1), empty = grid.CellRect(1, 2);
  // The bottom-right pixel sits clear of the text, so it shows the fill.
  EXPECT_EQ(QColor(image.pixel(header.bottomRight())), fixed);
  EXPECT_EQ(QColor(image.pixel(empty.center())), grid.palette().color(QPalette::Base));
  // Counts dark pixels, those with lightness under 128, to tell written text from a bare fill.
  const auto inked = [&](const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) count += QColor(image.pixel(x, y)).lightness() < 128;
    return count;
  };
  EXPECT_GT(inked(header), 0) << "the header text is written";
  EXPECT_EQ(inked(empty), 0);
  // The current cell (1,1) is highlighted and carries its text.
  EXPECT_EQ(QColor(image.pixel(name.bottomRight())), grid.palette().color(QPalette::Highlight));
}

// MouseToCell answers in grid coordinates, fixed cells included.
TEST_F(ShownGrid, MouseToCellFindsEveryCellIncludingTheFixedOnes) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      int foundColumn = -1, foundRow = -1;
      ASSERT_TRUE(grid.MouseToCell(Centre(column, row), foundColumn, foundRow));
      EXPECT_EQ(foundColumn, column);
      EXPECT_EQ(foundRow, row);
    }
  }
  int column = 0, row = 0;
  // The columns span about 40+64+64 = 168 pixels and the rows 30+3*20 = 90, so (390,250) hits no
  // cell.
  EXPECT_FALSE(grid.MouseToCell(QPoint(390, 250), column, row)) << "below and right of the last cell";
}

TEST_F(ShownGrid, AHiddenColumnTakesNoPlace) {
  const QPoint lastColumn = Centre(2, 1);
  // Width 0 hides header section 0, which is grid column 1, and column 2 slides left into its
  // place.
  grid.Data().SetColWidth(1, 0);
  EXPECT_TRUE(grid.CellRect(1, 1).isEmpty());
  EXPECT_TRUE(grid.horizontalHeader()->isSectionHidden(0));
  int column = -1, row = -1;
  ASSERT_TRUE(grid.MouseToCell(Centre(2, 1), column, row));
  EXPECT_EQ(column, 2);
  EXPECT_LT(Centre(2, 1).x(), lastColumn.x());
  grid.Data().SetColWidth(1, 100);
  EXPECT_EQ(grid.CellRect(1, 1).width(), 100);
}

TEST_F(ShownGrid, TheWindowMayRefuseTheCellsTheUserChooses) {
  std::vector<std::pair<int, int>> asked;
  grid.OnSelectCell = [&](int column, int row, bool& canSelect) {
    asked.push_back({column, row});
    canSelect = !grid.Data().Cell(column, row).empty();
  };
  // Each user move asks OnSelectCell first. Cell (1,2) is empty, so it is refused and row 1 stays
  // current.
  Click(Qt::LeftButton, 1, 2);  // empty: refused
  EXPECT_EQ(grid.Data().Row(), 1);
  Click(Qt::LeftButton, 2, 3);
  EXPECT_EQ(grid.Data().Col(), 2);
  EXPECT_EQ(grid.Data().Row(), 3);
  // Key Up from (2,3) asks about (2,2), and its text "80.00" allows the move.
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Data().Row(), 2);
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {2, 2}};
  EXPECT_EQ(asked, expected);

  grid.Data().SetCurrent(1, 3);  // code is obeyed without asking
  EXPECT_EQ(asked.size(), 3u);
  // Grid cell (1,3) is model index (2,0).
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 0));
}

TEST_F(ShownGrid, SelectCellAsksAsAUsersMoveDoes) {
  std::vector<std::pair<int, int>> asked;
  grid.OnSelectCell = [&](int column, int row, bool& canSelect) {
    asked.push_back({column, row});
    canSelect = !grid.Data().Cell(column, row).empty();
  };
  // SelectCell returns whether the move happened.
  EXPECT_FALSE(grid.SelectCell(1, 2));  // empty: refused
  EXPECT_EQ(grid.Data().Row(), 1);
  EXPECT_TRUE(grid.SelectCell(2, 3));
  EXPECT_EQ(grid.Data().Row(), 3);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 1)) << "the view follows";
  // Selecting the cell that is already current returns true without asking.
  EXPECT_TRUE(grid.SelectCell(2, 3));  // already current: not asked again
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}};
  EXPECT_EQ(asked, expected);
}

TEST(StringGrid, TheSelectionKeepsItsColoursInAnInactiveWindow) {
  StringGrid grid;
  // Highlight colours are the same in the inactive and active groups, so the selection does not
  // fade when another window takes focus.
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    EXPECT_EQ(grid.palette().color(QPalette::Inactive, role), grid.palette().color(QPalette::Active, role));
}

TEST_F(ShownGrid, MouseDownReportsEveryButtonAndTheFixedRow) {
  std::vector<std::tuple<Qt::MouseButton, int, int>> pressed;
  grid.OnMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& point) {
    int column = -1, row = -1;
    grid.MouseToCell(point, column, row);
    pressed.push_back({button, column, row});
  };
  // Presses on header cells are reported too, and the point converts back to the grid cell that
  // was pressed.
  Click(Qt::LeftButton, 2, 0);
  Click(Qt::LeftButton, 0, 3);
  Click(Qt::RightButton, 2, 3);
  Click(Qt::LeftButton, 0, 0);
  const std::vector<std::tuple<Qt::MouseButton, int, int>> expected = {
      {Qt::LeftButton, 2, 0}, {Qt::LeftButton, 0, 3}, {Qt::RightButton, 2, 3}, {Qt::LeftButton, 0, 0}};
  EXPECT_EQ(pressed, expected);
  // Row 1 stays current because none of these presses moves the current cell.
  EXPECT_EQ(grid.Data().Row(), 1) << "neither the fixed cells nor the right button move the current cell";
}

TEST_F(ShownGrid, TypedTextIsStoredAsWindows1251AndReported) {
  std::vector<std::tuple<int, int, QString>> edited;
  grid.OnSetEditText = [&](int column, int row, const QString& text) { edited.push_back({column, row, text}); };
  // Cells refuse editing until SetEditing(true).
  EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
  grid.SetEditing(true);
  ASSERT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
  // Model index (1,1) is grid cell (2,2). The store keeps the bytes Cp gives for the text, and
  // OnSetEditText receives the QString.
  grid.model()->setData(grid.model()->index(1, 1), "Лева 90");
  EXPECT_EQ(grid.Data().Cell(2, 2), Cp("Лева 90"));
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], std::make_tuple(2, 2, QString("Лева 90")));
}

TEST_F(ShownGrid, SizesFollowTheGridData) {
  // The new default also applies to the fixed row, so the header becomes 31 high and every section
  // 31.
  grid.Data().SetDefaultRowHeight(30);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(0), 31);
  EXPECT_EQ(grid.horizontalHeader()->height(), 31) << "the fixed row took the default too";
  grid.Data().SetRowHeight(2, 50);
  // Grid row 2 is vertical section 1, and its height of 50 shows as 51 with the line.
  EXPECT_EQ(grid.verticalHeader()->sectionSize(1), 51);
  // With no fixed column the vertical header hides and the model gains grid column 0, yet the row
  // heights remain.
  grid.Data().SetFixedCols(0);
  EXPECT_FALSE(grid.verticalHeader()->isVisible());
  EXPECT_EQ(grid.model()->columnCount(), 3);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(1), 51) << "a new layout keeps the row heights";
}

TEST(StringGrid, EnteringAndLeavingAreReportedOnce) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new StringGrid;
  auto* edit = new QLineEdit;
  layout->addWidget(edit);
  layout->addWidget(grid);
  edit->setFocus();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  std::vector<std::string> events;
  grid->OnEnter = [&] { events.push_back("enter"); };
  grid->OnExit = [&] { events.push_back("exit"); };
  grid->setFocus();
  grid->SetEditing(true);
  // Focus moves into the cell editor, which counts as still inside the grid, so no exit is
  // reported. Returning to the grid reports no second enter, and only the move to the edit box
  // reports exit.
  grid->edit(grid->currentIndex());  // into the cell editor and back: still inside
  ASSERT_NE(QApplication::focusWidget(), grid);
  grid->setFocus();
  edit->setFocus();
  const std::vector<std::string> expected = {"enter", "exit"};
  EXPECT_EQ(events, expected);
}

TEST(StringGrid, TheWheelHandlersTakeTheWheelOrLeaveItToTheView) {
  StringGrid grid;
  grid.Data().SetRowCount(200);
  grid.resize(300, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const auto roll = [&](int delta) {
    const QPointF at(50, 50);
    // A delta of -120 is one wheel notch downwards.
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
  };
  int downs = 0;
  grid.OnMouseWheelDown = [&](bool& handled) {
    ++downs;
    // Setting handled keeps the view from scrolling, so the top row stays at 1.
    handled = true;
  };
  roll(-120);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(grid.Data().TopRow(), 1) << "a handled wheel does not scroll";
  grid.OnMouseWheelDown = nullptr;
  roll(-120);
  EXPECT_GT(grid.Data().TopRow(), 1) << "the view scrolls by itself";
}

// 100,000 rows: the view holds no object per cell and follows the store.
TEST(StringGrid, AHundredThousandRowsFillAndScroll) {
  StringGrid grid;
  GridData& data = grid.Data();
  data.SetColCount(3);
  // One fixed row plus 100000 data rows.
  data.SetRowCount(100001);
  for (int row = 1; row < data.RowCount(); ++row) {
    data.SetCell(0, row, std::to_string(row));
    data.SetCell(1, row, Cp("Ред ") + std::to_string(row));
    data.SetObject(0, row, row);
  }
  grid.resize(400, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_EQ(grid.model()->rowCount(), 100000);

  data.SetTopRow(50000);
  // The scroll bar counts data rows from 0, so its value is the top row minus 1: 50000 gives
  // 49999, and 70000 gives top row 70001.
  EXPECT_EQ(grid.verticalScrollBar()->value(), 49999);
  grid.verticalScrollBar()->setValue(70000);
  EXPECT_EQ(data.TopRow(), 70001) << "a scroll by the user moves the top row";

  data.SetCurrent(1, 99999);
  const int shown = grid.VisibleRowCount();
  EXPECT_GT(shown, 5);
  EXPECT_LE(data.TopRow(), 99999);
  // Making row 99999 current scrolls it into view, so it lies between the top row and the last
  // visible row.
  EXPECT_GT(data.TopRow() + shown, 99999) << "the current row is scrolled into view";

  data.SetTopRow(100000);
  // A top row of 100000 is clamped so that the shown rows end at row 100000. With shown rows
  // visible, the top row is 100001 - shown.
  EXPECT_EQ(data.TopRow(), 100001 - shown) << "the top row stops where the last row is at the bottom";
  EXPECT_FALSE(grid.grab().isNull());
}
