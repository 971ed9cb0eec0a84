/*
 * Builds and shows the yearly report of one assignor in a dialog. The combos pick the assignor,
 * year and official, and BtnReportClick fills rows_ through BuildYearReportRows and copies the
 * rows into the grid with a totals row below. Double clicks in the grid and the Всичко and Нищо
 * buttons edit the send marks and correction codes in rows_ and in the grid together. The blank,
 * letter and file buttons read rows_, employerId_ and year_, so they are enabled only after a
 * report is built. Any change of assignor, year or currency empties the grid and disables them
 * again.
 */
#include "ui/output/YearReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <string>

#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/YearReport.h"
#include "output/YearReportDocuments.h"
#include "output/YearReportXml.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/NapFile.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/GridWidget.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/MultiLineText.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Grid columns in display order. ColumnTitles is indexed by these values and ColumnCount sizes it,
// so a new column needs its title at the same position.
enum Column : int {
  NumberColumn,
  ForeignColumn,
  IdentTypeColumn,
  PersonalNumberColumn,
  NameColumn,
  CountryColumn,
  IncomeColumn,
  TaxColumn,
  ContributionsColumn,
  IncomeCodeColumn,
  SeparatorColumn,
  ToSendColumn,
  CorrectionColumn,
  ColumnCount
};

constexpr const char* ColumnTitles[ColumnCount] = {"",    "ЧФЛ", "Ид.", "ЕГН", "Име", "Държава",  "Сума",
                                                   "Данък", "ЗОВ", "Код", "",    "За изпр.", "Код корекция"};
// Both are applied after auto-sizing in SizeColumns: the separator is set to this width and the
// last column is widened by LastColumnExtra.
constexpr int SeparatorWidth = 5;
constexpr int LastColumnExtra = 8;
// Subtracted from each of the screen's width and height to give the dialog's starting size.
constexpr int ScreenMargin = 120;
// The year combo lists this many years, ending with the current one.
constexpr int YearsShown = 3;
constexpr int AmountKind = FieldKind::Decimal + 2;
// Amounts below this count as nothing: their cells are blank and the totals leave them out. The
// test is a plain less-than, so negative values fall under it too.
constexpr double SmallestAmount = 0.01;
constexpr int TextIndent = 2;
constexpr const char* DefaultFilePath = "A:\\SPR73_1.xml";
// The data rows the grid shows at the window's smallest.
constexpr int ShownRows = 4;

// rows_ is built with an element size of sizeof(YearReportRow) in the constructor, so its raw data
// is read as an array of that struct.
YearReportRow* RowData(StructuredArray& rows) { return reinterpret_cast<YearReportRow*>(rows.Data()); }

// Two decimals; empty below a cent.
std::string AmountText(double value) { return value < SmallestAmount ? std::string() : FormatNumber(AmountKind, value); }

// Gives zero for the amounts that AmountText leaves blank, so the totals add only what the cells
// show: rows of 0.004 and 10.00 total 10.00, not 10.004.
double ShownAmount(double value) { return value < SmallestAmount ? 0 : value; }

QString ToSendText(bool toSend) { return toSend ? QStringLiteral("Да") : QString(); }

// Any code other than 1 or 8 shows as 0.
QString CorrectionText(uint8_t code) {
  switch (code) {
    case 1: return QStringLiteral("1 корекция");
    case 8: return QStringLiteral("8 заличаване");
    default: return QStringLiteral("0");
  }
}

// Correction, deletion, none, correction again.
uint8_t NextCorrectionCode(uint8_t code) {
  // Any code other than 1 or 8, including 0, goes to 1.
  switch (code) {
    case 1: return 8;
    case 8: return 0;
    default: return 1;
  }
}

// Gives 0 when the combo has no selection, which the callers read as no assignor or no official.
uint32_t SelectedId(const QComboBox* combo) { return uint32_t(GetComboSelectedId(combo).value_or(0)); }

// GridDrawCell draws these three columns itself.
bool IsAmountColumn(int column) { return column == IncomeColumn || column == TaxColumn || column == ContributionsColumn; }

// The grid stores std::string cells, as the numeric cells in FillGrid show, so Qt text goes
// through ToCp1251 first.
void SetCellText(GridData& cells, int column, int row, const QString& text) { cells.SetCell(column, row, ToCp1251(text)); }

}  // namespace

