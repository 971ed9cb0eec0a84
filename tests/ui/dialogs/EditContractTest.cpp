// The contract dialog on the registers fixture (today 10.03.2026). Assignor
// 1 "Образование ООД" has the contracts 00007 and the deleted 12 in 2026
// and 00099 in 2025; assignor 2 has 00003 and 00005 in 2026. Official 1
// "Петър Стоянов Петров" signs for assignor 1; official 2 is no leader and
// official 3 is deleted. Template 1 "Граждански договор" has the file
// Dogovor, template 4 "Рамков договор" has none.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "EmployerEntries.h"
#include "RecordDialogCases.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/platform/Process.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "support/PackedValue.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/ModalRunner.h"

namespace {

namespace fs = std::filesystem;

// Record fields and table files hold CP1251 bytes, so every comparison with the tests' UTF-8
// literals goes through this conversion first.
std::string Text(std::string_view cp1251) { return platform::Cp1251ToUtf8(cp1251); }

// Each test starts from DialogDataTest's register data, with Income.txt copied into the program
// folder and a new contract dated on the fixture's today for assignor 1, contractor 1, income code
// 307 and template 1. TearDown restores the global state that SetUp and PrepareDocuments change.
class EditContractTest : public DialogDataTest {
 protected:
  void SetUp() override {
    DialogDataTest::SetUp();
    // With default options std::filesystem::copy_file throws when the target already exists, so
    // the program folder must not hold Income.txt before SetUp runs.
    fs::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", GetProgramDir() + "/Income.txt");
    // ContractsCfgBlock is global, and PrepareDocuments writes the editor path into it. The copy
    // taken here is put back in TearDown, so no test leaves its settings to the next.
    savedSettings_ = ContractsCfgBlock;
    // The date is the fixture's today, so the dialog numbers the new contract among assignor 1's
    // contracts of 2026. Template 1 is the one whose file is Dogovor, which PrepareDocuments
    // supplies.
    record.Date = {10, 3, 2026};
    record.EmployerId = 1;
    record.CitizenId = 1;
    record.IncomeCode = 307;
    record.TemplateId = 1;
  }
  void TearDown() override {
    // The recorder lambda captures this. Clearing it before the fixture is destroyed keeps a later
    // program start from calling into a dead test object.
    platform::SetProgramStartRecorder(nullptr);
    ContractsCfgBlock = savedSettings_;
    DialogDataTest::TearDown();
  }

  // The record leaves these two fields empty, and with them filled every check passes. The sum
  // uses a decimal comma. The two-digit year "26" is stored as 2026 and shown again as 31.12.2026,
  // as the currency test checks.
  static void FillGood(TFEditContract& dialog) {
    Type(dialog, "EditExpireDate", "31.12.26");
    Type(dialog, "EditSum", "1234,5");
  }

  // The contract template in Blanks, an HTML editor that is recorded
  // instead of started, and the Documents folder.
  void PrepareDocuments() {
    fs::create_directories(GetProgramDir() + "/Blanks");
    // The template is copied under the name Dogovor, the file of template 1, which the record
    // starts with.
    fs::copy_file(std::string(RESOURCES_DIR) + "/Blanks/ContractTemplate.htm",
                  GetProgramDir() + "/Blanks/Dogovor.htm");
    fs::create_directories(GetDocumentsDir());
    const std::string editor = GetProgramDir() + "/editor";
    // The editor only has to exist at the configured path. Nothing runs it, because the recorder
    // set below takes every program start.
    WriteTextFile(editor, "");
    // snprintf is bounded by the array's size and always terminates, so a path that is too long is
    // cut short instead of overrunning the fixed field.
    std::snprintf(ContractsCfgBlock.HtmlEditorPath, sizeof ContractsCfgBlock.HtmlEditorPath, "%s", editor.c_str());
    // Each start is kept as its full argv and reported as successful, so tests can check both the
    // editor and the document it was given.
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }

  static std::string Document(const char* name) { return GetDocumentsDir() + "/" + name; }

