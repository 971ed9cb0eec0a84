/*
 * Holds the report filter and decides which bills a report takes. A bill qualifies when it is not
 * deleted, matches the paid or unpaid choice, has a date within From..To inclusive, and its
 * contract's contractor and assignor are both in the chosen id lists, where an empty list takes
 * everyone.
 */
#include "output/ReportFilter.h"

#include <algorithm>

#include "core/Dates.h"
#include "core/TableLookups.h"

ReportFilterState ReportFilter;

namespace {

bool IsTaken(const std::vector<uint32_t>& ids, uint32_t id) {
  // An empty list places no restriction. Otherwise id 0, which a contract lookup that fails would
  // give, is never taken.
  if (ids.empty()) return true;
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

int CompareRecordDates(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

}  // namespace

void ClearReportFilters() {
  ReportFilter.CitizenIds.clear();
  ReportFilter.EmployerIds.clear();
}

bool IsReportCitizen(uint32_t citizenId) { return IsTaken(ReportFilter.CitizenIds, citizenId); }

bool IsReportEmployer(uint32_t employerId) { return IsTaken(ReportFilter.EmployerIds, employerId); }

bool IsBillInReportPeriod(const Payment* bill) {
  if (!bill || bill->Deleted) return false;
  if (!(bill->Paid ? ReportFilter.IncludePaid : ReportFilter.IncludeUnpaid)) return false;
  // Unpaid bills are always judged by their bill date, because they have no payment date.
  const RecordDate& date = ReportFilter.ByBillDate || !bill->Paid ? bill->BillDate : bill->PaymentDate;
  if (!IsValidDate(date.Day, date.Month, date.Year)) return false;
  // Both ends are inclusive, so a bill dated exactly on FromDate or ToDate is taken.
  return CompareRecordDates(ReportFilter.FromDate, date) <= 0 && CompareRecordDates(date, ReportFilter.ToDate) <= 0;
}

bool IsReportBill(const Payment& bill) {
  return IsBillInReportPeriod(&bill) && IsReportCitizen(GetContractCitizenId(bill.ContractId)) &&
         IsReportEmployer(GetContractEmployerId(bill.ContractId));
}
