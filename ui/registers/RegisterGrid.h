#pragma once
// The register shown in the main grid: the dispatch by TableCode of the
// grid's filling and of the New, Edit and Delete commands, the two column
// layout commands, and the row helpers the record commands share.
//
// Every register plugs into one table (RegisterGrid.cpp) its rows - the
// loaded table, which of its records it shows for an assignor and a year,
// and how one record is written into a grid row - and its three commands.
// The filling is the same for every register (FillRegisterRows). A register
// whose rows are not plugged in yet shows its header and no rows; a command
// that is not plugged in is not offered (HasRecordCommand).
//
// Main grid rows: column 0 holds the running number (1, 2, ...) and, as its
// cell object, the id of the row's record; row 0 holds the captions, each
// with its ColumnDescriptor as the cell object (ColumnTables.h).

#include <cstdint>
#include <memory>

#include "core/ColumnDescriptor.h"
#include "ui/kit/GridData.h"

class QTreeWidget;
class QWidget;
class StringGrid;
class StructuredArray;

// ---- What a register plugs in

// True when the record belongs in the grid for the assignor (0: all) and
// the year (0: all); registers without those filters ignore them.
using RecordFilter = bool (*)(const void* record, uint32_t employerId, int year);
// Writes the record into the row: column 0 its running number and id, each
// further column the text for the id of its header descriptor.
using RowWriter = void (*)(GridData& grid, int row, const void* record);
using NewRecordFunction = void (*)(QWidget* owner, QTreeWidget& tree, StringGrid& grid, uint32_t employerId);
using RecordCommandFunction = void (*)(QWidget* owner, QTreeWidget& tree, StringGrid& grid);

// The typed forms a register writes, turned into the table's entries:
// ShowsRecord<Contract, ContractShown>, WriteRecordRow<Contract, FillContractRow>.
template <class Record, bool (*Shows)(const Record&, uint32_t employerId, int year)>
bool ShowsRecord(const void* record, uint32_t employerId, int year) {
  return Shows(*static_cast<const Record*>(record), employerId, year);
}
template <class Record, void (*Write)(GridData& grid, int row, const Record& record)>
void WriteRecordRow(GridData& grid, int row, const void* record) {
  Write(grid, row, *static_cast<const Record*>(record));
}

struct RegisterRows {
  const std::unique_ptr<StructuredArray>* table = nullptr;  // the loaded table
  RecordFilter shows = nullptr;                             // null: every record
  RowWriter writeRow = nullptr;                             // null: no rows yet
};

struct RegisterFunctions {
  int tableCode = 0;
  RegisterRows rows;
  NewRecordFunction newRecord = nullptr;
  RecordCommandFunction editRecord = nullptr;
  RecordCommandFunction deleteRecord = nullptr;
};

// The register's entry; null for a code without a register grid.
const RegisterFunctions* FindRegisterFunctions(int tableCode);

enum class RecordCommand { New, Edit, Delete };
// True when the register has the command.
bool HasRecordCommand(int tableCode, RecordCommand command);

// ---- The shown register

// The register and filters last given to FillRegisterGrid.
extern int CurrentTableCode;
extern uint32_t CurrentEmployerFilter;
extern int CurrentYearFilter;

// Notes the register and filters, then fills the grid with the register's
// rows; any other code is only noted.
void FillRegisterGrid(StringGrid& grid, int tableCode, uint32_t employerId, int year);
// The filling of every register: the header from the columns, one row per
// record of the table that the filter passes, in table order, the data-row
// count (an empty register keeps one empty data row) and the natural column
// widths. Without a row writer, only the header and the empty row.
void FillRegisterRows(StringGrid& grid, const ColumnDescriptor* columns, const RegisterRows& rows,
                      uint32_t employerId, int year);

// The three record commands of the register; nothing for a register
// without the command.
void NewRegisterRecord(QWidget* owner, QTreeWidget& tree, StringGrid& grid, int tableCode, uint32_t employerId);
void EditRegisterRecord(QWidget* owner, QTreeWidget& tree, StringGrid& grid, int tableCode);
void DeleteRegisterRecord(QWidget* mainWindow, StringGrid& grid, int tableCode, QTreeWidget& tree);

// ---- Column layouts of the shown register

// The changeable column table of CurrentTableCode; null when it has none.
ColumnDescriptor* CurrentColumnTable();
// The column chooser on the shown register's table; after a change the
// grid is filled again and the layout saved. Nothing for a register
// without a changeable table.
void ChooseGridColumns(StringGrid& grid);
// The built-in layout for the shown register: every column visible, in id
// order, the grid filled again and the saved layout file deleted.
void RestoreOriginalGridLayout(StringGrid& grid);

// ---- Rows

// The id in column 0 of the current row; 0 when it is not a data row.
uint32_t CurrentRowRecordId(const GridData& grid);
// The row for a new record, cleared: the placeholder row of an empty
// register (the only data row, with an empty column 0), else a new last
// row.
int AppendGridRow(GridData& grid);
// The data row that shows the register's record (its id, or key, in
// column 0); -1 when the grid shows another register (CurrentTableCode) or
// no row of the record.
int RecordRow(const GridData& grid, int tableCode, GridData::CellObject id);
// Deletes the data row. The current row stays on its record; when the
// deleted row was the current one, the row after it becomes current, or
// the last row when there is none.
void DeleteRecordRow(GridData& grid, int row);
