/*
 * Shows a report's gathered data in a grid window with its title and period, a currency switch,
 * sorting by a click on a caption, printing, CSV export and a column chooser. The constructor
 * builds the report's columns into columnArray_. The dues summary uses DuesColumns instead. The
 * constructor then applies the saved layout file, fills the grid and sets the titles. euro_ starts
 * from the filter's end date; the currency box flips it, and RefillGrid rebuilds the rows,
 * building the dues summary again first. ShowReport gathers the data by the filter, opens the
 * window only when something was found, and frees the data once the window closes or the message
 * is dismissed.
 */
#include "ui/output/ShowReport.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/StructuredArray.h"
#include "core/TableLookups.h"
#include "core/platform/FileSystem.h"
#include "output/BudgetSummary.h"
#include "output/ReportColumns.h"
#include "output/ReportData.h"
#include "output/ReportFilter.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/ReportGrid.h"
#include "ui/print/DeviceContext.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/widgets/ColumnLayoutFile.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/widgets/GridHeader.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/SpeedButtonPictures.h"
#include "ui/widgets/VisibleColumns.h"

namespace {

constexpr int SpeedButtonPadding = 14;
constexpr int TitleGap = 10;
constexpr int CurrencyBoxGap = 24;
constexpr int CurrencyPanelGap = 32;
// The data rows the grid shows at the window's smallest.
constexpr int ShownRows = 4;

// Every call creates the Reports folder under the program folder when it is missing. The name is
// the prefix, the code zero-padded to five digits, then the extension: "Report", 7 and ".bin" give
// "Report00007.bin". The 40-byte buffer holds the longer prefix with room to spare.
std::string ReportsFile(const char* prefix, int reportCode, const char* extension) {
  const std::string folder = JoinPath(GetProgramDir(), "Reports");
  if (!FileExists(folder)) platform::MakeFolder(folder);
  char name[40];
  std::snprintf(name, sizeof name, "%s%05d%s", prefix, reportCode, extension);
  return JoinPath(folder, name);
}

QToolButton* NewPictureButton(const char* name, SpeedPicture picture, QWidget* parent) {
  QToolButton* button = NewSpeedButton(name, SpeedButtonPicture(picture), parent);
  // The button is SpeedPictureSize plus 14 wide and plus 10 high, a little wider than tall.
  button->setFixedSize(SpeedPictureSize + SpeedButtonPadding, SpeedPictureSize + SpeedButtonPadding - 4);
  return button;
}

// "dd.mm.yyyy - dd.mm.yyyy г." for a period, one date and " г." when the
// end is not after a valid start, the end alone when only it is valid.
QString PeriodText(const RecordDate& from, const RecordDate& to) {
  // Equal valid dates fail the "end after start" test, so a one-day period shows only its start
  // date and " г.". With neither date valid the text is empty.
  const bool fromValid = IsValidDate(from.Day, from.Month, from.Year);
  const bool toValid = IsValidDate(to.Day, to.Month, to.Year);
  const std::string first = FormatDate(from.Day, from.Month, from.Year);
  const std::string last = FormatDate(to.Day, to.Month, to.Year);
  if (fromValid && toValid && CompareDates(to.Day, to.Month, to.Year, from.Day, from.Month, from.Year) > 0)
    return ToQString(first + " - " + last) + QStringLiteral(" г.");
  if (fromValid) return ToQString(first) + QStringLiteral(" г.");
  if (toValid) return ToQString(last) + QStringLiteral(" г.");
  return {};
}

}  // namespace

// Codes other than these four get an empty title, and so an empty window title and first left
// title.
QString ReportTitle(int reportCode) {
  switch (reportCode) {
    case ReportPaidBills: return QStringLiteral("Сметки за изплатени суми");
    case ReportEmployerContributions: return QStringLiteral("Вноски за сметка на възложителя");
    case ReportContractorContributions: return QStringLiteral("Вноски за сметка на изпълнителя");
    case ReportDuesSummary: return QStringLiteral("Дължими осигуровки и данъци");
    default: return {};
  }
}

