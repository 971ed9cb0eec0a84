/*
 * Tests how the statutory sums of a year are proposed from the fixed-sums table, and how a year is
 * found to have any. The fixture creates the table before each test and frees it after. Record
 * builds a row valid from 1 January of a year, and Add inserts it. ProposeYearFixedSums copies the
 * last record. When the year's currency is not the record's, it converts the four amounts between
 * leva and euro, and it gives zeros when the table is empty.
 */
#include "core/YearFixedSums.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/TableStore.h"

namespace {

// Only the fields the tests check get values; all others stay zero from the value-initialization.
FixedSums Record(int year, double minimumWage, double minIncome, double maxIncome, double deduction) {
  FixedSums record{};
  record.ValidFrom = {1, 1, static_cast<uint16_t>(year)};
  record.ExpensesRate1 = 25;
  record.TaxRate = 10;
  record.MinimumWage = minimumWage;
  record.MinSelfInsuredIncome = minIncome;
  record.MaxInsurableIncome = maxIncome;
  record.ReducedCapacityDeduction = deduction;
  record.Health = {4.8, 3.2};
  return record;
}

class YearFixedSumsTest : public testing::Test {
 protected:
  // Creating the table in the constructor and freeing it in the destructor gives each test an
  // empty table of its own.
  YearFixedSumsTest() { CreateFixedSumsTable(); }
  ~YearFixedSumsTest() override { FreeFixedSumsTable(); }

  // An ASSERT inside a void helper returns only from the helper, so a failed insert is reported
  // but the calling test goes on.
  static void Add(const FixedSums& record) { ASSERT_EQ(InsertFixedSums(*FixedSumsTable, record), 1); }
};

}  // namespace

// The last record from 1 January of the year, its four amounts converted
// when the year's currency is not the record's.
TEST_F(YearFixedSumsTest, TheProposalCopiesTheLastRecordFromTheFirstOfJanuary) {
  const std::vector<FixedSums> inLeva = {Record(2024, 933, 933, 3750, 660), Record(2025, 1077, 1077, 4130, 660)};
  const std::vector<FixedSums> inEuro = {Record(2026, 620.2, 620.2, 2111.64, 337.45)};
  struct Case {
    const char* name;
    const std::vector<FixedSums>& table;
    int year;
    double minimumWage, minIncome, maxIncome, deduction;
  };
  // Years from 2026 on are in euro. From leva records, the minimum wage is set to 620.2 rather
  // than converted (1077 would give 550.66), while the other three amounts are divided by the
  // rate. From a euro record, a year before 2026 multiplies all four amounts by the rate, rounded
  // to cents.
  const Case cases[] = {
      {"a year in leva keeps the amounts", inLeva, 2023, 1077, 1077, 4130, 660},
      // 1077 / 1.95583 = 550.66, 4130 / 1.95583 = 2111.64, 660 / 1.95583 = 337.45
      {"2026 converts the leva amounts to euro", inLeva, 2026, 620.2, 550.66, 2111.64, 337.45},
      {"2027 too", inLeva, 2027, 620.2, 550.66, 2111.64, 337.45},
      // 620.20 x 1.95583 = 1213.01, 2111.64 x 1.95583 = 4130.01,
      // 337.45 x 1.95583 = 659.99
      {"2025 converts the euro amounts to leva", inEuro, 2025, 1213.01, 1213.01, 4130.01, 659.99},
      {"2024 too", inEuro, 2024, 1213.01, 1213.01, 4130.01, 659.99},
      {"2027 keeps the euro amounts", inEuro, 2027, 620.2, 620.2, 2111.64, 337.45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the table first keeps one case's records out of the next case.
    FixedSumsTable->Clear();
    for (const FixedSums& record : c.table) Add(record);
    const FixedSums proposal = ProposeYearFixedSums(c.year);
    EXPECT_EQ(proposal.ValidFrom.Day, 1);
    EXPECT_EQ(proposal.ValidFrom.Month, 1);
    EXPECT_EQ(proposal.ValidFrom.Year, c.year);
    EXPECT_DOUBLE_EQ(proposal.MinimumWage, c.minimumWage);
    EXPECT_DOUBLE_EQ(proposal.MinSelfInsuredIncome, c.minIncome);
    EXPECT_DOUBLE_EQ(proposal.MaxInsurableIncome, c.maxIncome);
    EXPECT_DOUBLE_EQ(proposal.ReducedCapacityDeduction, c.deduction);
    // The rates are copied unchanged, whatever the currency.
    EXPECT_DOUBLE_EQ(proposal.ExpensesRate1, 25);
    EXPECT_DOUBLE_EQ(proposal.Health.Contractor, 3.2);
  }
}

// A record of 2027 is in euro already: proposing 2026 from it converts
// nothing a second time.
TEST_F(YearFixedSumsTest, AnEuroRecordIsNotConvertedAgain) {
  // For 2026 the minimum wage still becomes 620.2, while the other three amounts keep the record's
  // values.
  Add(Record(2027, 700, 700, 2200, 340));
  const FixedSums proposal = ProposeYearFixedSums(2026);
  EXPECT_EQ(proposal.ValidFrom.Year, 2026);
  EXPECT_DOUBLE_EQ(proposal.MinimumWage, 620.2);
  EXPECT_DOUBLE_EQ(proposal.MinSelfInsuredIncome, 700);
  EXPECT_DOUBLE_EQ(proposal.MaxInsurableIncome, 2200);
  EXPECT_DOUBLE_EQ(proposal.ReducedCapacityDeduction, 340);
}

// Nothing to copy: zeros, but a year in euro starts from the minimum wage
// of 2026.
TEST_F(YearFixedSumsTest, AnEmptyTableProposesZerosButTheEuroMinimumWage) {
  const struct {
    int year;
    double minimumWage;
  } cases[] = {{2025, 0}, {2026, 620.2}, {2027, 620.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const FixedSums proposal = ProposeYearFixedSums(c.year);
    EXPECT_EQ(proposal.ValidFrom.Year, c.year);
    EXPECT_DOUBLE_EQ(proposal.MinimumWage, c.minimumWage);
    EXPECT_DOUBLE_EQ(proposal.MinSelfInsuredIncome, 0);
    EXPECT_DOUBLE_EQ(proposal.MaxInsurableIncome, 0);
    EXPECT_DOUBLE_EQ(proposal.ReducedCapacityDeduction, 0);
    EXPECT_DOUBLE_EQ(proposal.TaxRate, 0);
  }
}

// A record starting in July 2025 still counts for 2025. 2026 has no record starting in it, so it
// reports false even though the July record would still apply then.
TEST_F(YearFixedSumsTest, AYearHasStatutorySumsWhenARecordStartsInIt) {
  Add(Record(2024, 933, 933, 3750, 660));
  FixedSums july = Record(2025, 1077, 1077, 4130, 660);
  july.ValidFrom.Month = 7;
  Add(july);
  EXPECT_FALSE(HasFixedSumsInYear(2023));
  EXPECT_TRUE(HasFixedSumsInYear(2024));
  EXPECT_TRUE(HasFixedSumsInYear(2025));
  EXPECT_FALSE(HasFixedSumsInYear(2026));
}
