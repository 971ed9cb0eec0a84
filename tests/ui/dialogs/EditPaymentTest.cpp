// The bill dialog on the registers fixture (today 10.03.2026) with the
// official holidays of tests/fixtures/holidays in the work-day calendar.
// Contractor 1 has incomes from other sources (500 leva in November 2025,
// 700 euro in June 2026), contract 3 (1955.83 leva, closed, assignor 1)
// with bill 1 for December 2025 and contract 1 (1000 euro, assignor 1) with
// bill 2 for January 2026; the statutory sums hold from 01.01.2025 and
// 01.01.2026. Both stored bills carry the rates a new bill of contractor 1
// gets, so only what a test changes makes them disagree.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "DialogTestSupport.h"
#include "core/BillComputation.h"
#include "core/Calendar.h"
#include "core/ContractPaid.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/RecordCurrency.h"
#include "core/Settings.h"
#include "core/StatutorySums.h"
#include "core/TableLookups.h"
#include "core/platform/Process.h"
#include "output/HtmlWordDocument.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/main/DialogWiring.h"
#include "ui/registers/PaymentCommands.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/registers/RegisterDialogs.h"

namespace {

namespace fs = std::filesystem;

using Fill = std::function<void(TFEditPayment&)>;

// Fixture for the bill dialog. It puts the holidays into the work-day calendar and stores the
// bills again with the statutory values of their dates. It also wires the register commands, so
// tests can open the dialog through NewPayment and EditSelectedPayment.
class EditPaymentTest : public DialogDataTest {
 protected:
  void SetUp() override {
    DialogDataTest::SetUp();
    // The holidays table is copied before RebuildCalendar reads it. Without it, March 2026 would
    // count 22 week days instead of 21.
    fs::copy_file(std::string(FIXTURES_DIR) + "/holidays/Holidays.ccf", DataTablePath(TableHolidays));
    RebuildCalendar();
    savedSettings_ = ContractsCfgBlock;
    // Cleared for every test; the defaults test expects the bill to propose payment by bank.
    // TearDown puts the saved settings back.
    ContractsCfgBlock.PayInCash = 0;
    for (int32_t i = 0; i < PaymentsCount; ++i) {
      Payment& bill = PaymentsData[i];
      const RecordDate& date = bill.BillDate;
      ApplyFixedSums(&bill, FindFixedSums(date.Day, date.Month, date.Year));
    }
    // The bills are written to Payments.ccf so tests that read the file see the values applied
    // here.
    SavePayments();
    // NewPayment and EditSelectedPayment open their dialogs through the openers set here.
    WireRegisterDialogs();
  }
  void TearDown() override {
    // Each global hook a test may set is undone here, so no modal runner, start recorder, work
    // data or setting reaches the next test.
    SetModalRunnerForTests(nullptr);
    platform::SetProgramStartRecorder(nullptr);
    FreePaymentWorkData();
    ContractsCfgBlock = savedSettings_;
    RegisterDialogOpeners = RegisterDialogs{};
    DialogDataTest::TearDown();
  }

  // A dialog on the record as the register commands would open it.
  static std::unique_ptr<TFEditPayment> Open(const Payment& bill, uint32_t presetCitizenId = 0,
                                             uint32_t presetContractId = 0) {
    // The work data is created and given its presets before the dialog is built on the bill.
    CreatePaymentWorkData();
    PaymentWorkData.PresetCitizenId = presetCitizenId;
    PaymentWorkData.PresetContractId = presetContractId;
    auto dialog = std::make_unique<TFEditPayment>(nullptr, bill);
    // FormShow is called directly, so the fields are filled without exec.
    dialog->FormShow();
    return dialog;
  }

  // "Нова сметка..." on the contract's row, or on the contractor's: the
  // dialog is filled by `fill` and saved. True when the bill was stored.
  bool NewBill(uint32_t contractId, const Fill& fill, uint32_t citizenId = 0) {
    // The runner is set before NewPayment, which runs the dialog through it.
    SaveWhenFilled(fill);
    return NewPayment(nullptr, grid_, contractId, citizenId);
  }

  // Every bill dialog opened from now on is filled by `fill` and saved.
  static void SaveWhenFilled(const Fill& fill) {
    // The fill is captured by value because the runner outlives the caller's reference. Any other
    // kind of dialog run through it is rejected untouched.
    SetModalRunnerForTests([fill](QDialog& window) {
      auto* dialog = dynamic_cast<TFEditPayment*>(&window);
      if (!dialog) return int(QDialog::Rejected);
      fill(*dialog);
      dialog->BtnSaveClick();
      return dialog->result();
    });
  }

  // A new bill of the contract (0: none yet) with the statutory values in
  // force on its date.
  static Payment BillOf(uint32_t contractId, const char* number, const RecordDate& date) {
    Payment bill{};
    bill.ContractId = contractId;
    bill.HasBill = 1;
    std::strcpy(bill.BillNumber, number);
    bill.BillDate = date;
    bill.InsuredElsewhere = 1;
    // The statutory record is looked up by the bill date, as the stored bills got theirs in SetUp.
    ApplyFixedSums(&bill, FindFixedSums(date.Day, date.Month, date.Year));
    return bill;
  }

  // The entries of a good bill of contract 1 for March 2026.
  static void FillGoodBill(TFEditPayment& dialog) {
    dialog.EditSum->setText("100");
    dialog.CmbFrom->setEditText("01.03.2026");
    dialog.CmbTo->setEditText("31.03.2026");
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // dialog's handler for the chosen kind.
    dialog.CmbInsureType->setCurrentIndex(2);
    dialog.CmbInsureType->activated(2);
  }

  // Reads the visible text of a label, line edit or combo box; any other widget gives an empty
  // string.
  static std::string Text(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text().toStdString();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText().toStdString();
    return {};
  }
  static std::string Cell(TFEditPayment& dialog, int column, int row) {
    return platform::Cp1251ToUtf8(dialog.Grid->Data().Cell(column, row));
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = platform::Cp1251ToUtf8(ReadWholeFileText(path));
    // Splits at CRLF. A trailing CRLF adds no empty line, and a last line without one is kept:
    // "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}.
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
  }
  static std::string ReadWholeFileText(const std::string& path) {
    // Binary mode keeps the CRLF pairs that Lines splits at.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static const Payment& LastBill() {
    // The newest bill is the one with the highest Id, whatever its place in the table.
    // PaymentsData must hold at least one bill.
    const Payment* last = &PaymentsData[0];
    for (int32_t i = 0; i < PaymentsCount; ++i)
      if (PaymentsData[i].Id > last->Id) last = &PaymentsData[i];
    return *last;
  }

  // The register grid the commands take their selection from.
  StringGrid grid_;

