// The statutory-sums dialog on the registers fixture (today 10.03.2026;
// records valid from 01.01.2025, in leva, and 01.01.2026, in euro).

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <memory>

#include "DialogTestSupport.h"
#include "support/PackedValue.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/kit/ModalRunner.h"

namespace {

// Each test works on `record`, a copy of the second fixture record with a few extra values set.
// The dialog writes into `record`, so the tests check a save by reading `record` and check a
// refusal by comparing its bytes.
class FixedSumsTest : public DialogDataTest {
 protected:
  void SetUp() override {
    DialogDataTest::SetUp();
    // The index below only means the 01.01.2026 record while the fixture holds exactly two
    // records.
    ASSERT_EQ(FixedSumsCount, 2);
    record = FixedSumsData[1];
    // The dialog has no edit for these three values, so they are set non-zero here: a save that
    // dropped them would show as a zero.
    record.ExpensesRate5 = 5;
    record.Illness = {1.5, 2.5};
    record.Unemployment = {0.5, 0.25};
  }

  // Each call opens a new dialog on whatever `record` holds at that moment, so a test can reassign
  // `record` and open again.
  std::unique_ptr<TFFixedSums> Open() { return std::make_unique<TFFixedSums>(nullptr, record); }

  // The dialog's field with the object name.
  static QLineEdit* Field(TFFixedSums& dialog, const char* name) {
    // The lookup is by object name. A missing name fails the test with the name as its message and
    // returns null.
    auto* edit = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }

  FixedSums record{};
};

// The 01.01.2026 record shows EUR, rates with three decimals and amounts with two. An empty rate
// field is shown blank, and the specialists' fields are disabled and empty.
TEST_F(FixedSumsTest, ItShowsTheRecordInTheCurrencyOfItsDate) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), " Нормативно определени суми и проценти");
  EXPECT_EQ(dialog->EditDate->text(), "01.01.2026");
  EXPECT_EQ(dialog->CurrencyPanel->text(), "EUR");
  EXPECT_EQ(dialog->EditExpensesPercent1->text(), "25.000");
  EXPECT_EQ(dialog->EditExpensesPercent4->text(), "");
  EXPECT_EQ(dialog->EditMinSalary->text(), "620.20");
  EXPECT_EQ(dialog->EditMaxIncome->text(), "2111.64");
  EXPECT_EQ(dialog->Edit62->text(), "3.200");
  for (QLineEdit* specialists : {dialog->Edit31, dialog->Edit32, dialog->Edit41, dialog->Edit42}) {
    EXPECT_FALSE(specialists->isEnabled());
    EXPECT_EQ(specialists->text(), "");
  }
  EXPECT_EQ(dialog->BtnSave->text(), "Запиши");
  EXPECT_TRUE(dialog->BtnSave->isDefault());

  // The first fixture record, dated 01.01.2025, opens in BGN.
  record = FixedSumsData[0];
  EXPECT_EQ(Open()->CurrencyPanel->text(), "BGN");
}

// The currency label changes as the date text changes, before the field is left. Leaving the field
// writes the date out in full, so "1.7.25" becomes "01.07.2025".
TEST_F(FixedSumsTest, TheCurrencyFollowsTheDateTyped) {
  auto dialog = Open();
  dialog->EditDate->setText("1.7.25");
  EXPECT_EQ(dialog->CurrencyPanel->text(), "BGN");
  dialog->EditDateExit();
  EXPECT_EQ(dialog->EditDate->text(), "01.07.2025");
  dialog->EditDate->setText("31.12.2025");
  EXPECT_EQ(dialog->CurrencyPanel->text(), "BGN");
  // No date: today's currency.
  dialog->EditDate->setText("31.02.2025");
  EXPECT_EQ(dialog->CurrencyPanel->text(), "EUR");
  dialog->EditDateExit();
  EXPECT_EQ(dialog->EditDate->text(), "31.02.2025") << "left as typed";
}

