// The official dialog on the registers fixture: officials 1 "Петър
// Стоянов Петров" (leader and carrier of assignor 1), 2 "Анна Колева" and
// the deleted 3 "Стефан Илиев"; assignor 3 is deleted.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "RecordDialogCases.h"
#include "core/TableLookups.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditOfficial.h"

namespace {

// Record texts are held in CP1251, so this converts them to UTF-8 for comparison with the test's
// literals.
std::string Text(std::string_view cp1251) { return platform::Cp1251ToUtf8(cp1251); }

// Fixture for the official dialog. Every test edits the zero-filled `record`, which a saved dialog
// writes its entries into.
class EditOfficialTest : public DialogDataTest {
 protected:
  // The one entry a valid new official needs here; ExpectRefusals receives it as the good fill.
  static void FillGood(TFEditOfficial& dialog) { Type(dialog, "EditName", "Мария Петрова"); }
  // A carrier with every carrier field filled.
  static void Carrier(TFEditOfficial& dialog) {
    // Checking ChkCarrier is what enables the carrier fields, so it comes before they are typed.
    dialog.ChkCarrier->setChecked(true);
    Type(dialog, "EditAddress", "ул. Шипка 5");
    Type(dialog, "CmbCounty", "Столична");
    Type(dialog, "CmbRegion", "София - град");
    Type(dialog, "EditIDNumber", "645000222");
    // A short date is accepted and stored in full, as 01.06.2019.
    Type(dialog, "EditIDDate", "1.6.19");
    Type(dialog, "EditIDRelease", "МВР София");
  }
  Official record{};
};

TEST_F(EditOfficialTest, BadEntriesAreRefusedInTheCheckOrder) {
  const QStringList sameName{QStringLiteral("Вече има служебно лице с такова име.")};
  // Fills a whole carrier and then empties one field, so that field alone is missing.
  const auto carrierWithout = [](const char* field) {
    return [field](TFEditOfficial& d) {
      Carrier(d);
      Type(d, field, "");
    };
  };
  // Names compare without regard to case ("анна колева" matches official 2), and a deleted
  // official's name still counts as taken. A leader's EGN is asked for before his position, and an
  // EGN is checked even for an official who is no leader.
  const std::vector<BadInput<TFEditOfficial>> cases = {
      {"no name", [](auto& d) { Type(d, "EditName", ""); }, Required("Трите имена"), "EditName"},
      {"the name of another official", [](auto& d) { Type(d, "EditName", "анна колева"); }, sameName, "EditName"},
      {"the name of a deleted official", [](auto& d) { Type(d, "EditName", "Стефан Илиев"); }, sameName,
       "EditName"},
      {"a leader without an EGN",
       [](auto& d) {
         // With the position typed, the missing EGN is the leader's only fault.
         d.ChkLeader->setChecked(true);
         Type(d, "EditPosition", "Управител");
       },
       Required("ЕГН"), "EditEgn"},
      {"a bad EGN of someone else", [](auto& d) { Type(d, "EditEgn", "7503051235"); }, Invalid("ЕГН"), "EditEgn"},
      {"a leader without a position",
       [](auto& d) {
         d.ChkLeader->setChecked(true);
         // A valid EGN leaves the position as the one missing entry.
         Type(d, "EditEgn", "7501010010");
       },
       Required("Длъжност"), "EditPosition"},
      {"a carrier without an address", carrierWithout("EditAddress"), Required("Адрес"), "EditAddress"},
      {"a carrier without a municipality", carrierWithout("CmbCounty"), Required("Община"), "CmbCounty"},
      {"a carrier without a region", carrierWithout("CmbRegion"), Required("Област"), "CmbRegion"},
      {"a carrier with letters in the card number",
       [](auto& d) {
         Carrier(d);
         // A card number with a letter is refused, even with every other carrier field filled.
         Type(d, "EditIDNumber", "64500A");
       },
       Invalid("ЛК Номер"), "EditIDNumber"},
      {"a carrier without a card date", carrierWithout("EditIDDate"), Required("ЛК Дата"), "EditIDDate"},
      {"a carrier without the card's issuer", carrierWithout("EditIDRelease"), Required("Издадена от"),
       "EditIDRelease"},
  };
  ExpectRefusals<TFEditOfficial>(record, cases, FillGood, &TFEditOfficial::BtnOkClick);
}

TEST_F(EditOfficialTest, ACarrierIsStoredWithHisCardAndTheNameAsStored) {
  TFEditOfficial dialog(nullptr, record);
  // The address stays disabled until the official is a carrier.
  EXPECT_FALSE(dialog.EditAddress->isEnabled());
  // Typed in lower case with a double blank, the name is stored and shown capitalised with a
  // single blank.
  Type(dialog, "EditName", "мария  петрова");
  Carrier(dialog);
  EXPECT_TRUE(dialog.EditAddress->isEnabled());
  // The employer is chosen by its item data, the assignor id.
  dialog.CmbEmployer->setCurrentIndex(dialog.CmbEmployer->findData(2));
  dialog.ChkPayer->setChecked(true);
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditOfficial::BtnOkClick));
  EXPECT_EQ(Text(record.Name), "Мария Петрова");
  EXPECT_EQ(dialog.EditName->text(), "Мария Петрова");
  EXPECT_EQ(Copied(record.EmployerId), 2u);
  EXPECT_EQ(record.PaysSums, 1);
  EXPECT_EQ(record.IsCarrier, 1);
  EXPECT_EQ(record.IsLeader, 0);
  EXPECT_EQ(Text(record.Region), "София - град");
  EXPECT_EQ(Text(record.IdCardNumber), "645000222");
  EXPECT_EQ(record.IdCardDate.Day, 1);
  EXPECT_EQ(record.IdCardDate.Month, 6);
  EXPECT_EQ(record.IdCardDate.Year, 2019);
  EXPECT_EQ(dialog.EditIDDate->text(), "01.06.2019");
}

TEST_F(EditOfficialTest, AnOfficialWhoStopsCarryingKeepsHisCardData) {
  ASSERT_TRUE(FindOfficial(1, record));
  TFEditOfficial dialog(nullptr, record);
  // The stored employer id 1 shows as the assignor's name.
  EXPECT_EQ(dialog.CmbEmployer->currentText(), "Образование ООД");
  // Deleted assignor 3 is not offered.
  EXPECT_EQ(dialog.CmbEmployer->findData(3), -1);
  // Unchecking keeps the card data in the record; only IsCarrier is cleared.
  dialog.ChkCarrier->setChecked(false);
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditOfficial::BtnOkClick));
  EXPECT_EQ(record.IsCarrier, 0);
  EXPECT_EQ(Text(record.IdCardNumber), "645000111");
  EXPECT_EQ(Text(record.Name), "Петър Стоянов Петров");
}

}  // namespace