 private:
  ContractsCfg savedSettings_{};
};

TEST_F(EditPaymentTest, ANewBillFromAContractShowsItsDefaults) {
  MessageBoxRecorder boxes;
  std::map<std::string, std::string> shown;
  std::vector<std::string> contracts;
  bool payDateEnabled = true, sendToBank = false, insured = false;
  // The fill reads the shown defaults and then clears the insured kind, so the save is refused and
  // nothing is stored.
  EXPECT_FALSE(NewBill(1, [&](TFEditPayment& dialog) {
    for (int i = 0; i < dialog.CmbContract->count(); ++i) contracts.push_back(dialog.CmbContract->itemText(i).toStdString());
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog.EditDocNumber, dialog.EditDocDate, dialog.EditSum, dialog.CmbFrom, dialog.CmbTo,
             dialog.EditDate, dialog.CmbCashPay, dialog.CmbInsureType, dialog.LblContractDate,
             dialog.LblExpireDate, dialog.LblContractSum, dialog.LblPayedSum, dialog.LblSumToPay,
             dialog.CurrencyPanel1, dialog.CmbExpensesPercent, dialog.EditTaxPercent, dialog.EditMinSalary,
             dialog.EditMaxIncome, dialog.EditPercent12, dialog.EditPercent52, dialog.LblBirthDate,
             dialog.BtnIncome})
      shown[control->objectName().toStdString()] = Text(control);
    shown["BtnIncome"] = dialog.BtnIncome->text().toStdString();
    payDateEnabled = dialog.EditDate->isEnabled();
    sendToBank = dialog.ChkSendToBank->isChecked();
    insured = dialog.RadioInsured->isChecked();
    dialog.CmbInsureType->setCurrentIndex(0);
  }));
  // Only the preset contract 1 is offered.
  EXPECT_EQ(contracts, std::vector<std::string>{"00007 / 15.01.2026  Иван Петров Иванов"});
  // The proposed 670.00 is the contract's 1000.00 less the 330.00 already paid, the same as
  // LblSumToPay. 2111.64 is 4130 leva in euro, 4130 / 1.95583.
  const std::map<std::string, std::string> expected = {
      {"EditDocNumber", "00003"},        {"EditDocDate", "10.03.2026"},    {"EditSum", "670.00"},
      {"CmbFrom", "15.01.2026"},         {"CmbTo", "31.12.2026"},          {"EditDate", ""},
      {"CmbCashPay", "По банков път"},   {"CmbInsureType", "-"},           {"LblContractDate", "15.01.2026"},
      {"LblExpireDate", "31.12.2026"},   {"LblContractSum", "1000.00"},    {"LblPayedSum", "330.00 (до 31.01.2026)"},
      {"LblSumToPay", "670.00"},         {"CurrencyPanel1", "EUR"},        {"CmbExpensesPercent", "25.000"},
      {"EditTaxPercent", "10.000"},      {"EditMinSalary", "620.20"},      {"EditMaxIncome", "2111.64"},
      {"EditPercent12", "8.380"},        {"EditPercent52", "3.200"},       {"LblBirthDate", "05.03.1955"},
      {"BtnIncome", "Осигурителен доход..."},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(shown[name], text) << name;
  EXPECT_FALSE(payDateEnabled);
  EXPECT_TRUE(sendToBank);
  EXPECT_TRUE(insured);
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "no insured kind chosen";
  ExpectErrorBox(boxes.Boxes()[0], {"Полето \"Вид осигурен\"", "трябва да бъде попълнено."});
}

// One refusal: the change that breaks an otherwise good bill, the lines of its message box, and
// the object name of the widget that should get the focus.
struct CheckCase {
  const char* name;
  std::function<void(TFEditPayment&)> change;
  QStringList lines;
  const char* focus;
};

TEST_F(EditPaymentTest, TheChecksStopAtTheFirstBadFieldWithItsMessage) {
  Payment bill = BillOf(1, "00050", {10, 3, 2026});
  const auto field = [](const char* label) { return QStringList{QString("Полето \"%1\"").arg(label), "трябва да бъде попълнено."}; };
  const auto invalid = [](const char* label) { return QStringList{"Невалидни данни", QString("в поле \"%1\".").arg(label)}; };
  // The number "2" is refused as a duplicate of bill 2's 00002 from the same assignor and year.
  // Both rate-agreement cases move the period start into January to overlap bill 2.
  const CheckCase cases[] = {
      {"no contract", [](TFEditPayment& d) { d.CmbContract->setCurrentIndex(-1); }, field("По договор"), "CmbContract"},
      {"paid without a date", [](TFEditPayment& d) { d.ChkPayed->setChecked(true); }, field("На дата"), "EditDate"},
      {"paid in 1999",
       [](TFEditPayment& d) {
         d.ChkPayed->setChecked(true);
         // A payment date in 1999 is refused as invalid, as is the year 2101 below.
         d.EditDate->setText("31.12.1999");
       },
       invalid("На дата"), "EditDate"},
      {"no sum", [](TFEditPayment& d) { d.EditSum->clear(); }, field("Сума"), "EditSum"},
      {"a negative sum", [](TFEditPayment& d) { d.EditSum->setText("-5"); }, invalid("Сума"), "EditSum"},
      {"three decimals", [](TFEditPayment& d) { d.EditSum->setText("12.345"); }, invalid("Сума"), "EditSum"},
      {"hexadecimal", [](TFEditPayment& d) { d.EditSum->setText("0x10"); }, invalid("Сума"), "EditSum"},
      {"no period start", [](TFEditPayment& d) { d.CmbFrom->setEditText(""); }, field("От"), "CmbFrom"},
      {"no such day", [](TFEditPayment& d) { d.CmbTo->setEditText("31.02.2026"); }, invalid("До"), "CmbTo"},
      {"the year 2101", [](TFEditPayment& d) { d.CmbTo->setEditText("01.01.2101"); }, invalid("До"), "CmbTo"},
      {"a reversed period",
       [](TFEditPayment& d) {
         d.CmbFrom->setEditText("01.03.2026");
         // A period ending before it starts puts the focus on its end.
         d.CmbTo->setEditText("28.02.2026");
       },
       {"Невалиден период."}, "CmbTo"},
      {"no number", [](TFEditPayment& d) { d.EditDocNumber->clear(); }, field("Номер"), "EditDocNumber"},
      {"a number with a letter", [](TFEditPayment& d) { d.EditDocNumber->setText("12a"); }, invalid("Номер"),
       "EditDocNumber"},
      {"no bill date", [](TFEditPayment& d) { d.EditDocDate->clear(); }, field("Дата"), "EditDocDate"},
      {"the number of bill 2 of the same assignor and year", [](TFEditPayment& d) { d.EditDocNumber->setText("2"); },
       {"Въведеният номер на сметката се дублира", "за посочените възложител и календарна година.",
        "Моля, въведете уникален номер."},
       "EditDocNumber"},
      {"a reduced-capacity income that is no number",
       [](TFEditPayment& d) {
         d.ChkInvalid->setChecked(true);
         d.EditInvalidIncome->setText("abc");
       },
       invalid("Получен доход от други източници от началото на годината"), "EditInvalidIncome"},
      {"no insured kind", [](TFEditPayment& d) { d.CmbInsureType->setCurrentIndex(0); }, field("Вид осигурен"),
       "CmbInsureType"},
      {"an expense rate that is no number", [](TFEditPayment& d) { d.CmbExpensesPercent->setEditText("x"); },
       invalid("Нормативно признати разходи (%)"), "CmbExpensesPercent"},
      {"a contractor's rate that is no number", [](TFEditPayment& d) { d.EditPercent12->setText("8..3"); },
       invalid("Изпълнител"), "EditPercent12"},
      {"rates that differ from bill 2 of an overlapping period",
       [](TFEditPayment& d) {
         // From 31.01.2026 the period overlaps bill 2 of January 2026. The focus then goes to
         // EditPercent11, the first rate field, not to the one changed.
         d.CmbFrom->setEditText("31.01.2026");
         d.EditPercent12->setText("8.39");
       },
       {"Осигурителните проценти в тази сметка трябва", "да са еднакви с тези в сметка  00002 / 31.01.2026"},
       "EditPercent11"},
      {"a pensioner flag that differs from bill 2",
       [](TFEditPayment& d) {
         d.CmbFrom->setEditText("31.01.2026");
         // Flipping whatever the dialog proposed makes the flag differ from bill 2's.
         d.ChkPensioner->setChecked(!d.ChkPensioner->isChecked());
       },
       {"Параметърът 'Пенсионер' в тази сметка", "трябва да съвпада с този в сметка 00002 / 31.01.2026"},
       "ChkPensioner"},
  };
  // Each case opens the good bill of contract 1 for March 2026, breaks one field, and expects
  // exactly one message and the focus on that field.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    auto dialog = Open(bill);
    // Shown so the focus can move, and hidden again before the next case.
    dialog->show();
    FillGoodBill(*dialog);
    c.change(*dialog);
    dialog->BtnSaveClick();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectErrorBox(boxes.Boxes()[0], c.lines);
    QWidget* focused = dialog->focusWidget();
    ASSERT_NE(focused, nullptr);
    // An editable combo box hands its focus to its inner line edit, so the combo's own name is
    // taken from the parent.
    const QString focusName = qobject_cast<QLineEdit*>(focused) && focused->parentWidget() &&
                                      qobject_cast<QComboBox*>(focused->parentWidget())
                                  ? focused->parentWidget()->objectName()
                                  : focused->objectName();
    EXPECT_EQ(focusName.toStdString(), c.focus);
    dialog->hide();
  }
  MessageBoxRecorder none;
  // The same bill with no change passes, so each case fails only through its own change.
  auto dialog = Open(bill);
  FillGoodBill(*dialog);
  dialog->BtnSaveClick();
  EXPECT_EQ(dialog->result(), QDialog::Accepted) << "the good bill itself passes";
  EXPECT_TRUE(none.Boxes().empty());
}

