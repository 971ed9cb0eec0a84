// New, Edit and Delete in the assignors register, with the assignor level
// of the register tree, on the registers fixture (working year 2026;
// assignors 1, 2, 4 and 5 shown, 3 deleted).

#include <gtest/gtest.h>

#include <QStringList>
#include <QTreeWidget>
#include <cstring>

#include "core/Settings.h"
#include "support/FailingWrites.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/EmployerCommands.h"
#include "ui/registers/RegisterTree.h"

namespace {

// Records what the two assignor dialog callbacks receive. The first records the assignor as it
// arrived, applies the test's edit if one is set, and answers true so the command goes on to
// store. The second records the id whose bank accounts were put.
struct EmployerDialogProbe {
  std::vector<Employer> given;
  // Ids are kept in call order, so comparing against a single id also fails a command that puts
  // accounts twice or not at all.
  std::vector<uint32_t> accountsPut;
  std::function<void(Employer&)> edit;

  // Both lambdas capture this, so the probe must live as long as RegisterDialogOpeners.employer
  // uses them; the fixture holds it as a member and installs it in SetUp.
  EmployerDialog Dialog() {
    return {[this](QWidget*, Employer& employer) {
              given.push_back(employer);
              if (edit) edit(employer);
              return true;
            },
            [this](uint32_t employerId) { accountsPut.push_back(employerId); }};
  }
};

class EmployerCommands : public RegisterDataTest {
 protected:
  // The base SetUp runs first. The working year is saved before it is set to 2026, so TearDown can
  // restore it. The tree is built for 2026 before the assignors register is shown.
  void SetUp() override {
    RegisterDataTest::SetUp();
    workingYear_ = ParametersCfgBlock.WorkingYear;
    ParametersCfgBlock.WorkingYear = 2026;
    BuildRegisterTree(tree, 2026);
    RegisterDialogOpeners.employer = probe.Dialog();
    Show(TableEmployers);
  }
  void TearDown() override {
    ParametersCfgBlock.WorkingYear = workingYear_;
    RegisterDataTest::TearDown();
  }

  // The texts of the nodes under the register's node.
  QStringList ChildTexts(int tableCode, const QTreeWidgetItem* parent = nullptr) {
    // With no parent given, the register's top-level node is found by its table code; with a
    // parent given, tableCode is not used.
    if (!parent)
      for (int root = 0; root < tree.topLevelItemCount(); ++root)
        if (RegisterNodeOf(tree.topLevelItem(root))->TableCode == tableCode) parent = tree.topLevelItem(root);
    QStringList texts;
    for (int child = 0; child < parent->childCount(); ++child) texts << parent->child(child)->text(0);
    return texts;
  }
  // The tables read from their files, the tree and the register shown, as
  // at a start.
  void StartAgain() {
    // Freeing and loading again drops what an earlier case left in memory, so each case starts
    // from the files. The tree is cleared before it is rebuilt so its nodes are not duplicated.
    FreeAllTables();
    LoadAllTables();
    tree.clear();
    BuildRegisterTree(tree, 2026);
    Show(TableEmployers);
  }
  QTreeWidgetItem* RegisterRoot(int tableCode) {
    for (int root = 0; root < tree.topLevelItemCount(); ++root)
      if (RegisterNodeOf(tree.topLevelItem(root))->TableCode == tableCode) return tree.topLevelItem(root);
    // nullptr when no top-level node has that table code.
    return nullptr;
  }

  QTreeWidget tree;
  EmployerDialogProbe probe;

