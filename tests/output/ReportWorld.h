#pragma once
// The loaded tables the report tests read: two assignors, four contractors
// identified in each of the four ways, six contracts and bills whose
// computed sums are stored (so a report shows exactly the sums given here).
// Today is 15.03.2026; the filter starts as the program starts it.
//
// Contractors: 1 Иван Петров Иванов (EGN), 2 Мария Георгиева Колева (LNCh),
// 3 John Smith (foreign number), 4 Стройинвест ЕООД (EIK).
// Contracts: 1 Иван for Алфа (307), 2 Мария for Алфа (302), 3 Иван for
// Бета (307), 4 Мария for Алфа (401), 5 John Smith for Алфа (307),
// 6 Стройинвест for Алфа (307).
//
// The standard bills, in leva before 2026 and in euro from then on, all at
// expenses 25 %, tax 10 %, pension 8.22 / 6.58, DZPO 2.8 / 2.2, health
// 4.8 / 3.2 (assignor / contractor); bill 2 also pays illness 2.1 / 1.4 and
// unemployment 0.6 / 0.4:
//   1  contract 1, bill 00001 of 20.01.2025, paid 20.01.2025, 1000.00 BGN
//   2  contract 2, bill 00002 of 15.05.2025, paid 15.05.2025,  500.00 BGN
//   3  contract 3, bill 00001 of 15.12.2025, paid 15.12.2025, 2000.00 BGN
//      (last quarter: no tax)
//   4  contract 1, bill 00003 of 10.02.2026, paid 12.02.2026,  800.00 EUR
//   5  contract 2, bill 00004 of 20.02.2026, unpaid,           300.00 EUR
//   6  contract 1, bill 00005 of 25.01.2025, paid, deleted,    100.00 BGN

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "core/DataPaths.h"
#include "core/Records.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/ReportData.h"
#include "output/ReportFilter.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"

// The text into a fixed record field, zero-filled after it.
template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
  ASSERT_LT(text.size(), N);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

