#pragma once
// The official holidays of a year, as a list of the loaded holiday list
// (Holidays.ccf): holidays are added, edited and deleted in memory, and
// "Запиши" writes the list. A write that fails is reported and the dialog
// stays open, so nothing the user did is lost unseen. Holidays are
// generated for a year that has none when the dialog opens (the fixed
// ones for any year) and when a year of 2009..2025 is chosen; other years
// are entered by hand.

#include <QDialog>

struct Holiday;
class QComboBox;
class QLabel;
class QPushButton;
class StringGrid;

class TFEditHolidays : public QDialog {
  Q_OBJECT

 public:
  explicit TFEditHolidays(QWidget* owner);

  // The grid shows the chosen year, generated first when it is one of the
  // generated years and has no holidays.
  void CmbYearChange();
  // A new holiday on 1 January of the chosen year.
  void BtnAddHolidayClick();
  void BtnEditHolidayClick();
  void HolidaysGridDblClick(const QPoint& point);
  // Removes the selected holiday after the user confirms.
  void BtnDeleteHolidayClick();
  void BtnSaveClick();

  // The chosen year.
  int ShownYear() const;

  QLabel* LblYear;
  QComboBox* CmbYear;
  StringGrid* HolidaysGrid;
  QPushButton* BtnAddHoliday;
  QPushButton* BtnEditHoliday;
  QPushButton* BtnDeleteHoliday;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void CreateGrid();
  void PlaceControls();
  void FillYears();
  void FillGrid();
  void SelectHolidayRow(const Holiday& holiday);
  // The loaded list's index of the selected row's holiday; -1 for none.
  int SelectedHolidayIndex() const;
};

// Loads the holiday list, runs TFEditHolidays and frees the list; true
// when the list was written.
bool EditHolidays(QWidget* owner);
