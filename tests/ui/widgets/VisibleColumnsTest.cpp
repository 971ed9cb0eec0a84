/*
 * Tests TFVisibleColumns, a dialog made on a vector of ColumnDescriptor that it changes in place.
 * It lists each caption with a tick; Up and Down move the selected column within the vector, and
 * All and None tick or untick every item. Save refuses when nothing is ticked; otherwise it writes
 * each tick to Visible and accepts. EditVisibleColumns opens the dialog on a table given by
 * pointer, with a default entry after the four columns. It tells whether the order or the
 * visibility changed, and gives false for a null table.
 */
#include "ui/widgets/VisibleColumns.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cstring>
#include <string>
#include <vector>

#include "support/Cp1251.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/UiSeams.h"

namespace {

// Four columns with Ids 1 to 4 in table order. The third is then hidden, and the other three stay
// visible as made.
std::vector<ColumnDescriptor> Columns() {
  std::vector<ColumnDescriptor> columns = {
      MakeColumn(1, Cp("Номер").c_str(), 5, false),
      MakeColumn(2, Cp("Сума по|сметката").c_str(), 12, true),
      MakeColumn(3, Cp("Дата").c_str(), 31, false),
      MakeColumn(4, Cp("Забележка").c_str(), 0, false),
  };
  columns[2].Visible = 0;
  return columns;
}

// The list as the user sees it: each caption, "[x] " before a ticked one.
std::vector<std::string> Items(const TFVisibleColumns& chooser) {
  std::vector<std::string> items;
  for (int row = 0; row < chooser.ListBox->count(); ++row) {
    const QListWidgetItem* item = chooser.ListBox->item(row);
    // A "|" in a caption is shown as a space, so "Сума по|сметката" reads "Сума по сметката".
    items.push_back((item->checkState() == Qt::Checked ? "[x] " : "[ ] ") + item->text().toStdString());
  }
  return items;
}

std::vector<int> Ids(const std::vector<ColumnDescriptor>& columns) {
  std::vector<int> ids;
  for (const ColumnDescriptor& column : columns) ids.push_back(column.Id);
  return ids;
}

class VisibleColumns : public testing::Test {
 protected:
  std::vector<ColumnDescriptor> columns = Columns();
  // The chooser works on this vector: the tests read columns after each click.
  TFVisibleColumns chooser{nullptr, columns};
  MessageBoxRecorder boxes;
};

TEST_F(VisibleColumns, ListsTheColumnsInTableOrderWithTheirTicks) {
  EXPECT_EQ(chooser.windowTitle(), " Подбор на колони");
  EXPECT_EQ(chooser.size(), QSize(375, 410));
  EXPECT_TRUE(chooser.BtnSave->isDefault());
  EXPECT_EQ(chooser.BtnSave->text(), "Запиши");
  EXPECT_EQ(chooser.BtnCancel->text(), "Отказ");
  const std::vector<std::string> expected = {"[x] Номер", "[x] Сума по сметката", "[ ] Дата", "[x] Забележка"};
  EXPECT_EQ(Items(chooser), expected);
  EXPECT_EQ(chooser.ListBox->currentRow(), 0);
}

TEST_F(VisibleColumns, AllAndNoneTickEveryItem) {
  chooser.SpBtnAll->click();
  EXPECT_EQ(Items(chooser),
            (std::vector<std::string>{"[x] Номер", "[x] Сума по сметката", "[x] Дата", "[x] Забележка"}));
  chooser.SpBtnNone->click();
  EXPECT_EQ(Items(chooser),
            (std::vector<std::string>{"[ ] Номер", "[ ] Сума по сметката", "[ ] Дата", "[ ] Забележка"}));
}

TEST_F(VisibleColumns, UpAndDownMoveTheSelectedColumnWithItsTick) {
  struct Step {
    const char* name;
    int select;  // -1: keep the selection
    QToolButton* TFVisibleColumns::*button;
    std::vector<int> ids;
    int selected;
  };
  // Worked steps: Up on the first item and Down on the last change nothing and keep the selection.
  // Otherwise the column moves and the selection follows it, from 1 2 3 4 to 3 2 4 1. The ticks
  // move with their columns.
  const Step steps[] = {
      {"the first item up: nothing", 0, &TFVisibleColumns::SpBtnUp, {1, 2, 3, 4}, 0},
      {"the first item down", 0, &TFVisibleColumns::SpBtnDown, {2, 1, 3, 4}, 1},
      {"and down again", -1, &TFVisibleColumns::SpBtnDown, {2, 3, 1, 4}, 2},
      {"the last item down: nothing", 3, &TFVisibleColumns::SpBtnDown, {2, 3, 1, 4}, 3},
      {"the last item up", 3, &TFVisibleColumns::SpBtnUp, {2, 3, 4, 1}, 2},
      {"the hidden one up", 1, &TFVisibleColumns::SpBtnUp, {3, 2, 4, 1}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.select >= 0) chooser.ListBox->setCurrentRow(step.select);
    (chooser.*step.button)->click();
    EXPECT_EQ(Ids(columns), step.ids);
    EXPECT_EQ(chooser.ListBox->currentRow(), step.selected);
  }
  const std::vector<std::string> expected = {"[ ] Дата", "[x] Сума по сметката", "[x] Забележка", "[x] Номер"};
  EXPECT_EQ(Items(chooser), expected);
}

TEST_F(VisibleColumns, SavingNeedsAVisibleColumn) {
  chooser.SpBtnNone->click();
  // With nothing ticked, Save shows the error box and leaves the dialog open, its result still
  // Rejected. The columns keep their Visible values, so the first stays 1.
  chooser.BtnSave->click();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"В таблицата трябва да има", "поне една видима колона."}));
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
  EXPECT_EQ(columns[0].Visible, 1);

  // After None, only item 2, Дата, is ticked. Save then accepts and leaves it the only visible
  // column.
  chooser.ListBox->item(2)->setCheckState(Qt::Checked);
  chooser.BtnSave->click();
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(columns[0].Visible, 0);
  EXPECT_EQ(columns[1].Visible, 0);
  EXPECT_EQ(columns[2].Visible, 1);
  EXPECT_EQ(columns[3].Visible, 0);
}

