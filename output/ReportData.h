#pragma once
// The bills of a bill report (1001, 1011, 1021) and the rows that show
// them. The list lives from the building of a report to the closing of its
// window; sorting, the currency switch and the column chooser refill the
// rows from it without reading the filter again.

#include <cstdint>
#include <memory>

#include "core/ColumnDescriptor.h"
#include "core/Records.h"
#include "core/StructuredArray.h"
#include "output/ReportRows.h"

// Copies of the report's bills; missing until the first report.
extern std::unique_ptr<StructuredArray> ReportBills;
extern Payment* ReportBillsData;
extern int32_t ReportBillsCount;

// Fills ReportBills (creating it on first use) with copies of the bills of
// the loaded table that the filter takes (IsReportBill), then brings each
// contractor's bills together: the contractors in the order of their first
// bill, each one's bills in table order. When memory runs out the list is
// left empty.
void CollectReportPayments();

// ClearReportFilters, then frees ReportBills and the dues summary.
void FreeReportData();

// The rows of a bill report: the visible columns of the table as the
// header, one row per bill of ReportBills (column 0 its running number, the
// row's object the bill's id) with every amount in euro or in leva, and,
// from two bills on, a totals row of the amount columns that add up.
// `assignorSide` shows the assignor's contributions (report 1011).
void FillReportGrid(ReportRows& grid, const ColumnDescriptor* columns, bool euro, bool assignorSide);
