// The official holidays dialog and its item dialog on a holiday list of the
// test's own (today 15.06.2025): what the grid shows per year, what adding,
// editing and deleting leave in the list, and what reaches Holidays.ccf.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "core/Holidays.h"
#include "core/Settings.h"
#include "support/Cp1251.h"
#include "tests/core/StoreTestSupport.h"
#include "ui/dialogs/EditHolidayItem.h"
#include "ui/dialogs/EditHolidays.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"

namespace {

// Dates are "d.m.y" text and days are text as typed; all three fields are UTF-8 literals.
struct ItemEntry {
  const char* date;
  const char* days;
  const char* name;
};

// Each item dialog that opens gets the next entry and OK.
class ItemDialogs {
 public:
  // Each item dialog that opens is answered with the next entry and OK. entries_.at throws
  // std::out_of_range if more dialogs open than entries were given.
  explicit ItemDialogs(std::vector<ItemEntry> entries)
      : entries_(std::move(entries)), seam_(SetModalRunnerForTests, [this](QDialog& dialog) {
          auto& item = dynamic_cast<TFEditHolidayItem&>(dialog);
          // What the dialog proposed is captured before the entry overwrites the fields.
          opened.push_back({item.EditDate->text(), item.CmbCount->currentText(), item.EditName->text()});
          const ItemEntry& entry = entries_.at(next_++);
          item.EditDate->setText(QString::fromUtf8(entry.date));
          item.CmbCount->setEditText(QString::fromUtf8(entry.days));
          item.EditName->setText(QString::fromUtf8(entry.name));
          item.BtnOkClick();
          return dialog.result();
        }) {}

  // What each dialog showed when it opened: date, days, name.
  std::vector<QStringList> opened;

 private:
  std::vector<ItemEntry> entries_;
  std::size_t next_ = 0;
  // seam_ is declared after entries_ and next_, so it is built after them and removed before them.
  // No runner call can reach a destroyed entry list.
  ScopedAnswerer<ModalRunner> seam_;
};

class EditHolidaysTest : public StoreTest {
 protected:
  // Tests load the holiday list into memory; it is freed before StoreTest cleans up.
  void TearDown() override {
    FreeHolidays();
    StoreTest::TearDown();
  }

  // Holidays.ccf with the holidays given as "dd.mm.yyyy", days, name.
  static void WriteHolidays(const std::vector<ItemEntry>& holidays) {
    CreateHolidaysTable();
    for (const ItemEntry& entry : holidays) {
      Holiday holiday{};
      int day = 0, month = 0, year = 0;
      // ASSERT in a void helper returns only from the helper, so the caller goes on unless it
      // checks for failures.
      ASSERT_EQ(std::sscanf(entry.date, "%d.%d.%d", &day, &month, &year), 3);
      // Only the days are set, and To is set equal to From. The file gets exactly these values.
      holiday.From = holiday.To = {uint8_t(day), uint8_t(month), uint16_t(year)};
      holiday.Days = uint8_t(std::stoi(entry.days));
      // Holiday{} zeroes the name, and copying at most size − 1 bytes keeps it terminated.
      Cp(entry.name).copy(holiday.Name, sizeof holiday.Name - 1);
      ASSERT_EQ(InsertHoliday(*HolidaysTable, holiday), 1);
    }
    // The list is saved and freed so the test's own LoadHolidays reads it back from the file.
    ASSERT_TRUE(SaveHolidays());
    FreeHolidays();
  }

  // The grid's data rows as "date days name", UTF-8.
  static std::vector<std::string> Rows(const TFEditHolidays& window) {
    std::vector<std::string> rows;
    const GridData& cells = window.HolidaysGrid->Data();
    // Row 0 is the header and rows with an empty first column are skipped. Columns 1 to 3 hold
    // date, days and name in CP1251.
    for (int row = 1; row < cells.RowCount(); ++row) {
      if (cells.Cell(0, row).empty()) continue;
      rows.push_back(platform::Cp1251ToUtf8(cells.Cell(1, row) + " " + cells.Cell(2, row) + " " + cells.Cell(3, row)));
    }
    return rows;
  }

  static std::string SelectedRow(const TFEditHolidays& window) {
    const GridData& cells = window.HolidaysGrid->Data();
    return platform::Cp1251ToUtf8(cells.Cell(1, cells.Row()) + " " + cells.Cell(3, cells.Row()));
  }

  static void ChooseYear(TFEditHolidays& window, int year) {
    window.CmbYear->setCurrentIndex(window.CmbYear->findData(year));
    window.CmbYearChange();
  }

