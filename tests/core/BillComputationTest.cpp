#include "core/BillComputation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

#include "core/Calendar.h"
#include "core/DataPaths.h"
#include "core/PackedFields.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "support/PackedValue.h"
#include "support/TestFolder.h"

// Expected values are worked out by hand. Percentages round half up to the
// cent; the monthly shares and every conversion inside the computation are
// not rounded. The statutory sums in force in the fixture:
//   from 01.01.2024: minimum wage  933.00 BGN, maximum insurable income 3750.00 BGN
//   from 01.01.2025: minimum wage 1077.00 BGN, maximum insurable income 4130.00 BGN
//   from 01.01.2026: minimum wage  620.20 EUR, maximum insurable income 2352.00 EUR
// Contractor 1 has contracts 1 and 2, contractor 2 has contract 3. Today is
// 10.02.2026.

namespace {

RecordDate Date(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

// Civil-contract rates of a contractor born after 1959: expenses 25 %, tax
// 10 %; pension 8.22 / 6.58, DZPO 2.8 / 2.2, health 4.8 / 3.2 (assignor /
// contractor); no illness or unemployment. Deduction for reduced capacity 7920.
constexpr double StandardRates[PaymentRateCount] = {25, 10, 933, 933, 3750, 7920, 8.22, 6.58,
                                                    0,  0,  0,   0,   2.8,  2.2,  4.8,  3.2};
// The same with illness 2.1 / 1.4 and unemployment 0.6 / 0.4.
constexpr double AllFundsRates[PaymentRateCount] = {25,  10,  933, 933, 3750, 7920, 8.22, 6.58,
                                                    2.1, 1.4, 0.6, 0.4, 2.8,  2.2,  4.8,  3.2};

// A bill of contract 1 with the standard rates, built field by field.
class BillOf {
 public:
  BillOf(double sum, RecordDate from, RecordDate to) {
    bill_.ContractId = 1;
    bill_.Sum = sum;
    bill_.PeriodFrom = from;
    bill_.PeriodTo = to;
    std::memcpy(bill_.Rates, StandardRates, sizeof StandardRates);
  }
  BillOf& Id(uint32_t id) {
    bill_.Id = id;
    return *this;
  }
  BillOf& OfContract(uint32_t contractId) {
    bill_.ContractId = contractId;
    return *this;
  }
  BillOf& PaidOn(RecordDate date) {
    bill_.Paid = 1;
    return Set(bill_.PaymentDate, date);
  }
  // Not paid, but dated as the bill dialog may hold it.
  BillOf& UnpaidWithDate(RecordDate date) { return Set(bill_.PaymentDate, date); }
  BillOf& Deleted() { return Set(bill_.Deleted, uint8_t(1)); }
  BillOf& BillDate(RecordDate date) {
    bill_.HasBill = 1;
    return Set(bill_.BillDate, date);
  }
  BillOf& Kind(uint16_t kind) {
    bill_.InsuredKind = kind;
    return *this;
  }
  BillOf& InsuredElsewhere() { return Set(bill_.InsuredElsewhere, uint8_t(1)); }
  BillOf& AtMaximum() { return Set(bill_.AtMaxInsurableIncome, uint8_t(1)); }
  BillOf& Pensioner() {
    std::memcpy(bill_.Rates, AllFundsRates, sizeof AllFundsRates);
    return Set(bill_.PensionerNoInsurance, uint8_t(1));
  }
  BillOf& ReducedCapacity(double otherIncomeYtd, double withheldYtd) {
    bill_.OtherIncomeYtd = otherIncomeYtd;
    bill_.WithheldYtd = withheldYtd;
    return Set(bill_.ReducedCapacity, uint8_t(1));
  }
  BillOf& NoExpenses() {
    bill_.Rates[RateExpenses] = 0.0;
    return *this;
  }
  BillOf& TaxLastQuarter() { return Set(bill_.TaxLastQuarter, uint8_t(1)); }
  operator Payment() const { return bill_; }

 private:
  // For the one-byte fields and dates only: the record is packed, and a
  // wider field may not be bound to the reference this takes.
  template <class Field, class Value>
  BillOf& Set(Field& field, Value value) {
    field = value;
    return *this;
  }
  Payment bill_{};
};

const RecordDate March1 = Date(1, 3, 2024);
const RecordDate March31 = Date(31, 3, 2024);

// One month of a bill as stored: its insurable income.
struct StoredMonth {
  int month;
  int year;
  double insurable;
};

// The loaded tables of one test, in a program folder of its own.
class BillTables {
 public:
  BillTables() {
    platform::SetLocalTimeForTests(platform::LocalDateTime{2026, 2, 10, 12});
    InitDataFolder();
    std::filesystem::create_directories(DataFolder);
    CreateContractsTable();
    CreateCitizensIncomeTable();
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    CreateFixedSumsTable();
    CreateCalendarTable();
    AddStatutorySums(Date(1, 1, 2024), 933, 3750);
    AddStatutorySums(Date(1, 1, 2025), 1077, 4130);
    AddStatutorySums(Date(1, 1, 2026), 620.20, 2352);
    AddContract(1, 1);
    AddContract(2, 1);
    AddContract(3, 2);
  }
  ~BillTables() {
    FreeAllTables();
    FreeCalendar();
    platform::SetLocalTimeForTests(std::nullopt);
  }
  BillTables(const BillTables&) = delete;
  BillTables& operator=(const BillTables&) = delete;

  // The bill and, when it has months, its stored rows: the total row first
  // (its insurable income the months' sum), then the months.
  void AddBill(const Payment& bill, std::initializer_list<StoredMonth> months = {}) {
    ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
    if (months.size() == 0) return;
    MonthBillSums total{};
    total.BillId = bill.Id;
    for (const StoredMonth& stored : months) total.Sums.InsurableIncome += stored.insurable;
    ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, total), 1);
    for (const StoredMonth& stored : months) {
      MonthBillSums row{};
      row.BillId = bill.Id;
      row.Month = uint8_t(stored.month);
      row.Year = uint16_t(stored.year);
      row.Sums.InsurableIncome = stored.insurable;
      ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, row), 1);
    }
  }

  void AddIncome(uint32_t citizenId, int month, int year, double amount) {
    ASSERT_EQ(
        InsertCitizenIncome(*CitizensIncomeTable, CitizenIncome{citizenId, uint8_t(month), uint16_t(year), amount}), 1);
  }

  static void AddStatutorySums(RecordDate validFrom, double minimumWage, double maxInsurableIncome) {
    FixedSums sums{};
    sums.ValidFrom = validFrom;
    sums.MinimumWage = minimumWage;
    sums.MaxInsurableIncome = maxInsurableIncome;
    ASSERT_EQ(InsertFixedSums(*FixedSumsTable, sums), 1);
  }

  static void MarkHoliday(int day, int month, int year) {
    CalendarMonth calendarMonth;
    GetCalendarMonth(month, year, calendarMonth);
    calendarMonth.DayTypes[day - 1] = DayOfficialHoliday;
    PutCalendarMonth(calendarMonth);
  }

 private:
  static void AddContract(uint32_t id, uint32_t citizenId) {
    Contract contract{};
    contract.Id = id;
    contract.CitizenId = citizenId;
    contract.Date = Date(2, 1, 2024);
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
  }

  TestFolder folder_;
};

class MonthRows {
 public:
  StructuredArray& Array() { return array_; }
  const MonthBillSums& operator[](int i) const { return data_[i]; }
  int32_t Count() const { return count_; }

 private:
  MonthBillSums* data_ = nullptr;
  int32_t count_ = 0;
  StructuredArray array_{&data_, &count_};
};

