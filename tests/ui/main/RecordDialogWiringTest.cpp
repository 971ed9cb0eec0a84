// The contractor, assignor, official and bank dialogs as the program wires
// them, driven from the main window's New and Edit commands on the
// registers fixture (today 10.03.2026, working year 2026), and the lines
// that reach the table files.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>

#include "MainTestSupport.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "support/Cp1251.h"
#include "support/FailingWrites.h"
#include "support/TestFolder.h"
#include "support/QuarnFiles.h"
#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditContractTemplate.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/QuarnImport.h"
#include "ui/kit/ModalRunner.h"
#include "ui/main/DialogWiring.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

// Each test below shows one register in the wired main window, runs a record dialog through one of
// its commands and checks the lines that reach the table files.
class RecordDialogWiring : public WiredMainWindowTest {};

TEST_F(RecordDialogWiring, ANewContractorIsStoredAsTyped) {
  Show("Изпълнители");
  // Run triggers the named command and drives the dialog that opens. The line the test checks
  // shows what the save does to typed text: the double space in the name becomes one, and the ";"
  // in the address becomes ",", since ";" separates the fields of a stored line.
  Run<TFEditCitizen>("CmNew", [](TFEditCitizen& dialog) {
    Type(dialog.EditName, "Анна  Иванова Колева");
    Type(dialog.EditEgn, "8506120048");
    Type(dialog.EditAddress, "ул. Шипка 5; ет. 2");
    dialog.BtnSaveClick();
  });
  // LinesOf keeps only the lines starting with "6;", so this checks that the new contractor is
  // stored once, under key 6.
  EXPECT_EQ(LinesOf(TableCitizens, "6;"),
            std::vector<std::string>{"6;;;Анна Иванова Колева;;8506120048;;2;;;;;ул. Шипка 5, ет. 2"});
}

// The person chosen in the import window reaches the contractor dialog,
// where the user completes it, and is stored linked with the sibling.
TEST_F(RecordDialogWiring, AnImportedPersonIsCompletedAndStored) {
  const std::string sibling = folder_ / "Quarn";
  // A personnel table and a bank table in the sibling folder, in the byte format that
  // QuarnTableBytes writes. The import window lists people from Movra.dat.
  const QuarnTable personnel{{{3, {{110, Cp("Лице")}}},
                              {8, {{150, "7501010010"}, {110, Cp("Мария")}, {120, Cp("Петрова")},
                                   {130, Cp("Колева")}, {430, Cp("Русе")}}}}};
  WriteTextFile(sibling + "/Movra.dat", QuarnTableBytes(personnel));
  WriteTextFile(sibling + "/Ledvik.dat",
                QuarnTableBytes({{{8, {{105, QuarnInt(7)}, {200, "BG18RZBB91550123456789"}}}}}));
  // At most size−1 characters are copied, so the fixed array keeps its last byte for the
  // terminator.
  sibling.copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
  Show("Изпълнители");
  std::vector<std::string> opened;
  // Every modal dialog goes through this answerer instead of running. It records the dialog's
  // object name, clicks through it and hands back the result that the click set.
  const ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
    opened.push_back(shown.objectName().toStdString());
    if (auto* import = dynamic_cast<TFQuarnImport*>(&shown)) {
      import->MovraListBox->setCurrentRow(1);
      import->BtnOkClick();
    } else if (auto* dialog = dynamic_cast<TFEditCitizen*>(&shown)) {
      EXPECT_EQ(dialog->EditName->text(), "Мария Петрова Колева");
      Type(dialog->EditAddress, "ул. Шипка 5");
      dialog->BtnSaveClick();
    }
    return shown.result();
  });
  ASSERT_TRUE(Command("CmQuarnImport")->isEnabled());
  Command("CmQuarnImport")->trigger();
  // The import window comes first, and only the person it hands on opens the contractor dialog.
  EXPECT_EQ(opened, (std::vector<std::string>{"FQuarnImport", "FEditCitizen"}));
  const std::vector<std::string> stored = LinesOf(TableCitizens, "6;");
  ASSERT_EQ(stored.size(), 1u);
  // The checks look at pieces of the line, so the fields between them are not pinned.
  EXPECT_TRUE(stored[0].starts_with("6;;1;Мария Петрова Колева;;7501010010;")) << stored[0];
  EXPECT_NE(stored[0].find(";Русе;;ул. Шипка 5;"), std::string::npos) << stored[0];
  // The bank key and IBAN come from Ledvik.dat, not from the personnel table.
  EXPECT_NE(stored[0].find(";7;BG18RZBB91550123456789"), std::string::npos) << stored[0];
}