 private:
  // Restored in TearDown so tests run later see the year unchanged.
  uint16_t workingYear_ = 0;
};

// The assignors' nodes in tree order, for assignors 1, 2, 4 and 5; the deleted assignor 3 has
// none.
const QStringList FourAssignors{"Образование ООД", "Търговия ЕООД", "Нова фирма ООД", "Празна фирма ЕООД"};

// The new assignor gets id 6, one past the highest id 5. Its line "6;;Строй АД" is appended to the
// file, its nodes come after the four, and its accounts are put once, for id 6.
TEST_F(EmployerCommands, ANewAssignorGetsItsNodesItsRowAndItsBankAccounts) {
  probe.edit = [](Employer& employer) { std::strcpy(employer.Name, Cp("Строй АД").c_str()); };
  NewEmployer(nullptr, tree, grid);
  EXPECT_EQ(ChildTexts(TableContracts), FourAssignors + QStringList{"Строй АД"});
  EXPECT_EQ(ChildTexts(TablePayments), FourAssignors + QStringList{"Строй АД"});
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4, 5, 6}));
  EXPECT_EQ(Cells().Row(), RowOf(6));
  EXPECT_EQ(DataFile("Employers.ccf"), FixtureFile("Employers.ccf") + Cp("6;;Строй АД\r\n"));
  EXPECT_EQ(probe.accountsPut, std::vector<uint32_t>{6});
}

// Assignor 1's node is child(0) of each register root; it has the single year node "2025". The
// table code 0 is ignored there because a parent is given.
TEST_F(EmployerCommands, ARenamedAssignorRenamesItsNodesButNotTheirYears) {
  probe.edit = [](Employer& employer) { std::strcpy(employer.Name, Cp("Образование и Ко ООД").c_str()); };
  Select(1);
  EditSelectedEmployer(nullptr, tree, grid);
  const QStringList renamed{"Образование и Ко ООД", "Търговия ЕООД", "Нова фирма ООД", "Празна фирма ЕООД"};
  for (const int tableCode : {TableContracts, TablePayments}) {
    SCOPED_TRACE(tableCode);
    EXPECT_EQ(ChildTexts(tableCode), renamed);
    EXPECT_EQ(ChildTexts(0, RegisterRoot(tableCode)->child(0)), QStringList{"2025"})
        << "the assignor's year nodes keep their years";
  }
  EXPECT_EQ(Cell(1, 1), "Образование и Ко ООД");
  EXPECT_NE(DataFile("Employers.ccf").find(Cp("1;;Образование и Ко ООД;")), std::string::npos);
  EXPECT_EQ(probe.accountsPut, std::vector<uint32_t>{1});
}

// Assignor 2 has a live contract, so the only box is the refusal, with no question first, and both
// files keep their fixture text.
TEST_F(EmployerCommands, AnAssignorOfALiveContractCannotBeDeleted) {
  Select(2);
  MessageBoxRecorder boxes;
  DeleteSelectedEmployer(nullptr, grid, tree);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectRefusal(boxes.Boxes()[0], {"Има един или повече договори,", "сключени от избрания възложител.",
                                   "Възложителят не може да бъде изтрит."});
  ExpectFixtureFiles({"Employers.ccf", "BankAccounts.ccf"});
  EXPECT_EQ(ChildTexts(TableContracts), FourAssignors);
}

