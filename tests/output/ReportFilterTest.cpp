/*
 * Tests the report filter. IsBillInReportPeriod decides from the period and the ByBillDate,
 * IncludePaid and IncludeUnpaid flags whether a bill is taken. IsReportCitizen and
 * IsReportEmployer check an id against the chosen id lists. CollectReportPayments applies both
 * checks to the loaded bills and groups the result by contractor. FreeReportData then releases the
 * collected bills and the id choices while the three flags keep their values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReportWorld.h"
#include "output/ReportData.h"
#include "output/ReportFilter.h"
#include "support/PackedValue.h"

namespace {

// One bill, the three flags to set and whether the March 2025 period takes it.
struct PeriodCase {
  const char* name;
  Payment bill;
  uint8_t byBillDate;
  uint8_t includePaid;
  uint8_t includeUnpaid;
  bool taken;
};

// The period is March 2025.
const PeriodCase PeriodCases[] = {
    {"paid in the period", BillOf(1, 1, "1", Day(1, 2, 2025), 10).PaidOn(Day(15, 3, 2025)), 0, 1, 0, true},
    {"paid on the first day", BillOf(1, 1, "1", Day(1, 2, 2025), 10).PaidOn(Day(1, 3, 2025)), 0, 1, 0, true},
    {"paid on the last day", BillOf(1, 1, "1", Day(1, 2, 2025), 10).PaidOn(Day(31, 3, 2025)), 0, 1, 0, true},
    {"paid the day before", BillOf(1, 1, "1", Day(1, 3, 2025), 10).PaidOn(Day(28, 2, 2025)), 0, 1, 0, false},
    {"paid the day after", BillOf(1, 1, "1", Day(1, 3, 2025), 10).PaidOn(Day(1, 4, 2025)), 0, 1, 0, false},
    {"deleted", BillOf(1, 1, "1", Day(1, 3, 2025), 10).PaidOn(Day(15, 3, 2025)).Deleted(), 0, 1, 1, false},
    {"paid, only unpaid taken", BillOf(1, 1, "1", Day(1, 3, 2025), 10).PaidOn(Day(15, 3, 2025)), 0, 0, 1, false},
    {"paid, both kinds off", BillOf(1, 1, "1", Day(1, 3, 2025), 10).PaidOn(Day(15, 3, 2025)), 0, 0, 0, false},
    {"unpaid, both kinds off", BillOf(1, 1, "1", Day(10, 3, 2025), 10), 0, 0, 0, false},
    {"unpaid, only paid taken", BillOf(1, 1, "1", Day(10, 3, 2025), 10), 0, 1, 0, false},
    {"unpaid by its bill date although chosen by payment", BillOf(1, 1, "1", Day(10, 3, 2025), 10), 0, 1, 1, true},
    {"unpaid with its bill date outside", BillOf(1, 1, "1", Day(10, 4, 2025), 10), 0, 1, 1, false},
    {"paid chosen by bill date", BillOf(1, 1, "1", Day(10, 3, 2025), 10).PaidOn(Day(10, 4, 2025)), 1, 1, 0, true},
    {"paid outside by bill date", BillOf(1, 1, "1", Day(10, 2, 2025), 10).PaidOn(Day(10, 3, 2025)), 1, 1, 0, false},
    {"without a bill date chosen by it", BillOf(1, 1, "1", {}, 10).PaidOn(Day(10, 3, 2025)), 1, 1, 0, false},
    {"unpaid without a bill date", BillOf(1, 1, "1", {}, 10), 0, 1, 1, false},
    {"paid without a payment date", BillOf(1, 1, "1", Day(10, 3, 2025), 10).PaidOn({}), 0, 1, 0, false},
};

using ReportFilterTest = ReportWorld;

// Both ends of the period count. A paid bill is judged by its payment date unless byBillDate is
// set, an unpaid one by its bill date and only with includeUnpaid; deleted bills and bills lacking
// the deciding date are not taken.
TEST_F(ReportFilterTest, BillsInThePeriod) {
  SetPeriod(Day(1, 3, 2025), Day(31, 3, 2025));
  for (const PeriodCase& c : PeriodCases) {
    SCOPED_TRACE(c.name);
    ReportFilter.ByBillDate = c.byBillDate;
    ReportFilter.IncludePaid = c.includePaid;
    ReportFilter.IncludeUnpaid = c.includeUnpaid;
    EXPECT_EQ(IsBillInReportPeriod(&c.bill), c.taken);
  }
  // A null bill is not taken.
  EXPECT_FALSE(IsBillInReportPeriod(nullptr));
}

// An empty list takes any id, 0 included; a non-empty list takes only its members, so id 0 falls
// out.
TEST_F(ReportFilterTest, ChosenContractorsAndAssignors) {
  struct Case {
    const char* name;
    std::vector<uint32_t> ids;
    uint32_t id;
    bool taken;
  };
  const Case cases[] = {
      {"every one while none is chosen", {}, 7, true},
      {"id 0 while none is chosen", {}, 0, true},
      {"a chosen one", {2, 5}, 5, true},
      {"one not chosen", {2, 5}, 3, false},
      {"id 0 with a choice", {2, 5}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportFilter.CitizenIds = c.ids;
    ReportFilter.EmployerIds = c.ids;
    EXPECT_EQ(IsReportCitizen(c.id), c.taken);
    EXPECT_EQ(IsReportEmployer(c.id), c.taken);
  }
  // ClearReportFilters empties both lists, so any id passes again.
  ClearReportFilters();
  EXPECT_TRUE(IsReportCitizen(3));
  EXPECT_TRUE(IsReportEmployer(3));
}

// Collects anew on each call, so each result reflects the filter as it stands then.
std::vector<uint32_t> CollectedIds() {
  CollectReportPayments();
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < ReportBillsCount; ++i) ids.push_back(Copied(ReportBillsData[i].Id));
  return ids;
}

TEST_F(ReportFilterTest, CollectedBillsPassTheContractorAndAssignorChoice) {
  AddStandardBills();
  SetPeriod(Day(1, 1, 2025), Day(31, 12, 2026));
  ReportFilter.IncludeUnpaid = 1;
  // Deleted bill 6 is left out and unpaid bill 5 comes in; Иван's bills 1, 3, 4 come before
  // Мария's 2 and 5.
  EXPECT_EQ(CollectedIds(), (std::vector<uint32_t>{1, 3, 4, 2, 5}));

  ReportFilter.CitizenIds = {2};
  EXPECT_EQ(CollectedIds(), (std::vector<uint32_t>{2, 5}));

  ReportFilter.CitizenIds = {};
  // Only bill 3 belongs to assignor 2, through contract 3.
  ReportFilter.EmployerIds = {2};
  EXPECT_EQ(CollectedIds(), (std::vector<uint32_t>{3}));

  // No assignor 9 exists, so nothing is collected.
  ReportFilter.EmployerIds = {9};
  EXPECT_EQ(CollectedIds(), (std::vector<uint32_t>{}));
}

// Contractors B, A, B, C, A in table order: B's bills, then A's, then C's.
TEST_F(ReportFilterTest, CollectedBillsAreGroupedByContractor) {
  // Contracts 2, 1, 4, 5 and 3 belong to contractors 2, 1, 2, 3 and 1, the B, A, B, C, A named
  // above.
  AddBill(BillOf(11, 2, "1", Day(1, 3, 2025), 10).PaidOn(Day(1, 3, 2025)), {});
  AddBill(BillOf(12, 1, "2", Day(2, 3, 2025), 10).PaidOn(Day(2, 3, 2025)), {});
  AddBill(BillOf(13, 4, "3", Day(3, 3, 2025), 10).PaidOn(Day(3, 3, 2025)), {});
  AddBill(BillOf(14, 5, "4", Day(4, 3, 2025), 10).PaidOn(Day(4, 3, 2025)), {});
  AddBill(BillOf(15, 3, "5", Day(5, 3, 2025), 10).PaidOn(Day(5, 3, 2025)), {});
  SetPeriod(Day(1, 3, 2025), Day(31, 3, 2025));
  // Groups follow the order of each contractor's first bill, and within a group the table order
  // stays.
  EXPECT_EQ(CollectedIds(), (std::vector<uint32_t>{11, 13, 12, 15, 14}));
}

TEST_F(ReportFilterTest, FreeingTheDataClearsTheChoiceAndKeepsTheFlags) {
  AddStandardBills();
  SetPeriod(Day(1, 1, 2025), Day(31, 12, 2025));
  ReportFilter.ByBillDate = 1;
  ReportFilter.IncludeUnpaid = 1;
  ReportFilter.CitizenIds = {1};
  ReportFilter.EmployerIds = {1};
  CollectReportPayments();
  // By bill date over 2025 with contractor 1 and assignor 1, only bill 1 is left: bill 3 is Бета's
  // and bill 6 is deleted.
  ASSERT_EQ(ReportBillsCount, 1);

  // FreeReportData nulls the bill pointers and count and empties both id lists; the flags keep
  // their values, IncludePaid its starting 1.
  FreeReportData();
  EXPECT_EQ(ReportBills, nullptr);
  EXPECT_EQ(ReportBillsData, nullptr);
  EXPECT_EQ(ReportBillsCount, 0);
  EXPECT_TRUE(ReportFilter.CitizenIds.empty());
  EXPECT_TRUE(ReportFilter.EmployerIds.empty());
  EXPECT_EQ(ReportFilter.ByBillDate, 1);
  EXPECT_EQ(ReportFilter.IncludePaid, 1);
  EXPECT_EQ(ReportFilter.IncludeUnpaid, 1);
}

}  // namespace
