#pragma once
// The cell texts of a bill report row, by the column's id (BillColumnId).

#include <string>

#include "core/Records.h"

// What one bill's row shows, everything in the report's currency.
struct ReportBill {
  Payment Bill;       // a copy whose Sum is in the report's currency
  BillSums Sums;      // the bill's stored sums in the report's currency
  bool AssignorSide;  // contributions and rates of the assignor, else of the contractor
};

// The text of the column with the id for the bill; empty for an unknown id.
// Names and numbers of a contract, contractor or assignor that cannot be
// found are empty.
std::string ReportCellText(int columnId, const ReportBill& row);
