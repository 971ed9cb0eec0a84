// The assignor dialog on the registers fixture: assignor 1 "Образование
// ООД" has one account at bank 4 (ДСК); the built-in bank list gives the
// choices, Banks.ccf the BICs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>

#include "EmployerEntries.h"
#include "RecordDialogCases.h"
#include "core/DefaultBanks.h"
#include "core/TableLookups.h"
#include "core/TablesTogether.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/SaveFailure.h"

namespace {

std::string Text(std::string_view cp1251) { return platform::Cp1251ToUtf8(cp1251); }

// Tests edit assignors in the dialog directly or through EditEmployer with a modal runner. The
// bank accounts live in a work array that only reaches the file after PutEmployerBankAccounts and
// a save.
class EditEmployerTest : public DialogDataTest {
 protected:
  // TypeNewEmployer fills every field a new assignor needs, so each refusal case below breaks
  // exactly one field.
  static void FillGood(TFEditEmployer& dialog) { TypeNewEmployer(dialog, "Нова фирма ЕООД"); }
  // The fixture's assignor 1 lacks its representative.
  static void AddRepresentative(TFEditEmployer& dialog) {
    Type(dialog, "EditReprName", "Иван Иванов");
    Type(dialog, "EditReprEgn", "7501010010");
  }
  // The row's bank is selected by its id. Id 0 selects "-", which empties the row. The row's
  // change handler is then called by hand, which refreshes that row's BIC label.
  static void ChooseBank(TFEditEmployer& dialog, int row, uint32_t bankId) {
    dialog.CmbBank[row]->setCurrentIndex(dialog.CmbBank[row]->findData(int(bankId)));
    dialog.CmbBankChange(row);
  }
  void TearDown() override {
    PutEmployerBankAccounts(0);  // drops a work array a test left behind
    DialogDataTest::TearDown();
  }
  Employer record{};
};

TEST_F(EditEmployerTest, BadEntriesAreRefusedInTheCheckOrder) {
  // without(field) returns a case action that empties the named field.
  const auto without = [](const char* field) { return [field](TFEditEmployer& d) { Type(d, field, ""); }; };
  // The bad IBANs differ from good ones by one changed digit or one missing digit. The duplicate
  // differs from its first row only in letter case, so accounts are compared case-insensitively.
  // The focus goes to the later row, EditIBAN3.
  const std::vector<BadInput<TFEditEmployer>> cases = {
      {"no name", without("EditName"), Required("Наименование"), "EditName"},
      {"no EIK", without("EditBulstat"), Required("ЕИК по"), "EditBulstat"},
      {"letters in the EIK", [](auto& d) { Type(d, "EditBulstat", "13131313A"); }, Invalid("ЕИК по"), "EditBulstat"},
      {"no town of registration", without("EditTown"), Required("Населено място"), "EditTown"},
      {"bad IBAN of the revenue office", [](auto& d) { Type(d, "EditNapIBAN", "BG18RZBB91550123456788"); },
       Invalid("IBAN"), "EditNapIBAN"},
      {"no region", without("EditRegion"), Required("Област"), "EditRegion"},
      {"no municipality", without("EditCounty"), Required("Община"), "EditCounty"},
      {"no town", without("EditTown2"), Required("Населено място"), "EditTown2"},
      {"no post code", without("EditPostCode"), Required("Пощенски код"), "EditPostCode"},
      {"a post code that is no number", [](auto& d) { Type(d, "EditPostCode", "9a"); }, Invalid("Пощенски код"),
       "EditPostCode"},
      {"no address", without("EditAddress2"), Required("Адрес за кореспонденция"), "EditAddress2"},
      {"no representative", without("EditReprName"), Required("Представляващ"), "EditReprName"},
      {"no EGN of the representative", without("EditReprEgn"), Required("ЕГН на предст."), "EditReprEgn"},
      {"a bad IBAN of an account",
       [](auto& d) {
         ChooseBank(d, 1, 4);
         Type(d, "EditIBAN2", "BG80BNBG9661102034567");
       },
       Invalid("IBAN"), "EditIBAN2"},
      {"one account twice",
       [](auto& d) {
         ChooseBank(d, 0, 4);
         Type(d, "EditIBAN1", "BG80BNBG96611020345678");
         ChooseBank(d, 2, 4);
         Type(d, "EditIBAN3", "bg80bnbg96611020345678");
       },
       {QStringLiteral("Тази сметка вече е въведена.")}, "EditIBAN3"},
  };
  ExpectRefusals<TFEditEmployer>(record, cases, FillGood, &TFEditEmployer::BtnOkClick);
}

TEST_F(EditEmployerTest, TheAccountsAreStoredAfterTheAssignor) {
  Employer employer{};
  ASSERT_TRUE(FindEmployer(1, employer));
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    auto& dialog = dynamic_cast<TFEditEmployer&>(window);
    EXPECT_EQ(dialog.EditName->text(), "Образование ООД");
    EXPECT_EQ(dialog.CmbBank[0]->currentData().toInt(), 4);
    EXPECT_EQ(dialog.LblBIC[0]->text(), "STSABGSF");
    EXPECT_EQ(dialog.EditIBAN[0]->text(), "BG80BNBG96611020345678");
    EXPECT_EQ(dialog.CmbBank[1]->currentText(), "-");
    // A row set back to "-" drops its account; a bank without an IBAN is kept.
    AddRepresentative(dialog);
    // Row 0's account at bank 4 is dropped by setting the row back to "-". Row 1 gets bank 7 with
    // no IBAN and is still kept.
    ChooseBank(dialog, 0, 0);
    ChooseBank(dialog, 1, 7);
    EXPECT_EQ(dialog.LblBIC[1]->text(), "UBBSBGSF");
    dialog.BtnOkClick();
    return dialog.result();
  });
  // EditEmployer returns true when the dialog was accepted. The file is still unchanged at this
  // point.
  ASSERT_TRUE(EditEmployer(nullptr, &employer));
  // Nothing is stored before the caller has stored the assignor.
  int32_t count = 0;
  ASSERT_NE(GetEmployerBankAccounts(1, count), nullptr);
  // The caller stores the work array for assignor 1 and only then saves. This is the order the
  // accounts need after the assignor.
  PutEmployerBankAccounts(1);
  ASSERT_TRUE(SaveBankAccounts());
  const BankAccount* accounts = GetEmployerBankAccounts(1, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(accounts[0].BankId, 7u);
  EXPECT_EQ(Text(accounts[0].Iban), "");
  // Only the bank-7 account with no IBAN is left for assignor 1. Assignor 4's line is written back
  // unchanged.
  EXPECT_EQ(ReadTable(TableBankAccounts),
            HeaderOf(TableBankAccounts) + CrLfLines({"1;7", "4;4;BG80BNBG96611020999999"}));
}

