#pragma once
// The loaded tables behind the bank file tests, in a program folder of the
// test's own, today being 05.03.2025.
//
// Assignor 1 pays from BG45SOMB91301012345678. Contractors:
//   1 Георги Петров Иванов, 7501014527, bank 3 (UNCRBGSF), BG80UNCR70001520345678
//   2 a name of 40 letters, 8203154561, bank 8 (CECBBGSF), BG18CECB97901012345678
//   3 Мария Стоянова: no bank
//   4 Петър Колев: an IBAN of 21 characters
//   5 Иван Димитров, 6905124417, bank 11 (RZBBBGSF), BG27RZBB91551012345678
// Contract n names contractor n (contract 6 none, contract 7 a missing one).
// Bills, with the amount to receive of their stored sums:
//   1 contract 1, paid 20.02.2025,  411.80 BGN, marked
//   2 contract 2, paid 21.02.2025, 1234.56 BGN, marked
//   3 contract 3, marked              4 contract 4, marked
//   5 contract 5, paid 20.02.2025,    0.00 BGN, marked
//   6 contract 1, paid 25.02.2025,   88.20 BGN, not marked
//   7 contract 6, marked
//   8 contract 5, paid 02.01.2026,  150.00 EUR, marked

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/DataPaths.h"
#include "core/TableIndex.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/BankFile.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"

namespace bankfile_test {

inline RecordDate Date(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  field[text.copy(field, N - 1)] = '\0';
}

const std::string PayerIban = "BG45SOMB91301012345678";
const std::string Reason = Cp("Хонорар по граждански договор за февруари 2025");
const std::string EmployerName = Cp("Народно читалище \"Светлина-1926\" гр. Враца");
const std::string LongName = Cp("Ана-Мария Константинова Христова-Петкова");

class BankTables : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 3, 5, 10});
    InitDataFolder();
    std::filesystem::create_directories(DataFolder);
    CreateBanksTable();
    CreateEmployersTable();
    CreateCitizensTable();
    CreateContractsTable();
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    CreateCitizensIncomeTable();
    AddBank(1, "ОБЩИНСКА БАНКА", "SOMBBGSF");
    AddBank(3, "УНИКРЕДИТ БУЛБАНК", "UNCRBGSF");
    AddBank(8, "ЦЕНТРАЛНА КООПЕРАТИВНА БАНКА", "CECBBGSF");
    AddBank(11, "РАЙФАЙЗЕН БАНК", "RZBBBGSF");
    Employer employer{};
    employer.Id = 1;
    SetText(employer.Name, EmployerName);
    SetText(employer.Bulstat, "121234567");
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
    AddContractor(1, Cp("Георги Петров Иванов"), "7501014527", 3, "BG80UNCR70001520345678");
    AddContractor(2, LongName, "8203154561", 8, "BG18CECB97901012345678");
    AddContractor(3, Cp("Мария Стоянова"), "7012123456", 0, "BG80UNCR70001520345679");
    AddContractor(4, Cp("Петър Колев"), "7112123456", 11, "BG27RZBB9155101234567");
    AddContractor(5, Cp("Иван Димитров"), "6905124417", 11, "BG27RZBB91551012345678");
    for (uint32_t id = 1; id <= 7; ++id) AddContractOf(id, id <= 5 ? id : id == 7 ? 9 : 0);
    AddBill(1, 1, Date(20, 2, 2025), Date(1, 2, 2025), Date(15, 2, 2025), 411.80, true);
    AddBill(2, 2, Date(21, 2, 2025), Date(1, 1, 2025), Date(31, 1, 2025), 1234.56, true);
    AddBill(3, 3, Date(20, 2, 2025), Date(1, 2, 2025), Date(28, 2, 2025), 300.00, true);
    AddBill(4, 4, Date(20, 2, 2025), Date(1, 2, 2025), Date(28, 2, 2025), 300.00, true);
    AddBill(5, 5, Date(20, 2, 2025), Date(1, 2, 2025), Date(28, 2, 2025), 0.00, true);
    AddBill(6, 1, Date(25, 2, 2025), Date(16, 2, 2025), Date(28, 2, 2025), 88.20, false);
    AddBill(7, 6, Date(20, 2, 2025), Date(1, 2, 2025), Date(28, 2, 2025), 300.00, true);
    AddBill(8, 5, Date(2, 1, 2026), Date(1, 12, 2025), Date(31, 12, 2025), 150.00, true);
  }
  void TearDown() override {
    FreeAllTables();
    platform::SetLocalTimeForTests(std::nullopt);
  }

  static void SetBudgetOrders(bool budget) {
    const int32_t position = IndexOfId(BanksTable.get(), 1);
    BanksData[position].PaymentOrderKind = budget ? PaymentOrderBudget : PaymentOrderCreditTransfer;
  }

  // The bill's bank-file mark in the loaded table; -1 when it is missing.
  static int MarkOf(uint32_t billId) {
    const int32_t position = IndexOfId(PaymentsTable.get(), billId);
    return position < 0 ? -1 : PaymentsData[position].IncludeInBankFile;
  }

  // A request of assignor 1 paid on the date, for bills 2, 3, 1, a missing
  // one, 4, 5, 7 and 6 in that order.
  static BankFileRequest RequestFor(uint32_t bankId, const std::string& payerBic, RecordDate date = Date(5, 3, 2025)) {
    BankFileRequest request;
    request.employerId = 1;
    request.bankId = bankId;
    request.day = date.Day;
    request.month = date.Month;
    request.year = date.Year;
    request.payerBic = payerBic;
    request.payerIban = PayerIban;
    request.payerName = EmployerName;
    request.reason = Reason;
    request.billIds = {2, 3, 1, 99, 4, 5, 7, 6};
    return request;
  }

  TestFolder folder_;

  // The bill and its stored total row, whose amount to receive it pays.
  static void AddBill(uint32_t id, uint32_t contractId, RecordDate paid, RecordDate from, RecordDate to,
                      double toReceive, bool marked) {
    Payment bill{};
    bill.Id = id;
    bill.ContractId = contractId;
    bill.Paid = 1;
    bill.PaymentDate = paid;
    bill.PeriodFrom = from;
    bill.PeriodTo = to;
    bill.Sum = toReceive;
    bill.IncludeInBankFile = marked ? 1 : 0;
    ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
    MonthBillSums total{};
    total.BillId = id;
    total.Sums.BillId = id;
    total.Sums.Gross = toReceive;
    total.Sums.ToReceive = toReceive;
    ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, total), 1);
  }

 private:
  static void AddBank(uint32_t id, const char* utf8Name, const char* bic) {
    Bank bank{};
    bank.Id = id;
    SetText(bank.Name, Cp(utf8Name));
    SetText(bank.Bic, bic);
    ASSERT_EQ(InsertBank(*BanksTable, bank), 1);
  }
  static void AddContractor(uint32_t id, const std::string& name, const char* egn, uint32_t bankId,
                            const char* iban) {
    Citizen citizen{};
    citizen.Id = id;
    SetText(citizen.Name, name);
    SetText(citizen.PersonalNumber, egn);
    citizen.BankId = bankId;
    SetText(citizen.Iban, iban);
    ASSERT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  }
  static void AddContractOf(uint32_t id, uint32_t citizenId) {
    Contract contract{};
    contract.Id = id;
    contract.EmployerId = 1;
    contract.CitizenId = citizenId;
    contract.Date = Date(10, 1, 2025);
    SetText(contract.Number, "0000" + std::to_string(id));
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
  }
};

