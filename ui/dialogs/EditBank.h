#pragma once
// The bank dialog: a bank's name, BIC and the kind of payment order its
// payment files use. OK checks the fields and that no other bank has the
// name or the BIC, then writes the record it was given; the caller adds or
// replaces the record and saves the table.

#include <QDialog>

#include "core/Records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFEditBank : public QDialog {
  Q_OBJECT

 public:
  TFEditBank(QWidget* owner, Bank& record);

  void BtnOkClick();

  QLabel* LblName;
  QLineEdit* EditName;
  QLabel* LblBIC;
  QLineEdit* EditBIC;
  QLabel* LblFileFormat;
  QComboBox* CmbFileFormat;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();

  Bank& record_;
};

// Runs TFEditBank; true on OK, the record then holds the entries. False at
// once for no record.
bool EditBank(QWidget* owner, Bank* record);
