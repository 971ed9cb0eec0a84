/*
 * Helpers shared by the declaration window and the contractor report: they lay out, fill and draw
 * the grids of NapHistory records and change the record under the cursor. Each data row keeps the
 * record's table index as the object of column 0 and its contractor as the object of column 1.
 * NapRowRecordIndex reads the index back, and the edit and delete functions use it to reach
 * NapHistoryData. A change is written to the table in memory first. StoreNapHistoryChange then
 * saves it, and on a failed save it restores a snapshot, so every change takes its snapshot before
 * it touches the table.
 */
#include "ui/output/NapGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

#include "core/DataPaths.h"
#include "core/NapHistory.h"
#include "core/TableStore.h"
#include "output/NapFileSets.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/EditNapRecord.h"
#include "ui/widgets/MultiLineText.h"
#include "ui/widgets/SaveFailure.h"

namespace {

constexpr int IndexColumn = 0;
constexpr int CitizenColumn = 1;
constexpr int CaptionLines = 3;
constexpr int CellTextTop = 2;
constexpr int CellTextRight = 4;

// Height of one line of text in the grid's font. It is used for the extra caption lines and as the
// line step of multi-line cells.
int LineHeight(const StringGrid& grid) { return QFontMetrics(grid.font()).boundingRect(QStringLiteral("TEXT")).height(); }

// The header row's cell object is 1 for a right-aligned column; SetNapGridHeader sets it.
bool IsRightAligned(const GridData& cells, int column) { return cells.Object(column, 0) == 1; }

}  // namespace

void SetNapGridHeader(StringGrid* grid, NapColumnChoice choice) {
  GridData& cells = grid->Data();
  const std::vector<NapColumn> columns = NapGridColumns(choice);
  cells.SetFixedRows(1);
  cells.SetFixedCols(1);
  cells.SetColCount(int(columns.size()));
  for (int column = 0; column < int(columns.size()); ++column) {
    cells.SetCell(column, 0, columns[column].caption);
    cells.SetObject(column, 0, columns[column].rightAligned ? 1 : 0);
  }
  // The default height holds one line, and each further caption line adds one line height: two
  // here, for three lines.
  cells.SetRowHeight(0, cells.DefaultRowHeight() + (CaptionLines - 1) * LineHeight(*grid));
}

void FillNapRecordRow(GridData& grid, int row, const NapRecord& record, int32_t index, NapColumnChoice choice) {
  // The row above counts only when it is a filled data row whose column-1 object holds this
  // record's contractor. The running number passed on is 1-based: row 3 under one fixed row gets
  // 3.
  const bool sameAbove = row > grid.FixedRows() && !grid.Cell(IndexColumn, row - 1).empty() &&
                         uint32_t(grid.Object(CitizenColumn, row - 1)) == record.CitizenId;
  const std::vector<std::string> texts = NapRecordRowTexts(record, row - grid.FixedRows() + 1, choice, sameAbove);
  for (int column = 0; column < int(texts.size()); ++column) grid.SetCell(column, row, texts[column]);
  grid.SetObject(IndexColumn, row, index);
  grid.SetObject(CitizenColumn, row, record.CitizenId);
}

std::optional<int32_t> NapRowRecordIndex(const GridData& grid, int row) {
  // An empty column-0 text marks the blank row of an empty grid. The range check means a returned
  // index can always be used on NapHistoryData.
  if (row < grid.FixedRows() || row >= grid.RowCount() || grid.Cell(IndexColumn, row).empty()) return std::nullopt;
  const GridData::CellObject index = grid.Object(IndexColumn, row);
  if (index < 0 || index >= NapHistoryCount) return std::nullopt;
  return int32_t(index);
}

int FindNapRecordRow(const GridData& grid, int32_t index) {
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
    if (NapRowRecordIndex(grid, row) == index) return row;
  // Row 0 is the caption row, so 0 never names a data row and stands for "not found".
  return 0;
}

void DrawNapHeaderCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect,
                       bool centredOnlyRight) {
  canvas.setBrush(grid.FixedColor());
  // With centredOnlyRight false, every caption is centred. With it true, only right-aligned
  // columns are centred, and the others get flag 0.
  const bool centred = !centredOnlyRight || IsRightAligned(grid.Data(), column);
  DrawMultiLineCell(canvas, grid.Data(), column, row, rect, LineHeight(grid), centred ? AlignLinesCentre : 0);
}

void DrawNapDataCell(QPainter& canvas, const StringGrid& grid, int column, int row, const QRect& rect, int currentRow,
                     std::optional<int> leftIndent) {
  const QPalette& palette = grid.palette();
  QPalette::ColorRole background = QPalette::Base;
  QPalette::ColorRole text = QPalette::Text;
  if (row == currentRow) {
    const bool focused = grid.hasFocus();
    background = focused ? QPalette::Highlight : QPalette::Button;
    text = focused ? QPalette::HighlightedText : QPalette::ButtonText;
  }
  canvas.fillRect(rect, palette.color(QPalette::Active, background));
  canvas.setPen(palette.color(QPalette::Active, text));
  const QString cell = ToQString(grid.Data().Cell(column, row));
  // Without an indent the text ends CellTextRight pixels from the right edge: in a 100-pixel cell
  // at x 0, a 30-pixel text starts at 100 - 4 - 30 = 66.
  const int left = leftIndent ? rect.left() + *leftIndent
                              : rect.left() + rect.width() - CellTextRight - canvas.fontMetrics().horizontalAdvance(cell);
  DrawTextTopLeft(canvas, left, rect.top() + CellTextTop, cell);
}

bool StoreNapHistoryChange(QWidget* owner, const NapHistorySnapshot& before) {
  if (CheckSaved(owner, SaveNapHistory(), DataTablePath(TableNapHistory))) return true;
  // The caller took the snapshot before the change; Restore brings the table in memory back to
  // what the file still holds.
  before.Restore();
  return false;
}

bool EditNapRecordInGrid(QWidget* owner, StringGrid* grid) {
  const std::optional<int32_t> index = NapRowRecordIndex(grid->Data(), grid->Data().Row());
  if (!index) return false;
  NapRecord record = NapHistoryData[*index];
  // Nothing is stored when the dialog is cancelled or the record comes back byte for byte the
  // same.
  if (!EditNapRecord(owner, record) || std::memcmp(&record, &NapHistoryData[*index], sizeof record) == 0) return false;
  const NapHistorySnapshot before;
  // Manual is set only after the comparison, so a record the dialog left unchanged keeps its flag.
  record.Manual = 1;
  NapHistoryData[*index] = record;
  return StoreNapHistoryChange(owner, before);
}

bool DeleteNapRecordInGrid(QWidget* owner, StringGrid* grid) {
  const std::optional<int32_t> index = NapRowRecordIndex(grid->Data(), grid->Data().Row());
  if (!index) return false;
  if (ShowMessageBox(owner, MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2, QString(),
                     QStringLiteral("Избраният запис ще бъде изтрит."),
                     QStringLiteral("Искате ли да продължите?")) != MbResult::Ok)
    return false;
  const NapHistorySnapshot before;
  // The caller refills its grid after a true return, because the indices its rows hold were taken
  // before the removal.
  NapHistoryTable->RemoveAt(*index);
  return StoreNapHistoryChange(owner, before);
}
