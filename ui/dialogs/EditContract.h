#pragma once
// The contract dialog: one civil contract with its number and date, the
// assignor and the official who signs for it, the contractor, the sum (in
// the currency of the contract's date), the term, the income kind, the
// template and the closed flag. OK checks the fields in a fixed order and
// writes the record it was given; the caller adds or replaces the contract
// and saves the table.
//
// The "Нов..." buttons create an assignor, a signing official or a
// contractor through their own dialogs and store each in its table at once,
// whether or not the contract is saved. The document buttons fill the
// contract's HTML document (Documents/yyyy_mm_dd_<number>.htm) from the
// entries as they stand and open it in the HTML editor; when the contract's
// date or number changes, OK gives its document the new name. Each change
// of the document files is noted before it is made (Documents), OK and
// Cancel alike: the caller keeps the changes once the contract is stored,
// else puts the files back as they were.

#include <QDialog>
#include <string>

#include "core/FilesBefore.h"
#include "core/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFEditContract : public QDialog {
  Q_OBJECT

 public:
  TFEditContract(QWidget* owner, Contract& record);

  // One item per line of Income.txt that names a code: the line as its
  // text, the code as its data.
  static void FillIncomeCodeCombo(QComboBox* combo);
  // The document's file name from the typed number and date, in LblFile.
  void ShowDocumentFileName();
  // The fields into the work copy in the check order, stopping at the
  // first bad one with its message.
  bool ReadContractFields();

  void FormShow();
  void EditNumberChange();
  void EditDateChange();
  void CmbIncomeTypeChange();
  // The signing officials of the assignor chosen and, for a new contract,
  // the assignor's next number in the contract's year.
  void CmbEmployerChange();
  void BtnNewEmployerClick();
  void BtnNewOfficialClick();
  void BtnNewCitizenClick();
  void BtnPrintClick();
  void BtnOpenClick();
  void BtnOkClick();

  bool HasDocument() const { return HasDocument_; }
  const std::string& DocumentPath() const { return DocumentPath_; }
  // The document files as they were before the dialog changed them.
  FilesBefore& Documents() { return documents_; }

  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QPushButton* BtnNewEmployer;
  QLabel* LblOfficial;
  QComboBox* CmbOfficial;
  QPushButton* BtnNewOfficial;
  QLabel* LblCitizen;
  QComboBox* CmbCitizen;
  QPushButton* BtnNewCitizen;
  QLabel* LblNumber;
  QLineEdit* EditNumber;
  QLabel* LblDate;
  QLineEdit* EditDate;
  QPushButton* BtnCalendar;
  QLabel* CurrencyPanel;
  QLabel* LblExpireDate;
  QLineEdit* EditExpireDate;
  QPushButton* BtnExpireDate;
  QLabel* LblSum;
  QLineEdit* EditSum;
  QCheckBox* ChkFinished;
  QLabel* LblIncomeType;
  QComboBox* CmbIncomeType;
  QLabel* LblIncomeText;
  QLabel* LblTemplate;
  QComboBox* CmbTemplate;
  QPushButton* BtnPrint;
  QPushButton* BtnOpen;
  QLabel* LblFileCaption;
  QLabel* LblFile;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ShowRecord();
  void FillEmployers();
  void FillCitizens();
  void FillTemplates();
  void ShowContractOfficial();
  void ShowCurrencyOf(const RecordDate& date);
  bool NumberIsUnique();
  bool ReadChoices();
  std::string TemplatePathOf(uint32_t templateId) const;
  bool MayWriteDocument(const std::string& outputPath);
  bool MoveDocument();
  template <class Record>
  void ShowNewRecord(QComboBox* combo, const Record& record);

  Contract& record_;
  Contract Work;
  bool Shown = false;
  bool HasDocument_ = false;
  std::string DocumentPath_;
  FilesBefore documents_;
};

// Runs TFEditContract; true on OK, the record then holds the entries. The
// changes of the document files, OK or Cancel, go to `documents`. False at
// once for no record.
bool EditContract(QWidget* owner, Contract* record, FilesBefore& documents);
