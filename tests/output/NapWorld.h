#pragma once
// The tables declaration No 1 is generated and written from: assignor 1
// Алфа ООД, contractors 1 Иван Петров Иванов and 2 Мария Колева, a carrier
// of assignor 1, and paid bills of 2023, 2024 and 2025 (leva, 25 %
// expenses, so a bill of 2000 has an insurable income of 1500). Today is
// 15.06.2025, 10:00.
//
//   bill 1  contractor 1, 10..20.03.2023, 2000  (before the first year)
//   bill 2  contractor 1, 10..20.03.2024, 2000
//   bill 3  contractor 2, 20.01..15.03.2025, 8000: January with a period
//           that runs on, February covered whole, March with slot 0/15
//   bill 4  contractor 2, 20..31.03.2025, 2000: March's second period

#include <cstring>
#include <string>

#include "core/Calendar.h"
#include "core/NapHistory.h"
#include "core/StoreTestSupport.h"

inline RecordDate NapDate(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

class NapWorld : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateCitizensTable();
    CreateEmployersTable();
    CreateOfficialsTable();
    CreateContractsTable();
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    CreateCitizensIncomeTable();
    CreateFixedSumsTable();
    CreateCalendarTable();
    CreateNapHistoryTable();
    AddStatutorySums(NapDate(1, 1, 2023), 780, 3400);
    AddStatutorySums(NapDate(1, 1, 2024), 933, 3750);
    AddStatutorySums(NapDate(1, 1, 2025), 1077, 4130);
    Employer employer{.Id = 1};
    SetField(employer.Name, "Алфа ООД");
    SetField(employer.Bulstat, "123456789");
    ASSERT_EQ(InsertEmployer(*EmployersTable, employer), 1);
    AddCitizen(1, "Иван Петров Иванов", "7501011234");
    AddCitizen(2, "Мария Колева", "8002021234");
    Official carrier{.Id = 1, .EmployerId = 1, .IsCarrier = 1};
    SetField(carrier.Name, "Петър Петров");
    SetField(carrier.Address, "ул. Роза 5");
    SetField(carrier.Municipality, "Столична");
    SetField(carrier.Region, "София");
    SetField(carrier.IdCardNumber, "645123456");
    carrier.IdCardDate = NapDate(3, 4, 2020);
    SetField(carrier.IdCardIssuer, "МВР София");
    SetField(carrier.Egn, "7001011234");
    ASSERT_EQ(InsertOfficial(*OfficialsTable, carrier), 1);
    ASSERT_EQ(InsertContract(*ContractsTable, Contract{.Id = 1, .Date = NapDate(2, 1, 2023), .CitizenId = 1,
                                                       .EmployerId = 1}),
              1);
    ASSERT_EQ(InsertContract(*ContractsTable, Contract{.Id = 2, .Date = NapDate(2, 1, 2025), .CitizenId = 2,
                                                       .EmployerId = 1}),
              1);
    AddBill(1, 1, 2000, NapDate(10, 3, 2023), NapDate(20, 3, 2023));
    AddBill(2, 1, 2000, NapDate(10, 3, 2024), NapDate(20, 3, 2024));
    AddBill(3, 2, 8000, NapDate(20, 1, 2025), NapDate(15, 3, 2025));
    AddBill(4, 2, 2000, NapDate(20, 3, 2025), NapDate(31, 3, 2025));
  }

  template <std::size_t N>
  static void SetField(char (&field)[N], const char* utf8) {
    const std::string text = Cp(utf8);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
  }

  // A bill paid on its last day, with the expenses rate given.
  static void AddBill(uint32_t id, uint32_t contractId, double sum, RecordDate from, RecordDate to,
                      double expensesRate = 25) {
    Payment bill{.Id = id, .ContractId = contractId, .PaymentDate = to, .Sum = sum, .Paid = 1, .PeriodFrom = from,
                 .PeriodTo = to, .HasBill = 1, .BillDate = to, .InsuredKind = 14};
    const double rates[PaymentRateCount] = {expensesRate, 10, 0, 0, 0, 0, 8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};
    std::memcpy(bill.Rates, rates, sizeof rates);
    ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
  }
  static void AddCitizen(uint32_t id, const char* name, const char* number) {
    Citizen citizen{.Id = id};
    SetField(citizen.Name, name);
    SetField(citizen.PersonalNumber, number);
    ASSERT_EQ(InsertCitizen(*CitizensTable, citizen), 1);
  }

 private:
  static void AddStatutorySums(RecordDate validFrom, double minimumWage, double maxInsurableIncome) {
    const FixedSums sums{.ValidFrom = validFrom, .MinimumWage = minimumWage, .MaxInsurableIncome = maxInsurableIncome};
    ASSERT_EQ(InsertFixedSums(*FixedSumsTable, sums), 1);
  }
};
