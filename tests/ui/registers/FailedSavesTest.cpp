// Saves that fail under the register commands, on the registers fixture:
// for each command and each way of failing, the user is told which file
// was not written, the file is as it was, and the grid shows what is
// stored (what a fresh start would show).

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "core/TableLookups.h"
#include "support/FailingWrites.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "core/FileUtils.h"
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
    // The assignor's accounts and the bill's work data change their tables,
    // which are stored with the record or not at all.
    RegisterDialogOpeners.employer = {[](QWidget*, Employer& employer) { return std::strcpy(employer.Phone, "02"), true; },
                                      [](uint32_t employerId) {
                                        const BankAccount account{employerId, 5, "BG18RZBB91550123456789"};
                                        InsertBankAccount(*BankAccountsTable, account);
                                      }};
    RegisterDialogOpeners.bill = {[](QWidget*, Payment& bill, uint32_t, uint32_t) {
                                    return std::strcpy(bill.Notes, "edited"), true;
                                  },
                                  [this](uint32_t billId, uint32_t) {
                                    ++billWorkPut;
                                    MonthBillSums row{};
                                    row.BillId = billId;
                                    row.Month = 12;
                                    row.Year = 2030;
                                    InsertMonthBillSums(*MonthBillsSumsTable, row);
                                    const CitizenIncome income{1, 12, 2030, 1};
                                    InsertCitizenIncome(*CitizensIncomeTable, income);
                                  },
                                  [this] { ++billWorkFreed; }};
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

  // Every table file of the Data folder, by name.
  static std::map<std::string, std::string> TableFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder))
      if (entry.path().extension() == ".ccf" && entry.is_regular_file())
        files[entry.path().filename().string()] = ReadTextFile(entry.path().string());
    return files;
  }

  QTreeWidget tree;
  int billWorkPut = 0;
  int billWorkFreed = 0;
};

// The register commands as the cases run them, on the grid shown and the
// tree (the assignors' commands change the tree too); each named once, for
// every case that runs it.
void NewBankCommand(StringGrid& grid, QTreeWidget&) { NewBank(nullptr, grid); }
void EditBankCommand(StringGrid& grid, QTreeWidget&) { EditSelectedBank(nullptr, grid); }
void DeleteBankCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedBank(nullptr, grid); }
void NewContractorCommand(StringGrid& grid, QTreeWidget&) { NewCitizen(nullptr, grid); }
void EditContractorCommand(StringGrid& grid, QTreeWidget&) { EditSelectedCitizen(nullptr, grid); }
void DeleteContractorCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedCitizen(nullptr, grid); }
void DeleteContractCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedContract(nullptr, grid); }
void NewBillCommand(StringGrid& grid, QTreeWidget&) { EXPECT_FALSE(NewPayment(nullptr, grid, 1, 0)); }
void EditBillCommand(StringGrid& grid, QTreeWidget&) { EditSelectedPayment(nullptr, grid); }
void DeleteBillCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedPayment(nullptr, grid); }
void NewAssignorCommand(StringGrid& grid, QTreeWidget& tree) { NewEmployer(nullptr, tree, grid); }
void EditAssignorCommand(StringGrid& grid, QTreeWidget& tree) { EditSelectedEmployer(nullptr, tree, grid); }
void DeleteAssignorCommand(StringGrid& grid, QTreeWidget& tree) { DeleteSelectedEmployer(nullptr, grid, tree); }
void NewOfficialCommand(StringGrid& grid, QTreeWidget&) { NewOfficial(nullptr, grid); }
void DeleteOfficialCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedOfficial(nullptr, grid); }
void DeleteTemplateCommand(StringGrid& grid, QTreeWidget&) { DeleteSelectedContractTemplate(nullptr, grid); }

struct CommandCase {
  const char* name;
  int shownTable;
  uint32_t selectedId;  // 0: none
  const char* failingFile;
  bool asksFirst;  // a Delete question, answered OK
  void (*command)(StringGrid& grid, QTreeWidget& tree);
};

