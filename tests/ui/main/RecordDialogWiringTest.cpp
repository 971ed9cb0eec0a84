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

#include "MainTestSupport.h"
#include "support/Cp1251.h"
#include "support/QuarnFiles.h"
#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/QuarnImport.h"
#include "ui/kit/ModalRunner.h"
#include "ui/main/DialogWiring.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

class RecordDialogWiring : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UseRegistersFixture();
    WireRegisterDialogs();
    StartShown();
  }
  void TearDown() override {
    RegisterDialogOpeners = {};
    MainWindowTest::TearDown();
  }

  // Runs the command with the dialog of type Dialog driven by `drive`.
  template <class Dialog>
  void Run(const char* command, const std::function<void(Dialog&)>& drive) {
    bool opened = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
      auto& dialog = dynamic_cast<Dialog&>(shown);
      opened = true;
      drive(dialog);
      return dialog.result();
    });
    ASSERT_TRUE(Command(command)->isEnabled()) << command;
    // The record commands act on the grid that has the focus.
    window->Grid->setFocus();
    Command(command)->trigger();
    EXPECT_TRUE(opened) << command;
  }

  static void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    edit->insert(QString::fromUtf8(text));
  }

  // The table file's lines (UTF-8) that begin with the prefix.
  static std::vector<std::string> LinesOf(int tableCode, const std::string& prefix) {
    std::vector<std::string> lines;
    const std::string text = platform::Cp1251ToUtf8(ReadTable(tableCode));
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      if (line.starts_with(prefix)) lines.push_back(line);
      start = end + 2;
    }
    return lines;
  }
};

TEST_F(RecordDialogWiring, ANewContractorIsStoredAsTyped) {
  Show("Изпълнители");
  Run<TFEditCitizen>("CmNew", [](TFEditCitizen& dialog) {
    Type(dialog.EditName, "Анна  Иванова Колева");
    Type(dialog.EditEgn, "8506120048");
    Type(dialog.EditAddress, "ул. Шипка 5; ет. 2");
    dialog.BtnSaveClick();
  });
  EXPECT_EQ(LinesOf(TableCitizens, "6;"),
            std::vector<std::string>{"6;;;Анна Иванова Колева;;8506120048;;2;;;;;ул. Шипка 5, ет. 2"});
}

// The person chosen in the import window reaches the contractor dialog,
// where the user completes it, and is stored linked with the sibling.
TEST_F(RecordDialogWiring, AnImportedPersonIsCompletedAndStored) {
  const std::string sibling = folder_ / "Quarn";
  const QuarnTable personnel{{{3, {{110, Cp("Лице")}}},
                              {8, {{150, "7501010010"}, {110, Cp("Мария")}, {120, Cp("Петрова")},
                                   {130, Cp("Колева")}, {430, Cp("Русе")}}}}};
  WriteTextFile(sibling + "/Movra.dat", QuarnTableBytes(personnel));
  WriteTextFile(sibling + "/Ledvik.dat",
                QuarnTableBytes({{{8, {{105, QuarnInt(7)}, {200, "BG18RZBB91550123456789"}}}}}));
  sibling.copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
  Show("Изпълнители");
  std::vector<std::string> opened;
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
  EXPECT_EQ(opened, (std::vector<std::string>{"FQuarnImport", "FEditCitizen"}));
  const std::vector<std::string> stored = LinesOf(TableCitizens, "6;");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0].starts_with("6;;1;Мария Петрова Колева;;7501010010;")) << stored[0];
  EXPECT_NE(stored[0].find(";Русе;;ул. Шипка 5;"), std::string::npos) << stored[0];
  EXPECT_NE(stored[0].find(";7;BG18RZBB91550123456789"), std::string::npos) << stored[0];
}

TEST_F(RecordDialogWiring, AnEditedAssignorStoresItsAccountsAfterItself) {
  Show("Възложители");
  SelectRecord(1);
  Run<TFEditEmployer>("CmEdit", [](TFEditEmployer& dialog) {
    Type(dialog.EditName, "Образование АД");
    Type(dialog.EditReprName, "Петър Стоянов Петров");
    Type(dialog.EditReprEgn, "7503051234");
    dialog.CmbBank[1]->setCurrentIndex(dialog.CmbBank[1]->findData(7));
    Type(dialog.EditIBAN[1], "BG18RZBB91550123456789");
    dialog.BtnOkClick();
  });
  ASSERT_EQ(LinesOf(TableEmployers, "1;").size(), 1u);
  EXPECT_TRUE(LinesOf(TableEmployers, "1;")[0].starts_with("1;;Образование АД;123456789;"));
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
  EXPECT_TRUE(LinesOf(TableOfficials, "4;").at(0).starts_with("4;;;Мария Петрова;"));

  Show("Банки");
  SelectRecord(7);
  Run<TFEditBank>("CmEdit", [](TFEditBank& dialog) {
    dialog.CmbFileFormat->setCurrentIndex(1);
    dialog.BtnOkClick();
  });
  EXPECT_EQ(LinesOf(TableBanks, "7;"), std::vector<std::string>{"7;;ОБЕДИНЕНА БЪЛГАРСКА БАНКА;UBBSBGSF;1"});
}

}  // namespace
