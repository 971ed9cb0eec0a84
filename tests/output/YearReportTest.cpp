/*
 * Checks BuildYearReportRows against the ReportWorld data, which here gets the standard bills plus
 * five more added in SetUp. Each YearCase picks an employer, a year and a currency flag and lists
 * the expected rows in order. One StructuredArray is reused across all cases. Amounts are compared
 * within half a cent, and every row must carry ToSend 1 and CorrectionCode 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReportWorld.h"
#include "output/YearReport.h"
#include "support/PackedValue.h"

namespace {

// Fields follow the column order of the expected table literals below.
struct ExpectedRow {
  uint32_t citizenId;
  uint16_t incomeCode;
  double income;
  double tax;
  double contributions;
  uint8_t foreign;
  uint8_t identType;
};

struct YearCase {
  const char* name;
  uint32_t employerId;
  int year;
  bool euro;
  std::vector<ExpectedRow> rows;
};

// Besides the standard bills, paid in 2025 for Алфа (table order by bill
// date): 11 Мария under 401 (10.03, 600.00, tax 54.00), 12 Иван under 307
// (10.09, 300.00, DOO 14.81, DZPO 4.95, health 7.20, tax 19.80), 13 John
// Smith (01.10, 100.00, DOO 4.94, DZPO 1.65, health 2.40), 14 Стройинвест
// (05.11, 250.00, nothing withheld); and 15, Иван's unpaid bill of
// 01.08.2025.
// clang-format off
const YearCase YearCases[] = {
    {"2025 for Алфа: merged by contractor and income code", 1, 2025, false,
     {
         {1, 307, 1300.00, 85.82, 116.81, 0, 0},  // bills 1 and 12
         {2, 302, 500.00, 32.33, 51.68, 1, 1},    // illness and unemployment in DOO
         {2, 401, 600.00, 54.00, 0, 1, 1},
         {3, 307, 100.00, 0, 8.99, 1, 3},
         {4, 307, 250.00, 0, 0, 0, 2},
     }},
    {"2026 for Алфа in leva: the euro bill converted, the unpaid one left out", 1, 2026, false,
     {{1, 307, 1564.66, 103.29, 140.59, 0, 0}}},
    // DOO 50.46 + DZPO 16.87 + health 24.54, each converted on its own.
    {"2025 for Бета in euro", 2, 2025, true, {{1, 307, 1022.58, 0, 91.87, 0, 0}}},
    {"a year without bills", 1, 2024, false, {}},
};
// clang-format on

class YearReportTest : public ReportWorld {
 protected:
  // clang-format off
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    AddBill(BillOf(11, 4, "00011", Day(10, 3, 2025), 600).PaidOn(Day(10, 3, 2025)),
            {.Gross = 600, .TaxBase = 540, .AdvanceTax = 54.00});
    AddBill(BillOf(12, 1, "00012", Day(10, 9, 2025), 300).PaidOn(Day(10, 9, 2025)),
            {.Gross = 300, .DooTotal = 14.81, .Pension = 14.81, .Dzpo = 4.95, .Health = 7.20, .AdvanceTax = 19.80});
    AddBill(BillOf(13, 5, "00013", Day(1, 10, 2025), 100).PaidOn(Day(1, 10, 2025)),
            {.Gross = 100, .DooTotal = 4.94, .Pension = 4.94, .Dzpo = 1.65, .Health = 2.40});
    AddBill(BillOf(14, 6, "00014", Day(5, 11, 2025), 250).PaidOn(Day(5, 11, 2025)), {.Gross = 250});
    // Bill 15 has no PaidOn, so its 70.00 must not appear in Иван's 2025 row of 1300.00.
    AddBill(BillOf(15, 1, "00015", Day(1, 8, 2025), 70), {.Gross = 70});
  }
  // clang-format on
};

// The 2026 case expects one row right after the 2025 case's five, so each BuildYearReportRows call
// must replace, not append to, the earlier contents.
TEST_F(YearReportTest, RowsByContractorAndIncomeCode) {
  YearReportRow* data = nullptr;
  int32_t count = 0;
  StructuredArray rows(&data, &count);
  for (const YearCase& c : YearCases) {
    SCOPED_TRACE(c.name);
    BuildYearReportRows(rows, c.employerId, c.year, c.euro);
    ASSERT_EQ(count, int32_t(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const ExpectedRow& expected = c.rows[i];
      EXPECT_EQ(Copied(data[i].CitizenId), expected.citizenId);
      EXPECT_EQ(data[i].IncomeCode, expected.incomeCode);
      // A tolerance of 0.005 is half a cent, so rounding differences below display precision pass.
      EXPECT_NEAR(data[i].Income, expected.income, 0.005);
      EXPECT_NEAR(data[i].Tax, expected.tax, 0.005);
      EXPECT_NEAR(data[i].Contributions, expected.contributions, 0.005);
      EXPECT_EQ(data[i].Foreign, expected.foreign);
      EXPECT_EQ(data[i].IdentType, expected.identType);
      EXPECT_EQ(data[i].ToSend, 1);
      EXPECT_EQ(data[i].CorrectionCode, 0);
    }
  }
}

}  // namespace
