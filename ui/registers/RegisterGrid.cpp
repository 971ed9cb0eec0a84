/*
 * Dispatches the main grid's filling and its New, Edit and Delete commands through a fixed table
 * of register entries found by table code. FillRegisterGrid notes the register and its filters in
 * the Current globals, and the two column layout commands later refill the grid with those same
 * values. Filling first makes room for every record of the table, then packs in only the rows the
 * filter passes, and finally sets the real data-row count. Column 0's cell object carries the
 * record id, which the row helpers read back to find or name a record.
 */
#include "ui/registers/RegisterGrid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/Records.h"
#include "core/TableStore.h"
#include "ui/kit/StringGrid.h"
#include "ui/registers/BankCommands.h"
#include "ui/registers/BankRows.h"
#include "ui/registers/CitizenCommands.h"
#include "ui/registers/CitizenRows.h"
#include "ui/registers/ColumnLayouts.h"
#include "ui/registers/ColumnTables.h"
#include "ui/registers/ContractCommands.h"
#include "ui/registers/ContractRows.h"
#include "ui/registers/ContractTemplateCommands.h"
#include "ui/registers/ContractTemplateRows.h"
#include "ui/registers/EmployerCommands.h"
#include "ui/registers/EmployerRows.h"
#include "ui/registers/FixedSumsCommands.h"
#include "ui/registers/FixedSumsRows.h"
#include "ui/registers/OfficialCommands.h"
#include "ui/registers/OfficialRows.h"
#include "ui/registers/PaymentCommands.h"
#include "ui/registers/PaymentRows.h"
#include "ui/registers/RegisterCells.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/widgets/VisibleColumns.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/SaveFailure.h"

// Written only by FillRegisterGrid. ChooseGridColumns and RestoreOriginalGridLayout refill with
// these values, and RecordRow compares against the code.
int CurrentTableCode = 0;
uint32_t CurrentEmployerFilter = 0;
int CurrentYearFilter = 0;

namespace {

// The registers of the main grid. A register plugs in its row filter and
// writer and its commands here as they come; an empty slot shows no rows or
// offers no command.
// The commands that need neither the tree nor the node's assignor.
template <void (*Command)(QWidget*, StringGrid&)>
void NewWithGrid(QWidget* owner, QTreeWidget&, StringGrid& grid, uint32_t) {
  Command(owner, grid);
}
// The same adapter for Edit and Delete, which take no assignor id.
template <void (*Command)(QWidget*, StringGrid&)>
void WithGrid(QWidget* owner, QTreeWidget&, StringGrid& grid) {
  Command(owner, grid);
}

// FindRegisterFunctions searches this table front to back, so a code listed twice resolves to its
// first entry. The contract New passes the node's assignor on, while a new bill starts with no
// preset contractor or contract (0, 0). The fixed-sums entry has no filter, so each of its records
// shows.
const RegisterFunctions Registers[] = {
    {.tableCode = TableContracts,
     .rows = {.table = &ContractsTable,
              .shows = ShowsRecord<Contract, ContractShown>,
              .writeRow = WriteRecordRow<Contract, FillContractRow>},
     .newRecord = [](QWidget* owner, QTreeWidget&, StringGrid& grid,
                     uint32_t employerId) { NewContract(owner, grid, employerId, 0); },
     .editRecord = WithGrid<EditSelectedContract>,
     .deleteRecord = WithGrid<DeleteSelectedContract>},
    {.tableCode = TableCitizens,
     .rows = {.table = &CitizensTable,
              .shows = ShowsRecord<Citizen, RecordNotDeleted<Citizen>>,
              .writeRow = WriteRecordRow<Citizen, FillCitizenRow>},
     .newRecord = NewWithGrid<NewCitizen>,
     .editRecord = WithGrid<EditSelectedCitizen>,
     .deleteRecord = WithGrid<DeleteSelectedCitizen>},
    {.tableCode = TablePayments,
     .rows = {.table = &PaymentsTable,
              .shows = ShowsRecord<Payment, PaymentShown>,
              .writeRow = WriteRecordRow<Payment, FillPaymentRow>},
     .newRecord = [](QWidget* owner, QTreeWidget&, StringGrid& grid, uint32_t) { NewPayment(owner, grid, 0, 0); },
     .editRecord = WithGrid<EditSelectedPayment>,
     .deleteRecord = WithGrid<DeleteSelectedPayment>},
    {.tableCode = TableFixedSums,
     .rows = {.table = &FixedSumsTable, .writeRow = WriteRecordRow<FixedSums, FillFixedSumsRow>},
     .newRecord = NewWithGrid<NewFixedSums>,
     .editRecord = WithGrid<EditSelectedFixedSums>,
     .deleteRecord = WithGrid<DeleteSelectedFixedSums>},
    {.tableCode = TableEmployers,
     .rows = {.table = &EmployersTable,
              .shows = ShowsRecord<Employer, RecordNotDeleted<Employer>>,
              .writeRow = WriteRecordRow<Employer, FillEmployerRow>},
     .newRecord = [](QWidget* owner, QTreeWidget& tree, StringGrid& grid, uint32_t) { NewEmployer(owner, tree, grid); },
     .editRecord = EditSelectedEmployer,
     .deleteRecord = [](QWidget* mainWindow, QTreeWidget& tree,
                        StringGrid& grid) { DeleteSelectedEmployer(mainWindow, grid, tree); }},
    {.tableCode = TableOfficials,
     .rows = {.table = &OfficialsTable,
              .shows = ShowsRecord<Official, RecordNotDeleted<Official>>,
              .writeRow = WriteRecordRow<Official, FillOfficialRow>},
     .newRecord = NewWithGrid<NewOfficial>,
     .editRecord = WithGrid<EditSelectedOfficial>,
     .deleteRecord = WithGrid<DeleteSelectedOfficial>},
    {.tableCode = TableTemplates,
     .rows = {.table = &TemplatesTable,
              .shows = ShowsRecord<ContractTemplate, RecordNotDeleted<ContractTemplate>>,
              .writeRow = WriteRecordRow<ContractTemplate, FillContractTemplateRow>},
     .newRecord = NewWithGrid<NewContractTemplate>,
     .editRecord = WithGrid<EditSelectedContractTemplate>,
     .deleteRecord = WithGrid<DeleteSelectedContractTemplate>},
    {.tableCode = TableBanks,
     .rows = {.table = &BanksTable,
              .shows = ShowsRecord<Bank, RecordNotDeleted<Bank>>,
              .writeRow = WriteRecordRow<Bank, FillBankRow>},
     .newRecord = NewWithGrid<NewBank>,
     .editRecord = WithGrid<EditSelectedBank>,
     .deleteRecord = WithGrid<DeleteSelectedBank>},
};

// Writes a row for every record the filter passes from the first data row
// on; returns the number of rows written.
int WriteRegisterRows(GridData& grid, const RegisterRows& rows, uint32_t employerId, int year) {
  // A null table pointer or a table that is not loaded returns 0 before the row count is touched.
  const StructuredArray* table = rows.table ? rows.table->get() : nullptr;
  if (!table || !rows.writeRow) return 0;
  // Every row starts empty: a writer fills only the columns it knows.
  grid.SetRowCount(grid.FixedRows());
  // Makes room for every record, since the filter's count is known only after the walk; the caller
  // then sets the data-row count from the number returned.
  grid.SetRowCount(grid.FixedRows() + table->Count());
  int written = 0;
  for (int32_t position = 0; position < table->Count(); ++position) {
    const char* record = RecordAt(*table, position);
    // Rows are packed: a record the filter skips leaves no gap. For example, with records A, B
    // (filtered out) and C, C goes to FixedRows() + 1.
    if (rows.shows && !rows.shows(record, employerId, year)) continue;
    rows.writeRow(grid, grid.FixedRows() + written, record);
    ++written;
  }
  return written;
}

}  // namespace