  // The table file's lines (UTF-8) that begin with the prefix.
  static std::vector<std::string> LinesOf(int tableCode, const std::string& prefix) {
    std::vector<std::string> lines;
    const std::string text = Text(ReadTable(tableCode));
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      // compare returns 0 only when the line begins with the prefix. The ";" in prefixes such as
      // "6;" keeps id 6 from also matching 60.
      if (text.compare(start, prefix.size(), prefix) == 0) lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // The dialog edits this record in place. Tests read it after OK to see what was written.
  Contract record{};
  // The argv of each program start the recorder took, in the order they were made.
  std::vector<std::vector<std::string>> started;

 private:
  ContractsCfg savedSettings_{};
};

// Each case makes one change to an otherwise good form. It names the message lines the dialog must
// show and the field that must get the focus. The list follows the order in which the dialog
// checks the fields.
TEST_F(EditContractTest, BadEntriesAreRefusedInTheCheckOrder) {
  const QStringList duplicate{QStringLiteral("Въведеният номер се дублира"),
                              QStringLiteral("за посочената календарна година."),
                              QStringLiteral("Моля, въведете уникален номер.")};
  // "7" is refused as a duplicate of 00007, so numbers are compared by value, without leading
  // zeros. "0012" collides with the deleted contract 12, so deleted contracts still reserve their
  // numbers. Three decimals and a negative sum are both refused.
  const std::vector<BadInput<TFEditContract>> cases = {
      {"no number", [](auto& d) { Type(d, "EditNumber", ""); }, Required("Номер"), "EditNumber"},
      {"a number with a letter", [](auto& d) { Type(d, "EditNumber", "12а"); }, Invalid("Номер"), "EditNumber"},
      {"no date", [](auto& d) { Type(d, "EditDate", ""); }, Required("Дата"), "EditDate"},
      {"no such date", [](auto& d) { Type(d, "EditDate", "29.02.2026"); }, Invalid("Дата"), "EditDate"},
      {"the assignor's number of this year", [](auto& d) { Type(d, "EditNumber", "7"); }, duplicate, "EditNumber"},
      {"the number of a deleted contract", [](auto& d) { Type(d, "EditNumber", "0012"); }, duplicate, "EditNumber"},
      {"a sum with three decimals", [](auto& d) { Type(d, "EditSum", "10.125"); }, Invalid("За сума"), "EditSum"},
      {"a negative sum", [](auto& d) { Type(d, "EditSum", "-5"); }, Invalid("За сума"), "EditSum"},
      {"no term", [](auto& d) { Type(d, "EditExpireDate", ""); }, Required("В сила до"), "EditExpireDate"},
      {"no income kind", [](auto& d) { d.CmbIncomeType->setCurrentIndex(-1); }, Required("Вид доход"),
       "CmbIncomeType"},
      {"no assignor", [](auto& d) { d.CmbEmployer->setCurrentIndex(-1); }, Required("Възложител"), "CmbEmployer"},
      {"no contractor", [](auto& d) { d.CmbCitizen->setCurrentIndex(-1); }, Required("Изпълнител"), "CmbCitizen"},
  };
  // FillGood completes each form before its case's change is applied. BtnOkClick is the action
  // expected to refuse.
  ExpectRefusals<TFEditContract>(record, cases, FillGood, &TFEditContract::BtnOkClick);
}

TEST_F(EditContractTest, NumbersCountTheAssignorsContractsOfTheYearOnly) {
  // The proposed number is one above the highest number among the assignor's contracts of the
  // record's year, zero-padded to five digits. Assignor 1's 00007 and deleted 12 give 00013, and
  // 00099 of 2025 is ignored.
  TFEditContract dialog(nullptr, record);
  EXPECT_EQ(dialog.EditNumber->text(), "00013") << "after 00007 and the deleted 12, not 00099 of 2025";
  EXPECT_EQ(dialog.CmbOfficial->currentText(), "Петър Стоянов Петров");
  // Another assignor: his own numbers and signatories.
  SelectItemById(dialog.CmbEmployer, 2);
  // Selecting an item from code does not stand in for the user here. The test calls the change
  // handler itself, which renumbers the contract and refills the signatories.
  dialog.CmbEmployerChange();
  // Assignor 2 has 00003 and 00005 in 2026, so the next number is 00006.
  EXPECT_EQ(dialog.EditNumber->text(), "00006");
  EXPECT_EQ(dialog.CmbOfficial->count(), 0) << "assignor 2's official is deleted, Анна Колева signs nothing";
  FillGood(dialog);
  // The duplicate check is per assignor. 7 belongs to assignor 1, so under assignor 2 it is
  // accepted.
  Type(dialog, "EditNumber", "7");
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditContract::BtnOkClick)) << "00007 is assignor 1's";
  EXPECT_EQ(Text(record.Number), "7") << "stored as typed";
  EXPECT_EQ(Copied(record.EmployerId), 2u);
  EXPECT_EQ(Copied(record.OfficialId), 0u) << "a contract without a signatory is taken";