// Some cases also break a later field, such as "x" in the tax rate after a date that another
// record has. Only the earlier field is reported, which shows the checks run in field order and
// stop at the first failure.
TEST_F(FixedSumsTest, TheFieldsAreCheckedInOrder) {
  const QStringList dateTaken = {"В таблицата вече има запис с тази дата."};
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;  // field, text
    QStringList message;
    const char* focused;
  };
  const Case cases[] = {
      {"no date", {{"EditDate", "-"}}, {"Полето \"От дата\"", "трябва да бъде попълнено."}, "EditDate"},
      {"no such date", {{"EditDate", "29.02.2027"}}, {"Невалидни данни", "в поле \"От дата\"."}, "EditDate"},
      {"a year the record cannot hold", {{"EditDate", "01.01.70000"}}, {"Невалидни данни", "в поле \"От дата\"."},
       "EditDate"},
      {"another record's date", {{"EditDate", "1.1.25"}, {"EditTaxPercent", "x"}}, dateTaken, "EditDate"},
      {"no expenses",
       {{"EditExpensesPercent1", ""}, {"EditTaxPercent", "x"}},
       {"Полето \"Нормативно признати разходи (%)\"", "трябва да бъде попълнено."},
       "EditExpensesPercent1"},
      {"bad optional expenses",
       {{"EditExpensesPercent3", "abc"}},
       {"Невалидни данни", "в поле \"Нормативно признати разходи (%)\"."},
       "EditExpensesPercent3"},
      {"a third decimal the file loses",
       {{"EditTaxPercent", "10.005"}, {"EditMinSalary", "x"}},
       {"Невалидни данни", "в поле \"Авансово удържан данък (%)\"."},
       "EditTaxPercent"},
      {"a negative rate", {{"EditTaxPercent", "-10"}}, {"Невалидни данни", "в поле \"Авансово удържан данък (%)\"."},
       "EditTaxPercent"},
      {"hexadecimal", {{"EditMinSalary", "0x10"}}, {"Невалидни данни", "в поле \"Минимална работна заплата\"."},
       "EditMinSalary"},
      {"three decimals of an amount",
       {{"EditMinIncome", "0.004"}},
       {"Невалидни данни", "в поле \"Минимален осигурителен доход за самоосигуряващи се лица\"."},
       "EditMinIncome"},
      {"infinity", {{"EditMaxIncome", "inf"}}, {"Невалидни данни", "в поле \"Максимален осигурителен доход\"."},
       "EditMaxIncome"},
      {"no deduction",
       {{"EditInvalidBase", ""}},
       {"Полето \"Сума, с която се намалява годишната данъчна основа за лица с намалена работоспособност\"",
        "трябва да бъде попълнено."},
       "EditInvalidBase"},
      {"a fund rate", {{"Edit12", ""}}, {"Полето \"ФП за родените преди 01.01.1960 г.\"", "трябва да бъде попълнено."},
       "Edit12"},
      {"the last fund rate", {{"Edit62", "3,2,1"}}, {"Невалидни данни", "в поле \"Здравно осигуряване\"."}, "Edit62"},
  };
  // This snapshot is compared byte for byte after each refusal.
  const FixedSums before = record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = Open();
    // setText puts the text in without the per-key filtering that typing goes through, so text
    // such as "x" or "inf" reaches the save checks.
    for (const auto& [name, text] : c.typed) Field(*dialog, name)->setText(QString::fromUtf8(text));
    MessageBoxRecorder boxes;
    dialog->BtnSaveClick();
    // A result of 0 means the dialog was not accepted.
    EXPECT_EQ(dialog->result(), 0) << "still open";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], c.message);
    // The offending field gets the focus so the user can correct it at once.
    EXPECT_EQ(dialog->focusWidget(), Field(*dialog, c.focused));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the record is changed only on OK";
  }
}

