/*
 * Builds the annual report's rows from the global bill table. Each bill that qualifies and belongs
 * to the assignor becomes one row, with its sums in the chosen currency. The rows are then sorted
 * by contractor and income code, and equal neighbours are folded into one. The sort must come
 * before the merge, because MergeNeighbours compares only adjacent rows.
 */
#include "output/YearReport.h"

#include "core/Dates.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "output/ReportSums.h"

namespace {

int Order(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The agency's kind of identification for each IdentifierKind.
uint8_t IdentTypeOf(uint8_t identifierKind) {
  switch (identifierKind) {
    case IdentifierLnch:
      return 1;
    case IdentifierForeigner:
      return 3;
    case IdentifierEik:
      return 2;
    default:
      return 0;
  }
}

bool IsPaidInYear(const Payment& bill, int year) {
  const RecordDate& date = bill.PaymentDate;
  return !bill.Deleted && bill.Paid && IsValidDate(date.Day, date.Month, date.Year) && date.Year == year;
}

YearReportRow BuildRow(const Payment& bill, const Contract& contract, bool euro) {
  Citizen citizen;
  FindCitizen(contract.CitizenId, citizen);
  BillSums sums;
  GetBillSumsIn(bill, euro, sums);
  YearReportRow row{};
  row.CitizenId = contract.CitizenId;
  // Foreign is 1 for the same two kinds that IdentTypeOf maps to 1 and 3.
  row.Foreign = citizen.IdentifierKind == IdentifierLnch || citizen.IdentifierKind == IdentifierForeigner;
  row.IdentType = IdentTypeOf(citizen.IdentifierKind);
  // Every built row is marked to send, and CorrectionCode stays 0 from the value-initialisation
  // above.
  row.ToSend = 1;
  row.Income = sums.Gross;
  row.Tax = sums.AdvanceTax;
  row.Contributions = sums.DooTotal + sums.Dzpo + sums.Health;
  row.IncomeCode = contract.IncomeCode;
  return row;
}

// The sorted rows of one contractor and income code become one.
void MergeNeighbours(StructuredArray& rows) {
  for (int32_t i = 0; i + 1 < rows.Count();) {
    // The pointer is taken again on every pass, after RemoveAt has changed the array.
    YearReportRow* data = reinterpret_cast<YearReportRow*>(rows.Data());
    if (CompareYearReportRows(data[i], data[i + 1]) != 0) {
      ++i;
      continue;
    }
    // i is not advanced after a merge, so a third equal row folds into the same row too: three
    // rows of one contractor and code become one row with the three incomes summed.
    data[i].Income += data[i + 1].Income;
    data[i].Tax += data[i + 1].Tax;
    data[i].Contributions += data[i + 1].Contributions;
    rows.RemoveAt(i + 1);
  }
}

}  // namespace

int CompareYearReportRows(const YearReportRow& a, const YearReportRow& b) {
  if (a.CitizenId != b.CitizenId) return Order(a.CitizenId, b.CitizenId);
  return Order(a.IncomeCode, b.IncomeCode);
}

void BuildYearReportRows(StructuredArray& rows, uint32_t employerId, int year, bool euro) {
  rows.Clear();
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    Contract contract;
    if (!IsPaidInYear(bill, year) || !FindContract(bill.ContractId, contract) || contract.EmployerId != employerId)
      continue;
    const YearReportRow row = BuildRow(bill, contract, euro);
    // A failed Add clears the array and stops, so no partial report is left.
    if (!rows.Add(&row)) return rows.Clear();
  }
  SortRecords(rows, CompareAs<YearReportRow, CompareYearReportRows>);
  MergeNeighbours(rows);
}