  // A leader of no assignor signs for every assignor; a stored contract
  // keeps its number when its assignor changes.
  Official leader{};
  StoreFieldText(leader.Name, platform::Utf8ToCp1251("Иван Общ"));
  // The new official is a leader who belongs to no assignor. The checks below show that such an
  // official is offered for every assignor.
  leader.IsLeader = 1;
  ASSERT_TRUE(AddOfficial(leader));
  Contract stored{};
  // Stored contract 4 keeps its number 00003 when it moves to assignor 1, whose only 2026 number
  // is 00007, so no renumbering or duplicate occurs.
  ASSERT_TRUE(FindContract(4, stored));
  TFEditContract edit(nullptr, stored);
  EXPECT_EQ(edit.CmbOfficial->currentText(), "Петър Стоянов Петров") << "the contract's own official shows";
  SelectItemById(edit.CmbEmployer, 1);
  edit.CmbEmployerChange();
  EXPECT_EQ(edit.EditNumber->text(), "00003");
  // Under assignor 1 two officials are offered: assignor 1's own signatory and the leader of no
  // assignor.
  EXPECT_EQ(edit.CmbOfficial->count(), 2);
  EXPECT_EQ(edit.CmbOfficial->currentText(), "Петър Стоянов Петров") << "chosen before and still offered";
  // Under assignor 2 the previously chosen official is no longer offered, so the selection falls
  // to the only entry, the leader of no assignor.
  SelectItemById(edit.CmbEmployer, 2);
  edit.CmbEmployerChange();
  EXPECT_EQ(edit.CmbOfficial->currentText(), "Иван Общ") << "the only one offered";
}

// The currency label and the document's file name follow the typed date and number. The name has
// the form yyyy_mm_dd_number.htm. A date in 2026 shows EUR and one in 2025 shows BGN.
TEST_F(EditContractTest, OkWritesTheEntriesInTheCurrencyOfTheContractsDate) {
  TFEditContract dialog(nullptr, record);
  // The test calls FormShow directly, because the dialog is never shown. The currency label and
  // file name are checked right after it.
  dialog.FormShow();
  EXPECT_EQ(dialog.CurrencyPanel->text(), "EUR");
  EXPECT_EQ(dialog.LblFile->text(), "2026_03_10_00013.htm");
  Type(dialog, "EditDate", "31.12.2025");
  EXPECT_EQ(dialog.CurrencyPanel->text(), "BGN");
  EXPECT_EQ(dialog.LblFile->text(), "2025_12_31_00013.htm") << "follows the typing";
  Type(dialog, "EditNumber", "00100");
  EXPECT_EQ(dialog.LblFile->text(), "2025_12_31_00100.htm");
  FillGood(dialog);
  dialog.ChkFinished->setChecked(true);
  dialog.CmbIncomeType->setCurrentIndex(dialog.CmbIncomeType->findData(302));
  // The income handler is also called by hand. The label then starts with the chosen code, here
  // 302.
  dialog.CmbIncomeTypeChange();
  EXPECT_TRUE(dialog.LblIncomeText->text().startsWith("302 "));
  // Template 4 has no file, yet saving does not need it; only printing does.
  dialog.CmbTemplate->setCurrentIndex(dialog.CmbTemplate->findData(4));
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditContract::BtnOkClick));
  EXPECT_EQ(Text(record.Number), "00100");
  EXPECT_EQ(record.Date.Day, 31);
  EXPECT_EQ(Copied(record.Date.Year), 2025);
  EXPECT_DOUBLE_EQ(record.Sum, 1234.5);
  EXPECT_EQ(Copied(record.ValidUntil.Year), 2026);
  // On OK the two-digit year typed by FillGood is expanded and written back into the field as
  // 31.12.2026.
  EXPECT_EQ(dialog.EditExpireDate->text(), "31.12.2026");
  EXPECT_EQ(record.Closed, 1);
  EXPECT_EQ(Copied(record.IncomeCode), 302);
  EXPECT_EQ(Copied(record.TemplateId), 4u);
  // The default signatory picked for assignor 1 when the dialog opened is written even though the
  // test never touched the official list.
  EXPECT_EQ(Copied(record.OfficialId), 1u);
}