std::string BuildReportLayoutPath(int reportCode) { return ReportsFile("Report", reportCode, ".bin"); }

std::string BuildReportPrintSettingsPath(int reportCode) {
  return ReportsFile("PrintSettings", reportCode, ".cfg");
}

TFShowReport::TFShowReport(QWidget* owner, int reportCode)
    : QDialog(owner),
      reportCode_(reportCode),
      columnArray_(std::make_unique<StructuredArray>(&columnData_, &columnCount_)) {
  setObjectName("FShowReport");
  setWindowTitle(ReportTitle(reportCode));
  // A size just under the primary screen's; FormShow maximizes the window once it is shown.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  resize(screen.width() - 80, screen.height() - 70);
  CreateControls();
  PlaceControls();
  CreateMenu();
  ConnectHandlers();

  // The currency follows the period's end date; ChkCurrencyClick can switch it later.
  euro_ = IsEuroDate(ReportFilter.ToDate.Day, ReportFilter.ToDate.Month, ReportFilter.ToDate.Year);
  BuildReportColumns(*columnArray_, reportCode_);
  // The dues summary takes the DuesColumns table, the other reports the freshly built array. The
  // layout load, the chooser and the original layout all change the table columns_ points to, in
  // place.
  columns_ = reportCode_ == ReportDuesSummary ? DuesColumns : columnData_;
  LoadColumnLayout(columns_, BuildReportLayoutPath(reportCode_));
  FillGrid();
  SetTitles();
  // Runs after CreateMenu, since CmColumns must exist. With no column descriptors both the button
  // and the menu item are hidden and disabled.
  if (CountColumnDescriptors(columns_) == 0) {
    SpBtnColumns->setVisible(false);
    SpBtnColumns->setEnabled(false);
    CmColumns->setVisible(false);
    CmColumns->setEnabled(false);
  }
}

TFShowReport::~TFShowReport() = default;

void TFShowReport::CreateControls() {
  TopPanel = NewControl<QWidget>("TopPanel", this);
  SetControlColor(TopPanel, ColorFromTColor(PanelColor));
  SpBtnPrint = NewPictureButton("SpBtnPrint", SpeedPicture::Print, TopPanel);
  SpBtnExcel = NewPictureButton("SpBtnExcel", SpeedPicture::Export, TopPanel);
  SpBtnExcel->setToolTip(QStringLiteral(" Експорт в CSV файл "));
  SpBtnColumns = NewPictureButton("SpBtnColumns", SpeedPicture::Columns, TopPanel);
  LblLeftTitle1 = NewControl<QLabel>("LblLeftTitle1", TopPanel);
  // The bold font is copied from the first left title and then given to both first titles.
  QFont bold = LblLeftTitle1->font();
  bold.setBold(true);
  LblLeftTitle1->setFont(bold);
  LblLeftTitle2 = NewControl<QLabel>("LblLeftTitle2", TopPanel);
  LblRightTitle1 = NewControl<QLabel>("LblRightTitle1", TopPanel);
  LblRightTitle1->setFont(bold);
  LblRightTitle2 = NewControl<QLabel>("LblRightTitle2", TopPanel);
  for (QLabel* label : {LblRightTitle1, LblRightTitle2}) label->setAlignment(Qt::AlignRight);
  // Ticked means leva, so the box always shows the opposite of euro_.
  ChkCurrency = NewControl<QCheckBox>("ChkCurrency", QStringLiteral(" Покажи сумите в левове"), TopPanel);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", TopPanel);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  Grid = NewControl<StringGrid>("Grid", this);
  // Default drawing is off: every cell is painted by GridDrawCell through OnDrawCell.
  Grid->SetDefaultDrawing(false);
  Grid->SetRowSelect(true);
  Grid->SetFixedColor(ColorFromTColor(GridFixedColor));
}