// Order matters here. The year combo must be filled before ShowYearCurrency reads it, and the
// titles and columns must exist before BtnReportClick fills rows. FillOfficials runs last, so it
// filters by the employerId_ that BtnReportClick has just set, or by 0 if no assignor was
// selected.
TFYearReport::TFYearReport(QWidget* owner) : QDialog(owner), rows_(nullptr, nullptr, sizeof(YearReportRow)) {
  setObjectName("FYearReport");
  setWindowTitle(" Годишна справка чл. 73");
  SetControlColor(this, ColorFromTColor(DialogColor));
  // The starting size is the primary screen less ScreenMargin in each direction.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  resize(screen.width() - ScreenMargin, screen.height() - ScreenMargin);
  CreateControls();
  PlaceControls();
  FillEmployerCombo(CmbEmployer, 0);
  FillYears();
  ShowYearCurrency();
  // Connected only after ShowYearCurrency, so whatever that call does to the check box during
  // construction does not run ChkCurrencyClick.
  connect(ChkCurrency, &QCheckBox::toggled, this, &TFYearReport::ChkCurrencyClick);
  SetGridTitles();
  SizeColumns();
  // Builds the first report at once. With no assignor selected it returns, and the grid keeps no
  // data rows.
  BtnReportClick();
  FillOfficials();
}

