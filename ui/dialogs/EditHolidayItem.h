#pragma once
// One official holiday: its first day, its number of days and its
// description. It edits the caller's record, and only on OK; a period that
// overlaps another holiday of the loaded list is refused (an edited holiday
// may overlap only itself). The caller stores the list.

#include <QDialog>

#include "core/Records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFEditHolidayItem : public QDialog {
  Q_OBJECT

 public:
  // isNew: the holiday is not in the loaded list yet.
  TFEditHolidayItem(QWidget* owner, Holiday& holiday, bool isNew);

  void BtnFromDateClick();
  void EditDateExit();
  // Reads the fields in order, checks the period against the loaded list,
  // stores the record and closes.
  void BtnOkClick();

  QLabel* LblDate;
  QLineEdit* EditDate;
  QPushButton* BtnFromDate;
  QLabel* LblCount;
  QComboBox* CmbCount;
  QLabel* LblName;
  QLineEdit* EditName;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void PlaceControls();
  void ShowHoliday();
  bool OverlapsAnother(const Holiday& period) const;

  Holiday& holiday_;
  const bool isNew_;
  const RecordDate openedFrom_;
};

// Runs TFEditHolidayItem; true on OK, the holiday then holds the fields.
bool EditHolidayItem(QWidget* owner, Holiday& holiday, bool isNew);