TEST_F(EditContractTest, AStoredContractShowsItsOwnDeletedRecords) {
  // Contract 5 refers to records the test's name calls deleted. The dialog still lists them
  // because the contract uses them. Deleted records it does not use, such as assignor 3 and
  // template 3, are left out.
  ASSERT_TRUE(FindContract(5, record));
  TFEditContract dialog(nullptr, record);
  EXPECT_EQ(dialog.CmbEmployer->currentData().toInt(), 4);
  EXPECT_EQ(dialog.CmbEmployer->findData(3), -1) << "a deleted assignor of no concern";
  EXPECT_EQ(dialog.CmbOfficial->currentText(), "Стефан Илиев");
  EXPECT_EQ(dialog.CmbCitizen->currentText(), "Стефан Илиев");
  EXPECT_EQ(dialog.CmbTemplate->currentText(), "Авторски договор");
  EXPECT_EQ(dialog.CmbTemplate->findData(3), -1);
  EXPECT_TRUE(dialog.LblIncomeText->text().startsWith("401 "));
  // The contract's own date decides the currency, not today, so this stored contract shows BGN.
  EXPECT_EQ(dialog.CurrencyPanel->text(), "BGN");
  EXPECT_EQ(dialog.EditNumber->text(), "00001");
  // No document file exists for this contract's date and number, so Open is disabled.
  EXPECT_FALSE(dialog.BtnOpen->isEnabled());
}

// Each "Нов..." record is in its table file before the contract is saved,
// and stays when the contract is cancelled.
TEST_F(EditContractTest, NewRecordsAreStoredAtOnce) {
  TFEditContract dialog(nullptr, record);
  // The runner answers whichever sub-dialog opens, telling it apart by dynamic_cast. It fills that
  // dialog and presses its OK. Returning window.result() reports whether that dialog accepted. The
  // official dialog must open with the leader box already checked.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    if (auto* citizen = dynamic_cast<TFEditCitizen*>(&window)) {
      Type(*citizen, "EditName", "Анна Иванова Колева");
      Type(*citizen, "EditEgn", "8506120048");
      citizen->BtnSaveClick();
    } else if (auto* official = dynamic_cast<TFEditOfficial*>(&window)) {
      EXPECT_TRUE(official->ChkLeader->isChecked());
      Type(*official, "EditName", "Борис Стоев");
      Type(*official, "EditEgn", "7501010010");
      Type(*official, "EditPosition", "Управител");
      official->BtnOkClick();
    } else if (auto* employer = dynamic_cast<TFEditEmployer*>(&window)) {
      TypeNewEmployer(*employer, "Нова Фирма АД");
      employer->BtnOkClick();
    }
    return window.result();
  });
  MessageBoxRecorder boxes;
  dialog.BtnNewCitizenClick();
  // The new contractor gets the next free id, 6, and becomes the selection at once.
  EXPECT_EQ(dialog.CmbCitizen->currentData().toInt(), 6);
  // The table file already holds the new line before the contract is saved.
  EXPECT_EQ(LinesOf(TableCitizens, "6;").size(), 1u);
  dialog.BtnNewOfficialClick();
  EXPECT_EQ(dialog.CmbOfficial->currentData().toInt(), 4);
  ASSERT_EQ(LinesOf(TableOfficials, "4;").size(), 1u);
  EXPECT_TRUE(LinesOf(TableOfficials, "4;")[0].starts_with("4;;;Борис Стоев;7501010010;Управител;1"));
  dialog.BtnNewEmployerClick();
  EXPECT_EQ(dialog.CmbEmployer->currentData().toInt(), 6);
  ASSERT_EQ(LinesOf(TableEmployers, "6;").size(), 1u);
  EXPECT_TRUE(LinesOf(TableEmployers, "6;")[0].starts_with("6;;Нова Фирма АД;131313131"));
  // The new assignor has no contracts, so numbering starts at 00001. His signatory list holds only
  // officials of no assignor, which here is just the official added a moment ago.
  EXPECT_EQ(dialog.EditNumber->text(), "00001") << "the new assignor's first number";
  ASSERT_EQ(dialog.CmbOfficial->count(), 1) << "only the new leader of no assignor";
  EXPECT_EQ(dialog.CmbOfficial->currentText(), "Борис Стоев");
  EXPECT_TRUE(boxes.Boxes().empty());
  // Rejecting the contract leaves its record untouched, while the three lines written to the table
  // files stay.
  dialog.reject();
  EXPECT_EQ(Copied(record.CitizenId), 1u);
}

