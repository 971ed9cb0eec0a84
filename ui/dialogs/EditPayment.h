#pragma once
// A bill for sums paid under a civil contract: one Payment record, with the
// statutory values it carries and the sums computed from it. The dialog
// changes no table: on "Запиши" it checks the entries, copies them over the
// caller's record and keeps its work data (PaymentWorkData.h) for the
// caller, who puts the bill in its table, then calls PutPaymentWorkData and
// stores the three tables together.
//
// Page 1 holds the entries, page 2 the statutory rates and amounts, page 3
// what the bill computes to as the entries stand. "Сметка" and "Бележка"
// fill the bill document and the income certificate from the entries
// without storing anything. Amounts are shown in the currency of the bill's
// payment date (while the sum is marked paid), else its bill date, else
// today's; that date also chooses the statutory record whose values the
// bill carries.

#include <QDialog>
#include <cstdint>
#include <optional>

#include "core/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class StringGrid;

class TFEditPayment : public QDialog {
  Q_OBJECT

 public:
  TFEditPayment(QWidget* owner, const Payment& bill);

  // ---- Page 1 and 2 handlers
  void FormShow();
  void CmbContractChange();
  // The currency follows the payment date while the sum is marked paid,
  // else the bill date, else today: a blank date passes the decision on.
  // Once the dialog is shown, a date typed in full into the field that
  // decides (`typedInto`), or the deciding date that ticking "Сумата е
  // изплатена" brings (null), gives the bill the values of its statutory
  // record when that is another one than page 2 holds, as a new contract
  // does. A date that only stands in for a blank field leaves page 2 as it
  // is, and a text that is no date yet changes nothing.
  void EditDateChange(const QLineEdit* typedInto = nullptr);
  void EditDocDateExit();
  void EditDateExit();
  void CmbFromExit();
  void CmbToExit();
  void BtnDocDateClick();
  void BtnCalendarClick();
  void BtnFromClick();
  void BtnToClick();
  void ChkPayedClick();
  void CmbCashPayChange();
  void CmbInsureTypeChange();
  void RadioClick();
  void ChkMaxIncomeClick();
  void ChkInvalidClick();
  void BtnIncomeClick();
  // The checks in order, then the agreement with the contractor's other
  // bills of overlapping periods; closes with OK.
  void BtnSaveClick();

  // ---- Page 3 and the documents
  void TabSheet3Show();
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  void BtnPrintClick();
  void BtnCertificateClick();

  // The full read of the entries into Work, stopping at the first bad
  // field with its message.
  bool ReadBillFields();
  const Payment& WorkBill() const { return Work; }

  QTabWidget* PageControl;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QPushButton* BtnPrint;
  QPushButton* BtnCertificate;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

  // Page 1
  QLabel* CurrencyPanel1;
  QLabel* LblContract;
  QComboBox* CmbContract;
  QLabel* LblContractDate;
  QLabel* LblExpireDate;
  QLabel* LblContractSum;
  QLabel* LblPayedSum;
  QLabel* LblSumToPay;
  QLabel* LblDocNumber;
  QLineEdit* EditDocNumber;
  QLabel* LblDocDate;
  QLineEdit* EditDocDate;
  QPushButton* BtnDocDate;
  QLabel* LblSum;
  QLineEdit* EditSum;
  QLabel* LblFrom;
  QComboBox* CmbFrom;
  QPushButton* BtnFrom;
  QLabel* LblTo;
  QComboBox* CmbTo;
  QPushButton* BtnTo;
  QCheckBox* ChkPayed;
  QLabel* LblDate;
  QLineEdit* EditDate;
  QPushButton* BtnCalendar;
  QComboBox* CmbCashPay;
  QCheckBox* ChkSendToBank;
  QCheckBox* ChkTaxLastQuarter;
  QLabel* LblNotes;
  QLineEdit* EditNotes;
  QLabel* LblInsureType;
  QComboBox* CmbInsureType;
  QRadioButton* RadioInsured;
  QRadioButton* RadioNotInsured;
  QPushButton* BtnIncome;
  QCheckBox* ChkMaxIncome;
  QCheckBox* ChkPensioner;
  QCheckBox* ChkInvalid;
  QLabel* LblInvalidIncome;
  QLineEdit* EditInvalidIncome;
  QLabel* LblInvalidInsurePay;
  QLineEdit* EditInvalidInsurePay;

