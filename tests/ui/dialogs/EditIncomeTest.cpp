// The monthly incomes dialog on the registers fixture (today 10.03.2026).
// Contractor 1 has incomes of 150 leva in May 2024, 500 leva in November
// 2025 and 700 euro in June 2026, and two bills: 400 leva of insurable
// income in December 2025 (bill 1) and 250 euro in January 2026 (bill 2),
// set here in their stored month rows (and their total rows, which the
// dialog leaves out).

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <vector>

#include "DialogTestSupport.h"
#include "core/Money.h"
#include "core/TableLookups.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditIncome.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"

namespace {

// Fixture for the incomes dialog. SetUp gives bills 1 and 2 their insurable incomes and copies
// contractor 1's income records into `incomes`. Each test passes that array to the dialog and
// reads it back afterwards.
class EditIncomeTest : public DialogDataTest {
 protected:
  void SetUp() override {
    DialogDataTest::SetUp();
    // The match is on BillId alone, so every row of a bill, its month row and its total row alike,
    // gets the amount.
    for (int32_t i = 0; i < MonthBillsSumsCount; ++i) {
      MonthBillSums& row = MonthBillsSumsData[i];
      if (row.BillId == 1) row.Sums.InsurableIncome = 400;
      if (row.BillId == 2) row.Sums.InsurableIncome = 250;
    }
    // After the copy the array holds contractor 1's three records in the order the tests index
    // them: May 2024, November 2025, June 2026.
    CopyCitizenIncomes(1, incomes);
  }

  // The dialog of contractor 1 from November 2025 to January 2026.
  std::unique_ptr<TFEditIncome> Open(bool euro, uint32_t skipBillId = 0) {
    // November 2025 to January 2026 gives a header row and three month rows. `euro` picks the
    // shown currency, and a nonzero `skipBillId` keeps that bill out of the other bills' column.
    return std::make_unique<TFEditIncome>(nullptr, 1, 11, 2025, 1, 2026, incomes, euro, skipBillId);
  }

  // Grid texts are held in CP1251, so they are converted before being compared with the UTF-8
  // literals of the tests.
  static std::string Cell(TFEditIncome& dialog, int column, int row) {
    return platform::Cp1251ToUtf8(dialog.Grid->Data().Cell(column, row));
  }
  static std::vector<std::string> Row(TFEditIncome& dialog, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < 4; ++column) texts.push_back(Cell(dialog, column, row));
    return texts;
  }
  // Writes the income column (1) and then calls GridSetEditText as an edit in the grid would, so
  // the row's total is worked out again.
  static void Type(TFEditIncome& dialog, int row, const char* text) {
    dialog.Grid->Data().SetCell(1, row, platform::Utf8ToCp1251(text));
    dialog.GridSetEditText(1, row);
  }

  // Reads the array's raw bytes as CitizenIncome records and copies them into a vector, so a
  // snapshot taken before a save can be compared with the array after it.
  std::vector<CitizenIncome> Records() const {
    const auto* records = reinterpret_cast<const CitizenIncome*>(incomes.Data());
    return {records, records + incomes.Count()};
  }
  static std::vector<CitizenIncome> Copy(const StructuredArray& array) {
    const auto* records = reinterpret_cast<const CitizenIncome*>(array.Data());
    return {records, records + array.Count()};
  }
  // Compares whole records byte for byte, so even a leva amount off by a fraction of a cent, as a
  // value taken back from euro would be, counts as a change.
  static bool SameBytes(const std::vector<CitizenIncome>& a, const std::vector<CitizenIncome>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(CitizenIncome)) == 0;
  }

  StructuredArray incomes{nullptr, nullptr, sizeof(CitizenIncome)};
};

