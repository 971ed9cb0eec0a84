#include "output/ReportData.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/FieldKinds.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "output/BudgetSummary.h"
#include "output/ReportCells.h"
#include "output/ReportColumns.h"
#include "output/ReportFilter.h"
#include "output/ReportSums.h"

std::unique_ptr<StructuredArray> ReportBills;
Payment* ReportBillsData = nullptr;
int32_t ReportBillsCount = 0;

namespace {

// Each contractor's bills together, in the order of the contractors' first
// bills; a stable sort keeps each contractor's bills in their order.
void GroupBillsByContractor(std::vector<Payment>& bills) {
  std::map<uint32_t, std::size_t> firstPosition;
  for (const Payment& bill : bills)
    firstPosition.try_emplace(GetContractCitizenId(bill.ContractId), firstPosition.size());
  std::stable_sort(bills.begin(), bills.end(), [&](const Payment& a, const Payment& b) {
    return firstPosition[GetContractCitizenId(a.ContractId)] < firstPosition[GetContractCitizenId(b.ContractId)];
  });
}

// The amount columns whose totals mean something: sums of money paid or
// due, not bases.
bool IsTotalledColumn(int columnId) {
  switch (columnId) {
    case BillColumnSum:
    case BillColumnExpenses:
    case BillColumnTaxable:
    case BillColumnDoo:
    case BillColumnDzpo:
    case BillColumnHealth:
    case BillColumnContributions:
    case BillColumnTax:
    case BillColumnToReceive:
      return true;
    default:
      return false;
  }
}

// The total of a column is read back from the texts the rows show, so that
// it is the sum of what the user sees.
std::string SumReportColumn(const std::vector<ReportRow>& rows, int column) {
  double total = 0;
  for (const ReportRow& row : rows) total += TextToDouble(row.Cells[column]);
  return total >= 0.01 ? FormatNumber(FieldKind::Decimal + 2, total) : std::string();
}

void AddTotalsRow(ReportRows& grid) {
  ReportRow totals;
  totals.Cells.resize(grid.ColumnCount());
  for (int c = 1; c < grid.ColumnCount(); ++c)
    if (IsTotalledColumn(grid.Columns[c - 1]->Id)) totals.Cells[c] = SumReportColumn(grid.Rows, c);
  grid.Rows.push_back(std::move(totals));
  grid.HasTotals = true;
}

void FillReportRow(ReportRows& grid, const Payment& bill, bool euro, bool assignorSide) {
  ReportBill shown{bill, {}, assignorSide};
  shown.Bill.Sum = BillSumIn(bill, euro);
  GetBillSumsIn(bill, euro, shown.Sums);
  ReportRow& row = AddNumberedRow(grid, bill.Id);
  for (int c = 1; c < grid.ColumnCount(); ++c) row.Cells[c] = ReportCellText(grid.Columns[c - 1]->Id, shown);
}

}  // namespace

void CollectReportPayments() {
  CreateOrClearArray(ReportBills, &ReportBillsData, &ReportBillsCount);
  std::vector<Payment> bills;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (IsReportBill(PaymentsData[i])) bills.push_back(PaymentsData[i]);
  GroupBillsByContractor(bills);
  for (const Payment& bill : bills)
    if (!ReportBills->Add(&bill)) return ReportBills->Clear();
}

void FreeReportData() {
  ClearReportFilters();
  ReportBills.reset();
  FreeDueEntries();
}

void FillReportGrid(ReportRows& grid, const ColumnDescriptor* columns, bool euro, bool assignorSide) {
  SetReportHeader(grid, columns);
  for (int32_t i = 0; i < ReportBillsCount; ++i) FillReportRow(grid, ReportBillsData[i], euro, assignorSide);
  if (ReportBillsCount >= 2) AddTotalsRow(grid);
}