// Accounts beyond the four rows, and accounts at a bank that the built-in
// list does not hold, each get a row of their own: an OK that did not touch
// them stores them as they were.
TEST_F(EditEmployerTest, EveryStoredAccountIsShownAndKept) {
  const std::string accounts =
      HeaderOf(TableBankAccounts) + CrLfLines({"1;4;BG50UBBS80021012345678", "1;4;BG80BNBG96611020345678",
                                               "1;5;BG18RZBB91550123456789", "1;7", "1;11", "1;40",
                                               "4;4;BG80BNBG96611020999999"});
  // Six accounts for assignor 1 exceed the four rows. Banks 5 and 40 are not in the built-in list,
  // and bank 40 exists only in Banks.ccf, which gets a line appended below.
  WriteTable(TableBankAccounts, accounts);
  WriteTable(TableBanks, ReadTable(TableBanks) + Cp("40;;Стара банка;OLDBBGSF\r\n"));
  // The tables are reloaded so the in-memory data matches the files just written.
  FreeAllTables();
  LoadAllTables();
  Employer employer{};
  ASSERT_TRUE(FindEmployer(1, employer));
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    auto& dialog = dynamic_cast<TFEditEmployer&>(window);
    // Each stored account gets its own row, so the dialog grows from four rows to six.
    EXPECT_EQ(dialog.CmbBank.size(), 6u);
    QStringList banks, bics, ibans;
    for (std::size_t row = 0; row < dialog.CmbBank.size(); ++row) {
      banks << dialog.CmbBank[row]->currentText();
      bics << dialog.LblBIC[row]->text();
      ibans << dialog.EditIBAN[row]->text();
    }
    // Bank 5 is in neither list and is shown by its code with an empty BIC. Bank 40 takes its name
    // and BIC from Banks.ccf.
    EXPECT_EQ(banks, (QStringList{"БАНКА ДСК", "БАНКА ДСК", "Банка с код 5", "ЮРОБАНК И ЕФ ДЖИ БЪЛГАРИЯ",
                                  "РАЙФАЙЗЕН БАНК", "Стара банка"}));
    // A bank missing from Banks.ccf shows the built-in list's BIC.
    EXPECT_EQ(bics, (QStringList{"STSABGSF", "STSABGSF", "", "UBBSBGSF", "RZBBBGSF", "OLDBBGSF"}));
    EXPECT_EQ(ibans, (QStringList{"BG50UBBS80021012345678", "BG80BNBG96611020345678", "BG18RZBB91550123456789",
                                  "", "", ""}));
    // The combo boxes added for extra rows are named by their row number counted from 1.
    EXPECT_NE(dialog.findChild<QComboBox*>("CmbBank6"), nullptr);
    // The unlisted bank is an item of its own row only.
    EXPECT_EQ(dialog.CmbBank[0]->findData(40), -1);
    dialog.PageControl->setCurrentIndex(1);
    dialog.show();
    AddRepresentative(dialog);
    dialog.BtnOkClick();
    return dialog.result();
  });
  ASSERT_TRUE(EditEmployer(nullptr, &employer));
  PutEmployerBankAccounts(1);
  ASSERT_TRUE(SaveBankAccounts());
  // An OK that changed no account writes the file back byte for byte, order included.
  EXPECT_EQ(ReadTable(TableBankAccounts), accounts);
}

