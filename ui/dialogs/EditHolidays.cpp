/*
 * Shows and edits the loaded holiday list one year at a time. The grid lists the holidays of the
 * chosen year, and each data row keeps, in its number cell's object, the index of its holiday in
 * HolidaysData. Adding, editing and deleting change the list in memory, and FillGrid then rebuilds
 * every row from it, so an index read from the grid holds only until the next change. EditHolidays
 * loads the list before the dialog exists and frees it after the dialog is destroyed.
 */
#include "ui/dialogs/EditHolidays.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/Dates.h"
#include "core/Holidays.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "ui/dialogs/EditHolidayItem.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/GridColumns.h"
#include "ui/widgets/GridRows.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Grid column order; ColumnCount gives the number of columns, and the number column's header is
// left empty.
enum HolidayColumn { ColNumber, ColFrom, ColDays, ColName, ColumnCount };

// A linear scan over the whole loaded list that returns true at the first holiday whose first day
// falls in the year.
bool HasHolidaysOf(int year) {
  for (int32_t i = 0; i < HolidaysCount; ++i)
    if (HolidaysData[i].From.Year == year) return true;
  return false;
}

// A year is generated only while it holds no holiday at all, so a year with even one holiday
// entered by hand is left as it is.
void AddHolidaysIfNone(int year) {
  if (!HasHolidaysOf(year)) AddYearHolidays(year, *HolidaysTable);
}

}  // namespace

TFEditHolidays::TFEditHolidays(QWidget* owner) : QDialog(owner) {
  setObjectName("FEditHolidays");
  setWindowTitle(" Официални празници");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  // FillYears must run first, because ShownYear reads the combo's current item. The year shown at
  // opening is generated here whether or not it is one of the generated years.
  FillYears();
  AddHolidaysIfNone(ShownYear());
  FillGrid();
}

void TFEditHolidays::CreateControls() {
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  LblYear = NewControl<QLabel>("LblYear", "Година", this);
  LblYear->setBuddy(CmbYear);
  CreateGrid();
  BtnAddHoliday = NewControl<QPushButton>("BtnAddHoliday", "Добави...", this);
  BtnEditHoliday = NewControl<QPushButton>("BtnEditHoliday", "Редактирай...", this);
  BtnDeleteHoliday = NewControl<QPushButton>("BtnDeleteHoliday", "Изтрий...", this);
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;

  // Qt emits activated only on a user's choice, not on setCurrentIndex in FillYears, so the
  // constructor generates and fills the first year itself.
  connect(CmbYear, &QComboBox::activated, this, &TFEditHolidays::CmbYearChange);
  connect(BtnAddHoliday, &QPushButton::clicked, this, &TFEditHolidays::BtnAddHolidayClick);
  connect(BtnEditHoliday, &QPushButton::clicked, this, &TFEditHolidays::BtnEditHolidayClick);
  connect(BtnDeleteHoliday, &QPushButton::clicked, this, &TFEditHolidays::BtnDeleteHolidayClick);
  connect(BtnSave, &QPushButton::clicked, this, &TFEditHolidays::BtnSaveClick);
}

void TFEditHolidays::CreateGrid() {
  HolidaysGrid = NewControl<StringGrid>("HolidaysGrid", this);
  HolidaysGrid->SetFixedColor(ColorFromTColor(GridFixedColor));
  HolidaysGrid->SetRowSelect(true);
  GridData& cells = HolidaysGrid->Data();
  cells.SetColCount(ColumnCount);
  cells.SetCell(ColFrom, 0, ToCp1251("От дата"));
  cells.SetCell(ColDays, 0, ToCp1251("Брой дни"));
  cells.SetCell(ColName, 0, ToCp1251("Описание"));
  HolidaysGrid->setMinimumSize(440, 300);
  HolidaysGrid->OnDblClick = [this](const QPoint& point) { HolidaysGridDblClick(point); };
}

void TFEditHolidays::PlaceControls() {
  auto* year = new QHBoxLayout;
  year->addWidget(LblYear);
  year->addWidget(CmbYear);
  year->addStretch();
  auto* commands = new QHBoxLayout;
  for (QPushButton* button : {BtnAddHoliday, BtnEditHoliday, BtnDeleteHoliday}) commands->addWidget(button);
  commands->addStretch();
  auto* window = new QVBoxLayout(this);
  window->addLayout(year);
  window->addWidget(HolidaysGrid, 1);
  window->addLayout(commands);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow({BtnSave, BtnCancel}));
}

void TFEditHolidays::FillYears() {
  const int thisYear = platform::NowLocal().year;
  // Fills three years around the local clock's year Y (Y-1, Y and Y+1), each item carrying its
  // year as data. Index 1 makes Y the chosen one.
  for (int year = thisYear - 1; year <= thisYear + 1; ++year) CmbYear->addItem(QString::number(year), year);
  CmbYear->setCurrentIndex(1);
}

int TFEditHolidays::ShownYear() const { return CmbYear->currentData().toInt(); }

