/*
 * Shows every declaration record of one contractor across assignors, years and files. The combo
 * lists the contractors not marked deleted, citizenId_ holds the chosen one, and
 * FillCitizenReportGrid walks NapHistoryData in table order, filling one row per matching record
 * through the shared NapGrid helpers. Edit and delete go through EditNapRecordInGrid and
 * DeleteNapRecordInGrid, which store the table themselves; the grid is refilled only when they
 * return true. The grid draws its own cells: the assignor and month columns are indented from the
 * left, and the other data columns are right-aligned.
 */
#include "ui/output/NapCitizenReport.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/NapHistory.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/NapGrid.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/SharedColors.h"

namespace {

// The contractor column is left out because one contractor is shown, while the assignor column is
// kept. SetNapGridHeader and FillNapRecordRow must both get this same choice.
constexpr NapColumnChoice ReportColumns{.citizen = false, .employer = true};
// The assignor and month columns are the first and the third non-fixed ones.
constexpr int EmployerColumn = 1;
constexpr int MonthColumn = 3;
// Pixels from a cell's left edge for the assignor and month columns. DrawNapDataCell right-aligns
// every column that gets no indent.
constexpr int LeftTextIndent = 2;
// The data rows the grid shows at the window's smallest.
constexpr int ShownRows = 4;

}  // namespace

TFNapCitizenReport::TFNapCitizenReport(QWidget* owner, uint32_t citizenId) : QDialog(owner) {
  setObjectName("FNapCitizenReport");
  setWindowTitle(QStringLiteral(" Справка за изпълнител"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  resize(screen.width() - 80, screen.height() - 100);
  for (int32_t i = 0; i < CitizensCount; ++i)
    if (!CitizensData[i].Deleted) CmbCitizen->addItem(ToQString(FixedFieldText(CitizensData[i].Name)), CitizensData[i].Id);
  // findData gives -1 for id 0 or an id not in the list, so the first contractor is chosen. An
  // empty list leaves no selection, citizenId_ stays 0, and the grid lists nothing.
  const int found = CmbCitizen->findData(citizenId);
  CmbCitizen->setCurrentIndex(found >= 0 ? found : (CmbCitizen->count() > 0 ? 0 : -1));
  // The contractor the list shows is the one whose rows the grid shows.
  if (CmbCitizen->currentIndex() >= 0) citizenId_ = CmbCitizen->currentData().toUInt();
  SetNapGridHeader(Grid, ReportColumns);
  KeepGridRowsShown(*Grid, ShownRows);
  FillCitizenReportGrid();
}

void TFNapCitizenReport::CreateControls() {
  LblCitizen = NewControl<QLabel>("LblCitizen", QStringLiteral("Изпълнител"), this);
  QFont bold = LblCitizen->font();
  bold.setBold(true);
  LblCitizen->setFont(bold);
  CmbCitizen = NewControl<QComboBox>("CmbCitizen", this);
  LblCitizen->setBuddy(CmbCitizen);
  Grid = NewControl<StringGrid>("Grid", this);
  Grid->SetDefaultDrawing(false);
  Grid->SetRowSelect(true);
  Grid->SetFixedColor(ColorFromTColor(PanelColor));
  BtnEdit = NewControl<QPushButton>("BtnEdit", QStringLiteral("Редактиране"), this);
  BtnDelete = NewControl<QPushButton>("BtnDelete", QStringLiteral("Изтриване"), this);
  BtnClose = NewControl<QPushButton>("BtnClose", QStringLiteral("Изход"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(LblCitizen);
  top->addWidget(CmbCitizen, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnEdit);
  buttons->addWidget(BtnDelete);
  buttons->addWidget(BtnClose);
  auto* window = new QVBoxLayout(this);
  window->addLayout(top);
  window->addWidget(Grid, 1);
  window->addLayout(buttons);

  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  connect(CmbCitizen, &QComboBox::activated, this, &TFNapCitizenReport::CmbCitizenChange);
  connect(BtnEdit, &QPushButton::clicked, this, &TFNapCitizenReport::BtnEditClick);
  connect(BtnDelete, &QPushButton::clicked, this, &TFNapCitizenReport::BtnDeleteClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFNapCitizenReport::FillCitizenReportGrid() {
  GridData& cells = Grid->Data();
  // The current row is put back after the refill, clamped to RowCount() - 1, so that after a
  // delete it never points past the rows that remain.
  const int current = cells.Row();
  int rows = 0;
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    // With citizenId_ 0 no contractor is chosen, so every record is skipped.
    if (citizenId_ == 0 || NapHistoryData[i].CitizenId != citizenId_) continue;
    const int row = cells.FixedRows() + rows++;
    // Rows are added one at a time as records match; SetGridDataRowCount then sets the final count
    // from `rows`.
    if (row >= cells.RowCount()) cells.SetRowCount(row + 1);
    FillNapRecordRow(cells, row, NapHistoryData[i], i, ReportColumns);
  }
  SetGridDataRowCount(cells, rows);
  cells.SetRow(std::min(current, cells.RowCount() - 1));
  AutoSizeGridColumnsMultiLine(cells, Grid->font());
}

void TFNapCitizenReport::CmbCitizenChange() {
  const uint32_t selected = CmbCitizen->currentIndex() >= 0 ? CmbCitizen->currentData().toUInt() : 0;
  // An empty combo or a second pick of the shown contractor returns without a refill.
  if (selected == 0 || selected == citizenId_) return;
  citizenId_ = selected;
  FillCitizenReportGrid();
}

void TFNapCitizenReport::BtnEditClick() {
  if (EditNapRecordInGrid(this, Grid)) FillCitizenReportGrid();
}

void TFNapCitizenReport::BtnDeleteClick() {
  if (DeleteNapRecordInGrid(this, Grid)) FillCitizenReportGrid();
}

void TFNapCitizenReport::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  // Three cases. The caption row is drawn with every caption centred (false). The fixed number
  // column gets its text 2 pixels in from the top-left. Data cells take the current row's colours
  // from cells.Row().
  if (row < cells.FixedRows()) {
    DrawNapHeaderCell(canvas, *Grid, column, row, rect, false);
  } else if (column < cells.FixedCols()) {
    canvas.fillRect(rect, canvas.brush());
    DrawTextTopLeft(canvas, rect.left() + 2, rect.top() + 2, ToQString(cells.Cell(column, row)));
  } else {
    const bool left = column == EmployerColumn || column == MonthColumn;
    DrawNapDataCell(canvas, *Grid, column, row, rect, cells.Row(),
                    left ? std::optional<int>(LeftTextIndent) : std::nullopt);
  }
}

void ShowNapCitizenReport(QWidget* owner, uint32_t citizenId) {
  // The window lives on the stack and is destroyed when RunModal returns.
  TFNapCitizenReport window(owner, citizenId);
  RunModal(window);
}
