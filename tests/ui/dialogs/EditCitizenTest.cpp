// The contractor dialog on the registers fixture (today 10.03.2026):
// contractors 1 and 2 hold the EGNs 5503051246 and 8004121237, contractor
// 3 is a foreign person without a number, contractor 4 is deleted.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "RecordDialogCases.h"
#include "core/TableLookups.h"
#include "core/TextChars.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/widgets/PathFields.h"
#include "ui/support/UiSeams.h"

namespace {

using Cases = std::vector<BadInput<TFEditCitizen>>;

// Record fields hold Windows-1251 bytes; this turns them into UTF-8 to compare with the literals.
std::string Text(std::string_view cp1251) { return platform::Cp1251ToUtf8(cp1251); }

class EditCitizenTest : public DialogDataTest {
 protected:
  // A new contractor with a good name and a free EGN.
  static void FillGood(TFEditCitizen& dialog) {
    Type(dialog, "EditName", "Иван Петров Иванов");
    Type(dialog, "EditEgn", "7501010010");
  }
  static void Kind(TFEditCitizen& dialog, int kind) {
    // CmbForeignerChange is called explicitly after the index is set, so the dialog reacts to the
    // new kind before anything is typed.
    dialog.CmbForeigner->setCurrentIndex(kind);
    dialog.CmbForeignerChange();
  }
  // A foreign person of the kind with a good number, birth date and country.
  static void Foreign(TFEditCitizen& dialog, int kind) {
    Kind(dialog, kind);
    // A five-digit number; the foreigner kind keeps none of it on saving (see the foreign-person
    // test), while the LNCh kind checks it.
    Type(dialog, "EditEgn", "12345");
    Type(dialog, "EditBirthDate", "01.02.1990");
    // Lower-case is accepted; the saved code is "DE".
    Type(dialog, "CmbCountry", "de");
  }