void TFEditHolidays::FillGrid() {
  GridData& cells = HolidaysGrid->Data();
  const int year = ShownYear();
  int row = 0;
  // A first pass counts the year's holidays so the row count is set before any cell is written;
  // data rows then start at 1, below the header row.
  for (int32_t i = 0; i < HolidaysCount; ++i) row += HolidaysData[i].From.Year == year;
  SetGridDataRowCount(cells, row);
  row = 0;
  for (int32_t i = 0; i < HolidaysCount; ++i) {
    const Holiday& holiday = HolidaysData[i];
    if (holiday.From.Year != year) continue;
    ++row;
    // The number cell shows 1, 2, 3... while its object keeps the list index. For example, the
    // year's third holiday at list index 7 shows 3 and holds 7.
    cells.SetCell(ColNumber, row, std::to_string(row));
    cells.SetObject(ColNumber, row, i);
    cells.SetCell(ColFrom, row, FormatDate(holiday.From.Day, holiday.From.Month, holiday.From.Year));
    // A holiday of zero days shows an empty count.
    cells.SetCell(ColDays, row, holiday.Days == 0 ? std::string() : std::to_string(holiday.Days));
    cells.SetCell(ColName, row, FixedFieldText(holiday.Name));
  }
  AutoSizeGridColumns(cells, HolidaysGrid->font());
}

void TFEditHolidays::SelectHolidayRow(const Holiday& holiday) {
  GridData& cells = HolidaysGrid->Data();
  for (int row = 1; row < cells.RowCount(); ++row) {
    // A row with an empty number cell holds no holiday. The loop does not stop at a match, so if
    // two holidays share a first day the later row ends up selected.
    if (cells.Cell(ColNumber, row).empty()) continue;
    if (SameDate(HolidaysData[cells.Object(ColNumber, row)].From, holiday.From)) cells.SetRow(row);
  }
}

int TFEditHolidays::SelectedHolidayIndex() const {
  const GridData& cells = HolidaysGrid->Data();
  if (cells.Cell(ColNumber, cells.Row()).empty()) return -1;
  return static_cast<int>(cells.Object(ColNumber, cells.Row()));
}

void TFEditHolidays::CmbYearChange() {
  // Unlike at opening, a chosen year outside the generated ones is only shown and is never
  // generated.
  if (IsGeneratedHolidayYear(ShownYear())) AddHolidaysIfNone(ShownYear());
  FillGrid();
}

void TFEditHolidays::BtnAddHolidayClick() {
  Holiday holiday{};
  holiday.From = holiday.To = {1, 1, uint16_t(ShownYear())};
  holiday.Days = 1;
  // The value-initialized record is all zero bytes, and copy writes at most size-1 bytes and adds
  // no terminator, so the name keeps a closing zero.
  ToCp1251("Официален празник").copy(holiday.Name, sizeof holiday.Name - 1);
  if (!EditHolidayItem(this, holiday, true)) return;
  // Insertion shifts the list's indices, so the grid is rebuilt and the new holiday is found again
  // by its first day, not by an index.
  InsertHoliday(*HolidaysTable, holiday);
  FillGrid();
  SelectHolidayRow(holiday);
}

void TFEditHolidays::BtnEditHolidayClick() {
  const int index = SelectedHolidayIndex();
  if (index < 0) return;
  // Edits a copy, so Cancel leaves the list untouched.
  Holiday holiday = HolidaysData[index];
  if (!EditHolidayItem(this, holiday, false)) return;
  // The index comes from before the change and is used before any removal or insertion shifts it.
  // The edited holiday is then inserted anew, so a changed first day moves it to wherever
  // InsertHoliday places it.
  HolidaysTable->RemoveAt(index);
  InsertHoliday(*HolidaysTable, holiday);
  FillGrid();
  SelectHolidayRow(holiday);
}

void TFEditHolidays::HolidaysGridDblClick(const QPoint& point) {
  int column = 0, row = 0;
  // Only a cell below the fixed header rows opens the editor; a double-click on the header or
  // outside any cell does nothing.
  if (HolidaysGrid->MouseToCell(point, column, row) && row >= HolidaysGrid->Data().FixedRows()) BtnEditHolidayClick();
}

void TFEditHolidays::BtnDeleteHolidayClick() {
  const int index = SelectedHolidayIndex();
  if (index < 0) return;
  const int answer = ShowMessageBox(this, MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2,
                                    QString(), QStringLiteral("Данните за избрания празник ще бъдат изтрити."),
                                    QStringLiteral("Искате ли да продължите?"));
  if (answer != MbResult::Ok) return;
  // The row is remembered before the rebuild so the selection stays at the same position. It is
  // clamped to the last row when the bottom holiday was deleted.
  const int row = HolidaysGrid->Data().Row();
  HolidaysTable->RemoveAt(index);
  FillGrid();
  HolidaysGrid->Data().SetRow(std::min(row, HolidaysGrid->Data().RowCount() - 1));
}

void TFEditHolidays::BtnSaveClick() {
  // When the write fails, CheckSaved returns false and the dialog stays open with the edits still
  // in memory.
  if (CheckSaved(this, SaveHolidays(), DataTablePath(TableHolidays))) accept();
}

bool EditHolidays(QWidget* owner) {
  // The dialog still opens when loading fails.
  if (!LoadHolidays()) ShowSaveFailed(owner, DataTablePath(TableHolidays));
  bool saved = false;
  {
    TFEditHolidays window(owner);
    saved = RunModal(window) == QDialog::Accepted;
  }
  FreeHolidays();
  return saved;
}