struct NamedAmount {
  const char* name;
  double BillSums::*field;
};

const NamedAmount BillAmounts[] = {
    {"Gross", &BillSums::Gross},
    {"Expenses", &BillSums::Expenses},
    {"Taxable", &BillSums::Taxable},
    {"TaxablePart", &BillSums::TaxablePart},
    {"InsurableIncome", &BillSums::InsurableIncome},
    {"DooTotal", &BillSums::DooTotal},
    {"Pension", &BillSums::Pension},
    {"Illness", &BillSums::Illness},
    {"Unemployment", &BillSums::Unemployment},
    {"Dzpo", &BillSums::Dzpo},
    {"Health", &BillSums::Health},
    {"ContributionsTotal", &BillSums::ContributionsTotal},
    {"TaxBase", &BillSums::TaxBase},
    {"AdvanceTax", &BillSums::AdvanceTax},
    {"ToReceive", &BillSums::ToReceive},
    {"EmployerDooTotal", &BillSums::EmployerDooTotal},
    {"EmployerPension", &BillSums::EmployerPension},
    {"EmployerIllness", &BillSums::EmployerIllness},
    {"EmployerUnemployment", &BillSums::EmployerUnemployment},
    {"EmployerDzpo", &BillSums::EmployerDzpo},
    {"EmployerHealth", &BillSums::EmployerHealth},
};

// Cents are what matters; the tolerance only absorbs the last bits of a
// double.
constexpr double Tolerance = 1e-7;

void ExpectSameSums(const BillSums& actual, const BillSums& expected) {
  EXPECT_EQ(Copied(actual.BillId), Copied(expected.BillId));
  for (const NamedAmount& amount : BillAmounts)
    EXPECT_NEAR(GetPackedField(actual, amount.field), GetPackedField(expected, amount.field), Tolerance)
        << amount.name;
}

void ExpectSameRow(const MonthBillSums& actual, const MonthBillSums& expected) {
  SCOPED_TRACE(testing::Message() << "month " << int(expected.Month) << "." << Copied(expected.Year));
  EXPECT_EQ(Copied(actual.BillId), Copied(expected.BillId));
  EXPECT_EQ(actual.Month, expected.Month);
  EXPECT_EQ(Copied(actual.Year), Copied(expected.Year));
  EXPECT_EQ(Copied(actual.WorkDays), Copied(expected.WorkDays));
  EXPECT_NEAR(actual.Share, expected.Share, Tolerance);
  EXPECT_NEAR(actual.OtherBillsIncome, expected.OtherBillsIncome, Tolerance);
  EXPECT_NEAR(actual.OtherSourcesIncome, expected.OtherSourcesIncome, Tolerance);
  ExpectSameSums(actual.Sums, expected.Sums);
}

MonthBillSums Row(uint32_t billId, int month, int year, int workDays, const BillSums& sums, double otherBills = 0,
                  double otherSources = 0) {
  MonthBillSums row{};
  row.BillId = billId;
  row.Month = uint8_t(month);
  row.Year = uint16_t(year);
  row.WorkDays = uint16_t(workDays);
  row.Share = sums.InsurableIncome;
  row.OtherBillsIncome = otherBills;
  row.OtherSourcesIncome = otherSources;
  row.Sums = sums;
  return row;
}

// A month row's contributions at the standard rates on a share; the
// percentages of each share are worked out beside it.
BillSums MonthOn(double share, double pension, double dzpo, double health, double employerPension, double employerDzpo,
                 double employerHealth) {
  return {.InsurableIncome = share,
          .DooTotal = pension,
          .Pension = pension,
          .Dzpo = dzpo,
          .Health = health,
          .EmployerDooTotal = employerPension,
          .EmployerPension = employerPension,
          .EmployerDzpo = employerDzpo,
          .EmployerHealth = employerHealth};
}

// 1500 x 6.58 % = 98.70, x 2.2 % = 33.00, x 3.2 % = 48.00;
// x 8.22 % = 123.30, x 2.8 % = 42.00, x 4.8 % = 72.00.
const BillSums MonthOn1500 = MonthOn(1500, 98.70, 33.00, 48.00, 123.30, 42.00, 72.00);
// 750 x 6.58 % = 49.35, x 2.2 % = 16.50, x 3.2 % = 24.00; x 8.22 % = 61.65, x 2.8 % = 21.00, x 4.8 % = 36.00.
const BillSums MonthOn750 = MonthOn(750, 49.35, 16.50, 24.00, 61.65, 21.00, 36.00);
// A month that carries no insurance.
const BillSums MonthOn0{};

// 1500 at all funds: illness 1.4 % = 21.00 / 2.1 % = 31.50, unemployment
// 0.4 % = 6.00 / 0.6 % = 9.00; DooTotal 98.70 + 21 + 6 = 125.70, assignor's
// 123.30 + 31.50 + 9 = 163.80.
const BillSums AllFundsMonthOn1500{.InsurableIncome = 1500,
                                   .DooTotal = 125.70,
                                   .Pension = 98.70,
                                   .Illness = 21.00,
                                   .Unemployment = 6.00,
                                   .Dzpo = 33.00,
                                   .Health = 48.00,
                                   .EmployerDooTotal = 163.80,
                                   .EmployerPension = 123.30,
                                   .EmployerIllness = 31.50,
                                   .EmployerUnemployment = 9.00,
                                   .EmployerDzpo = 42.00,
                                   .EmployerHealth = 72.00};

// The bill of 2000 for March 2024 (21 work days) at the standard rates:
// expenses 500, taxable 1500, contributions 98.70 + 33 + 48 = 179.70, tax
// base 1320.30, tax 132.03, to receive 2000 - 179.70 - 132.03 = 1688.27.
BillSums Bill2000(uint32_t billId) {
  return {.BillId = billId,
          .Gross = 2000,
          .Expenses = 500,
          .Taxable = 1500,
          .TaxablePart = 1500,
          .InsurableIncome = 1500,
          .DooTotal = 98.70,
          .Pension = 98.70,
          .Dzpo = 33.00,
          .Health = 48.00,
          .ContributionsTotal = 179.70,
          .TaxBase = 1320.30,
          .AdvanceTax = 132.03,
          .ToReceive = 1688.27,
          .EmployerDooTotal = 123.30,
          .EmployerPension = 123.30,
          .EmployerDzpo = 42.00,
          .EmployerHealth = 72.00};
}

// A bill of 4000 for 15.02.2024 - 10.04.2024 with an income of 200 in
// February 2024.
// Work days: 15..29 February 2024 11, March 21, 1..10 April 8, 40 in
// all; taxable 3000 is 75 a day: 825, 1575, 600. February reaches the
// minimum wage of 933 only with the first February income (200 + 825 =
// 1025; the second record of the month does not count), April does not
// (600). Insurable 825 + 1575 = 2400: 157.92, 52.80, 76.80 (total
// 287.52); 197.28, 67.20, 115.20. Tax base 3000 - 287.52 = 2712.48, tax
// 271.248 -> 271.25, to receive 4000 - 287.52 - 271.25 = 3441.23.
// February: 825 x 6.58 % = 54.285 -> 54.29, x 2.2 % = 18.15, x 3.2 % =
// 26.40; x 8.22 % = 67.815 -> 67.82, x 2.8 % = 23.10, x 4.8 % = 39.60.
// March: 1575 x 6.58 % = 103.635 -> 103.64, 34.65, 50.40; 129.465 ->
// 129.47, 44.10, 75.60.
BillSums Bill4000FebruaryToApril(uint32_t billId) {
  return {.BillId = billId,
          .Gross = 4000,
          .Expenses = 1000,
          .Taxable = 3000,
          .TaxablePart = 3000,
          .InsurableIncome = 2400,
          .DooTotal = 157.92,
          .Pension = 157.92,
          .Dzpo = 52.80,
          .Health = 76.80,
          .ContributionsTotal = 287.52,
          .TaxBase = 2712.48,
          .AdvanceTax = 271.25,
          .ToReceive = 3441.23,
          .EmployerDooTotal = 197.28,
          .EmployerPension = 197.28,
          .EmployerDzpo = 67.20,
          .EmployerHealth = 115.20};
}