const CommandCase Commands[] = {
    {"NewBank", TableBanks, 0, "Banks.ccf", false, NewBankCommand},
    {"EditBank", TableBanks, 7, "Banks.ccf", false, EditBankCommand},
    {"DeleteBank", TableBanks, 7, "Banks.ccf", true, DeleteBankCommand},
    {"NewContractor", TableCitizens, 0, "Citizens.ccf", false, NewContractorCommand},
    {"EditContractor", TableCitizens, 1, "Citizens.ccf", false, EditContractorCommand},
    {"DeleteContractor", TableCitizens, 3, "Citizens.ccf", true, DeleteContractorCommand},
    {"DeleteContract", TableContracts, 6, "Contracts.ccf", true, DeleteContractCommand},
    {"NewBill", TablePayments, 0, "Payments.ccf", false, NewBillCommand},
    {"EditBill", TablePayments, 2, "Payments.ccf", false, EditBillCommand},
    {"DeleteBill", TablePayments, 4, "Payments.ccf", true, DeleteBillCommand},
    {"EditAssignor", TableEmployers, 2, "Employers.ccf", false, EditAssignorCommand},
    {"DeleteAssignor", TableEmployers, 5, "Employers.ccf", true, DeleteAssignorCommand},
    {"NewOfficial", TableOfficials, 0, "Officials.ccf", false, NewOfficialCommand},
    {"DeleteOfficial", TableOfficials, 2, "Officials.ccf", true, DeleteOfficialCommand},
    {"DeleteTemplate", TableTemplates, 4, "Templates.ccf", true, DeleteTemplateCommand},
    {"NewAssignor", TableEmployers, 0, "Employers.ccf", false, NewAssignorCommand},
};

// Commands that store a file after another one, failing at one of their
// files: those stored before it are taken back. A size limit would fail the
// first file, so these fail otherwise.
const CommandCase LaterFileCommands[] = {
    {"DeleteContractsBills", TableContracts, 4, "Payments.ccf", true, DeleteContractCommand},
    {"DeleteContractsMonthRows", TableContracts, 4, "MonthBillsSums.ccf", true, DeleteContractCommand},
    {"DeleteContractItself", TableContracts, 4, "Contracts.ccf", true, DeleteContractCommand},
    {"NewBillsMonthRows", TablePayments, 0, "MonthBillsSums.ccf", false, NewBillCommand},
    {"NewBillsIncomes", TablePayments, 0, "CitizensIncome.ccf", false, NewBillCommand},
    {"EditBillsMonthRows", TablePayments, 2, "MonthBillsSums.ccf", false, EditBillCommand},
    {"DeleteBillWithItsMonthRows", TablePayments, 3, "Payments.ccf", true, DeleteBillCommand},
    {"NewAssignorsAccounts", TableEmployers, 0, "BankAccounts.ccf", false, NewAssignorCommand},
    {"EditAssignorsAccounts", TableEmployers, 2, "BankAccounts.ccf", false, EditAssignorCommand},
    {"DeleteAssignorWithHisAccounts", TableEmployers, 4, "Employers.ccf", true, DeleteAssignorCommand},
};

class FailedCommandSave : public FailedSaves,
                          public testing::WithParamInterface<std::tuple<FailingWrite, CommandCase>> {};

