/*
 * Runs the declaration No 1 window. The user chooses an assignor, then one set of records (the
 * to-send set or a written file known by its stamp), then a year, and the grid shows that set's
 * records in the chosen currency. The choices cascade: ShowEmployerFiles rebuilds the file list,
 * CmbFileChange the year list, and CmbYearChange the currency and the grid. Commands add, edit and
 * delete records, pick records to send or mark them as sent, generate the to-send set, write the
 * agency file and then fill the carrier's protocol. Each change to NapHistoryData is followed by
 * StoreNapHistoryChange with a snapshot taken beforehand. CurrentRow mirrors the grid's current
 * row for the highlight.
 */
#include "ui/output/NapHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <span>

#include "core/Money.h"
#include "core/NapHistory.h"
#include "core/Settings.h"
#include "core/StatutorySums.h"
#include "core/TableStore.h"
#include "output/NapFilePath.h"
#include "output/NapProtocol.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/EditNapRecord.h"
#include "ui/output/NapCitizenReport.h"
#include "ui/output/NapFile.h"
#include "ui/output/NapGrid.h"
#include "ui/output/SelectCarrier.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/ComboWidth.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

namespace {

// The contractor column is shown because one assignor's records span contractors; the assignor
// column is not.
constexpr NapColumnChoice WindowColumns{.citizen = true, .employer = false};
// The column whose cell object holds the contractor id, as FillNapRecordRow stores it.
constexpr int CitizenObjectColumn = 1;
constexpr int CellTextLeft = 4;
constexpr uint16_t NewRecordKind = 14;
// A floor for the minimum size; expandedTo raises it to whatever the layout needs.
constexpr QSize DesignedMinimumSize(750, 395);
const TColor ManualRecordColor = 0x0000FFFF;  // yellow

// One menu item: its action's name and caption, the handler; a name alone
// is a separator.
struct MenuItem {
  const char* name;
  const char* caption = nullptr;
  void (TFNapHistory::*handler)() = nullptr;
};

const MenuItem FileMenu[] = {
    {"CmAutoCreateFile", "Генериране на данни за Декларация No 1", &TFNapHistory::CmAutoCreateFileClick},
    {"CmCreateNapFile", "Запис на файл...", &TFNapHistory::CmCreateNapFileClick},
    {"CmCreateNapCorrectedFile", "Запис на файл (корекции)...", &TFNapHistory::CmCreateNapCorrectedFileClick},
    {"Separator1"},
    {"CmDeleteFile", "Изтриване на заредения файл...", &TFNapHistory::CmDeleteFileClick},
    {"Separator2"},
    {"Separator3"},
    {"CmSelectRecordsToSend", "Подбор на записи за изпращане...", &TFNapHistory::CmSelectRecordsToSendClick},
    {"CmSelectRecordsSent", "Записи, приети от НАП...", &TFNapHistory::CmSelectRecordsSentClick},
    {"Separator4"},
    {"CmCitizenReport", "Покажи данните по изпълнители...", &TFNapHistory::CmCitizenReportClick},
    {"Separator5"},
    {"CmExit", "Изход", &TFNapHistory::CmExitClick},
};

const MenuItem EditMenu[] = {
    {"CmNewRecord", "Нов запис...", &TFNapHistory::CmNewRecordClick},
    {"CmEditRecord", "Редактиране...", &TFNapHistory::CmEditRecordClick},
    {"CmDeleteRecord", "Изтриване на избрания запис...", &TFNapHistory::CmDeleteRecordClick},
};

// The popup actions have names of their own, so Command() can tell them apart from the Edit menu's
// actions.
const MenuItem PopupItems[] = {
    {"PopCmNewRecord", "Нов запис...", &TFNapHistory::CmNewRecordClick},
    {"PopCmEditRecord", "Редактиране...", &TFNapHistory::CmEditRecordClick},
    {"PopCmDeleteRecord", "Изтриване на избрания запис...", &TFNapHistory::CmDeleteRecordClick},
    {"PopSeparator1"},
    {"PopCmCitizenReport", "Всички данни за изпълнителя...", &TFNapHistory::PopCmCitizenReportClick},
};

void AddItems(TFNapHistory* window, QMenu* menu, std::span<const MenuItem> items) {
  for (const MenuItem& item : items) {
    if (item.caption == nullptr) {
      // A separator also gets the item's name, so every entry can be found by name.
      menu->addSeparator()->setObjectName(item.name);
      continue;
    }
    // The captions are UTF-8 literals, hence fromUtf8.
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    QObject::connect(action, &QAction::triggered, window, item.handler);
  }
}

QToolButton* NewSpeedButton(const char* name, const QString& hint, QWidget* parent) {
  auto* button = NewControl<QToolButton>(name, parent);
  button->setAutoRaise(true);
  button->setToolTip(hint);
  return button;
}

// A written file's entry in each month: the file list makes room for the
// widest of them, whichever files the assignor has or will write.
QStringList FileStampsOfEveryMonth() {
  QStringList stamps;
  // One sample stamp per month, formatted by FormatFileStamp, so the combo's minimum width fits
  // the widest of the twelve.
  for (uint8_t month = 1; month <= 12; ++month) stamps << ToQString(FormatFileStamp({28, month, 2088, 20, 58}));
  return stamps;
}

int CountLiveEmployers() {
  int count = 0;
  for (int32_t i = 0; i < EmployersCount; ++i) count += EmployersData[i].Deleted ? 0 : 1;
  return count;
}

// The statutory rates in force on 1 January: pension (persons born after
// 1959), DZPO and health; illness and unemployment stay 0.
void TakeStatutoryRates(NapRecord& record) {
  const FixedSums* sums = FindFixedSums(1, 1, record.Year);
  // Without fixed sums for that year the rates keep whatever the caller put in; CmNewRecordClick
  // passes a zero-initialised record.
  if (sums == nullptr) return;
  const RatePair pairs[] = {sums->PensionAfter1959, {}, {}, sums->Dzpo, sums->Health};
  for (int fund = 0; fund < 5; ++fund) {
    // Each fund fills two slots, employer then contractor: fund 3 (Dzpo) fills Rates[6] and
    // Rates[7].
    record.Rates[2 * fund] = pairs[fund].Employer;
    record.Rates[2 * fund + 1] = pairs[fund].Contractor;
  }
}

}  // namespace