// The left titles follow the speed buttons, the currency switch the wider
// left title; the right titles keep to the right edge.
void TFShowReport::PlaceControls() {
  auto* leftTitles = new QVBoxLayout;
  leftTitles->addWidget(LblLeftTitle1);
  leftTitles->addWidget(LblLeftTitle2);
  auto* rightTitles = new QVBoxLayout;
  rightTitles->addWidget(LblRightTitle1);
  rightTitles->addWidget(LblRightTitle2);
  auto* top = new QHBoxLayout(TopPanel);
  top->setContentsMargins(4, 4, TitleGap, 4);
  top->setSpacing(0);
  top->addWidget(SpBtnPrint);
  top->addWidget(SpBtnExcel);
  top->addWidget(SpBtnColumns);
  top->addSpacing(TitleGap);
  top->addLayout(leftTitles);
  top->addSpacing(CurrencyBoxGap);
  top->addWidget(ChkCurrency);
  top->addSpacing(CurrencyPanelGap);
  top->addWidget(CurrencyPanel);
  top->addStretch();
  top->addLayout(rightTitles);
  auto* window = new QVBoxLayout(this);
  window->setContentsMargins(0, 0, 0, 0);
  window->setSpacing(0);
  window->addWidget(TopPanel);
  window->addWidget(Grid, 1);
}

void TFShowReport::CreateMenu() {
  auto* bar = NewControl<QMenuBar>("MainMenu", this);
  QMenu* menu = bar->addMenu(QStringLiteral("Меню"));
  menu->setObjectName("MenuReport");
  const auto add = [this, menu](const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
  };
  CmPrint = add("CmPrint", QStringLiteral("Отпечатване..."));
  CmExcel = add("CmExcel", QStringLiteral("Експорт на таблицата в LibreOffice Calc..."));
  CmColumns = add("CmColumns", QStringLiteral("Подбор на колони..."));
  CmRestoreOriginal = add("CmRestoreOriginal", QStringLiteral("Оригинална таблица..."));
  menu->addSeparator();
  CmExit = add("CmExit", QStringLiteral("Изход"));
  // Needs the window layout that PlaceControls created, so CreateMenu must come after it.
  layout()->setMenuBar(bar);
}

void TFShowReport::ConnectHandlers() {
  connect(CmPrint, &QAction::triggered, this, &TFShowReport::CmPrintClick);
  connect(CmExcel, &QAction::triggered, this, &TFShowReport::CmExcelClick);
  connect(CmColumns, &QAction::triggered, this, &TFShowReport::CmColumnsClick);
  connect(CmRestoreOriginal, &QAction::triggered, this, &TFShowReport::CmRestoreOriginalClick);
  connect(CmExit, &QAction::triggered, this, &QDialog::reject);
  connect(SpBtnPrint, &QToolButton::clicked, this, &TFShowReport::CmPrintClick);
  connect(SpBtnExcel, &QToolButton::clicked, this, &TFShowReport::CmExcelClick);
  connect(SpBtnColumns, &QToolButton::clicked, this, &TFShowReport::CmColumnsClick);
  // toggled also fires when SetTitles calls setChecked during construction; ChkCurrencyClick
  // ignores it until shown_ is set.
  connect(ChkCurrency, &QCheckBox::toggled, this, &TFShowReport::ChkCurrencyClick);
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  Grid->OnSelectCell = [this](int column, int row, bool&) { GridSelectCell(column, row); };
  Grid->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& point) {
    GridMouseDown(button, point);
  };
  Grid->OnMouseWheelDown = [this](bool& handled) { GridWheelDown(*Grid, handled); };
  Grid->OnMouseWheelUp = [this](bool& handled) { GridWheelUp(*Grid, handled); };
  // Entering or leaving the grid repaints it, so cells drawn with the focus state are redrawn.
  Grid->OnEnter = [this] { Grid->viewport()->update(); };
  Grid->OnExit = [this] { Grid->viewport()->update(); };
}

