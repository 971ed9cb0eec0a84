#pragma once
// The assignor dialog: the firm or organisation on its first page, its bank
// accounts on the second: four rows, and one more for each stored account
// beyond four, so that OK never drops an account it did not show. OK
// checks the fields in a fixed
// order, stopping at the first bad one, and only then writes the record it
// was given. The accounts wait in a work array of this unit until the
// caller has put the assignor in his table (a new one gets its id there)
// and calls PutEmployerBankAccounts; a cancelled dialog drops them.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "core/Records.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The account rows the page shows at least.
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
  // CmbBank1.., EditIBAN1.. and LblBIC1.., one of each per row.
  std::vector<QComboBox*> CmbBank;
  std::vector<QLineEdit*> EditIBAN;
  std::vector<QLabel*> LblBIC;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  // The focus starts on EditName.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateFirmPage();
  QWidget* CreateAccountsPage(int rows);
  QLineEdit* AddField(const char* name, const char* labelName, const QString& caption, int maxLength, int kind);
  void ShowRecord();
  void ShowAccount(int row, const BankAccount* account);
  bool ReadFirm(Employer& work);
  bool ReadAccounts();

  Employer& record_;
};

// Runs TFEditEmployer on the record with its stored accounts (sorted by
// bank and IBAN), each in a row of its own; an account whose bank is not in
// the built-in list shows that bank by its name in Banks.ccf or by its id.
// True on OK, the record and the work array then hold the entries. False at
// once for no record.
bool EditEmployer(QWidget* owner, Employer* record);
// Puts the work array in place of the assignor's accounts and drops it
// (memory only: the caller stores the assignor and his accounts together).
void PutEmployerBankAccounts(uint32_t employerId);