// Both years start at the given one. StartYear stays fixed and is passed to the year list and to
// record generation, while ShownYear follows the year list.
TFNapHistory::TFNapHistory(QWidget* owner, int startYear) : QDialog(owner), StartYear(startYear), ShownYear(startYear) {
  setObjectName("FNapHistory");
  setWindowTitle(QStringLiteral(" НАП - Декларация No 1"));
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  resize(screen.width() - 80, screen.height() - 80);
  CreateControls();
  CreateMenus();
  // This runs after CreateMenus, so the layout's minimum size includes the menu bar.
  setMinimumSize(DesignedMinimumSize.expandedTo(layout()->minimumSize()));
  FillEmployerCombo(CmbEmployer, 0);
  ShowYearCurrency();
  SetNapGridHeader(Grid, WindowColumns);
  SetGridDataRowCount(Grid->Data(), 0);
  AutoSizeGridColumnsMultiLine(Grid->Data(), Grid->font());
  // This fills the file list, the years and the grid when the assignor in the combo differs from
  // EmployerId.
  CmbEmployerChange();
}

void TFNapHistory::CreateControls() {
  SpBtnNew = NewSpeedButton("SpBtnNew", QStringLiteral(" Нов запис "), this);
  SpBtnNew->setText(QStringLiteral("+"));
  SpBtnEdit = NewSpeedButton("SpBtnEdit", QStringLiteral(" Редактиране "), this);
  SpBtnEdit->setText(QStringLiteral("..."));
  SpBtnDelete = NewSpeedButton("SpBtnDelete", QStringLiteral(" Изтриване "), this);
  SpBtnDelete->setText(QStringLiteral("x"));
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  CmbEmployer->setMinimumWidth(220);
  CmbFile = NewControl<QComboBox>("CmbFile", this);
  CmbFile->setMinimumWidth(ComboWidthForTexts(CmbFile, FileStampsOfEveryMonth()));
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  ChkCurrency = NewControl<QCheckBox>("ChkCurrency", QStringLiteral(" Покажи сумите в левове"), this);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", this);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  Grid = NewControl<StringGrid>("Grid", this);
  Grid->SetDefaultDrawing(false);
  Grid->SetRowSelect(true);
  Grid->SetColSizing(true);
  Grid->SetFixedColor(ColorFromTColor(PanelColor));

  // The top row wraps in a narrow window; a label stays with its list.
  auto* topPanel = new QWidget(this);
  auto* top = new FlowLayout(topPanel);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(12);
  // Each group is one widget, so the flow layout moves it as a single item.
  const auto addGroup = [&](std::initializer_list<QWidget*> controls) {
    auto* group = new QWidget(topPanel);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) row->addWidget(control);
    top->addWidget(group);
  };
  const auto labelled = [this](const QString& caption, QComboBox* combo) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(combo);
    return label;
  };
  addGroup({SpBtnNew, SpBtnEdit, SpBtnDelete});
  addGroup({labelled(QStringLiteral("Възложител"), CmbEmployer), CmbEmployer});
  addGroup({labelled(QStringLiteral("Данни (файл)"), CmbFile), CmbFile});
  addGroup({labelled(QStringLiteral("Година"), CmbYear), CmbYear});
  addGroup({ChkCurrency, CurrencyPanel});
  auto* window = new QVBoxLayout(this);
  window->addWidget(topPanel);
  window->addWidget(Grid, 1);

  connect(CmbEmployer, &QComboBox::activated, this, &TFNapHistory::CmbEmployerChange);
  connect(CmbFile, &QComboBox::activated, this, &TFNapHistory::CmbFileChange);
  connect(CmbYear, &QComboBox::activated, this, &TFNapHistory::CmbYearChange);
  connect(ChkCurrency, &QCheckBox::toggled, this, &TFNapHistory::ChkCurrencyClick);
  connect(SpBtnNew, &QToolButton::clicked, this, &TFNapHistory::CmNewRecordClick);
  connect(SpBtnEdit, &QToolButton::clicked, this, &TFNapHistory::CmEditRecordClick);
  connect(SpBtnDelete, &QToolButton::clicked, this, &TFNapHistory::CmDeleteRecordClick);
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  Grid->OnSelectCell = [this](int column, int row, bool& canSelect) { GridSelectCell(column, row, canSelect); };
  Grid->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& point) {
    GridMouseDown(button, point);
  };
  Grid->OnDblClick = [this](const QPoint& point) { GridDblClick(point); };
  // Entering and leaving repaint the grid because DrawNapDataCell picks the current row's colours
  // from hasFocus.
  Grid->OnEnter = [this] { Grid->viewport()->update(); };
  Grid->OnExit = [this] { Grid->viewport()->update(); };
}