TEST_P(FailedCommandSave, TheUserIsToldAndTheGridShowsWhatIsStored) {
  const auto& [way, c] = GetParam();
  Show(c.shownTable);
  if (c.selectedId != 0) Select(c.selectedId);
  const std::vector<std::string> shownBefore = Rows(Cells());
  const std::string path = BuildDataPath(c.failingFile);
  std::map<std::string, std::string> filesBefore = TableFiles();
  MessageBoxRecorder boxes;
  if (c.asksFirst) boxes.AnswerNext(MbResult::Ok);
  WithFailingWrite(way, path, [&] { c.command(grid, tree); });

  ASSERT_EQ(boxes.Boxes().size(), c.asksFirst ? 2u : 1u);
  ExpectRefusal(boxes.Boxes().back(), {"Грешка при запис на файла", ToQString(path), "Промените не са записани."});
  const std::vector<std::string> shown = Rows(Cells());
  if (way == FailingWrite::FolderForFile) {
    filesBefore.erase(c.failingFile);  // a folder now
  } else if (std::string(c.failingFile) == TableFileName(c.shownTable)) {
    EXPECT_EQ(shown, shownBefore);
  }
  // Nothing changed: neither the file that failed nor any other.
  EXPECT_EQ(TableFiles(), filesBefore);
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
INSTANTIATE_TEST_SUITE_P(LaterFiles, FailedCommandSave,
                         testing::Combine(testing::Values(FailingWrite::FolderForTemporaryFile,
                                                          FailingWrite::FolderForFile),
                                          testing::ValuesIn(LaterFileCommands)),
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

// The dialog moves a contract's document, or a template's file, to the
// record's new name. When the change cannot be stored, the file goes back
// to the stored name; when it cannot go back either (the disk turned
// read-only), the box names it as what keeps the change. A file at the new
// name that the contract did not have before is never taken.
TEST_F(FailedSaves, AFileRenamedWithItsRecordFollowsTheStoredName) {
  Contract contract{};
  ASSERT_TRUE(FindContract(6, contract));
  const std::string document = ContractDocumentPath(contract);
  std::strcpy(contract.Number, "00015");
  const std::string movedDocument = ContractDocumentPath(contract);
  const std::string ramkov = BuildTemplatePath("Ramkov"), movedRamkov = BuildTemplatePath("Ramkov2");
  const struct {
    const char* name;
    int table;
    uint32_t id;
    std::string stored, moved;
    bool hadFile;
    bool readOnlyAfter;
    const char* notStored;
  } cases[] = {
      {"a contract's document", TableContracts, 6, document, movedDocument, true, false, ""},
      {"a contract's document, the disk turning read-only", TableContracts, 6, document, movedDocument, true, true,
       "Договорът не е записан."},
      {"another contract's document at the new name", TableContracts, 6, document, movedDocument, false, false, ""},
      {"a template's file", TableTemplates, 4, ramkov, movedRamkov, true, false, ""},
      {"a template's file, the disk turning read-only", TableTemplates, 4, ramkov, movedRamkov, true, true,
       "Шаблонът не е записан."},
  };
  // As the dialogs do on OK: the record's new name, and its file moved
  // there; the contract dialog notes the move.
  const auto moveFile = [](const std::string& from, const std::string& to) {
    if (FileExists(from)) {
      ASSERT_TRUE(MoveFileNoReplace(from, to));
    }
  };
  RegisterDialogOpeners.editContract = [&](QWidget*, Contract& edited, FilesBefore& documents) {
    if (FileExists(document)) {
      moveFile(document, movedDocument);
      documents.NoteMove(document, movedDocument);
    }
    return std::strcpy(edited.Number, "00015"), true;
  };
  RegisterDialogOpeners.editContractTemplate = [&](QWidget*, ContractTemplate& edited) {
    moveFile(ramkov, movedRamkov);
    return std::strcpy(edited.FileName, "Ramkov2"), true;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(c.stored);
    std::filesystem::remove(c.moved);
    WriteTextFile(c.hadFile ? c.stored : c.moved, "<html>the file</html>");
    Show(c.table);
    Select(c.id);
    const std::string table = DataTablePath(c.table);
    MessageBoxRecorder boxes;
    {
      const ReplaceRefused refused(table, c.readOnlyAfter);
      if (c.table == TableContracts) {
        EditSelectedContract(nullptr, grid);
      } else {
        EditSelectedContractTemplate(nullptr, grid);
      }
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    if (c.readOnlyAfter) {
      ExpectRefusal(boxes.Boxes()[0], {"Грешка при запис на файла", ToQString(table), "Промените са записани само в",
                                       ToQString(c.moved), c.notStored, "Преименувайте файла", ToQString(c.moved), "на",
                                       ToQString(c.stored)});
    } else {
      ExpectRefusal(boxes.Boxes()[0], {"Грешка при запис на файла", ToQString(table), "Промените не са записани."});
    }
    const bool atTheStoredName = c.hadFile && !c.readOnlyAfter;
    EXPECT_EQ(FileExists(c.stored), atTheStoredName);
    EXPECT_EQ(FileExists(c.moved), !atTheStoredName);
    EXPECT_EQ(Rows(Cells()), StoredRows());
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

// A contract with a bill, deleted while Contracts.ccf cannot be replaced:
// the bill's month rows and the bill, stored first, are taken back, so the
// box that says nothing was stored is true and the contract keeps what was
// paid on it. On a disk that turns read-only at that save they cannot be
// taken back either: the box says which files keep the delete, and the
// grid shows the contract as those files have it, paid nothing (an empty
// cell). Either way the grid shows what a fresh start would.
TEST_F(FailedSaves, AContractDeleteIsStoredWholeOrTheBoxSaysWhatWasStored) {
  constexpr int ColumnPaid = 9;
  const std::string contracts = DataTablePath(TableContracts);
  const std::string bills = DataTablePath(TablePayments);
  const std::string monthRows = DataTablePath(TableMonthBillsSums);
  const struct {
    const char* name;
    bool readOnlyAfter;
    QStringList box;
    const char* paid;
  } cases[] = {
      {"Contracts.ccf alone cannot be replaced", false,
       {"Грешка при запис на файла", ToQString(contracts), "Промените не са записани."}, "120.50"},
      {"the disk turns read-only at Contracts.ccf", true,
       {"Грешка при запис на файла", ToQString(contracts), "Промените са записани само в",
        ToQString(monthRows), ToQString(bills), "Проверете записа: отворете го и го запишете отново или го изтрийте."},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"Payments.ccf", "MonthBillsSums.ccf", "Contracts.ccf"})
      WriteTextFile(BuildDataPath(name), FixtureFile(name));
    FreeAllTables();
    LoadAllTables();
    Show(TableContracts);
    Select(4);
    ASSERT_EQ(Cell(4, ColumnPaid), "120.50");
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Ok);
    {
      const ReplaceRefused refused(contracts, c.readOnlyAfter);
      DeleteSelectedContract(nullptr, grid);
    }
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    ExpectRefusal(boxes.Boxes()[1], c.box);
    EXPECT_EQ(ReadTextFile(contracts), FixtureFile("Contracts.ccf"));
    EXPECT_EQ(ReadTextFile(bills) == FixtureFile("Payments.ccf"), !c.readOnlyAfter);
    EXPECT_EQ(ReadTextFile(monthRows) == FixtureFile("MonthBillsSums.ccf"), !c.readOnlyAfter);
    ASSERT_NE(RowOf(4), -1);
    EXPECT_EQ(Cell(4, ColumnPaid), c.paid);
    EXPECT_EQ(Rows(Cells()), StoredRows());
  }
}

// The work data of a bill that was not stored are given back, one way or
// the other, and none of them stays in memory or reaches a file.
TEST_F(FailedSaves, ANewBillThatWasNotStoredGivesBackItsWorkData) {
  Show(TablePayments);
  const std::map<std::string, std::string> filesBefore = TableFiles();
  MessageBoxRecorder boxes;
  WithFailingWrite(FailingWrite::FolderForTemporaryFile, BuildDataPath("Payments.ccf"),
                   [&] { EXPECT_FALSE(NewPayment(nullptr, grid, 1, 0)); });
  EXPECT_EQ(billWorkPut + billWorkFreed, 1);
  EXPECT_EQ(TableFiles(), filesBefore);
  int32_t count = 0;
  EXPECT_EQ(GetMonthBillSums(6, count), nullptr);
  EXPECT_EQ(IndexOfId(PaymentsTable.get(), 6), -1);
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