TEST_F(EditPaymentTest, ASavedBillIsStoredWithItsMonthRowsAndTheContractorsIncomes) {
  MessageBoxRecorder boxes;
  const std::string incomesBefore = ReadWholeFileText(DataTablePath(TableCitizensIncome));
  ASSERT_TRUE(NewBill(1, [](TFEditPayment& dialog) {
    FillGoodBill(dialog);
    // A comma is taken as the decimal point, and the sum is stored as 1500.50.
    dialog.EditSum->setText("1500,5");
    dialog.ChkPayed->setChecked(true);
    dialog.EditDate->setText("20.03.2026");
    dialog.EditNotes->setText("аванс; март\tпърва част");
  }));
  EXPECT_TRUE(boxes.Boxes().empty());
  const Payment& bill = LastBill();
  // Five bills were stored before, so the new one gets Id 6.
  EXPECT_EQ(bill.Id, 6u);
  const std::vector<std::string> bills = Lines(DataTablePath(TablePayments));
  // A header and six bills. The new bill sits at index 5, not last, because the file is in
  // bill-date order.
  ASSERT_EQ(bills.size(), 7u);
  EXPECT_EQ(bills[5],
            "6;;1;20.03.2026;1500.50;01.03.2026;31.03.2026;1;1;00003;10.03.2026;;;;1;1;;14;;25.000;10.000;620.20;"
            "620.20;2111.64;337.45;10.520;8.380;;;;;;;4.800;3.200;;1;;аванс, март първа част")
      << "in bill-date order; ';' stored as ',' and the tab as a blank";
  const std::vector<std::string> rows = Lines(DataTablePath(TableMonthBillsSums));
  ASSERT_EQ(rows.size(), 9u);
  // 25% of 1500.50 is 375.125, rounded to 375.13, leaving 1125.37. Of that, 3.200% gives 36.01 and
  // 4.800% gives 54.02. 10% of 1125.37 - 36.01 = 1089.36 gives 108.94, and 1500.50 - 36.01 -
  // 108.94 = 1355.55.
  EXPECT_EQ(rows[7],
            "6;;;21;;;;1500.50;375.13;1125.37;1125.37;1125.37;;;;;36.01;36.01;1089.36;108.94;1355.55;;;;;54.02")
      << "the total row: 21 work days in March 2026 without the holiday of 03.03";
  // The March 2026 month row, with the contributor rates applied to 1125.37: 8.380% gives 94.31
  // and 10.520% gives 118.39.
  EXPECT_EQ(rows[8], "6;3;2026;21;;;;;;;;1125.37;94.31;;;;36.01;;;;;118.39;;;;54.02");
  EXPECT_EQ(ReadWholeFileText(DataTablePath(TableCitizensIncome)), incomesBefore)
      << "the incomes unchanged, the file written again as it was";
  Contract contract;
  FindContract(1, contract);
  // The bill is marked paid, so its sum joins the contract's paid total: 330.00 + 1500.50 =
  // 1830.50.
  EXPECT_DOUBLE_EQ(contract.PaidTotal, 1830.5) << "330.00 before";
}

// Page 3 of a second paid bill for March 2026 of contractor 1.
TEST_F(EditPaymentTest, ASecondBillOfTheMonthSeesTheFirstOnesInsurableIncome) {
  MessageBoxRecorder boxes;
  // The first bill is stored so the second can see its March sums.
  ASSERT_TRUE(NewBill(1, [](TFEditPayment& dialog) {
    FillGoodBill(dialog);
    dialog.EditSum->setText("1500.50");
    dialog.ChkPayed->setChecked(true);
    dialog.EditDate->setText("20.03.2026");
  }));
  std::vector<std::string> row;
  // The second bill's insured kind is cleared at the end, so it is refused and only the first bill
  // stays stored.
  ASSERT_FALSE(NewBill(1, [&](TFEditPayment& dialog) {
    FillGoodBill(dialog);
    dialog.ChkPayed->setChecked(true);
    dialog.EditDate->setText("25.03.2026");
    dialog.PageControl->setCurrentWidget(dialog.TabSheet3);
    for (int column = 0; column < 6; ++column) row.push_back(Cell(dialog, column, 1));
    dialog.CmbInsureType->setCurrentIndex(0);
  }));
  // 1125.37 is the first bill's insurable income. This bill's 100.00 less 25% gives 75.00, and
  // 1125.37 + 75.00 = 1200.37.
  EXPECT_EQ(row, (std::vector<std::string>{"Март 2026", "21", "", "1125.37", "75.00", "1200.37"}));
}

// The fixed parameters name each statutory sum as the statutory-sums dialog
// does.
TEST_F(EditPaymentTest, TheFixedParametersAreNamedAsTheStatutorySums) {
  MessageBoxRecorder boxes;
  FixedSums sums{};
  // Built with zero sums, only so its labels can be read.
  TFFixedSums statutory(nullptr, sums);
  // Nothing is filled, so the save is refused and the bill dialog is only read.
  ASSERT_FALSE(NewBill(1, [&](TFEditPayment& dialog) {
    for (const char* label : {"LblMinSalary", "LblMinIncome", "LblMaxIncome", "LblInvalidBase"}) {
      SCOPED_TRACE(label);
      ASSERT_NE(statutory.findChild<QLabel*>(label), nullptr);
      EXPECT_EQ(dialog.findChild<QLabel*>(label)->text(), statutory.findChild<QLabel*>(label)->text());
    }
  }));
}

TEST_F(EditPaymentTest, ABillPaidInJanuary2026ForDecember2025IsInEuro) {
  MessageBoxRecorder boxes;
  // Bill 1's month and total rows get 400 leva of insurable income.
  for (int32_t i = 0; i < MonthBillsSumsCount; ++i)
    if (MonthBillsSumsData[i].BillId == 1) MonthBillsSumsData[i].Sums.InsurableIncome = 400;
  Payment bill = BillOf(3, "00010", {15, 1, 2026});
  // Contract 3 is preset, as a new bill from its row would be.
  auto dialog = Open(bill, 0, 3);
  EXPECT_EQ(dialog->CurrencyPanel2->text(), "EUR") << "by the bill date";
  // 1955.83 leva / 1.95583 = 1000.00 euro.
  EXPECT_EQ(dialog->LblContractSum->text(), "1000.00") << "1955.83 leva";
  dialog->ChkPayed->setChecked(true);
  dialog->EditDate->setText("14.01.2026");
  dialog->EditSum->setText("500");
  dialog->CmbFrom->setEditText("01.12.2025");
  dialog->CmbTo->setEditText("31.12.2025");
  dialog->CmbInsureType->setCurrentIndex(2);
  dialog->TabSheet3Show();
  EXPECT_EQ(dialog->CurrencyPanel3->text(), "EUR");
  EXPECT_EQ(Cell(*dialog, 0, 1), "Декември 2025");
  EXPECT_EQ(Cell(*dialog, 2, 1), "") << "no other incomes in December";
  EXPECT_EQ(Cell(*dialog, 3, 1), "204.52") << "bill 1's 400 leva in euro";
  // A payment date still in 2025 turns the shown currency to leva; the next line brings it back to
  // January 2026.
  dialog->EditDate->setText("31.12.2025");
  EXPECT_EQ(dialog->CurrencyPanel1->text(), "BGN") << "a payment date in leva";
  dialog->EditDate->setText("14.01.2026");
  dialog->BtnSaveClick();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  // The saved bill is in euro by its January payment date.
  EXPECT_TRUE(IsEuroPayment(dialog->WorkBill()));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EditPaymentTest, TheComputedSumsPageShowsWhatTheSaveStores) {
  Payment bill{};
  bill.HasBill = 1;
  std::strcpy(bill.BillNumber, "00050");
  bill.BillDate = {10, 3, 2026};
  bill.InsuredElsewhere = 1;  // no statutory values yet: the contract brings them
  auto dialog = Open(bill);
  ASSERT_EQ(dialog->CmbContract->count(), 3) << "every open contract";
  // The contract is chosen by its id, and its handler is called by hand so the contract's
  // statutory values reach the dialog.
  dialog->CmbContract->setCurrentIndex(dialog->CmbContract->findData(1));
  dialog->CmbContractChange();
  FillGoodBill(*dialog);
  dialog->EditSum->setText("1500,50");
  // January to March 2026: three month rows, a total row and the header.
  dialog->CmbFrom->setEditText("01.01.2026");
  dialog->TabSheet3Show();
  EXPECT_EQ(dialog->LblSum3->text(), "1500.50") << "',' for '.'";
  EXPECT_EQ(dialog->LblTaxPercent3->text(), "(10 %)");
  EXPECT_EQ(dialog->LblExpensesPercent3->text(), "(25 %)");
  EXPECT_EQ(dialog->Grid->Data().RowCount(), 5) << "three months and their total";
  // The total row has no month text.
  EXPECT_EQ(Cell(*dialog, 0, 4), "");
  // The advance tax shown on page 3 is kept to compare with what the save computes.
  const std::string tax = dialog->LblTax3->text().toStdString();
  MessageBoxRecorder boxes;
  dialog->BtnSaveClick();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog->WorkBill().Rates[RateTax], 10) << "the rate page 2 showed";
  // The statutory record's 660 leva in euro: 660 / 1.95583 = 337.45.
  EXPECT_DOUBLE_EQ(dialog->WorkBill().Rates[RateReducedCapacityDeduction], 337.45);
  EXPECT_EQ(FormatMoney(PaymentWorkData.Sums->AdvanceTax), tax);

  const struct {
    const char* name;
    const char* sum;
    const char* from;
    const char* to;
    const char* shown;
    int rows;
  } cases[] = {
      {"one month: no total row", "100", "01.03.2026", "31.03.2026", "100.00", 2},
      {"hexadecimal", "0x10", "01.03.2026", "31.03.2026", "-  ", 2},
      {"infinity", "inf", "01.03.2026", "31.03.2026", "-  ", 2},
      {"a reversed period", "100", "01.03.2026", "28.02.2026", "", 2},
  };
  // The same dialog serves every case. A sum that is no decimal amount shows "-  ", a reversed
  // period shows no sum, and RowCount is 2 in each case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->EditSum->setText(c.sum);
    dialog->CmbFrom->setEditText(c.from);
    dialog->CmbTo->setEditText(c.to);
    dialog->TabSheet3Show();
    EXPECT_EQ(dialog->LblSum3->text().toStdString(), c.shown);
    EXPECT_EQ(dialog->Grid->Data().RowCount(), c.rows);
  }
  EXPECT_EQ(Cell(*dialog, 0, 1), "") << "no month rows of an earlier computation";
}