TEST_F(EditIncomeTest, EachMonthShowsItsIncomeTheOtherBillsAndTheirTotal) {
  auto dialog = Open(true);
  EXPECT_EQ(dialog->windowTitle(), " Осигурителни суми");
  std::string name;
  ASSERT_TRUE(GetCitizenName(1, name));
  EXPECT_EQ(dialog->LblName->text().toStdString(), platform::Cp1251ToUtf8(name));
  EXPECT_EQ(dialog->CurrencyPanel->text(), "EUR");
  const GridData& cells = dialog->Grid->Data();
  // The header row and the three months.
  ASSERT_EQ(cells.RowCount(), 4);
  EXPECT_EQ(Row(*dialog, 0), (std::vector<std::string>{"", "Суми от други|източници", "Суми по други|сметки", "Общо"}));
  // The leva amounts of 2025 in euro.
  EXPECT_EQ(Row(*dialog, 1), (std::vector<std::string>{"Ноември 2025", "255.65", "", "255.65"}));
  // Bill 1's 400 leva become 400 / 1.95583 = 204.52 euro. The month has no other income, so the
  // total equals it.
  EXPECT_EQ(Row(*dialog, 2), (std::vector<std::string>{"Декември 2025", "", "204.52", "204.52"}));
  EXPECT_EQ(Row(*dialog, 3), (std::vector<std::string>{"Януари 2026", "", "250.00", "250.00"}));
  // The first cell of the January 2026 row carries 2026 * 32 + 1 = 64833 as its object.
  EXPECT_EQ(cells.Object(0, 3), 2026 * 32 + 1);
  EXPECT_GT(cells.RowHeight(0), cells.DefaultRowHeight());

  // In leva, and without the bill being edited.
  auto leva = Open(false, 2);
  EXPECT_EQ(leva->CurrencyPanel->text(), "BGN");
  EXPECT_EQ(Row(*leva, 1), (std::vector<std::string>{"Ноември 2025", "500.00", "", "500.00"}));
  EXPECT_EQ(Row(*leva, 2), (std::vector<std::string>{"Декември 2025", "", "400.00", "400.00"}));
  EXPECT_EQ(Row(*leva, 3), (std::vector<std::string>{"Януари 2026", "", "", ""}));

  // A single month, June 2026, gives one row under the header, and its 700 euro show as stored.
  TFEditIncome oneMonth(nullptr, 1, 6, 2026, 6, 2026, incomes, true, 0);
  ASSERT_EQ(oneMonth.Grid->Data().RowCount(), 2);
  EXPECT_EQ(Row(oneMonth, 1), (std::vector<std::string>{"Юни 2026", "700.00", "", "700.00"}));
}

TEST_F(EditIncomeTest, OnlyTheIncomesCanBeEditedAndTheTotalFollowsThem) {
  auto dialog = Open(true);
  for (int column = 0; column < 4; ++column) {
    bool canSelect = true;
    // Only the income column may be selected; the month, other bills and total columns refuse the
    // cell.
    dialog->GridSelectCell(column, 1, canSelect);
    EXPECT_EQ(canSelect, column == 1) << column;
  }
  // A comma is taken as the decimal point: 1500.50 + 204.52 of bill 1 = 1705.02.
  Type(*dialog, 2, "1500,50");
  EXPECT_EQ(Cell(*dialog, 3, 2), "1705.02");
  // A text that is no amount counts as no income, leaving bill 1's 204.52 as the total.
  Type(*dialog, 2, "abc");
  EXPECT_EQ(Cell(*dialog, 3, 2), "204.52");
}

TEST_F(EditIncomeTest, SavingUnchangedChangesNothing) {
  // 500 leva shown as 255.65 euro would come back as 500.00 - 0.0015879
  // leva if it were taken back.
  const std::vector<CitizenIncome> before = Records();
  for (const bool euro : {true, false}) {
    SCOPED_TRACE(euro ? "euro" : "leva");
    auto dialog = Open(euro);
    // The shown value typed again, with blanks around it and a comma in euro, counts as unchanged.
    // No month is converted back, and the result is Rejected with no message box.
    Type(*dialog, 1, euro ? " 255,65 " : "500");
    MessageBoxRecorder boxes;
    dialog->BtnSaveClick();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(SameBytes(Records(), before));
  }
}