void TFNapHistory::CreateMenus() {
  MainMenu = NewControl<QMenuBar>("MainMenu", this);
  QMenu* file = MainMenu->addMenu(QStringLiteral("Файл"));
  file->setObjectName("MenuFile");
  AddItems(this, file, FileMenu);
  QMenu* edit = MainMenu->addMenu(QStringLiteral("Редактиране"));
  edit->setObjectName("MenuEdit");
  AddItems(this, edit, EditMenu);
  layout()->setMenuBar(MainMenu);
  PopupMenu = NewControl<QMenu>("PopupMenu", this);
  AddItems(this, PopupMenu, PopupItems);
}

// Finds an action among the window's children by object name; returns null when none has it.
QAction* TFNapHistory::Command(const char* name) const { return findChild<QAction*>(name); }

NapSetChoice TFNapHistory::ShownSet() const { return {EmployerId, ShownYear, Stamp}; }

void TFNapHistory::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFNapHistory::FormShow() {
  Grid->Data().SetRow(Grid->Data().FixedRows());
  CurrentRow = Grid->Data().FixedRows();
  // With a single assignor there is nothing to choose in the combo, so the focus starts on the
  // file list.
  if (CmbEmployer->count() == 1) CmbFile->setFocus();
}

// ---- Assignor, set, year and currency

