// New, Edit and Delete in the bills register and the new bill of the
// contracts and contractors registers, on the registers fixture (today
// 10.03.2026).

#include <gtest/gtest.h>

#include <utility>

#include "core/Settings.h"
#include "core/TableLookups.h"
#include "support/PackedValue.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/PaymentCommands.h"

namespace {

using IdPair = std::pair<uint32_t, uint32_t>;

// The bill dialog as the user drives it, with its work data: it notes the
// bill and the presets it is opened with, changes the bill as the test
// says, and notes what the caller does with the work data afterwards.
struct BillDialogProbe {
  // Copies of the bill as the command passed it, taken before edit runs.
  std::vector<Payment> given;
  std::vector<IdPair> presets;  // contractor, contract
  std::vector<IdPair> saved;    // put in the tables: bill, contract
  // How many times the free callback ran.
  int freed = 0;
  std::function<void(Payment&)> edit;
  bool ok = true;

  // The three callbacks in order: open the dialog, store the work data for a bill and contract,
  // and free the work data.
  BillDialog Dialog() {
    return {[this](QWidget*, Payment& bill, uint32_t citizenId, uint32_t contractId) {
              given.push_back(bill);
              presets.emplace_back(citizenId, contractId);
              if (ok && edit) edit(bill);
              return ok;
            },
            [this](uint32_t billId, uint32_t contractId) { saved.emplace_back(billId, contractId); },
            [this] { ++freed; }};
  }
};

class PaymentCommands : public RegisterDataTest {
 protected:
  // The settings block is global, so it is saved here and put back in TearDown. PayInCash 0 makes
  // a new bill not paid in cash unless a test sets it.
  void SetUp() override {
    RegisterDataTest::SetUp();
    settings_ = ContractsCfgBlock;
    ContractsCfgBlock.PayInCash = 0;
    RegisterDialogOpeners.bill = probe.Dialog();
  }
  void TearDown() override {
    ContractsCfgBlock = settings_;
    RegisterDataTest::TearDown();
  }

  // Reads the contract from the loaded table, so it shows what the commands stored.
  static double PaidTotal(uint32_t contractId) {
    Contract contract;
    EXPECT_TRUE(FindContract(contractId, contract));
    return contract.PaidTotal;
  }

  BillDialogProbe probe;

 private:
  ContractsCfg settings_{};
};

// Year goes through Copied, as the ContractId and Sum checks do below, before it is bound into the
// tuple.
std::tuple<int, int, int> DateOf(const RecordDate& date) { return {date.Day, date.Month, Copied(date.Year)}; }

TEST_F(PaymentCommands, ABillForAContractProposesItsUnpaidRestInTodaysCurrency) {
  struct Case {
    const char* name;
    platform::LocalDateTime today;
    uint32_t contractId;
    double sum;
    std::tuple<int, int, int> from, to;
  };
  // Worked from the case names: 1000.00 − 330.00 leaves 670.00 euro, and on a leva date the same
  // rest is proposed as 1310.41 leva. A fully paid contract gives 0 and an empty period end.
  const Case cases[] = {
      {"1955.83 leva with 400.00 paid, on a euro date", Today(10, 3, 2026), 3, 795.48, {10, 12, 2025}, {31, 1, 2026}},
      {"1000.00 euro with 330.00 paid", Today(10, 3, 2026), 1, 670.00, {15, 1, 2026}, {31, 12, 2026}},
      {"the same on a leva date", Today(15, 12, 2025), 1, 1310.41, {15, 1, 2026}, {31, 12, 2026}},
      {"nothing left to pay", Today(10, 3, 2026), 6, 0, {1, 3, 2026}, {0, 0, 0}},
  };
  // The dialog answers Cancel, so every proposal is seen without anything being stored.
  probe.ok = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SetLocalTimeForTests(c.today);
    probe.given.clear();
    probe.presets.clear();
    EXPECT_FALSE(NewPayment(nullptr, grid, c.contractId, 0));
    ASSERT_EQ(probe.given.size(), 1u);
    EXPECT_DOUBLE_EQ(probe.given[0].Sum, c.sum);
    EXPECT_EQ(Copied(probe.given[0].ContractId), c.contractId);
    // Called with a contract only, the contractor preset stays 0.
    EXPECT_EQ(probe.presets[0], IdPair(0, c.contractId));
    EXPECT_EQ(DateOf(probe.given[0].PeriodFrom), c.from);
    EXPECT_EQ(DateOf(probe.given[0].PeriodTo), c.to);
  }
  EXPECT_TRUE(probe.saved.empty());
  EXPECT_EQ(probe.freed, 0) << "a cancelled dialog frees its own work data";
  ExpectFixtureFiles({"Payments.ccf"});
}

