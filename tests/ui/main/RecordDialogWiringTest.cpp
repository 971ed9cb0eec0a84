// The contractor, assignor, official and bank dialogs as the program wires
// them, driven from the main window's New and Edit commands on the
// registers fixture (today 10.03.2026, working year 2026), and the lines
// that reach the table files.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "MainTestSupport.h"
#include "support/Cp1251.h"
#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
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
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& window) {
      auto& dialog = dynamic_cast<Dialog&>(window);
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