// The accounts go to their file with the assignor (as the register
// commands store them): when BankAccounts.ccf cannot be written, the user
// is told, the assignor's change is taken back and the stored accounts come
// back.
TEST_F(EditEmployerTest, AFailedWriteIsReportedAndTheStoredAccountsComeBack) {
  Employer employer{};
  ASSERT_TRUE(FindEmployer(1, employer));
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    auto& dialog = dynamic_cast<TFEditEmployer&>(window);
    AddRepresentative(dialog);
    ChooseBank(dialog, 0, 0);
    dialog.BtnOkClick();
    return dialog.result();
  });
  ASSERT_TRUE(EditEmployer(nullptr, &employer));
  const std::string employers = ReadTable(TableEmployers);
  // The snapshot of both tables is taken before the in-memory change, which is what
  // SaveTablesChecked puts back when a write fails.
  const TablesBefore before({TableEmployers, TableBankAccounts});
  // The edited assignor goes into the register's array and its accounts into the account table, as
  // a register command would store them before saving.
  EmployersData[IndexOfId(EmployersTable.get(), 1)] = employer;
  PutEmployerBankAccounts(1);
  const std::string path = DataTablePath(TableBankAccounts);
  MessageBoxRecorder boxes;
  {
    // Blocking the accounts file's temporary file makes that file's save fail while the assignors
    // file can still be written.
    const TemporaryFileBlocked blocked(path);
    EXPECT_FALSE(SaveTablesChecked(nullptr, before));
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", ToQString(path), "Промените не са записани."}));
  // The assignors file, the assignor in memory (still without a representative) and the single
  // account at bank 4 all return to their state before the edit.
  EXPECT_EQ(ReadTable(TableEmployers), employers);
  EXPECT_EQ(Text(EmployersData[IndexOfId(EmployersTable.get(), 1)].RepresentativeName), "");
  int32_t count = 0;
  const BankAccount* accounts = GetEmployerBankAccounts(1, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(accounts[0].BankId, 4u);
}

TEST_F(EditEmployerTest, ACancelledDialogStoresNoAccounts) {
  Employer employer{};
  ASSERT_TRUE(FindEmployer(1, employer));
  const std::string stored = ReadTable(TableBankAccounts);
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    ChooseBank(dynamic_cast<TFEditEmployer&>(window), 0, 0);
    // The runner rejects without pressing any button, after changing row 0 to "-".
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(EditEmployer(nullptr, &employer));
  // Nothing saves the accounts here, so the file must still hold what it held before the dialog.
  PutEmployerBankAccounts(1);
  EXPECT_EQ(ReadTable(TableBankAccounts), stored);
  // A null assignor yields false.
  EXPECT_FALSE(EditEmployer(nullptr, nullptr));
}

}  // namespace