TEST_F(RecordDialogWiring, AnEditedAssignorStoresItsAccountsAfterItself) {
  Show("Възложители");
  SelectRecord(1);
  Run<TFEditEmployer>("CmEdit", [](TFEditEmployer& dialog) {
    Type(dialog.EditName, "Образование АД");
    Type(dialog.EditReprName, "Петър Стоянов Петров");
    Type(dialog.EditReprEgn, "7503051234");
    // Slot 1 is the second account. The first account, bank 4, is already there and stays first in
    // the stored lines.
    dialog.CmbBank[1]->setCurrentIndex(dialog.CmbBank[1]->findData(7));
    Type(dialog.EditIBAN[1], "BG18RZBB91550123456789");
    dialog.BtnOkClick();
  });
  ASSERT_EQ(LinesOf(TableEmployers, "1;").size(), 1u);
  EXPECT_TRUE(LinesOf(TableEmployers, "1;")[0].starts_with("1;;Образование АД;123456789;"));
  // The accounts go to their own table, keyed by the assignor's number and in slot order.
  EXPECT_EQ(LinesOf(TableBankAccounts, "1;"),
            (std::vector<std::string>{"1;4;BG80BNBG96611020345678", "1;7;BG18RZBB91550123456789"}));
}

TEST_F(RecordDialogWiring, ANewOfficialAndAnEditedBankAreStored) {
  Show("Служебни лица");
  Run<TFEditOfficial>("CmNew", [](TFEditOfficial& dialog) {
    Type(dialog.EditName, "мария петрова");
    dialog.ChkReportMaker->setChecked(true);
    dialog.BtnOkClick();
  });
  EXPECT_EQ(LinesOf(TableOfficials, "4;").size(), 1u);
  // The typed lowercase name is stored with capitals.
  EXPECT_TRUE(LinesOf(TableOfficials, "4;").at(0).starts_with("4;;;Мария Петрова;"));

  Show("Банки");
  SelectRecord(7);
  Run<TFEditBank>("CmEdit", [](TFEditBank& dialog) {
    dialog.CmbFileFormat->setCurrentIndex(1);
    dialog.BtnOkClick();
  });
  // The chosen file-format index is stored as the last field.
  EXPECT_EQ(LinesOf(TableBanks, "7;"), std::vector<std::string>{"7;;ОБЕДИНЕНА БЪЛГАРСКА БАНКА;UBBSBGSF;1"});
}

TEST_F(RecordDialogWiring, ContractsAreNumberedAndStoredFromTheRegisterAndFromAContractor) {
  // The contract dialog is given the resource Income.txt in the program folder.
  std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", GetProgramDir() + "/Income.txt");
  Show("Договори");
  SelectRecord(1);
  Run<TFEditContract>("CmEdit", [](TFEditContract& dialog) {
    Type(dialog.EditSum, "1500");
    dialog.BtnOkClick();
  });
  // The typed sum 1500 is stored with two decimals as 1500.00.
  EXPECT_EQ(LinesOf(TableContracts, "1;"),
            std::vector<std::string>{"1;;00007;15.01.2026;1;1;1;1500.00;31.12.2026;307;1"});

  Show("Изпълнители");
  SelectRecord(2);
  Run<TFEditContract>("CmNewContract", [](TFEditContract& dialog) {
    // A contract started from a contractor's register arrives with that contractor already chosen.
    EXPECT_EQ(dialog.CmbCitizen->currentData().toInt(), 2);
    dialog.CmbEmployer->setCurrentIndex(dialog.CmbEmployer->findData(2));
    dialog.CmbEmployerChange();
    Type(dialog.EditExpireDate, "30.06.2026");
    dialog.BtnOkClick();
  });
  // The new contract takes key 7, number 00006 and today's date.
  EXPECT_EQ(LinesOf(TableContracts, "7;"), std::vector<std::string>{"7;;00006;10.03.2026;2;;2;;30.06.2026;307;1"});
}

