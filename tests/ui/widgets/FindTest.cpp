/*
 * Tests the TFFind window bound to a StringGrid through SetGrid(grid, id), where the id keys the
 * column the window remembers for that grid. The column combo lists the grid's visible, non-fixed
 * columns, each with its grid column as item data. The method combo chooses whole text (0), whole
 * word (1) or character match (2). A search starts beside the current row and wraps past the
 * header row. A find moves the grid's current cell, while a miss shows an information box and
 * leaves it. Texts that were found are kept in the text combo's history.
 */
#include "ui/widgets/Find.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"

namespace {

// A register grid: the fixed column numbers the rows, row 0 holds the
// captions; column 2 is hidden.
void FillGrid(StringGrid& grid, const std::vector<std::vector<const char*>>& rows) {
  GridData& data = grid.Data();
  data.SetColCount(static_cast<int>(rows[0].size()));
  data.SetRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < data.RowCount(); ++row)
    for (int column = 0; column < data.ColCount(); ++column) data.SetCell(column, row, Cp(rows[row][column]));
}

// "ив" ignoring case matches rows 1, 2 and 4 in the name column, but not row 3.
const std::vector<std::vector<const char*>> People = {
    {"", "Име", "Скрита", "Град"},
    {"1", "Иван Петров", "x", "София"},
    {"2", "Мария Иванова", "x", "Пловдив"},
    {"3", "Петър Стоянов", "x", "Стара Загора"},
    {"4", "Ивана Колева", "x", "Варна"},
};

class FindWindow : public testing::Test {
 protected:
  void SetUp() override {
    FillGrid(grid, People);
    // Width 0 hides column 2 ("Скрита"), so it must not be offered.
    grid.Data().SetColWidth(2, 0);
    find = std::make_unique<TFFind>();
    // FFind is set to this window, and resetting the window clears it again, as the last test
    // shows.
    FFind = find.get();
    find->SetGrid(&grid, 201);
  }

  // Types the text, chooses the column and the method as a user would and
  // presses one of the search buttons.
  void Search(const char* text, int columnItem, int method, QPushButton* button) {
    find->CmbText->setEditText(QString::fromUtf8(text));
    find->CmbColumn->setCurrentIndex(columnItem);
    find->CmbMethod->setCurrentIndex(method);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Item 0 is the "Име" column, grid column 1, and method 2 is a character match.
  void SearchDown(const char* text, int columnItem = 0, int method = 2) { Search(text, columnItem, method, find->BtnNext); }
  void SearchUp(const char* text, int columnItem = 0, int method = 2) { Search(text, columnItem, method, find->BtnPrevious); }

  QStringList History() const {
    QStringList items;
    for (int index = 0; index < find->CmbText->count(); ++index) items << find->CmbText->itemText(index);
    return items;
  }

  TestFolder folder;
  MessageBoxRecorder boxes;
  StringGrid grid;
  std::unique_ptr<TFFind> find;
};

}  // namespace

TEST_F(FindWindow, ControlsAsCreated) {
  EXPECT_EQ(find->windowTitle(), " Търсене в таблица");
  EXPECT_EQ(find->CmbMethod->currentIndex(), 2);
  EXPECT_EQ(find->CmbMethod->currentText(), "Съвпадение на символи");
  EXPECT_TRUE(find->BtnNext->isDefault());
  // Hidden columns are not offered; each item knows its grid column.
  ASSERT_EQ(find->CmbColumn->count(), 2);
  EXPECT_EQ(find->CmbColumn->itemText(0), "Име");
  EXPECT_EQ(find->CmbColumn->itemText(1), "Град");
  EXPECT_EQ(find->CmbColumn->itemData(1).toInt(), 3);
  for (const char* name : {"LblText", "CmbText", "LblColumn", "CmbColumn", "LblMethod", "CmbMethod", "BtnNext",
                           "BtnPrevious", "BtnClose"})
    EXPECT_NE(find->findChild<QWidget*>(name), nullptr) << name;
}

