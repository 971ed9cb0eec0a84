#pragma once
// The contractor dialog: one natural person paid under civil contracts (a
// Citizen record). The first page holds the person's data; the second
// lists, read-only, the contractor's contracts and the bills under them.
// "Запиши" checks the fields in a fixed order, stopping at the first bad
// one, and only then writes the record it was given; the caller adds or
// replaces the record and saves the table.

#include <QDialog>

#include "core/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class StringGrid;


class TFEditCitizen : public QDialog {
  Q_OBJECT

 public:
  TFEditCitizen(QWidget* owner, Citizen& record);

  // The birth date and sex are typed only for a person without an EGN.
  void CmbForeignerChange();
  // With the kind "ЕГН", a valid EGN fills the birth date and the sex.
  void EditEgnChange();
  void CmbBankChange();
  void BtnSaveClick();

  QTabWidget* PageControl;
  QWidget* TabSheet1;
  QLabel* LblName;
  QLineEdit* EditName;
  QComboBox* CmbForeigner;
  QLineEdit* EditEgn;
  QLabel* LblBirthDate;
  QLineEdit* EditBirthDate;
  QPushButton* BtnBirthDate;
  QLabel* LblSex;
  QComboBox* CmbSex;
  QLabel* LblPhone;
  QLineEdit* EditPhone;
  QLabel* LblMail;
  QLineEdit* EditMail;
  QLabel* LblNotes;
  QLineEdit* EditNotes;
  QLabel* LblPostCode;
  QLineEdit* EditPostCode;
  QLabel* LblRegion;
  QComboBox* CmbRegion;
  QLabel* LblTown;
  QComboBox* CmbTown;
  QLabel* LblCounty;
  QComboBox* CmbCounty;
  QLabel* LblAddress;
  QLineEdit* EditAddress;
  QLabel* LblCountry;
  QComboBox* CmbCountry;
  QLabel* LblAddress2;
  QLineEdit* EditAddress2;
  QLabel* LblIDNumber;
  QLineEdit* EditIDNumber;
  QLabel* LblIDDate;
  QLineEdit* EditIDDate;
  QPushButton* BtnIDDate;
  QLabel* LblIDRelease;
  QLineEdit* EditIDRelease;
  QLabel* LblBank;
  QComboBox* CmbBank;
  QLabel* LblBIC;
  QLabel* LblIBAN;
  QLineEdit* EditIBAN;
  QCheckBox* ChkPensioner;
  QCheckBox* ChkInvalid;
  QWidget* TabSheet2;
  QLabel* LblContracts;
  StringGrid* ContractsGrid;
  QLabel* LblPayments;
  StringGrid* PaymentsGrid;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 protected:
  // The focus starts on EditName.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreatePersonPage();
  QWidget* CreateDealsPage();
  void ShowRecord();
  void FillBanks();
  void FillKnownPlaces();
  int Kind() const;
  bool ReadPerson(Citizen& work);
  bool ReadIdentifier(Citizen& work);
  bool ReadAddresses(Citizen& work);
  bool ReadCountry(Citizen& work);
  bool ReadOtherData(Citizen& work);

  Citizen& record_;
};

// Runs TFEditCitizen on the record; true on "Запиши", the record then
// holds the entries. False at once for no record.
bool EditCitizen(QWidget* owner, Citizen* record);