// A new bill from contractor 1's row takes his only open contract itself.
TEST_F(EditPaymentTest, AnAutomaticallyChosenContractKeepsTheContractorsIncomes) {
  MessageBoxRecorder boxes;
  // Contract 0 leaves the choice of contract to the dialog.
  Payment bill = BillOf(0, "00050", {10, 3, 2026});
  SetModalRunnerForTests([](QDialog& window) {
    auto& dialog = dynamic_cast<TFEditPayment&>(window);
    FillGoodBill(dialog);
    dialog.BtnSaveClick();
    return dialog.result();
  });
  const std::string incomesBefore = ReadWholeFileText(DataTablePath(TableCitizensIncome));
  // Opened for contractor 1, the dialog puts contract 1, his only open one, into the bill.
  ASSERT_TRUE(EditPayment(nullptr, &bill, 1, 0));
  EXPECT_EQ(Copied(bill.ContractId), 1u);
  // The bill is stored first, so the work data can be put under its new id before the incomes are
  // saved.
  ASSERT_TRUE(AddPayment(bill));
  PutPaymentWorkData(bill.Id, bill.ContractId);
  ASSERT_TRUE(SaveCitizenIncomes());
  EXPECT_EQ(ReadWholeFileText(DataTablePath(TableCitizensIncome)), incomesBefore);
  int32_t count = 0;
  // Contractor 1 still has his three incomes.
  GetCitizenIncomes(1, count);
  EXPECT_EQ(count, 3);
}

TEST_F(EditPaymentTest, TheIncomesTypedInTheBillReachTheTableWithTheBill) {
  MessageBoxRecorder boxes;
  ASSERT_TRUE(NewBill(1, [](TFEditPayment& dialog) {
    FillGoodBill(dialog);
    // The incomes dialog opened by BtnIncomeClick runs through this runner, which gives March 2026
    // an income of 200.00 and saves it.
    SetModalRunnerForTests([](QDialog& window) {
      auto& incomes = dynamic_cast<TFEditIncome&>(window);
      incomes.Grid->Data().SetCell(1, 1, "200.00");
      incomes.BtnSaveClick();
      return incomes.result();
    });
    dialog.BtnIncomeClick();
    // The runner is cleared once the incomes dialog has closed.
    SetModalRunnerForTests(nullptr);
  }));
  // The new March 2026 income is written only with the bill, ordered by contractor, year and month
  // between November 2025 and June 2026.
  EXPECT_EQ(Lines(DataTablePath(TableCitizensIncome)),
            (std::vector<std::string>{"<CITIZEN_ID>;<MONTH>;<YEAR>;<INCOME>", "1;5;2024;150", "1;11;2025;500",
                                      "1;3;2026;200", "1;6;2026;700", "2;1;2026;300"}));
}

TEST_F(EditPaymentTest, TheBillDocumentIsFilledFromTheEntriesAndOpened) {
  // The document blanks are copied into the program directory's Blanks folder before printing.
  const std::string blanks = GetProgramDir() + "/Blanks";
  fs::create_directories(blanks);
  fs::copy(std::string(RESOURCES_DIR) + "/Blanks", blanks, fs::copy_options::recursive);
  const std::string editor = GetProgramDir() + "/editor";
  WriteTextFile(editor, "");
  // HtmlEditorPath names an empty file; the recorder below catches the start instead of running
  // it.
  std::snprintf(ContractsCfgBlock.HtmlEditorPath, sizeof ContractsCfgBlock.HtmlEditorPath, "%s", editor.c_str());
  std::vector<std::vector<std::string>> started;
  // Records each argument list the dialog starts and reports success.
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  MessageBoxRecorder boxes;
  Payment bill = BillOf(1, "00050", {10, 3, 2026});
  auto dialog = Open(bill);
  FillGoodBill(*dialog);
  dialog->BtnPrintClick();
  // An unpaid bill is not printed: there is one message and no Bill.htm.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Сметка се попълва и отпечатва", "само за изплатени суми."});
  EXPECT_FALSE(fs::exists(GetProgramDir() + "/Bill.htm"));
  dialog->ChkPayed->setChecked(true);
  dialog->EditDate->setText("20.03.2026");
  dialog->BtnPrintClick();
  const std::string output = GetProgramDir() + "/Bill.htm";
  ASSERT_TRUE(fs::exists(output));
  const std::string html = ReadWholeFileText(output);
  HtmlWordDocument document;
  ASSERT_TRUE(document.Load(output));
  // Every placeholder of the blank was filled.
  EXPECT_FALSE(document.FindFirstPlaceholder()) << "no placeholder left";
  EXPECT_NE(platform::Cp1251ToUtf8(html).find("Иван Петров Иванов"), std::string::npos);
  ASSERT_EQ(started.size(), 1u);
  // The editor is started once, with the filled document as its argument.
  EXPECT_EQ(started[0], (std::vector<std::string>{editor, output}));
  // Printing stores nothing, and the five bills remain.
  EXPECT_EQ(PaymentsCount, 5) << "nothing stored";
}

// Last year's bills entered late: today 15.12.2026, working year 2025. The
// 2025 statutory record (leva) differs from the 2026 one (euro) in its
// rates too, and no longer holds what bill 1, of December 2025, was given.
// Contractor 2 (born 1980, contracts 4 and 6) has no bill of 2025.
class LateBillTest : public EditPaymentTest {
 protected:
  void SetUp() override {
    EditPaymentTest::SetUp();
    // Today becomes 15.12.2026 while the working year is put back to 2025.
    platform::SetLocalTimeForTests(Today(15, 12, 2026));
    // Kept so TearDown can put it back.
    workingYear_ = ParametersCfgBlock.WorkingYear;
    ParametersCfgBlock.WorkingYear = 2025;
    // FixedSumsData[0] is the 2025 record and [1] the 2026 one.
    ASSERT_EQ(FixedSumsCount, 2);
    FixedSums& sums2025 = FixedSumsData[0];
    // The 2025 record's rates are changed so that page 2 shows which record a bill took.
    sums2025.ExpensesRate1 = 30;
    sums2025.TaxRate = 15;
    sums2025.PensionAfter1959 = {8.12, 6.48};
    sums2025.Health = {4.6, 3};
    Bill(1).InsuredKind = 14;
    // Bill 1's change is written to the file the register reads.
    SavePayments();
  }
  void TearDown() override {
    ParametersCfgBlock.WorkingYear = workingYear_;
    CurrentTableCode = 0;
    EditPaymentTest::TearDown();
  }

