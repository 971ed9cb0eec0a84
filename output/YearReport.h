#pragma once
// The rows of the annual report of incomes paid to natural persons: one row
// per contractor and income code with the year's paid sums, the tax
// withheld and the contractor's contributions.

#include <cstdint>

#include "core/StructuredArray.h"

#pragma pack(push, 1)
struct YearReportRow {
  uint32_t CitizenId;
  uint8_t Foreign;         // 1 for a foreigner (identified by LNCh or a foreign number)
  uint8_t IdentType;       // 0 EGN, 1 LNCh, 2 EIK, 3 foreigner's own number
  uint8_t ToSend;          // 1: the row goes into the XML file
  uint8_t CorrectionCode;  // 0 normal, 1 correction, 8 deletion
  double Income;           // gross sums paid
  double Tax;              // advance tax withheld
  double Contributions;    // the contractor's: DooTotal + Dzpo + Health
  uint16_t IncomeCode;     // the contract's
};
#pragma pack(pop)

// By CitizenId, then IncomeCode, both ascending. -1, 0 or 1.
int CompareYearReportRows(const YearReportRow& a, const YearReportRow& b);

// Fills the rows (an array of YearReportRow) from the bills that are not
// deleted, are paid in the year and belong to a contract of the assignor,
// their sums in euro or in leva; a row is built to be sent, without a
// correction. Rows of one contractor and income code are merged, the rows
// ordered by contractor and income code. When memory runs out the array
// is left empty.
void BuildYearReportRows(StructuredArray& rows, uint32_t employerId, int year, bool euro);