TEST_F(RecordDialogWiring, ANewTemplateGetsItsFileAndAnEditedOneMovesIt) {
  namespace fs = std::filesystem;
  const std::string blanks = GetProgramDir() + "/Blanks";
  fs::create_directories(blanks);
  WriteTextFile(blanks + "/ContractTemplate.htm", "base");
  WriteTextFile(blanks + "/Avtorski.htm", "author");
  const std::string editor = GetProgramDir() + "/editor";
  WriteTextFile(editor, "");
  // The settings block is global, so it is saved here and put back at the end for the tests that
  // follow.
  const ContractsCfg savedSettings = ContractsCfgBlock;
  std::snprintf(ContractsCfgBlock.HtmlEditorPath, sizeof ContractsCfgBlock.HtmlEditorPath, "%s", editor.c_str());
  std::vector<std::vector<std::string>> started;
  // The recorder collects every program the dialog would start and reports success, so no editor
  // runs.
  platform::SetProgramStartRecorder([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });

  Show("Шаблони за договори");
  Run<TFEditContractTemplate>("CmNew", [](TFEditContractTemplate& dialog) {
    EXPECT_EQ(dialog.EditFileName->text(), "Contract_005");
    Type(dialog.EditName, "Договор за поръчка");
    dialog.BtnOkClick();
  });
  EXPECT_EQ(LinesOf(TableTemplates, "5;"), std::vector<std::string>{"5;;Договор за поръчка;Contract_005"});
  // A new template's file is a copy of ContractTemplate.htm.
  EXPECT_EQ(ReadTextFile(blanks + "/Contract_005.htm"), "base");
  ASSERT_EQ(started.size(), 1u) << "the new template opens for writing";
  // The new file is opened in the editor set in the settings: the editor path first, then the
  // file.
  EXPECT_EQ(started[0], (std::vector<std::string>{editor, blanks + "/Contract_005.htm"}));

  SelectRecord(2);
  Run<TFEditContractTemplate>("CmEdit", [](TFEditContractTemplate& dialog) {
    Type(dialog.EditFileName, "Avtorski_2026");
    dialog.BtnOkClick();
  });
  EXPECT_EQ(LinesOf(TableTemplates, "2;"), std::vector<std::string>{"2;;Авторски договор;Avtorski_2026"});
  EXPECT_EQ(ReadTextFile(blanks + "/Avtorski_2026.htm"), "author");
  // Renaming the template in the table moves its file, so the old name is gone.
  EXPECT_FALSE(fs::exists(blanks + "/Avtorski.htm"));

  // A rename that the table cannot store leaves the file with its stored name.
  MessageBoxRecorder boxes;
  // The table's write fails here, so the box appears and neither the row nor the file takes the
  // new name.
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, DataTablePath(TableTemplates), [&] {
    Run<TFEditContractTemplate>("CmEdit", [](TFEditContractTemplate& dialog) {
      Type(dialog.EditFileName, "Avtorski_new");
      dialog.BtnOkClick();
    });
  });
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Грешка при запис на файла");
  EXPECT_EQ(LinesOf(TableTemplates, "2;"), std::vector<std::string>{"2;;Авторски договор;Avtorski_2026"});
  EXPECT_EQ(ReadTextFile(blanks + "/Avtorski_2026.htm"), "author");
  EXPECT_FALSE(fs::exists(blanks + "/Avtorski_new.htm"));
  platform::SetProgramStartRecorder(nullptr);
  ContractsCfgBlock = savedSettings;
}

}  // namespace
