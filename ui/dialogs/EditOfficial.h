#pragma once
// The official dialog: a person who acts for an assignor (or for any
// assignor) as leader, chief accountant, report maker, payer or carrier of
// the declarations. OK checks the fields, the leader's and the carrier's
// data only when those boxes are ticked, and that no other official has
// the name; then it writes the record it was given, and the caller adds or
// replaces the record and saves the table.

#include <QDialog>

#include "core/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFEditOfficial : public QDialog {
  Q_OBJECT

 public:
  TFEditOfficial(QWidget* owner, Official& record);

  // The address and identity-card fields are for a carrier only.
  void ChkCarrierClick();
  void BtnOkClick();

  QLabel* LblName;
  QLineEdit* EditName;
  QLabel* LblEgn;
  QLineEdit* EditEgn;
  QLabel* LblPosition;
  QLineEdit* EditPosition;
  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QCheckBox* ChkLeader;
  QCheckBox* ChkAccountant;
  QCheckBox* ChkReportMaker;
  QCheckBox* ChkPayer;
  QCheckBox* ChkCarrier;
  QLabel* LblAddress;
  QLineEdit* EditAddress;
  QLabel* LblCounty;
  QComboBox* CmbCounty;
  QLabel* LblRegion;
  QComboBox* CmbRegion;
  QLabel* LblIDNumber;
  QLineEdit* EditIDNumber;
  QLabel* LblIDDate;
  QLineEdit* EditIDDate;
  QPushButton* BtnIDDate;
  QLabel* LblIDRelease;
  QLineEdit* EditIDRelease;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void ShowRecord();
  bool ReadCarrier(Official& work);

  Official& record_;
};

// Runs TFEditOfficial; true on OK, the record then holds the entries.
bool EditOfficial(QWidget* owner, Official* record);
