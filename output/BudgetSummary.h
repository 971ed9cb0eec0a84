#pragma once
// The dues summary (report 1031): what the assignor has to pay to each fund
// and to the budget for the bills of the period, by fund, by who owes it
// and by percentage, with the budget code of each payment.

#include <cstdint>
#include <memory>

#include "core/StructuredArray.h"
#include "output/ReportRows.h"

// The funds; lines sort pension, health, income tax, and then the
// supplementary pension fund (DZPO) last.
enum DueKind : uint8_t { DuePension = 1, DueDzpo = 11, DueHealth = 12, DueIncomeTax = 13 };
enum DueSide : uint8_t { DueContractor = 1, DueAssignor = 2 };

#pragma pack(push, 1)
// One line of the summary. Subtotal rows carry only an Amount; separator
// rows are all zero.
struct DueEntry {
  uint8_t Kind;   // DueKind; 0 in subtotal and separator rows
  char Code[16];  // budget code of the payment, zero-terminated
  uint8_t Side;   // DueSide; 0 in subtotal and separator rows
  int32_t Count;  // bills merged into the line
  double Rate;
  double Base;
  double Amount;
};
#pragma pack(pop)

// The summary's lines; missing until the first summary.
extern std::unique_ptr<StructuredArray> DueEntries;
extern DueEntry* DueEntriesData;
extern int32_t DueEntriesCount;

// The budget code of a fund's payments for a year (the same for both
// sides); empty for an unknown fund.
const char* BudgetCode(int kind, int year);

// Orders lines by fund (DueDzpo after every other fund), then side, then
// rate; rates within 0.001 of each other are equal. -1, 0 or 1.
int CompareDueEntries(const DueEntry& a, const DueEntry& b);

// Offers a line to the summary: dropped when its Rate is below 0.001, its
// Base below 0.01 or its Amount below 0.01 (nothing is due); merged into
// the line of the same fund, side and rate (Count + 1, Base and Amount
// added); else appended with the year's budget code and Count 1. False
// only when memory for a new line ran out.
bool AddDueEntry(StructuredArray& entries, const DueEntry& line, int year);

// Fills DueEntries (creating it on first use) from the bills the filter
// takes, their sums in euro or in leva: per bill the contractor's and the
// assignor's pension, DZPO and health lines and the tax line, the year
// being that of the period's first day. The lines are then sorted, and
// each run of lines with one budget code is followed by a subtotal row
// (when it has more than one line) and an empty separator row.
void BuildBudgetSummary(bool euro);

// Frees DueEntries.
void FreeDueEntries();

// The rows of the dues summary: the visible columns of DuesColumns as the
// header and one numbered row per entry of DueEntries.
void FillBudgetSummaryGrid(ReportRows& grid);