// A bill of `gross` with taxable `taxable` that carries no insurance: tax
// 10 % of the taxable amount.
BillSums Uninsured(uint32_t billId, double gross, double taxable) {
  const double tax = taxable / 10;
  return {.BillId = billId,
          .Gross = gross,
          .Expenses = gross - taxable,
          .Taxable = taxable,
          .TaxablePart = taxable,
          .TaxBase = taxable,
          .AdvanceTax = tax,
          .ToReceive = gross - tax};
}

struct Scenario {
  const char* name;
  void (*arrange)(BillTables&);
  Payment bill;
  std::vector<CitizenIncome> incomes;
  BillSums expected;
  std::vector<MonthBillSums> rows;
};

void NoFixture(BillTables&) {}

}  // namespace

TEST(BillComputation, Scenarios) {
  const Scenario scenarios[] = {
      {"one month", NoFixture, BillOf(2000, March1, March31).Id(1).PaidOn(Date(5, 4, 2024)), {}, Bill2000(1),
       {Row(1, 3, 2024, 21, MonthOn1500)}},

      // 20 work days in March 2025 (3 March, a Monday, is a holiday) and 10
      // in 1..14 April: 4500 taxable splits 3000 : 1500.
      // Bill: 4500 x 6.58 % = 296.10, x 2.2 % = 99.00, x 3.2 % = 144.00 (total
      // 539.10); 369.90, 126.00, 216.00. Tax base 4500 - 539.10 = 3960.90, tax
      // 396.09, to receive 6000 - 539.10 - 396.09 = 5064.81.
      // March: 3000 x 6.58 % = 197.40, x 2.2 % = 66.00, x 3.2 % = 96.00;
      // x 8.22 % = 246.60, x 2.8 % = 84.00, x 4.8 % = 144.00.
      {"several months with a holiday", [](BillTables&) { BillTables::MarkHoliday(3, 3, 2025); },
       BillOf(6000, Date(1, 3, 2025), Date(14, 4, 2025)).Id(2).PaidOn(Date(15, 4, 2025)), {},
       {.BillId = 2, .Gross = 6000, .Expenses = 1500, .Taxable = 4500, .TaxablePart = 4500,
        .InsurableIncome = 4500, .DooTotal = 296.10, .Pension = 296.10, .Dzpo = 99.00, .Health = 144.00,
        .ContributionsTotal = 539.10, .TaxBase = 3960.90, .AdvanceTax = 396.09, .ToReceive = 5064.81,
        .EmployerDooTotal = 369.90, .EmployerPension = 369.90, .EmployerDzpo = 126.00, .EmployerHealth = 216.00},
       {Row(2, 3, 2025, 20, MonthOn(3000, 197.40, 66.00, 96.00, 246.60, 84.00, 144.00)),
        Row(2, 4, 2025, 10, MonthOn1500)}},

      // 21 + 22 work days in March and April 2024: 6000 taxable is 6000 / 43
      // a day, shared unrounded. March 2930.2326 x 6.58 % = 192.81, x 2.2 % =
      // 64.47, x 3.2 % = 93.77; x 8.22 % = 240.87, x 2.8 % = 82.05, x 4.8 % =
      // 140.65. April 3069.7674: 201.99, 67.53, 98.23; 252.33, 85.95, 147.35.
      // The bill: 6000 x 6.58 % = 394.80, x 2.2 % = 132.00, x 3.2 % = 192.00
      // (total 718.80); 493.20, 168.00, 288.00; tax base 5281.20, tax 528.12,
      // to receive 8000 - 718.80 - 528.12 = 6753.08.
      {"shares are not rounded", NoFixture,
       BillOf(8000, March1, Date(30, 4, 2024)).Id(15).PaidOn(Date(5, 5, 2024)), {},
       {.BillId = 15, .Gross = 8000, .Expenses = 2000, .Taxable = 6000, .TaxablePart = 6000,
        .InsurableIncome = 6000, .DooTotal = 394.80, .Pension = 394.80, .Dzpo = 132.00, .Health = 192.00,
        .ContributionsTotal = 718.80, .TaxBase = 5281.20, .AdvanceTax = 528.12, .ToReceive = 6753.08,
        .EmployerDooTotal = 493.20, .EmployerPension = 493.20, .EmployerDzpo = 168.00, .EmployerHealth = 288.00},
       {Row(15, 3, 2024, 21, MonthOn(6000.0 * 21 / 43, 192.81, 64.47, 93.77, 240.87, 82.05, 140.65)),
        Row(15, 4, 2024, 22, MonthOn(6000.0 * 22 / 43, 201.99, 67.53, 98.23, 252.33, 85.95, 147.35))}},

      // February reaches the minimum wage only with the first February income
      // (the second record of the month does not count), April does not.
      {"months below the minimum wage", NoFixture,
       BillOf(4000, Date(15, 2, 2024), Date(10, 4, 2024)).Id(3).PaidOn(Date(15, 4, 2024)),
       {{1, 2, 2024, 200}, {1, 2, 2024, 5000}, {1, 3, 2023, 9999}},
       Bill4000FebruaryToApril(3),
       {Row(3, 2, 2024, 11, MonthOn(825, 54.29, 18.15, 26.40, 67.82, 23.10, 39.60), 0, 200),
        Row(3, 3, 2024, 21, MonthOn(1575, 103.64, 34.65, 50.40, 129.47, 44.10, 75.60)),
        Row(3, 4, 2024, 8, MonthOn0)}},

      // 750 taxable stays below 933: nothing is insured; tax 75.
      {"every month below the minimum wage", NoFixture,
       BillOf(1000, March1, March31).Id(4).PaidOn(Date(5, 4, 2024)), {}, Uninsured(4, 1000, 750),
       {Row(4, 3, 2024, 21, MonthOn0)}},

      // Taxable 1244 - 311 = 933 reaches the minimum wage exactly. 933 x 6.58 %
      // = 61.39, x 2.2 % = 20.53, x 3.2 % = 29.86 (total 111.78); x 8.22 % =
      // 76.69, x 2.8 % = 26.12, x 4.8 % = 44.78. Tax base 821.22, tax 82.12, to
      // receive 1244 - 111.78 - 82.12 = 1050.10.
      {"a month exactly at the minimum wage", NoFixture,
       BillOf(1244, March1, March31).Id(13).PaidOn(Date(5, 4, 2024)), {},
       {.BillId = 13, .Gross = 1244, .Expenses = 311, .Taxable = 933, .TaxablePart = 933, .InsurableIncome = 933,
        .DooTotal = 61.39, .Pension = 61.39, .Dzpo = 20.53, .Health = 29.86, .ContributionsTotal = 111.78,
        .TaxBase = 821.22, .AdvanceTax = 82.12, .ToReceive = 1050.10, .EmployerDooTotal = 76.69,
        .EmployerPension = 76.69, .EmployerDzpo = 26.12, .EmployerHealth = 44.78},
       {Row(13, 3, 2024, 21, MonthOn(933, 61.39, 20.53, 29.86, 76.69, 26.12, 44.78))}},

      // Other income exactly at the maximum and no work day in the period (a
      // weekend): the cap is not passed, so no month was capped and the whole
      // taxable amount stays insured (insured elsewhere: no minimum wage).
      {"other income exactly at the maximum", NoFixture,
       BillOf(2000, Date(2, 3, 2024), Date(3, 3, 2024)).Id(14).PaidOn(Date(5, 4, 2024)).InsuredElsewhere(),
       {{1, 3, 2024, 3750}}, Bill2000(14), {Row(14, 3, 2024, 0, MonthOn0, 0, 3750)}},

      // An earlier bill of the contractor's other contract has 3000 insured
      // in March: 3000 + 1500 > 3750, so this bill insures 750. Tax base 1500 -
      // 89.85 = 1410.15, tax 141.015 -> 141.02, to receive 2000 - 89.85 -
      // 141.02 = 1769.13.
      {"maximum partly used by another bill",
       [](BillTables& tables) {
         tables.AddBill(BillOf(4000, March1, March31).Id(1).OfContract(2).PaidOn(Date(10, 3, 2024)),
                        {{3, 2024, 3000}});
       },
       BillOf(2000, March1, March31).Id(5).PaidOn(Date(20, 3, 2024)), {},
       {.BillId = 5, .Gross = 2000, .Expenses = 500, .Taxable = 1500, .TaxablePart = 1500, .InsurableIncome = 750,
        .DooTotal = 49.35, .Pension = 49.35, .Dzpo = 16.50, .Health = 24.00, .ContributionsTotal = 89.85,
        .TaxBase = 1410.15, .AdvanceTax = 141.02, .ToReceive = 1769.13, .EmployerDooTotal = 61.65,
        .EmployerPension = 61.65, .EmployerDzpo = 21.00, .EmployerHealth = 36.00},
       {Row(5, 3, 2024, 21, MonthOn750, 3000)}},

      // 3000 + 750 from two earlier bills reach the maximum: nothing is left.
      {"maximum reached by other bills",
       [](BillTables& tables) {
         tables.AddBill(BillOf(4000, March1, March31).Id(1).OfContract(2).PaidOn(Date(10, 3, 2024)),
                        {{3, 2024, 3000}});
         tables.AddBill(BillOf(1000, March1, March31).Id(3).PaidOn(Date(12, 3, 2024)), {{3, 2024, 750}});
       },
       BillOf(2000, March1, March31).Id(6).PaidOn(Date(20, 3, 2024)), {}, Uninsured(6, 2000, 1500),
       {Row(6, 3, 2024, 21, MonthOn0, 3750)}},

      // Paid in euro for December 2025, whose sums are in leva: taxable 600
      // EUR against the maximum 4130 BGN and the other income 3000 BGN, both
      // x 1 / 1.95583: the share is (4130 - 3000) / 1.95583 = 577.7598...
      // 577.7598 x 6.58 % = 38.02, x 2.2 % = 12.71, x 3.2 % = 18.49 (total
      // 69.22); x 8.22 % = 47.49, x 2.8 % = 16.18, x 4.8 % = 27.73. Tax base 600
      // - 69.22 = 530.78, tax 53.078 -> 53.08, to receive 800 - 69.22 - 53.08 =
      // 677.70. Work days: 23 weekdays less 24 and 25 December.
      {"euro bill for a leva month at the maximum",
       [](BillTables&) {
         BillTables::MarkHoliday(24, 12, 2025);
         BillTables::MarkHoliday(25, 12, 2025);
       },
       BillOf(800, Date(1, 12, 2025), Date(31, 12, 2025)).Id(7).PaidOn(Date(15, 1, 2026)),
       {{1, 12, 2025, 3000}},
       {.BillId = 7, .Gross = 800, .Expenses = 200, .Taxable = 600, .TaxablePart = 600,
        .InsurableIncome = 1130 / 1.95583, .DooTotal = 38.02, .Pension = 38.02, .Dzpo = 12.71, .Health = 18.49,
        .ContributionsTotal = 69.22, .TaxBase = 530.78, .AdvanceTax = 53.08, .ToReceive = 677.70,
        .EmployerDooTotal = 47.49, .EmployerPension = 47.49, .EmployerDzpo = 16.18, .EmployerHealth = 27.73},
       {Row(7, 12, 2025, 21, MonthOn(1130 / 1.95583, 38.02, 12.71, 18.49, 47.49, 16.18, 27.73), 0,
            3000 / 1.95583)}},

      // 600 EUR reaches December's minimum wage 1077 BGN = 550.66 EUR (not the
      // 620.20 EUR of 2026). 600 x 6.58 % = 39.48, x 2.2 % = 13.20, x 3.2 % =
      // 19.20 (total 71.88); 49.32, 16.80, 28.80. Tax base 528.12, tax 52.812
      // -> 52.81, to receive 800 - 71.88 - 52.81 = 675.31.
      {"euro bill for a leva month at the minimum wage", NoFixture,
       BillOf(800, Date(1, 12, 2025), Date(31, 12, 2025)).Id(8).PaidOn(Date(15, 1, 2026)), {},
       {.BillId = 8, .Gross = 800, .Expenses = 200, .Taxable = 600, .TaxablePart = 600, .InsurableIncome = 600,
        .DooTotal = 39.48, .Pension = 39.48, .Dzpo = 13.20, .Health = 19.20, .ContributionsTotal = 71.88,
        .TaxBase = 528.12, .AdvanceTax = 52.81, .ToReceive = 675.31, .EmployerDooTotal = 49.32,
        .EmployerPension = 49.32, .EmployerDzpo = 16.80, .EmployerHealth = 28.80},
       {Row(8, 12, 2025, 23, MonthOn(600, 39.48, 13.20, 19.20, 49.32, 16.80, 28.80))}},

      // No record of 2026: January 2026 (22 work days) takes the 2025
      // record's maximum 4130 BGN in euro unrounded, 4130 / 1.95583 =
      // 2111.6354693 (not 2111.64). Less 126 EUR of other income the share is
      // 1985.6354693: x 6.58 % = 130.65 (130.66 from 2111.64), x 2.2 % = 43.68,
      // x 3.2 % = 63.54 (total 237.87); x 8.22 % = 163.22, x 2.8 % = 55.60,
      // x 4.8 % = 95.31. Tax base 3000 - 237.87 = 2762.13, tax 276.213 ->
      // 276.21, to receive 4000 - 237.87 - 276.21 = 3485.92.
      {"euro bill for a 2026 month at the maximum of a leva record",
       [](BillTables&) { FixedSumsTable->RemoveAt(2); },
       BillOf(4000, Date(1, 1, 2026), Date(31, 1, 2026)).Id(16).PaidOn(Date(5, 2, 2026)), {{1, 1, 2026, 126}},
       {.BillId = 16, .Gross = 4000, .Expenses = 1000, .Taxable = 3000, .TaxablePart = 3000,
        .InsurableIncome = 4130 / 1.95583 - 126, .DooTotal = 130.65, .Pension = 130.65, .Dzpo = 43.68,
        .Health = 63.54, .ContributionsTotal = 237.87, .TaxBase = 2762.13, .AdvanceTax = 276.21,
        .ToReceive = 3485.92, .EmployerDooTotal = 163.22, .EmployerPension = 163.22, .EmployerDzpo = 55.60,
        .EmployerHealth = 95.31},
       {Row(16, 1, 2026, 22, MonthOn(4130 / 1.95583 - 126, 130.65, 43.68, 63.54, 163.22, 55.60, 95.31), 0, 126)}},

      // Only the 2026 record: December 2025 (23 work days) takes its maximum
      // 2352 EUR in leva unrounded, 2352 x 1.95583 = 4600.11216 (not
      // 4600.11). Less 43.50 BGN of other income the share is 4556.61216:
      // x 6.58 % = 299.83 (299.82 from 4600.11), x 2.2 % = 100.25, x 3.2 % =
      // 145.81 (total 545.89); x 8.22 % = 374.55, x 2.8 % = 127.59, x 4.8 % =
      // 218.72. Tax base 6000 - 545.89 = 5454.11, tax 545.411 -> 545.41 (paid
      // in December, charged as the bill says), to receive 8000 - 545.89 -
      // 545.41 = 6908.70.
      {"leva bill for a 2025 month at the maximum of a euro record",
       [](BillTables&) {
         FixedSumsTable->RemoveAt(0);
         FixedSumsTable->RemoveAt(0);
       },
       BillOf(8000, Date(1, 12, 2025), Date(31, 12, 2025)).Id(17).PaidOn(Date(22, 12, 2025)).TaxLastQuarter(),
       {{1, 12, 2025, 43.50}},
       {.BillId = 17, .Gross = 8000, .Expenses = 2000, .Taxable = 6000, .TaxablePart = 6000,
        .InsurableIncome = 2352 * 1.95583 - 43.50, .DooTotal = 299.83, .Pension = 299.83, .Dzpo = 100.25,
        .Health = 145.81, .ContributionsTotal = 545.89, .TaxBase = 5454.11, .AdvanceTax = 545.41,
        .ToReceive = 6908.70, .EmployerDooTotal = 374.55, .EmployerPension = 374.55, .EmployerDzpo = 127.59,
        .EmployerHealth = 218.72},
       {Row(17, 12, 2025, 23, MonthOn(2352 * 1.95583 - 43.50, 299.83, 100.25, 145.81, 374.55, 127.59, 218.72), 0,
            43.50)}},

      // Paid in leva for January 2026, no record of 2026: the 2025 maximum
      // 4130 BGN, taken into the month's euro and back into the bill's leva
      // unrounded, is 4130 (from 2111.64 it would be 4130.0089). The other
      // income of 498 EUR is 974.00334 BGN, so the share is 3155.99666:
      // x 6.58 % = 207.66 (207.67 from 4130.0089), x 2.2 % = 69.43, x 3.2 % =
      // 100.99 (total 378.08); x 8.22 % = 259.42, x 2.8 % = 88.37, x 4.8 % =
      // 151.49. Tax base 6000 - 378.08 = 5621.92, tax 562.192 -> 562.19, to
      // receive 8000 - 378.08 - 562.19 = 7059.73.
      {"leva bill for a 2026 month at the maximum of a leva record",
       [](BillTables&) { FixedSumsTable->RemoveAt(2); },
       BillOf(8000, Date(1, 1, 2026), Date(31, 1, 2026)).Id(18).PaidOn(Date(22, 12, 2025)).TaxLastQuarter(),
       {{1, 1, 2026, 498}},
       {.BillId = 18, .Gross = 8000, .Expenses = 2000, .Taxable = 6000, .TaxablePart = 6000,
        .InsurableIncome = 4130 - 498 * 1.95583, .DooTotal = 207.66, .Pension = 207.66, .Dzpo = 69.43,
        .Health = 100.99, .ContributionsTotal = 378.08, .TaxBase = 5621.92, .AdvanceTax = 562.19,
        .ToReceive = 7059.73, .EmployerDooTotal = 259.42, .EmployerPension = 259.42, .EmployerDzpo = 88.37,
        .EmployerHealth = 151.49},
       {Row(18, 1, 2026, 22, MonthOn(4130 - 498 * 1.95583, 207.66, 69.43, 100.99, 259.42, 88.37, 151.49), 0,
            498 * 1.95583)}},

      // No record of 2026: January 2026's minimum wage is 620.20 EUR, put in
      // place of the 2025 record's 1077 BGN (converted it would be 550.66).
      // 600 EUR taxable stays below it: nothing is insured.
      {"euro bill for a 2026 month below the minimum wage that replaces a leva record's",
       [](BillTables&) { FixedSumsTable->RemoveAt(2); },
       BillOf(800, Date(1, 1, 2026), Date(31, 1, 2026)).Id(19).PaidOn(Date(5, 2, 2026)), {},
       Uninsured(19, 800, 600), {Row(19, 1, 2026, 22, MonthOn0)}},

      // Insured elsewhere, the minimum wage does not apply: 750 is insured.
      // Tax base 750 - 89.85 = 660.15, tax 66.015 -> 66.02, to receive 1000 -
      // 89.85 - 66.02 = 844.13.
      {"insured elsewhere", NoFixture, BillOf(1000, March1, March31).Id(9).PaidOn(Date(5, 4, 2024)).InsuredElsewhere(),
       {},
       {.BillId = 9, .Gross = 1000, .Expenses = 250, .Taxable = 750, .TaxablePart = 750, .InsurableIncome = 750,
        .DooTotal = 49.35, .Pension = 49.35, .Dzpo = 16.50, .Health = 24.00, .ContributionsTotal = 89.85,
        .TaxBase = 660.15, .AdvanceTax = 66.02, .ToReceive = 844.13, .EmployerDooTotal = 61.65,
        .EmployerPension = 61.65, .EmployerDzpo = 21.00, .EmployerHealth = 36.00},
       {Row(9, 3, 2024, 21, MonthOn750)}},

      // A pensioner insured elsewhere pays illness, unemployment and health;
      // the assignor health alone. The month row keeps every fund.
      // Contributions 21 + 6 + 48 = 75, tax base 1425, tax 142.50, to receive
      // 2000 - 75 - 142.50 = 1782.50.
      {"pensioner insured elsewhere", NoFixture,
       BillOf(2000, March1, March31).Id(10).PaidOn(Date(5, 4, 2024)).InsuredElsewhere().Pensioner(), {},
       {.BillId = 10, .Gross = 2000, .Expenses = 500, .Taxable = 1500, .TaxablePart = 1500,
        .InsurableIncome = 1500, .DooTotal = 27.00, .Illness = 21.00, .Unemployment = 6.00, .Health = 48.00,
        .ContributionsTotal = 75.00, .TaxBase = 1425.00, .AdvanceTax = 142.50, .ToReceive = 1782.50,
        .EmployerHealth = 72.00},
       {Row(10, 3, 2024, 21, AllFundsMonthOn1500)}},

      // Insured elsewhere, but as a pensioner the minimum wage applies: 750
      // stays below 933.
      {"pensioner insured elsewhere below the minimum wage", NoFixture,
       BillOf(1000, March1, March31).Id(11).PaidOn(Date(5, 4, 2024)).InsuredElsewhere().Pensioner(), {},
       Uninsured(11, 1000, 750), {Row(11, 3, 2024, 21, MonthOn0)}},

      // A pensioner not insured elsewhere keeps the two health contributions:
      // tax base 1500 - 48 = 1452, tax 145.20, to receive 2000 - 48 - 145.20 =
      // 1806.80. The month row keeps every fund.
      {"pensioner not insured elsewhere", NoFixture,
       BillOf(2000, March1, March31).Id(12).PaidOn(Date(5, 4, 2024)).Pensioner(), {},
       {.BillId = 12, .Gross = 2000, .Expenses = 500, .Taxable = 1500, .TaxablePart = 1500,
        .InsurableIncome = 1500, .Health = 48.00, .ContributionsTotal = 48.00, .TaxBase = 1452.00,
        .AdvanceTax = 145.20, .ToReceive = 1806.80, .EmployerHealth = 72.00},
       {Row(12, 3, 2024, 21, AllFundsMonthOn1500)}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    BillTables tables;
    scenario.arrange(tables);
    MonthRows rows;
    BillSums sums;
    ComputeBill(rows.Array(), sums, scenario.bill, scenario.incomes.data(), int32_t(scenario.incomes.size()));
    ExpectSameSums(sums, scenario.expected);
    ASSERT_EQ(rows.Count(), int32_t(scenario.rows.size()));
    for (int i = 0; i < rows.Count(); ++i) ExpectSameRow(rows[i], scenario.rows[std::size_t(i)]);
  }
}

TEST(BillComputation, NoInsuranceLeavesTheMonthRowsAlone) {
  struct Case {
    const char* name;
    Payment bill;
  };
  const Case cases[] = {
      {"self-insured (kind 12)", BillOf(2000, March1, March31).Id(1).PaidOn(Date(5, 4, 2024)).Kind(12)},
      {"insured elsewhere at the maximum",
       BillOf(2000, March1, March31).Id(1).PaidOn(Date(5, 4, 2024)).InsuredElsewhere().AtMaximum()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillTables tables;
    MonthRows rows;
    const MonthBillSums earlier = Row(99, 1, 2020, 5, MonthOn750);
    rows.Array().Add(&earlier);
    BillSums sums;
    ComputeBill(rows.Array(), sums, c.bill, nullptr, 0);
    // Tax 10 % of 1500, to receive 2000 - 150.
    ExpectSameSums(sums, Uninsured(1, 2000, 1500));
    ASSERT_EQ(rows.Count(), 1);
    ExpectSameRow(rows[0], earlier);
  }
}

TEST(BillComputation, TaxRules) {
  struct Case {
    const char* name;
    Payment bill;
    double taxablePart;
    double taxBase;
    double advanceTax;
    double toReceive;
  };
  // The bill of 2000 for March 2024 has contributions of 179.70 (Bill2000).
  // Reduced capacity takes the deduction of 7920 from the year's net income:
  // net = taxable - contributions, before = other income - withheld on it.
  const Case cases[] = {
      // net 5000 + before 0 <= 7920.
      {"reduced capacity within the deduction",
       BillOf(5000, March1, March31).Id(1).Kind(12).NoExpenses().ReducedCapacity(0, 0), 0, 0, 0, 5000},
      // net 1320.30 + before 7000 = 8320.30: tax base 400.30, taxable part
      // 400.30 + 179.70 = 580, tax 40.03, to receive 2000 - 179.70 - 40.03.
      {"reduced capacity past the deduction",
       BillOf(2000, March1, March31).Id(1).PaidOn(Date(5, 4, 2024)).ReducedCapacity(7000, 0), 580, 400.30, 40.03,
       1780.27},
      // net 9000 + before 0: tax base 1080, taxable part 1080 + 0.
      {"reduced capacity, no contributions",
       BillOf(9000, March1, March31).Id(1).Kind(12).NoExpenses().ReducedCapacity(0, 0), 1080, 1080, 108, 8892},
      // before 8500 - 500 = 8000 >= 7920: the whole net 500 is taxed.
      {"reduced capacity, deduction used by other income",
       BillOf(500, March1, March31).Id(1).Kind(12).NoExpenses().ReducedCapacity(8500, 500), 500, 500, 50, 450},
      // net 1320.30 + before 6599.70 = 7920 exactly: nothing is taxed, not
      // even the contributions' part.
      {"reduced capacity exactly at the deduction",
       BillOf(2000, March1, March31).Id(1).PaidOn(Date(5, 4, 2024)).ReducedCapacity(6599.70, 0), 0, 0, 0, 1820.30},
      // before 8100 >= 7920, net -100: the tax of -10 is not raised to 0; to
      // receive -100 + 10 is below 0.01, so 0.
      {"reduced capacity, a negative bill",
       BillOf(-100, March1, March31).Id(1).Kind(12).NoExpenses().ReducedCapacity(8100, 0), -100, -100, -10, 0},
      // Paid in the last quarter: no tax, to receive 2000 - 179.70.
      {"paid in November without the last-quarter flag", BillOf(2000, March1, March31).Id(1).PaidOn(Date(15, 11, 2024)),
       1500, 0, 0, 1820.30},
      {"paid on 1 October 2013", BillOf(2000, March1, March31).Id(1).PaidOn(Date(1, 10, 2013)), 1500, 0, 0, 1820.30},
      {"paid in November with the last-quarter flag",
       BillOf(2000, March1, March31).Id(1).PaidOn(Date(15, 11, 2024)).TaxLastQuarter(), 1500, 1320.30, 132.03, 1688.27},
      {"paid in September", BillOf(2000, March1, March31).Id(1).PaidOn(Date(15, 9, 2024)), 1500, 1320.30, 132.03,
       1688.27},
      {"paid in November 2012", BillOf(2000, March1, March31).Id(1).PaidOn(Date(15, 11, 2012)), 1500, 1320.30, 132.03,
       1688.27},
      {"not paid, dated in November", BillOf(2000, March1, March31).Id(1).UnpaidWithDate(Date(15, 11, 2024)), 1500,
       1320.30, 132.03, 1688.27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillTables tables;
    MonthRows rows;
    BillSums sums;
    ComputeBill(rows.Array(), sums, c.bill, nullptr, 0);
    EXPECT_NEAR(sums.TaxablePart, c.taxablePart, Tolerance);
    EXPECT_NEAR(sums.TaxBase, c.taxBase, Tolerance);
    EXPECT_NEAR(sums.AdvanceTax, c.advanceTax, Tolerance);
    EXPECT_NEAR(sums.ToReceive, c.toReceive, Tolerance);
  }
}

// Which of the contractor's other bills add their stored December 2025
// income to a bill's December row. Amounts are powers of two, so the sum
// tells which bills counted.
TEST(BillComputation, OtherBillsOfTheContractor) {
  const RecordDate december1 = Date(1, 12, 2025);
  const RecordDate december31 = Date(31, 12, 2025);
  const auto arrange = [&](BillTables& tables) {
    const auto december = [&](double sum) { return BillOf(sum, december1, december31); };
    tables.AddBill(december(1).Id(3).OfContract(2).PaidOn(Date(10, 12, 2025)), {{12, 2025, 100}});
    tables.AddBill(december(1).Id(4).PaidOn(Date(20, 12, 2025)), {{12, 2025, 200}});
    tables.AddBill(december(1).Id(11).PaidOn(Date(20, 12, 2025)), {{12, 2025, 400}});
    tables.AddBill(december(1).Id(5).PaidOn(Date(5, 1, 2026)), {{12, 2025, 800}});  // in euro
    tables.AddBill(december(1).Id(6).PaidOn(Date(1, 12, 2025)).Deleted(), {{12, 2025, 1600}});
    tables.AddBill(december(1).Id(7).BillDate(Date(1, 12, 2025)), {{12, 2025, 3200}});  // not paid
    tables.AddBill(december(1).Id(8).OfContract(3).PaidOn(Date(1, 12, 2025)), {{12, 2025, 6400}});
    tables.AddBill(december(1).Id(9).PaidOn(Date(1, 11, 2025)), {{11, 2025, 12800}});
    tables.AddBill(december(1).Id(10).PaidOn(Date(20, 12, 2025)), {{12, 2025, 25600}});  // its old rows
  };
  struct Case {
    const char* name;
    Payment bill;
    double otherBills;
  };
  const Case cases[] = {
      // 3 (paid earlier), 4 (the same day, lower id).
      {"saved bill", BillOf(100, december1, december31).Id(10).PaidOn(Date(20, 12, 2025)), 100 + 200},
      // Only 3 is earlier than bill 4; 11 has a higher id.
      {"the earlier of two bills of one day", BillOf(100, december1, december31).Id(4).PaidOn(Date(20, 12, 2025)), 100},
      // 3, 4, 11 and 5 (paid on 5 January), in a euro bill.
      {"saved bill paid in euro", BillOf(100, december1, december31).Id(10).PaidOn(Date(6, 1, 2026)),
       (100 + 200 + 400) / 1.95583 + 800},
      // A new bill comes after every paid bill, whatever its date.
      {"bill not yet saved", BillOf(100, december1, december31).PaidOn(Date(20, 12, 2025)),
       100 + 200 + 400 + 25600 + 800 * 1.95583},
      {"bill not paid", BillOf(100, december1, december31).Id(10).BillDate(Date(20, 12, 2025)), 0},
      {"bill without a known contract",
       BillOf(100, december1, december31).Id(10).OfContract(99).PaidOn(Date(20, 12, 2025)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillTables tables;
    arrange(tables);
    MonthRows rows;
    BillSums sums;
    ComputeBill(rows.Array(), sums, c.bill, nullptr, 0);
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_NEAR(rows[0].OtherBillsIncome, c.otherBills, Tolerance);
  }
}

TEST(BillComputation, PeriodMonths) {
  struct Case {
    const char* name;
    RecordDate from;
    RecordDate to;
    int rowCount;
    MonthBillSums first;  // Month, Year, WorkDays
    MonthBillSums last;
    double insurable;
  };
  constexpr uint16_t AnyDays = 0xFFFF;  // not checked
  const auto At = [](int month, int year, int workDays) {
    MonthBillSums row{};
    row.Month = uint8_t(month);
    row.Year = uint16_t(year);
    row.WorkDays = uint16_t(workDays);
    return row;
  };
  // Insured elsewhere, so that no minimum wage hides what the split gives:
  // 2000 with 25 % expenses is 1500 taxable. Without month rows nothing is
  // capped and the whole taxable amount is insured.
  const Case cases[] = {
      {"PeriodFrom not a date", Date(30, 2, 2024), March31, 0, {}, {}, 1500},
      {"PeriodTo not a date", March1, Date(0, 3, 2024), 0, {}, {}, 1500},
      {"PeriodTo before PeriodFrom", Date(1, 4, 2024), March31, 0, {}, {}, 1500},
      {"PeriodTo earlier in the same month", Date(20, 3, 2024), Date(10, 3, 2024), 1, At(3, 2024, 0), At(3, 2024, 0),
       1500},
      // Saturday and Sunday: no work day, every share 0.
      {"no work day", Date(2, 3, 2024), Date(3, 3, 2024), 1, At(3, 2024, 0), At(3, 2024, 0), 1500},
      // March 2024: 21 work days; April: 22.
      {"two months", March1, Date(30, 4, 2024), 2, At(3, 2024, 21), At(4, 2024, 22), 1500},
      // 1200 months from January 1900 end in December 1999.
      {"more than 1200 months", Date(1, 1, 1900), Date(31, 12, 9999), MaxBillMonths, At(1, 1900, AnyDays),
       At(12, 1999, AnyDays), 1500},
      {"the last year a record holds", Date(1, 1, 65535), Date(31, 12, 65535), 12, At(1, 65535, AnyDays),
       At(12, 65535, AnyDays), 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillTables tables;
    MonthRows rows;
    BillSums sums;
    const Payment bill = BillOf(2000, c.from, c.to).Id(1).PaidOn(Date(5, 4, 2024)).InsuredElsewhere();
    ComputeBill(rows.Array(), sums, bill, nullptr, 0);
    ASSERT_EQ(rows.Count(), c.rowCount);
    EXPECT_NEAR(sums.InsurableIncome, c.insurable, Tolerance);
    if (c.rowCount == 0) continue;
    for (const auto& [actual, expected] : {std::pair{rows[0], c.first}, std::pair{rows[c.rowCount - 1], c.last}}) {
      EXPECT_EQ(actual.Month, expected.Month);
      EXPECT_EQ(Copied(actual.Year), Copied(expected.Year));
      if (expected.WorkDays != AnyDays) {
        EXPECT_EQ(Copied(actual.WorkDays), Copied(expected.WorkDays));
      }
    }
  }
}

TEST(BillComputation, GetBillSums) {
  BillTables tables;
  BillSums sums;
  const BillSums zeros{};

  std::memset(&sums, 0x55, sizeof sums);
  GetBillSums(nullptr, sums);
  EXPECT_EQ(std::memcmp(&sums, &zeros, sizeof sums), 0) << "no bill";

  const Payment unsaved = BillOf(2000, March1, March31).PaidOn(Date(5, 4, 2024));
  std::memset(&sums, 0x55, sizeof sums);
  GetBillSums(&unsaved, sums);
  EXPECT_EQ(std::memcmp(&sums, &zeros, sizeof sums), 0) << "bill with id 0";

  // A stored bill gives its total row as stored, whatever computing it now
  // would give.
  const Payment stored = BillOf(2000, March1, March31).Id(20).PaidOn(Date(5, 4, 2024));
  tables.AddBill(stored);
  MonthBillSums total{};
  total.BillId = 20;
  total.Sums = {.Gross = 1234.56, .Expenses = 308.64, .ToReceive = 1000.01};
  MonthBillSums march = Row(20, 3, 2024, 21, MonthOn750);
  ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, total), 1);
  ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, march), 1);
  GetBillSums(&stored, sums);
  EXPECT_EQ(std::memcmp(&sums, &total.Sums, sizeof sums), 0) << "stored bill";

  // A bill without stored rows is computed with its contractor's incomes
  // from the loaded table; another contractor's April income would have
  // lifted April (600 + 400) over the minimum wage.
  tables.AddIncome(1, 2, 2024, 200);
  tables.AddIncome(2, 4, 2024, 400);
  const Payment unstored = BillOf(4000, Date(15, 2, 2024), Date(10, 4, 2024)).Id(21).PaidOn(Date(15, 4, 2024));
  tables.AddBill(unstored);
  const int32_t rowsBefore = MonthBillsSumsCount;
  GetBillSums(&unstored, sums);
  ExpectSameSums(sums, Bill4000FebruaryToApril(21));
  EXPECT_EQ(MonthBillsSumsCount, rowsBefore) << "nothing is stored";
}

TEST(BillComputation, ConvertBillSums) {
  // Leva, then euro and leva at 1.95583, each rounded to the cent:
  // 195.58 x 0.5112918812 = 99.9985 -> 100.00; 195.58 x 1.95583 = 382.52.
  struct Case {
    double amount;
    double inEuro;
    double inLeva;
  };
  const Case cases[] = {
      {195.58, 100.00, 382.52}, {1.96, 1.00, 3.83},       {100, 51.13, 195.58},    {1000, 511.29, 1955.83},
      {0.01, 0.01, 0.02},       {12.34, 6.31, 24.13},     {55.55, 28.40, 108.65},  {977.92, 500.00, 1912.65},
      {3750, 1917.34, 7334.36}, {4130, 2111.64, 8077.58}, {1077, 550.66, 2106.43}, {933, 477.04, 1824.79},
      {0.02, 0.01, 0.04},       {250.5, 128.08, 489.94},  {1.95583, 1.00, 3.83},   {2000, 1022.58, 3911.66},
      {8.8, 4.50, 17.21},       {17.6, 9.00, 34.42},      {39.11, 20.00, 76.49},   {78.22, 39.99, 152.99},
      {156.45, 79.99, 305.99},
  };
  static_assert(std::size(cases) == std::size(BillAmounts));
  BillSums leva{.BillId = 77};
  for (std::size_t i = 0; i < std::size(cases); ++i) SetPackedField(leva, BillAmounts[i].field, cases[i].amount);
  for (const bool toEuro : {true, false}) {
    SCOPED_TRACE(toEuro ? "to euro" : "to leva");
    BillSums converted = leva;
    ConvertBillSums(converted, toEuro);
    EXPECT_EQ(converted.BillId, 77u);
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_NEAR(GetPackedField(converted, BillAmounts[i].field), toEuro ? cases[i].inEuro : cases[i].inLeva,
                  Tolerance)
          << BillAmounts[i].name;
  }
}

TEST(BillComputation, CollectCitizenMonthSums) {
  BillTables tables;
  const RecordDate from = Date(1, 9, 2025);
  const RecordDate to = Date(31, 12, 2025);
  tables.AddBill(BillOf(1, from, to).Id(1).PaidOn(Date(10, 12, 2025)),
                 {{9, 2025, 0.015}, {11, 2025, 100}, {12, 2025, 200}});
  tables.AddBill(BillOf(1, from, to).Id(2).OfContract(2).PaidOn(Date(10, 1, 2026)), {{12, 2025, 50}});  // euro
  tables.AddBill(BillOf(1, from, to).Id(3).BillDate(Date(1, 11, 2025)), {{11, 2025, 400}, {12, 2025, 0.005}});
  tables.AddBill(BillOf(1, from, to).Id(4).PaidOn(Date(1, 12, 2025)).Deleted(), {{12, 2025, 800}});
  tables.AddBill(BillOf(1, from, to).Id(5).OfContract(3).PaidOn(Date(1, 12, 2025)), {{12, 2025, 1600}});
  tables.AddBill(BillOf(1, from, to).Id(6).PaidOn(Date(1, 10, 2025)), {{10, 2025, 1000}});

  struct Expected {
    int month;
    int year;
    double share;
  };
  struct Case {
    const char* name;
    bool toEuro;
    uint32_t skipBillId;
    std::vector<Expected> months;
  };
  // Total rows: bill 1 300.015, bill 2 50 EUR, bill 3 400.005, bill 6 1000.
  const Case cases[] = {
      {"in leva without bill 6",
       false,
       6,
       {{0, 0, 300.015 + 50 * 1.95583 + 400.005},
        {9, 2025, 0.015},
        {11, 2025, 100 + 400},
        {12, 2025, 200 + 50 * 1.95583}}},
      // 0.015 BGN is below a cent in euro.
      {"in euro",
       true,
       0,
       {{0, 0, (300.015 + 400.005 + 1000) / 1.95583 + 50},
        {10, 2025, 1000 / 1.95583},
        {11, 2025, (100 + 400) / 1.95583},
        {12, 2025, 200 / 1.95583 + 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthRows rows;
    CollectCitizenMonthSums(1, rows.Array(), c.toEuro, c.skipBillId);
    ASSERT_EQ(rows.Count(), int32_t(c.months.size()));
    for (const Expected& expected : c.months) {
      SCOPED_TRACE(testing::Message() << "month " << expected.month << "." << expected.year);
      int found = 0;
      for (int i = 0; i < rows.Count(); ++i) {
        if (rows[i].Month != expected.month || rows[i].Year != expected.year) continue;
        ++found;
        EXPECT_NEAR(rows[i].Share, expected.share, Tolerance);
      }
      EXPECT_EQ(found, 1);
    }
  }

  MonthRows rows;
  CollectCitizenMonthSums(1, rows.Array(), false, 0);
  CollectCitizenMonthSums(0, rows.Array(), false, 0);
  EXPECT_EQ(rows.Count(), 0) << "no contractor";
}

// The contractor's other bills are found through an index that must follow
// every change of the bills and contracts.
TEST(BillComputation, OtherBillsFollowTableChanges) {
  BillTables tables;
  tables.AddBill(BillOf(1, March1, March31).Id(1).PaidOn(Date(10, 3, 2024)), {{3, 2024, 1000}});
  tables.AddBill(BillOf(1, March1, March31).Id(2).OfContract(3).PaidOn(Date(11, 3, 2024)), {{3, 2024, 500}});
  const Payment bill = BillOf(100, March1, March31).Id(9).PaidOn(Date(20, 3, 2024));
  const auto otherBillsIncome = [&bill] {
    MonthRows rows;
    BillSums sums;
    ComputeBill(rows.Array(), sums, bill, nullptr, 0);
    return rows.Count() == 1 ? rows[0].OtherBillsIncome : -1;
  };
  const auto recordWithId = [](auto* records, int32_t count, uint32_t id) {
    return std::find_if(records, records + count, [id](const auto& record) { return record.Id == id; });
  };
  EXPECT_NEAR(otherBillsIncome(), 1000, Tolerance);

  tables.AddBill(BillOf(1, March1, March31).Id(3).OfContract(2).PaidOn(Date(12, 3, 2024)), {{3, 2024, 250}});
  EXPECT_NEAR(otherBillsIncome(), 1250, Tolerance) << "a bill added";

  // Written in place and not saved yet: the bill of contract 2 no longer
  // belongs to the contractor.
  recordWithId(ContractsData, ContractsCount, 2)->CitizenId = 2;
  EXPECT_NEAR(otherBillsIncome(), 1000, Tolerance) << "a contract handed to another contractor";

  recordWithId(PaymentsData, PaymentsCount, 2)->ContractId = 1;
  ASSERT_TRUE(SavePayments());
  EXPECT_NEAR(otherBillsIncome(), 1500, Tolerance) << "a bill moved to the contractor's contract";

  ASSERT_EQ(DeletePayment(1), 1);
  EXPECT_NEAR(otherBillsIncome(), 500, Tolerance) << "a bill removed";
}

// Before May 2012 the minimum wage is fixed: 240 until August 2011, 270
// from September 2011; then the statutory sums hold (here 290 from
// 01.05.2012). A bill without expenses insures its whole sum or nothing.
TEST(BillComputation, MinimumWageBeforeMay2012) {
  struct Case {
    const char* name;
    int month;
    int year;
    double sum;
    double insurable;
  };
  const Case cases[] = {
      {"August 2011 at 240", 8, 2011, 240, 240},    {"August 2011 below 240", 8, 2011, 239.99, 0},
      {"September 2011 at 270", 9, 2011, 270, 270}, {"September 2011 below 270", 9, 2011, 269.99, 0},
      {"April 2012 at 270", 4, 2012, 270, 270},     {"May 2012 below 290", 5, 2012, 289.99, 0},
      {"May 2012 at 290", 5, 2012, 290, 290},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BillTables tables;
    BillTables::AddStatutorySums(Date(1, 5, 2012), 290, 2000);
    MonthRows rows;
    BillSums sums;
    const Payment bill = BillOf(c.sum, Date(1, c.month, c.year), Date(28, c.month, c.year))
                             .Id(1)
                             .NoExpenses()
                             .PaidOn(Date(28, c.month, c.year));
    ComputeBill(rows.Array(), sums, bill, nullptr, 0);
    EXPECT_NEAR(sums.InsurableIncome, c.insurable, Tolerance);
  }
}