void TFNapHistory::CmbEmployerChange() {
  // An empty combo gives 0. Choosing the same assignor again refills nothing.
  const uint32_t selected = CmbEmployer->currentIndex() >= 0 ? CmbEmployer->currentData().toUInt() : 0;
  if (selected != EmployerId) ShowEmployerFiles(selected);
}

void TFNapHistory::ShowEmployerFiles(uint32_t employerId) {
  EmployerId = employerId;
  // An empty stamp selects the to-send entry.
  ShowFileList(NapFileStamp{});
}

// The to-send entry first, then the assignor's files, newest first; the
// entry of the stamp is selected and shown.
void TFNapHistory::ShowFileList(const NapFileStamp& selected) {
  CmbFile->clear();
  CmbFile->addItem(QStringLiteral("За изпращане"), qlonglong(0));
  for (const NapFileStamp& stamp : EmployerFileStamps(EmployerId))
    CmbFile->addItem(ToQString(FormatFileStamp(stamp)), qlonglong(FileStampKey(stamp)));
  // findData gives -1 for a stamp not in the list, and max with 0 then falls back to the to-send
  // entry.
  const int index = IsToSendStamp(selected) ? 0 : CmbFile->findData(qlonglong(FileStampKey(selected)));
  CmbFile->setCurrentIndex(std::max(index, 0));
  // setCurrentIndex does not emit activated, so the handler is called here directly.
  CmbFileChange();
}

void TFNapHistory::CmbFileChange() {
  // Index 0 is the to-send entry, with key 0; any other entry's data is its stamp key.
  const qlonglong key = CmbFile->currentIndex() > 0 ? CmbFile->currentData().toLongLong() : 0;
  Stamp = key != 0 ? FileStampFromKey(key) : NapFileStamp{};
  CmbYear->clear();
  for (const int year : NapSetYears(EmployerId, Stamp, StartYear)) CmbYear->addItem(QString::number(year), year);
  const int shown = CmbYear->findData(ShownYear);
  // The previous year is kept when the set has it, else the last year is shown. An empty list
  // gives -1, so CmbYearChange sets ShownYear to 0 and skips the grid.
  CmbYear->setCurrentIndex(shown >= 0 ? shown : CmbYear->count() - 1);
  CmbYearChange();
}

void TFNapHistory::CmbYearChange() {
  const int year = CmbYear->currentIndex() >= 0 ? CmbYear->currentData().toInt() : 0;
  const bool yearChanged = year != ShownYear;
  ShownYear = year;
  // The currency is reset only when the year changes, so a currency the user toggled stays through
  // a refresh of the same year.
  if (yearChanged) ShowYearCurrency();
  if (ShownYear != 0) FillNapGrid();
}

// Amounts are declared in the currency that was official at the end of the
// declared year: leva up to 2025, also when the declaration is made later.
void TFNapHistory::ShowYearCurrency() {
  InEuro = IsEuroYear(ShownYear);
  ShowCurrencyChoice(ChkCurrency, CurrencyPanel, InEuro);
}

void TFNapHistory::FillNapGrid() {
  GridData& cells = Grid->Data();
  int rows = 0;
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    if (!IsInNapSet(NapHistoryData[i], ShownSet())) continue;
    // The currency conversion works on a copy, so the table is not changed; the row still stores
    // index i of the stored record.
    NapRecord copy = NapHistoryData[i];
    ConvertNapRecordCurrency(copy, InEuro);
    const int row = cells.FixedRows() + rows++;
    if (row >= cells.RowCount()) cells.SetRowCount(row + 1);
    FillNapRecordRow(cells, row, copy, i, WindowColumns);
  }
  SetGridDataRowCount(cells, rows);
  // The refill may move the grid's row, so CurrentRow is synced before painting.
  CurrentRow = cells.Row();
  AutoSizeGridColumnsMultiLine(cells, Grid->font());
  Grid->viewport()->update();
}

