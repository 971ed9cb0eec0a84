#include "output/NapRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Calendar.h"
#include "core/NapHistory.h"
#include "core/StoreTestSupport.h"
#include "support/PackedValue.h"

// Expected records are worked out by hand. The statutory sums in force:
//   from 01.01.2024: minimum wage  933.00 BGN, maximum insurable income 3750.00 BGN
//   from 01.01.2025: minimum wage 1077.00 BGN, maximum insurable income 4130.00 BGN
//   from 01.01.2026: minimum wage  620.20 EUR, maximum insurable income 2352.00 EUR
// Expenses are 25 % of a bill, so its taxable amount is 3/4 of it, shared
// over the months by work days. Contracts 1 and 2 bind contractor 1 to
// assignor 1, contract 3 binds him to assignor 2, contract 4 binds
// contractor 2 to assignor 1. No official holiday is marked unless a case
// marks it: every weekday is a work day.
// Work days: December 2024 22 (the 1st a Sunday), January 2025 23,
// February 2025 20 (the 1st a Saturday), March 2025 21 (the 1st a Saturday),
// December 2025 23 (the 1st a Monday).

namespace {

RecordDate Date(int day, int month, int year) { return {uint8_t(day), uint8_t(month), uint16_t(year)}; }

// The bill's rates 6..15: pension 8.22 / 6.58, DZPO 2.8 / 2.2, health
// 4.8 / 3.2 (assignor / contractor), no illness or unemployment.
constexpr double StandardRates[PaymentRateCount] = {25, 10, 0, 0, 0, 0, 8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};
// The same with illness 2.1 / 1.4 and unemployment 0.6 / 0.4.
constexpr double AllFundsRates[PaymentRateCount] = {25,  10,  0,   0,   0,   0,   8.22, 6.58,
                                                    2.1, 1.4, 0.6, 0.4, 2.8, 2.2, 4.8,  3.2};
// Pension 9.1 / 7.3 and no DZPO, as for a contractor born before 1960.
constexpr double OlderRates[PaymentRateCount] = {25, 10, 0, 0, 0, 0, 9.1, 7.3, 0, 0, 0, 0, 0, 0, 4.8, 3.2};

// The record's ten rates that the bills above give.
using RecordRates = std::array<double, 10>;
constexpr RecordRates StandardRecordRates = {8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};
constexpr RecordRates PensionerRecordRates = {0, 0, 0, 0, 0, 0, 0, 0, 4.8, 3.2};

// A paid bill of contract 1, kind 14, at the standard rates; dated and
// paid on `paidOn`, so in leva unless paid in 2026. `adjust` sets what a
// case needs besides.
Payment PaidBill(uint32_t id, double sum, RecordDate from, RecordDate to, RecordDate paidOn,
                 void (*adjust)(Payment&) = nullptr) {
  Payment bill{.Id = id, .ContractId = 1, .PaymentDate = paidOn, .Sum = sum, .Paid = 1, .PeriodFrom = from,
               .PeriodTo = to, .HasBill = 1, .BillDate = paidOn, .InsuredKind = 14};
  std::memcpy(bill.Rates, StandardRates, sizeof StandardRates);
  if (adjust) adjust(bill);
  return bill;
}

void SetRates(Payment& bill, const double (&rates)[PaymentRateCount]) { std::memcpy(bill.Rates, rates, sizeof rates); }

void MakePensioner(Payment& bill) {
  SetRates(bill, AllFundsRates);
  bill.PensionerNoInsurance = 1;
}

struct DayRange {
  int first;
  int last;
};

struct Slot {
  int start;
  int end;
};

// A record as BuildNapRecords should leave it, for contractor 1 and
// assignor 1 unless the case says otherwise.
struct Expected {
  int month;
  int year;
  std::vector<DayRange> covered;
  int workedDays;
  std::vector<Slot> slots;
  bool continued;
  std::string daysCode;
  double income;
  RecordRates rates = StandardRecordRates;
  bool pensioner = false;
  bool reducedCapacity = false;
  bool inEuro = false;
};

// A record's unrounded income: only the last bits of a double may differ.
constexpr double IncomeTolerance = 1e-9;

void ExpectRecord(const NapRecord& actual, const Expected& expected, uint32_t citizenId, uint32_t employerId) {
  SCOPED_TRACE(testing::Message() << "month " << expected.month << "." << expected.year);
  EXPECT_EQ(Copied(actual.CitizenId), citizenId);
  EXPECT_EQ(Copied(actual.EmployerId), employerId);
  EXPECT_EQ(actual.Month, expected.month);
  EXPECT_EQ(Copied(actual.Year), expected.year);
  EXPECT_EQ(actual.Manual, 0);
  EXPECT_EQ(actual.ToSend, 1);
  EXPECT_EQ(actual.Sent, 0);
  EXPECT_EQ(actual.FileDate.Year, 0);
  EXPECT_EQ(Copied(actual.CorrectionCode), 0u);
  EXPECT_EQ(actual.InsuredKind, 14);
  uint8_t covered[31] = {};
  for (const DayRange& range : expected.covered)
    for (int day = range.first; day <= range.last; ++day) covered[day - 1] = 1;
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(actual.CoveredDays[day - 1], covered[day - 1]) << "day " << day;
  EXPECT_EQ(actual.WorkedDays, expected.workedDays);
  for (std::size_t slot = 0; slot < 5; ++slot) {
    const Slot want = slot < expected.slots.size() ? expected.slots[slot] : Slot{0, 0};
    EXPECT_EQ(actual.PeriodStart[slot], want.start) << "slot " << slot;
    EXPECT_EQ(actual.PeriodEnd[slot], want.end) << "slot " << slot;
  }
  EXPECT_EQ(actual.ContinuedInsurance, expected.continued ? 1 : 0);
  EXPECT_STREQ(actual.DaysCode, expected.daysCode.c_str());
  for (std::size_t i = 0; i < expected.rates.size(); ++i)
    EXPECT_EQ(Copied(actual.Rates[i]), expected.rates[i]) << "rate " << i;
  EXPECT_EQ(actual.PensionerNoInsurance, expected.pensioner ? 1 : 0);
  EXPECT_EQ(actual.ReducedCapacity, expected.reducedCapacity ? 1 : 0);
  EXPECT_NEAR(actual.InsurableIncome, expected.income, IncomeTolerance);
  EXPECT_EQ(Copied(actual.ExtraAmount1), 0.0);
  EXPECT_EQ(Copied(actual.ExtraAmount2), 0.0);
  EXPECT_EQ(actual.InEuro, expected.inEuro ? 1 : 0);
}

void MarkDay(int day, int month, int year, DayType type) {
  CalendarMonth calendarMonth;
  GetCalendarMonth(month, year, calendarMonth);
  calendarMonth.DayTypes[day - 1] = type;
  PutCalendarMonth(calendarMonth);
}

struct Scenario {
  const char* name;
  std::vector<Payment> bills;
  std::function<void()> calendar;
  uint32_t citizenId;
  uint16_t firstYear;
  std::vector<Expected> records;
};

class NapRecordsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateContractsTable();
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    CreateCitizensIncomeTable();
    CreateFixedSumsTable();
    CreateCalendarTable();
    AddStatutorySums(Date(1, 1, 2024), 933, 3750);
    AddStatutorySums(Date(1, 1, 2025), 1077, 4130);
    AddStatutorySums(Date(1, 1, 2026), 620.20, 2352);
    AddContract(1, 1, 1);
    AddContract(2, 1, 1);
    AddContract(3, 1, 2);
    AddContract(4, 2, 1);
  }

  // The bills and the calendar of one case; the previous case's go first.
  static void Arrange(const Scenario& scenario) {
    PaymentsTable->Clear();
    CreateCalendarTable();
    for (const Payment& bill : scenario.bills) ASSERT_EQ(InsertPayment(*PaymentsTable, bill), 1);
    if (scenario.calendar) scenario.calendar();
  }

  NapRecord* data_ = nullptr;
  int32_t count_ = 0;
  StructuredArray records_{&data_, &count_};

 private:
  static void AddStatutorySums(RecordDate validFrom, double minimumWage, double maxInsurableIncome) {
    const FixedSums sums{.ValidFrom = validFrom, .MinimumWage = minimumWage, .MaxInsurableIncome = maxInsurableIncome};
    ASSERT_EQ(InsertFixedSums(*FixedSumsTable, sums), 1);
  }
  static void AddContract(uint32_t id, uint32_t citizenId, uint32_t employerId) {
    const Contract contract{
        .Id = id, .Date = Date(2, 1, 2024), .CitizenId = citizenId, .EmployerId = employerId};
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
  }
};

