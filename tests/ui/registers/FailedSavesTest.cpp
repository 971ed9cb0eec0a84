// Saves that fail under the register commands, on the registers fixture:
// for each command and each way of failing, the user is told which file
// was not written, the file is as it was, and the grid shows what is
// stored (what a fresh start would show).

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "support/FailingWrites.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/BankCommands.h"
#include "ui/registers/CitizenCommands.h"
#include "ui/registers/ContractCommands.h"
#include "ui/registers/ContractTemplateCommands.h"
#include "ui/registers/EmployerCommands.h"
#include "ui/registers/OfficialCommands.h"
#include "ui/registers/PaymentCommands.h"
#include "ui/registers/RegisterTree.h"

namespace {

class FailedSaves : public RegisterDataTest {
 protected:
  void SetUp() override {
    RegisterDataTest::SetUp();
    RegisterDialogOpeners.editBank = [](QWidget*, Bank& bank) { return std::strcpy(bank.Bic, "RZBBBGSF"), true; };
    RegisterDialogOpeners.editCitizen = [](QWidget*, Citizen& citizen) {
      return std::strcpy(citizen.Phone, "0888123456"), true;
    };
    RegisterDialogOpeners.editOfficial = [](QWidget*, Official&) { return true; };
    RegisterDialogOpeners.editContractTemplate = [](QWidget*, ContractTemplate& contractTemplate) {
      WriteTextFile(BuildTemplatePath(FieldText(contractTemplate.FileName)), "<html></html>");
      return true;
    };
    RegisterDialogOpeners.employer = {[](QWidget*, Employer& employer) { return std::strcpy(employer.Phone, "02"), true; },
                                      [this](uint32_t) { ++bankAccountsSaved; }};
    RegisterDialogOpeners.bill = {[](QWidget*, Payment&, uint32_t, uint32_t) { return true; },
                                  [this](QWidget*, uint32_t, uint32_t) { ++billWorkSaved; }, [this] { ++billWorkFreed; }};
    BuildRegisterTree(tree, 2026);
    WriteTextFile(BuildTemplatePath("Ramkov"), "<html>Ramkov</html>");
  }

  // Every cell and cell object of the grid's data rows.
  static std::vector<std::string> Rows(const GridData& data) {
    std::vector<std::string> rows;
    for (int row = data.FixedRows(); row < data.RowCount(); ++row) {
      std::string text = std::to_string(data.Object(0, row));
      for (int column = 0; column < data.ColCount(); ++column) (text += '|') += data.Cell(column, row);
      rows.push_back(text);
    }
    return rows;
  }

  // The register's rows after the tables are loaded again from the files.
  std::vector<std::string> StoredRows() {
    FreeAllTables();
    LoadAllTables();
    StringGrid fresh;
    FillRegisterGrid(fresh, CurrentTableCode, CurrentEmployerFilter, CurrentYearFilter);
    return Rows(fresh.Data());
  }

