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
#include "ui/widgets/GridHeader.h"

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