  Citizen record{};
};

TEST_F(EditCitizenTest, BadEntriesAreRefusedInTheCheckOrder) {
  const QStringList duplicate{QStringLiteral("Вече има изпълнител с такова ЕГН/ЛНЧ/ЕИК.")};
  const QStringList badCountry{QStringLiteral("Невалиден код на държава.")};
  const Cases cases = {
      {"no name", [](auto& d) { Type(d, "EditName", " - "); }, Required("Трите имена"), "EditName"},
      {"two names", [](auto& d) { Type(d, "EditName", "Иван Петров"); }, Invalid("Трите имена"), "EditName"},
      {"mixed alphabets", [](auto& d) { Type(d, "EditName", "Иван Petrov Иванов"); }, Invalid("Трите имена"),
       "EditName"},
      {"no EGN, bad post code after it",
       [](auto& d) {
         // The post code is bad as well, yet only the EGN's requirement is expected: the EGN is
         // checked first.
         Type(d, "EditEgn", "");
         Type(d, "EditPostCode", "1a");
       },
       Required("ЕГН"), "EditEgn"},
      {"bad EGN", [](auto& d) { Type(d, "EditEgn", "7501010011"); }, Invalid("ЕГН"), "EditEgn"},
      {"EGN of another contractor", [](auto& d) { Type(d, "EditEgn", "8004121237"); }, duplicate, "EditEgn"},
      {"EGN of a contractor under another kind",
       [](auto& d) {
         Foreign(d, IdentifierLnch);
         // 5503051246 is contractor 1's EGN; typed as an LNCh it is still a duplicate, so numbers
         // are compared whatever their kind.
         Type(d, "EditEgn", "5503051246");
       },
       duplicate, "EditEgn"},
      {"letters in an LNCh",
       [](auto& d) {
         Foreign(d, IdentifierLnch);
         Type(d, "EditEgn", "12A45");
       },
       Invalid("ЛНЧ"), "EditEgn"},
      {"no EIK",
       [](auto& d) {
         Kind(d, IdentifierEik);
         // Under the EIK kind the requirement names "ЕИК", so the label follows the kind.
         Type(d, "EditEgn", "");
       },
       Required("ЕИК"), "EditEgn"},
      {"no birth date",
       [](auto& d) {
         Foreign(d, IdentifierForeigner);
         // For a foreign person the birth date must be typed; for an EGN it is disabled and
         // derived instead.
         Type(d, "EditBirthDate", "");
       },
       Required("Роден(а) на"), "EditBirthDate"},
      {"bad birth date",
       [](auto& d) {
         Foreign(d, IdentifierLnch);
         // There is no 30 February, so the date is invalid rather than missing.
         Type(d, "EditBirthDate", "30.02.1990");
       },
       Invalid("Роден(а) на"), "EditBirthDate"},
      {"bad post code", [](auto& d) { Type(d, "EditPostCode", "1a"); }, Invalid("Пощенски код"), "EditPostCode"},
      {"no country",
       [](auto& d) {
         Foreign(d, IdentifierLnch);
         Type(d, "CmbCountry", "");
       },
       Required("Държава"), "CmbCountry"},
      {"one letter of a country",
       [](auto& d) {
         Foreign(d, IdentifierForeigner);
         // A single letter is not a code and is refused.
         Type(d, "CmbCountry", "D");
       },
       badCountry, "CmbCountry"},
      {"a country's name",
       [](auto& d) {
         Foreign(d, IdentifierForeigner);
         // The country must be given by its code; the full name typed is refused.
         Type(d, "CmbCountry", "Германия");
       },
       badCountry, "CmbCountry"},
      {"letters in the card number", [](auto& d) { Type(d, "EditIDNumber", "64A"); }, Invalid("Номер"),
       "EditIDNumber"},
      {"bad card date", [](auto& d) { Type(d, "EditIDDate", "32.01.2020"); }, Invalid("Дата"), "EditIDDate"},
      {"bad IBAN", [](auto& d) { Type(d, "EditIBAN", "BG80BNBG96611020345679"); }, Invalid("IBAN"), "EditIBAN"},
  };
  ExpectRefusals<TFEditCitizen>(record, cases, FillGood, &TFEditCitizen::BtnSaveClick);
}

TEST_F(EditCitizenTest, ThePersonWithAnEgnGetsBirthDateAndSexFromIt) {
  TFEditCitizen dialog(nullptr, record);
  EXPECT_FALSE(dialog.EditBirthDate->isEnabled());
  EXPECT_FALSE(dialog.CmbSex->isEnabled());
  // The date and sex shown are derived from the number alone, with both fields disabled.
  Type(dialog, "EditEgn", "0541010016");  // month 41: January 2005
  EXPECT_EQ(dialog.EditBirthDate->text(), "01.01.2005");
  EXPECT_EQ(dialog.CmbSex->currentText(), "Жена");
  // Only the last digit differs from the number above and the number is no longer accepted, so
  // both derived values go back to empty and "-".
  Type(dialog, "EditEgn", "0541010018");
  EXPECT_EQ(dialog.EditBirthDate->text(), "");
  EXPECT_EQ(dialog.CmbSex->currentText(), "-");
}

TEST_F(EditCitizenTest, OkStoresTheEntriesAsTheTableWillHoldThem) {
  TFEditCitizen dialog(nullptr, record);
  // Leading, trailing and repeated spaces are dropped, and so are the spaces around the hyphen, as
  // the saved name below shows.
  Type(dialog, "EditName", "  Анна   Иванова - Петрова  Колева ");
  Type(dialog, "EditEgn", "8506120048");
  // Country and address abroad are typed although the kind is EGN; the checks below show they are
  // not kept.
  Type(dialog, "CmbCountry", "DE");
  Type(dialog, "EditAddress2", "Berlin");
  Type(dialog, "EditPostCode", "1000");
  Type(dialog, "CmbTown", "София");
  Type(dialog, "EditAddress", "ул. Шипка 5; ет.\t2");
  // Typed in small letters, stored in capitals.
  Type(dialog, "EditIBAN", "bg80bnbg96611020345678");
  // The bank is chosen by its shown name; bank 4 is "БАНКА ДСК".
  dialog.CmbBank->setCurrentIndex(dialog.CmbBank->findText("БАНКА ДСК"));
  dialog.ChkPensioner->setChecked(true);
  // What a table line cannot hold is rewritten as it is typed.
  EXPECT_EQ(dialog.EditAddress->text(), "ул. Шипка 5, ет. 2");
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditCitizen::BtnSaveClick));
  EXPECT_EQ(Text(record.Name), "Анна Иванова-Петрова Колева");
  EXPECT_EQ(dialog.EditName->text(), "Анна Иванова-Петрова Колева");
  EXPECT_EQ(record.IdentifierKind, IdentifierEgn);
  EXPECT_EQ(Text(record.PersonalNumber), "8506120048");
  // Neither the birth date nor the sex was typed: 12.06.1985 and 2 come from the EGN 8506120048.
  EXPECT_EQ(record.BirthDate.Day, 12);
  EXPECT_EQ(record.BirthDate.Month, 6);
  // The year is read through Copied so that EXPECT_EQ gets a value rather than a reference to the
  // record's field.
  EXPECT_EQ(Copied(record.BirthDate.Year), 1985);
  EXPECT_EQ(record.Sex, 2);
  // Only a foreign person has a country and an address abroad.
  EXPECT_EQ(Text(record.Country), "");
  EXPECT_EQ(Text(record.AddressAbroad), "");
  EXPECT_EQ(Text(record.Address), "ул. Шипка 5, ет. 2");
  EXPECT_EQ(Text(record.Town), "София");
  EXPECT_EQ(Text(record.Iban), "BG80BNBG96611020345678");
  EXPECT_EQ(record.BankId, 4u);
  EXPECT_EQ(record.Pensioner, 1);
}

