#pragma once
// The columns of the report grids: the 26 column kinds of the bill reports,
// the lists of them that each report shows, and the columns of the dues
// summary.

#include <cstdint>

#include "core/ColumnDescriptor.h"
#include "core/StructuredArray.h"

// The bill reports of the Reports menu; the code also numbers a report's
// saved layout and print settings.
enum ReportCode : int {
  ReportPaidBills = 1001,
  ReportEmployerContributions = 1011,
  ReportContractorContributions = 1021,
  ReportDuesSummary = 1031,
};

// The ids of the bill report columns; the table lists them in this order,
// with ContributionsDue between Contributions and TaxRate.
enum BillColumnId : uint8_t {
  BillColumnCitizen = 1,
  BillColumnEgn = 2,
  BillColumnNumber = 3,
  BillColumnDate = 4,
  BillColumnSum = 5,
  BillColumnPaymentDate = 6,
  BillColumnInsuredKind = 7,
  BillColumnContract = 8,
  BillColumnEmployer = 9,
  BillColumnExpensesRate = 10,
  BillColumnExpenses = 11,
  BillColumnTaxable = 12,
  BillColumnInsurable = 13,
  BillColumnDooRate = 14,
  BillColumnDoo = 15,
  BillColumnDzpoRate = 16,
  BillColumnDzpo = 17,
  BillColumnHealthRate = 18,
  BillColumnHealth = 19,
  BillColumnContributions = 20,
  BillColumnTaxRate = 21,
  BillColumnTaxBase = 22,
  BillColumnTax = 23,
  BillColumnToReceive = 24,
  BillColumnContributionsDue = 25,
  BillColumnTaxDue = 26,
};

enum DuesColumnId : uint8_t {
  DuesColumnFund = 1,
  DuesColumnCode = 2,
  DuesColumnSide = 3,
  DuesColumnCount = 4,
  DuesColumnRate = 5,
  DuesColumnBase = 6,
  DuesColumnAmount = 7,
};

// The dues summary's columns, ended by an Id 0 entry. A saved layout
// reorders and hides its entries for the rest of the run.
extern ColumnDescriptor DuesColumns[8];

// Clears the array (of ColumnDescriptor) and copies into it, in table
// order, the entries of the table whose Id is in the zero-terminated id
// list (every entry for a null list), then an Id 0 entry. When memory runs
// out the array is left empty.
void SelectColumnDescriptors(StructuredArray& array, const ColumnDescriptor* table, const uint8_t* ids);

// The columns of a bill report by its code, ended by an Id 0 entry; for the
// dues summary and unknown codes the array is left empty.
void BuildReportColumns(StructuredArray& columns, int reportCode);