// From row 1, down finds "ив" in row 2. From row 4 it wraps to row 1, skipping header row 0. Up
// from row 4 skips row 3 and stops at row 2, and up from row 1 wraps to row 4. Starting on row 3,
// whole word "петър" matches only row 3, so it is found after the wrap. The current column becomes
// the chosen item's grid column.
TEST_F(FindWindow, SearchesDownAndUpAroundTheEnds) {
  struct Case { const char* name; int startRow; bool upwards; const char* text; int column; int method; int foundRow; };
  const Case cases[] = {
      {"down to the next match", 1, false, "ив", 0, 2, 2},
      {"down from the last row goes on at row 1", 4, false, "ив", 0, 2, 1},
      {"up to the previous match", 4, true, "ив", 0, 2, 2},
      {"up from row 1 goes on at the last row", 1, true, "ив", 0, 2, 4},
      {"letter case does not count", 2, false, "СТАРА", 1, 2, 3},
      {"whole text", 1, false, "варна", 1, 0, 4},
      {"whole word", 1, false, "загора", 1, 1, 3},
      {"the current row is tested last", 3, false, "петър", 0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.Data().SetCurrent(1, c.startRow);
    Search(c.text, c.column, c.method, c.upwards ? find->BtnPrevious : find->BtnNext);
    EXPECT_EQ(grid.Data().Row(), c.foundRow);
    EXPECT_EQ(grid.Data().Col(), find->CmbColumn->itemData(c.column).toInt());
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// "Ива" is part of "Ивана" and "Иван" part of "Иван Петров", yet neither is a whole word or a
// whole text. Each miss leaves the current cell at column 3, row 2.
TEST_F(FindWindow, NoMatchSaysSoAndKeepsTheSelection) {
  struct Case { const char* name; const char* text; int method; };
  const Case cases[] = {
      {"a text in no row", "Бургас", 2},
      {"part of a word is not a whole word", "Ива", 1},
      {"part of a text is not the whole text", "Иван", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = boxes.Boxes().size();
    grid.Data().SetCurrent(3, 2);
    SearchDown(c.text, 0, c.method);
    ASSERT_EQ(boxes.Boxes().size(), before + 1);
    EXPECT_EQ(boxes.Boxes().back().text, "Търсеният запис не е открит.");
    EXPECT_EQ(boxes.Boxes().back().icon, MessageBoxIcon::Information);
    EXPECT_EQ(boxes.Boxes().back().owner, find.get());
    EXPECT_EQ(grid.Data().Row(), 2);
    EXPECT_EQ(grid.Data().Col(), 3);
  }
  EXPECT_EQ(find->CmbText->count(), 0) << "texts not found are not remembered";
}

TEST_F(FindWindow, NothingToSearchGivesNoMessage) {
  struct Case { const char* name; std::vector<std::vector<const char*>> rows; const char* text; bool found; };
  const Case cases[] = {
      {"only the header row", {{"", "Име"}}, "Име", false},
      {"an empty text", {{"", "Име"}, {"1", "Иван"}}, "", false},
      {"the one data row matches and is current", {{"", "Име"}, {"1", "Иван"}}, "иван", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid small;
    FillGrid(small, c.rows);
    // Unbound again before `small` goes out of scope, so the window never keeps a pointer to a
    // destroyed grid.
    find->SetGrid(&small, 301);
    find->CmbText->setEditText(QString::fromUtf8(c.text));
    EXPECT_EQ(find->FindInGrid(false), c.found);
    find->SetGrid(nullptr, 0);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  // With no grid bound the search fails without a message.
  EXPECT_FALSE(find->FindInGrid(false)) << "no bound grid";
}

// The column is remembered per id, not per grid object. Binding `grid` under id 101 gets item 2
// from `other`, which is beyond grid's two items, so the combo falls back to item 0.
TEST_F(FindWindow, RemembersTheColumnOfEachGrid) {
  StringGrid other;
  FillGrid(other, {{"", "Номер", "Дата", "Сума"}, {"1", "00001", "01.01.2024", "10.00"}});
  find->CmbColumn->setCurrentIndex(1);
  find->SetGrid(&other, 101);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 0) << "a grid seen for the first time";
  find->CmbColumn->setCurrentIndex(2);
  find->SetGrid(&grid, 201);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 1);
  find->SetGrid(&other, 101);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 2);

  // A stored item beyond the grid's list falls back to the first item.
  find->SetGrid(&grid, 101);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 0);
  find->CmbColumn->setCurrentIndex(1);

  // 32 grid ids are remembered: 101, 201 and 30 more; the 33rd is not.
  for (int id = 1; id <= 31; ++id) {
    find->SetGrid(&other, 1000 + id);
    find->CmbColumn->setCurrentIndex(2);
  }
  find->SetGrid(&other, 5000);
  find->SetGrid(&other, 1031);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 0) << "the 33rd id";
  find->SetGrid(&other, 1030);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 2) << "the 32nd id";
  find->SetGrid(&grid, 101);
  EXPECT_EQ(find->CmbColumn->currentIndex(), 1);
}

// Writing the text into row 4's name cell guarantees each search succeeds, since only found texts
// enter the history.
TEST_F(FindWindow, KeepsTheLastTwelveTextsNewestFirst) {
  // Each text is found in the last row's name.
  const auto searchFound = [this](const char* text) {
    grid.Data().SetCell(1, 4, text);
    SearchDown(text);
  };
  searchFound("1");
  searchFound("1");
  EXPECT_EQ(History(), QStringList({"1"})) << "a repeated text is kept once";
  for (const char* text : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}) searchFound(text);
  EXPECT_EQ(History(), QStringList({"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  searchFound("13");
  EXPECT_EQ(History(), QStringList({"13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}))
      << "the 13th text pushes out the oldest";
  searchFound("5");
  EXPECT_EQ(History(), QStringList({"5", "13", "12", "11", "10", "9", "8", "7", "6", "4", "3", "2"}))
      << "a known text moves to the head";
  EXPECT_EQ(find->CmbText->currentText(), "5");
}

// Closing only hides the window, and FFind still points at it. PlaceFindWindow clamps the frame to
// the screen: (-5, -7) goes to (0, 0), and (5000, 5000) goes to the screen size less the frame
// size.
TEST_F(FindWindow, StaysCreatedWhenClosedAndKeepsItsPlaceOnTheScreen) {
  find->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(find.get()));
  // The editable text combo or its line edit has the focus once the window is shown.
  EXPECT_TRUE(find->focusWidget() == find->CmbText || find->focusWidget() == find->CmbText->lineEdit());
  QTest::mouseClick(find->BtnClose, Qt::LeftButton);
  EXPECT_FALSE(find->isVisible());
  EXPECT_EQ(FFind, find.get());

  const QSize screen = find->screen()->geometry().size();
  const QSize window = find->frameGeometry().size();
  struct Case { const char* name; QPoint asked; QPoint placed; };
  const Case cases[] = {
      {"inside", {10, 20}, {10, 20}},
      {"negative", {-5, -7}, {0, 0}},
      {"beyond the right and bottom edges", {5000, 5000},
       {screen.width() - window.width(), screen.height() - window.height()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceFindWindow(c.asked.x(), c.asked.y());
    EXPECT_EQ(find->pos(), c.placed);
  }
  find.reset();
  EXPECT_EQ(FFind, nullptr);
  PlaceFindWindow(1, 1);  // no window: nothing happens
}