TEST_F(EditCitizenTest, AForeignPersonKeepsBothAddressesAndTheCountryCode) {
  TFEditCitizen dialog(nullptr, record);
  Type(dialog, "EditName", "John Peter Smith");
  Foreign(dialog, IdentifierForeigner);
  // For a foreign person the sex is chosen by hand; index 2 is stored as 2.
  dialog.CmbSex->setCurrentIndex(2);
  Type(dialog, "EditAddress", "ул. Шипка 5");
  Type(dialog, "EditAddress2", "10 Downing Street");
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditCitizen::BtnSaveClick));
  EXPECT_EQ(record.IdentifierKind, IdentifierForeigner);
  EXPECT_EQ(Text(record.PersonalNumber), "");  // kind 2 has no number
  EXPECT_EQ(Text(record.Country), "DE");
  // After saving, the combo shows the code followed by the country's name.
  EXPECT_EQ(dialog.CmbCountry->currentText(), "DE  Германия");
  EXPECT_EQ(Text(record.Address), "ул. Шипка 5");
  EXPECT_EQ(Text(record.AddressAbroad), "10 Downing Street");
  EXPECT_EQ(Copied(record.BirthDate.Year), 1990);
  EXPECT_EQ(record.Sex, 2);
}

TEST_F(EditCitizenTest, MontenegroIsFoundOnlyUnderItsCyrillicCode) {
  // "МЕ" in Cyrillic letters is accepted in either case; the Latin "ME" is refused.
  for (const auto& [typed, valid] : {std::pair{"МЕ", true}, std::pair{"ме", true}, std::pair{"ME", false}}) {
    SCOPED_TRACE(typed);
    // The record is reset each round so that a save in one round does not carry into the next.
    record = {};
    TFEditCitizen dialog(nullptr, record);
    Type(dialog, "EditName", "Марко Петров Марков");
    Foreign(dialog, IdentifierForeigner);
    Type(dialog, "CmbCountry", typed);
    MessageBoxRecorder boxes;
    dialog.BtnSaveClick();
    // No message box means the save went through.
    EXPECT_EQ(boxes.Boxes().empty(), valid);
  }
}

TEST_F(EditCitizenTest, AnEditedContractorShowsItsDataAndKeepsItsOwnNumber) {
  ASSERT_TRUE(FindCitizen(1, record));
  TFEditCitizen dialog(nullptr, record);
  EXPECT_EQ(dialog.EditName->text(), "Иван Петров Иванов");
  EXPECT_EQ(dialog.EditBirthDate->text(), "05.03.1955");
  EXPECT_EQ(dialog.CmbRegion->currentText(), "София-град");
  EXPECT_EQ(dialog.CmbBank->currentText(), "БАНКА ДСК");
  // The label shows the BIC of bank 4, the contractor's bank.
  EXPECT_EQ(dialog.LblBIC->text(), "STSABGSF");
  EXPECT_TRUE(dialog.ChkPensioner->isChecked());
  // Contracts 3 and 1, in table order.
  const GridData& contracts = dialog.ContractsGrid->Data();
  // Cell takes the column, then the row; row 0 holds the headings, so three rows are two
  // contracts.
  ASSERT_EQ(contracts.RowCount(), 3);
  EXPECT_EQ(Text(contracts.Cell(1, 0)), "Възложител");
  EXPECT_EQ(Text(contracts.Cell(1, 1)), "Образование ООД");
  EXPECT_EQ(Text(contracts.Cell(2, 1)), "00099/10.12.2025");
  EXPECT_EQ(Text(contracts.Cell(6, 1)), "BGN");
  EXPECT_EQ(Text(contracts.Cell(2, 2)), "00007/15.01.2026");
  // The second contract has nothing in column 6, where the first has "BGN".
  EXPECT_EQ(Text(contracts.Cell(6, 2)), "");
  // Bills 1, 2 and 4 (without a number); deleted bill 5 is left out.
  const GridData& bills = dialog.PaymentsGrid->Data();
  // A heading row and three bills.
  ASSERT_EQ(bills.RowCount(), 4);
  // Row 3 is bill 4, whose number column is empty.
  EXPECT_EQ(Text(bills.Cell(1, 3)), "");
  EXPECT_EQ(Text(bills.Cell(3, 3)), "00007/15.01.2026");
  EXPECT_EQ(Text(bills.Cell(1, 1)), "00001/20.12.2025");
  EXPECT_EQ(Text(bills.Cell(2, 1)), "400.00");
  EXPECT_EQ(Text(bills.Cell(3, 1)), "00099/10.12.2025");
  // An edited contractor's own EGN does not count as a duplicate.
  EXPECT_TRUE(SavesWithoutMessage(dialog, &TFEditCitizen::BtnSaveClick));
}