// 2000 for 10..20 March 2025: 9 work days of 21, taxable 1500.
const Payment MarchBill = PaidBill(1, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025));
const Expected MarchRecord{3, 2025, {{10, 20}}, 9, {{10, 20}}, false, "10900", 1500};

TEST_F(NapRecordsTest, Scenarios) {
  const Scenario scenarios[] = {
      {"one bill in part of a month", {MarchBill}, nullptr, 1, 2025, {MarchRecord}},

      // 6000 BGN paid 20.12.2025 for 15.12.2025 - 16.01.2026: 13 + 12 work
      // days, taxable 4500, 180 a day. Each month is in its own currency:
      // December 2340 BGN; January 2160 BGN in euro without rounding,
      // 2160 / 1.95583 = 1104.39046..., not 1104.39.
      {"a leva bill over the turn of the year",
       {PaidBill(1, 6000, Date(15, 12, 2025), Date(16, 1, 2026), Date(20, 12, 2025))}, nullptr, 1, 2025,
       {{12, 2025, {{15, 31}}, 13, {{15, 0}}, false, "11300", 2340},
        {1, 2026, {{1, 16}}, 12, {{0, 16}}, true, "11200", 2160 / 1.95583, StandardRecordRates, false, false,
         true}}},

      // 8000 for 20.01 - 15.03.2025: 10 + 20 + 10 work days, taxable 6000,
      // 150 a day. February is covered whole: no slot, insurance going on.
      {"a bill over two month ends",
       {PaidBill(1, 8000, Date(20, 1, 2025), Date(15, 3, 2025), Date(20, 3, 2025))}, nullptr, 1, 2025,
       {{1, 2025, {{20, 31}}, 10, {{20, 0}}, false, "11000", 1500},
        {2, 2025, {{1, 28}}, 20, {}, true, "02000", 3000},
        {3, 2025, {{1, 15}}, 10, {{0, 15}}, true, "11000", 1500}}},

      // 4000 for 16.12.2024 - 17.01.2025: 12 + 13 work days, taxable 3000,
      // 120 a day. December 2024 is before the first year, but its period
      // still makes January's insurance a continued one.
      {"months before the first year give no record",
       {PaidBill(1, 4000, Date(16, 12, 2024), Date(17, 1, 2025), Date(20, 1, 2025))}, nullptr, 1, 2025,
       {{1, 2025, {{1, 17}}, 13, {{0, 17}}, true, "11300", 1560}}},

      // 2000 for 3..7 March (5 work days) and 2000 under the other contract
      // for 17..19 March (3 work days) with other rates: one record, the
      // days and incomes joined, the rest as the first bill set it. A work
      // week lies between the two periods.
      {"two bills in one month",
       {PaidBill(1, 2000, Date(3, 3, 2025), Date(7, 3, 2025), Date(10, 3, 2025)),
        PaidBill(2, 2000, Date(17, 3, 2025), Date(19, 3, 2025), Date(20, 3, 2025),
                 [](Payment& bill) {
                   bill.ContractId = 2;
                   SetRates(bill, OlderRates);
                   bill.ReducedCapacity = 1;
                 })},
       nullptr, 1, 2025,
       {{3, 2025, {{3, 7}, {17, 19}}, 8, {{3, 7}, {17, 19}}, false, "10800", 3000}}},

      // Not insured otherwise, a pensioner is declared for health alone; his
      // income stays.
      {"a pensioner without pension insurance",
       {PaidBill(1, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), MakePensioner)}, nullptr, 1, 2025,
       {{3, 2025, {}, 0, {}, true, "00000", 1500, PensionerRecordRates, true}}},

      // 2000 for 1..13 December 2024 (10 work days) and 2000 for 16..31
      // (12): the 14th and 15th are a weekend, so the periods join.
      {"a weekend between two bills joins their periods",
       {PaidBill(1, 2000, Date(1, 12, 2024), Date(13, 12, 2024), Date(5, 1, 2025)),
        PaidBill(2, 2000, Date(16, 12, 2024), Date(31, 12, 2024), Date(6, 1, 2025))},
       nullptr, 1, 2024, {{12, 2024, {{1, 13}, {16, 31}}, 22, {{1, 31}}, false, "02200", 3000}}},

      // The same with Sunday the 15th made a work day: two slots, and the
      // month has 23 work days, one of them not covered.
      {"a work day between two bills keeps them apart",
       {PaidBill(1, 2000, Date(1, 12, 2024), Date(13, 12, 2024), Date(5, 1, 2025)),
        PaidBill(2, 2000, Date(16, 12, 2024), Date(31, 12, 2024), Date(6, 1, 2025))},
       [] { MarkDay(15, 12, 2024, DayWork); }, 1, 2024,
       {{12, 2024, {{1, 13}, {16, 31}}, 22, {{1, 13}, {16, 31}}, false, "12200", 3000}}},

      // 2000 for 3..28 February 2025 (20 work days) and 2000 for 4..31 March
      // (20 work days, the month's 21 less the holiday on the 3rd): the
      // weekend of 1 and 2 March and the holiday join the periods across
      // the month's end.
      {"a weekend and a holiday join periods across a month end",
       {PaidBill(1, 2000, Date(3, 2, 2025), Date(28, 2, 2025), Date(5, 3, 2025)),
        PaidBill(2, 2000, Date(4, 3, 2025), Date(31, 3, 2025), Date(5, 4, 2025))},
       [] { MarkDay(3, 3, 2025, DayOfficialHoliday); }, 1, 2025,
       {{2, 2025, {{3, 28}}, 20, {{3, 0}}, false, "02000", 1500},
        {3, 2025, {{4, 31}}, 20, {{0, 31}}, true, "02000", 1500}}},

      // Two bills that meet (1..9 and 10..20 March) make one period.
      {"adjacent periods join",
       {PaidBill(1, 2000, Date(1, 3, 2025), Date(9, 3, 2025), Date(25, 3, 2025)),
        PaidBill(2, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), [](Payment& b) { b.ContractId = 2; })},
       nullptr, 1, 2025, {{3, 2025, {{1, 20}}, 14, {{1, 20}}, false, "11400", 3000}}},

      // 1000 EUR paid in January 2026 for December 2025: taxable 750 EUR
      // reaches December's minimum wage 1077 BGN = 550.66 EUR. Declared in
      // leva for 2025: 750 x 1.95583 = 1466.8725, not rounded to 1466.87.
      {"a 2026 euro bill for 2025 work in leva",
       {PaidBill(1, 1000, Date(1, 12, 2025), Date(31, 12, 2025), Date(15, 1, 2026))}, nullptr, 1, 2025,
       {{12, 2025, {{1, 31}}, 23, {{1, 31}}, false, "02300", 1466.8725}}},
      // 1000 EUR for 5..9 January 2026 (5 work days of 22): taxable 750,
      // declared in euro.
      {"a 2026 euro bill for 2026 work in euro",
       {PaidBill(1, 1000, Date(5, 1, 2026), Date(9, 1, 2026), Date(15, 1, 2026))}, nullptr, 1, 2025,
       {{1, 2026, {{5, 9}}, 5, {{5, 9}}, false, "10500", 750, StandardRecordRates, false, false, true}}},

      {"unpaid, deleted and other people's bills give nothing",
       {PaidBill(1, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), [](Payment& b) { b.Paid = 0; }),
        PaidBill(2, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), [](Payment& b) { b.Deleted = 1; }),
        PaidBill(3, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), [](Payment& b) { b.ContractId = 3; }),
        PaidBill(4, 2000, Date(10, 3, 2025), Date(20, 3, 2025), Date(25, 3, 2025), [](Payment& b) { b.ContractId = 4; })},
       nullptr, 1, 2025, {}},
      // A self-insured contractor's bill computes no month: it adds nothing
      // to the months of the bill before it.
      {"a self-insured bill after an insured one",
       {MarchBill, PaidBill(2, 2000, Date(1, 4, 2025), Date(30, 4, 2025), Date(5, 5, 2025), [](Payment& b) { b.InsuredKind = 12; })}, nullptr, 1,
       2025, {MarchRecord}},
      {"contractor 0 gives nothing", {MarchBill}, nullptr, 0, 2025, {}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    Arrange(scenario);
    MergeNapRecord(records_, NapRecord{.CitizenId = 9, .Month = 1, .Year = 2025});  // must be replaced
    BuildNapRecords(records_, scenario.citizenId, 1, scenario.firstYear);
    ASSERT_EQ(count_, int32_t(scenario.records.size()));
    for (int32_t i = 0; i < count_; ++i) ExpectRecord(data_[i], scenario.records[i], scenario.citizenId, 1);
  }
}