// A linear walk over the entries; returns null for a code that is not in the table.
const RegisterFunctions* FindRegisterFunctions(int tableCode) {
  for (const RegisterFunctions& functions : Registers)
    if (functions.tableCode == tableCode) return &functions;
  return nullptr;
}

bool HasRecordCommand(int tableCode, RecordCommand command) {
  const RegisterFunctions* functions = FindRegisterFunctions(tableCode);
  if (!functions) return false;
  switch (command) {
    // New and Edit wait for the register's dialog.
    case RecordCommand::New: return functions->newRecord != nullptr && HasRecordDialog(tableCode);
    case RecordCommand::Edit: return functions->editRecord != nullptr && HasRecordDialog(tableCode);
    // Delete needs no dialog, so it is offered as soon as its function is plugged in.
    case RecordCommand::Delete: return functions->deleteRecord != nullptr;
  }
  // Reached only for a command value outside the enum's three.
  return false;
}

// ---- Filling

void FillRegisterGrid(StringGrid& grid, int tableCode, uint32_t employerId, int year) {
  // The code is noted before the lookup, so CurrentColumnTable and the layout commands follow this
  // register even when it has no entry.
  CurrentTableCode = tableCode;
  CurrentEmployerFilter = employerId;
  CurrentYearFilter = year;
  if (const RegisterFunctions* functions = FindRegisterFunctions(tableCode))
    FillRegisterRows(grid, RegisterGridColumns(tableCode), functions->rows, employerId, year);
}

void FillRegisterRows(StringGrid& grid, const ColumnDescriptor* columns, const RegisterRows& rows,
                      uint32_t employerId, int year) {
  GridData& data = grid.Data();
  SetGridHeaderFromColumns(data, columns, CountColumnDescriptors(columns));
  // The number of records the filter passed becomes the data-row count, which drops the spare rows
  // WriteRegisterRows made room for.
  SetGridDataRowCount(data, WriteRegisterRows(data, rows, employerId, year));
  // Sizing comes last, once the header and the rows hold their final text.
  AutoSizeGridColumns(data, grid.font());
}

// ---- Commands