void TFYearReport::CreateControls() {
  TopPanel = NewControl<QWidget>("TopPanel", this);
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", TopPanel);
  LblEmployer = NewFieldLabel("LblEmployer", "Възложител", CmbEmployer, TopPanel);
  CmbYear = NewControl<QComboBox>("CmbYear", TopPanel);
  LblYear = NewFieldLabel("LblYear", "Година", CmbYear, TopPanel);
  CmbOfficial = NewControl<QComboBox>("CmbOfficial", TopPanel);
  LblOfficial = NewFieldLabel("LblOfficial", "Изготвил", CmbOfficial, TopPanel);
  LblToSend = NewControl<QLabel>("LblToSend", "За изпращане", TopPanel);
  BtnAll = NewControl<QPushButton>("BtnAll", "Всичко", TopPanel);
  BtnNone = NewControl<QPushButton>("BtnNone", "Нищо", TopPanel);
  BtnReport = NewControl<QPushButton>("BtnReport", "Справка", TopPanel);
  BtnBlank = NewControl<QPushButton>("BtnBlank", "Бланка", TopPanel);
  BtnFile = NewControl<QPushButton>("BtnFile", "Файл", TopPanel);
  BtnLetter = NewControl<QPushButton>("BtnLetter", "Писмо", TopPanel);
  BtnClose = NewControl<QPushButton>("BtnClose", "Изход", TopPanel);
  ChkCurrency = NewControl<QCheckBox>("ChkCurrency", " Покажи сумите в левове", TopPanel);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", TopPanel);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  Grid = NewControl<StringGrid>("Grid", this);
  Grid->SetRowSelect(true);
  Grid->SetFixedColor(ColorFromTColor(GridFixedColor));

  // activated is emitted only on a user's choice, not on setCurrentIndex, so filling the combos
  // does not clear the grid.
  connect(CmbEmployer, &QComboBox::activated, this, &TFYearReport::CmbReportComboChange);
  connect(CmbYear, &QComboBox::activated, this, &TFYearReport::CmbYearChange);
  connect(BtnAll, &QPushButton::clicked, this, &TFYearReport::BtnAllClick);
  connect(BtnNone, &QPushButton::clicked, this, &TFYearReport::BtnNoneClick);
  connect(BtnReport, &QPushButton::clicked, this, &TFYearReport::BtnReportClick);
  connect(BtnBlank, &QPushButton::clicked, this, &TFYearReport::BtnBlankClick);
  connect(BtnFile, &QPushButton::clicked, this, &TFYearReport::BtnFileClick);
  connect(BtnLetter, &QPushButton::clicked, this, &TFYearReport::BtnLetterClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
  // The grid's cell state argument is dropped; GridDrawCell checks the current row itself.
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  Grid->OnDblClick = [this](const QPoint& point) { GridDblClick(point); };
}

void TFYearReport::PlaceControls() {
  auto* choices = new QHBoxLayout;
  for (QWidget* control : {static_cast<QWidget*>(LblEmployer), static_cast<QWidget*>(CmbEmployer),
                           static_cast<QWidget*>(LblYear), static_cast<QWidget*>(CmbYear),
                           static_cast<QWidget*>(LblOfficial), static_cast<QWidget*>(CmbOfficial)})
    choices->addWidget(control);
  // The assignor combo gets twice the spare width of the official combo.
  choices->setStretchFactor(CmbEmployer, 2);
  choices->setStretchFactor(CmbOfficial, 1);
  choices->addSpacing(12);
  choices->addWidget(ChkCurrency);
  choices->addWidget(CurrencyPanel);
  auto* commands = new QHBoxLayout;
  commands->addWidget(LblToSend);
  commands->addWidget(BtnAll);
  commands->addWidget(BtnNone);
  commands->addSpacing(24);
  for (QPushButton* button : {BtnReport, BtnBlank, BtnFile, BtnLetter}) commands->addWidget(button);
  commands->addStretch();
  commands->addWidget(BtnClose);
  auto* top = new QVBoxLayout(TopPanel);
  top->setContentsMargins(0, 0, 0, 0);
  top->addLayout(choices);
  top->addLayout(commands);
  // The grid takes all the height the top panel leaves.
  auto* window = new QVBoxLayout(this);
  window->addWidget(TopPanel);
  window->addWidget(Grid, 1);
}

void TFYearReport::FillYears() {
  // For a current year Y the combo lists Y-2, Y-1 and Y, each with the year as item data, and
  // selects Y.
  const int thisYear = platform::NowLocal().year;
  for (int year = thisYear - YearsShown + 1; year <= thisYear; ++year) CmbYear->addItem(QString::number(year), year);
  CmbYear->setCurrentIndex(CmbYear->findData(thisYear));
}

// The officials who make reports, of the current assignor or of any.
void TFYearReport::FillOfficials() {
  CmbOfficial->clear();
  // Deleted officials and officials not marked as making reports are skipped. EmployerId 0 means
  // the official is listed for every assignor; any other value lists the official only for
  // employerId_.
  for (int32_t i = 0; i < OfficialsCount; ++i) {
    const Official& official = OfficialsData[i];
    if (official.Deleted || !official.MakesReports) continue;
    if (official.EmployerId != 0 && official.EmployerId != employerId_) continue;
    CmbOfficial->addItem(ToQString(FixedFieldText(official.Name)), official.Id);
  }
  // The first official is selected when any are listed; otherwise the combo has no selection and
  // SelectedId gives 0.
  CmbOfficial->setCurrentIndex(CmbOfficial->count() > 0 ? 0 : -1);
}

void TFYearReport::SetGridTitles() {
  GridData& cells = Grid->Data();
  // Column 0, the row numbers, and row 0, the titles, are fixed. There are no data rows until a
  // report is built.
  cells.SetColCount(ColumnCount);
  cells.SetFixedCols(1);
  cells.SetFixedRows(1);
  SetGridDataRowCount(cells, 0);
  for (int column = 0; column < ColumnCount; ++column)
    SetCellText(cells, column, 0, QString::fromUtf8(ColumnTitles[column]));
  KeepGridRowsShown(*Grid, ShownRows);
}

void TFYearReport::SizeColumns() {
  GridData& cells = Grid->Data();
  // Auto-sizing runs again after each report fill, so widths follow the data. The separator and
  // last-column widths are set after it so that it does not overwrite them.
  AutoSizeGridColumns(cells, Grid->font());
  cells.SetColWidth(SeparatorColumn, SeparatorWidth);
  cells.SetColWidth(CorrectionColumn, cells.ColWidth(CorrectionColumn) + LastColumnExtra);
}

void TFYearReport::EnableDocumentButtons(bool enabled) {
  // Справка is enabled exactly when the document buttons are not, so documents can only be made
  // from a report built with the current choices.
  BtnReport->setEnabled(!enabled);
  for (QPushButton* button : {BtnBlank, BtnFile, BtnLetter}) button->setEnabled(enabled);
}

void TFYearReport::CmbReportComboChange() {
  // Every call empties the data rows and disables the documents, even when the assignor is
  // unchanged, because year and currency changes also come through here. Only a new assignor
  // refills the officials.
  SetGridDataRowCount(Grid->Data(), 0);
  EnableDocumentButtons(false);
  const uint32_t selected = SelectedId(CmbEmployer);
  if (selected == employerId_) return;
  employerId_ = selected;
  FillOfficials();
}

void TFYearReport::CmbYearChange() {
  ShowYearCurrency();
  CmbReportComboChange();
}

// Amounts are reported in the currency that was official at the end of the
// reported year: leva for 2025, although its report is made in 2026.
void TFYearReport::ShowYearCurrency() {
  // Nothing is shown while the year combo has no selection.
  if (CmbYear->currentIndex() < 0) return;
  ShowCurrencyChoice(ChkCurrency, CurrencyPanel, IsEuroYear(CmbYear->currentData().toInt()));
}

void TFYearReport::ChkCurrencyClick() {
  CmbReportComboChange();
  ShowCurrencyLabel(CurrencyPanel, !ChkCurrency->isChecked());
}

void TFYearReport::BtnReportClick() {
  const uint32_t employerId = SelectedId(CmbEmployer);
  // Year 0 stands for no selection. If either the assignor or the year is missing, rows_ and the
  // buttons stay as they were.
  const int year = CmbYear->currentIndex() < 0 ? 0 : CmbYear->currentData().toInt();
  if (employerId == 0 || year == 0) return;
  employerId_ = employerId;
  year_ = year;
  // The last argument is the negation of the check box, the same value ChkCurrencyClick passes to
  // ShowCurrencyLabel.
  BuildYearReportRows(rows_, employerId_, year_, !ChkCurrency->isChecked());
  FillGrid();
  SizeColumns();
  // Puts the cursor on the first data row, in the first column after the fixed number column, and
  // scrolls to it.
  Grid->Data().SetCurrent(NumberColumn + 1, Grid->Data().FixedRows());
  Grid->Data().SetTopRow(Grid->Data().FixedRows());
  EnableDocumentButtons(true);
}

// One row per report row, then the totals row.
void TFYearReport::FillGrid() {
  GridData& cells = Grid->Data();
  // There is one data row per report row plus one for the totals, so with no rows the grid still
  // gets a totals row of blanks.
  SetGridDataRowCount(cells, rows_.Count() + 1);
  for (int32_t i = 0; i < rows_.Count(); ++i) {
    const YearReportRow& entry = RowData(rows_)[i];
    const int row = cells.FixedRows() + i;
    Citizen citizen;
    FindCitizen(entry.CitizenId, citizen);
    cells.SetCell(NumberColumn, row, std::to_string(i + 1));
    cells.SetCell(ForeignColumn, row, std::to_string(entry.Foreign));
    cells.SetCell(IdentTypeColumn, row, std::to_string(entry.IdentType));
    cells.SetCell(PersonalNumberColumn, row, FixedFieldText(citizen.PersonalNumber));
    cells.SetCell(NameColumn, row, FixedFieldText(citizen.Name));
    // The citizen id kept as the Name cell's object marks the row as a report row for
    // GridDblClick; FillGrid sets no such object on the totals row.
    cells.SetObject(NameColumn, row, entry.CitizenId);
    cells.SetCell(CountryColumn, row, FixedFieldText(citizen.Country));
    cells.SetCell(IncomeColumn, row, AmountText(entry.Income));
    cells.SetCell(TaxColumn, row, AmountText(entry.Tax));
    cells.SetCell(ContributionsColumn, row, AmountText(entry.Contributions));
    // Income code 0 shows as an empty cell.
    cells.SetCell(IncomeCodeColumn, row, entry.IncomeCode == 0 ? std::string() : std::to_string(entry.IncomeCode));
    SetCellText(cells, ToSendColumn, row, ToSendText(entry.ToSend));
    // The mark and the code are also kept as cell objects, which MarkAllRows compares so it can
    // skip cells that already show the wanted mark.
    cells.SetObject(ToSendColumn, row, entry.ToSend);
    SetCellText(cells, CorrectionColumn, row, CorrectionText(entry.CorrectionCode));
    cells.SetObject(CorrectionColumn, row, entry.CorrectionCode);
  }
  FillTotalsRow(cells.FixedRows() + rows_.Count());
}

// The sums of the amounts the rows show.
void TFYearReport::FillTotalsRow(int row) {
  double income = 0, tax = 0, contributions = 0;
  for (int32_t i = 0; i < rows_.Count(); ++i) {
    const YearReportRow& entry = RowData(rows_)[i];
    income += ShownAmount(entry.Income);
    tax += ShownAmount(entry.Tax);
    contributions += ShownAmount(entry.Contributions);
  }
  GridData& cells = Grid->Data();
  cells.SetCell(IncomeColumn, row, AmountText(income));
  cells.SetCell(TaxColumn, row, AmountText(tax));
  cells.SetCell(ContributionsColumn, row, AmountText(contributions));
}

void TFYearReport::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  const int lineHeight = canvas.fontMetrics().height();
  if (IsAmountColumn(column)) {
    // Title cells go through DrawMultiLineCell centred. Data and totals cells are cleared with the
    // painter's brush and drawn right-aligned, TextIndent in from the edge and the top.
    if (row < cells.FixedRows()) return DrawMultiLineCell(canvas, cells, column, row, rect, lineHeight, AlignLinesCentre);
    canvas.fillRect(rect, canvas.brush());
    DrawTextLines(canvas, rect.left(), rect.left() + rect.width(), TextIndent, rect.top() + TextIndent,
                  cells.Cell(column, row), lineHeight, AlignLinesRight);
  } else if (column == SeparatorColumn && row >= cells.FixedRows() && row != cells.Row()) {
    canvas.fillRect(rect, Grid->FixedColor());
  }
}