TEST_F(EditIncomeTest, OnlyTheChangedMonthsAreTakenInTheirOwnCurrency) {
  auto dialog = Open(true);
  Type(*dialog, 1, "100");        // November 2025: euro typed, leva kept
  Type(*dialog, 3, "1500,50");    // January 2026: a new euro income
  dialog->BtnSaveClick();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Cell(*dialog, 1, 1), "100.00");
  const std::vector<CitizenIncome> records = Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(Copied(records[0].Income), 150) << "a month outside the dialog stays";
  EXPECT_EQ(records[1].Month, 11);
  // November 2025 is stored in leva: the 100 euro typed become 100 * 1.95583 = 195.583 leva.
  EXPECT_DOUBLE_EQ(records[1].Income, 100 * BgnPerEur);
  EXPECT_EQ(Copied(records[2].Income), 700);
  EXPECT_EQ(Copied(records[3].CitizenId), 1u);
  EXPECT_EQ(records[3].Month, 1);
  EXPECT_EQ(records[3].Year, 2026);
  // January 2026 is stored in euro as typed, appended after the June record rather than sorted in.
  EXPECT_DOUBLE_EQ(records[3].Income, 1500.5);

  // A month emptied loses its record; "0" empties it too.
  auto again = Open(true);
  Type(*again, 1, "0");
  Type(*again, 3, "-");
  again->BtnSaveClick();
  EXPECT_EQ(again->result(), QDialog::Accepted);
  EXPECT_EQ(Cell(*again, 1, 1), "");
  const std::vector<CitizenIncome> left = Records();
  // Only May 2024 and June 2026 remain; both emptied months lost their records.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(Copied(left[0].Year), 2024);
  EXPECT_EQ(left[1].Month, 6);
}

// The save stops at the first bad cell with the field's message; that cell
// becomes current and gets the focus back from the button.
TEST_F(EditIncomeTest, ACellWithoutAnAmountStopsTheSaveWithItsMessage) {
  const std::vector<CitizenIncome> before = Records();
  // A negative amount, three decimals, hexadecimal, infinity and an exponent are each refused.
  for (const char* bad : {"-5", "-0,01", "abc", "0x1A", "inf", "1.005", "1e3"}) {
    SCOPED_TRACE(bad);
    auto dialog = Open(true);
    // The dialog is shown so the focus can move between its widgets.
    dialog->show();
    Type(*dialog, 1, "300");
    Type(*dialog, 2, bad);
    Type(*dialog, 3, "40");
    dialog->BtnSave->setFocus();
    MessageBoxRecorder boxes;
    dialog->BtnSaveClick();
    // 0 is neither Accepted nor Rejected, so the dialog stays open.
    EXPECT_EQ(dialog->result(), 0) << "still open";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], {"Невалидни данни", "в поле \"Суми от други източници\"."});
    EXPECT_EQ(boxes.Boxes()[0].owner, dialog.get());
    EXPECT_EQ(dialog->Grid->Data().Row(), 2) << "the bad cell is current";
    EXPECT_EQ(dialog->Grid->Data().Col(), 1);
    EXPECT_EQ(dialog->focusWidget(), dialog->Grid);
    // Row 1, before the bad cell, is already rewritten as 300.00, while row 3 after it keeps its
    // raw "40".
    EXPECT_EQ(Cell(*dialog, 1, 1), "300.00") << "the rows before it are rewritten";
    EXPECT_EQ(Cell(*dialog, 1, 3), "40");
    EXPECT_TRUE(SameBytes(Records(), before));
  }
}

TEST_F(EditIncomeTest, TheOpenerSaysWhetherAChangeWasSaved) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    // The runner answers in place of the modal run. It writes the cell without GridSetEditText and
    // clicks save.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [change](QDialog& dialog) {
      auto& window = dynamic_cast<TFEditIncome&>(dialog);
      if (change) window.Grid->Data().SetCell(1, 2, "12");
      window.BtnSave->click();
      return dialog.result();
    });
    // EditIncome gives true only when the save stored a change.
    EXPECT_EQ(EditIncome(nullptr, 1, 11, 2025, 1, 2026, incomes, true, 0), change);
  }
  // The same array serves both runs. The unchanged run adds nothing and the changed one adds
  // December 2025, so 3 + 1 = 4 records.
  EXPECT_EQ(incomes.Count(), 4);
}

}  // namespace
