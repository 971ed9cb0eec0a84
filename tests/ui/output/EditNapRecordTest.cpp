// The record dialog: what it takes and what it refuses.

#include "ui/output/EditNapRecord.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "output/NapWorld.h"
#include "ui/support/UiSeams.h"

namespace {

// Each test builds its dialog over record_ or a copy of it, and a byte comparison with record_
// tells whether confirming wrote anything different back.
class EditNapRecordTest : public NapWorld {
 protected:
  // A record as the generator builds it for March 2025 of bills 3 and 4:
  // a period that began in February and ends on the 15th, and one from the
  // 20th to the month's end.
  NapRecord record_{.CitizenId = 2, .EmployerId = 1, .Month = 3, .Year = 2025, .ToSend = 1, .InsuredKind = 14,
                    .WorkedDays = 18, .ContinuedInsurance = 1, .PeriodStart = {0, 20}, .PeriodEnd = {15, 31},
                    .DaysCode = "11800", .Rates = {8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2},
                    .InsurableIncome = 3000};
};

// The record as generated must pass as it stands: no box, the dialog accepted, and the record left
// byte for byte as given, so confirming stores only the values it read.
TEST_F(EditNapRecordTest, AGeneratedRecordWithAContinuedAndASecondPeriodIsConfirmed) {
  MessageBoxRecorder boxes;
  NapRecord edited = record_;
  TFEditNapRecord dialog(nullptr, edited);
  dialog.BtnOkClick();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(std::memcmp(&edited, &record_, sizeof edited), 0);
}

// Each edit must end in exactly one box with exactly these lines, the dialog not accepted and the
// copy unchanged, so a refusal writes nothing back.
TEST_F(EditNapRecordTest, RefusedValues) {
  const struct {
    const char* name;
    void (*set)(TFEditNapRecord&);
    QStringList message;
  } cases[] = {
      {"starts out of order",
       [](TFEditNapRecord& d) {
         // Slot 0 starts on the 20th and slot 1 on the 5th: the starts must rise from slot to
         // slot.
         d.CmbFrom[0]->setEditText("20");
         d.CmbFrom[1]->setEditText("5");
       },
       {"Невалидни данни", "в поле \"Начало\"."}},
      {"starts are checked before ends: both out of order",
       [](TFEditNapRecord& d) {
         // Both starts and ends are out of order, yet only the "Начало" box appears: the start
         // check runs first and stops the confirmation.
         d.CmbFrom[0]->setEditText("20");
         d.CmbFrom[1]->setEditText("5");
         d.CmbTo[0]->setEditText("25");
         d.CmbTo[1]->setEditText("10");
       },
       {"Невалидни данни", "в поле \"Начало\"."}},
      {"ends out of order",
       [](TFEditNapRecord& d) {
         d.CmbFrom[0]->setEditText("5");
         d.CmbFrom[1]->setEditText("20");
         d.CmbTo[0]->setEditText("25");
         d.CmbTo[1]->setEditText("10");
       },
       {"Невалидни данни", "в поле \"Край\"."}},
      {"a start after an unused slot",
       [](TFEditNapRecord& d) {
         // Slot 1 is emptied and slot 2 is filled, so a start after an unused slot counts as out
         // of order.
         d.CmbFrom[0]->setEditText("5");
         d.CmbTo[0]->setEditText("");
         d.CmbFrom[1]->setEditText("");
         d.CmbTo[1]->setEditText("");
         d.CmbFrom[2]->setEditText("20");
       },
       {"Невалидни данни", "в поле \"Начало\"."}},
      {"no start without a continued insurance",
       [](TFEditNapRecord& d) { d.ChkContinue->setChecked(false); },
       {"Моля, въведете начало на осигуряването."}},
      {"31 worked days in a 30-day month",
       [](TFEditNapRecord& d) {
         // Month 4 is picked by its item data; with 30 days, 31 worked days is out of range and
         // the box names 0 to 30.
         d.CmbMonth->setCurrentIndex(d.CmbMonth->findData(4));
         d.CmbWorkDays->setEditText("31");
       },
       {"Допустимите стойности", "в полето \"Работни дни\"", "са от 0 до 30."}},
  };
  // Each case gets a fresh recorder, copy and dialog, so no box or edit carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    NapRecord edited = record_;
    TFEditNapRecord dialog(nullptr, edited);
    c.set(dialog);
    dialog.BtnOkClick();
    // An ASSERT failure here leaves the whole test, so the later cases do not run.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), c.message);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&edited, &record_, sizeof edited), 0);
  }
}

// The dialog edits record_ itself here; 2023 is not among the listed years, and the box asks for
// the year as if the field were empty.
TEST_F(EditNapRecordTest, AYearOutsideTheListCannotBeConfirmed) {
  MessageBoxRecorder boxes;
  record_.Year = 2023;
  TFEditNapRecord dialog(nullptr, record_);
  dialog.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Полето \"Година\"", "трябва да бъде попълнено."}));
}

// Item data 12 picks the insured kind and index 2 the correction; the base typed with a comma,
// "1234,5", reaches the record as 1234.5.
TEST_F(EditNapRecordTest, TheChosenValuesReachTheRecord) {
  TFEditNapRecord dialog(nullptr, record_);
  dialog.CmbInsureType->setCurrentIndex(dialog.CmbInsureType->findData(12));
  dialog.CmbCorrection->setCurrentIndex(2);
  dialog.EditInsuranceBase->setText("1234,5");
  dialog.BtnOkClick();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(record_.InsuredKind, 12);
  EXPECT_EQ(record_.CorrectionCode, 2u);
  EXPECT_DOUBLE_EQ(record_.InsurableIncome, 1234.5);
}

}  // namespace
