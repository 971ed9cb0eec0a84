#pragma once
// The statutory sums and percentages in force from a date: one FixedSums
// record, changed only on "Запиши"; the caller stores it. The date may not
// be that of another record of the loaded table (the table keeps one
// record per date), and every value must be one that the table file keeps
// as typed: amounts with two decimals, percentages with two.

#include <QDialog>

#include "core/Records.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFFixedSums : public QDialog {
  Q_OBJECT

 public:
  TFFixedSums(QWidget* owner, FixedSums& record);

  // The currency panel follows a valid date typed, else shows today's.
  void EditDateChange();
  void EditDateExit();
  void BtnDateClick();
  // Reads the date and the fields in order, stopping at the first bad one
  // with its message; then writes the record and closes with OK.
  void BtnSaveClick();

  QLabel* CurrencyPanel;
  QLabel* LblDate;
  QLineEdit* EditDate;
  QPushButton* BtnDate;
  QLabel* LblExpensesPercent;
  QLineEdit* EditExpensesPercent1;
  QLineEdit* EditExpensesPercent2;
  QLineEdit* EditExpensesPercent3;
  QLineEdit* EditExpensesPercent4;
  QLabel* LblTaxPercent;
  QLineEdit* EditTaxPercent;
  QLabel* LblMinSalary;
  QLineEdit* EditMinSalary;
  QLabel* LblMinIncome;
  QLineEdit* EditMinIncome;
  QLabel* LblMaxIncome;
  QLineEdit* EditMaxIncome;
  QLabel* LblInvalidBase;
  QLineEdit* EditInvalidBase;
  QLabel* LblEmployer;
  QLabel* LblContractor;
  QLabel* Lbl1;
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QLabel* Lbl2;
  QLineEdit* Edit21;
  QLineEdit* Edit22;
  QLabel* Lbl3;
  QLineEdit* Edit31;
  QLineEdit* Edit32;
  QLabel* Lbl4;
  QLineEdit* Edit41;
  QLineEdit* Edit42;
  QLabel* Lbl5;
  QLineEdit* Edit51;
  QLineEdit* Edit52;
  QLabel* Lbl6;
  QLineEdit* Edit61;
  QLineEdit* Edit62;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void PlaceControls();
  void ShowRecord();
  bool IsOtherRecordsDate(const RecordDate& date) const;

  FixedSums& record_;
  const RecordDate openedDate_;
};

// Runs TFFixedSums; true on "Запиши", the record then holds the entries.
bool EditFixedSums(QWidget* owner, FixedSums& record);