void TFNapHistory::ChkCurrencyClick() {
  // Checked means leva, so unchecked shows euro.
  InEuro = !ChkCurrency->isChecked();
  ShowCurrencyLabel(CurrencyPanel, InEuro);
  FillNapGrid();
}

// ---- The grid

void TFNapHistory::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = Grid->Data();
  if (row < cells.FixedRows()) {
    DrawNapHeaderCell(canvas, *Grid, column, row, rect, true);
    return;
  }
  if (column >= cells.FixedCols()) {
    // A column whose header object is 1 is right-aligned with no indent; the others start
    // CellTextLeft pixels in.
    const bool right = cells.Object(column, 0) == 1;
    DrawNapDataCell(canvas, *Grid, column, row, rect, CurrentRow,
                    right ? std::nullopt : std::optional<int>(CellTextLeft));
    return;
  }
  canvas.fillRect(rect, Grid->FixedColor());
  const std::optional<int32_t> index = NapRowRecordIndex(cells, row);
  // The blank row of an empty grid gets only the fixed-colour fill.
  if (!index) return;
  // Records with Manual set, which new and edited records get, are marked in the number column.
  if (NapHistoryData[*index].Manual) canvas.fillRect(rect, ColorFromTColor(ManualRecordColor));
  canvas.setPen(Grid->palette().color(QPalette::ButtonText));
  DrawTextTopLeft(canvas, rect.left() + 2, rect.top() + 2, ToQString(cells.Cell(column, row)));
}

void TFNapHistory::GridSelectCell(int, int row, bool&) {
  // This only tracks the row for the highlight; canSelect is never changed, so no selection is
  // refused.
  if (row == CurrentRow) return;
  CurrentRow = row;
  Grid->viewport()->update();
}

void TFNapHistory::GridMouseDown(Qt::MouseButton button, const QPoint& point) {
  int column = 0, row = 0;
  GridData& cells = Grid->Data();
  // Clicks outside a row that holds a record are ignored, including clicks on the blank row.
  if (!Grid->MouseToCell(point, column, row) || !NapRowRecordIndex(cells, row)) return;
  const bool numberColumn = column < cells.FixedCols();
  // A left click moves the cursor only from the number column. A right click anywhere else moves
  // it and opens the popup at the click.
  if (button == Qt::LeftButton && numberColumn) {
    cells.SetRow(row);
    CurrentRow = row;
    Grid->viewport()->update();
  } else if (button == Qt::RightButton && !numberColumn) {
    cells.SetRow(row);
    CurrentRow = row;
    Grid->viewport()->update();
    PopupMenu->popup(Grid->mapToGlobal(point));
  }
}

void TFNapHistory::GridDblClick(const QPoint& point) {
  int column = 0, row = 0;
  // Any data row starts the edit; on the blank row EditNapRecordInGrid finds no record and does
  // nothing.
  if (Grid->MouseToCell(point, column, row) && row >= Grid->Data().FixedRows()) CmEditRecordClick();
}

uint32_t TFNapHistory::CurrentRowCitizen() const {
  const GridData& cells = Grid->Data();
  // Gives 0 when the current row holds no record.
  return NapRowRecordIndex(cells, cells.Row()) ? uint32_t(cells.Object(CitizenObjectColumn, cells.Row())) : 0;
}

// The row of the record becomes current; the grid gets the focus.
void TFNapHistory::SelectRecord(const NapRecord& record) {
  // A result of 0 means the record is not in the shown set, and the cursor stays where it is.
  const int row = FindNapRecordRow(Grid->Data(), FindNapRecordIndex(record));
  if (row > 0) Grid->Data().SetRow(row);
  CurrentRow = Grid->Data().Row();
  Grid->setFocus();
}

// ---- Records