  // Typed over the whole text, key by key.
  static void TypeDate(QLineEdit* edit, const char* date) {
    // Each key goes through the dialog's text handlers, so every half-typed text, such as "22.1",
    // reaches them.
    edit->selectAll();
    QTest::keyClicks(edit, date);
  }
  static void TypeDates(TFEditPayment& dialog, const char* paid, const char* billed) {
    // click() toggles the box, so this expects a bill not yet paid.
    dialog.ChkPayed->click();
    TypeDate(dialog.EditDate, paid);
    TypeDate(dialog.EditDocDate, billed);
  }
  // A good bill for December of the year, of the sum unless it is null.
  static void FillDecember(TFEditPayment& dialog, int year, const char* sum = "300") {
    if (sum) dialog.EditSum->setText(sum);
    dialog.CmbFrom->setEditText(QString("01.12.%1").arg(year));
    dialog.CmbTo->setEditText(QString("31.12.%1").arg(year));
    dialog.CmbInsureType->setCurrentIndex(2);
    dialog.CmbInsureType->activated(2);
  }
  static void ChooseContract(TFEditPayment& dialog, uint32_t id) {
    const int index = dialog.CmbContract->findData(id);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand for the dialog's
    // contract handler.
    dialog.CmbContract->setCurrentIndex(index);
    dialog.CmbContract->activated(index);
  }

  // The currency and the statutory values as page 2 shows them.
  static std::vector<std::string> FixedParameters(TFEditPayment& dialog) {
    // Thirteen texts in this order: currency, expense and tax rates, four amounts, then the eight
    // contribution rates from 11 to 52.
    std::vector<std::string> shown;
    for (QWidget* control : std::initializer_list<QWidget*>{
             dialog.CurrencyPanel2, dialog.CmbExpensesPercent, dialog.EditTaxPercent, dialog.EditMinSalary,
             dialog.EditMinIncome, dialog.EditMaxIncome, dialog.EditInvalidBase, dialog.EditPercent11,
             dialog.EditPercent12, dialog.EditPercent41, dialog.EditPercent42, dialog.EditPercent51,
             dialog.EditPercent52})
      shown.push_back(Text(control));
    return shown;
  }
  // The 16 rates of the bill's line in Payments.ccf.
  static std::string StoredRates(uint32_t id) {
    for (const std::string& line : Lines(DataTablePath(TablePayments))) {
      // The id is followed by ';', so bill 1 never matches bill 10's line.
      if (!line.starts_with(std::to_string(id) + ";")) continue;
      std::size_t start = 0;
      // Each pass moves past one separator, so after 19 passes `start` sits at field 19, the first
      // rate.
      for (int field = 0; field < 19; ++field) start = line.find(';', start) + 1;
      std::size_t end = start;
      // Returns fields 19 to 34 joined by ';'; a bill with no line gives an empty string.
      for (int field = 0; field < PaymentRateCount; ++field) end = line.find(';', end + 1);
      return line.substr(start, end - start);
    }
    return {};
  }
  static Payment& Bill(uint32_t id) {
    for (int32_t i = 0; i < PaymentsCount; ++i)
      if (PaymentsData[i].Id == id) return PaymentsData[i];
    // A missing bill fails the test, and the first element is returned only so the test can go on.
    ADD_FAILURE() << "no bill " << id;
    return PaymentsData[0];
  }

  // Bill 1 opened from the bills register, driven by `fill` and saved.
  void EditBill1(const Fill& fill) {
    SaveWhenFilled(fill);
    // The bills register is filled and the row whose first object is 1 is made current, so
    // EditSelectedPayment opens bill 1.
    FillRegisterGrid(grid_, TablePayments, 0, 0);
    GridData& cells = grid_.Data();
    for (int row = cells.FixedRows(); row < cells.RowCount(); ++row)
      if (cells.Object(0, row) == 1) cells.SetRow(row);
    EditSelectedPayment(nullptr, grid_);
  }

 private:
  uint16_t workingYear_ = 0;
};

// Page 2 of a 2025 bill of contractor 2: the changed 2025 record, in leva.
const std::vector<std::string> Shown2025 = {"BGN",   "30.000", "15.000", "1077.00", "1077.00", "4130.00", "660.00",
                                            "8.120", "6.480",  "2.800",  "2.200",   "4.600",   "3.000"};
// Page 2 of a 2026 bill: the 2026 record, in euro.
const std::vector<std::string> Shown2026 = {"EUR",   "25.000", "10.000", "620.20", "620.20", "2111.64", "337.45",
                                            "8.220", "6.580",  "2.800",  "2.200",  "4.800",  "3.200"};
// The same values as Payments.ccf stores them, with four rates that page 2 does not show stored
// empty.
const char* const Stored2025 = "30.000;15.000;1077.00;1077.00;4130.00;660.00;8.120;6.480;;;;;2.800;2.200;4.600;3.000";
const char* const Stored2026 = "25.000;10.000;620.20;620.20;2111.64;337.45;8.220;6.580;;;;;2.800;2.200;4.800;3.200";

TEST_F(LateBillTest, ANewBillTakesTheStatutoryValuesOfItsOwnPeriodInItsCurrency) {
  const struct {
    const char* name;
    uint32_t contractId;
    uint32_t citizenId;
    Fill fill;
    const std::vector<std::string>& shown;
    const char* stored;
    bool euro;
  } cases[] = {
      {"from the contract's row, paid and dated 22.12.2025", 4, 0,
       [](TFEditPayment& d) { TypeDates(d, "22.12.2025", "22.12.2025"); }, Shown2025, Stored2025, false},
      {"from the contractor's row, dated first and then given its contract", 0, 2,
       [](TFEditPayment& d) {
         TypeDates(d, "22.12.2025", "22.12.2025");
         ChooseContract(d, 4);
       },
       Shown2025, Stored2025, false},
      {"dated 22.12.2025 and not paid", 4, 0, [](TFEditPayment& d) { TypeDate(d.EditDocDate, "22.12.2025"); },
       Shown2025, Stored2025, false},
      {"paid 10.12.2026: a bill of 2026", 4, 0, [](TFEditPayment& d) { TypeDates(d, "10.12.2026", "10.12.2026"); },
       Shown2026, Stored2026, true},
      {"paid in 2025, then not paid after all: its bill date of 2026 decides", 4, 0,
       [](TFEditPayment& d) {
         d.ChkPayed->click();
         TypeDate(d.EditDate, "22.12.2025");
         d.ChkPayed->click();
       },
       Shown2026, Stored2026, true},
  };
  // Each case stores a new bill, either from contract 4's row or, with citizen 2, from the
  // contractor's row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    std::vector<std::string> before, after;
    ASSERT_TRUE(NewBill(
        c.contractId,
        [&](TFEditPayment& dialog) {
          before = FixedParameters(dialog);
          c.fill(dialog);
          // The period goes into the year whose values the case expects, so the bill passes its
          // checks.
          FillDecember(dialog, c.euro ? 2026 : 2025);
          after = FixedParameters(dialog);
        },
        c.citizenId));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(before, Shown2026) << "today's";
    EXPECT_EQ(after, c.shown);
    const Payment& stored = LastBill();
    EXPECT_EQ(StoredRates(stored.Id), c.stored);
    EXPECT_EQ(IsEuroPayment(stored), c.euro);
  }
}

