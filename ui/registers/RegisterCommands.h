#pragma once
// The rules that the New, Edit and Delete commands of every register share.
//
// New: a zero-filled record with the register's defaults goes to its
// dialog; on OK the table's Add function gives it the next id (a record it
// rejects is dropped without a message), a grid row shows it and the table
// is saved. Edit: the current row's record is edited on a copy, which on OK
// replaces it in place; its row is written again and the table saved.
// Delete: the register's refusal (error icon) or question (question icon,
// OK and Cancel, Cancel the default); on OK the record goes, with its grid
// row, and the table is saved. Without a current data row, or when its
// record is no longer in the table, a command does nothing. The rows are
// those of the record the command began with, found by its id once the
// dialog or question closed, and only while the grid shows its register.
//
// Every save is checked: when a table file cannot be written the user is
// told, the table is read back from its file and the grid shows what is
// stored; the command stops there. A command that changes several tables
// (a record with its bills, month rows, incomes or bank accounts) stores
// them together (SaveTablesChecked): all or none, or the message names the
// files that keep the change.

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "core/Records.h"
#include "core/StructuredArray.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TablesTogether.h"
#include "ui/kit/GridData.h"
#include "ui/kit/StringGrid.h"
#include "ui/widgets/SaveFailure.h"

class QWidget;

template <class Record>
using RecordDialog = std::function<bool(QWidget* owner, Record& record)>;
template <class Record>
using RecordRowWriter = void (*)(GridData& grid, int row, const Record& record);

// Runs a dialog through its opener slot; a slot that is still empty acts
// as a dialog closed with Cancel.
template <class Dialog, class... Arguments>
bool RunDialog(const Dialog& dialog, Arguments&&... arguments) {
  return dialog && dialog(std::forward<Arguments>(arguments)...);
}

// The loaded record with the id; null when there is none. Valid until the
// next change of the table.
template <class Record>
Record* LoadedRecord(const std::unique_ptr<StructuredArray>& table, uint32_t id) {
  const int32_t position = IndexOfId(table.get(), id);
  return position < 0 ? nullptr : reinterpret_cast<Record*>(table->Data()) + position;
}

// Removes the loaded record with the id; false when there is none.
bool RemoveLoadedRecord(const std::unique_ptr<StructuredArray>& table, uint32_t id);

// True when a contract that is not deleted matches.
template <class Predicate>
bool AnyLiveContract(Predicate matches) {
  for (int32_t i = 0; i < ContractsCount; ++i)
    if (!ContractsData[i].Deleted && matches(ContractsData[i])) return true;
  return false;
}

// The id of the current row's record; 0 without a current data row.
//
// A command reads it before its dialog or question only. While that is
// open, the windows under it hold their commands and buttons (an
// accessibility client presses the Find window's buttons, which move the
// current row, or toggles the currency box, which fills the grid again, in
// vain). Should anything change the grid all the same, a command finds its
// record's row by the id afterwards (RecordRow), and leaves alone a grid
// that has been given another register meanwhile.
uint32_t SelectedRecordId(const StringGrid& grid);

// The grid row of a new record of the register, while the grid shows it:
// the empty register's placeholder row or a new last row, written, the
// columns widened for it, made current.
void ShowNewRecordRow(StringGrid& grid, int tableCode, const std::function<void(GridData&, int)>& writeRow);
template <class Record>
void ShowNewRecordRow(StringGrid& grid, int tableCode, const Record& record, RecordRowWriter<Record> writeRow) {
  ShowNewRecordRow(grid, tableCode, [&](GridData& data, int row) { writeRow(data, row, record); });
}

// The row of the register's record, while the grid shows one, written
// again and the columns widened for it.
void RewriteRecordRow(StringGrid& grid, int tableCode, uint32_t id,
                      const std::function<void(GridData&, int)>& writeRow);
// The row of the register's record, while the grid shows one, deleted;
// the current row stays on its record (DeleteRecordRow).
void DeleteShownRecordRow(StringGrid& grid, int tableCode, GridData::CellObject id);

// A record as it was and as the dialog left it.
template <class Record>
struct RecordEdit {
  Record before;
  Record after;
};

// The Edit rule up to the saving, which is the caller's: the current row's
// record of the register (the table of the code) through the dialog and,
// on OK, back into the table in its place and into its row. Nothing (and
// no result) without a current record or on Cancel.
template <class Record>
std::optional<RecordEdit<Record>> EditCurrentRecord(QWidget* owner, StringGrid& grid, int tableCode,
                                                    const std::unique_ptr<StructuredArray>& table,
                                                    const RecordDialog<Record>& dialog,
                                                    RecordRowWriter<Record> writeRow) {
  const uint32_t id = SelectedRecordId(grid);
  const Record* found = LoadedRecord<Record>(table, id);
  if (!found) return std::nullopt;
  RecordEdit<Record> edit{*found, *found};
  if (!RunDialog(dialog, owner, edit.after)) return std::nullopt;
  // The dialog may have changed other tables, and with them this pointer.
  Record* stored = LoadedRecord<Record>(table, id);
  if (!stored) return std::nullopt;
  *stored = edit.after;
  RewriteRecordRow(grid, tableCode, id, [&](GridData& data, int row) { writeRow(data, row, edit.after); });
  return edit;
}

// The dialog, made to copy the tables of the codes into `before` on OK,
// before the Edit rule puts the record back into its table: the command
// then stores the tables together (SaveTablesChecked).
template <class Record>
RecordDialog<Record> CopyingTablesOnOk(RecordDialog<Record> dialog, std::optional<TablesBefore>& before,
                                       std::vector<int> tableCodes) {
  return [dialog = std::move(dialog), &before, tableCodes = std::move(tableCodes)](QWidget* owner, Record& record) {
    if (!RunDialog(dialog, owner, record)) return false;
    before.emplace(tableCodes);
    return true;
  };
}

// SaveTableChecked for the table that the grid shows records of: after a
// failure the grid is filled again from what was read back, the current
// record's row staying current while it is there.
bool SaveShownTable(QWidget* owner, StringGrid& grid, int tableCode);
// The grid filled again from the tables, for the register and filter it
// shows, keeping the current record (or else the current row position).
void ShowStoredRecords(StringGrid& grid);

// A delete that checks other tables is refused while one of their files
// did not load whole: what it looks for may be in the lines that were not
// read. True, after the refusal (error icon, the file named), when one of
// the tables of the codes is such.
bool RefuseWhileTablesNotWhole(QWidget* owner, std::initializer_list<int> checkedTableCodes);

// The Delete question: true when the user chose OK.
bool AskToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3 = QString(),
                 const QString& line4 = QString());
// A refusal to delete, with the error icon.
void RefuseToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3 = QString());