void TFShowReport::SetTitles() {
  LblLeftTitle1->setText(ReportTitle(reportCode_));
  LblLeftTitle2->setText(PeriodText(ReportFilter.FromDate, ReportFilter.ToDate));
  ShowCurrencyLabel(CurrencyPanel, euro_);
  ChkCurrency->setChecked(!euro_);
  // The right title is set only for the dues summary with exactly one assignor whose name is
  // found; otherwise both right titles stay empty.
  std::string employer;
  if (reportCode_ == ReportDuesSummary && ReportFilter.EmployerIds.size() == 1 &&
      GetEmployerName(ReportFilter.EmployerIds.front(), employer))
    LblRightTitle1->setText(ToQString(employer));
}

void TFShowReport::FillGrid() {
  ReportRows rows;
  if (reportCode_ == ReportDuesSummary)
    FillBudgetSummaryGrid(rows);
  else
    FillReportGrid(rows, columns_, euro_, reportCode_ == ReportEmployerContributions);
  ShowReportRows(*Grid, rows);
  // The header's height follows the columns' captions.
  KeepGridRowsShown(*Grid, ShownRows);
  // hasTotals_ tells SortByColumn to keep the last row in place, and noSort_ turns sorting off for
  // the dues summary.
  hasTotals_ = rows.HasTotals;
  noSort_ = reportCode_ == ReportDuesSummary;
  // Takes the grid's current row so the cell drawing marks the right row after a refill.
  currentRow_ = Grid->Data().Row();
}

void TFShowReport::RefillGrid() {
  // The summary's amounts are built in one currency, so a new euro_ needs a rebuild. The other
  // reports get euro_ directly in FillGrid.
  if (reportCode_ == ReportDuesSummary) BuildBudgetSummary(euro_);
  FillGrid();
}

void TFShowReport::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent runs on every show; the set-up in FormShow runs only the first time.
  if (!shown_) FormShow();
}

// Maximizing and moving the focus wait until the window is on the screen.
void TFShowReport::FormShow() {
  // The current row starts at the first row after the fixed header rows.
  currentRow_ = Grid->Data().FixedRows();
  QTimer::singleShot(0, this, [this] {
    setWindowState(windowState() | Qt::WindowMaximized);
    focusNextChild();
  });
  // Set at once, before the deferred lambda runs, so currency toggles from here on refill the
  // grid.
  shown_ = true;
}

void TFShowReport::ChkCurrencyClick() {
  if (!shown_) return;
  // Ticked means leva, so euro_ is the inverse of the box.
  euro_ = !ChkCurrency->isChecked();
  ShowCurrencyLabel(CurrencyPanel, euro_);
  RefillGrid();
}

void TFShowReport::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  DrawReportCell(canvas, *Grid, column, row, rect, currentRow_);
}

void TFShowReport::GridSelectCell(int, int row) {
  // Only a change of row repaints, so moving within a row costs nothing.
  if (row == currentRow_) return;
  currentRow_ = row;
  Grid->viewport()->update();
}

void TFShowReport::GridMouseDown(Qt::MouseButton button, const QPoint& point) {
  int column = 0, row = 0;
  if (button != Qt::LeftButton || !Grid->MouseToCell(point, column, row)) return;
  // Only a left click on a fixed header row sorts; clicks on data rows just select.
  if (row < Grid->Data().FixedRows()) SortByColumn(column);
}

// A second click on the same column turns its order; the totals row stays
// last.
void TFShowReport::SortByColumn(int column) {
  GridData& cells = Grid->Data();
  // Nothing happens for the dues summary, for a fixed or out-of-range column, or for a grid of
  // fewer than three rows in all.
  if (noSort_ || column < cells.FixedCols() || column >= cells.ColCount() || cells.RowCount() < 3) return;
  // Clicking column 4 three times sorts it ascending, descending, then ascending again. A click on
  // column 5 after that starts it ascending.
  sortDescending_ = column == sortColumn_ && !sortDescending_;
  sortColumn_ = column;
  const ColumnDescriptor* descriptor = HeaderColumn(cells, column);
  // The column's kind comes from its header descriptor, or 0 when it has none, and is handed to
  // the sort.
  const int kind = descriptor ? descriptor->Kind : 0;
  if (hasTotals_)
    SortGridRowsButLast(cells, column, sortDescending_, kind, false);
  else
    SortGridRows(cells, column, sortDescending_, kind, false);
  Grid->viewport()->update();
}

