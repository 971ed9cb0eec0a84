/*
 * Drives the report grid end to end. The ReportWorld tables get the standard bills, ReportFilter
 * is set, CollectReportPayments gathers bills, BuildReportColumns lays out the columns of a report
 * code and FillReportGrid turns each collected bill into a row of texts. A totals row follows in
 * the cases with two or more bills. The grid keeps pointers to the visible descriptors, so a test
 * can reorder or hide descriptors and fill again without collecting anew. Further tests check
 * single cells through ReportCellText: due dates, the insured kind, rates too small to show and
 * the decimal point under a comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "ReportWorld.h"
#include "output/ReportCells.h"
#include "output/ReportColumns.h"
#include "output/ReportData.h"
#include "support/ScopedLocale.h"

// Amounts of leva bills shown in euro, and of euro bills shown in leva, are
// each converted and rounded to cents on their own (so a converted
// ToReceive need not equal the converted Gross less the converted parts).
// Totals add the texts shown above them.

namespace {

using Cells = std::vector<const char*>;  // UTF-8, from column 1 on

// One report run: the period and filter flags, the report code, whether amounts show in euro, the
// bill id expected in each row and each row's cells.
struct GridCase {
  const char* name;
  int code;
  RecordDate from;
  RecordDate to;
  uint8_t byBillDate;
  // Case 4 sets it with byBillDate, so unpaid bill 5 of 20.02.2026 is listed; its insured kind 0
  // and both due dates show empty.
  uint8_t includeUnpaid;
  // Only listed assignors are taken; case 3 lists 1, so bill 3, owed by Бета, drops out.
  std::vector<uint32_t> employerIds;
  // Case 4 shows euro bills in leva: bill 4's 800.00 becomes 1564.66.
  bool euro;
  std::vector<uint32_t> billIds;
  std::vector<Cells> rows;
  Cells totals;  // empty: no totals row
};

// clang-format off
// Bill 4 in euro, its own currency, in every column of report 1001.
const Cells Bill4InEuro = {
    "Иван Петров Иванов", "7501011234", "00003", "10.02.2026", "800.00", "12.02.2026", "14", "00001/02.01.2025",
    "Алфа ООД", "25.000", "200.00", "600.00", "600.00", "6.580", "39.48", "2.200", "13.20", "3.200", "19.20",
    "71.88", "25.03.2026", "10.000", "528.12", "52.81", "675.31", "30.04.2026"};

// In case 1 bill 1's 1000.00 leva shows as 511.29 and bill 3's 2000.00 as 1022.58; bill 5 is
// unpaid and bill 6 deleted, so neither is listed, and Иван's bills 1, 3, 4 come before Мария's
// bill 2. Totals add the shown texts, e.g. 511.29 + 1022.58 + 800.00 + 255.65 = 2589.52, and stay
// empty for rates, dates, the insurable base and the tax base. Bill 3 has no tax base or tax, so
// those cells are empty.
const GridCase GridCases[] = {
    {"1001: every bill column, in euro, grouped by contractor",
     ReportPaidBills, Day(1, 1, 2025), Day(31, 12, 2026), 0, 0, {}, true,
     {1, 3, 4, 2},
     {
         {"Иван Петров Иванов", "7501011234", "00001", "20.01.2025", "511.29", "20.01.2025", "14", "00001/02.01.2025",
          "Алфа ООД", "25.000", "127.82", "383.47", "383.47", "6.580", "25.23", "2.200", "8.44", "3.200", "12.27",
          "45.94", "25.02.2025", "10.000", "337.53", "33.76", "431.60", "30.04.2025"},
         {"Иван Петров Иванов", "7501011234", "00001", "15.12.2025", "1022.58", "15.12.2025", "14", "00001/05.01.2025",
          "Бета ЕООД", "25.000", "255.65", "766.94", "766.94", "6.580", "50.46", "2.200", "16.87", "3.200", "24.54",
          "91.88", "25.01.2026", "10.000", "", "", "930.70", "30.04.2026"},
         Bill4InEuro,
         {"Мария Георгиева Колева", "1000000001", "00002", "15.05.2025", "255.65", "15.05.2025", "14",
          "00002/03.01.2025", "Алфа ООД", "25.000", "63.91", "191.73", "191.73", "8.380", "16.07", "2.200", "4.22",
          "3.200", "6.14", "26.42", "25.06.2025", "10.000", "165.31", "16.53", "212.70", "31.07.2025"},
     },
     {"", "", "", "", "2589.52", "", "", "", "", "", "647.38", "1942.14", "", "", "131.24", "", "42.73", "", "62.15",
      "236.12", "", "", "", "103.10", "2250.31", ""}},
    {"1001: a single bill has no totals row",
     ReportPaidBills, Day(1, 2, 2026), Day(28, 2, 2026), 0, 0, {}, true,
     {4},
     {Bill4InEuro},
     {}},
    {"1011: the assignor's contributions of one assignor, in leva",
     ReportEmployerContributions, Day(1, 1, 2025), Day(31, 12, 2025), 0, 0, {1}, false,
     {1, 2},
     {
         {"Иван Петров Иванов", "7501011234", "00001", "20.01.2025", "1000.00", "14", "750.00", "8.220", "61.65",
          "2.800", "21.00", "4.800", "36.00", "118.65", "25.02.2025"},
         {"Мария Георгиева Колева", "1000000001", "00002", "15.05.2025", "500.00", "14", "375.00", "10.920", "40.96",
          "2.800", "10.50", "4.800", "18.00", "69.46", "25.06.2025"},
     },
     {"", "", "", "", "1500.00", "", "", "", "102.61", "", "31.50", "", "54.00", "188.11", ""}},
    {"1021: by bill date with an unpaid bill, euro bills in leva",
     ReportContractorContributions, Day(1, 2, 2026), Day(28, 2, 2026), 1, 1, {}, false,
     {4, 5},
     {
         {"Иван Петров Иванов", "7501011234", "00003", "10.02.2026", "1564.66", "14", "1173.50", "6.580", "77.22",
          "2.200", "25.82", "3.200", "37.55", "140.59", "25.03.2026", "10.000", "1032.91", "103.29", "30.04.2026"},
         {"Мария Георгиева Колева", "1000000001", "00004", "20.02.2026", "586.75", "", "440.06", "6.580", "28.97",
          "2.200", "9.68", "3.200", "14.08", "52.73", "", "10.000", "387.33", "38.73", ""},
     },
     {"", "", "", "", "2151.41", "", "", "", "106.19", "", "35.50", "", "51.63", "193.32", "", "", "", "142.02", ""}},
};
// clang-format on

class ColumnArray {
 public:
  // Data hands out the entries for editing, as the layout test does when it swaps and hides
  // descriptors.
  StructuredArray& Array() { return array_; }
  ColumnDescriptor* Data() const { return data_; }

 private:
  ColumnDescriptor* data_ = nullptr;
  int32_t count_ = 0;
  StructuredArray array_{&data_, &count_};
};

class ReportGridTest : public ReportWorld {
 protected:
  // Every grid test here starts with the six standard bills.
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
  }

  // IncludePaid and CitizenIds keep the values ReportWorld resets them to.
  static ReportRows Fill(const GridCase& c, ColumnArray& columns) {
    SetPeriod(c.from, c.to);
    ReportFilter.ByBillDate = c.byBillDate;
    ReportFilter.IncludeUnpaid = c.includeUnpaid;
    ReportFilter.EmployerIds = c.employerIds;
    return FillCollected(c.code, c.euro, columns);
  }

  // The report of the code for the bills the filter takes now.
  static ReportRows FillCollected(int code, bool euro, ColumnArray& columns) {
    // Collecting must come first: FillReportGrid reads the bills CollectReportPayments gathered.
    CollectReportPayments();
    BuildReportColumns(columns.Array(), code);
    ReportRows grid;
    // The last argument is true only for report 1011; with it bill 1's pension rate and sum show
    // as 8.220 and 61.65, the assignor's, rather than the contractor's 6.580 and 49.35.
    FillReportGrid(grid, columns.Data(), euro, code == ReportEmployerContributions);
    return grid;
  }
};

// Cells[0] holds the row number, empty in the totals row, so the expected UTF-8 cells sit one
// place later and are compared after Cp.
void ExpectCells(const ReportRow& row, const std::string& number, const Cells& cells) {
  ASSERT_EQ(row.Cells.size(), cells.size() + 1);
  EXPECT_EQ(row.Cells[0], number);
  for (std::size_t c = 0; c < cells.size(); ++c) EXPECT_EQ(row.Cells[c + 1], Cp(cells[c])) << "column " << c + 1;
}

TEST_F(ReportGridTest, RowsCellsAndTotalsOfEachReport) {
  for (const GridCase& c : GridCases) {
    SCOPED_TRACE(c.name);
    ColumnArray columns;
    const ReportRows grid = Fill(c, columns);
    // The column count is taken from the first expected row, so every case needs at least one row.
    ASSERT_EQ(grid.Columns.size(), c.rows.front().size());
    // With all columns visible, the first grid column points at the first descriptor itself, not
    // at a copy.
    EXPECT_EQ(grid.Columns.front(), &columns.Data()[0]);
    ASSERT_EQ(grid.Rows.size(), c.rows.size() + (c.totals.empty() ? 0 : 1));
    EXPECT_EQ(grid.HasTotals, !c.totals.empty());
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      SCOPED_TRACE(r + 1);
      // Rows are numbered from 1 and Object holds the bill id; the totals row has Object 0.
      EXPECT_EQ(grid.Rows[r].Object, c.billIds[r]);
      ExpectCells(grid.Rows[r], std::to_string(r + 1), c.rows[r]);
    }
    if (c.totals.empty()) continue;
    SCOPED_TRACE("totals");
    EXPECT_EQ(grid.Rows.back().Object, 0u);
    ExpectCells(grid.Rows.back(), "", c.totals);
  }
}

TEST_F(ReportGridTest, NoBillsGiveTheHeaderAlone) {
  // No bill falls in 2024, yet the 1011 header keeps its 15 columns and no totals row appears.
  SetPeriod(Day(1, 1, 2024), Day(31, 12, 2024));
  ColumnArray columns;
  ReportRows grid = FillCollected(ReportEmployerContributions, false, columns);
  EXPECT_EQ(grid.Columns.size(), 15u);
  EXPECT_TRUE(grid.Rows.empty());
  EXPECT_FALSE(grid.HasTotals);

  // FreeReportData drops the collected bills, so filling again from the same descriptors still
  // gives no rows.
  FreeReportData();
  FillReportGrid(grid, columns.Data(), false, true);
  EXPECT_TRUE(grid.Rows.empty());
}

// A saved layout reorders and hides columns; the cells follow their
// descriptors, and a hidden column is not in the rows at all.
TEST_F(ReportGridTest, CellsFollowTheLayoutOfTheColumns) {
  ColumnArray columns;
  // Filling from case 3 (report 1011) leaves its two bills collected, so the grid below is built
  // from the edited descriptors without collecting again.
  Fill(GridCases[2], columns);
  ColumnDescriptor* entries = columns.Data();
  std::swap(entries[0], entries[4]);  // "Сума по|сметката" first, "Изпълнител" fifth
  entries[1].Visible = 0;             // no "ЕГН"
  ReportRows grid;
  FillReportGrid(grid, entries, false, true);
  // 15 columns less the hidden one.
  ASSERT_EQ(grid.Columns.size(), 14u);
  EXPECT_EQ(grid.Columns[0]->Id, BillColumnSum);
  EXPECT_EQ(grid.Columns[1]->Id, BillColumnNumber);
  ExpectCells(grid.Rows[0], "1",
              {"1000.00", "00001", "20.01.2025", "Иван Петров Иванов", "14", "750.00", "8.220", "61.65", "2.800",
               "21.00", "4.800", "36.00", "118.65", "25.02.2025"});
  // Rows[2] is the totals row; its sum moved to the front with its column.
  ExpectCells(grid.Rows[2], "", {"1500.00", "", "", "", "", "", "", "102.61", "", "31.50", "", "54.00", "188.11", ""});
}

TEST_F(ReportGridTest, MissingContractShowsEmptyTexts) {
  // Contract 99 does not exist, so the contractor, EGN, contract and assignor cells are empty;
  // only Gross is stored, so every other amount is zero and shows empty while the rates and due
  // dates still show.
  AddBill(BillOf(21, 99, "00009", Day(3, 3, 2025), 40).PaidOn(Day(3, 3, 2025)), {.Gross = 40});
  SetPeriod(Day(1, 3, 2025), Day(31, 3, 2025));
  ColumnArray columns;
  const ReportRows grid = FillCollected(ReportPaidBills, false, columns);
  ASSERT_EQ(grid.Rows.size(), 1u);
  // clang-format off
  ExpectCells(grid.Rows[0], "1",
              {"", "", "00009", "03.03.2025", "40.00", "03.03.2025", "14", "", "", "25.000", "", "", "", "6.580", "",
               "2.200", "", "3.200", "", "", "25.04.2025", "10.000", "", "", "", "30.04.2025"});
  // clang-format on
}

// Contributions fall due on the 25th of the month after payment; tax on the last day of the month
// after the payment's quarter, except that fourth-quarter tax is due on 30 April of the next year.
// An unpaid bill or a payment date such as 31.02 that is no real day gives empty texts.
TEST(ReportCells, DueDates) {
  struct Case {
    const char* name;
    Payment bill;
    const char* contributionsDue;
    const char* taxDue;
  };
  const Case cases[] = {
      {"December: January and the next April", BillOf(1, 1, "1", {}, 1).PaidOn(Day(15, 12, 2024)), "25.01.2025",
       "30.04.2025"},
      {"May: June and July", BillOf(1, 1, "1", {}, 1).PaidOn(Day(15, 5, 2024)), "25.06.2024", "31.07.2024"},
      {"March: April and April", BillOf(1, 1, "1", {}, 1).PaidOn(Day(31, 3, 2024)), "25.04.2024", "30.04.2024"},
      {"September: October and October", BillOf(1, 1, "1", {}, 1).PaidOn(Day(30, 9, 2024)), "25.10.2024", "31.10.2024"},
      {"October: November and the next April", BillOf(1, 1, "1", {}, 1).PaidOn(Day(1, 10, 2024)), "25.11.2024",
       "30.04.2025"},
      {"unpaid", BillOf(1, 1, "1", Day(15, 5, 2024), 1), "", ""},
      {"paid without a valid date", BillOf(1, 1, "1", {}, 1).PaidOn(Day(31, 2, 2024)), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportBill row{c.bill, {}, false};
    EXPECT_EQ(ReportCellText(BillColumnContributionsDue, row), c.contributionsDue);
    EXPECT_EQ(ReportCellText(BillColumnTaxDue, row), c.taxDue);
  }
}

TEST(ReportCells, InsuredKindAndRatesBelowTheirLimits) {
  // The kind shows with two digits; an expenses rate of 0.0004 rounds to 0.000 at three places and
  // shows empty, while 0.001 shows.
  const ReportBill row{BillOf(1, 1, "1", {}, 1).Kind(4).Rate(RateExpenses, 0.0004).Rate(RateTax, 0.001), {}, false};
  EXPECT_EQ(ReportCellText(BillColumnInsuredKind, row), "04");
  EXPECT_EQ(ReportCellText(BillColumnExpensesRate, row), "");
  EXPECT_EQ(ReportCellText(BillColumnTaxRate, row), "0.001");
  // An unknown column id gives an empty text.
  EXPECT_EQ(ReportCellText(99, row), "");
}

TEST_F(ReportGridTest, NumbersKeepTheirPointUnderACommaLocale) {
  // Under bg_BG.UTF-8 the C library's decimal point is a comma, yet the cells keep a point.
  const ScopedLocale bulgarian("bg_BG.UTF-8");
  // Without the locale the test stops instead of passing untested.
  ASSERT_TRUE(bulgarian.Active()) << "the bg_BG.UTF-8 locale is missing";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  ColumnArray columns;
  const ReportRows grid = Fill(GridCases[2], columns);
  ASSERT_EQ(grid.Rows.size(), 3u);
  // Cells[5] is the sum, Cells[8] the pension rate and Cells[14] the contributions total, counted
  // after the row number in Cells[0].
  EXPECT_EQ(grid.Rows[0].Cells[5], "1000.00");
  EXPECT_EQ(grid.Rows[0].Cells[8], "8.220");
  EXPECT_EQ(grid.Rows[2].Cells[5], "1500.00");
  EXPECT_EQ(grid.Rows[2].Cells[14], "188.11");
}

}  // namespace
