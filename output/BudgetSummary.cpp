/*
 * Builds the dues summary in the shared DueEntries array. BuildBudgetSummary turns each report
 * bill into seven candidate lines through the DueSources table, and AddDueEntry merges them by
 * fund, side and rate. The array is then sorted and rebuilt with subtotal and separator rows, and
 * FillBudgetSummaryGrid renders those rows as text cells. DueEntriesData and DueEntriesCount are
 * handed to CreateOrClearArray together with the array, and the grid reads them, so
 * BuildBudgetSummary must run before FillBudgetSummaryGrid.
 */
#include "output/BudgetSummary.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/Money.h"
#include "core/PackedFields.h"
#include "core/TableStore.h"
#include "output/ReportColumns.h"
#include "output/ReportFilter.h"
#include "output/ReportSums.h"

std::unique_ptr<StructuredArray> DueEntries;
DueEntry* DueEntriesData = nullptr;
int32_t DueEntriesCount = 0;

namespace {

// The year from which the pension, health and tax payments have budget
// codes of their own.
constexpr int SeparateCodesFrom = 2014;

// One of the lines a bill gives: its fund and side, and where its rate,
// base and amount come from.
struct DueSource {
  DueKind kind;
  DueSide side;
  int rate;  // PaymentRate index
  // Members of BillSums, read through GetPackedField for each bill.
  double BillSums::*base;
  double BillSums::*amount;
};

// The pension line carries the pension fund alone: the illness and
// unemployment funds have no line of their own.
constexpr DueSource DueSources[] = {
    {DuePension, DueContractor, RatePension, &BillSums::InsurableIncome, &BillSums::Pension},
    {DuePension, DueAssignor, RateEmployerPension, &BillSums::InsurableIncome, &BillSums::EmployerPension},
    {DueDzpo, DueContractor, RateDzpo, &BillSums::InsurableIncome, &BillSums::Dzpo},
    {DueDzpo, DueAssignor, RateEmployerDzpo, &BillSums::InsurableIncome, &BillSums::EmployerDzpo},
    {DueHealth, DueContractor, RateHealth, &BillSums::InsurableIncome, &BillSums::Health},
    {DueHealth, DueAssignor, RateEmployerHealth, &BillSums::InsurableIncome, &BillSums::EmployerHealth},
    {DueIncomeTax, DueAssignor, RateTax, &BillSums::TaxBase, &BillSums::AdvanceTax},
};

// A three-way comparison giving -1, 0 or 1; a NaN on either side gives 0.
int Order(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The supplementary pension fund sorts after every other fund.
int KindOrder(uint8_t kind) { return kind == DueDzpo ? 256 : kind; }

// A linear search that returns the first line comparing equal, with rates matched within 0.001, so
// each offered line costs a pass over the lines so far.
DueEntry* FindDueEntry(StructuredArray& entries, const DueEntry& line) {
  DueEntry* data = reinterpret_cast<DueEntry*>(entries.Data());
  for (int32_t i = 0; i < entries.Count(); ++i)
    if (CompareDueEntries(data[i], line) == 0) return &data[i];
  return nullptr;
}

// False when memory ran out.
bool AddBillDues(StructuredArray& entries, const Payment& bill, bool euro, int year) {
  BillSums sums;
  // Sums in euro or in leva, as the caller asks.
  GetBillSumsIn(bill, euro, sums);
  for (const DueSource& source : DueSources) {
    DueEntry line{};
    line.Kind = source.kind;
    line.Side = source.side;
    // The rate is read from the bill's own Rates at the source's PaymentRate index.
    line.Rate = bill.Rates[source.rate];
    line.Base = GetPackedField(sums, source.base);
    line.Amount = GetPackedField(sums, source.amount);
    // A line with nothing due is dropped inside AddDueEntry without failing. The first failure
    // stops this bill, and the bill's earlier lines stay added.
    if (!AddDueEntry(entries, line, year)) return false;
  }
  return true;
}

// Each run of one budget code followed by its subtotal (for more than one
// line) and an empty separator row.
std::vector<DueEntry> WithSubtotals(const DueEntry* sorted, int32_t count) {
  std::vector<DueEntry> rows;
  // Runs of one code: the sorted codes A, A, B give A, A, subtotal of A, blank, B, blank. A
  // subtotal carries only the Amount, with Kind 0 and an empty Code.
  for (int32_t start = 0; start < count;) {
    int32_t end = start;
    DueEntry subtotal{};
    // Before SeparateCodesFrom, pension, health and income tax share one code and sort next to
    // each other. They therefore form one run with a single subtotal.
    for (; end < count && std::strcmp(sorted[end].Code, sorted[start].Code) == 0; ++end) {
      rows.push_back(sorted[end]);
      subtotal.Amount += sorted[end].Amount;
    }
    if (end - start > 1) rows.push_back(subtotal);
    rows.push_back(DueEntry{});
    start = end;
  }
  return rows;
}

const char* FundName(uint8_t kind) {
  switch (kind) {
    case DuePension:
      return "\xC4\xCE\xCE";  // ДОО
    case DueDzpo:
      return "\xC4\xC7\xCF\xCE";  // ДЗПО
    case DueHealth:
      return "\xC7\xCE";  // ЗО
    case DueIncomeTax:
      return "\xC7\xC4\xC4\xD4\xCB";  // ЗДДФЛ
    default:
      return "";
  }
}

const char* SideName(uint8_t side) {
  switch (side) {
    case DueContractor:
      return "\xC8\xE7\xEF\xFA\xEB\xED\xE8\xF2\xE5\xEB";  // Изпълнител
    case DueAssignor:
      return "\xC2\xFA\xE7\xEB\xEE\xE6\xE8\xF2\xE5\xEB";  // Възложител
    default:
      return "";
  }
}

// The code is shown where a run of one code starts.
std::string DueCellText(int columnId, const DueEntry& entry, const DueEntry* above) {
  switch (columnId) {
    case DuesColumnFund:
      return FundName(entry.Kind);
    case DuesColumnCode:
      // The subtotal and separator rows have an empty Code, so the first line after a separator
      // differs from the row above it and shows its code.
      return !above || std::strcmp(above->Code, entry.Code) != 0 ? entry.Code : "";
    case DuesColumnSide:
      return SideName(entry.Side);
    case DuesColumnCount:
      // Subtotal and separator rows have Count 0 and get an empty cell.
      return entry.Count != 0 ? std::to_string(entry.Count) : std::string();
    case DuesColumnRate:
      return FormatPercent(entry.Rate);
    case DuesColumnBase:
      return FormatMoney(entry.Base);
    case DuesColumnAmount:
      return FormatMoney(entry.Amount);
    default:
      return {};
  }
}

}  // namespace

const char* BudgetCode(int kind, int year) {
  const bool separate = year >= SeparateCodesFrom;
  switch (kind) {
    case DuePension:
      return separate ? "551111" : "111111";
    case DueDzpo:
      return "581111";
    case DueHealth:
      return separate ? "561111" : "111111";
    case DueIncomeTax:
      return separate ? "110000" : "111111";
    default:
      return "";
  }
}

int CompareDueEntries(const DueEntry& a, const DueEntry& b) {
  // KindOrder maps DueDzpo (11) to 256, so it sorts after income tax (13).
  if (a.Kind != b.Kind) return Order(KindOrder(a.Kind), KindOrder(b.Kind));
  if (a.Side != b.Side) return Order(a.Side, b.Side);
  // Rates of 20.0 and 20.0005 compare equal, while 20.0 and 20.002 are ordered.
  if (std::fabs(a.Rate - b.Rate) < 0.001) return 0;
  return Order(a.Rate, b.Rate);
}

bool AddDueEntry(StructuredArray& entries, const DueEntry& line, int year) {
  // A line with nothing due is skipped but still reported as success, since only a failed Add
  // returns false.
  if (line.Rate < 0.001 || line.Base < 0.01 || line.Amount < 0.01) return true;
  // A merged line keeps the Rate of the first line it was made from.
  if (DueEntry* entry = FindDueEntry(entries, line)) {
    ++entry->Count;
    entry->Base += line.Base;
    entry->Amount += line.Amount;
    return true;
  }
  DueEntry added = line;
  // The Code is zeroed first, and strncpy copies at most size − 1 bytes, so the code stays
  // zero-terminated.
  std::memset(added.Code, 0, sizeof added.Code);
  std::strncpy(added.Code, BudgetCode(line.Kind, year), sizeof added.Code - 1);
  added.Count = 1;
  return entries.Add(&added) != 0;
}

void BuildBudgetSummary(bool euro) {
  // Creates the array on first use and empties it on later calls.
  CreateOrClearArray(DueEntries, &DueEntriesData, &DueEntriesCount);
  // Every bill takes the budget codes of the year of the filter's first day, whatever the bill's
  // own date.
  const int year = ReportFilter.FromDate.Year;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (IsReportBill(PaymentsData[i]) && !AddBillDues(*DueEntries, PaymentsData[i], euro, year))
      return DueEntries->Clear();
  SortRecords(*DueEntries, CompareAs<DueEntry, CompareDueEntries>);
  // The rows are gathered into a vector before Clear empties the array that WithSubtotals read
  // them from.
  const std::vector<DueEntry> rows = WithSubtotals(DueEntriesData, DueEntriesCount);
  DueEntries->Clear();
  for (const DueEntry& row : rows)
    if (!DueEntries->Add(&row)) return DueEntries->Clear();
}

void FreeDueEntries() { DueEntries.reset(); }

void FillBudgetSummaryGrid(ReportRows& grid) {
  SetReportHeader(grid, DuesColumns);
  for (int32_t i = 0; i < DueEntriesCount; ++i) {
    const DueEntry& entry = DueEntriesData[i];
    const DueEntry* above = i > 0 ? &DueEntriesData[i - 1] : nullptr;
    // Column 0 holds the row number, so cell c takes the column Columns[c - 1].
    ReportRow& row = AddNumberedRow(grid, 0);
    for (int c = 1; c < grid.ColumnCount(); ++c) row.Cells[c] = DueCellText(grid.Columns[c - 1]->Id, entry, above);
  }
}