void NewRegisterRecord(QWidget* owner, QTreeWidget& tree, StringGrid& grid, int tableCode, uint32_t employerId) {
  const RegisterFunctions* functions = FindRegisterFunctions(tableCode);
  // A missing entry or command does nothing. The dialog check made by HasRecordCommand is not
  // repeated here.
  if (functions && functions->newRecord) functions->newRecord(owner, tree, grid, employerId);
}

void EditRegisterRecord(QWidget* owner, QTreeWidget& tree, StringGrid& grid, int tableCode) {
  const RegisterFunctions* functions = FindRegisterFunctions(tableCode);
  if (functions && functions->editRecord) functions->editRecord(owner, tree, grid);
}

void DeleteRegisterRecord(QWidget* mainWindow, StringGrid& grid, int tableCode, QTreeWidget& tree) {
  const RegisterFunctions* functions = FindRegisterFunctions(tableCode);
  // The delete entry takes the tree before the grid, so the arguments are passed in that order
  // here.
  if (functions && functions->deleteRecord) functions->deleteRecord(mainWindow, tree, grid);
}

// ---- Column layouts

ColumnDescriptor* CurrentColumnTable() { return RegisterColumnTable(CurrentTableCode); }

// A layout that could not be stored is taken back: the table as it was,
// the grid filled again.
void ChooseGridColumns(StringGrid& grid) {
  // Null when the shown register has no changeable table; then nothing is edited, saved or
  // refilled.
  ColumnDescriptor* table = CurrentColumnTable();
  if (!table) return;
  // A copy of the descriptors taken before the chooser edits the table in place, kept so it can be
  // put back if the save fails.
  const std::vector<ColumnDescriptor> before(table, table + CountColumnDescriptors(table));
  if (!EditVisibleColumns(grid.parentWidget(), table)) return;
  // When CheckSaved gives false for the save, the old descriptors are copied back over the same
  // entries, so the table keeps its length.
  if (!CheckSaved(grid.parentWidget(), SaveRegisterLayout(table, CurrentTableCode),
                  BuildGridLayoutPath(CurrentTableCode)))
    std::copy(before.begin(), before.end(), table);
  // The grid is refilled with the noted filters whether or not the save worked, so it matches the
  // table as it now stands.
  FillRegisterGrid(grid, CurrentTableCode, CurrentEmployerFilter, CurrentYearFilter);
}

// A layout file that could not be deleted would bring its layout back at
// the next start: the grid keeps showing it.
void RestoreOriginalGridLayout(StringGrid& grid) {
  ColumnDescriptor* table = CurrentColumnTable();
  if (!table) return;
  const std::string path = BuildGridLayoutPath(CurrentTableCode);
  // The built-in columns come back only when DeleteFileRetry returns nonzero. Otherwise the table
  // keeps its current layout, but the grid is still refilled.
  if (CheckSaved(grid.parentWidget(), DeleteFileRetry(path) != 0, path))
    RestoreBuiltInColumns(table);
  FillRegisterGrid(grid, CurrentTableCode, CurrentEmployerFilter, CurrentYearFilter);
}

// ---- Rows

uint32_t CurrentRowRecordId(const GridData& grid) {
  const int row = grid.Row();
  // Caption rows give 0 instead of their ColumnDescriptor object, and so does a current row past
  // the end.
  if (row < grid.FixedRows() || row >= grid.RowCount()) return 0;
  // The cell object is narrowed to the 32-bit record id.
  return static_cast<uint32_t>(grid.Object(0, row));
}

int AppendGridRow(GridData& grid) {
  const int first = grid.FixedRows();
  // Reuses the one data row of an empty register. For example, with FixedRows 1, RowCount 2 and
  // cell (0,1) empty, row 1 is returned and the count stays 2. Otherwise a grid of 5 rows grows to
  // 6 and row 5 is returned.
  const bool placeholder = grid.RowCount() == first + 1 && grid.Cell(0, first).empty();
  const int row = placeholder ? first : grid.RowCount();
  if (!placeholder) grid.SetRowCount(row + 1);
  // Every cell text and object of the row is cleared, so the caller gets a blank row whichever way
  // the row was found.
  for (int column = 0; column < grid.ColCount(); ++column) {
    grid.SetCell(column, row, {});
    grid.SetObject(column, row, 0);
  }
  return row;
}

int RecordRow(const GridData& grid, int tableCode, GridData::CellObject id) {
  // An id of 0 never matches. The register check keeps a grid that shows another register from
  // answering for this one.
  if (tableCode != CurrentTableCode || id == 0) return -1;
  // The first row from the top whose column-0 object equals the id wins.
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
    if (grid.Object(0, row) == id) return row;
  return -1;
}

void DeleteRecordRow(GridData& grid, int row) {
  // The current row and the count are read before the delete, so the code can tell whether a row
  // really went.
  const int current = grid.Row(), count = grid.RowCount();
  DeleteGridRow(grid, row);
  // The rows below a deleted one moved up, the current one with them.
  if (row < current && grid.RowCount() < count) grid.SetRow(current - 1);
  // Covers deleting the last row while it was current: the index now past the end is pulled back
  // to the new last row.
  if (grid.Row() >= grid.RowCount()) grid.SetRow(grid.RowCount() - 1);
}