TEST_F(PaymentCommands, ANewBillIsNumberedAfterTheBillsOfItsContractsAssignor) {
  // Zero-initialised, so HasBill is 0 while its number is higher than every real bill's; it shows
  // that only real bills count for numbering.
  Payment withoutBill{};
  withoutBill.Id = 9;
  withoutBill.ContractId = 1;
  std::strcpy(withoutBill.BillNumber, "00090");
  ASSERT_EQ(InsertPayment(*PaymentsTable, withoutBill), 1);
  struct Case {
    const char* name;
    uint32_t contractId;
    const char* number;
  };
  const Case cases[] = {
      {"assignor 1: 00001 and 00002; a deleted 00077 and a bill-less 00090 do not count", 1, "00003"},
      {"assignor 2: 00001", 4, "00002"},
      {"no contract: every assignor's bills", 0, "00003"},
  };
  probe.ok = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe.given.clear();
    NewPayment(nullptr, grid, c.contractId, 0);
    ASSERT_EQ(probe.given.size(), 1u);
    EXPECT_EQ(FieldText(probe.given[0].BillNumber), c.number);
  }
}

TEST_F(PaymentCommands, ANewBillStartsFromTodayAndTheStatutoryValuesInForce) {
  probe.ok = false;
  NewPayment(nullptr, grid, 1, 0);
  // The second proposal is made with PayInCash on, so the two bills show both defaults.
  ContractsCfgBlock.PayInCash = 1;
  NewPayment(nullptr, grid, 1, 0);
  ASSERT_EQ(probe.given.size(), 2u);
  const Payment& bill = probe.given[0];
  EXPECT_EQ(bill.HasBill, 1);
  EXPECT_EQ(DateOf(bill.BillDate), std::make_tuple(10, 3, 2026));
  EXPECT_EQ(DateOf(bill.PaymentDate), std::make_tuple(0, 0, 0));
  EXPECT_EQ(bill.InsuredElsewhere, 1);
  EXPECT_DOUBLE_EQ(bill.Rates[RateMinimumWage], 620.2) << "the values in force from 01.01.2026";
  EXPECT_DOUBLE_EQ(bill.Rates[RateMaxInsurableIncome], 2111.64);
  EXPECT_EQ(std::make_pair(bill.PaidInCash, bill.IncludeInBankFile), std::make_pair(uint8_t(0), uint8_t(1)));
  EXPECT_EQ(std::make_pair(probe.given[1].PaidInCash, probe.given[1].IncludeInBankFile),
            std::make_pair(uint8_t(1), uint8_t(0)))
      << "paid in cash by the settings";
}

TEST_F(PaymentCommands, AContractorsOnlyOpenContractIsTaken) {
  // Contractor ids only: with one open contract, that contract is taken and preset; with two, none
  // is chosen and the bill takes its flags from the contractor.
  probe.ok = false;
  // Ivan: contract 1 open, contract 3 closed.
  NewPayment(nullptr, grid, 0, 1);
  // Maria: contracts 4 and 6 open.
  NewPayment(nullptr, grid, 0, 2);
  ASSERT_EQ(probe.given.size(), 2u);
  EXPECT_EQ(Copied(probe.given[0].ContractId), 1u);
  EXPECT_EQ(probe.presets[0], IdPair(1, 1));
  EXPECT_EQ(probe.given[0].PensionerNoInsurance, 1) << "the contract's contractor is a pensioner";
  EXPECT_EQ(Copied(probe.given[1].ContractId), 0u);
  EXPECT_EQ(probe.presets[1], IdPair(2, 0));
  EXPECT_EQ(probe.given[1].ReducedCapacity, 1) << "without a contract, from the contractor";
  EXPECT_EQ(probe.given[1].PensionerNoInsurance, 0);
}