  // The list as it is stored: "date days name" of every holiday.
  static std::vector<std::string> StoredHolidays() {
    // The list is loaded from the file and freed again, so this shows what the last save wrote
    // rather than the dialog's memory.
    LoadHolidays();
    std::vector<std::string> stored;
    for (int32_t i = 0; i < HolidaysCount; ++i) {
      const Holiday& holiday = HolidaysData[i];
      stored.push_back(FormatDate(holiday.From.Day, holiday.From.Month, holiday.From.Year) + " " +
                       std::to_string(holiday.Days) + " " + platform::Cp1251ToUtf8(FixedFieldText(holiday.Name)));
    }
    FreeHolidays();
    return stored;
  }
};

// A list the user emptied stays empty at loading; the dialog still offers
// the year's generated holidays.
TEST_F(EditHolidaysTest, AYearWithoutHolidaysIsGeneratedOnOpeningAndStoredOnlyOnSave) {
  // A table with only its header stands for a list the user emptied.
  WriteTable(TableHolidays, HeaderOf(TableHolidays));
  const std::string emptied = ReadTable(TableHolidays);
  // The cancel pass runs first, so it still sees the emptied file. The save pass then writes the
  // generated year.
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save);
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& window = dynamic_cast<TFEditHolidays&>(dialog);
      EXPECT_EQ(window.windowTitle(), " Официални празници");
      EXPECT_EQ(window.ShownYear(), 2025);
      const std::vector<std::string> rows = Rows(window);
      // 2025 is generated with 11 holidays; the one at index 2 is 18.04.2025 with 4 days.
      EXPECT_EQ(rows.size(), 11u);
      EXPECT_EQ(rows.front(), "01.01.2025 1 Нова година");
      EXPECT_EQ(rows.at(2), "18.04.2025 4 Великден");
      save ? window.BtnSaveClick() : window.BtnCancel->click();
      return dialog.result();
    });
    EXPECT_EQ(EditHolidays(nullptr), save);
    if (!save) {
      EXPECT_EQ(ReadTable(TableHolidays), emptied);
    }
  }
  const std::string saved = ReadTable(TableHolidays);
  // One newline per line gives 12: the header plus the 11 generated holidays.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1 + 11) << "the header and the year's holidays";
}

// A year without holidays is generated; a year that has some is shown as
// it stands, so the grid never keeps the rows of another year.
TEST_F(EditHolidaysTest, TheGridAlwaysShowsTheChosenYear) {
  WriteHolidays({{"01.01.2025", "1", "Нова година"}, {"02.01.2026", "2", "Зимна ваканция"}});
  LoadHolidays();
  TFEditHolidays window(nullptr);
  EXPECT_EQ(Rows(window), std::vector<std::string>{"01.01.2025 1 Нова година"});
  ChooseYear(window, 2024);
  EXPECT_EQ(Rows(window).size(), 11u) << "a generated year is filled";
  ChooseYear(window, 2026);
  EXPECT_EQ(Rows(window), std::vector<std::string>{"02.01.2026 2 Зимна ваканция"});
  // The two written holidays plus 2024's 11 generated ones make 13. Choosing 2026 adds nothing.
  EXPECT_EQ(HolidaysCount, 13) << "2026 has a holiday: nothing is generated";
}

TEST_F(EditHolidaysTest, AHolidayOfAnyYearIsAddedInOrderAndSelected) {
  WriteHolidays({{"01.01.2025", "1", "Нова година"}, {"10.01.2026", "1", "Ден"}});
  LoadHolidays();
  TFEditHolidays window(nullptr);
  ChooseYear(window, 2026);
  {
    // The item dialog proposes 01.01 of the shown year, 1 day and a default name. The entry's
    // "2.1.26" is stored as 02.01.2026. The name loses its outer spaces and has ";" replaced by
    // ",".
    ItemDialogs items({{"2.1.26", "2", "  Почивка; нова  "}});
    window.BtnAddHolidayClick();
    ASSERT_EQ(items.opened.size(), 1u);
    EXPECT_EQ(items.opened[0], (QStringList{"01.01.2026", "1", "Официален празник"}));
  }
  // The new holiday is placed in date order before 10.01.2026 and becomes the selected row.
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"02.01.2026 2 Почивка, нова", "10.01.2026 1 Ден"}));
  EXPECT_EQ(SelectedRow(window), "02.01.2026 Почивка, нова");
  window.BtnSaveClick();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // Saving writes holidays of every year, including 2025, which the grid is not showing.
  EXPECT_EQ(StoredHolidays(), (std::vector<std::string>{"01.01.2025 1 Нова година", "02.01.2026 2 Почивка, нова",
                                                        "10.01.2026 1 Ден"}));
}

