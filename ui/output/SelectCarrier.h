#pragma once
// The official who carries the declaration file to the agency, asked when
// several could: the carriers of the assignor and those of no assignor.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class TFSelectCarrier : public QDialog {
  Q_OBJECT

 public:
  TFSelectCarrier(QWidget* owner, uint32_t employerId);

  // Closes with OK only while a carrier is selected.
  void BtnOkClick();
  uint32_t SelectedId() const;

  QLabel* LblCarrier;
  QComboBox* CmbCarrier;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;
};

// The chosen official's id; 0 when cancelled.
uint32_t SelectCarrier(QWidget* owner, uint32_t employerId);
