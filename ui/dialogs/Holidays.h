#pragma once
// The work-day calendar dialog: one month at a time, where a click switches
// a day between work day and rest day (official holidays come from the
// holiday list and stay). The dialog changes only the work copy
// (ui/dialogs/WorkCalendar.h); "Запиши" stores it into the calendar and
// Data/Holidays.bin, the one place that writes that file. With no change
// from the stored calendar it closes as "Отказ"; a failed write is reported
// and the dialog stays open with the user's changes.

#include <QDialog>

#include "core/Calendar.h"
#include "ui/widgets/MonthLayout.h"

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class StringGrid;

class TFHolidays : public QDialog {
  Q_OBJECT

 public:
  explicit TFHolidays(QWidget* owner);

  // Both lists: the shown month goes back into the work copy and the
  // chosen one is shown from day 1.
  void CmbYearChange();
  void CmbMonthChange();
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  // Only cells that hold a day are selected; the day becomes the current one.
  void GridSelectCell(int column, int row, bool& canSelect);
  // The labels follow the day under the mouse; empty over a cell without one.
  void GridMouseMove(const QPoint& point);
  // A day clicked switches between work day and rest day.
  void GridMouseDown(const QPoint& point);
  void BtnSaveClick();

  // The day of a grid cell (row 0 the weekday letters); 0 for none.
  int DayAtCell(int column, int row) const;
  const CalendarMonth& ShownMonth() const { return shown_; }
  int CurrentDay() const { return day_; }

  QLabel* LblYear;
  QComboBox* CmbYear;
  QLabel* LblMonth;
  QComboBox* CmbMonth;
  StringGrid* Grid;
  QLabel* LblDay;
  QLabel* LblDayType;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void CreateGrid();
  void PlaceControls();
  void FillLists();
  void ChangeMonth();
  void ShowMonth(int month, int year);
  void ShowDayLabels(int day);
  void ClearDayLabels();
  int DayAtPoint(const QPoint& point) const;

  int month_ = 0;
  int year_ = 0;
  int day_ = 1;
  MonthLayout layout_;
  CalendarMonth shown_{};
};

// Runs TFHolidays over a work copy of the calendar; true when a changed
// calendar was stored.
bool EditCalendar(QWidget* owner);

// "Работен ден", "Почивен ден", "Официален празник"; empty for any other.
QString DayTypeName(int dayType);