  QTreeWidget tree;
  int bankAccountsSaved = 0;
  int billWorkSaved = 0;
  int billWorkFreed = 0;
};

struct CommandCase {
  const char* name;
  int shownTable;
  uint32_t selectedId;  // 0: none
  const char* failingFile;
  bool asksFirst;  // a Delete question, answered OK
  void (*command)(StringGrid& grid, QTreeWidget& tree);
};

const CommandCase Commands[] = {
    {"NewBank", TableBanks, 0, "Banks.ccf", false, [](StringGrid& grid, QTreeWidget&) { NewBank(nullptr, grid); }},
    {"EditBank", TableBanks, 7, "Banks.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { EditSelectedBank(nullptr, grid); }},
    {"DeleteBank", TableBanks, 7, "Banks.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedBank(nullptr, grid); }},
    {"NewContractor", TableCitizens, 0, "Citizens.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { NewCitizen(nullptr, grid); }},
    {"EditContractor", TableCitizens, 1, "Citizens.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { EditSelectedCitizen(nullptr, grid); }},
    {"DeleteContractor", TableCitizens, 3, "Citizens.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedCitizen(nullptr, grid); }},
    {"DeleteContractWithItsBills", TableContracts, 4, "Payments.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedContract(nullptr, grid); }},
    {"DeleteContract", TableContracts, 6, "Contracts.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedContract(nullptr, grid); }},
    {"NewBill", TablePayments, 0, "Payments.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { EXPECT_FALSE(NewPayment(nullptr, grid, 1, 0)); }},
    {"EditBill", TablePayments, 2, "Payments.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { EditSelectedPayment(nullptr, grid); }},
    {"DeleteBill", TablePayments, 4, "Payments.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedPayment(nullptr, grid); }},
    {"EditAssignor", TableEmployers, 2, "Employers.ccf", false,
     [](StringGrid& grid, QTreeWidget& tree) { EditSelectedEmployer(nullptr, tree, grid); }},
    {"DeleteAssignor", TableEmployers, 5, "Employers.ccf", true,
     [](StringGrid& grid, QTreeWidget& tree) { DeleteSelectedEmployer(nullptr, grid, tree); }},
    {"NewOfficial", TableOfficials, 0, "Officials.ccf", false,
     [](StringGrid& grid, QTreeWidget&) { NewOfficial(nullptr, grid); }},
    {"DeleteOfficial", TableOfficials, 2, "Officials.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedOfficial(nullptr, grid); }},
    {"DeleteTemplate", TableTemplates, 4, "Templates.ccf", true,
     [](StringGrid& grid, QTreeWidget&) { DeleteSelectedContractTemplate(nullptr, grid); }},
};

class FailedCommandSave : public FailedSaves,
                          public testing::WithParamInterface<std::tuple<FailingWrite, CommandCase>> {};

TEST_P(FailedCommandSave, TheUserIsToldAndTheGridShowsWhatIsStored) {
  const auto& [way, c] = GetParam();
  Show(c.shownTable);
  if (c.selectedId != 0) Select(c.selectedId);
  const std::vector<std::string> shownBefore = Rows(Cells());
  const std::string path = BuildDataPath(c.failingFile);
  const std::string fileBefore = ReadTextFile(path);
  MessageBoxRecorder boxes;
  if (c.asksFirst) boxes.AnswerNext(MbResult::Ok);
  WithFailingWrite(way, path, [&] { c.command(grid, tree); });

  ASSERT_EQ(boxes.Boxes().size(), c.asksFirst ? 2u : 1u);
  ExpectRefusal(boxes.Boxes().back(), {"Грешка при запис на файла", ToQString(path), "Промените не са записани."});
  const std::vector<std::string> shown = Rows(Cells());
  if (way != FailingWrite::FolderForFile) {
    EXPECT_EQ(ReadTextFile(path), fileBefore);
    if (std::string(c.failingFile) == TableFileName(c.shownTable)) {
      EXPECT_EQ(shown, shownBefore);
    }
  }
  EXPECT_EQ(billWorkSaved, 0);
  EXPECT_EQ(bankAccountsSaved, 0);
  EXPECT_EQ(shown, StoredRows());
}

std::string CaseName(const testing::TestParamInfo<std::tuple<FailingWrite, CommandCase>>& info) {
  static const char* const ways[] = {"FolderForFile", "FolderForTemporaryFile", "FileSizeLimit"};
  return std::string(std::get<1>(info.param).name) + "_" + ways[int(std::get<0>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Commands, FailedCommandSave,
                         testing::Combine(testing::Values(FailingWrite::FolderForTemporaryFile,
                                                          FailingWrite::FileSizeLimit, FailingWrite::FolderForFile),
                                          testing::ValuesIn(Commands)),
                         CaseName);

// A record's file (a template's, a contract's document) goes only with a
// delete that is stored.
TEST_F(FailedSaves, ARecordWhoseDeleteWasNotStoredKeepsItsFile) {
  const struct {
    const char* name;
    int table;
    uint32_t id;
    std::string file;
    void (*command)(StringGrid& grid);
  } cases[] = {
      {"template", TableTemplates, 4, BuildTemplatePath("Ramkov"),
       [](StringGrid& shown) { DeleteSelectedContractTemplate(nullptr, shown); }},
      {"contract", TableContracts, 6, JoinPath(GetDocumentsDir(), "2026_03_01_00005.htm"),
       [](StringGrid& shown) { DeleteSelectedContract(nullptr, shown); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(c.file, "<html>the record's own</html>");
    Show(c.table);
    Select(c.id);
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Ok);
    WithFailingWrite(FailingWrite::FileSizeLimit, DataTablePath(c.table), [&] { c.command(grid); });
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(ReadTextFile(c.file), "<html>the record's own</html>");
    EXPECT_NE(RowOf(c.id), -1);
  }
}

// The bills go to their file before the contract does: when the contract's
// own delete cannot be stored, its bills and their month rows are stored
// again, so nothing of the contract is lost.
TEST_F(FailedSaves, AContractWhoseDeleteWasNotStoredKeepsItsBills) {
  const std::string bills = ReadTextFile(DataTablePath(TablePayments));
  const std::string monthRows = ReadTextFile(DataTablePath(TableMonthBillsSums));
  Show(TableContracts);
  Select(4);
  MessageBoxRecorder boxes;
  boxes.AnswerNext(MbResult::Ok);
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, DataTablePath(TableContracts),
                   [&] { DeleteSelectedContract(nullptr, grid); });
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1)[0], "Грешка при запис на файла");
  EXPECT_NE(RowOf(4), -1);
  EXPECT_EQ(ReadTextFile(DataTablePath(TablePayments)), bills);
  EXPECT_EQ(ReadTextFile(DataTablePath(TableMonthBillsSums)), monthRows);
  EXPECT_TRUE(std::any_of(PaymentsData, PaymentsData + PaymentsCount,
                          [](const Payment& bill) { return bill.ContractId == 4; }));
}

TEST_F(FailedSaves, ANewBillThatWasNotStoredGivesBackItsWorkData) {
  Show(TablePayments);
  MessageBoxRecorder boxes;
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, BuildDataPath("Payments.ccf"),
                   [&] { EXPECT_FALSE(NewPayment(nullptr, grid, 1, 0)); });
  EXPECT_EQ(billWorkFreed, 1);
  EXPECT_EQ(billWorkSaved, 0);
}

// Deletes that look into other tables while one of those files did not load
// whole: refused, naming the file, and nothing is deleted.
TEST_F(FailedSaves, DeletesThatCheckADamagedTableAreRefused) {
  struct Case {
    const char* command;  // in Commands
    const char* damagedFile;
  };
  const Case cases[] = {
      {"DeleteContractor", "Contracts.ccf"}, {"DeleteAssignor", "Contracts.ccf"}, {"DeleteOfficial", "Contracts.ccf"},
      {"DeleteTemplate", "Contracts.ccf"},   {"DeleteContract", "Payments.ccf"},  {"DeleteBank", "BankAccounts.ccf"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.command);
    const CommandCase& c = *std::find_if(std::begin(Commands), std::end(Commands),
                                         [&](const CommandCase& command) { return command.name == std::string(refused.command); });
    const std::string damaged = BuildDataPath(refused.damagedFile);
    WriteTextFile(damaged, FixtureFile(refused.damagedFile) + "not a line\r\n");
    FreeAllTables();
    LoadAllTables();
    Show(c.shownTable);
    Select(c.selectedId);
    const std::string ownFile = TableFileName(c.shownTable);
    const std::string before = DataFile(ownFile);
    MessageBoxRecorder boxes;
    c.command(grid, tree);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectRefusal(boxes.Boxes()[0],
                  {"Файлът с данни", ToQString(damaged),
                   "не е прочетен изцяло и свързаните записи", "не могат да бъдат проверени.",
                   "Записът не може да бъде изтрит."});
    EXPECT_EQ(DataFile(ownFile), before);
    EXPECT_NE(RowOf(c.selectedId), -1);
    WriteTextFile(damaged, FixtureFile(refused.damagedFile));
  }
}

}  // namespace