TEST_F(EditContractTest, ANewRecordThatCannotBeStoredIsReportedAndNotOffered) {
  TFEditContract dialog(nullptr, record);
  // A dynamic_cast to a reference throws std::bad_cast if any other dialog opens, so the test
  // fails instead of carrying on.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    auto& citizen = dynamic_cast<TFEditCitizen&>(window);
    Type(citizen, "EditName", "Анна Иванова Колева");
    Type(citizen, "EditEgn", "8506120048");
    citizen.BtnSaveClick();
    return window.result();
  });
  const int itemsBefore = dialog.CmbCitizen->count();
  MessageBoxRecorder boxes;
  // Only the contractors table's save is made to fail, through a folder that blocks its temporary
  // file. The new contractor dialog itself still accepts.
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, DataTablePath(TableCitizens),
                   [&] { dialog.BtnNewCitizenClick(); });
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(DataTablePath(TableCitizens)),
                                    "Промените не са записани."});
  // After the failed write the list gains no item and the previous contractor stays selected.
  // FindCitizen shows that the in-memory table was taken back as well.
  EXPECT_EQ(dialog.CmbCitizen->count(), itemsBefore);
  EXPECT_EQ(dialog.CmbCitizen->currentData().toInt(), 1);
  Citizen none;
  EXPECT_FALSE(FindCitizen(6, none)) << "memory holds what is stored";
}

// The assignor's file stored and his accounts' not, nor taken back: he is
// in the register, so the list offers him too.
TEST_F(EditContractTest, ANewAssignorStoredWithoutHisAccountsIsOffered) {
  TFEditContract dialog(nullptr, record);
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [](QDialog& window) {
    auto& employer = dynamic_cast<TFEditEmployer&>(window);
    TypeNewEmployer(employer, "Нова Фирма АД");
    // Choosing bank 7 gives the new assignor an account, so the accounts file has something to
    // write and its refused replacement matters.
    employer.CmbBank[0]->setCurrentIndex(employer.CmbBank[0]->findData(7));
    employer.CmbBankChange(0);
    employer.BtnOkClick();
    return window.result();
  });
  MessageBoxRecorder boxes;
  {
    // The refusal lasts only for this block, so the checks below read the files normally.
    const ReplaceRefused refused(DataTablePath(TableBankAccounts), true);
    dialog.BtnNewEmployerClick();
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The message names the file that failed, then the file that was written, and asks the user to
  // check the record.
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при запис на файла", QString::fromStdString(DataTablePath(TableBankAccounts)),
                                    "Промените са записани само в",
                                    QString::fromStdString(DataTablePath(TableEmployers)),
                                    "Проверете записа: отворете го и го запишете отново или го изтрийте."});
  ASSERT_EQ(LinesOf(TableEmployers, "6;").size(), 1u);
  EXPECT_EQ(dialog.CmbEmployer->currentData().toInt(), 6);
  EXPECT_EQ(dialog.CmbEmployer->currentText(), "Нова Фирма АД");
  // This drops the accounts work array that the half-finished save left behind, so the next test
  // starts without it.
  PutEmployerBankAccounts(0);
}

TEST_F(EditContractTest, TheDocumentIsFilledOpenedAndOverwrittenOnlyWhenConfirmed) {
  PrepareDocuments();
  const std::string path = Document("2026_03_10_00013.htm");
  // Another contract's document of the same date and number.
  WriteTextFile(path, "other");
  TFEditContract dialog(nullptr, record);
  FillGood(dialog);
  {
    MessageBoxRecorder boxes;
    // The queued Cancel answers only the next box. The question is then refused, the file keeps
    // "other" and no editor is started.
    boxes.AnswerNext(MbResult::Cancel);
    dialog.BtnPrintClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Вече е създаден файл за този договор.",
                                           "Наистина ли искате да го презапишете?"}));
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Question);
    EXPECT_EQ(boxes.Boxes()[0].defaultButton, MbResult::Ok);
    EXPECT_EQ(ReadTextFile(path), "other");
    EXPECT_TRUE(started.empty());
  }
  // This recorder has no queued answer. The assertion's own message states that the question was
  // answered OK, so the file is overwritten.
  MessageBoxRecorder boxes;
  dialog.BtnPrintClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "the question, answered OK";
  const std::string html = Text(ReadTextFile(path));
  // The template is filled with the contractor's name and the contract's number.
  EXPECT_NE(html.find("Иван Петров Иванов"), std::string::npos);
  EXPECT_NE(html.find("00013"), std::string::npos);
  ASSERT_EQ(started.size(), 1u);
  // The editor is started with the document's full path as its only argument.
  EXPECT_EQ(started[0], (std::vector<std::string>{GetProgramDir() + "/editor", path}));
  EXPECT_TRUE(dialog.HasDocument());
  EXPECT_TRUE(dialog.BtnOpen->isEnabled());
  // Open starts the editor again on the same file. Neither printing nor opening stores the
  // contract, so the record keeps id 0.
  dialog.BtnOpenClick();
  EXPECT_EQ(started.size(), 2u);
  EXPECT_EQ(record.Id, 0u) << "nothing stored";
}

