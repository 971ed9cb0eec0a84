// The main window's record commands and the special commands of the
// contracts, contractors and assignors registers, on the registers fixture
// (today 10.03.2026, working year 2026): which are offered before their
// dialogs are in the program, and what each does with the current row;
// and the certificate command, which opens on the current row's parties.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <filesystem>
#include <optional>

#include "MainTestSupport.h"
#include "support/Cp1251.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "support/PackedValue.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/output/BankFile.h"
#include "ui/output/Certificate.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace {

// Fixture on the registers fixture. Its four members record what the dialog slots filled by
// FillEveryDialogSlot receive, and each test reads them after triggering a command.
class MainRecordCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UseRegistersFixture();
  }
  void TearDown() override {
    // RegisterDialogOpeners is shared program state, and the filled slots capture this fixture.
    // Clearing it before the base tear-down keeps those lambdas from reaching the next test.
    RegisterDialogOpeners = {};
    MainWindowTest::TearDown();
  }

  // Every register dialog, answering Cancel and noting what it was given.
  void FillEveryDialogSlot() {
    RegisterDialogs& dialogs = RegisterDialogOpeners;
    // The contract the command prepared is copied into contracts, and false answers as a cancel.
    dialogs.editContract = [this](QWidget*, Contract& contract, FilesBefore&) { return Given(contracts, contract); };
    dialogs.editCitizen = [](QWidget*, Citizen&) { return false; };
    // The comma operator counts the call in imports and still returns false.
    dialogs.importCitizen = [this](QWidget*, Citizen&) { return ++imports, false; };
    dialogs.editIncome = [this](QWidget*, uint32_t citizenId, int, int, int, int, StructuredArray&, bool, uint32_t) {
      incomesOf.push_back(citizenId);
      return false;
    };
    // This is the one slot that accepts. It records the citizen and contract ids the command
    // preset, sets a sum of 100 and returns true. The contracts-register test sees that as a
    // higher paid total. The other two callables do nothing.
    dialogs.bill = {[this](QWidget*, Payment& bill, uint32_t citizenId, uint32_t contractId) {
                      billPresets.emplace_back(citizenId, contractId);
                      bill.Sum = 100;
                      return true;
                    },
                    [](uint32_t, uint32_t) {}, [] {}};
    dialogs.editFixedSums = [](QWidget*, FixedSums&) { return false; };
    dialogs.employer = {[](QWidget*, Employer&) { return false; }, [](uint32_t) {}};
    dialogs.editOfficial = [](QWidget*, Official&) { return false; };
    dialogs.editContractTemplate = [](QWidget*, ContractTemplate&) { return false; };
    dialogs.editBank = [](QWidget*, Bank&) { return false; };
  }

  // Appends a copy of what the dialog was given and returns false, so the caller takes the dialog
  // as cancelled.
  template <class Record>
  static bool Given(std::vector<Record>& records, const Record& record) {
    records.push_back(record);
    return false;
  }

  // Filled only by the slots above; each stays empty, or zero, until a command reaches its dialog.
  std::vector<Contract> contracts;
  std::vector<uint32_t> incomesOf;
  std::vector<std::pair<uint32_t, uint32_t>> billPresets;
  int imports = 0;
};

// The eight top-level register names, each passed to Show in the tests below.
const char* const Registers[] = {"Изпълнители", "Договори", "Сметки за изплатени суми",
                                 "Нормативно определени суми и проценти", "Възложители", "Служебни лица",
                                 "Шаблони за договори", "Банки"};

TEST_F(MainRecordCommands, NewAndEditWaitForTheRegistersDialog) {
  StartShown();
  // In the first pass no slot is filled, so New and Edit are disabled on every register. In the
  // second pass every slot is filled, so they are enabled. Delete needs no dialog and is enabled
  // in both passes.
  for (const bool withDialogs : {false, true}) {
    if (withDialogs) FillEveryDialogSlot();
    for (const char* root : Registers) {
      SCOPED_TRACE(std::string(root) + (withDialogs ? " with its dialog" : " without its dialog"));
      Show(root);
      EXPECT_EQ(Command("CmNew")->isEnabled(), withDialogs);
      EXPECT_EQ(Command("CmEdit")->isEnabled(), withDialogs);
      EXPECT_TRUE(Command("CmDelete")->isEnabled());
    }
  }
}