void TFShowReport::CmPrintClick() {
  const GridData& cells = Grid->Data();
  // Every column is left-aligned unless the grid marks it right-aligned.
  std::vector<uint8_t> alignments(static_cast<std::size_t>(cells.ColCount()), CellAlignment::Left);
  for (int column = 0; column < cells.ColCount(); ++column)
    if (IsColumnRightAligned(cells, column)) alignments[static_cast<std::size_t>(column)] = CellAlignment::Right;
  // The first and second titles go to the print as left/right pairs, converted to CP1251.
  PrintGrid(this, cells, BuildReportPrintSettingsPath(reportCode_), alignments,
            {ToCp1251(LblLeftTitle1->text()), ToCp1251(LblRightTitle1->text())},
            {ToCp1251(LblLeftTitle2->text()), ToCp1251(LblRightTitle2->text())});
}

// The export dialog writes the file; a spreadsheet program the user chose
// there is kept in Contracts.cfg, or not at all when that cannot be written.
void TFShowReport::CmExcelClick() {
  std::string path = JoinPath(GetProgramDir(), "Report.csv");
  const std::string stored = FixedFieldText(ContractsCfgBlock.SpreadsheetPath);
  std::string spreadsheet = stored;
  if (!ExportGridToText(this, &Grid->Data(), &path, &spreadsheet, LblLeftTitle1->text())) return;
  // Only a changed path to a file that exists is kept; an unchanged or missing one leaves the
  // settings alone.
  if (spreadsheet == stored || !FileExists(spreadsheet)) return;
  StoreFieldText(ContractsCfgBlock.SpreadsheetPath, spreadsheet);
  // When the file cannot be saved, the block in memory gets its old path back and so matches the
  // file again.
  if (!CheckSaved(this, SaveContractsCfg(), BuildContractsCfgPath()))
    StoreFieldText(ContractsCfgBlock.SpreadsheetPath, stored);
}

// A layout that could not be stored is taken back.
void TFShowReport::CmColumnsClick() {
  // A copy of the table's descriptors, taken so a failed save can put the old layout back.
  const std::vector<ColumnDescriptor> before(columns_, columns_ + CountColumnDescriptors(columns_));
  if (!EditVisibleColumns(this, columns_)) return;
  const std::string path = BuildReportLayoutPath(reportCode_);
  if (!CheckSaved(this, SaveColumnLayout(columns_, path), path)) std::copy(before.begin(), before.end(), columns_);
  // The grid is rebuilt in both cases, with the new layout or the one restored.
  RefillGrid();
}

// A layout file that could not be deleted would bring its layout back with
// the next report: the grid keeps showing it.
void TFShowReport::CmRestoreOriginalClick() {
  const std::string path = BuildReportLayoutPath(reportCode_);
  // A nonzero DeleteFileRetry counts as success; only then are the built-in columns restored. The
  // grid is rebuilt either way.
  if (CheckSaved(this, DeleteFileRetry(path) != 0, path)) RestoreBuiltInColumns(columns_);
  RefillGrid();
}

void ShowReport(QWidget* owner, int reportCode) {
  if (reportCode == ReportDuesSummary) {
    // The summary is built in the currency of the period's end, as the window's constructor
    // chooses it too.
    const bool euro = IsEuroDate(ReportFilter.ToDate.Day, ReportFilter.ToDate.Month, ReportFilter.ToDate.Year);
    BuildBudgetSummary(euro);
  } else {
    CollectReportPayments();
  }
  // The dues summary counts its due entries, the other reports their collected bills.
  const bool found = reportCode == ReportDuesSummary ? DueEntriesCount > 0 : ReportBillsCount > 0;
  if (found) {
    TFShowReport window(owner, reportCode);
    RunModal(window);
  } else {
    ShowMessageBox(owner, MbFlags::IconInformation, QString(),
                   QStringLiteral("Няма сметки, отговарящи на зададените условия."));
  }
  // Runs on both paths, after the modal window has closed or the message has been shown.
  FreeReportData();
}