TEST_F(PaymentCommands, ANewBillIsStoredWithItsWorkDataAndItsContractsPaidTotal) {
  probe.edit = [](Payment& bill) { bill.Sum = 100; };
  Show(TablePayments);
  // OK with a sum of 100: the bill gets the next number of assignor 1, and the contract's paid
  // total goes from 330 to 430.
  EXPECT_TRUE(NewPayment(nullptr, grid, 1, 0));
  // Id 6 is given though no row shows 5, so the new id is not taken from the shown rows.
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 3, 4, 6}));
  EXPECT_EQ(Cells().Row(), RowOf(6));
  EXPECT_EQ(Cell(6, 1), "00003");
  EXPECT_EQ(Cell(6, 3), "100.00");
  EXPECT_EQ(probe.saved, (std::vector<IdPair>{{6, 1}}));
  EXPECT_DOUBLE_EQ(PaidTotal(1), 430);
  EXPECT_NE(DataFile("Payments.ccf").find("6;;1;;100.00;15.01.2026;31.12.2026;;1;00003;10.03.2026;"),
            std::string::npos);

  Show(TableContracts);
  // From the contracts register the bill is still stored, with id 7, but no row is added to that
  // grid.
  EXPECT_TRUE(NewPayment(nullptr, grid, 4, 0));
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 1, 6, 4})) << "no bill row in the contracts register";
  EXPECT_EQ(probe.saved.back(), IdPair(7, 4));
  // After an accepted dialog the work data goes to the save callback, not to the free one.
  EXPECT_EQ(probe.freed, 0);
}

TEST_F(PaymentCommands, EditStoresTheBillAndBothContractsPaidTotals) {
  // The dialog moves bill 2 from contract 1 to contract 4 and raises its sum from 250 to 300.
  probe.edit = [](Payment& bill) {
    bill.ContractId = 4;
    bill.Sum = 300;
  };
  Show(TablePayments);
  Select(2);
  EditSelectedPayment(nullptr, grid);
  ASSERT_EQ(probe.given.size(), 1u);
  EXPECT_EQ(Copied(probe.given[0].Sum), 250);
  // Edit gives no contractor or contract preset.
  EXPECT_EQ(probe.presets[0], IdPair(0, 0));
  EXPECT_EQ(Cell(2, 3), "300.00");
  EXPECT_EQ(Cell(2, 4), "00003/05.03.2026");
  EXPECT_EQ(probe.saved, (std::vector<IdPair>{{2, 4}}));
  EXPECT_DOUBLE_EQ(PaidTotal(4), 420.50);
  // The old contract loses the bill's old 250: 330 − 250 = 80.
  EXPECT_DOUBLE_EQ(PaidTotal(1), 80) << "the bill no longer counts for its old contract";
  EXPECT_NE(DataFile("Payments.ccf").find("2;;4;02.02.2026;300.00;"), std::string::npos);
}

TEST_F(PaymentCommands, DeletingABillTakesItsComputedSums) {
  Show(TablePayments);
  Select(3);
  DeleteCancelledThenConfirmed([this] { DeleteSelectedPayment(nullptr, grid); },
                               {"Payments.ccf", "MonthBillsSums.ccf"},
                               {"Данните за избраната сметка ще бъдат изтрити.", "Искате ли да продължите?"});
  // Bill 3's lines leave both files, and contract 4's paid total falls to 0.
  EXPECT_EQ(DataFile("Payments.ccf"), FixtureWithout("Payments.ccf", {"3;"}));
  EXPECT_EQ(DataFile("MonthBillsSums.ccf"), FixtureWithout("MonthBillsSums.ccf", {"3;"}));
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4}));
  EXPECT_DOUBLE_EQ(PaidTotal(4), 0);
}

TEST_F(PaymentCommands, WithoutTheBillDialogNothingOpens) {
  // Without a free callback the bill dialog counts as missing: New returns false and Edit opens
  // nothing.
  RegisterDialogOpeners.bill.freeWorkData = nullptr;
  Show(TablePayments);
  Select(2);
  EXPECT_FALSE(NewPayment(nullptr, grid, 1, 0));
  EditSelectedPayment(nullptr, grid);
  EXPECT_TRUE(probe.given.empty());
}

}  // namespace
