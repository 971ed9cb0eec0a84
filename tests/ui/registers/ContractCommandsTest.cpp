// New, Edit and Delete in the contracts register, on the registers fixture
// (today 10.03.2026).

#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileUtils.h"
#include "core/TableLookups.h"
#include "support/PackedValue.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/ContractCommands.h"

namespace {

class ContractCommands : public RegisterDataTest {
 protected:
  void UseDialog(TestDialog<Contract>& dialog) {
    // The contract editor also takes a FilesBefore argument. The wrapper ignores it and passes
    // only the owner and the contract on to the test dialog.
    RegisterDialogOpeners.editContract = [opener = dialog.Opener()](QWidget* owner, Contract& contract, FilesBefore&) {
      return opener(owner, contract);
    };
  }
};

TEST_F(ContractCommands, ANewContractIsNumberedAfterThisYearsContractsOfItsAssignor) {
  struct Case {
    const char* name;
    uint32_t employerId;
    uint32_t citizenId;
    const char* number;
  };
  const Case cases[] = {
      {"00007 and a deleted 00012 of this year; 00099 of last year does not count", 1, 0, "00013"},
      {"00005 and 00003", 2, 2, "00006"},
      {"no assignor: every contract of this year", 0, 3, "00013"},
      {"an assignor without contracts", 5, 0, "00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog cancels, so each case only reads the proposed contract. Contracts.ccf must stay
    // as the fixture has it.
    TestDialog<Contract> dialog(nullptr, false);
    UseDialog(dialog);
    NewContract(nullptr, grid, c.employerId, c.citizenId);
    ASSERT_EQ(dialog.given.size(), 1u);
    const Contract& proposed = dialog.given[0];
    // The number is one above the highest number among this year's contracts of the assignor,
    // deleted ones included. So 00007 and a deleted 00012 give 00013, and with no contracts it is
    // 00001.
    EXPECT_EQ(FieldText(proposed.Number), c.number);
    EXPECT_EQ(std::make_tuple(proposed.Date.Day, proposed.Date.Month, Copied(proposed.Date.Year)),
              std::make_tuple(10, 3, 2026));
    EXPECT_EQ(Copied(proposed.EmployerId), c.employerId);
    EXPECT_EQ(Copied(proposed.CitizenId), c.citizenId);
    // A proposal always carries income code 307 and template 1, and has no id yet.
    EXPECT_EQ(Copied(proposed.IncomeCode), 307);
    EXPECT_EQ(Copied(proposed.TemplateId), 1u);
    EXPECT_EQ(proposed.Id, 0u);
  }
  ExpectFixtureFiles({"Contracts.ccf"});
}

TEST_F(ContractCommands, ANewContractIsStoredAndShownOnlyInTheContractsRegister) {
  TestDialog<Contract> dialog([](Contract& contract) {
    contract.CitizenId = 3;
    contract.Sum = 800;
  });
  UseDialog(dialog);
  // The register shows February 2025, yet the new contract dated 10.03.2026 is still listed and
  // made current.
  Show(TableContracts, 2, 2025);
  NewContract(nullptr, grid, 2, 0);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{7})) << "shown although it is not of that year";
  EXPECT_EQ(Cells().Row(), RowOf(7));
  EXPECT_EQ(Cell(7, 3), "John Smith");
  EXPECT_EQ(Cell(7, 6), "800.00");
  // Contract 7 is appended with number 00006, the dialog's contractor 3, assignor 2 and the sum
  // written with two decimals.
  EXPECT_EQ(DataFile("Contracts.ccf"), FixtureFile("Contracts.ccf") + Cp("7;;00006;10.03.2026;3;;2;800.00;;307;1\r\n"));

  Show(TableCitizens);
  const std::vector<uint32_t> citizens = ShownIds();
  // Started from the contractors register with contractor 5 and no assignor. The dialog again sets
  // contractor 3, and the contractors grid gets no new row.
  NewContract(nullptr, grid, 0, 5);
  EXPECT_EQ(ShownIds(), citizens) << "no row in the contractors register";
  Contract stored;
  EXPECT_TRUE(FindContract(8, stored));
  ASSERT_EQ(dialog.given.size(), 2u);
  EXPECT_EQ(dialog.given[1].CitizenId, 5u) << "the contractor's contract, without an assignor";
  // Without an assignor the number counts every contract of this year, so it is 00013.
  EXPECT_NE(DataFile("Contracts.ccf").find("8;;00013;10.03.2026;3;;;800.00;;307;1\r\n"), std::string::npos);
}