// ---- The opening function on a table

class ChooserOnTable : public testing::Test {
 protected:
  // Columns followed by one default entry, which must keep Id 0 after the edit.
  std::vector<ColumnDescriptor> table = [] {
    std::vector<ColumnDescriptor> entries = Columns();
    entries.push_back({});
    return entries;
  }();
  MessageBoxRecorder boxes;
};

TEST_F(ChooserOnTable, OnlyAChoiceThatDiffersChangesTheTable) {
  struct Case {
    const char* name;
    void (*drive)(TFVisibleColumns& chooser);
    bool changed;
    std::vector<int> ids;
    std::vector<int> visible;
  };
  // Only the first case counts as changed. Ticking all and then unticking Дата again matches the
  // table as it was, so it reports no change, as Cancel and a close after the refusal do.
  const Case cases[] = {
      {"a column moved and one shown",
       [](TFVisibleColumns& chooser) {
         chooser.ListBox->setCurrentRow(3);
         chooser.SpBtnUp->click();
         chooser.SpBtnAll->click();
         chooser.BtnSave->click();
       },
       true, {1, 2, 4, 3}, {1, 1, 1, 1}},
      {"ticks changed back", [](TFVisibleColumns& chooser) {
         chooser.SpBtnAll->click();
         chooser.ListBox->item(2)->setCheckState(Qt::Unchecked);
         chooser.BtnSave->click();
       },
       false, {1, 2, 3, 4}, {1, 1, 0, 1}},
      {"cancelled", [](TFVisibleColumns& chooser) {
         chooser.SpBtnNone->click();
         chooser.ListBox->item(2)->setCheckState(Qt::Checked);
         chooser.BtnCancel->click();
       },
       false, {1, 2, 3, 4}, {1, 1, 0, 1}},
      {"closed after the refusal", [](TFVisibleColumns& chooser) {
         chooser.SpBtnNone->click();
         chooser.BtnSave->click();
         // After the refused Save the dialog is still open, so reject ends it with nothing
         // written.
         chooser.reject();
       },
       false, {1, 2, 3, 4}, {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ColumnDescriptor> before = table;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&c](QDialog& dialog) {
      auto& chooser = dynamic_cast<TFVisibleColumns&>(dialog);
      c.drive(chooser);
      return chooser.result();
    });
    EXPECT_EQ(EditVisibleColumns(nullptr, table.data()), c.changed);
    std::vector<int> visible;
    for (int entry = 0; entry < 4; ++entry) visible.push_back(table[entry].Visible);
    EXPECT_EQ(Ids({table.begin(), table.begin() + 4}), c.ids);
    EXPECT_EQ(visible, c.visible);
    // Captions, kinds and alignment travel with their entries.
    for (int entry = 0; entry < 4; ++entry) {
      // Ids 1 to 4 stood at positions 0 to 3, so before[Id - 1] is the entry as it was before the
      // edit.
      const ColumnDescriptor& original = before[table[entry].Id - 1u];
      EXPECT_STREQ(table[entry].Caption, original.Caption);
      EXPECT_EQ(table[entry].Kind, original.Kind);
      EXPECT_EQ(table[entry].RightAlign, original.RightAlign);
    }
    EXPECT_EQ(table[4].Id, 0);
    // Gives the next case the table as first made.
    table = Columns();
    table.push_back({});
  }
  // A null table opens nothing and reports no change.
  EXPECT_FALSE(EditVisibleColumns(nullptr, nullptr));
}

}  // namespace
