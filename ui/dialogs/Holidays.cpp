/*
 * Shows one month of the work-day calendar in a seven-column grid, where clicks switch days
 * between work day and rest day. The constructor builds the controls and fills the year and month
 * lists. ShowMonth then copies the month from the work copy into shown_ and lays it out in
 * layout_. Changing either list writes shown_ back with PutWorkCalendarMonth before the next month
 * is loaded, so edits made in earlier months stay in the work copy. EditCalendar creates the work
 * copy before the dialog exists and frees it after the dialog is gone.
 */
#include "ui/dialogs/Holidays.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Dates.h"
#include "core/platform/Clock.h"
#include "ui/dialogs/WorkCalendar.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/SaveFailure.h"

namespace {

constexpr int DayWidth = 30;
constexpr int DayHeight = 22;
constexpr int GridLineWidth = 1;
// The grid has WeekRows day rows below one fixed row of letters, so grid row r shows layout row r
// - 1.
constexpr int WeekRows = MonthLayout::Rows;
// The letters only label the columns; the placement of each day comes from BuildMonthLayout.
constexpr const char* WeekdayLetters[MonthLayout::Columns] = {"П", "В", "С", "Ч", "П", "С", "Н"};
// The years offered on each side of this year.
constexpr int YearsAround = 2;

// Rest days are green and official holidays are red; work days, and any type not listed here, are
// white.
QColor DayColor(uint8_t dayType) {
  switch (dayType) {
    case DayRest: return QColor(0, 255, 0);
    case DayOfficialHoliday: return QColor(255, 0, 0);
    default: return Qt::white;
  }
}

}  // namespace

QString DayTypeName(int dayType) {
  switch (dayType) {
    case DayWork: return QStringLiteral("Работен ден");
    case DayRest: return QStringLiteral("Почивен ден");
    case DayOfficialHoliday: return QStringLiteral("Официален празник");
    default: return QString();
  }
}

TFHolidays::TFHolidays(QWidget* owner) : QDialog(owner) {
  setObjectName("FHolidays");
  setWindowTitle(" Неприсъствени дни");
  CreateControls();
  PlaceControls();
  FillLists();
  const platform::LocalDateTime today = platform::NowLocal();
  // This is the month and year that FillLists has just selected, so the grid and the two lists
  // agree when the dialog opens.
  ShowMonth(today.month, today.year);
}

void TFHolidays::CreateControls() {
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  LblYear = NewFieldLabel("LblYear", "Година", CmbYear, this);
  CmbMonth = NewControl<QComboBox>("CmbMonth", this);
  LblMonth = NewFieldLabel("LblMonth", "Месец", CmbMonth, this);
  CreateGrid();
  LblDay = NewControl<QLabel>("LblDay", this);
  LblDayType = NewControl<QLabel>("LblDayType", this);
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;

  connect(CmbYear, &QComboBox::activated, this, &TFHolidays::CmbYearChange);
  connect(CmbMonth, &QComboBox::activated, this, &TFHolidays::CmbMonthChange);
  connect(BtnSave, &QPushButton::clicked, this, &TFHolidays::BtnSaveClick);
}

// Seven weekday columns under a fixed row of their letters; six week rows.
void TFHolidays::CreateGrid() {
  Grid = NewControl<StringGrid>("Grid", this);
  GridData& cells = Grid->Data();
  cells.SetFixedCols(0);
  cells.SetFixedRows(1);
  cells.SetColCount(MonthLayout::Columns);
  // The +1 is the fixed row of weekday letters.
  cells.SetRowCount(WeekRows + 1);
  cells.SetDefaultColWidth(DayWidth);
  cells.SetDefaultRowHeight(DayHeight);
  for (int column = 0; column < MonthLayout::Columns; ++column) cells.SetCell(column, 0, ToCp1251(WeekdayLetters[column]));
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each cell adds one grid line to its width and height, and the frame is counted on both sides.
  // For example, the width is 7 * (30 + 1) = 217 plus the frame. With scroll bars off, the whole
  // month is always in view.
  const int frame = 2 * Grid->frameWidth();
  Grid->setFixedSize(MonthLayout::Columns * (DayWidth + GridLineWidth) + frame,
                     (WeekRows + 1) * (DayHeight + GridLineWidth) + frame);
  // GridDrawCell paints every cell, including the letter row.
  Grid->SetDefaultDrawing(false);
  Grid->SetMouseMoves(true);
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
  Grid->OnSelectCell = [this](int column, int row, bool& canSelect) { GridSelectCell(column, row, canSelect); };
  Grid->OnMouseMove = [this](const QPoint& point) { GridMouseMove(point); };
  Grid->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& point) { GridMouseDown(point); };
}