TEST_F(MainRecordCommands, TheSpecialCommandsWaitForTheirDialogs) {
  StartShown();
  Show("Изпълнители");
  for (const char* name : {"CmNewContract", "CmNewPayment", "CmEditIncome"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Command(name)->isVisible());
    EXPECT_FALSE(Command(name)->isEnabled());
  }
  // The test shows another register and then returns to the contractors, so their commands are
  // taken anew after the slots were filled.
  FillEveryDialogSlot();
  Show("Възложители");
  Show("Изпълнители");
  for (const char* name : {"CmNewContract", "CmNewPayment", "CmEditIncome"}) EXPECT_TRUE(Command(name)->isEnabled()) << name;
}

TEST_F(MainRecordCommands, ANewBillForAContractorNeedsALiveContractOfHis) {
  FillEveryDialogSlot();
  StartShown();
  Show("Изпълнители");
  MessageBoxRecorder boxes;
  // John Smith has no contract; Georgi only a deleted one.
  for (const uint32_t id : {3u, 5u}) {
    SCOPED_TRACE(id);
    SelectRecord(id);
    Command("CmNewPayment")->trigger();
  }
  // There is one error box per contractor. The second, for id 5, is checked for its text and icon,
  // and no bill dialog was reached.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1), QStringList{"Няма договори с избрания изпълнител."});
  EXPECT_EQ(boxes.Boxes()[1].icon, MessageBoxIcon::Error);
  EXPECT_TRUE(billPresets.empty());

  // Contractor 1 has one live contract, so the bill dialog opens preset with citizen 1 and
  // contract 1.
  SelectRecord(1);
  Command("CmNewPayment")->trigger();
  EXPECT_EQ(billPresets, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}})) << "his only open contract";
}

TEST_F(MainRecordCommands, ANewBillFromTheContractsRegisterShowsTheNewPaidTotal) {
  FillEveryDialogSlot();
  TFMain& main = StartShown();
  Show("Договори");
  SelectRecord(1);
  Command("CmNewPayment")->trigger();
  // From the contracts register only the contract id is preset; the citizen id stays 0.
  EXPECT_EQ(billPresets, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}}));
  const GridData& cells = main.Grid->Data();
  // One header row and the three contracts of 2026; the accepted bill adds no row here.
  ASSERT_EQ(cells.RowCount(), 4) << "the contracts of 2026, no bill row";
  int paid = 0;
  // Finds the paid column by its caption in the header row; paid stays 0 if none matches.
  for (int column = 1; column < cells.ColCount(); ++column)
    if (cells.Cell(column, 0) == Cp("Изплатено")) paid = column;
  // The bill dialog returned true with a sum of 100, and the grid was filled again, so contract
  // 1's paid total now includes that bill.
  EXPECT_EQ(cells.Cell(paid, 1), "430.00");
}

TEST_F(MainRecordCommands, ANewContractForTheCurrentContractorOrAssignor) {
  FillEveryDialogSlot();
  StartShown();
  Show("Изпълнители");
  SelectRecord(2);
  Command("CmNewContract")->trigger();
  Show("Възложители");
  SelectRecord(2);
  Command("CmNewContract")->trigger();
  ASSERT_EQ(contracts.size(), 2u);
  // A contract started from a contractor fills only CitizenId (2). One started from an assignor
  // fills only EmployerId (2). Each carries the number the command proposed, 00013 and 00006 here.
  EXPECT_EQ(std::make_pair(Copied(contracts[0].CitizenId), Copied(contracts[0].EmployerId)), std::make_pair(2u, 0u));
  EXPECT_EQ(FieldText(contracts[0].Number), "00013");
  EXPECT_EQ(std::make_pair(contracts[1].CitizenId, contracts[1].EmployerId), std::make_pair(0u, 2u));
  EXPECT_EQ(FieldText(contracts[1].Number), "00006");
}

TEST_F(MainRecordCommands, MonthlyIncomesOfTheCurrentContractor) {
  FillEveryDialogSlot();
  StartShown();
  Show("Изпълнители");
  SelectRecord(2);
  Command("CmEditIncome")->trigger();
  // The income dialog receives the selected contractor's id and nothing else is checked.
  EXPECT_EQ(incomesOf, std::vector<uint32_t>{2});
}