TEST_F(EditContractTest, AMissingTemplateOrAFailedFillIsReported) {
  PrepareDocuments();
  TFEditContract dialog(nullptr, record);
  FillGood(dialog);
  dialog.CmbTemplate->setCurrentIndex(dialog.CmbTemplate->findData(4));
  MessageBoxRecorder boxes;
  dialog.BtnPrintClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // Template 4 has no file. The message names the path the dialog expected, and the template list
  // gets the focus so the user can pick another.
  ExpectErrorBox(boxes.Boxes()[0], {"Файлът", QString::fromStdString(GetProgramDir() + "/Blanks/Ramkov.htm"),
                                    "не е открит."});
  EXPECT_EQ(dialog.focusWidget(), dialog.CmbTemplate);

  // A template that is there but cannot be read is named the same way, not
  // the document that was never written.
  const std::string unreadable = GetProgramDir() + "/Blanks/Avtorski.htm";
  // A directory at the template's path exists but cannot be read as a file. It is reported with
  // the same "not found" message.
  fs::create_directories(unreadable);
  dialog.CmbTemplate->setCurrentIndex(dialog.CmbTemplate->findData(2));
  dialog.BtnPrintClick();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  ExpectErrorBox(boxes.Boxes()[1], {"Файлът", QString::fromStdString(unreadable), "не е открит."});
  EXPECT_FALSE(dialog.HasDocument());

  dialog.CmbTemplate->setCurrentIndex(dialog.CmbTemplate->findData(1));
  const std::string path = Document("2026_03_10_00013.htm");
  // The folder in the document's place counts as a document: the question
  // comes first.
  WithFailingWrite(FailingWrite::FolderForFile, path, [&] { dialog.BtnPrintClick(); });
  ASSERT_EQ(boxes.Boxes().size(), 4u);
  ExpectErrorBox(boxes.Boxes()[3], {"Грешка при запис на файла", QString::fromStdString(path)});
  EXPECT_FALSE(dialog.HasDocument());
  EXPECT_TRUE(started.empty());
}

TEST_F(EditContractTest, TheDocumentFollowsTheContractsNewNumber) {
  PrepareDocuments();
  // Contract 1 is 00007 of 15.01.2026. Its document exists, so the dialog opens with HasDocument
  // true.
  ASSERT_TRUE(FindContract(1, record));
  const std::string old = Document("2026_01_15_00007.htm");
  WriteTextFile(old, "contract 1");
  TFEditContract dialog(nullptr, record);
  ASSERT_TRUE(dialog.HasDocument());
  Type(dialog, "EditNumber", "00008");
  // The file for the new number is already taken, so OK cannot rename the document. It reports
  // this and keeps both the dialog and the record as they were.
  WriteTextFile(Document("2026_01_15_00008.htm"), "taken");
  MessageBoxRecorder boxes;
  dialog.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0],
                 {"Файлът", QString::fromStdString(Document("2026_01_15_00008.htm")), "вече съществува."});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Text(record.Number), "00007");

  Type(dialog, "EditNumber", "00009");
  // With a free number, OK moves the old document to the new name. The file that belongs to the
  // other number is not touched.
  ASSERT_TRUE(SavesWithoutMessage(dialog, &TFEditContract::BtnOkClick));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(ReadTextFile(Document("2026_01_15_00009.htm")), "contract 1");
  EXPECT_EQ(ReadTextFile(Document("2026_01_15_00008.htm")), "taken");
  EXPECT_EQ(Text(record.Number), "00009");
}

}  // namespace
