#pragma once
// The column tables of the register grids and the grids' header row.
//
// Each register shows the columns of its table: the visible entries, in
// table order. The tables of the contracts, contractors, bills, assignors
// and officials registers can be reordered and have columns hidden by the
// user (their layouts are saved); the others always show their built-in
// columns. Every header cell of a register grid carries its column's
// descriptor as the cell object, so row writers, sorting and drawing know
// each column by its descriptor whatever the layout; the fixed column's
// header carries none.

#include "core/ColumnDescriptor.h"
#include "ui/kit/GridData.h"

// The tables whose order and visibility change at run time. Each ends with
// an all-zero entry.
extern ColumnDescriptor ContractColumns[];
extern ColumnDescriptor CitizenColumns[];
extern ColumnDescriptor PaymentColumns[];
extern ColumnDescriptor EmployerColumns[];
extern ColumnDescriptor OfficialColumns[];
// The built-in tables that never change.
extern const ColumnDescriptor FixedSumsColumns[];
extern const ColumnDescriptor TemplateColumns[];
extern const ColumnDescriptor BankColumns[];

// The changeable table of a register (contracts, contractors, bills,
// assignors, officials); null for any other code.
ColumnDescriptor* RegisterColumnTable(int tableCode);
// The table a register's grid shows, changeable or not; null for a code
// that has no register grid.
const ColumnDescriptor* RegisterGridColumns(int tableCode);

// Writes the header row from the first `count` entries of the table: the
// fixed columns get an empty caption and no object, then each visible entry
// takes the next column, its caption as the text and its descriptor as the
// object. The grid gets exactly those columns (hidden entries have none);
// returns the column count.
int SetGridHeaderFromColumns(GridData& grid, const ColumnDescriptor* table, int count);
// The descriptor in the header cell of the column; null for a fixed column
// or one outside the grid.
const ColumnDescriptor* HeaderColumn(const GridData& grid, int column);
// True when the column lies inside the grid and its descriptor asks for
// right-aligned cells.
bool IsColumnRightAligned(const GridData& grid, int column);

// The built-in order: ascending ids.
bool CompareColumnIds(const ColumnDescriptor& column1, const ColumnDescriptor& column2);
// Puts the table back to its built-in layout: every entry visible, in id
// order.
void RestoreBuiltInColumns(ColumnDescriptor* table);