TEST_F(EmployerCommands, DeletingRemovesAnAssignorOrFlagsOneThatADeletedContractNames) {
  std::string flagged = FixtureFile("Employers.ccf");
  // The three characters "4;;" become "4;1;", filling the second field of assignor 4's line; that
  // is how a flagged assignor is expected to be stored.
  flagged.replace(flagged.find("4;;"), 3, "4;1;");
  struct Case {
    const char* name;
    uint32_t id;
    std::string employers;
    std::string accounts;
    QStringList nodes;
  };
  const Case cases[] = {
      {"no contract: removed",
       5,
       FixtureWithout("Employers.ccf", {"5;"}),
       FixtureFile("BankAccounts.ccf"),
       {"Образование ООД", "Търговия ЕООД", "Нова фирма ООД"}},
      {"only a deleted contract: flagged, its bank account removed",
       4,
       flagged,
       FixtureWithout("BankAccounts.ccf", {"4;"}),
       {"Образование ООД", "Търговия ЕООД", "Празна фирма ЕООД"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    Select(c.id);
    // Both files listed are ones the delete may change. The last argument expects the tree still
    // to hold all four assignors.
    DeleteCancelledThenConfirmed([this] { DeleteSelectedEmployer(nullptr, grid, tree); },
                                 {"Employers.ccf", "BankAccounts.ccf"},
                                 {"Данните за избрания възложител ще бъдат изтрити.", "Искате ли да продължите?"},
                                 [this] { EXPECT_EQ(ChildTexts(TableContracts), FourAssignors); });
    EXPECT_EQ(DataFile("Employers.ccf"), c.employers);
    EXPECT_EQ(DataFile("BankAccounts.ccf"), c.accounts);
    EXPECT_EQ(ChildTexts(TableContracts), c.nodes);
    EXPECT_EQ(ChildTexts(TablePayments), c.nodes);
    // Whether the assignor is removed or flagged, its row leaves the grid.
    EXPECT_EQ(RowOf(c.id), -1);
    // Both files are written back, so the next case's StartAgain loads the fixture again.
    for (const char* name : {"Employers.ccf", "BankAccounts.ccf"})
      WriteTextFile(BuildDataPath(name), FixtureFile(name));
  }
}

// DISABLED: fails now. An assignor stored in Employers.ccf while his
// accounts could not be stored nor he taken back (the disk turned
// read-only at BankAccounts.ccf): the box says that Employers.ccf keeps the
// change and the grid shows him as stored, but the register tree does not:
// a new assignor gets no nodes under the contracts and bills registers
// (NewEmployer returns before SetRegisterYear), and a renamed one keeps his
// old name there (EditSelectedEmployer returns before RenameEmployerNodes),
// until the program starts again. The tree should show what Employers.ccf
// holds, as after a full store.
TEST_F(EmployerCommands, AnAssignorStoredWithoutHisAccountsIsShownInTheTree) {
  // Replaces the probe's account callback with one that inserts an account for the assignor into
  // the table in memory, so BankAccounts.ccf has a change to store.
  RegisterDialogOpeners.employer.putBankAccounts = [](uint32_t employerId) {
    const BankAccount account{employerId, 5, "BG18RZBB91550123456789"};
    InsertBankAccount(*BankAccountsTable, account);
  };
  const struct {
    const char* name;
    uint32_t selected;  // 0: a new assignor
    QStringList nodes;
  } cases[] = {
      {"a new assignor", 0, FourAssignors + QStringList{"Строй АД"}},
      {"a renamed assignor", 1, {"Строй АД", "Търговия ЕООД", "Нова фирма ООД", "Празна фирма ЕООД"}},
  };
  probe.edit = [](Employer& employer) { std::strcpy(employer.Name, Cp("Строй АД").c_str()); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    MessageBoxRecorder boxes;
    {
      // Scoped so the refusal ends before the checks. With true, as in FailedSaves' read-only
      // cases, Employers.ccf, stored first, cannot be taken back either, which the box then
      // reports.
      const ReplaceRefused refused(DataTablePath(TableBankAccounts), true);
      if (c.selected == 0) {
        NewEmployer(nullptr, tree, grid);
      } else {
        Select(c.selected);
        EditSelectedEmployer(nullptr, tree, grid);
      }
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectRefusal(boxes.Boxes()[0], {"Грешка при запис на файла", ToQString(DataTablePath(TableBankAccounts)),
                                     "Промените са записани само в", ToQString(DataTablePath(TableEmployers)),
                                     "Проверете записа: отворете го и го запишете отново или го изтрийте."});
    // The new or changed name reached Employers.ccf even though the accounts were not stored.
    EXPECT_NE(DataFile("Employers.ccf").find(Cp("Строй АД")), std::string::npos);
    EXPECT_EQ(ChildTexts(TableContracts), c.nodes);
    EXPECT_EQ(ChildTexts(TablePayments), c.nodes);
    // Only Employers.ccf is written back, since the refused BankAccounts.ccf was not replaced.
    WriteTextFile(BuildDataPath("Employers.ccf"), FixtureFile("Employers.ccf"));
  }
}

}  // namespace