void TFNapHistory::CmNewRecordClick() {
  // record{} zeroes every field, so amounts and unset rates start at 0.
  NapRecord record{};
  record.EmployerId = EmployerId;
  record.Month = 1;
  record.Year = uint16_t(ShownYear);
  record.ToSend = 1;
  SetStamp(record, Stamp);
  record.InsuredKind = NewRecordKind;
  // The amounts are typed in the currency the window shows.
  record.InEuro = InEuro ? 1 : 0;
  TakeStatutoryRates(record);
  if (!EditNapRecord(this, record)) return;
  record.Manual = 1;
  // The snapshot comes after the dialog but before the insert, so a failed save removes the new
  // record again.
  const NapHistorySnapshot before;
  // A 0 from InsertNapRecord or a failed save ends here without a refill.
  if (InsertNapRecord(*NapHistoryTable, record) == 0 || !StoreNapHistoryChange(this, before)) return;
  FillNapGrid();
  SelectRecord(record);
}

void TFNapHistory::CmEditRecordClick() {
  if (EditNapRecordInGrid(this, Grid)) FillNapGrid();
}

void TFNapHistory::CmDeleteRecordClick() {
  if (DeleteNapRecordInGrid(this, Grid)) FillNapGrid();
}

void TFNapHistory::CmCitizenReportClick() {
  // The report can edit and delete records, so the grid is refilled after it closes, whatever was
  // done there.
  ShowNapCitizenReport(this, CurrentRowCitizen());
  FillNapGrid();
}

void TFNapHistory::PopCmCitizenReportClick() {
  // The popup opens the report only for a row with a record. The File menu command passes 0, which
  // the report turns into its first contractor.
  if (CurrentRowCitizen() != 0) CmCitizenReportClick();
}

void TFNapHistory::CmExitClick() { reject(); }

void TFNapHistory::CmSelectRecordsToSendClick() { RunPicker(NapRecordFlag::ToSend); }

void TFNapHistory::CmSelectRecordsSentClick() { RunPicker(NapRecordFlag::Sent); }

void TFNapHistory::RunPicker(NapRecordFlag flag) {
  const NapHistorySnapshot before;
  // The table is stored only when the picker returns true; the snapshot comes first so that a
  // failed save brings back the earlier flags.
  if (!SelectNapRecords(this, EmployerId, ShownYear, Stamp, flag)) return;
  StoreNapHistoryChange(this, before);
  FillNapGrid();
}

void TFNapHistory::CmDeleteFileClick() {
  bool any = false;
  // The loop stops at the first record of the shown set.
  for (int32_t i = 0; i < NapHistoryCount && !any; ++i) any = IsInNapSet(NapHistoryData[i], ShownSet());
  if (CmbFile->currentIndex() < 0 || !any) return;
  if (ShowMessageBox(this, MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2, QString(),
                     QStringLiteral("Данните за избраната година"), QStringLiteral("ще бъдат изтрити от заредения файл."),
                     QStringLiteral("Искате ли да продължите?")) != MbResult::Ok)
    return;
  const NapHistorySnapshot before;
  DeleteNapSetYear(ShownSet());
  StoreNapHistoryChange(this, before);
  // The file list is rebuilt with the to-send entry selected.
  ShowEmployerFiles(EmployerId);
}

// ---- Generation, writing and the protocol

void TFNapHistory::CmAutoCreateFileClick() {
  if (EmployerId == 0) return;
  const NapHistorySnapshot before;
  if (HasToSendRecords(EmployerId)) {
    const int answer = ShowMessageBox(this, MbFlags::YesNoCancel | MbFlags::IconQuestion, QString(),
                                      QStringLiteral("Файлът \"За изпращане\" за избрания възложител не е празен."),
                                      QStringLiteral("Искате ли да го запазите в архива?"));
    if (answer == MbResult::Cancel) return;
    // Yes moves the present to-send records into a new stamped file and No deletes them;
    // generation then runs in either case.
    if (answer == MbResult::Yes) StampToSendSet(EmployerId, NewFileStamp());
    if (answer == MbResult::No) DeleteToSendSet(EmployerId);
  }
  GenerateNapRecords(EmployerId, StartYear);
  StoreNapHistoryChange(this, before);
  ShowEmployerFiles(EmployerId);
}