// A comma is taken as the decimal point: "10,5" is stored as 10.5 and "1500,50" as 1500.5. The
// optional expenses rate, when cleared, is stored as 0.
TEST_F(FixedSumsTest, SavingWritesWhatWasTypedAndKeepsWhatIsNotEdited) {
  auto dialog = Open();
  dialog->EditDate->setText("1.7.26");
  dialog->EditExpensesPercent2->setText("");
  dialog->EditTaxPercent->setText("10,5");
  dialog->EditMaxIncome->setText("1500,50");
  dialog->Edit51->setText("2.80");
  MessageBoxRecorder boxes;
  dialog->BtnSaveClick();
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(record.ValidFrom.Day, 1);
  EXPECT_EQ(record.ValidFrom.Month, 7);
  EXPECT_EQ(record.ValidFrom.Year, 2026);
  EXPECT_EQ(Copied(record.ExpensesRate2), 0);
  EXPECT_DOUBLE_EQ(record.TaxRate, 10.5);
  EXPECT_DOUBLE_EQ(record.MaxInsurableIncome, 1500.5);
  EXPECT_DOUBLE_EQ(record.Dzpo.Employer, 2.8);
  // Fields not touched keep the record's values: the minimum wage stays 620.2, and the three
  // values set in SetUp stay as they were.
  EXPECT_DOUBLE_EQ(record.MinimumWage, 620.2);
  EXPECT_EQ(Copied(record.ExpensesRate5), 5);
  EXPECT_EQ(Copied(record.Illness.Employer), 1.5);
  EXPECT_EQ(Copied(record.Unemployment.Contractor), 0.25);
}

// The saved record is added to the table, written to the file and reloaded with all tables. It
// must come back as the third record with the same bytes.
TEST_F(FixedSumsTest, ASavedRecordIsWhatTheNextStartLoads) {
  auto dialog = Open();
  dialog->EditDate->setText("01.01.2027");
  dialog->EditTaxPercent->setText("10.250");
  dialog->EditMinSalary->setText("1077,01");
  dialog->BtnSaveClick();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  // ExpensesRate5 and the specialists' rates go to the file too.
  FixedSumsTable->Add(&record);
  ASSERT_TRUE(SaveFixedSums());
  FreeAllTables();
  LoadAllTables();
  ASSERT_EQ(FixedSumsCount, 3);
  EXPECT_EQ(std::memcmp(&FixedSumsData[2], &record, sizeof record), 0);
}

// The date check leaves out the date the record was opened with. For example, a record opened at
// 01.01.2026 may keep that date, but 01.01.2025 belongs to the first record and is refused with
// one box.
TEST_F(FixedSumsTest, ADateIsTakenOnlyWhenNoOtherRecordHasIt) {
  struct Case {
    const char* name;
    RecordDate opened;
    const char* typed;
    bool taken;
  };
  const Case cases[] = {
      {"an edited record keeps its date", {1, 1, 2026}, "01.01.2026", true},
      {"an edited record takes another's date", {1, 1, 2026}, "01.01.2025", false},
      {"an edited record moves to a free date", {1, 1, 2026}, "02.01.2026", true},
      {"a new record takes a record's date", {1, 1, 2027}, "01.01.2026", false},
      {"a new record on a free date", {1, 1, 2027}, "01.01.2027", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The opened date is set before the dialog is built, because that date is what the dialog
    // treats as the record's own.
    record.ValidFrom = c.opened;
    auto dialog = Open();
    dialog->EditDate->setText(c.typed);
    MessageBoxRecorder boxes;
    dialog->BtnSaveClick();
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.taken);
    EXPECT_EQ(boxes.Boxes().size(), c.taken ? 0u : 1u);
  }
}

// EditFixedSums shows the dialog through the modal runner set here. On cancel the record keeps its
// tax rate of 10, and only a save makes it 12.
TEST_F(FixedSumsTest, TheOpenerChangesTheRecordOnlyOnSave) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "cancelled");
    // The answerer replaces the modal run for its scope. Its lambda plays the user and returns the
    // result the real run would return.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [save](QDialog& dialog) {
      auto& sums = dynamic_cast<TFFixedSums&>(dialog);
      sums.EditTaxPercent->setText("12");
      if (!save) return static_cast<int>(QDialog::Rejected);
      sums.BtnSave->click();
      return dialog.result();
    });
    EXPECT_EQ(EditFixedSums(nullptr, record), save);
    EXPECT_EQ(Copied(record.TaxRate), save ? 12 : 10);
  }
}

}  // namespace
