#pragma once
// The choice of the working year (WorkingYear of the program's
// ParametersCfg block): last year, this year and next year, and the stored
// working year when it lies elsewhere in 2001..2099.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TFSelectYear : public QDialog {
  Q_OBJECT

 public:
  explicit TFSelectYear(QWidget* owner);

  // The selected year becomes the working year and the window closes;
  // nothing without a selection.
  void BtnOkClick();

  QLabel* LblYear;
  QComboBox* CmbYear;  // items "%d", each with its year as data
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void FillYears();
};

// Runs TFSelectYear; true on OK, after WorkingYear was set in memory.
bool SelectYear(QWidget* owner);