// A bank that Banks.ccf lacks (one taken from the sibling product) is shown
// by its id and kept by an OK that did not touch it.
TEST_F(EditCitizenTest, ABankThatTheTableLacksIsShownAndKept) {
  ASSERT_TRUE(FindCitizen(1, record));
  // No bank in the fixture has id 40.
  record.BankId = 40;
  TFEditCitizen dialog(nullptr, record);
  EXPECT_EQ(dialog.CmbBank->currentText(), "Банка с код 40");
  EXPECT_EQ(dialog.LblBIC->text(), "");
  EXPECT_TRUE(SavesWithoutMessage(dialog, &TFEditCitizen::BtnSaveClick));
  EXPECT_EQ(record.BankId, 40u);
}

// The towns and municipalities offered are those of every contractor,
// each once whatever its letter case (the first met stands for it), in
// Windows-1251 byte order.
TEST_F(EditCitizenTest, KnownPlacesAreOfferedOnceEachInOrder) {
  // Town and municipality names that differ only in case, with one empty town and one empty
  // municipality.
  const std::pair<const char*, const char*> places[] = {
      {"Варна", "Община Варна"}, {"ВАРНА", "община варна"}, {"Бургас", ""}, {"варна", "Община Варна"}, {"", "Аксаково"},
  };
  for (const auto& [town, municipality] : places) {
    Citizen contractor{};
    StoreFieldText(contractor.Name, Cp("Петър Петров Петров"));
    StoreFieldText(contractor.Town, Cp(town));
    StoreFieldText(contractor.Municipality, Cp(municipality));
    ASSERT_EQ(AddCitizen(contractor), 1);
  }
  TFEditCitizen dialog(nullptr, record);
  for (QComboBox* combo : {dialog.CmbTown, dialog.CmbCounty}) {
    SCOPED_TRACE(combo->objectName().toStdString());
    std::vector<std::string> seen;
    for (int i = 0; i < combo->count(); ++i) {
      // Items are turned back into Windows-1251 so that the order is checked by those bytes;
      // strictly ascending also rules out exact repeats.
      std::string text = Cp(combo->itemText(i).toStdString());
      if (i > 0) {
        EXPECT_LT(Cp(combo->itemText(i - 1).toStdString()), text);
      }
      // Lower-cased before counting, so a name that only differs in case from an earlier item
      // fails the check.
      ToLowerText(text);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << "twice: " << combo->itemText(i).toStdString();
      seen.push_back(text);
    }
  }
  EXPECT_GE(dialog.CmbTown->findText("Варна"), 0);
  // "ВАРНА" was added after "Варна", so the first one met stands for both.
  EXPECT_LT(dialog.CmbTown->findText("ВАРНА"), 0);
  EXPECT_GE(dialog.CmbTown->findText("Бургас"), 0);
  EXPECT_GE(dialog.CmbCounty->findText("Община Варна"), 0);
  EXPECT_GE(dialog.CmbCounty->findText("Аксаково"), 0);
  // "община варна" came after "Община Варна", so it is not offered.
  EXPECT_LT(dialog.CmbCounty->findText("община варна"), 0);
}

TEST_F(EditCitizenTest, CancelLeavesTheRecordAndNoRecordOpensNothing) {
  ASSERT_TRUE(FindCitizen(2, record));
  const Citizen before = record;
  // The dialog is not shown: the answerer types a new name into it and returns Rejected, as a user
  // pressing Cancel would.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& dialog) {
    auto& citizen = dynamic_cast<TFEditCitizen&>(dialog);
    Type(citizen, "EditName", "Друго Име Някакво");
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(EditCitizen(nullptr, &record));
  // The typed name reached no byte of the record.
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  // A null record opens no dialog and gives false.
  EXPECT_FALSE(EditCitizen(nullptr, nullptr));
}

}  // namespace