// The assignor's records only: contract 3 binds contractor 1 to assignor 2.
TEST_F(NapRecordsTest, RecordsOfTheOtherAssignor) {
  Arrange({"", {MarchBill, PaidBill(2, 2000, Date(3, 3, 2025), Date(7, 3, 2025), Date(10, 3, 2025), [](Payment& b) { b.ContractId = 3; })}});
  BuildNapRecords(records_, 1, 2, 2025);
  ASSERT_EQ(count_, 1);
  ExpectRecord(data_[0], {3, 2025, {{3, 7}}, 5, {{3, 7}}, false, "10500", 1500}, 1, 2);
}

// The slots of one month, day by day as the periods give them.
TEST(SetNapPeriodDay, Slots) {
  struct Step {
    int day;
    bool isEnd;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Slot> slots;
  };
  const Case cases[] = {
      {"a period within the month", {{10, false}, {20, true}}, {{10, 20}}},
      {"a period that runs on", {{10, false}}, {{10, 0}}},
      {"a period from an earlier month", {{15, true}}, {{0, 15}}},
      {"an earlier period, then a new one", {{15, true}, {20, false}}, {{0, 15}, {20, 0}}},
      {"days 0 and 32 are ignored", {{0, false}, {32, false}, {0, true}, {32, true}}, {}},
      // The sixth start is dropped; its end closes the fifth slot.
      {"a sixth period",
       {{1, false}, {1, true}, {3, false}, {3, true}, {5, false}, {5, true}, {7, false}, {7, true}, {9, false},
        {9, true}, {11, false}, {12, true}},
       {{1, 1}, {3, 3}, {5, 5}, {7, 7}, {9, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NapRecord record{};
    for (const Step& step : c.steps) SetNapPeriodDay(record, step.day, step.isEnd);
    for (std::size_t slot = 0; slot < 5; ++slot) {
      const Slot want = slot < c.slots.size() ? c.slots[slot] : Slot{0, 0};
      EXPECT_EQ(record.PeriodStart[slot], want.start) << "slot " << slot;
      EXPECT_EQ(record.PeriodEnd[slot], want.end) << "slot " << slot;
    }
  }
}

// Records of one person and month kept in the order of the history table.
TEST(MergeNapRecord, JoinsTheMonthAndKeepsTheOrder) {
  NapRecord* data = nullptr;
  int32_t count = 0;
  StructuredArray records(&data, &count);
  NapRecord march{.CitizenId = 1, .EmployerId = 1, .Month = 3, .Year = 2025, .InsuredKind = 14};
  march.CoveredDays[2] = 1;
  march.InsurableIncome = 100;
  march.ExtraAmount1 = 1;
  march.ExtraAmount2 = 2;
  NapRecord secondMarch = march;
  secondMarch.InsuredKind = 12;
  secondMarch.CoveredDays[2] = 0;
  secondMarch.CoveredDays[9] = 1;
  secondMarch.InsurableIncome = 50.5;
  NapRecord february = march;
  february.Month = 2;
  NapRecord otherPerson = march;
  otherPerson.CitizenId = 0;

  MergeNapRecord(records, march);
  MergeNapRecord(records, secondMarch);
  MergeNapRecord(records, february);
  MergeNapRecord(records, otherPerson);

  ASSERT_EQ(count, 3);
  EXPECT_EQ(data[0].CitizenId, 0u);
  EXPECT_EQ(data[1].Month, 2);
  EXPECT_EQ(data[2].Month, 3);
  EXPECT_EQ(data[2].InsuredKind, 14);
  EXPECT_EQ(data[2].CoveredDays[2], 1);
  EXPECT_EQ(data[2].CoveredDays[9], 1);
  EXPECT_EQ(Copied(data[2].InsurableIncome), 150.5);
  EXPECT_EQ(Copied(data[2].ExtraAmount1), 2.0);
  EXPECT_EQ(Copied(data[2].ExtraAmount2), 4.0);
}

// The record of NapRecordsEqual's base (100, 10 and 20 BGN) in euro, with
// the extra amounts converted exactly.
void InEuro(NapRecord& record, double income) {
  record.InEuro = 1;
  record.InsurableIncome = income;
  record.ExtraAmount1 = 10 / 1.95583;
  record.ExtraAmount2 = 20 / 1.95583;
}

TEST(NapRecordsEqual, Tolerances) {
  NapRecord base{.CitizenId = 1, .EmployerId = 1, .Month = 3, .Year = 2025, .InsuredKind = 14};
  std::copy(StandardRecordRates.begin(), StandardRecordRates.end(), base.Rates);
  base.Rates[2] = 19.8;
  base.InsurableIncome = 100;
  base.ExtraAmount1 = 10;
  base.ExtraAmount2 = 20;
  struct Case {
    const char* name;
    void (*change)(NapRecord& other);
    bool equal;
  };
  const Case cases[] = {
      {"the same record", [](NapRecord&) {}, true},
      {"another insured kind", [](NapRecord& r) { r.InsuredKind = 12; }, false},
      {"a rate 0.0005 higher", [](NapRecord& r) { r.Rates[2] = 19.8005; }, true},
      {"a rate 0.0009 lower", [](NapRecord& r) { r.Rates[2] = 19.7991; }, true},
      {"a rate 0.002 higher", [](NapRecord& r) { r.Rates[2] = 19.802; }, false},
      {"the last rate 0.0011 lower", [](NapRecord& r) { r.Rates[9] = 3.1989; }, false},
      {"income 0.009 higher", [](NapRecord& r) { r.InsurableIncome = 100.009; }, true},
      {"income 0.011 higher", [](NapRecord& r) { r.InsurableIncome = 100.011; }, false},
      {"first extra amount 0.02 lower", [](NapRecord& r) { r.ExtraAmount1 = 9.98; }, false},
      {"second extra amount 0.02 higher", [](NapRecord& r) { r.ExtraAmount2 = 20.02; }, false},
      // Compared in leva, the currency of March 2025: 51.13 EUR = 100.0016
      // BGN, 51.12 EUR = 99.9820 BGN, not rounded before comparing.
      {"income 51.13 in euro", [](NapRecord& r) { InEuro(r, 51.13); }, true},
      {"income 51.12 in euro, 0.018 short in leva", [](NapRecord& r) { InEuro(r, 51.12); }, false},
      {"income 51.118 in euro", [](NapRecord& r) { InEuro(r, 51.118); }, false},
      {"income 51.13 in euro, extras left in leva figures", [](NapRecord& r) {
         r.InEuro = 1;
         r.InsurableIncome = 51.13;
       }, false},
      {"days, periods, flags and stamps do not count", [](NapRecord& r) {
         r.Manual = 1;
         r.ToSend = 0;
         r.Sent = 1;
         r.FileDate = Date(10, 4, 2025);
         r.FileHour = 9;
         r.CorrectionCode = 1;
         r.CoveredDays[4] = 1;
         r.WorkedDays = 5;
         r.ContinuedInsurance = 1;
         r.PeriodStart[0] = 3;
         r.PeriodEnd[0] = 7;
         std::strcpy(r.DaysCode, "10500");
         r.ReducedCapacity = 1;
         r.PensionerNoInsurance = 1;
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NapRecord other = base;
    c.change(other);
    EXPECT_EQ(NapRecordsEqual(base, other), c.equal);
    EXPECT_EQ(NapRecordsEqual(other, base), c.equal);
  }
}

// Amounts in different currencies are compared in the currency of their
// month: a leva amount of 2025 kept in euro by an older copy of the program
// (2000.00 BGN as 1022.58 EUR) is 1999.99 in leva, and 2000.01 is more than
// a cent away from that although less than a cent in euro.
TEST(NapRecordsEqual, ComparesInTheCurrencyOfTheMonth) {
  struct Case {
    const char* name;
    int month, year;
    double income;
    bool inEuro;
    double otherIncome;
    bool otherInEuro;
    bool equal;
  };
  const Case cases[] = {
      {"2000.00 BGN and its euro copy", 12, 2025, 2000, false, 1022.58, true, true},
      {"2000.01 BGN and the euro copy of 2000.00", 12, 2025, 2000.01, false, 1022.58, true, false},
      // 1955.815 BGN = 999.9923 EUR.
      {"1000.00 EUR of 2026 and 1955.815 BGN", 1, 2026, 1000, true, 1955.815, false, true},
      {"1000.00 EUR of 2026 and 1955.80 BGN", 1, 2026, 1000, true, 1955.80, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NapRecord built{.CitizenId = 1, .EmployerId = 1, .Month = uint8_t(c.month), .Year = uint16_t(c.year),
                    .InsuredKind = 14};
    built.InsurableIncome = c.income;
    built.InEuro = c.inEuro;
    NapRecord stored = built;
    stored.InsurableIncome = c.otherIncome;
    stored.InEuro = c.otherInEuro;
    EXPECT_EQ(NapRecordsEqual(built, stored), c.equal);
    EXPECT_EQ(NapRecordsEqual(stored, built), c.equal);
  }
}

}  // namespace