void TFHolidays::PlaceControls() {
  auto* lists = new QGridLayout;
  lists->addWidget(LblYear, 0, 0);
  lists->addWidget(LblMonth, 0, 1);
  lists->addWidget(CmbYear, 1, 0);
  lists->addWidget(CmbMonth, 1, 1);
  lists->setColumnStretch(1, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(lists);
  window->addWidget(Grid, 0, Qt::AlignHCenter);
  window->addWidget(LblDay);
  window->addWidget(LblDayType);
  window->addLayout(DialogButtonsRow({BtnSave, BtnCancel}));
  // The dialog keeps the size of its contents, and the grid's fixed size drives that size.
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TFHolidays::FillLists() {
  const platform::LocalDateTime today = platform::NowLocal();
  // With this year Y, the list holds the five years Y-2 to Y+2. Each item carries its year as item
  // data.
  for (int year = today.year - YearsAround; year <= today.year + YearsAround; ++year)
    CmbYear->addItem(QString::number(year), year);
  for (int month = 1; month <= 12; ++month) CmbMonth->addItem(ToQString(MonthNames[month - 1]), month);
  // The year is found by its data rather than by its position. The month list holds months 1 to 12
  // in order, so month - 1 is its index.
  CmbYear->setCurrentIndex(CmbYear->findData(today.year));
  CmbMonth->setCurrentIndex(today.month - 1);
}

void TFHolidays::ShowMonth(int month, int year) {
  month_ = month;
  year_ = year;
  // ShowMonth overwrites shown_ from the work copy, so unsaved clicks are lost unless the caller
  // has written shown_ back first. It then makes day 1 current; the +1 skips the letter row.
  layout_ = BuildMonthLayout(month, year);
  GetWorkCalendarMonth(month, year, shown_);
  day_ = 1;
  const GridCell first = FindDayCell(layout_, day_);
  Grid->Data().SetCurrent(first.column, first.row + 1);
  Grid->viewport()->update();
  ShowDayLabels(day_);
}

void TFHolidays::ChangeMonth() {
  // This write must come before ShowMonth replaces shown_; otherwise the clicks made in this month
  // would be lost. Month and year are both taken from the lists' item data, even when only one
  // list changed.
  PutWorkCalendarMonth(shown_);
  ShowMonth(CmbMonth->currentData().toInt(), CmbYear->currentData().toInt());
}

void TFHolidays::CmbYearChange() { ChangeMonth(); }

void TFHolidays::CmbMonthChange() { ChangeMonth(); }

void TFHolidays::ShowDayLabels(int day) {
  const QString weekday = ToQString(WeekdayNames[DayOfWeek(day, month_, year_)]);
  LblDay->setText(QString::asprintf("%02d.%02d.%04d, ", day, month_, year_) + weekday);
  // DayTypes is zero-based while days start at 1, so the day must lie within the month.
  LblDayType->setText(DayTypeName(shown_.DayTypes[day - 1]));
}

void TFHolidays::ClearDayLabels() {
  LblDay->clear();
  LblDayType->clear();
}

int TFHolidays::DayAtCell(int column, int row) const { return layout_.DayAt(column, row - 1); }

int TFHolidays::DayAtPoint(const QPoint& point) const {
  int column = 0, row = 0;
  // A point outside every cell also yields 0, so callers treat it like an empty cell.
  return Grid->MouseToCell(point, column, row) ? DayAtCell(column, row) : 0;
}

void TFHolidays::GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect) {
  if (row == 0) {
    canvas.fillRect(rect, Grid->FixedColor());
    canvas.drawText(rect, Qt::AlignCenter, ToQString(Grid->Data().Cell(column, 0)));
    return;
  }
  const int day = DayAtCell(column, row);
  canvas.fillRect(rect, day == 0 ? QColor(Qt::white) : DayColor(shown_.DayTypes[day - 1]));
  if (day == 0) return;
  canvas.setPen(Qt::black);
  const QString text = QString::number(day);
  // rect.right() + 1 is the first pixel past the cell, so the number ends 5 pixels inside the
  // cell's right edge.
  DrawTextTopLeft(canvas, rect.right() + 1 - 5 - canvas.fontMetrics().horizontalAdvance(text), rect.top() + 2, text);
  // A frame, so that the current day keeps its colour and its number.
  if (day == day_) {
    canvas.setBrush(Qt::NoBrush);
    // The outline is shrunk by one pixel, because QRect's right and bottom edges are inclusive and
    // the frame must stay inside the cell.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TFHolidays::GridSelectCell(int column, int row, bool& canSelect) {
  const int day = DayAtCell(column, row);
  // Refusing empty cells keeps the grid's current cell on a day.
  canSelect = day != 0;
  if (!canSelect) return;
  day_ = day;
  ShowDayLabels(day);
  Grid->viewport()->update();
}

void TFHolidays::GridMouseMove(const QPoint& point) {
  const int day = DayAtPoint(point);
  // Hovering changes only the labels, never day_. Leaving the days clears the labels rather than
  // going back to the current day.
  if (day != 0)
    ShowDayLabels(day);
  else
    ClearDayLabels();
}

void TFHolidays::GridMouseDown(const QPoint& point) {
  const int day = DayAtPoint(point);
  if (day == 0) return;
  day_ = day;
  uint8_t& dayType = shown_.DayTypes[day - 1];
  // An official holiday keeps its type, so the click only makes it current. A work day becomes a
  // rest day, and every other type becomes a work day.
  if (dayType != DayOfficialHoliday) dayType = dayType == DayWork ? DayRest : DayWork;
  ShowDayLabels(day);
  Grid->viewport()->update();
}

void TFHolidays::BtnSaveClick() {
  // The shown month is written into the work copy first, so its clicks are part of what is stored.
  // An unchanged calendar closes as rejected, which makes EditCalendar return false. A failed
  // store reports the error and keeps the dialog open.
  PutWorkCalendarMonth(shown_);
  switch (StoreWorkCalendar()) {
    case CalendarStoreResult::Unchanged: reject(); break;
    case CalendarStoreResult::Saved: accept(); break;
    case CalendarStoreResult::Failed: ShowSaveFailed(this, CalendarFilePath()); break;
  }
}

bool EditCalendar(QWidget* owner) {
  CreateWorkCalendar();
  bool saved = false;
  {
    // The dialog lives in its own scope, so it is destroyed before FreeWorkCalendar runs, whatever
    // the outcome.
    TFHolidays window(owner);
    saved = RunModal(window) == QDialog::Accepted;
  }
  FreeWorkCalendar();
  return saved;
}