TEST_F(MainRecordCommands, TheImportLooksForTheSiblingsPersonnelFileFirst) {
  FillEveryDialogSlot();
  // The sibling path goes into the defaulted contracts config. copy stops one byte short of the
  // field, so its last byte keeps the value DefaultContractsCfg gave it.
  const std::string sibling = folder_ / "Quarn";
  DefaultContractsCfg(ContractsCfgBlock);
  sibling.copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
  ASSERT_TRUE(SaveContractsCfg());
  StartShown();
  Show("Изпълнители");
  MessageBoxRecorder boxes;
  // Three triggers step through the checks. With no folder the first box appears. Once the folder
  // exists, the missing Movra.dat gives the second box. Only when that file exists does the import
  // dialog open.
  Command("CmQuarnImport")->trigger();
  std::filesystem::create_directories(sibling);
  Command("CmQuarnImport")->trigger();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Директорията на Кварн", QString::fromStdString(sibling), "не е открита."}));
  EXPECT_EQ(boxes.Lines(1), (QStringList{"Файлът с данни за персонала", QString::fromStdString(sibling + "/Movra.dat"),
                                         "не е открит."}));
  EXPECT_EQ(imports, 0);
  // An empty file is enough: only its presence is checked before the dialog opens.
  WriteTextFile(sibling + "/Movra.dat", "");
  Command("CmQuarnImport")->trigger();
  EXPECT_EQ(imports, 1);
}

}  // namespace

TEST_F(MainRecordCommands, TheHighlightFollowsTheRowThatADeletionMakesCurrent) {
  TFMain& main = StartShown();
  Show("Банки");
  const GridData& cells = main.Grid->Data();
  ASSERT_EQ(cells.RowCount(), 3) << "two live banks";
  SelectRecord(7);
  // The highlight is put on row 2, away from the selected bank 7. After the deletion it must match
  // whatever row the grid makes current.
  main.HighlightedRow = 2;
  main.Grid->setFocus();
  QApplication::processEvents();
  MessageBoxRecorder boxes;
  // The confirmation is answered Ok, so the deletion goes ahead.
  boxes.AnswerNext(MbResult::Ok);
  Command("CmDelete")->trigger();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // Three rows before (header and two banks), two after.
  ASSERT_EQ(cells.RowCount(), 2) << "the bank was deleted";
  EXPECT_EQ(main.HighlightedRow, cells.Row());
}

TEST_F(MainRecordCommands, TheCertificateOpensOnTheCurrentContractsParties) {
  StartShown();
  Show("Договори");
  SelectRecord(1);
  // These optionals stay empty if the certificate dialog never opens, so the checks fail instead
  // of comparing a default 0.
  std::optional<uint32_t> employer, citizen;
  QString year;
  // For this scope the modal runner inspects the certificate dialog's combos instead of running
  // it, then answers Rejected.
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    auto& certificate = dynamic_cast<TFCertificate&>(dialog);
    employer = certificate.CmbEmployer->currentData().toUInt();
    citizen = certificate.CmbCitizen->currentData().toUInt();
    year = certificate.CmbYear->currentText();
    return static_cast<int>(QDialog::Rejected);
  });
  Command("CmCertificate")->trigger();
  EXPECT_EQ(employer, GetContractEmployerId(1));
  EXPECT_EQ(citizen, GetContractCitizenId(1));
  EXPECT_EQ(year, "2026") << "the working year";
}

namespace {

// The bank file command opens the bank file dialog; a file written clears
// the bank-file marks of its bills, so the bills register shown is filled
// again, and a cancelled dialog leaves the grid as it was.
TEST_F(MainRecordCommands, TheBankFileCommandRefreshesTheShownBills) {
  TFMain& main = StartShown();
  Show("Сметки за изплатени суми");
  const GridData& cells = main.Grid->Data();
  // Found by caption in the header row; -1 fails the assertion below.
  int column = -1;
  for (int c = 0; c < cells.ColCount(); ++c)
    if (cells.Cell(c, 0) == Cp("Банка")) column = c;
  ASSERT_GE(column, 0);
  // The first data row whose bank-file cell reads Да.
  int row = cells.FixedRows();
  while (row < cells.RowCount() && cells.Cell(column, row) != Cp("Да")) ++row;
  ASSERT_LT(row, cells.RowCount()) << "a marked bill is shown";
  // Column 0 holds each row's record id as its object.
  const auto billId = uint32_t(cells.Object(0, row));
  // Rejected runs first. The lambda clears the mark in the data on both passes, but only an
  // accepted dialog fills the grid again. So after Rejected the cell still shows Да, and after
  // Accepted it is empty.
  for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
    SCOPED_TRACE(answer);
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      EXPECT_NE(dynamic_cast<TFBankFile*>(&dialog), nullptr);
      PaymentsData[IndexOfId(PaymentsTable.get(), billId)].IncludeInBankFile = 0;  // as a written file does
      return answer;
    });
    Command("CmBankFile")->trigger();
    EXPECT_EQ(cells.Cell(column, row), answer == QDialog::Accepted ? "" : Cp("Да"));
  }
}

}  // namespace
