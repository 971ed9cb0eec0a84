/*
 * Carries out the grid and table steps that the register commands share. The row helpers find a
 * record's row by table code and id through RecordRow, and a new row is added only while the grid
 * shows the command's register. After a failed save the grid is refilled from the tables, keeping
 * the current record where it can. The message helpers turn the delete question into a bool.
 */
#include "ui/registers/RegisterCommands.h"

#include <algorithm>

#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/SaveFailure.h"

bool RemoveLoadedRecord(const std::unique_ptr<StructuredArray>& table, uint32_t id) {
  const int32_t position = IndexOfId(table.get(), id);
  if (position < 0) return false;
  table->RemoveAt(position);
  // NoteTableChange runs only after a record was actually removed, so an id that is not found
  // leaves the change state as it was.
  NoteTableChange();
  return true;
}

uint32_t SelectedRecordId(const StringGrid& grid) { return CurrentRowRecordId(grid.Data()); }

void ShowNewRecordRow(StringGrid& grid, int tableCode, const std::function<void(GridData&, int)>& writeRow) {
  // A new record of another register gets no row, since that grid's rows belong to a different
  // table.
  if (tableCode != CurrentTableCode) return;
  GridData& data = grid.Data();
  const int row = AppendGridRow(data);
  writeRow(data, row);
  WidenGridColumnsForRow(data, grid.font(), row);
  data.SetRow(row);
}

void RewriteRecordRow(StringGrid& grid, int tableCode, uint32_t id,
                      const std::function<void(GridData&, int)>& writeRow) {
  GridData& data = grid.Data();
  const int row = RecordRow(data, tableCode, id);
  // A negative row, which RecordRow gives when it finds none, skips both the write and the
  // widening.
  if (row < 0) return;
  writeRow(data, row);
  WidenGridColumnsForRow(data, grid.font(), row);
}

void DeleteShownRecordRow(StringGrid& grid, int tableCode, GridData::CellObject id) {
  GridData& data = grid.Data();
  if (const int row = RecordRow(data, tableCode, id); row >= 0) DeleteRecordRow(data, row);
}

bool AskToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3,
                 const QString& line4) {
  const unsigned flags = MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2;
  // Only an explicit OK counts: any other result of the box returns false.
  return ShowMessageBox(owner, flags, QString(), line1, line2, line3, line4) == MbResult::Ok;
}

void RefuseToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), line1, line2, line3);
}

bool SaveShownTable(QWidget* owner, StringGrid& grid, int tableCode) {
  if (SaveTableChecked(owner, tableCode)) return true;
  ShowStoredRecords(grid);
  return false;
}

void ShowStoredRecords(StringGrid& grid) {
  GridData& data = grid.Data();
  // The current record's id and row position are read before FillRegisterGrid replaces every row.
  const uint32_t id = CurrentRowRecordId(data);
  const int row = data.Row();
  FillRegisterGrid(grid, CurrentTableCode, CurrentEmployerFilter, CurrentYearFilter);
  // This is the fallback when the record is gone: the old position clamped into the refilled rows.
  // For example, row 12 of a grid now holding rows 1 to 8 (FixedRows 1, RowCount 9) becomes 8;
  // with no data rows the upper bound falls back to FixedRows.
  int current = std::clamp(row, data.FixedRows(), std::max(data.FixedRows(), data.RowCount() - 1));
  // An id of 0 skips the search, and any matching row replaces the fallback.
  for (int shown = data.FixedRows(); id != 0 && shown < data.RowCount(); ++shown)
    if (data.Object(0, shown) == GridData::CellObject(id)) current = shown;
  data.SetRow(current);
}

bool RefuseWhileTablesNotWhole(QWidget* owner, std::initializer_list<int> checkedTableCodes) {
  for (const int tableCode : checkedTableCodes) {
    const std::string path = DataTablePath(tableCode);
    // The first file that was not read whole ends the loop with its message, and the tables after
    // it are not checked.
    if (IsTableFileWhole(path)) continue;
    ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Файлът с данни"),
                   ToQString(path), QStringLiteral("не е прочетен изцяло и свързаните записи"),
                   QStringLiteral("не могат да бъдат проверени."), QStringLiteral("Записът не може да бъде изтрит."));
    // True means refused, and the caller stops the delete.
    return true;
  }
  return false;
}
