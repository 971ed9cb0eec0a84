// The import window over a sibling folder of the test's own, on the
// registers fixture: the list of people, the person taken into the record
// with the bank data, and what happens without a person or a file.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <filesystem>

#include "DialogTestSupport.h"
#include "core/ErrorLog.h"
#include "core/QuarnPeople.h"
#include "core/QuarnTable.h"
#include "core/Settings.h"
#include "support/Cp1251.h"
#include "support/QuarnFiles.h"
#include "ui/dialogs/QuarnImport.h"
#include "ui/kit/ModalRunner.h"

namespace {

// Three people with keys 12, 15 and 21, in the order the list must show them. They have different
// sets of fields, so each kind of list line is covered.
const QuarnTable Personnel{{
    {12, {{150, "7501010010"}, {110, Cp("Иван")}, {120, Cp("Петров")}, {130, Cp("Иванов")}}},
    {15, {{110, Cp("Мария")}, {130, Cp("Колева")}, {430, Cp("Русе")}, {500, "645123456"}, {510, "03.04.2019"}}},
    {21, {{150, "8004121237"}, {110, Cp("Стоян")}}},
}};
// The bank file has a record only for key 15, so only the second person gets bank data.
const QuarnTable Banks{{{15, {{105, QuarnInt(7)}, {200, "BG80BNBG96611020345678"}}}}};

class QuarnImportTest : public DialogDataTest {
 protected:
  // The sibling folder's path goes into the config's fixed-size buffer. The buffer is zeroed and
  // at most its size minus one is copied, so the path always ends in a zero. Both data files are
  // written fresh for each test.
  void SetUp() override {
    DialogDataTest::SetUp();
    sibling = folder_ / "Quarn";
    std::filesystem::create_directories(sibling);
    std::memset(ContractsCfgBlock.QuarnFolder, 0, sizeof ContractsCfgBlock.QuarnFolder);
    sibling.copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
    WriteTextFile(sibling + "/Movra.dat", QuarnTableBytes(Personnel));
    WriteTextFile(sibling + "/Ledvik.dat", QuarnTableBytes(Banks));
  }
  // The config is reset so the folder set here does not reach other tests.
  void TearDown() override {
    DefaultContractsCfg(ContractsCfgBlock);
    DialogDataTest::TearDown();
  }

  // Runs the import with the window driven by `drive`.
  bool Import(const std::function<void(TFQuarnImport&)>& drive) {
    // The runner lambda drives the window and returns its result. ImportCitizenFromQuarn reports
    // whether a person was taken into `record`.
    const ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& window) {
      drive(dynamic_cast<TFQuarnImport&>(window));
      return window.result();
    });
    return ImportCitizenFromQuarn(nullptr, record);
  }

  std::string sibling;
  Citizen record{};
};

