#pragma once
// One declaration No 1 record, new or changed: its contractor and month,
// sending state, worked days, up to five insurance periods, days code,
// insured kind, insurable income and the ten rates. It edits the caller's
// record, and only on OK; the caller decides what happens with the table.
// The assignor and the year are shown but cannot be changed. OK refuses a
// contractor and month that another record of the same set in
// NapHistoryTable already has, since the table keeps only one of them.

#include <QDialog>
#include <array>
#include <functional>

#include "core/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFEditNapRecord : public QDialog {
  Q_OBJECT

 public:
  TFEditNapRecord(QWidget* owner, NapRecord& record);

  // The work days of the chosen month become the worked days.
  void CmbMonthChange();
  // Checks the fields in their order, stopping at the first bad one; then
  // the record takes them and the dialog closes with OK.
  void BtnOkClick();

  QComboBox* CmbEmployer;
  QComboBox* CmbCitizen;
  QComboBox* CmbYear;
  QComboBox* CmbMonth;
  QCheckBox* ChkToSend;
  QComboBox* CmbCorrection;
  QComboBox* CmbWorkDays;
  QCheckBox* ChkContinue;
  std::array<QComboBox*, 5> CmbFrom;  // CmbFrom1 .. CmbFrom5
  std::array<QComboBox*, 5> CmbTo;    // CmbTo1 .. CmbTo5
  QLineEdit* EditDays5;
  QComboBox* CmbInsureType;
  QCheckBox* ChkInvalid;
  QLabel* LblInsuranceBase;
  QLineEdit* EditInsuranceBase;
  // Edit11, Edit12 (pension), Edit21, Edit22 (illness), Edit31, Edit32
  // (unemployment), Edit41, Edit42 (DZPO), Edit51, Edit52 (health): the
  // record's rates in order.
  std::array<QLineEdit*, 10> EditRates;
  std::array<QLabel*, 5> LblRates;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void FillControls();
  bool ReadSelections(NapRecord& copy);
  bool IsFreeOfClash(const NapRecord& copy);
  bool ReadDays(NapRecord& copy);
  bool ReadStarts(NapRecord& copy, int daysInMonth);
  bool ReadEnds(NapRecord& copy, int daysInMonth);
  bool ReadSlots(const std::array<QComboBox*, 5>& combos, const QString& label, uint8_t (&days)[5], int daysInMonth,
                 const std::function<bool(int slot)>& followsPrevious);
  bool ReadAmounts(NapRecord& copy);

  NapRecord& record_;
};

// Runs TFEditNapRecord; true on OK, the record then holding the values.
bool EditNapRecord(QWidget* owner, NapRecord& record);