void TFYearReport::GridDblClick(const QPoint& point) {
  int column = 0, row = 0;
  // A click outside every cell does nothing.
  if (!Grid->MouseToCell(point, column, row)) return;
  GridData& cells = Grid->Data();
  const int index = row - cells.FixedRows();
  // Title rows, the totals row and any row whose Name cell holds no citizen id are left alone.
  if (index < 0 || index >= rows_.Count() || cells.Object(NameColumn, row) == 0) return;
  YearReportRow& entry = RowData(rows_)[index];
  if (column == ToSendColumn) {
    // Turns the mark over and updates the text and the object together, so MarkAllRows sees the
    // new state.
    entry.ToSend = entry.ToSend ? 0 : 1;
    SetCellText(cells, ToSendColumn, row, ToSendText(entry.ToSend));
    cells.SetObject(ToSendColumn, row, entry.ToSend);
  } else if (column == CorrectionColumn) {
    // The new code lives only in rows_ and the grid until the next report build replaces it.
    entry.CorrectionCode = NextCorrectionCode(entry.CorrectionCode);
    SetCellText(cells, CorrectionColumn, row, CorrectionText(entry.CorrectionCode));
    cells.SetObject(CorrectionColumn, row, entry.CorrectionCode);
  }
}

void TFYearReport::MarkAllRows(bool toSend) {
  // The marks go into rows_, which the file and document buttons read, and then the grid is made
  // to match.
  for (int32_t i = 0; i < rows_.Count(); ++i) RowData(rows_)[i].ToSend = toSend;
  // The totals row below them holds no mark.
  GridData& cells = Grid->Data();
  for (int row = cells.FixedRows(); row < cells.FixedRows() + rows_.Count(); ++row) {
    // A cell whose stored mark already equals the wanted one is not rewritten.
    if (cells.Object(ToSendColumn, row) == GridData::CellObject(toSend)) continue;
    cells.SetObject(ToSendColumn, row, toSend);
    SetCellText(cells, ToSendColumn, row, ToSendText(toSend));
  }
}

