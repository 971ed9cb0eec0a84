/*
 * Checks BuildBudgetSummary over ReportWorld's standard bills plus three bills of 2013, then
 * FillBudgetSummaryGrid and the helpers AddDueEntry and BudgetCode. Build sets the period and
 * ReportFilter, then fills DueEntriesData and DueEntriesCount, which the grid tests read next. In
 * the expected entries, the lines of one budget code form a run. A run of two or more lines is
 * followed by a subtotal row, and every run ends with an empty separator row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportWorld.h"
#include "output/BudgetSummary.h"
#include "output/ReportColumns.h"
#include "support/PackedValue.h"

namespace {

// This mirrors the fields of DueEntry. Subtotal and separator rows have kind 0 and an empty code,
// and differ only in the amount.
struct ExpectedEntry {
  int kind;
  const char* code;
  int side;
  int count;
  double rate;
  double base;
  double amount;
};

// A subtotal row and an empty separator row.
ExpectedEntry Subtotal(double amount) { return {0, "", 0, 0, 0, 0, amount}; }
const ExpectedEntry Separator{0, "", 0, 0, 0, 0, 0};

// byBillDate and includeUnpaid are copied into ReportFilter, and euro is passed to
// BuildBudgetSummary.
struct SummaryCase {
  const char* name;
  RecordDate from;
  RecordDate to;
  uint8_t byBillDate;
  uint8_t includeUnpaid;
  bool euro;
  std::vector<ExpectedEntry> entries;
};

// 2013: bills 7 (6.58 %), 8 (a contractor's pension of 4 %) and 9 (a
// pensioner without pension insurance: pension and DZPO amounts 0 at
// their usual rates, so no pension or DZPO line). Before 2014 pension,
// health and tax share one budget code.
//
// 2025: the standard bills 1 to 3 in leva; bill 2's illness and
// unemployment contributions have no line; bill 3 (last quarter) no tax.
//
// February 2026 by bill date, unpaid too: bills 4 and 5, euro in leva
// (4: base 1173.50, pension 77.22 / 96.46, DZPO 25.82 / 32.86, health
// 37.55 / 56.33, tax 103.29 on 1032.91; 5: base 440.06, pension 28.97 /
// 36.18, DZPO 9.68 / 12.32, health 14.08 / 21.12, tax 38.73 on 387.33).
// clang-format off
const SummaryCase SummaryCases[] = {
    {"2013: two runs", Day(1, 1, 2013), Day(31, 12, 2013), 0, 0, false,
     {
         {DuePension, "111111", DueContractor, 1, 4.0, 300.00, 12.00},
         {DuePension, "111111", DueContractor, 1, 6.58, 750.00, 49.35},
         {DuePension, "111111", DueAssignor, 2, 8.22, 1050.00, 86.31},
         {DueHealth, "111111", DueContractor, 3, 3.2, 1200.00, 38.40},
         {DueHealth, "111111", DueAssignor, 3, 4.8, 1200.00, 57.60},
         {DueIncomeTax, "111111", DueAssignor, 3, 10, 1077.15, 107.72},
         Subtotal(351.38),
         Separator,
         {DueDzpo, "581111", DueContractor, 2, 2.2, 1050.00, 23.10},
         {DueDzpo, "581111", DueAssignor, 2, 2.8, 1050.00, 29.40},
         Subtotal(52.50),
         Separator,
     }},
    {"2025: four runs, one without a subtotal", Day(1, 1, 2025), Day(31, 12, 2025), 0, 0, false,
     {
         {DuePension, "551111", DueContractor, 3, 6.58, 2625.00, 172.73},
         {DuePension, "551111", DueAssignor, 3, 8.22, 2625.00, 215.78},
         Subtotal(388.51),
         Separator,
         {DueHealth, "561111", DueContractor, 3, 3.2, 2625.00, 84.00},
         {DueHealth, "561111", DueAssignor, 3, 4.8, 2625.00, 126.00},
         Subtotal(210.00),
         Separator,
         {DueIncomeTax, "110000", DueAssignor, 2, 10, 983.47, 98.35},
         Separator,
         {DueDzpo, "581111", DueContractor, 3, 2.2, 2625.00, 57.75},
         {DueDzpo, "581111", DueAssignor, 3, 2.8, 2625.00, 73.50},
         Subtotal(131.25),
         Separator,
     }},
    {"February 2026 in leva", Day(1, 2, 2026), Day(28, 2, 2026), 1, 1, false,
     {
         {DuePension, "551111", DueContractor, 2, 6.58, 1613.56, 106.19},
         {DuePension, "551111", DueAssignor, 2, 8.22, 1613.56, 132.64},
         Subtotal(238.83),
         Separator,
         {DueHealth, "561111", DueContractor, 2, 3.2, 1613.56, 51.63},
         {DueHealth, "561111", DueAssignor, 2, 4.8, 1613.56, 77.45},
         Subtotal(129.08),
         Separator,
         {DueIncomeTax, "110000", DueAssignor, 2, 10, 1420.24, 142.02},
         Separator,
         {DueDzpo, "581111", DueContractor, 2, 2.2, 1613.56, 35.50},
         {DueDzpo, "581111", DueAssignor, 2, 2.8, 1613.56, 45.18},
         Subtotal(80.68),
         Separator,
     }},
    {"a period without bills", Day(1, 1, 2024), Day(31, 12, 2024), 0, 1, false, {}},
};
// clang-format on

class BudgetSummaryTest : public ReportWorld {
 protected:
  // The standard bills and the 2013 bills are both loaded, and each case picks its bills by
  // period.
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    Add2013Bills();
  }

  // clang-format off
  static void Add2013Bills() {
    // These sums feed the 2013 case. Assignor pension 61.65 + 24.66 = 86.31 on a base of 750 +
    // 300. Tax 66.02 + 27.18 + 14.52 = 107.72 on 660.15 + 271.80 + 145.20 = 1077.15.
    AddBill(BillOf(7, 1, "00101", Day(10, 3, 2013), 1000).PaidOn(Day(10, 3, 2013)),
            {.Gross = 1000, .InsurableIncome = 750, .Pension = 49.35, .Dzpo = 16.50, .Health = 24.00,
             .TaxBase = 660.15, .AdvanceTax = 66.02, .EmployerPension = 61.65, .EmployerDzpo = 21.00,
             .EmployerHealth = 36.00});
    // A pension rate of 4.0 gives 12.00 on 300. Since that rate differs from 6.58, it becomes a
    // contractor pension line of its own.
    AddBill(BillOf(8, 2, "00102", Day(20, 6, 2013), 400).PaidOn(Day(20, 6, 2013)).Rate(RatePension, 4.0),
            {.Gross = 400, .InsurableIncome = 300, .Pension = 12.00, .Dzpo = 6.60, .Health = 9.60, .TaxBase = 271.80,
             .AdvanceTax = 27.18, .EmployerPension = 24.66, .EmployerDzpo = 8.40, .EmployerHealth = 14.40});
    // No pension or DZPO amounts are given, so they stay 0 and this bill adds only to health and
    // tax. That is why the health count is 3 while the pension count is 2.
    AddBill(BillOf(9, 1, "00103", Day(5, 9, 2013), 200).PaidOn(Day(5, 9, 2013)),
            {.Gross = 200, .InsurableIncome = 150, .Health = 4.80, .TaxBase = 145.20, .AdvanceTax = 14.52,
             .EmployerHealth = 7.20});
  }
  // clang-format on

  static void Build(const SummaryCase& c) {
    SetPeriod(c.from, c.to);
    ReportFilter.ByBillDate = c.byBillDate;
    ReportFilter.IncludeUnpaid = c.includeUnpaid;
    BuildBudgetSummary(c.euro);
  }
};

TEST_F(BudgetSummaryTest, LinesOrderCodesAndSubtotals) {
  for (const SummaryCase& c : SummaryCases) {
    SCOPED_TRACE(c.name);
    Build(c);
    ASSERT_EQ(DueEntriesCount, int32_t(c.entries.size()));
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const DueEntry& actual = DueEntriesData[i];
      const ExpectedEntry& expected = c.entries[i];
      EXPECT_EQ(actual.Kind, expected.kind);
      EXPECT_STREQ(actual.Code, expected.code);
      EXPECT_EQ(actual.Side, expected.side);
      EXPECT_EQ(Copied(actual.Count), expected.count);
      EXPECT_NEAR(actual.Rate, expected.rate, 0.001);
      EXPECT_NEAR(actual.Base, expected.base, 0.005);
      EXPECT_NEAR(actual.Amount, expected.amount, 0.005);
    }
  }
}

// In SummaryCases[1], the 2025 tax line stands alone, so it gets a separator but no subtotal row.
TEST_F(BudgetSummaryTest, TheGridShowsEachCodeWhereItsRunStarts) {
  Build(SummaryCases[1]);
  ReportRows grid;
  FillBudgetSummaryGrid(grid);
  ASSERT_EQ(grid.Columns.size(), 7u);
  for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(grid.Columns[c], &DuesColumns[c]);
  const std::vector<std::vector<const char*>> expected = {
      {"ДОО", "551111", "Изпълнител", "3", "6.580", "2625.00", "172.73"},
      {"ДОО", "", "Възложител", "3", "8.220", "2625.00", "215.78"},
      {"", "", "", "", "", "", "388.51"},
      {"", "", "", "", "", "", ""},
      {"ЗО", "561111", "Изпълнител", "3", "3.200", "2625.00", "84.00"},
      {"ЗО", "", "Възложител", "3", "4.800", "2625.00", "126.00"},
      {"", "", "", "", "", "", "210.00"},
      {"", "", "", "", "", "", ""},
      {"ЗДДФЛ", "110000", "Възложител", "2", "10.000", "983.47", "98.35"},
      {"", "", "", "", "", "", ""},
      {"ДЗПО", "581111", "Изпълнител", "3", "2.200", "2625.00", "57.75"},
      {"ДЗПО", "", "Възложител", "3", "2.800", "2625.00", "73.50"},
      {"", "", "", "", "", "", "131.25"},
      {"", "", "", "", "", "", ""},
  };
  ASSERT_EQ(grid.Rows.size(), expected.size());
  EXPECT_FALSE(grid.HasTotals);
  for (std::size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(grid.Rows[r].Object, 0u);
    ASSERT_EQ(grid.Rows[r].Cells.size(), 8u);
    // Cell 0 holds the row number counted from 1. The other seven cells follow DuesColumns. Rates
    // show three decimals and money two, and a code shows only on the first line of its run.
    EXPECT_EQ(grid.Rows[r].Cells[0], std::to_string(r + 1));
    for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(grid.Rows[r].Cells[c + 1], Cp(expected[r][c])) << "column " << c + 1;
  }
}

// The grid takes its column order and visibility from DuesColumns. With the first two columns
// swapped and one hidden, 6 columns remain and the code comes first.
TEST_F(BudgetSummaryTest, TheGridFollowsTheLayoutOfTheDuesColumns) {
  Build(SummaryCases[1]);
  const ColumnDescriptor saved[2] = {DuesColumns[0], DuesColumns[1]};
  DuesColumns[0] = saved[1];  // "Код за|плащане" first
  DuesColumns[1] = saved[0];
  DuesColumns[1].Visible = 0;  // no "Фонд"
  ReportRows grid;
  FillBudgetSummaryGrid(grid);
  // The columns are restored before any assertion can stop the test, so later tests see them
  // unchanged.
  DuesColumns[0] = saved[0];
  DuesColumns[1] = saved[1];
  ASSERT_EQ(grid.Columns.size(), 6u);
  ASSERT_EQ(grid.Rows.size(), 14u);
  EXPECT_EQ(grid.Rows[0].Cells,
            (std::vector<std::string>{"1", "551111", Cp("Изпълнител"), "3", "6.580", "2625.00", "172.73"}));
}

// All cases add to one shared array, in order, so each case's expected list includes the lines
// added before it. AddDueEntry returns true even when it drops a line.
TEST(DueEntries, OfferedLines) {
  DueEntry* data = nullptr;
  int32_t count = 0;
  StructuredArray entries(&data, &count);
  struct Case {
    const char* name;
    DueEntry line;
    int year;
    std::vector<ExpectedEntry> after;
  };
  // Merging adds counts, bases and amounts and keeps the first rate: count 2, base 100 + 50 = 150,
  // amount 3.20 + 1.60 = 4.80 at rate 3.2.
  const ExpectedEntry health{DueHealth, "561111", DueContractor, 1, 3.2, 100, 3.20};
  const ExpectedEntry merged{DueHealth, "561111", DueContractor, 2, 3.2, 150, 4.80};
  const ExpectedEntry higher{DueHealth, "561111", DueContractor, 1, 3.202, 10, 0.32};
  const ExpectedEntry assignor{DueHealth, "561111", DueAssignor, 1, 3.2, 100, 4.80};
  const ExpectedEntry tax2013{DueIncomeTax, "111111", DueAssignor, 1, 10, 90, 9.00};
  // A line is dropped when its rate is below 0.001, its base below 0.01 or its amount below 0.01.
  // AddDueEntry fills the code from the kind and year, giving 561111 for health in 2020 and 111111
  // for tax in 2013.
  const Case cases[] = {
      {"a rate below 0.001 is dropped", {DueHealth, "", DueContractor, 0, 0.0009, 100, 3.20}, 2020, {}},
      {"a base below 0.01 is dropped", {DueHealth, "", DueContractor, 0, 3.2, 0.009, 3.20}, 2020, {}},
      {"nothing due is dropped", {DueHealth, "", DueContractor, 0, 3.2, 100, 0.009}, 2020, {}},
      {"a new line gets its code", {DueHealth, "", DueContractor, 0, 3.2, 100, 3.20}, 2020, {health}},
      {"a rate within 0.001 merges", {DueHealth, "", DueContractor, 0, 3.2009, 50, 1.60}, 2020, {merged}},
      {"a rate 0.002 higher does not", {DueHealth, "", DueContractor, 0, 3.202, 10, 0.32}, 2020, {merged, higher}},
      {"the other side does not", {DueHealth, "", DueAssignor, 0, 3.2, 100, 4.80}, 2020, {merged, higher, assignor}},
      {"a 2013 line", {DueIncomeTax, "", DueAssignor, 0, 10, 90, 9.00}, 2013, {merged, higher, assignor, tax2013}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(AddDueEntry(entries, c.line, c.year));
    ASSERT_EQ(count, int32_t(c.after.size()));
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(data[i].Kind, c.after[i].kind);
      EXPECT_STREQ(data[i].Code, c.after[i].code);
      EXPECT_EQ(data[i].Side, c.after[i].side);
      EXPECT_EQ(Copied(data[i].Count), c.after[i].count);
      EXPECT_NEAR(data[i].Rate, c.after[i].rate, 0.001);
      EXPECT_NEAR(data[i].Base, c.after[i].base, 0.005);
      EXPECT_NEAR(data[i].Amount, c.after[i].amount, 0.005);
    }
  }
}

// The code changes between 2013 and 2014 for every kind except DZPO. Kind 0 gets an empty code in
// both years.
TEST(DueEntries, BudgetCodesByYear) {
  struct Case {
    int kind;
    const char* before2014;
    const char* from2014;
  };
  const Case cases[] = {
      {DuePension, "111111", "551111"},
      {DueDzpo, "581111", "581111"},
      {DueHealth, "111111", "561111"},
      {DueIncomeTax, "111111", "110000"},
      {0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(BudgetCode(c.kind, 2013), c.before2014);
    EXPECT_STREQ(BudgetCode(c.kind, 2014), c.from2014);
  }
}

}  // namespace
