#include "ui/registers/RegisterCommands.h"

#include "ui/kit/MessageBox.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/widgets/GridColumns.h"

bool RemoveLoadedRecord(const std::unique_ptr<StructuredArray>& table, uint32_t id) {
  const int32_t position = IndexOfId(table.get(), id);
  if (position < 0) return false;
  table->RemoveAt(position);
  NoteTableChange();
  return true;
}

uint32_t SelectedRecordId(const StringGrid& grid) { return CurrentRowRecordId(grid.Data()); }

void ShowNewRecordRow(StringGrid& grid, const std::function<void(GridData&, int)>& writeRow) {
  GridData& data = grid.Data();
  const int row = AppendGridRow(data);
  writeRow(data, row);
  WidenGridColumnsForRow(data, grid.font(), row);
  data.SetRow(row);
}

void RewriteCurrentRow(StringGrid& grid, const std::function<void(GridData&, int)>& writeRow) {
  GridData& data = grid.Data();
  writeRow(data, data.Row());
  WidenGridColumnsForRow(data, grid.font(), data.Row());
}

bool AskToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3,
                 const QString& line4) {
  const unsigned flags = MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2;
  return ShowMessageBox(owner, flags, QString(), line1, line2, line3, line4) == MbResult::Ok;
}

void RefuseToDelete(QWidget* owner, const QString& line1, const QString& line2, const QString& line3) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), line1, line2, line3);
}