// The same tables with the assignors' bank accounts and more assignors and
// bills, for what the bank file dialog offers:
//   assignor 1 has accounts at bank 11 (BG27RZBB91551012345670 and
//   BG27RZBB91551012340001), bank 8 (BG18CECB97901012345671) and bank 42,
//   which Banks.ccf lacks; assignor 2 one at bank 42 only, with a paid bill
//   of its own; assignor 3 is deleted.
// More bills of assignor 1: 9 paid in cash, 10 deleted, 11 unpaid, all
// marked; 12 numbered 00012 of 20.02.2025, paid on 01.02.2025, and 13 paid
// on 28.02.2025, both marked; 14 paid on 01.03.2025.
class BankAccountTables : public BankTables {
 protected:
  void SetUp() override {
    BankTables::SetUp();
    CreateBankAccountsTable();
    AddAccount(1, 11, "BG27RZBB91551012345670");
    AddAccount(1, 8, "BG18CECB97901012345671");
    AddAccount(1, 42, "BG00XXXX00000000000001");
    AddAccount(1, 11, "BG27RZBB91551012340001");
    AddAccount(2, 42, "BG00XXXX00000000000002");
    AddEmployer(2, "Сдружение \"Родолюбец\"", false);
    AddEmployer(3, "Закрито дружество", true);
    Contract contract{};
    contract.Id = 8;
    contract.EmployerId = 2;
    contract.CitizenId = 1;
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
    const RecordDate from = Date(1, 2, 2025), to = Date(28, 2, 2025);
    AddBill(9, 1, Date(20, 2, 2025), from, to, 50.00, true);
    PaymentsData[PaymentsCount - 1].PaidInCash = 1;
    AddBill(10, 1, Date(20, 2, 2025), from, to, 50.00, true);
    PaymentsData[PaymentsCount - 1].Deleted = 1;
    AddBill(11, 1, Date(20, 2, 2025), from, to, 50.00, true);
    PaymentsData[PaymentsCount - 1].Paid = 0;
    PaymentsData[PaymentsCount - 1].PaymentDate = {};
    AddBill(12, 1, Date(1, 2, 2025), from, to, 20.00, true);
    SetText(PaymentsData[PaymentsCount - 1].BillNumber, "00012");
    PaymentsData[PaymentsCount - 1].BillDate = Date(20, 2, 2025);
    AddBill(13, 1, Date(28, 2, 2025), from, to, 30.00, true);
    AddBill(14, 1, Date(1, 3, 2025), from, to, 40.00, true);
    AddBill(15, 8, Date(20, 2, 2025), from, to, 60.00, true);
  }

 private:
  static void AddAccount(uint32_t employerId, uint32_t bankId, const char* iban) {
    BankAccount account{};
    account.EmployerId = employerId;
    account.BankId = bankId;
    SetText(account.Iban, iban);
    ASSERT_EQ(InsertBankAccount(*BankAccountsTable, account), 1);
  }
  static void AddEmployer(uint32_t id, const char* utf8Name, bool deleted) {
    Employer employer{};
    employer.Id = id;
    employer.Deleted = deleted ? 1 : 0;
    SetText(employer.Name, Cp(utf8Name));
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
  }
};

}  // namespace bankfile_test
