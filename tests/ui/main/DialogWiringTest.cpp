// The register dialogs as the program wires them, opened from the main
// window's commands on the registers fixture (today 10.03.2026, working
// year 2026), and what reaches the table files.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "MainTestSupport.h"
#include "support/Cp1251.h"
#include "core/Calendar.h"
#include "ui/dialogs/EditHolidayItem.h"
#include "ui/dialogs/EditHolidays.h"
#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/dialogs/Holidays.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/main/DialogWiring.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

// Drives the main window's register commands through a modal runner that the test replaces, so
// each dialog is answered in code instead of by a user and its result goes back to the command.
// Each test picks a register or record, installs a ScopedAnswerer that fills in and saves the
// dialog, triggers the command, and then compares the table file or the calendar with what the
// dialog saved. A dialog opened from inside another dialog gets its own answerer, installed within
// the outer answer.
class DialogWiring : public WiredMainWindowTest {};

TEST_F(DialogWiring, TheMonthlyIncomesOfAContractorAreStoredOnlyWhenChanged) {
  Show("Изпълнители");
  SelectRecord(1);
  ASSERT_TRUE(Command("CmEditIncome")->isEnabled());
  // Read before any dialog runs, so the final comparison is against the fixture's own table.
  const std::string stored = ReadTable(TableCitizensIncome);
  // The inode shows whether the table file was replaced; the empty entry must leave it as it was.
  const ino_t file = InodeOf(DataTablePath(TableCitizensIncome));
  // The empty entry comes first: typing nothing is no change and must not write. The amount then
  // changes the table.
  for (const char* typed : {"", "1500,50"}) {
    SCOPED_TRACE(typed);
    int rows = 0;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& incomes = dynamic_cast<TFEditIncome&>(dialog);
      GridData& cells = incomes.Grid->Data();
      // Counts only the month rows, without the grid's fixed header rows.
      rows = cells.RowCount() - cells.FixedRows();
      // The command shows the incomes in leva.
      EXPECT_EQ(incomes.CurrencyPanel->text(), "BGN");
      // March 2026, the 23rd month from May 2024.
      EXPECT_EQ(platform::Cp1251ToUtf8(cells.Cell(0, 23)), "Март 2026");
      // Writes into the cell beside the March 2026 label.
      cells.SetCell(1, 23, typed);
      incomes.BtnSaveClick();
      // The command gets whatever result the save set on the dialog.
      return dialog.result();
    });
    Command("CmEditIncome")->trigger();
    // From May 2024 (his first income) to June 2026 (his last).
    EXPECT_EQ(rows, 26);
    // Only the empty entry is checked here; the amount is checked by content after the loop.
    if (*typed == '\0') {
      EXPECT_EQ(InodeOf(DataTablePath(TableCitizensIncome)), file) << "not written";
    }
  }
  // 1500.50 leva kept in euro, the currency of March 2026.
  const std::size_t june = stored.find("1;6;2026");
  // The new March row goes in just before the stored June 2026 row, so the months stay in order.
  EXPECT_EQ(ReadTable(TableCitizensIncome), stored.substr(0, june) + "1;3;2026;767.193467735\r\n" + stored.substr(june));
}

TEST_F(DialogWiring, TheStatutorySumsRegisterStoresWhatItsDialogSaves) {
  Show("Нормативно определени суми и проценти");
  ASSERT_TRUE(Command("CmNew")->isEnabled());
  ASSERT_TRUE(Command("CmEdit")->isEnabled());
  MessageBoxRecorder boxes;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& sums = dynamic_cast<TFFixedSums&>(dialog);
    EXPECT_EQ(sums.EditDate->text(), "01.01.2027");
    sums.EditTaxPercent->setText("10,5");
    sums.BtnSaveClick();
    return dialog.result();
  });
  Command("CmNew")->trigger();
  EXPECT_TRUE(boxes.Boxes().empty());
  const std::string table = ReadTable(TableFixedSums);
  EXPECT_NE(table.find("\r\n01.01.2027;25.00;10.00;40.00;;;10.50;620.20"), std::string::npos) << table;

  // Edit refuses the date of another record, and the table stays.
  SelectRecord(26 * 512 + 1 * 32 + 1);
  ScopedAnswerer<ModalRunner> refused(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& sums = dynamic_cast<TFFixedSums&>(dialog);
    sums.EditDate->setText("01.01.2027");
    sums.BtnSaveClick();
    // A refused save leaves the result at 0, so the answerer closes the dialog itself as rejected.
    EXPECT_EQ(dialog.result(), 0);
    return static_cast<int>(QDialog::Rejected);
  });
  Command("CmEdit")->trigger();
  // The single box is the refusal, since the first save showed none.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), QStringList{"В таблицата вече има запис с тази дата."});
  EXPECT_EQ(ReadTable(TableFixedSums), table);
}

// The calendar takes its official holidays from the list as saved.
TEST_F(DialogWiring, TheHolidayCommandsOpenTheListAndTheCalendar) {
  ASSERT_TRUE(Command("CmEditHolidays")->isEnabled());
  ASSERT_TRUE(Command("CmHolidays")->isEnabled());
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& holidays = dynamic_cast<TFEditHolidays&>(dialog);
    ScopedAnswerer<ModalRunner> item(SetModalRunnerForTests, [](QDialog& itemDialog) {
      auto& holiday = dynamic_cast<TFEditHolidayItem&>(itemDialog);
      holiday.EditDate->setText("02.01.2026");
      holiday.BtnOkClick();
      return itemDialog.result();
    });
    // The nested answerer above adds 02.01.2026 to the list, and only then is the whole list
    // saved.
    holidays.BtnAddHolidayClick();
    holidays.BtnSaveClick();
    return dialog.result();
  });
  Command("CmEditHolidays")->trigger();
  uint8_t january[31];
  // Fills one day type per day of January 2026; index 0 is the 1st.
  GetMonthDayTypes(1, 2026, january);
  EXPECT_EQ(january[0], DayOfficialHoliday);
  EXPECT_EQ(january[1], DayOfficialHoliday);

  bool opened = false;
  ScopedAnswerer<ModalRunner> calendar(SetModalRunnerForTests, [&opened](QDialog& dialog) {
    // Only the type of the opened dialog is checked; rejecting it closes the calendar without
    // changes.
    opened = dynamic_cast<TFHolidays*>(&dialog) != nullptr;
    return static_cast<int>(QDialog::Rejected);
  });
  Command("CmHolidays")->trigger();
  EXPECT_TRUE(opened);
}

}  // namespace
