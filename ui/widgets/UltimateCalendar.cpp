/*
 * A modal date picker showing one or three month grids, and PickDate, which opens it on a field's
 * date and writes the chosen date back. The date and the layout live in the file-level picked and
 * threeMonths, so each opening starts with the last layout, and PickDate sets picked from the
 * field before it creates the window. The constructor builds the controls, places them in the
 * three-month design and then shifts them to one month when needed. MonthChange refills the three
 * grids from the year and month lists and keeps picked in step. OK or a double click reads the day
 * from activeGrid_, the grid last entered, into picked.
 */
#include "ui/widgets/UltimateCalendar.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "core/platform/Clock.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ClickImage.h"
#include "ui/widgets/ComboWidth.h"
#include "ui/widgets/MonthLayout.h"
#include "ui/widgets/SharedColors.h"

// Points at the window only while PickDate runs it, and is null otherwise.
TFUltimateCalendar* FUltimateCalendar = nullptr;

namespace {

// The date the picker starts at and returns, and the layout it opens in;
// both outlive the window for the program's run.
struct PickerDate {
  int day = 0;
  int month = 0;
  int year = 0;
  bool IsValid() const { return IsValidDate(day, month, year); }
};
PickerDate picked;
// Kept across openings: each window opens in the layout the last one ended in.
bool threeMonths = false;

// The designed layout: three month panels side by side under a row with the
// lists, the month arrows at both ends and the layout switch.
constexpr int PanelWidth = 180;
constexpr int TopRowY = 4;
constexpr int MonthLabelHeight = 18;
constexpr int MonthLabelGap = 5;
constexpr int WeekdayRowHeight = 16;
// Each cell is DayWidth by DayHeight plus one grid line, which CreateMonthGrid adds when it fixes
// the grid's size.
constexpr int DayWidth = 23;
constexpr int DayHeight = 20;
constexpr int GridLineWidth = 1;
constexpr int ImageSize = 16;
constexpr int MonthListWidth = 92;
constexpr int ButtonWidth = 78;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 3;
constexpr int BottomMargin = 7;
constexpr const char* WeekdayLetters[7] = {"П", "В", "С", "Ч", "П", "С", "Н"};

enum class Picture { Previous, Next, More, Less };

// Small arrows: one triangle for a month step, two for the layout switch
// (outwards for more months, inwards for fewer).
QPixmap DrawPicture(Picture kind) {
  QPixmap picture(ImageSize, ImageSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x00, 0x00, 0x80));
  // Each triangle has its tip at (tipX, 8) and its base at baseX from y 3 to 13, so a tipX below
  // baseX points left: Previous uses 3 and 12.
  const auto triangle = [&painter](int tipX, int baseX) {
    painter.drawPolygon(QPolygon({QPoint(tipX, 8), QPoint(baseX, 3), QPoint(baseX, 13)}));
  };
  switch (kind) {
    case Picture::Previous: triangle(3, 12); break;
    case Picture::Next: triangle(13, 4); break;
    // For More, the two triangles point outwards from the middle; for Less, both tips meet near
    // the middle.
    case Picture::More: triangle(1, 7); triangle(15, 9); break;
    case Picture::Less: triangle(7, 1); triangle(9, 15); break;
  }
  return picture;
}

// 1..31 from a day cell; 0 for any other text.
int DayNumber(const std::string& text) {
  // Only digits pass, so a sign or a space gives 0 before TextToInt is called; the blank cells
  // outside the month give 0 too.
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigitChar)) return 0;
  const int day = TextToInt(text);
  return day >= 1 && day <= 31 ? day : 0;
}

// Precondition: month is 1 to 12, since it indexes MonthNames from 0.
QString MonthName(int month) { return ToQString(MonthNames[month - 1]); }

}  // namespace

// ---- The window