TEST_F(LateBillTest, AnEarlierBillKeepsItsOwnValuesUntilItsDateLeavesTheirPeriod) {
  // Bill 1 as stored is kept and put back before each case, since a saved case changes it.
  const Payment given = Bill(1);
  // Bill 1's own values, given in EditPaymentTest::SetUp before the 2025 record was changed: 25%
  // and 10% with the 2025 amounts in leva.
  const char* const own = "25.000;10.000;1077.00;1077.00;4130.00;660.00;10.520;8.380;;;;;;;4.800;3.200";
  const struct {
    const char* name;
    Fill fill;
    const char* stored;
    bool euro;
  } cases[] = {
      {"saved unchanged", [](TFEditPayment&) {}, own, false},
      {"its bill date typed anew while not paid, passing through today's period",
       [](TFEditPayment& d) {
         // Bill 1 is paid, so the click makes it unpaid and its bill date decides.
         d.ChkPayed->click();
         TypeDate(d.EditDocDate, "21.12.2025");
       },
       own, false},
      {"paid on 05.01.2026, then on 23.12.2025 after all",
       [](TFEditPayment& d) {
         TypeDate(d.EditDate, "05.01.2026");
         TypeDate(d.EditDate, "23.12.2025");
       },
       own, false},
      {"paid on 05.01.2026", [](TFEditPayment& d) { TypeDate(d.EditDate, "05.01.2026"); },
       "25.000;10.000;620.20;620.20;2111.64;337.45;10.520;8.380;;;;;;;4.800;3.200", true},
      {"paid on 5.1.26, typed short and completed on leaving the field",
       [](TFEditPayment& d) {
         TypeDate(d.EditDate, "5.1.26");
         // The signal is emitted by hand, as leaving the field would emit it, so the short date is
         // completed.
         d.EditDate->editingFinished();
       },
       "25.000;10.000;620.20;620.20;2111.64;337.45;10.520;8.380;;;;;;;4.800;3.200", true},
      {"paid on 5.1.26, typed short and saved at once", [](TFEditPayment& d) { TypeDate(d.EditDate, "5.1.26"); },
       "25.000;10.000;620.20;620.20;2111.64;337.45;10.520;8.380;;;;;;;4.800;3.200", true},
  };
  // In the euro cases only the amounts change, to the 2026 record's, while the rates stay as bill
  // 1 had them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bill(1) = given;
    MessageBoxRecorder boxes;
    EditBill1(c.fill);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(StoredRates(1), c.stored);
    EXPECT_EQ(IsEuroPayment(Bill(1)), c.euro);
  }
}

// A table that holds the 2025 record alone (the 2026 one not entered yet):
// a bill of either year takes it in the bill's own currency, as a new
// year's proposal does, never its leva numbers marked EUR.
TEST_F(LateBillTest, WithoutARecordOfItsYearsABillTakesTheOtherInItsCurrency) {
  // The 2026 record is removed, leaving the changed 2025 record alone.
  FixedSumsTable->RemoveAt(1);
  ASSERT_EQ(FixedSumsCount, 1);
  // 1077 / 1.95583 = 550.66, 4130 / 1.95583 = 2111.64, 660 / 1.95583 = 337.45
  const std::vector<std::string> in2026 = {"EUR",   "30.000", "15.000", "620.20", "550.66", "2111.64", "337.45",
                                           "8.120", "6.480",  "2.800",  "2.200",  "4.600",  "3.000"};
  const struct {
    const char* name;
    Fill fill;
    const std::vector<std::string>& shown;
    const char* stored;
    bool euro;
  } cases[] = {
      {"a bill of today", [](TFEditPayment& d) { TypeDates(d, "10.12.2026", "10.12.2026"); }, in2026,
       "30.000;15.000;620.20;550.66;2111.64;337.45;8.120;6.480;;;;;2.800;2.200;4.600;3.000", true},
      {"a bill dated back into 2025", [](TFEditPayment& d) { TypeDates(d, "22.12.2025", "22.12.2025"); }, Shown2025,
       Stored2025, false},
      {"a bill dated into 2025 and back into 2026",
       [](TFEditPayment& d) {
         TypeDates(d, "22.12.2025", "22.12.2025");
         TypeDate(d.EditDate, "10.12.2026");
         TypeDate(d.EditDocDate, "10.12.2026");
       },
       in2026, "30.000;15.000;620.20;550.66;2111.64;337.45;8.120;6.480;;;;;2.800;2.200;4.600;3.000", true},
  };
  // Each case adds a bill of contract 4. A 2026 bill stores the lone record's rates with its
  // amounts in euro.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxRecorder boxes;
    std::vector<std::string> before, after;
    ASSERT_TRUE(NewBill(4, [&](TFEditPayment& dialog) {
      before = FixedParameters(dialog);
      c.fill(dialog);
      FillDecember(dialog, c.euro ? 2026 : 2025);
      after = FixedParameters(dialog);
    }));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(before, in2026) << "today's, in euro";
    EXPECT_EQ(after, c.shown);
    const Payment& stored = LastBill();
    EXPECT_EQ(StoredRates(stored.Id), c.stored);
    EXPECT_EQ(IsEuroPayment(stored), c.euro);
  }
  // Bill 1 of December 2025, paid in January 2026 after all.
  MessageBoxRecorder boxes;
  // Bill 1 paid in January 2026 takes the lone record in euro, except the pair 10.520;8.380 it
  // already carried.
  EditBill1([](TFEditPayment& d) { TypeDate(d.EditDate, "05.01.2026"); });
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(StoredRates(1), "30.000;15.000;620.20;550.66;2111.64;337.45;10.520;8.380;;;;;;;4.600;3.000");
  EXPECT_TRUE(IsEuroPayment(Bill(1)));
}

