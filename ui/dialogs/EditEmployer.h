#pragma once
// The assignor dialog: the firm or organisation on its first page, up to
// four of its bank accounts on the second. OK checks the fields in a fixed
// order, stopping at the first bad one, and only then writes the record it
// was given. The accounts wait in a work array of this unit until the
// caller has stored the assignor (a new one gets its id there) and calls
// SaveEmployerBankAccounts; a cancelled dialog drops them.

#include <QDialog>
#include <array>
#include <cstdint>

#include "core/Records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

constexpr int BankAccountRows = 4;

class TFEditEmployer : public QDialog {
  Q_OBJECT

 public:
  TFEditEmployer(QWidget* owner, Employer& record);

  // The BIC of the bank chosen in the row.
  void CmbBankChange(int row);
  void BtnOkClick();

  QTabWidget* PageControl;
  QWidget* TabSheet1;
  QLineEdit* EditName;
  QLineEdit* EditBulstat;
  QLineEdit* EditTown;
  QLineEdit* EditNAP;
  QLineEdit* EditNapIBAN;
  QLineEdit* EditAddress1;
  QLineEdit* EditRegion;
  QLineEdit* EditCounty;
  QLineEdit* EditTown2;
  QLineEdit* EditPostCode;
  QLineEdit* EditAddress2;
  QLineEdit* EditPhone;
  QLineEdit* EditEMail;
  QLineEdit* EditReprName;
  QLineEdit* EditReprEgn;
  QWidget* TabSheet2;
  // CmbBank1..4, EditIBAN1..4 and LblBIC1..4.
  std::array<QComboBox*, BankAccountRows> CmbBank;
  std::array<QLineEdit*, BankAccountRows> EditIBAN;
  std::array<QLabel*, BankAccountRows> LblBIC;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  // The focus starts on EditName.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateFirmPage();
  QWidget* CreateAccountsPage();
  QLineEdit* AddField(const char* name, const char* labelName, const QString& caption, int maxLength, int kind);
  void ShowRecord();
  bool ReadFirm(Employer& work);
  bool ReadAccounts();

  Employer& record_;
};

// Runs TFEditEmployer on the record with its stored accounts (sorted by
// bank and IBAN); true on OK, the record and the work array then hold the
// entries. False at once for no record.
bool EditEmployer(QWidget* owner, Employer* record);
// Stores the work array as the assignor's accounts, writes
// BankAccounts.ccf and drops the array. When the file cannot be written,
// the user is told and the accounts stored before come back.
void SaveEmployerBankAccounts(uint32_t employerId);