TFUltimateCalendar::TFUltimateCalendar(QWidget* owner) : QDialog(owner) {
  setObjectName("FUltimateCalendar");
  setWindowTitle(" Календар");
  SetControlColor(this, ColorFromTColor(PanelColor));
  CreateControls();
  PlaceDesignedLayout();
  // The two layout switches share one place. The constructor starts in the three-month state, with
  // ImageLess shown there and ImageMore hidden.
  ImageLess->move(ImageMore->pos());
  ImageMore->hide();
  ImageMore->setEnabled(false);
  // PlaceDesignedLayout leaves the three-month layout in place; this switches to one month only
  // when the last opening ended in it.
  if (!threeMonths) ShowOneMonth();
  // When the field gave no valid date, the picker starts at today.
  if (!picked.IsValid()) {
    const platform::LocalDateTime today = platform::NowLocal();
    picked = {today.day, today.month, today.year};
  }
  // FillLists needs picked set first: the year list is built with picked.year, and both lists are
  // selected from picked.
  FillLists();
  // The middle grid starts as the one whose day OK takes; MonthChange then fills all three grids.
  activeGrid_ = Grid;
  Grid->setFocus();
  MonthChange();
}

void TFUltimateCalendar::CreateControls() {
  ImagePrevious = NewControl<ClickImage>("ImagePrevious", this, DrawPicture(Picture::Previous));
  ImageNext = NewControl<ClickImage>("ImageNext", this, DrawPicture(Picture::Next));
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  CmbMonth = NewControl<QComboBox>("CmbMonth", this);
  ImageMore = NewControl<ClickImage>("ImageMore", this, DrawPicture(Picture::More));
  ImageLess = NewControl<ClickImage>("ImageLess", this, DrawPicture(Picture::Less));
  // The middle panel's grid is Grid, which shows the month chosen in the lists.
  LPanel = CreateMonthPanel("LPanel", LblLMonth, LGrid, "LblLMonth", "LGrid");
  MPanel = CreateMonthPanel("MPanel", LblMMonth, Grid, "LblMMonth", "Grid");
  RPanel = CreateMonthPanel("RPanel", LblRMonth, RGrid, "LblRMonth", "RGrid");
  BtnOk = NewControl<QPushButton>("BtnOk", "OK", this);
  BtnOk->setDefault(true);
  BtnCancel = NewControl<QPushButton>("BtnCancel", "Отказ", this);

  connect(CmbYear, &QComboBox::activated, this, &TFUltimateCalendar::MonthChange);
  connect(CmbMonth, &QComboBox::activated, this, &TFUltimateCalendar::MonthChange);
  connect(ImagePrevious, &ClickImage::Clicked, this, &TFUltimateCalendar::ImagePreviousClick);
  connect(ImageNext, &ClickImage::Clicked, this, &TFUltimateCalendar::ImageNextClick);
  connect(ImageMore, &ClickImage::Clicked, this, &TFUltimateCalendar::ImageMoreClick);
  connect(ImageLess, &ClickImage::Clicked, this, &TFUltimateCalendar::ImageLessClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFUltimateCalendar::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Seven weekday columns by six rows, no fixed cells, every cell drawn here.
StringGrid* TFUltimateCalendar::CreateMonthGrid(QWidget* panel, const char* name) {
  auto* grid = NewControl<StringGrid>(name, panel);
  GridData& cells = grid->Data();
  cells.SetFixedCols(0);
  cells.SetFixedRows(0);
  cells.SetColCount(MonthLayout::Columns);
  cells.SetRowCount(MonthLayout::Rows);
  cells.SetDefaultColWidth(DayWidth);
  cells.SetDefaultRowHeight(DayHeight);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The size gives each cell one grid line plus the frame on both sides: with 7 columns and 6 rows
  // that is 7 × 24 = 168 by 6 × 21 = 126, plus twice the frame width.
  const int frame = 2 * grid->frameWidth();
  grid->setFixedSize(MonthLayout::Columns * (DayWidth + GridLineWidth) + frame,
                     MonthLayout::Rows * (DayHeight + GridLineWidth) + frame);
  // Default drawing is off, so GridDrawCell paints every cell's background and text.
  grid->SetDefaultDrawing(false);
  grid->OnEnter = [this, grid] { GridEnter(grid); };
  // Each lambda captures its grid, so one set of handlers serves all three grids.
  grid->OnSelectCell = [this, grid](int column, int row, bool& canSelect) { GridSelectCell(grid, column, row, canSelect); };
  grid->OnDrawCell = [this, grid](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(grid, canvas, column, row, rect);
  };
  grid->OnDblClick = [this, grid](const QPoint& point) { GridDblClick(grid, point); };
  return grid;
}

// A month's name over a row of weekday letters over its grid.
QWidget* TFUltimateCalendar::CreateMonthPanel(const char* name, QLabel*& monthLabel, StringGrid*& grid,
                                              const char* labelName, const char* gridName) {
  auto* panel = NewControl<QWidget>(name, this);
  monthLabel = NewControl<QLabel>(labelName, panel);
  monthLabel->setAlignment(Qt::AlignCenter);
  monthLabel->setFixedHeight(MonthLabelHeight);
  QFont bold = monthLabel->font();
  bold.setBold(true);
  monthLabel->setFont(bold);

  auto* weekdays = new QWidget(panel);
  auto* weekdayRow = new QHBoxLayout(weekdays);
  weekdayRow->setContentsMargins(0, 0, 0, 0);
  weekdayRow->setSpacing(0);
  for (const char* letter : WeekdayLetters) {
    auto* label = new QLabel(QString::fromUtf8(letter), weekdays);
    label->setAlignment(Qt::AlignCenter);
    // Each letter label is as wide as a day cell with its grid line, so every letter stands over
    // its column.
    label->setFixedSize(DayWidth + GridLineWidth, WeekdayRowHeight);
    weekdayRow->addWidget(label);
  }
  grid = CreateMonthGrid(panel, gridName);

  auto* days = new QVBoxLayout;
  days->setSpacing(1);
  days->addWidget(weekdays);
  days->addWidget(grid);
  auto* column = new QVBoxLayout(panel);
  // The left margin centres the grid within the panel's PanelWidth.
  column->setContentsMargins((PanelWidth - grid->width()) / 2, 0, 0, 0);
  column->setSpacing(MonthLabelGap);
  column->addWidget(monthLabel);
  column->addLayout(days);
  column->addStretch();
  return panel;
}

void TFUltimateCalendar::PlaceDesignedLayout() {
  // The top row is laid out from the year list's own height, and the arrows are centred on it
  // vertically.
  const int listHeight = CmbYear->sizeHint().height();
  const int imageY = TopRowY + (listHeight - ImageSize) / 2;
  const int panelTop = TopRowY + listHeight + 6;
  ImagePrevious->move(4, imageY);
  // The right arrow ends 4 pixels inside the third panel's right edge, mirroring the left arrow at
  // x 4.
  ImageNext->move(3 * PanelWidth - 4 - ImageSize, imageY);
  // The lists stand above the middle panel, which starts at PanelWidth.
  CmbYear->setGeometry(PanelWidth + 4, TopRowY, 64, listHeight);
  // The month list is as wide as its longest name needs, the layout switch
  // beside it.
  QStringList monthNames;
  for (int month = 1; month <= 12; ++month) monthNames << MonthName(month);
  const int monthListWidth = std::max(MonthListWidth, ComboWidthForTexts(CmbMonth, monthNames));
  CmbMonth->setGeometry(PanelWidth + 72, TopRowY, monthListWidth, listHeight);
  ImageMore->move(CmbMonth->x() + monthListWidth + 2, imageY);
  const int panelHeight = MPanel->sizeHint().height();
  QWidget* const panels[] = {LPanel, MPanel, RPanel};
  for (int index = 0; index < 3; ++index) panels[index]->setGeometry(index * PanelWidth, panelTop, PanelWidth, panelHeight);
  // Only the buttons' x is set here; PlaceButtonsUnder then sets their y under the middle panel.
  BtnOk->setGeometry(PanelWidth + 8, 0, ButtonWidth, ButtonHeight);
  BtnCancel->setGeometry(PanelWidth + 16 + ButtonWidth, 0, ButtonWidth, ButtonHeight);
  PlaceButtonsUnder();
  // The width repeats the left panel's x as a right margin and adds one pixel: with LPanel at 0
  // this is 360 + 180 + 0 + 1 = 541.
  setFixedWidth(RPanel->x() + RPanel->width() + LPanel->x() + 1);
}

// The buttons 3 pixels under the middle month, the window's bottom edge 7
// pixels under them.
void TFUltimateCalendar::PlaceButtonsUnder() {
  const int buttonsTop = MPanel->y() + MPanel->height() + ButtonGap;
  BtnOk->move(BtnOk->x(), buttonsTop);
  BtnCancel->move(BtnCancel->x(), buttonsTop);
  setFixedHeight(buttonsTop + ButtonHeight + BottomMargin);
}

void TFUltimateCalendar::FillLists() {
  const int thisYear = platform::NowLocal().year;
  // If picked.year has no item, findData gives -1, no year is selected, and MonthChange leaves the
  // grids untouched.
  for (const int year : CalendarYears(thisYear, picked.year)) CmbYear->addItem(QString::number(year), year);
  for (int month = 1; month <= 12; ++month) CmbMonth->addItem(MonthName(month), month);
  // Month items run 1 to 12 from index 0, so the index is picked.month − 1.
  SelectListItems(picked.month - 1, CmbYear->findData(picked.year));
}

void TFUltimateCalendar::SelectListItems(int monthIndex, int yearIndex) {
  CmbMonth->setCurrentIndex(monthIndex);
  CmbYear->setCurrentIndex(yearIndex);
}

// Only these controls move; the side panels and the month arrows keep their designed places.
void TFUltimateCalendar::MoveControlsRight(int shift) {
  for (QWidget* control : std::initializer_list<QWidget*>{CmbYear, CmbMonth, ImageMore, ImageLess, MPanel, BtnOk, BtnCancel})
    control->move(control->x() + shift, control->y());
}

// The controls of one layout shown, those of the other hidden; the middle
// panel makes room for its month's name or gives it up. The month arrows
// belong to the three months: in the one-month layout the lists stand where
// the left arrow is and the right one lies beyond the window's edge.
void TFUltimateCalendar::ShowLayoutControls(bool three) {
  // The layout is stored at once, so the next window opens in it.
  threeMonths = three;
  for (QWidget* control : std::initializer_list<QWidget*>{ImageLess, LPanel, RPanel}) {
    control->setVisible(three);
    control->setEnabled(three);
  }
  ImagePrevious->setVisible(three);
  ImageNext->setVisible(three);
  ImageMore->setVisible(!three);
  ImageMore->setEnabled(!three);
  LblMMonth->setVisible(three);
  // Hiding the label lets the panel's layout move the grid up. The panel shrinks by the same
  // amount, and PlaceButtonsUnder then lifts the buttons and the window's bottom edge.
  const int labelSpace = LblMMonth->height() + MonthLabelGap;
  MPanel->resize(MPanel->width(), MPanel->height() + (three ? labelSpace : -labelSpace));
  PlaceButtonsUnder();
}

// The two layouts keep the chosen month where it is on the screen.
void TFUltimateCalendar::ShowOneMonth() {
  ShowLayoutControls(false);
  // The shift brings the year list back to x 4, where the left arrow stands; moving the window
  // right by the same amount keeps the month in its place on the screen.
  const int shift = CmbYear->x() - 4;
  MoveControlsRight(-shift);
  // The window ends 5 pixels past the layout switch, which now stands beside the month list.
  setFixedWidth(ImageMore->x() + ImageMore->width() + 5);
  move(x() + shift, y());
  // A hidden side month cannot stay the one whose day OK takes.
  if (activeGrid_ != Grid && activeGrid_ != nullptr) GridEnter(Grid);
}

void TFUltimateCalendar::ShowThreeMonths() {
  ShowLayoutControls(true);
  // Coming from one month, where the middle panel sits at x 0, this is 180 and restores the
  // designed places.
  const int shift = LPanel->x() + LPanel->width() - MPanel->x();
  MoveControlsRight(shift);
  // The window moves left by the same amount, but not beyond x 2.
  move(std::max(x() - shift, 2), y());
  setFixedWidth(RPanel->x() + RPanel->width() + LPanel->x() + 1);
}

void TFUltimateCalendar::MonthChange() {
  // An index of −1 means nothing is chosen, as when picked.year has no item; the grids then stay
  // as they are.
  if (CmbYear->currentIndex() < 0 || CmbMonth->currentIndex() < 0) return;
  const int month = CmbMonth->currentData().toInt();
  const int year = CmbYear->currentData().toInt();
  if (!IsValidDate(1, month, year)) return;
  int sideMonth = month, sideYear = year;
  // The side grids show the months before and after, across the year's end through PrevMonth and
  // NextMonth.
  PrevMonth(sideMonth, sideYear);
  LblLMonth->setText(MonthName(sideMonth));
  FillMonthGrid(LGrid, sideMonth, sideYear);
  sideMonth = month;
  sideYear = year;
  NextMonth(sideMonth, sideYear);
  LblRMonth->setText(MonthName(sideMonth));
  FillMonthGrid(RGrid, sideMonth, sideYear);
  LblMMonth->setText(MonthName(month));
  // A day the new month lacks becomes the 1st: 31 March moved to April gives 1 April.
  if (picked.day < 1 || picked.day > DaysInMonth(month, year)) picked.day = 1;
  picked.month = month;
  picked.year = year;
  // Grid is filled after picked is updated, because FillMonthGrid places the current cell on
  // picked.day; the side grids were filled with the day as it stood before.
  FillMonthGrid(Grid, month, year);
}

void TFUltimateCalendar::FillMonthGrid(StringGrid* grid, int month, int year) {
  const MonthLayout layout = BuildMonthLayout(month, year);
  GridData& cells = grid->Data();
  for (int row = 0; row < MonthLayout::Rows; ++row)
    for (int column = 0; column < MonthLayout::Columns; ++column) {
      const int day = layout.Day[row][column];
      // Cells outside the month hold empty text, which GridSelectCell refuses and DayNumber reads
      // as 0.
      cells.SetCell(column, row, day == 0 ? std::string() : std::to_string(day));
    }
  // The cell FindDayCell gives for picked.day becomes the grid's current cell.
  const GridCell chosen = FindDayCell(layout, picked.day);
  cells.SetCurrent(chosen.column, chosen.row);
}

void TFUltimateCalendar::ImageNextClick() {
  const int monthIndex = CmbMonth->currentIndex();
  const int yearIndex = CmbYear->currentIndex();
  // December steps to January of the next year when the list has one; in the last year's December
  // nothing happens.
  if (monthIndex < 11) {
    SelectListItems(monthIndex + 1, yearIndex);
  } else if (yearIndex + 1 < CmbYear->count()) {
    SelectListItems(0, yearIndex + 1);
  } else {
    return;
  }
  MonthChange();
}

void TFUltimateCalendar::ImagePreviousClick() {
  const int monthIndex = CmbMonth->currentIndex();
  const int yearIndex = CmbYear->currentIndex();
  // January steps back to December of the previous year; in the first year's January nothing
  // happens.
  if (monthIndex > 0) {
    SelectListItems(monthIndex - 1, yearIndex);
  } else if (yearIndex > 0) {
    SelectListItems(11, yearIndex - 1);
  } else {
    return;
  }
  MonthChange();
}

void TFUltimateCalendar::ImageMoreClick() { ShowThreeMonths(); }

void TFUltimateCalendar::ImageLessClick() { ShowOneMonth(); }

void TFUltimateCalendar::GridEnter(StringGrid* grid) {
  // Only the grid left behind is repainted here, which clears its highlight.
  StringGrid* const previous = activeGrid_;
  activeGrid_ = grid;
  if (previous) previous->viewport()->update();
}

void TFUltimateCalendar::GridSelectCell(StringGrid* grid, int column, int row, bool& canSelect) {
  // An empty cell, a day outside the month, cannot become the current cell.
  canSelect = !grid->Data().Cell(column, row).empty();
}

// Only the active grid shows its chosen day; weekends and holidays look
// like every other day.
void TFUltimateCalendar::GridDrawCell(StringGrid* grid, QPainter& canvas, int column, int row, const QRect& rect) {
  const GridData& cells = grid->Data();
  // A cell is highlighted only when its grid is activeGrid_ and it is that grid's current cell.
  const bool chosen = grid == activeGrid_ && column == cells.Col() && row == cells.Row();
  const QPalette& colours = grid->palette();
  canvas.fillRect(rect, colours.color(chosen ? QPalette::Highlight : QPalette::Base));
  canvas.setPen(colours.color(chosen ? QPalette::HighlightedText : QPalette::Text));
  const QString text = ToQString(cells.Cell(column, row));
  // The text is right-aligned, its right edge 4 pixels inside the cell's right edge and its top 2
  // pixels below the cell's top.
  DrawTextTopLeft(canvas, rect.right() + 1 - canvas.fontMetrics().horizontalAdvance(text) - 4, rect.top() + 2, text);
}

void TFUltimateCalendar::GridDblClick(StringGrid* grid, QPoint point) {
  int column = 0, row = 0;
  // A double click outside the cells or on a blank cell does nothing.
  if (!grid->MouseToCell(point, column, row) || grid->Data().Cell(column, row).empty()) return;
  if (ReadChosenDate()) accept();
}

void TFUltimateCalendar::BtnOkClick() {
  if (ReadChosenDate()) accept();
}

bool TFUltimateCalendar::ReadChosenDate() {
  if (CmbYear->currentIndex() < 0 || CmbMonth->currentIndex() < 0) return false;
  int month = CmbMonth->currentData().toInt();
  int year = CmbYear->currentData().toInt();
  // A side grid's day belongs to the month before or after the lists' month.
  if (activeGrid_ == LGrid) PrevMonth(month, year);
  if (activeGrid_ == RGrid) NextMonth(month, year);
  const GridData& cells = activeGrid_->Data();
  const int day = DayNumber(cells.Cell(cells.Col(), cells.Row()));
  // A blank current cell or a day the month lacks leaves picked as it is and keeps the window
  // open.
  if (day == 0 || !IsValidDate(day, month, year)) return false;
  picked = {day, month, year};
  return true;
}

// ---- PickDate

namespace {

// The maximum text of a date field that is looked at.
constexpr std::size_t MaxFieldText = 128;

// A grid field's text is its current cell, already in Windows-1251; any other control's text is
// converted.
std::string FieldText(QWidget* control) {
  if (const auto* grid = qobject_cast<const StringGrid*>(control)) {
    const GridData& cells = grid->Data();
    return cells.Cell(cells.Col(), cells.Row());
  }
  return ToCp1251(ControlText(control));
}

// The date a field holds; an invalid date when it holds none.
PickerDate DateInField(QWidget* control) {
  std::string text = FieldText(control);
  // Only the first 128 characters are looked at, and they are cut before trimming.
  if (text.size() > MaxFieldText) text.resize(MaxFieldText);
  TrimText(text);
  PickerDate date;
  // Text that fails the date check leaves the parts unset, so the picker falls back to today.
  if (CheckFieldText(text, FieldKind::Date)) SplitDateParts(FieldKind::Date, text, date.day, date.month, date.year);
  return date;
}

void ScrollCurrentRowIntoView(StringGrid& grid) {
  GridData& cells = grid.Data();
  // At least one visible row is counted, so the scroll below still works on a grid too small to
  // show a whole row.
  const int visibleRows = std::max(grid.VisibleRowCount(), 1);
  // Scrolls only as far as needed: row 20 with top row 5 and 10 visible rows gives top row 11.
  if (cells.Row() < cells.TopRow()) cells.SetTopRow(cells.Row());
  else if (cells.Row() >= cells.TopRow() + visibleRows) cells.SetTopRow(cells.Row() - visibleRows + 1);
}

struct FieldAnchor {
  QPoint point;  // on the screen, under the field's left edge
  int height = 0;
};

// Under a grid's current cell (2 pixels below its grid line), else under
// the control's bottom-left corner.
FieldAnchor AnchorOf(QWidget* control) {
  if (auto* grid = qobject_cast<StringGrid*>(control)) {
    // The current row is scrolled into view before its rectangle is taken; an empty rectangle
    // falls back to the control's corner.
    ScrollCurrentRowIntoView(*grid);
    const GridData& cells = grid->Data();
    const QRect cell = grid->CellRect(cells.Col(), cells.Row());
    if (!cell.isEmpty())
      return {grid->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1 + GridLineWidth + 2)), cells.DefaultRowHeight()};
  }
  return {control->mapToGlobal(QPoint(0, control->height())), control->height()};
}

QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

void PlaceCalendar(TFUltimateCalendar& window, QWidget* control) {
  const QSize screen = ScreenSize();
  // The frame is not known before the window is first shown.
  const QSize size = window.size();
  // With no field, the window is centred on the primary screen.
  if (!control) {
    window.move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    return;
  }
  const FieldAnchor anchor = AnchorOf(control);
  // In the three-month layout, the middle month's offset from the window's left edge is passed as
  // the shift, 180 in the designed places; in the one-month layout it is 0.
  const int shift = threeMonths ? window.MPanel->x() + window.LPanel->x() : 0;
  const ScreenPoint place = PlaceUnderField({anchor.point.x(), anchor.point.y()}, anchor.height, shift,
                                            {size.width(), size.height()}, {screen.width(), screen.height()});
  window.move(place.x, place.y);
}

void WriteDateInto(QWidget* control, const PickerDate& date) {
  const std::string text = FormatDate(date.day, date.month, date.year);
  if (auto* grid = qobject_cast<StringGrid*>(control)) {
    GridData& cells = grid->Data();
    cells.SetCell(cells.Col(), cells.Row(), text);
  } else {
    SetControlText(control, ToQString(text));
    auto* edit = qobject_cast<QLineEdit*>(control);
    // For a combo, the text is selected in its line edit when it has one.
    if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
    if (edit) edit->selectAll();
  }
  // Focus goes back to the field after the date is written.
  control->setFocus();
}

}  // namespace

bool PickDate(QWidget* owner, QWidget* control) {
  // Without a field the picker starts with no date, so the constructor opens it on today.
  picked = control ? DateInField(control) : PickerDate();
  bool chosen = false;
  {
    TFUltimateCalendar window(owner);
    // Set only for the window's lifetime and cleared before the block ends and the window is
    // destroyed.
    FUltimateCalendar = &window;
    PlaceCalendar(window, control);
    if (!control) {
      // With no field, OK and Cancel cannot be pressed.
      window.BtnOk->setEnabled(false);
      window.BtnCancel->setEnabled(false);
    }
    // A date counts as chosen only when the dialog was accepted and picked holds a valid date.
    chosen = RunModal(window) == QDialog::Accepted && picked.IsValid();
    FUltimateCalendar = nullptr;
  }
  // Without a field only the result is returned; picked keeps the date for the next opening.
  if (!control) return chosen;
  if (chosen) WriteDateInto(control, picked);
  else control->setFocus();
  return chosen;
}
