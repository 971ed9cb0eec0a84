/*
 * Tests the year-selection dialog: which years its non-editable combo lists, which one it
 * preselects from the stored working year, and when OK writes the chosen year back into the
 * parameters block. The fixture pins local time to 15 June 2025 for each test and releases it
 * afterwards, so "today" always gives the same years. Direct calls to BtnOkClick test the dialog
 * alone. SelectYear is driven through the modal runner seam, where a lambda plays the user and
 * presses Cancel or OK.
 */
#include "ui/main/SelectYear.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/platform/Clock.h"
#include "support/PackedValue.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/SettingsWindowsSupport.h"
#include "ui/support/UiSeams.h"

namespace {

class SelectYearWindow : public testing::Test {
 protected:
  // With the clock fixed on 2025, the combo offers 2024, 2025 and 2026 in every test, whatever the
  // real date.
  void SetUp() override { platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 6, 15, 10, 30, 0, 0}); }
  // Passing nullopt gives the clock back, so later tests see real time again.
  void TearDown() override { platform::SetLocalTimeForTests(std::nullopt); }

  SavedSettingsBlocks savedBlocks;
};

// Collects each item's data year and checks that its shown text is the same number, so a whole
// list can be compared in order as one vector.
std::vector<int> ListedYears(const QComboBox* combo) {
  std::vector<int> years;
  for (int i = 0; i < combo->count(); ++i) {
    EXPECT_EQ(combo->itemText(i), QString::number(combo->itemData(i).toInt())) << "item " << i;
    years.push_back(combo->itemData(i).toInt());
  }
  return years;
}

}  // namespace

TEST_F(SelectYearWindow, ListsTheYearsAroundTodayAndTheWorkingYear) {
  struct Case {
    const char* name;
    int workingYear;
    std::vector<int> listed;
    int selected;
  };
  // Working years 2001 to 2099 are added to the list in sorted order. 2000, 2100 and 0 fall
  // outside that range, so today's year 2025 is selected instead.
  const Case cases[] = {
      {"this year", 2025, {2024, 2025, 2026}, 2025},
      {"next year", 2026, {2024, 2025, 2026}, 2026},
      {"an old year is added in order", 2015, {2015, 2024, 2025, 2026}, 2015},
      {"the first year taken", 2001, {2001, 2024, 2025, 2026}, 2001},
      {"the last year taken", 2099, {2024, 2025, 2026, 2099}, 2099},
      {"2000 gives this year", 2000, {2024, 2025, 2026}, 2025},
      {"2100 gives this year", 2100, {2024, 2025, 2026}, 2025},
      {"no year", 0, {2024, 2025, 2026}, 2025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParametersCfgBlock.WorkingYear = static_cast<uint16_t>(c.workingYear);
    TFSelectYear window(nullptr);
    EXPECT_EQ(window.windowTitle(), " Избор на година");
    EXPECT_EQ(window.LblYear->text(), "Моля, изберете година");
    EXPECT_FALSE(window.CmbYear->isEditable());
    EXPECT_EQ(ListedYears(window.CmbYear), c.listed);
    EXPECT_EQ(window.CmbYear->currentData().toInt(), c.selected);
  }
}

TEST_F(SelectYearWindow, OkTakesTheSelectedYear) {
  ParametersCfgBlock.WorkingYear = 2015;
  TFSelectYear window(nullptr);
  // Index -1 leaves no item selected, so OK has no year to take: the dialog must neither accept
  // nor write.
  window.CmbYear->setCurrentIndex(-1);
  window.BtnOkClick();
  EXPECT_NE(window.result(), QDialog::Accepted) << "no year selected: nothing happens";
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2015);

  window.CmbYear->setCurrentIndex(window.CmbYear->findData(2026));
  window.BtnOk->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2026);
}

TEST_F(SelectYearWindow, SelectYearChangesTheYearOnlyOnOk) {
  ParametersCfgBlock.WorkingYear = 2024;
  const ParametersCfg before = ParametersCfgBlock;
  // Builds a modal answer that picks 2026 and presses the button given as a pointer to member, so
  // the Cancel run and the OK run share one script.
  auto chooseNextYearAnd = [](QPushButton* TFSelectYear::*button) {
    return [button](QDialog& dialog) {
      auto& window = dynamic_cast<TFSelectYear&>(dialog);
      window.CmbYear->setCurrentIndex(window.CmbYear->findData(2026));
      (window.*button)->click();
      return dialog.result();
    };
  };
  {
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, chooseNextYearAnd(&TFSelectYear::BtnCancel));
    EXPECT_FALSE(SelectYear(nullptr));
  }
  // Comparing the whole block byte for byte shows that Cancel left every field unchanged, not only
  // the year.
  EXPECT_EQ(std::memcmp(&ParametersCfgBlock, &before, sizeof before), 0);
  {
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, chooseNextYearAnd(&TFSelectYear::BtnOk));
    EXPECT_TRUE(SelectYear(nullptr));
  }
  EXPECT_EQ(Copied(ParametersCfgBlock.WorkingYear), 2026);
  // With the old year put back, the next byte compare proves that the year was the only field OK
  // changed.
  ParametersCfgBlock.WorkingYear = before.WorkingYear;
  EXPECT_EQ(std::memcmp(&ParametersCfgBlock, &before, sizeof before), 0) << "nothing but the year changes";
}
