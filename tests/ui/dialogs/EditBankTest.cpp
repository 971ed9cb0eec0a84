// The bank dialog on the registers fixture: banks 4 "БАНКА ДСК"
// (STSABGSF), 7 "ОБЕДИНЕНА БЪЛГАРСКА БАНКА" (UBBSBGSF) and the deleted 9
// "ЗАКРИТА БАНКА" without a BIC.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "RecordDialogCases.h"
#include "support/Cp1251.h"
#include "ui/dialogs/EditBank.h"

namespace {

class EditBankTest : public DialogDataTest {
 protected:
  // Both values are held by no fixture bank, so each bad case below changes only the entries it
  // types and everything else stays valid.
  static void FillGood(TFEditBank& dialog) {
    Type(dialog, "EditName", "Нова банка");
    Type(dialog, "EditBIC", "NEWBBGSF");
  }
  Bank record{};
};

TEST_F(EditBankTest, BadEntriesAreRefusedInTheCheckOrder) {
  const QStringList sameName{QStringLiteral("Вече има банка с такова име.")};
  const QStringList sameBic{QStringLiteral("Вече има банка с такъв BIC.")};
  const std::vector<BadInput<TFEditBank>> cases = {
      {"no name, no BIC",
       [](auto& d) {
         // With both fields empty only the name's requirement is expected: the name is checked
         // before the BIC.
         Type(d, "EditName", "");
         Type(d, "EditBIC", "");
       },
       Required("Име"), "EditName"},
      {"no BIC", [](auto& d) { Type(d, "EditBIC", " "); }, Required("BIC"), "EditBIC"},
      {"a name in use, and a BIC in use",
       [](auto& d) {
         // The double space still matches bank 4's name, so spaces are collapsed before comparing;
         // since the BIC typed next is also in use, only the name message is expected.
         Type(d, "EditName", "БАНКА  ДСК");
         Type(d, "EditBIC", "STSABGSF");
       },
       sameName, "EditName"},
      {"the name of a deleted bank", [](auto& d) { Type(d, "EditName", "ЗАКРИТА БАНКА"); }, sameName, "EditName"},
      {"a BIC in use in small letters", [](auto& d) { Type(d, "EditBIC", "ubbsbgsf"); }, sameBic, "EditBIC"},
  };
  ExpectRefusals<TFEditBank>(record, cases, FillGood, &TFEditBank::BtnOkClick);
}

TEST_F(EditBankTest, NamesThatDifferInCaseAreDifferentBanks) {
  TFEditBank dialog(nullptr, record);
  // Differs from bank 4 only in letter case, so it is accepted; it is saved with the double space
  // collapsed and ';' turned into ','.
  Type(dialog, "EditName", "Банка  ДСК;");
  Type(dialog, "EditBIC", "STSABGS1");
  // Index 1 of the file format combo is what comes back as PaymentOrderKind 1.
  dialog.CmbFileFormat->setCurrentIndex(1);
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditBank::BtnOkClick));
  EXPECT_EQ(platform::Cp1251ToUtf8(FieldText(record.Name)), "Банка ДСК,");
  EXPECT_EQ(dialog.EditName->text(), "Банка ДСК,");
  EXPECT_EQ(platform::Cp1251ToUtf8(FieldText(record.Bic)), "STSABGS1");
  EXPECT_EQ(record.PaymentOrderKind, 1);
}

TEST_F(EditBankTest, ABankKeepsItsOwnNameAndBic) {
  record = BanksData[0];
  TFEditBank dialog(nullptr, record);
  EXPECT_EQ(dialog.CmbFileFormat->currentIndex(), 0);
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditBank::BtnOkClick));
  // Saving a stored bank unchanged leaves every byte of the record as the table holds it: its own
  // name and BIC are not counted as duplicates.
  EXPECT_EQ(std::memcmp(&record, &BanksData[0], sizeof record), 0);
  // A null record opens no dialog and gives false.
  EXPECT_FALSE(EditBank(nullptr, nullptr));
}

}  // namespace