inline RecordDate Day(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

// Rates of the standard bills.
constexpr double StandardRates[PaymentRateCount] = {25, 10, 0, 0, 0, 0, 8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};

// A bill built field by field.
class BillOf {
 public:
  BillOf(uint32_t id, uint32_t contractId, const char* number, RecordDate billDate, double sum) {
    bill_.Id = id;
    bill_.ContractId = contractId;
    bill_.HasBill = 1;
    SetText(bill_.BillNumber, number);
    bill_.BillDate = billDate;
    bill_.Sum = sum;
    bill_.InsuredKind = 14;
    std::memcpy(bill_.Rates, StandardRates, sizeof StandardRates);
  }
  BillOf& PaidOn(RecordDate date) {
    bill_.Paid = 1;
    bill_.PaymentDate = date;
    return *this;
  }
  BillOf& Deleted() {
    bill_.Deleted = 1;
    return *this;
  }
  BillOf& Kind(uint16_t kind) {
    bill_.InsuredKind = kind;
    return *this;
  }
  BillOf& Rate(PaymentRate index, double value) {
    bill_.Rates[index] = value;
    return *this;
  }
  operator Payment() const { return bill_; }

 private:
  Payment bill_{};
};

class ReportWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLocalTimeForTests(platform::LocalDateTime{2026, 3, 15, 10});
    InitDataFolder();
    std::filesystem::create_directories(DataFolder);
    CreateCitizensTable();
    CreateEmployersTable();
    CreateContractsTable();
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    AddEmployer(1, "Алфа ООД");
    AddEmployer(2, "Бета ЕООД");
    AddCitizen(1, "Иван Петров Иванов", IdentifierEgn, "7501011234");
    AddCitizen(2, "Мария Георгиева Колева", IdentifierLnch, "1000000001");
    AddCitizen(3, "John Smith", IdentifierForeigner, "X1234567");
    AddCitizen(4, "Стройинвест ЕООД", IdentifierEik, "123456789");
    AddContract(1, "00001", Day(2, 1, 2025), 1, 1, 307);
    AddContract(2, "00002", Day(3, 1, 2025), 2, 1, 302);
    AddContract(3, "00001", Day(5, 1, 2025), 1, 2, 307);
    AddContract(4, "00003", Day(6, 1, 2025), 2, 1, 401);
    AddContract(5, "00004", Day(7, 1, 2025), 3, 1, 307);
    AddContract(6, "00005", Day(8, 1, 2025), 4, 1, 307);
    ReportFilter = ReportFilterState{};
  }

  void TearDown() override {
    FreeReportData();
    ReportFilter = ReportFilterState{};
    FreeAllTables();
    platform::SetLocalTimeForTests(std::nullopt);
  }

  // The bill with its stored total row holding the sums.
  static void AddBill(const Payment& bill, BillSums sums) {
    ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
    MonthBillSums total{};
    total.BillId = bill.Id;
    sums.BillId = bill.Id;
    total.Sums = sums;
    ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, total), 1);
  }

  // clang-format off
  static void AddStandardBills() {
    AddBill(BillOf(1, 1, "00001", Day(20, 1, 2025), 1000).PaidOn(Day(20, 1, 2025)),
            {.Gross = 1000, .Expenses = 250, .Taxable = 750, .TaxablePart = 750, .InsurableIncome = 750,
             .DooTotal = 49.35, .Pension = 49.35, .Dzpo = 16.50, .Health = 24.00, .ContributionsTotal = 89.85,
             .TaxBase = 660.15, .AdvanceTax = 66.02, .ToReceive = 844.13, .EmployerDooTotal = 61.65,
             .EmployerPension = 61.65, .EmployerDzpo = 21.00, .EmployerHealth = 36.00});
    AddBill(BillOf(2, 2, "00002", Day(15, 5, 2025), 500).PaidOn(Day(15, 5, 2025))
                .Rate(RateEmployerIllness, 2.1).Rate(RateIllness, 1.4)
                .Rate(RateEmployerUnemployment, 0.6).Rate(RateUnemployment, 0.4),
            {.Gross = 500, .Expenses = 125, .Taxable = 375, .TaxablePart = 375, .InsurableIncome = 375,
             .DooTotal = 31.43, .Pension = 24.68, .Illness = 5.25, .Unemployment = 1.50, .Dzpo = 8.25,
             .Health = 12.00, .ContributionsTotal = 51.68, .TaxBase = 323.32, .AdvanceTax = 32.33,
             .ToReceive = 416.01, .EmployerDooTotal = 40.96, .EmployerPension = 30.83, .EmployerIllness = 7.88,
             .EmployerUnemployment = 2.25, .EmployerDzpo = 10.50, .EmployerHealth = 18.00});
    AddBill(BillOf(3, 3, "00001", Day(15, 12, 2025), 2000).PaidOn(Day(15, 12, 2025)),
            {.Gross = 2000, .Expenses = 500, .Taxable = 1500, .TaxablePart = 1500, .InsurableIncome = 1500,
             .DooTotal = 98.70, .Pension = 98.70, .Dzpo = 33.00, .Health = 48.00, .ContributionsTotal = 179.70,
             .ToReceive = 1820.30, .EmployerDooTotal = 123.30, .EmployerPension = 123.30, .EmployerDzpo = 42.00,
             .EmployerHealth = 72.00});
    AddBill(BillOf(4, 1, "00003", Day(10, 2, 2026), 800).PaidOn(Day(12, 2, 2026)),
            {.Gross = 800, .Expenses = 200, .Taxable = 600, .TaxablePart = 600, .InsurableIncome = 600,
             .DooTotal = 39.48, .Pension = 39.48, .Dzpo = 13.20, .Health = 19.20, .ContributionsTotal = 71.88,
             .TaxBase = 528.12, .AdvanceTax = 52.81, .ToReceive = 675.31, .EmployerDooTotal = 49.32,
             .EmployerPension = 49.32, .EmployerDzpo = 16.80, .EmployerHealth = 28.80});
    AddBill(BillOf(5, 2, "00004", Day(20, 2, 2026), 300).Kind(0),
            {.Gross = 300, .Expenses = 75, .Taxable = 225, .TaxablePart = 225, .InsurableIncome = 225,
             .DooTotal = 14.81, .Pension = 14.81, .Dzpo = 4.95, .Health = 7.20, .ContributionsTotal = 26.96,
             .TaxBase = 198.04, .AdvanceTax = 19.80, .ToReceive = 253.24, .EmployerDooTotal = 18.50,
             .EmployerPension = 18.50, .EmployerDzpo = 6.30, .EmployerHealth = 10.80});
    AddBill(BillOf(6, 1, "00005", Day(25, 1, 2025), 100).PaidOn(Day(25, 1, 2025)).Deleted(),
            {.Gross = 100, .Expenses = 25, .Taxable = 75, .TaxablePart = 75, .InsurableIncome = 75});
  }
  // clang-format on

  static void SetPeriod(RecordDate from, RecordDate to) {
    ReportFilter.FromDate = from;
    ReportFilter.ToDate = to;
  }

 private:
  static void AddEmployer(uint32_t id, const char* name) {
    Employer employer{};
    employer.Id = id;
    SetText(employer.Name, Cp(name));
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
  }
  static void AddCitizen(uint32_t id, const char* name, IdentifierKind kind, const char* number) {
    Citizen citizen{};
    citizen.Id = id;
    SetText(citizen.Name, Cp(name));
    citizen.IdentifierKind = kind;
    SetText(citizen.PersonalNumber, number);
    ASSERT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  }
  static void AddContract(uint32_t id, const char* number, RecordDate date, uint32_t citizenId, uint32_t employerId,
                          uint16_t incomeCode) {
    Contract contract{};
    contract.Id = id;
    SetText(contract.Number, number);
    contract.Date = date;
    contract.CitizenId = citizenId;
    contract.EmployerId = employerId;
    contract.IncomeCode = incomeCode;
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
  }

  TestFolder folder_;
};