TEST_F(ContractCommands, EditWritesTheChangedContractBackInPlace) {
  Show(TableContracts);
  Select(4);
  TestDialog<Contract> cancelled(nullptr, false);
  UseDialog(cancelled);
  EditSelectedContract(nullptr, grid);
  ASSERT_EQ(cancelled.given.size(), 1u);
  // The cancelled dialog is handed the stored contract, with sum 500, and the file stays
  // unchanged.
  EXPECT_EQ(Copied(cancelled.given[0].Sum), 500);
  ExpectFixtureFiles({"Contracts.ccf"});

  TestDialog<Contract> dialog([](Contract& contract) {
    contract.Sum = 750;
    contract.Closed = 1;
  });
  UseDialog(dialog);
  EditSelectedContract(nullptr, grid);
  EXPECT_EQ(Cell(4, 6), "750.00");
  // Setting Closed to 1 shows "Да" in column 12 and adds a trailing ";1" to the stored line.
  EXPECT_EQ(Cell(4, 12), "Да");
  EXPECT_NE(DataFile("Contracts.ccf").find("4;;00003;05.03.2026;2;1;2;750.00;30.06.2026;307;1;1\r\n"),
            std::string::npos);
}

TEST_F(ContractCommands, WithoutACurrentContractNothingHappens) {
  TestDialog<Contract> dialog;
  UseDialog(dialog);
  // February 2024 is not shown, and month 0 of 2024 lists no contract, so there is no current row.
  // Neither Edit nor Delete opens anything.
  Show(TableContracts, 0, 2024);
  EditSelectedContract(nullptr, grid);
  MessageBoxRecorder boxes;
  DeleteSelectedContract(nullptr, grid);
  EXPECT_TRUE(dialog.given.empty());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ContractCommands, DeletingAContractWithBillsTakesTheBillsAndTheirComputedSums) {
  // The document file of contract 4 is named from its date 05.03.2026 and its number 00003.
  const std::string document = JoinPath(GetDocumentsDir(), "2026_03_05_00003.htm");
  WriteTextFile(document, "<html></html>");
  Show(TableContracts);
  Select(4);
  DeleteCancelledThenConfirmed(
      [this] { DeleteSelectedContract(nullptr, grid); }, {"Contracts.ccf", "Payments.ccf", "MonthBillsSums.ccf"},
      {"По избрания договор са извършени едно или повече", "плащания. При изтриване на договора данните",
       "за тези плащания също ще бъдат изтрити.", "Искате ли да продължите?"},
      [&] {
        EXPECT_NE(RowOf(4), -1);
        EXPECT_TRUE(std::filesystem::exists(document));
      });
  // Contract 4, payment 3 and the computed sums kept under bill id 3 all leave their files, and
  // the contract's document file is removed.
  EXPECT_EQ(DataFile("Contracts.ccf"), FixtureWithout("Contracts.ccf", {"4;"}));
  EXPECT_EQ(DataFile("Payments.ccf"), FixtureWithout("Payments.ccf", {"3;"}));
  EXPECT_EQ(DataFile("MonthBillsSums.ccf"), FixtureWithout("MonthBillsSums.ccf", {"3;"}))
      << "a bill that later gets id 3 must not find these sums";
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 1, 6}));
  EXPECT_FALSE(std::filesystem::exists(document));
}

TEST_F(ContractCommands, DeletingAContractWithoutBillsAsksTheShortQuestion) {
  Show(TableContracts);
  Select(6);
  DeleteCancelledThenConfirmed([this] { DeleteSelectedContract(nullptr, grid); }, {"Contracts.ccf"},
                               {"Данните за избрания договор ще бъдат изтрити.", "Искате ли да продължите?"});
  EXPECT_EQ(DataFile("Contracts.ccf"), FixtureWithout("Contracts.ccf", {"6;"}));
  // A contract without bills leaves Payments.ccf and MonthBillsSums.ccf untouched.
  ExpectFixtureFiles({"Payments.ccf", "MonthBillsSums.ccf"});
}

}  // namespace