TEST_F(EditHolidaysTest, DeleteAsksAndRemovesTheSelectedHoliday) {
  WriteHolidays({{"01.01.2025", "1", "Нова година"}, {"03.03.2025", "1", "Национален празник"},
                 {"01.01.2026", "1", "Нова година"}});
  LoadHolidays();
  TFEditHolidays window(nullptr);
  // Row 0 is the header, so row 2 selects 03.03.2025.
  window.HolidaysGrid->Data().SetRow(2);
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::Cancel);
  window.BtnDeleteHolidayClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Данните за избрания празник ще бъдат изтрити.", "Искате ли да продължите?"}));
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Question);
  // The question defaults to Cancel, and the queued Cancel leaves both rows in place.
  EXPECT_EQ(boxes.Boxes()[0].defaultButton, MbResult::Cancel);
  EXPECT_EQ(Rows(window).size(), 2u) << "cancelled";
  boxes.AnswerNext(MbResult::Ok);
  window.BtnDeleteHolidayClick();
  EXPECT_EQ(Rows(window), std::vector<std::string>{"01.01.2025 1 Нова година"});
  // Only the selected holiday is removed; 2026's holiday remains in the list.
  EXPECT_EQ(HolidaysCount, 2);
  window.BtnSaveClick();
  EXPECT_EQ(StoredHolidays(), (std::vector<std::string>{"01.01.2025 1 Нова година", "01.01.2026 1 Нова година"}));
}

TEST_F(EditHolidaysTest, AnEditedHolidayMayKeepItsDaysButNotTakeAnother) {
  WriteHolidays({{"01.01.2025", "1", "Нова година"}, {"03.03.2025", "1", "Национален празник"}});
  LoadHolidays();
  TFEditHolidays window(nullptr);
  window.HolidaysGrid->Data().SetRow(2);
  MessageBoxRecorder boxes;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& item = dynamic_cast<TFEditHolidayItem&>(dialog);
    // 01.01.2025 overlaps another holiday and is refused with the dialog left open. 02.03.2025 for
    // 2 days covers 02.03 and 03.03, and 03.03 is only the edited holiday's own old day, so it is
    // accepted.
    item.EditDate->setText("01.01.2025");
    item.BtnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "refused";
    item.EditDate->setText("02.03.2025");
    item.CmbCount->setEditText("2");
    item.BtnOkClick();
    return dialog.result();
  });
  window.BtnEditHolidayClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Въведеният период застъпва съществуващ период."});
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"01.01.2025 1 Нова година", "02.03.2025 2 Национален празник"}));
  EXPECT_EQ(SelectedRow(window), "02.03.2025 Национален празник");
}

TEST_F(EditHolidaysTest, TheItemDialogTakesOneToNineDays) {
  CreateHolidaysTable();
  struct Case {
    const char* days;
    bool taken;
    const char* message;
  };
  // From 30.12.2025, 9 days run through 07.01.2026 (30, 31 and 1 to 7). 10 days are refused, and
  // so is an empty count.
  for (const Case& c : {Case{"9", true, ""}, Case{"10", false, "Допустимите стойности"}, Case{"", false, "Полето \"Брой дни\""}}) {
    SCOPED_TRACE(c.days);
    Holiday holiday{};
    TFEditHolidayItem item(nullptr, holiday, true);
    item.EditDate->setText("30.12.2025");
    item.CmbCount->setEditText(c.days);
    MessageBoxRecorder boxes;
    item.BtnOkClick();
    EXPECT_EQ(item.result() == QDialog::Accepted, c.taken);
    if (c.taken) {
      EXPECT_EQ(holiday.Days, 9);
      EXPECT_EQ(FormatDate(holiday.To.Day, holiday.To.Month, holiday.To.Year), "07.01.2026");
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Lines(0).front(), QString::fromUtf8(c.message));
    }
  }
}

TEST_F(EditHolidaysTest, AFailedSaveIsReportedAndTheDialogStaysOpen) {
  WriteHolidays({{"01.01.2025", "1", "Нова година"}});
  LoadHolidays();
  TFEditHolidays window(nullptr);
  // A directory at the table's path makes the save fail. The dialog must report it and stay open.
  std::filesystem::remove(DataTablePath(TableHolidays));
  std::filesystem::create_directory(DataTablePath(TableHolidays));
  MessageBoxRecorder boxes;
  window.BtnSaveClick();
  EXPECT_NE(window.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Грешка при запис на файла");
  EXPECT_EQ(boxes.Lines(0).at(1).toStdString(), DataTablePath(TableHolidays));
}

}  // namespace