void TFYearReport::BtnAllClick() { MarkAllRows(true); }

void TFYearReport::BtnNoneClick() { MarkAllRows(false); }

void TFYearReport::BtnBlankClick() {
  // Nothing happens if EnsureHtmlEditor fails. Otherwise the document is filled from the last
  // built report and the official now selected, and CheckFileResult gets the result together with
  // the output text the call wrote.
  if (!EnsureHtmlEditor(this)) return;
  std::string output;
  CheckFileResult(this, FillAndOpenYearReport(employerId_, year_, rows_, SelectedId(CmbOfficial), output), output);
}

void TFYearReport::BtnLetterClick() {
  // Works as BtnBlankClick does, for the cover letter; in this call the official comes before the
  // year.
  if (!EnsureHtmlEditor(this)) return;
  std::string output;
  CheckFileResult(this, FillAndOpenYearReportLetter(employerId_, SelectedId(CmbOfficial), year_, rows_, output),
                  output);
}

void TFYearReport::BtnFileClick() {
  // Without rows there is nothing to check or write.
  if (rows_.Count() == 0) return;
  // The rows are checked and prepared before any path is asked for, so a report that fails the
  // check never opens the file dialog.
  switch (PrepareYearReportFileRows(rows_)) {
    case YearReportFileCheck::ForeignerWithoutCountry:
      ShowMessageBox(this, MbFlags::Ok | MbFlags::IconError, QString(),
                     QStringLiteral("За чуждестранните физически лица"),
                     QStringLiteral("задължително се въвежда код на държава."),
                     QStringLiteral("Няма да бъде създаден файл."));
      return;
    // When no row is marked for sending there is no file and no message.
    case YearReportFileCheck::NothingToSend: return;
    case YearReportFileCheck::Ready: break;
  }
  // The file dialog starts from this path; the user may change it or cancel.
  std::string path = DefaultFilePath;
  if (!SelectNapFilePath(this, path)) return;
  // A failed write reports the path and returns before the success message.
  if (!WriteYearReportXml(path, rows_, employerId_, year_)) return ShowFileNotCreated(this, path);
  ShowMessageBox(this, MbFlags::Ok | MbFlags::IconInformation, QString(), QStringLiteral("Файлът"), ToQString(path),
                 QStringLiteral("е създаден успешно."));
}

void ShowYearReport(QWidget* owner) {
  // The dialog lives on the stack only while RunModal runs, so the rows and marks are lost when it
  // closes.
  TFYearReport window(owner);
  RunModal(window);
}
