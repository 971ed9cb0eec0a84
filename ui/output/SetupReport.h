#pragma once
// The report parameters dialog: the period (typed, picked or named), whether
// bills are chosen by payment or bill date, paid and unpaid bills, and the
// contractors and assignors to take. OK stores each of them in the report
// filter (output/ReportFilter.h) as it reads them, stopping at the first bad
// one; nothing is written to a file.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class TFSetupReport : public QDialog {
  Q_OBJECT

 public:
  // The period proposed is the current month; the rest starts from the
  // filter's flags.
  TFSetupReport(QWidget* owner, int reportCode);

  void CmbPeriodChange();
  void BtnFromDateClick();
  void BtnToDateClick();
  void SpBtnAllCitizensClick();
  void SpBtnNoCitizensClick();
  void SpBtnAllEmployersClick();
  void SpBtnNoEmployersClick();
  void BtnOkClick();

  QLabel* LblFromDate;
  QComboBox* CmbFromDate;
  QPushButton* BtnFromDate;
  QLabel* LblToDate;
  QComboBox* CmbToDate;
  QPushButton* BtnToDate;
  QLabel* LblPeriod;
  QComboBox* CmbPeriod;
  QLabel* LblFilterDate;
  QComboBox* CmbFilterDate;
  QCheckBox* ChkPayed;
  QCheckBox* ChkUnpayed;
  QLabel* LblCitizens;
  QListWidget* ChkListCitizens;
  QToolButton* SpBtnAllCitizens;
  QToolButton* SpBtnNoCitizens;
  QLabel* LblEmployers;
  QListWidget* ChkListEmployers;
  QToolButton* SpBtnAllEmployers;
  QToolButton* SpBtnNoEmployers;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void PlaceControls();
  void ConnectHandlers();
  void FillDateLists();
  void FillPartyLists();
  bool ReadPeriod();

  int reportCode_;
};

// Runs the dialog for the report; the caption, when not empty, replaces
// " Справка". True when it closed with OK.
bool ShowSetupReport(QWidget* owner, int reportCode, const QString& caption);
