// A person of the sibling product as a new contractor: the personnel
// file's fields, cut to the record's fields, and the bank data file's.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/QuarnPeople.h"
#include "core/QuarnTable.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "support/QuarnFiles.h"
#include "support/TestFolder.h"

namespace {

// Each field number here fills one Citizen field in the next test: 150 the personal number, 110,
// 120 and 130 the name parts in that order, 430 the town, 420 the address, and 500, 510 and 520
// the identity card's number, date and issuer. The long town, street, card number and issuer are
// there to show the cut to the record's widths.
QuarnRecord FullPerson(uint32_t id) {
  return {id,
          {{150, "8001011234"},
           {110, Cp("Мария")},
           {120, Cp("Петрова")},
           {130, Cp("Иванова")},
           {430, Cp("Пловдив и околностите му до самата граница")},
           {420, Cp("ул. ") + std::string(60, 'a')},
           {500, "6451234567"},
           {510, "05.06.2015"},
           {520, Cp("МВР Пловдив, районно управление")}},
          0xC8};
}

class QuarnPeopleTest : public ::testing::Test {
 protected:
  // Points the global block's Quarn folder at a folder under the test folder, in CP1251 like the
  // paths the code builds. The field is zeroed first because copy writes no terminating zero, and
  // at most one byte less than the field is copied, so a zero always stays at its end.
  void SetUp() override {
    DefaultContractsCfg(ContractsCfgBlock);
    const std::string sibling = folder / "Кварн";
    std::memset(ContractsCfgBlock.QuarnFolder, 0, sizeof ContractsCfgBlock.QuarnFolder);
    Cp(sibling).copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
    // The name is UTF-8 here, so u8path is used to make the folder on disk.
    std::filesystem::create_directories(std::filesystem::u8path(sibling));
  }
  // Restores the defaults so that no later test sees this folder in the global block.
  void TearDown() override { DefaultContractsCfg(ContractsCfgBlock); }

  // Writes the personnel file and loads it.
  void LoadPeople(const QuarnTable& table) {
    // The built paths are CP1251 and are turned into UTF-8 before the file is written.
    WriteTextFile(platform::Cp1251ToUtf8(QuarnPersonnelPath()), QuarnTableBytes(table));
    ASSERT_TRUE(people.Load(QuarnPersonnelPath()));
  }
  void WriteBanks(const QuarnTable& table) {
    WriteTextFile(platform::Cp1251ToUtf8(QuarnBankPath()), QuarnTableBytes(table));
  }