bool TFNapHistory::HasCarrier() {
  if (!FindCarriers(EmployerId).empty()) return true;
  ShowMessageBox(this, MbFlags::IconError, QString(), QStringLiteral("Не е въведен нито един приносител."));
  return false;
}

void TFNapHistory::CmCreateNapFileClick() { WriteFileThenProtocol(false); }

void TFNapHistory::CmCreateNapCorrectedFileClick() { WriteFileThenProtocol(true); }

void TFNapHistory::WriteFileThenProtocol(bool correctionsOnly) {
  // The protocol is made only after a file with at least one line. WriteNapFile resets Written on
  // every failure, so a count from an earlier file cannot start it.
  if (HasCarrier() && WriteNapFile(correctionsOnly) && Written.lines != 0) CmCreateProtocolClick();
}

bool TFNapHistory::WriteNapFile(bool correctionsOnly) {
  if (EmployerId == 0 || ShownYear == 0) return false;
  const std::vector<int32_t> records = NapRecordsToWrite(ShownSet(), correctionsOnly);
  if (records.empty()) {
    ShowMessageBox(this, MbFlags::IconInformation, QString(), QStringLiteral("Няма данни за изпращане."));
    return false;
  }
  // The proposed path is first turned into a proposal for a volume and then shown in the file
  // dialog.
  std::string path = DefaultNapFilePath(ShownYear);
  if (!SelectNapFilePath(this, path)) return false;
  switch (WriteNapRecordsFile(path, records, ShownYear, InEuro, Written)) {
    case NapFileOutcome::Written:
      // Selecting the new file's stamp makes the grid show the set just written.
      ShowFileList(Written.stamp);
      ShowMessageBox(this, MbFlags::IconInformation, QString(), QStringLiteral("Файлът е създаден успешно."),
                     QStringLiteral("Броят на записите е %1.").arg(Written.lines));
      return true;
    case NapFileOutcome::NotCreated: ShowFileNotCreated(this, path); break;
    case NapFileOutcome::HistoryNotSaved: ShowSaveFailed(this, DataTablePath(TableNapHistory)); break;
    case NapFileOutcome::StoredNotPlaced:
      // The history has the records as sent in a file that is not there:
      // the window shows them so, and the user sends them again.
      ShowSavedInPart(this, path, {DataTablePath(TableNapHistory)},
                      QStringLiteral("Отбележете записите за изпращане и запишете файла отново."));
      ShowFileList(Written.stamp);
      break;
  }
  // Written is cleared on every failure path.
  Written = NapFileResult{};
  return false;
}

void TFNapHistory::CmCreateProtocolClick() {
  const std::vector<Official> carriers = FindCarriers(EmployerId);
  if (carriers.empty()) return;
  // With one carrier it is taken without asking; with more the user picks one, and 0 ends here.
  const uint32_t carrier = carriers.size() > 1 ? SelectCarrier(this, EmployerId) : carriers.front().Id;
  if (carrier == 0) return;
  const std::string templatePath = NapProtocolTemplatePath();
  const std::string output = NapProtocolOutputPath();
  const FileResult filled = FillNapProtocolDocument(EmployerId, carrier, Written, templatePath, output);
  // For a NotRead result the message names the template, for any other failure the output. The
  // document opens only on success.
  if (CheckFileResult(this, filled, filled == FileResult::NotRead ? templatePath : output)) OpenInHtmlEditor(output);
}

bool ShowNapHistory(QWidget* owner, int year) {
  // The window is not opened while no assignor exists.
  if (CountLiveEmployers() == 0) {
    ShowMessageBox(owner, MbFlags::IconError, QString(), QStringLiteral("Не е въведен нито един възложител."));
    return false;
  }
  TFNapHistory window(owner, year);
  return RunModal(window) == QDialog::Accepted;
}
