/*
 * Builds report rows: SetReportHeader resets the rows and keeps the visible columns, then
 * AddNumberedRow appends rows sized to them.
 */
#include "output/ReportRows.h"

void SetReportHeader(ReportRows& rows, const ColumnDescriptor* table) {
  rows = ReportRows{};
  const int count = CountColumnDescriptors(table);
  for (int i = 0; i < count; ++i)
    if (table[i].Visible) rows.Columns.push_back(&table[i]);
}

ReportRow& AddNumberedRow(ReportRows& rows, uint32_t object) {
  ReportRow& row = rows.Rows.emplace_back();
  row.Cells.resize(rows.ColumnCount());
  // The number is taken after emplace_back, so the first row gets 1, the second 2.
  row.Cells[0] = std::to_string(rows.Rows.size());
  row.Object = object;
  return row;
}
