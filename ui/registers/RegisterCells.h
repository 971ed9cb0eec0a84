#pragma once
// The texts of the register grids' cells (Windows-1251) and the writing of
// one register row. A date is shown only when it is valid, a flag as "Да"
// when set, an amount with two decimals and only from 0.01 on, and a name
// looked up by id is empty when the id is 0 or no record has it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ColumnDescriptor.h"
#include "core/Records.h"
#include "core/TableStore.h"
#include "ui/kit/GridData.h"
#include "ui/registers/ColumnTables.h"

// A text field of a record, up to its terminating zero.
template <std::size_t N>
std::string TextCellText(const char (&field)[N]) {
  return std::string(FieldText(field));
}
std::string DateCellText(const RecordDate& date);
std::string FlagCellText(uint8_t flag);

// An amount of a contract or bill as the grid shows it: brought from the
// record's currency into the display currency (ShowAmountsInEuro), then
// empty below 0.01.
std::string DisplayAmountText(double amount, bool recordInEuro);
// The same, also empty when the amount is below 0.01 before the conversion
// (a contract's sum and rest, a bill's sum).
std::string DisplaySumText(double amount, bool recordInEuro);

// The filter of the registers without assignor and year filters: every
// record that is not deleted.
template <class Record>
bool RecordNotDeleted(const Record& record, uint32_t, int) {
  return !record.Deleted;
}

// Writes a data row: column 0 gets the record's id (or key) as its object
// and the row's running number as its text (1 for the first data row);
// every further column gets cellText(the id of its header descriptor).
template <class CellText>
void WriteRegisterRow(GridData& grid, int row, uint32_t id, const CellText& cellText) {
  grid.SetObject(0, row, GridData::CellObject(id));
  grid.SetCell(0, row, std::to_string(row - grid.FixedRows() + 1));
  for (int column = grid.FixedCols(); column < grid.ColCount(); ++column) {
    const ColumnDescriptor* descriptor = HeaderColumn(grid, column);
    grid.SetCell(column, row, descriptor ? cellText(descriptor->Id) : std::string());
  }
}

// The Name of the contractor or assignor with the id.
std::string CitizenNameText(uint32_t citizenId);
std::string EmployerNameText(uint32_t employerId);

// The row of a register that shows a name (column id 1) and one more text
// (column id 2).
void WriteNameRow(GridData& grid, int row, uint32_t id, std::string_view name, std::string_view text);
