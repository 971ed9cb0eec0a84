#pragma once
// The rows of a report grid without the grid: what a report window puts
// into its GridData. Row 0 of the grid is the header (empty over column 0,
// each other column's caption with its descriptor as the cell's object);
// column 0 is the fixed column with the running numbers. Texts are
// Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ColumnDescriptor.h"

struct ReportRow {
  std::vector<std::string> Cells;  // from column 0, the running number, on
  uint32_t Object = 0;             // of column 0: the bill's id; 0 when none
};

struct ReportRows {
  // The shown columns: grid column c + 1 shows Columns[c]. The descriptors
  // belong to the caller's column table.
  std::vector<const ColumnDescriptor*> Columns;
  std::vector<ReportRow> Rows;  // the data rows below the header
  bool HasTotals = false;       // the last row totals the rows above it

  int ColumnCount() const { return 1 + static_cast<int>(Columns.size()); }
};

// Starts the rows afresh with the visible entries of the table as columns.
void SetReportHeader(ReportRows& rows, const ColumnDescriptor* table);

// Appends a row of empty cells with the next running number in column 0
// and the object; the new row.
ReportRow& AddNumberedRow(ReportRows& rows, uint32_t object);
