#pragma once
// Which bills a report takes: the period, paid or unpaid bills chosen by
// payment or bill date, and the contractors and assignors ticked in the
// report parameters dialog. One filter serves the whole program; nothing of
// it is saved, and its flags carry over from one report to the next.

#include <cstdint>
#include <vector>

#include "core/Records.h"

struct ReportFilterState {
  RecordDate FromDate{};   // first day of the period
  RecordDate ToDate{};     // last day of the period
  uint8_t ByBillDate = 0;  // 1: by bill date; 0: paid bills by payment date
  uint8_t IncludePaid = 1;
  uint8_t IncludeUnpaid = 0;
  // The contractors and assignors to take; an empty list takes every one.
  std::vector<uint32_t> CitizenIds;
  std::vector<uint32_t> EmployerIds;
};

extern ReportFilterState ReportFilter;

// Empties both id lists, so that every contractor and assignor is taken.
void ClearReportFilters();

// True for every id while the list is empty; otherwise false for id 0 and
// true when the id is in the list.
bool IsReportCitizen(uint32_t citizenId);
bool IsReportEmployer(uint32_t employerId);

// Not deleted, of a kind (paid, unpaid) the filter takes, and with its date
// inside the period: the bill date when choosing by bill date or for an
// unpaid bill, else the payment date; a bill without a valid such date
// never passes.
bool IsBillInReportPeriod(const Payment* bill);

// IsBillInReportPeriod, and the contractor and the assignor of the bill's
// contract both taken by the filter.
bool IsReportBill(const Payment& bill);
