#pragma once
// What the register tests share: loaded tables built record by record in a
// program folder of the test's own, and the program's changeable column
// tables given back as they were when a test ends.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"
#include "core/TableStore.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/registers/ColumnTables.h"

namespace register_test {

inline RecordDate Date(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  field[text.copy(field, N - 1)] = '\0';
}

// The changeable column tables as the test found them, put back when it
// ends: the layouts a test loads or chooses never reach the next test.
class ScopedColumnTables {
 public:
  ScopedColumnTables() {
    for (std::size_t i = 0; i < Tables.size(); ++i)
      saved_[i].assign(Tables[i], Tables[i] + CountColumnDescriptors(Tables[i]));
  }
  ~ScopedColumnTables() {
    for (std::size_t i = 0; i < Tables.size(); ++i)
      for (std::size_t entry = 0; entry < saved_[i].size(); ++entry) Tables[i][entry] = saved_[i][entry];
  }
  ScopedColumnTables(const ScopedColumnTables&) = delete;
  ScopedColumnTables& operator=(const ScopedColumnTables&) = delete;

 private:
  static inline const std::array<ColumnDescriptor*, 5> Tables = {ContractColumns, CitizenColumns, PaymentColumns,
                                                                 EmployerColumns, OfficialColumns};
  std::array<std::vector<ColumnDescriptor>, 5> saved_;
};

// Empty contracts, bills, assignors and banks tables; the test adds the
// records it needs.
class RegisterTables : public testing::Test {
 protected:
  void SetUp() override {
    CreateEmployersTable();
    CreateContractsTable();
    CreatePaymentsTable();
    CreateBanksTable();
  }
  void TearDown() override { FreeAllTables(); }

  static void AddEmployer(uint32_t id, const char* utf8Name, bool deleted = false) {
    Employer employer{};
    employer.Id = id;
    employer.Deleted = deleted ? 1 : 0;
    SetText(employer.Name, Cp(utf8Name));
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
  }
  static void AddContract(uint32_t id, uint32_t employerId, RecordDate date, bool deleted = false) {
    Contract contract{};
    contract.Id = id;
    contract.EmployerId = employerId;
    contract.Date = date;
    contract.Deleted = deleted ? 1 : 0;
    SetText(contract.Number, std::to_string(id));
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
  }
  static void AddBill(uint32_t id, uint32_t contractId, RecordDate billDate, bool deleted = false) {
    Payment bill{};
    bill.Id = id;
    bill.ContractId = contractId;
    bill.HasBill = 1;
    bill.BillDate = billDate;
    bill.Deleted = deleted ? 1 : 0;
    SetText(bill.BillNumber, std::to_string(id));
    ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
  }
  static void AddBank(uint32_t id, const char* utf8Name, const char* bic, bool deleted = false) {
    Bank bank{};
    bank.Id = id;
    bank.Deleted = deleted ? 1 : 0;
    SetText(bank.Name, Cp(utf8Name));
    SetText(bank.Bic, bic);
    ASSERT_EQ(InsertBank(*BanksTable, bank), 1);
  }

  TestFolder folder_;
};

}  // namespace register_test