  // Page 2
  QLabel* CurrencyPanel2;
  QLabel* LblBirthDate;
  QLabel* LblEmployer1;
  QLabel* LblWorker1;
  QLabel* LblExpensesPercent;
  QComboBox* CmbExpensesPercent;
  QLabel* LblTaxPercent;
  QLineEdit* EditTaxPercent;
  QLabel* LblMinSalary;
  QLineEdit* EditMinSalary;
  QLabel* LblMinIncome;
  QLineEdit* EditMinIncome;
  QLabel* LblMaxIncome;
  QLineEdit* EditMaxIncome;
  QLabel* LblInvalidBase;
  QLineEdit* EditInvalidBase;
  QLabel* LblNPR;
  QLineEdit* EditPercent11;
  QLineEdit* EditPercent12;
  QLabel* LblPercent2;
  QLineEdit* EditPercent21;
  QLineEdit* EditPercent22;
  QLabel* LblPercent3;
  QLineEdit* EditPercent31;
  QLineEdit* EditPercent32;
  QLabel* LblTAX;
  QLineEdit* EditPercent41;
  QLineEdit* EditPercent42;
  QLabel* Label9;
  QLineEdit* EditPercent51;
  QLineEdit* EditPercent52;

  // Page 3: the value labels of the bill's lines, their rate labels and the
  // month grid
  QLabel* CurrencyPanel3;
  QLabel* LblSum3;
  QLabel* LblExpensesSum3;
  QLabel* LblExpensesPercent3;
  QLabel* LblBillTaxedSum3;
  QLabel* LblTaxBase3;
  QLabel* LblInsuranceBase3;
  QLabel* LblInsuranceSum3;
  QLabel* LblSumDOO3;
  QLabel* LblSumFP3;
  QLabel* LblFPPercent3;
  QLabel* LblSumFOZM3;
  QLabel* LblFOZMPercent3;
  QLabel* LblSumFB3;
  QLabel* LblFBPercent3;
  QLabel* LblSumDZPO3;
  QLabel* LblDZPOPercent3;
  QLabel* LblSumZO3;
  QLabel* LblZOPercent3;
  QLabel* LblTaxedSum3;
  QLabel* LblTax3;
  QLabel* LblTaxPercent3;
  QLabel* LblSumToGet3;
  QLabel* LblMonthIncome;
  StringGrid* Grid;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // EditPaymentLayout.cpp
  void CreateControls();
  void CreatePage1();
  void CreatePage2();
  void CreatePage3();
  void ConnectHandlers();
  // EditPayment.cpp
  void ShowBill();
  void FillContractList();
  void FillPeriodLists();
  void FillExpenseList(const FixedSums* sums);
  void SetBillCurrency(bool euro);
  void ShowContractInfo(uint32_t contractId);
  void ShowFixedParameters();
  void ShowFixedAmounts();
  void TakeCarriedRates(Payment& bill) const;
  void ProposeNewBillDefaults(const Contract& contract);
  void ConvertProposedSum(bool euro);
  const QLineEdit* CurrencyDateField() const;
  bool CurrencyDateIsWhole() const;
  RecordDate CurrencyDate() const;
  std::optional<FixedSums> BillFixedSums() const;
  void TakeFixedSums(const std::optional<FixedSums>& sums);
  uint32_t SelectedContractId() const;
  // PaymentFields.cpp. A quiet read shows no message: a field that would
  // be refused reads as empty (0), and the read goes on.
  bool ReadEntries(bool quiet);
  bool ReadBillPeriod(bool quiet = false);
  bool ReadRates(bool quiet);
  bool CheckBillNumber();
  bool CheckOtherBills();
  // PaymentSums.cpp
  void PrepareMonthGrid();
  void FillMonthGrid();
  void ClearComputedSums();
  void ShowComputedSums();
  bool ComputeForDocument(const QString& documentLine);

  // The bill as the caller gave it.
  const Payment Given;
  // The bill as the caller gave it, with the statutory values of the
  // contract or the date chosen since: every read starts from it.
  Payment Carried;
  // A statutory record (its ValidFrom) in the currency it was taken in.
  struct SumsSource {
    RecordDate from{};
    bool euro = false;
    bool operator==(const SumsSource& other) const { return SameDate(from, other.from) && euro == other.euro; }
  };
  SumsSource SourceOf(const FixedSums& sums) const;
  // The record whose values Carried holds, and the one in force on the
  // bill's date when the dialog opened (zero: none). Back in the latter's
  // period and currency, on its own contract, the bill has the values it
  // came with again.
  SumsSource SumsTaken{};
  SumsSource SumsGiven{};
  // The currency of Carried's amounts: the one they were taken in. While a
  // date of the other currency stands in for a blank date field, the bill
  // shows and reads them converted, and Carried keeps them as they are, so
  // they come back unchanged with their own currency.
  bool CarriedEuro = false;
  // The entries as last read.
  Payment Work;
  bool Euro = false;
  bool Shown = false;
};

// Runs the dialog on the record; true on "Запиши", the record then holds
// the entries and the work data wait for PutPaymentWorkData. A new bill
// started from a contractor's or a contract's row lists that one's
// contracts first (0: none).
bool EditPayment(QWidget* owner, Payment* record, uint32_t presetCitizenId = 0, uint32_t presetContractId = 0);