// Formats two decimals with "%.2f", to build an expected text from a computed amount.
std::string MoneyString(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// A new bill proposes its contract's unpaid rest in today's currency (euro);
// dated back into 2025, the proposal is the rest in leva, and back again in
// euro, each taken from the rest in the contract's own currency: contract 4
// has 379.50 of its 500.00 euro left, contract 3 is given a rest of 3000.00
// leva (1533.88 euro, which would come back as 3000.01 leva). A sum the
// user typed stays as typed.
TEST_F(LateBillTest, TheProposedSumFollowsTheBillsCurrencyUntilTheUserTypesOne) {
  for (int32_t i = 0; i < ContractsCount; ++i)
    if (ContractsData[i].Id == 3) ContractsData[i].Sum = Copied(ContractsData[i].PaidTotal) + 3000;
  const auto toLeva = [](TFEditPayment& d) { TypeDates(d, "22.12.2025", "22.12.2025"); };
  const auto toLevaAndBack = [](TFEditPayment& d) {
    TypeDates(d, "22.12.2025", "22.12.2025");
    TypeDate(d.EditDate, "10.12.2026");
    TypeDate(d.EditDocDate, "10.12.2026");
  };
  const struct {
    const char* name;
    uint32_t contractId;
    Fill fill;
    std::string proposed, shown;
  } cases[] = {
      {"a euro rest dated 22.12.2025", 4, toLeva, "379.50", MoneyString(EurToBgn(379.50))},
      {"a euro rest dated 22.12.2025, then 10.12.2026", 4, toLevaAndBack, "379.50", "379.50"},
      {"a leva rest dated 22.12.2025", 3, toLeva, "1533.88", "3000.00"},
      {"a leva rest dated 22.12.2025, then 10.12.2026", 3, toLevaAndBack, "1533.88", "1533.88"},
      {"a sum typed, then dated 22.12.2025", 4,
       [](TFEditPayment& d) {
         d.EditSum->setText("300.00");
         TypeDates(d, "22.12.2025", "22.12.2025");
       },
       "379.50", "300.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string proposed, shown;
    // The runner reads the sum proposed on opening and again after the dates, then cancels so
    // nothing is stored.
    SetModalRunnerForTests([&](QDialog& window) {
      auto& dialog = dynamic_cast<TFEditPayment&>(window);
      proposed = Text(dialog.EditSum);
      c.fill(dialog);
      shown = Text(dialog.EditSum);
      return int(QDialog::Rejected);
    });
    // A rejected dialog makes NewPayment give false.
    EXPECT_FALSE(NewPayment(nullptr, grid_, c.contractId, 0));
    EXPECT_EQ(proposed, c.proposed);
    EXPECT_EQ(shown, c.shown);
  }
  // What the dialog shows is what the bill stores, in its currency (for
  // November: contractor 1's bill 1 of December carries other rates).
  ASSERT_TRUE(NewBill(3, [](TFEditPayment& d) {
    // Dated into 2025, the bill is in leva; the null sum below keeps the proposed one.
    TypeDates(d, "22.12.2025", "22.12.2025");
    FillDecember(d, 2025, nullptr);
    d.CmbFrom->setEditText("01.11.2025");
    d.CmbTo->setEditText("30.11.2025");
  }));
  const Payment& stored = LastBill();
  // The stored sum is the 3000 leva rest itself, not 1533.88 euro taken back.
  EXPECT_DOUBLE_EQ(Copied(stored.Sum), 3000);
  EXPECT_FALSE(IsEuroPayment(stored));
}

// "Остават за плащане" is what the contract's bills leave to pay, in the
// bill's currency: the rest of the contract's own currency converted once,
// as the proposed sum is, never a cent off it (contract 3's 1600.00 leva
// are 818.07 euro; its sum and bills converted apart would leave 818.06).
TEST_F(LateBillTest, TheRestToPayIsTheProposedSumInTheBillsCurrency) {
  for (int32_t i = 0; i < ContractsCount; ++i)
    if (ContractsData[i].Id == 3) ContractsData[i].Sum = Copied(ContractsData[i].PaidTotal) + 1600;
  const struct {
    const char* name;
    uint32_t contractId;
    const char* date;
    std::string rest;
  } cases[] = {
      {"a leva rest in euro", 3, "10.12.2026", "818.07"},
      {"a leva rest in leva", 3, "22.12.2025", "1600.00"},
      {"a euro rest in euro", 4, "10.12.2026", "379.50"},
      {"a euro rest in leva", 4, "22.12.2025", MoneyString(EurToBgn(379.50))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rest, proposed;
    SetModalRunnerForTests([&](QDialog& window) {
      auto& dialog = dynamic_cast<TFEditPayment&>(window);
      // Both dates are typed alike, so the payment date and the bill date agree on the currency.
      TypeDates(dialog, c.date, c.date);
      rest = Text(dialog.LblSumToPay);
      proposed = Text(dialog.EditSum);
      return int(QDialog::Rejected);
    });
    EXPECT_FALSE(NewPayment(nullptr, grid_, c.contractId, 0));
    EXPECT_EQ(rest, c.rest);
    // The proposed sum is the same text as the rest.
    EXPECT_EQ(proposed, c.rest);
  }
}

// While the sum is marked paid its payment date decides the bill's
// currency; a blank payment date passes the decision to the bill date, and
// a blank bill date to today (15.12.2026). A text still being typed in the
// deciding field changes nothing. Contract 3 is given a rest of 1600.00
// leva, proposed as 818.07 euro. A date that stands in for a cleared field
// leaves page 2 with its record: the 2025 one shows in euro (1077 leva are
// 550.66 euro) until a date is typed again.
TEST_F(LateBillTest, ABlankDecidingDatePassesTheCurrencyToTheNextDate) {
  for (int32_t i = 0; i < ContractsCount; ++i)
    if (ContractsData[i].Id == 3) ContractsData[i].Sum = Copied(ContractsData[i].PaidTotal) + 1600;
  // Clears with Backspace, leaving the field blank.
  const auto clear = [](QLineEdit* edit) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
  };
  // Billed in 2025 first, then marked paid with the payment date still blank.
  const auto billedIn2025ThenPaid = [](TFEditPayment& d) {
    TypeDate(d.EditDocDate, "22.12.2025");
    d.ChkPayed->click();
  };
  // The currency, proposed sum, minimum salary and maximum income as `look` reads them: the 2025
  // record in leva, the 2026 one in euro, and the 2025 record in euro.
  const std::vector<std::string> leva = {"BGN", "1600.00", "1077.00", "4130.00"};
  const std::vector<std::string> euro = {"EUR", "818.07", "620.20", "2111.64"};
  const std::vector<std::string> leva2025InEuro = {"EUR", "818.07", "550.66", "2111.64"};
  const struct {
    const char* name;
    Fill fill;
    const std::vector<std::string>& shown;
  } cases[] = {
      {"paid, no payment date, billed 22.12.2025",
       [](TFEditPayment& d) {
         d.ChkPayed->click();
         TypeDate(d.EditDocDate, "22.12.2025");
       },
       leva},
      {"billed 22.12.2025, then paid with no payment date and billed 05.01.2026",
       [&](TFEditPayment& d) {
         billedIn2025ThenPaid(d);
         TypeDate(d.EditDocDate, "05.01.2026");
       },
       euro},
      {"paid on 22.12.2025, then its payment date cleared: the bill date of today decides",
       [&](TFEditPayment& d) {
         d.ChkPayed->click();
         TypeDate(d.EditDate, "22.12.2025");
         clear(d.EditDate);
       },
       leva2025InEuro},
      {"billed 22.12.2025, then paid with no payment date and the bill date cleared: today decides",
       [&](TFEditPayment& d) {
         billedIn2025ThenPaid(d);
         clear(d.EditDocDate);
       },
       leva2025InEuro},
      {"not paid, billed 22.12.2025", [](TFEditPayment& d) { TypeDate(d.EditDocDate, "22.12.2025"); }, leva},
      {"paid, its payment date half typed, billed 22.12.2025: the bill date does not decide",
       [](TFEditPayment& d) {
         d.ChkPayed->click();
         TypeDate(d.EditDate, "05.01.2");
         TypeDate(d.EditDocDate, "22.12.2025");
       },
       euro},
      {"billed 22.12.2025, then paid on 05.01.2026",
       [&](TFEditPayment& d) {
         billedIn2025ThenPaid(d);
         TypeDate(d.EditDate, "05.01.2026");
       },
       euro},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before, after;
    SetModalRunnerForTests([&](QDialog& window) {
      auto& dialog = dynamic_cast<TFEditPayment&>(window);
      const auto look = [&dialog] {
        std::vector<std::string> shown;
        for (QWidget* control : std::initializer_list<QWidget*>{dialog.CurrencyPanel1, dialog.EditSum,
                                                                dialog.EditMinSalary, dialog.EditMaxIncome})
          shown.push_back(Text(control));
        // Pages 2 and 3 must show the same currency as page 1 at every look.
        for (QLabel* panel : {dialog.CurrencyPanel2, dialog.CurrencyPanel3}) EXPECT_EQ(Text(panel), shown[0]);
        return shown;
      };
      before = look();
      c.fill(dialog);
      after = look();
      return int(QDialog::Rejected);
    });
    // The runner cancels, so only the shown values are checked.
    EXPECT_FALSE(NewPayment(nullptr, grid_, 3, 0));
    EXPECT_EQ(before, euro) << "today's";
    EXPECT_EQ(after, c.shown);
  }
  // Whichever date decides, a paid bill without its payment date is not
  // saved.
  MessageBoxRecorder boxes;
  // The count before, to show the refused bill is not added.
  const int32_t count = PaymentsCount;
  // Paid, with the payment date left blank and the bill date in 2025.
  EXPECT_FALSE(NewBill(3, [](TFEditPayment& d) {
    d.ChkPayed->click();
    TypeDate(d.EditDocDate, "22.12.2025");
    FillDecember(d, 2025, nullptr);
  }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Полето \"На дата\"", "трябва да бъде попълнено."});
  EXPECT_EQ(PaymentsCount, count);
}

// What the user typed on page 2 stays while a date of the same period is
// typed anew key by key: on the way it passes through texts that are no
// date ("2", "23.1", "23.12.2"), which would fall back to the other date
// or to today's, and the bill follows none of them, neither in its
// currency nor in what page 2 holds.
TEST_F(LateBillTest, ARateTypedOnPage2SurvivesADateRetypedWithinItsPeriod) {
  // The expense rate typed on page 2.
  const auto typeRate = [](TFEditPayment& d) { d.CmbExpensesPercent->setEditText("35"); };
  // Each key of the date typed over the field's text, page 2 (with the
  // currency) and the sum read after it.
  const auto retype = [](TFEditPayment& d, QLineEdit* edit, const char* date, std::vector<std::string>& seen) {
    const auto look = [&] {
      std::vector<std::string> shown = FixedParameters(d);
      shown.push_back(Text(d.EditSum));
      return shown;
    };
    const std::vector<std::string> before = look();
    edit->selectAll();
    for (const char* key = date; *key; ++key) {
      QTest::keyClick(edit, *key);
      if (look() != before) seen.push_back(edit->text().toStdString());
    }
    edit->editingFinished();
  };
  // 35% with the rest of the 2025 record's values for a new bill; for bill 1, 35% with the rest of
  // its own values.
  const char* const newBill = "35.000;15.000;1077.00;1077.00;4130.00;660.00;8.120;6.480;;;;;2.800;2.200;4.600;3.000";
  const char* const bill1 = "35.000;10.000;1077.00;1077.00;4130.00;660.00;10.520;8.380;;;;;;;4.800;3.200";
  const struct {
    const char* name;
    bool existing;
    const char *paid, *billed;  // the dates typed first (new bill), paid or not
    bool unpaid;
    const char* retyped;  // the field that decides, typed anew, then left
    const char* stored;
  } cases[] = {
      {"a new bill, its payment date", false, "22.12.2025", "22.12.2025", false, "23.12.2025", newBill},
      {"a new bill, its payment date, billed in 2026", false, "22.12.2025", "10.12.2026", false, "23.12.2025",
       newBill},
      {"a new bill, its bill date, not paid", false, "22.12.2025", "22.12.2025", true, "20.12.2025", newBill},
      {"a new bill, its payment date typed short", false, "22.12.2025", "22.12.2025", false, "23.12.25", newBill},
      {"bill 1, its payment date", true, nullptr, nullptr, false, "23.12.2025", bill1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> changedAt;
    const Fill fill = [&](TFEditPayment& d) {
      // A new bill is first paid with both dates. The unpaid case then clicks the box off, so its
      // bill date decides.
      if (!c.existing) TypeDates(d, c.paid, c.billed);
      if (c.unpaid) d.ChkPayed->click();
      typeRate(d);
      // The deciding field is the bill date when unpaid, the payment date otherwise.
      retype(d, c.unpaid ? d.EditDocDate : d.EditDate, c.retyped, changedAt);
      // December 2025 keeps the bill in the 2025 period and in leva.
      if (!c.existing) FillDecember(d, 2025);
    };
    MessageBoxRecorder boxes;
    if (c.existing) {
      EditBill1(fill);
      EXPECT_EQ(StoredRates(1), c.stored);
    } else {
      ASSERT_TRUE(NewBill(4, fill));
      EXPECT_EQ(StoredRates(LastBill().Id), c.stored);
      EXPECT_FALSE(IsEuroPayment(LastBill()));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(changedAt, std::vector<std::string>{}) << "page 2, its currency or the sum changed on these texts";
  }
}

// A field cleared and typed again keeps what page 2 holds: while it is
// blank another date stands in for it (the bill date for the payment date,
// today, 15.12.2026, for both), the currency follows that date, and page 2
// keeps its record and the rate typed there (the pension rate, 12.5),
// showing the record's amounts in the currency that stands in. Only a date
// typed in full into the field that decides brings another record.
TEST_F(LateBillTest, ARateTypedOnPage2SurvivesADateClearedAndTypedAgain) {
  // Delete clears the field, as the other test does with Backspace.
  const auto clear = [](QLineEdit* edit) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
  };
  const auto typeRate = [](TFEditPayment& d) {
    // 12.5 is typed over the contractor's pension rate, key by key.
    d.EditPercent12->selectAll();
    QTest::keyClicks(d.EditPercent12, "12.5");
  };
  // Page 2's rates, which the user may type, as shown.
  const auto rates = [](TFEditPayment& d) {
    std::vector<std::string> shown = FixedParameters(d);
    // The four amounts, entries 3 to 6, are erased before the currency, since erasing the first
    // element first would shift the others. The expense rate, tax rate and eight contribution
    // rates remain.
    shown.erase(shown.begin() + 3, shown.begin() + 7);
    shown.erase(shown.begin());
    return shown;
  };
  // 12.500 takes the place of 6.480 among the 2025 record's values. For bill 1 it replaces its own
  // 8.380.
  const char* const newBill = "30.000;15.000;1077.00;1077.00;4130.00;660.00;8.120;12.500;;;;;2.800;2.200;4.600;3.000";
  const char* const bill1 = "25.000;10.000;1077.00;1077.00;4130.00;660.00;10.520;12.500;;;;;;;4.800;3.200";
  // The 2026 record unchanged, with the typed rate gone, as brought by a date that leaves 2025.
  const char* const in2026 = "25.000;10.000;620.20;620.20;2111.64;337.45;8.220;6.580;;;;;2.800;2.200;4.800;3.200";
  const struct {
    const char* name;
    bool existing;  // bill 1, paid in December 2025; else a new bill of contract 4
    bool paid;      // a new bill: paid on 22.12.2025
    const char* billed;
    // After the rate is typed: the fields cleared in turn, then each typed
    // key by key (null: left blank).
    std::vector<std::pair<QLineEdit* TFEditPayment::*, const char*>> retyped;
    const char* shownWhileBlank;  // page 2's currency with the last field cleared
    const char* stored;
    bool euro;
  } cases[] = {
      {"not paid, the bill date cleared and typed again", false, false, "22.12.2025",
       {{&TFEditPayment::EditDocDate, "23.12.2025"}}, "EUR", newBill, false},
      {"paid, the payment date cleared and typed again", false, true, "22.12.2025",
       {{&TFEditPayment::EditDate, "23.12.2025"}}, "BGN", newBill, false},
      {"paid, billed in 2026, the payment date cleared and typed again", false, true, "10.12.2026",
       {{&TFEditPayment::EditDate, "23.12.2025"}}, "EUR", newBill, false},
      {"paid, both dates cleared, then typed again", false, true, "22.12.2025",
       {{&TFEditPayment::EditDate, nullptr}, {&TFEditPayment::EditDocDate, "22.12.2025"},
        {&TFEditPayment::EditDate, "23.12.2025"}},
       "EUR", newBill, false},
      {"paid, the payment date cleared, typed short and saved at once", false, true, "10.12.2026",
       {{&TFEditPayment::EditDate, "23.12.25"}}, "EUR", newBill, false},
      {"bill 1, its payment date cleared and typed again", true, true, nullptr,
       {{&TFEditPayment::EditDate, "23.12.2025"}}, "BGN", bill1, false},
      {"not paid, the bill date cleared and typed into 2026: its record replaces page 2", false, false,
       "22.12.2025", {{&TFEditPayment::EditDocDate, "10.12.2026"}}, "EUR", in2026, true},
      {"paid, the payment date cleared and typed short into 2026, saved at once", false, true, "22.12.2025",
       {{&TFEditPayment::EditDate, "5.1.26"}}, "BGN", in2026, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that ends with the 2026 record replaces page 2, so its rate changes while typing are
    // not counted.
    const bool takesAnother = std::string(c.stored) == in2026;
    std::vector<std::string> typed, whileBlank, back, changedAt;
    const Fill fill = [&](TFEditPayment& d) {
      // A paid new bill gets both dates; an unpaid one only its bill date.
      if (!c.existing && c.paid) TypeDates(d, "22.12.2025", c.billed);
      if (!c.existing && !c.paid) TypeDate(d.EditDocDate, c.billed);
      typeRate(d);
      typed = FixedParameters(d);
      const std::vector<std::string> typedRates = rates(d);
      for (const auto& [field, date] : c.retyped) {
        // Each field is cleared in turn before any is typed again, and a rate change on a clear is
        // recorded.
        clear(d.*field);
        if (rates(d) != typedRates) changedAt.push_back("(cleared)");
      }
      whileBlank = FixedParameters(d);
      for (const auto& [field, date] : c.retyped) {
        // A null date leaves the field blank.
        for (const char* key = date ? date : ""; *key; ++key) {
          QTest::keyClick(d.*field, *key);
          if (!takesAnother && rates(d) != typedRates) changedAt.push_back((d.*field)->text().toStdString());
        }
      }
      back = FixedParameters(d);
      // The period follows the year of the record the bill ends with.
      if (!c.existing) FillDecember(d, takesAnother ? 2026 : 2025);
    };
    MessageBoxRecorder boxes;
    if (c.existing) {
      EditBill1(fill);
    } else {
      EXPECT_TRUE(NewBill(4, fill));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // After a message, the values read in the fill are not checked.
    if (!boxes.Boxes().empty()) continue;
    ASSERT_FALSE(whileBlank.empty());
    EXPECT_EQ(whileBlank[0], c.shownWhileBlank) << "the currency while a date stands in";
    EXPECT_EQ(changedAt, std::vector<std::string>{}) << "page 2's rates changed on these texts";
    // A date typed short is completed by the save.
    if (!takesAnother && std::strlen(c.retyped.back().second) == 10) {
      EXPECT_EQ(back, typed) << "page 2 once the date is typed again in full";
    }
    // Bill 1 keeps its id; a new bill is the one with the highest id.
    const Payment& stored = c.existing ? Bill(1) : LastBill();
    EXPECT_EQ(StoredRates(stored.Id), c.stored);
    EXPECT_EQ(IsEuroPayment(stored), c.euro);
  }
}

}  // namespace