  TestFolder folder;
  TableDataContainer people;
};

TEST_F(QuarnPeopleTest, ThePathsAreInTheSiblingsFolder) {
  EXPECT_EQ(QuarnPersonnelPath(), Cp(folder / "Кварн/Movra.dat"));
  EXPECT_EQ(QuarnBankPath(), Cp(folder / "Кварн/Ledvik.dat"));
}

TEST_F(QuarnPeopleTest, APersonBecomesAContractorWithTheBankData) {
  LoadPeople({{FullPerson(4), FullPerson(6)}, 250});
  WriteBanks({{{4, {{105, QuarnInt(8)}, {200, "BG80BNBG96611020345678XYZ"}}}, {6, {{105, QuarnInt(2)}}}}});
  Citizen citizen{};
  citizen.QuarnLinked = 1;
  citizen.Id = 77;
  std::strcpy(citizen.Phone, "0888");
  // Index 0 is the person with id 4, and the bank file's record with the same id 4 gives BankId 8
  // and the IBAN, so the two files are joined by record id.
  TakeQuarnPerson(people, 0, citizen);

  // The Id 77 and the phone set above are expected to be gone, while QuarnLinked keeps the
  // caller's 1 (and the caller's 0 in the next test). Town, address, card number, issuer and IBAN
  // are cut to 25, 50, 9, 24 and 22 bytes.
  Citizen expected{};
  expected.QuarnLinked = 1;
  std::strcpy(expected.PersonalNumber, "8001011234");
  std::strcpy(expected.Name, Cp("Мария Петрова Иванова").c_str());
  std::strcpy(expected.Town, Cp("Пловдив и околностите му ").c_str());
  std::strcpy(expected.Address, (Cp("ул. ") + std::string(46, 'a')).c_str());
  std::strcpy(expected.IdCardNumber, "645123456");
  expected.IdCardDate = {5, 6, 2015};
  std::strcpy(expected.IdCardIssuer, Cp("МВР Пловдив, районно упр").c_str());
  expected.BankId = 8;
  std::strcpy(expected.Iban, "BG80BNBG96611020345678");
  EXPECT_EQ(std::memcmp(&citizen, &expected, sizeof citizen), 0);
  // The whole structure is compared byte by byte above; these text comparisons only make a failure
  // readable.
  EXPECT_EQ(FieldText(citizen.Name), FieldText(expected.Name));
  EXPECT_EQ(FieldText(citizen.Town), FieldText(expected.Town));
  EXPECT_EQ(FieldText(citizen.IdCardIssuer), FieldText(expected.IdCardIssuer));
}

TEST_F(QuarnPeopleTest, MissingPartsStayEmpty) {
  QuarnRecord noMiddle{5, {{110, Cp("Иван")}, {130, Cp("Колев")}, {510, "31.02.2020"}}};
  QuarnRecord lastOnly{6, {{130, Cp("Колев")}}};
  QuarnRecord egnAndMiddle{7, {{150, "123"}, {120, Cp("Петров")}}};
  LoadPeople({{noMiddle, lastOnly, egnAndMiddle}});
  // The expected texts fix the exact blanks: none before a lone last name, but three between a
  // personal number and a middle name when the first name is missing.
  EXPECT_EQ(QuarnPersonText(people, 0), Cp("Иван Колев"));
  EXPECT_EQ(QuarnPersonText(people, 1), Cp("Колев"));
  EXPECT_EQ(QuarnPersonText(people, 2), Cp("123   Петров"));

  Citizen citizen{};
  TakeQuarnPerson(people, 0, citizen);
  EXPECT_EQ(FieldText(citizen.Name), Cp("Иван Колев"));
  EXPECT_EQ(Copied(citizen.IdCardDate.Year), 0) << "31.02 is no date";
  EXPECT_EQ(citizen.BankId, 0u) << "no bank data file";
  EXPECT_EQ(citizen.QuarnLinked, 0);
}

// The sibling's fields may hold any byte: none of its control bytes reaches
// the record or the import list.
TEST_F(QuarnPeopleTest, ControlBytesAreTakenAsBlanks) {
  // Bytes 0x01, CR, LF and 0x7F each become one blank, while the high byte 0x98 is kept, as the
  // shown text has it.
  const std::string unprintable = std::string("A\x01" "B\r\nC") + '\x98' + "\x7F" "D";
  const std::string shown = "A B  C\x98 D";
  LoadPeople({{{3, {{150, "80010\t1234"}, {110, unprintable}, {130, Cp("Колев\x1F")}, {420, unprintable}}}}});
  // The carriage return inside the IBAN is blanked as well, so the bank data get the same
  // treatment.
  WriteBanks({{{3, {{105, QuarnInt(8)}, {200, "BG80\x0D" "BNBG9661102034567"}}}}});
  EXPECT_EQ(QuarnPersonText(people, 0), "80010 1234  " + shown + Cp(" Колев "));
  Citizen citizen{};
  TakeQuarnPerson(people, 0, citizen);
  EXPECT_EQ(FieldText(citizen.PersonalNumber), "80010 1234");
  EXPECT_EQ(FieldText(citizen.Name), shown + Cp(" Колев "));
  EXPECT_EQ(FieldText(citizen.Address), shown);
  EXPECT_EQ(FieldText(citizen.Iban), "BG80 BNBG9661102034567");
}

TEST_F(QuarnPeopleTest, ThePersonsBankDataAreTakenOnlyWhenFound) {
  Citizen citizen{};
  citizen.BankId = 3;
  std::strcpy(citizen.Iban, "BG00");
  WriteBanks({{{2, {{105, QuarnInt(9)}}}, {8, {{105, QuarnInt(9)}}}}});
  // The bank file holds only ids 2 and 8, so for id 5 the BankId and IBAN set above must stay.
  ReadQuarnBankDetails(5, citizen);
  EXPECT_EQ(citizen.BankId, 3u);
  EXPECT_EQ(FieldText(citizen.Iban), "BG00");

  // The bank data file is checked and repaired like the personnel file.
  QuarnTable wrongCount{{{5, {{105, QuarnInt(4)}, {200, "BG11"}}}}};
  // A stored count of 0 for one record is wrong, so the load repairs the bank file and logs the
  // fault.
  wrongCount.storedCount = 0;
  WriteBanks(wrongCount);
  ReadQuarnBankDetails(5, citizen);
  EXPECT_EQ(citizen.BankId, 4u);
  EXPECT_EQ(FieldText(citizen.Iban), "BG11");
  // storedCount -1 gives the bytes of the same table with its right count, which is what the
  // repaired file must now hold.
  wrongCount.storedCount = -1;
  EXPECT_EQ(ReadTextFile(platform::Cp1251ToUtf8(QuarnBankPath())), QuarnTableBytes(wrongCount));
  EXPECT_NE(ReadTextFile(folder / "Errors.log").find("RecordsCount = 0"), std::string::npos);
}

}  // namespace