QStringList Items(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

// The window is built directly on the loaded people. Each item carries its person's key as data,
// 15 for the second one, and the first row starts selected.
TEST_F(QuarnImportTest, ThePeopleAreListedInFileOrder) {
  TableDataContainer people;
  ASSERT_TRUE(people.Load(sibling + "/Movra.dat"));
  TFQuarnImport window(nullptr, people, record, ErrorLogFailureCount());
  EXPECT_EQ(window.windowTitle(), " Импорт от Кварн");
  EXPECT_EQ(Items(*window.MovraListBox),
            (QStringList{"7501010010  Иван Петров Иванов", "Мария Колева", "8004121237  Стоян"}));
  EXPECT_EQ(window.MovraListBox->item(1)->data(Qt::UserRole).toUInt(), 15u);
  EXPECT_EQ(window.MovraListBox->currentRow(), 0);
  EXPECT_EQ(window.BtnCancel->text(), "Отказ");
}

// The flags are preset to show what the import keeps and what it resets: QuarnLinked stays 1 and
// Pensioner becomes 0. Bank id 7 and the IBAN come from the bank file's record for key 15.
TEST_F(QuarnImportTest, TheChosenPersonFillsTheRecordWithTheBankData) {
  record.QuarnLinked = 1;
  record.Pensioner = 1;
  ASSERT_TRUE(Import([](TFQuarnImport& window) {
    window.MovraListBox->setCurrentRow(1);
    window.BtnOk->click();
  }));
  EXPECT_EQ(record.QuarnLinked, 1);
  EXPECT_EQ(record.Pensioner, 0);
  EXPECT_EQ(FieldText(record.Name), Cp("Мария Колева"));
  EXPECT_EQ(FieldText(record.Town), Cp("Русе"));
  EXPECT_EQ(FieldText(record.IdCardNumber), "645123456");
  EXPECT_TRUE(SameDate(record.IdCardDate, RecordDate{3, 4, 2019}));
  EXPECT_EQ(record.BankId, 7u);
  EXPECT_EQ(FieldText(record.Iban), "BG80BNBG96611020345678");
}

// A double-click takes the person just as OK does. Stoyan, key 21, has no bank record, so BankId
// stays 0.
TEST_F(QuarnImportTest, ADoubleClickTakesThePerson) {
  ASSERT_TRUE(Import([](TFQuarnImport& window) {
    QListWidget& list = *window.MovraListBox;
    list.setCurrentRow(2);
    emit list.itemDoubleClicked(list.item(2));
  }));
  EXPECT_EQ(FieldText(record.Name), Cp("Стоян"));
  EXPECT_EQ(record.BankId, 0u) << "no bank data for this person";
}

// With no current item, OK leaves the window open and only cancel closes it. The record, including
// its phone number, stays byte for byte as it was.
TEST_F(QuarnImportTest, NothingIsTakenWithoutAPersonOrOnCancel) {
  record.QuarnLinked = 1;
  std::strcpy(record.Phone, "0888");
  const Citizen before = record;
  EXPECT_FALSE(Import([](TFQuarnImport& window) {
    window.MovraListBox->setCurrentItem(nullptr);
    window.BtnOk->click();
    EXPECT_FALSE(window.isHidden()) << "the window stays open";
    window.BtnCancel->click();
  }));
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// A missing file gives one box with its path, and the window never opens. A folder in its place
// gives no further box and no window.
TEST_F(QuarnImportTest, AMissingOrUnreadablePersonnelFileTakesNobody) {
  MessageBoxRecorder boxes;
  bool opened = false;
  std::filesystem::remove(sibling + "/Movra.dat");
  EXPECT_FALSE(Import([&](TFQuarnImport&) { opened = true; }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Файлът", QString::fromStdString(sibling + "/Movra.dat"), "не е открит."});

  std::filesystem::create_directory(sibling + "/Movra.dat");
  EXPECT_FALSE(Import([&](TFQuarnImport&) { opened = true; }));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_FALSE(opened);
}

// The personnel file is repaired before the people are listed.
TEST_F(QuarnImportTest, ADamagedPersonnelFileIsRepairedAndListed) {
  // The stored count of 7 does not match the 3 records written. The import rewrites the file with
  // the right bytes, lists all three people and logs the stored count in Errors.log.
  QuarnTable wrongCount = Personnel;
  wrongCount.storedCount = 7;
  WriteTextFile(sibling + "/Movra.dat", QuarnTableBytes(wrongCount));
  int listed = 0;
  EXPECT_FALSE(Import([&](TFQuarnImport& window) {
    listed = window.MovraListBox->count();
    window.BtnCancel->click();
  }));
  EXPECT_EQ(listed, 3);
  EXPECT_EQ(ReadTextFile(sibling + "/Movra.dat"), QuarnTableBytes(Personnel));
  EXPECT_NE(ReadTextFile(folder_ / "Errors.log").find("RecordsCount = 7"), std::string::npos);
}

// A finding that Errors.log cannot take is not lost silently: the user is
// told once per import, whichever files had findings, and the import goes
// on with the repaired files.
TEST_F(QuarnImportTest, FindingsThatCannotBeLoggedAreToldOnce) {
  QuarnTable wrongPersonnel = Personnel;
  wrongPersonnel.storedCount = 7;
  QuarnTable wrongBanks = Banks;
  wrongBanks.storedCount = 3;
  const struct {
    const char* name;
    bool personnelDamaged;
    bool banksDamaged;
  } cases[] = {
      {"the personnel file", true, false},
      {"the bank file", false, true},
      {"both files", true, true},
      {"no finding", false, false},
  };
  const std::string log = folder_ / "Errors.log";
  // A folder at the log's path makes every log write fail.
  std::filesystem::create_directory(log);  // a log that cannot be written
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(sibling + "/Movra.dat", QuarnTableBytes(c.personnelDamaged ? wrongPersonnel : Personnel));
    WriteTextFile(sibling + "/Ledvik.dat", QuarnTableBytes(c.banksDamaged ? wrongBanks : Banks));
    // The record is cleared on each pass, so the name and bank id checked below come from that
    // pass's import.
    record = {};
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Import([](TFQuarnImport& window) {
      window.MovraListBox->setCurrentRow(1);
      window.BtnOk->click();
    }));
    // One box per import, whether one file or both had findings, and none when nothing was found.
    // The files are repaired either way.
    if (c.personnelDamaged || c.banksDamaged) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(log),
                                        "Откритите грешки в данните на Кварн не са записани в него."});
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(FieldText(record.Name), Cp("Мария Колева"));
    EXPECT_EQ(record.BankId, 7u);
    EXPECT_EQ(ReadTextFile(sibling + "/Movra.dat"), QuarnTableBytes(Personnel));
    EXPECT_EQ(ReadTextFile(sibling + "/Ledvik.dat"), QuarnTableBytes(Banks));
  }
}

}  // namespace
