#pragma once
// The bank file dialog: the user chooses an assignor, the bank and account
// it pays from, the payment date and reason, the output file and its kind,
// and ticks the paid bills of a period; OK writes the payment file in that
// bank's layout. Bills paid in cash are never offered. Each bill written
// loses its bank-file mark and Payments.ccf is saved, together with the
// file or not at all (a failure names what was stored); the payment reasons
// are kept in ReasonsCombo.txt, written after each writing attempt (never on
// Cancel). The bank list window then shows what was written.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"
#include "output/BankFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class StringGrid;

class TFBankFile : public QDialog {
  Q_OBJECT

 public:
  // Opens on the first assignor, today's date and the previous month.
  explicit TFBankFile(QWidget* owner);

  void FormShow();
  void CmbEmployerChange();
  void CmbBankChange();
  void EditDateExit();
  void BtnDateClick();
  void BtnFileClick();
  void CmbFromDateChange();
  void CmbFromDateExit();
  void BtnFromDateClick();
  void CmbToDateChange();
  void CmbToDateExit();
  void BtnToDateClick();
  // Checks the fields in order, writes the file, fills the bank list and
  // says how it went; closes with OK unless the file came out empty.
  void BtnOkClick();

  // Both period combos into the period (0.0.0 for a bound that is no date).
  void ReadPeriod();
  // Refills the bill list for the chosen assignor and the period.
  void FillBankBillList();
  // Reads the values the file needs and writes it, filling the list grid.
  // A missing value ends it before any file exists.
  BankFileResult WriteBankFile(const std::string& path, StringGrid& grid);

  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QLabel* LblBank;
  QComboBox* CmbBank;
  QLabel* LblBICLeft;
  QLabel* LblBIC;
  QLabel* LblIBAN;
  QComboBox* CmbIBAN;
  QLabel* LblDate;
  QLineEdit* EditDate;
  QPushButton* BtnDate;
  QLabel* LblReason;
  QComboBox* CmbReason;
  QLabel* LblName;
  QLineEdit* EditName;
  QLabel* LblMedia1;
  QLabel* LblMedia2;
  QLabel* LblFileName;
  QLineEdit* EditFileName;
  QPushButton* BtnFile;
  QLabel* LblFileType;
  QComboBox* CmbFileType;
  QLabel* LblPeriod;
  QLabel* LblFromDate;
  QComboBox* CmbFromDate;
  QPushButton* BtnFromDate;
  QLabel* LblToDate;
  QComboBox* CmbToDate;
  QPushButton* BtnToDate;
  QLabel* LblBills;
  QListWidget* ChkListBills;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void PlaceControls();
  void ConnectHandlers();
  void FillReasons();
  void FillPeriodLists();
  void ShowFileKinds(uint32_t bankId);
  bool ReadBankFileRequest(BankFileRequest& request);
  std::vector<std::string> ReasonItems() const;
  void ShowContractorMessage(const std::string& message);
  void ShowWriteFailure(BankFileFailure failure, const std::string& path);

  RecordDate from_{};
  RecordDate to_{};
};

// Runs the dialog, then, when it closed with OK, the bank list; frees the
// list in every case. True when the dialog closed with OK.
bool ShowBankFileDialog(QWidget* owner);
