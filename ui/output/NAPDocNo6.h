#pragma once
// The revenue agency's declaration No 6 of one assignor for one month: the
// contributions due for the bills paid in the month are proposed from the
// ticked bills, may be corrected by hand, and are written as the agency's
// one-line file. No table of the program is changed.

#include <QDialog>

#include "output/DocNo6.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TFNAPDocNo6 : public QDialog {
  Q_OBJECT

 public:
  // Lists the assignors and months and proposes the sums of the first
  // assignor for the current month.
  explicit TFNAPDocNo6(QWidget* owner);

  // The bill list and the three sums of the chosen assignor and month:
  // with usePresentTicks the ticked bills of the list, else a new list of
  // every bill, all ticked. Then the proposed pay date, the month's last day.
  void RecomputeDocNo6(bool usePresentTicks);
  // The three amounts (optional) and the pay date (required), in that order.
  bool CheckDocNo6Fields();
  void CmbEmployerChange();
  // The currency follows the chosen month; the sums are computed afresh.
  void CmbMonth1Change();
  void ChkCurrencyClick();
  void ChkListBillsClickCheck(QListWidgetItem* item);
  void BtnDate1Click();
  // Builds the line, asks for the path and writes the file.
  void BtnFileClick();

  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QLabel* LblCorr1;
  QComboBox* CmbCorr1;
  QLabel* LblPay1;
  QComboBox* CmbPay1;
  QLabel* LblMonth1;
  QComboBox* CmbMonth1;
  QCheckBox* ChkCurrency;
  QLabel* CurrencyPanel;
  QLabel* LblDOO1;
  QLineEdit* EditDOO1;
  QLabel* LblDZPO1;
  QLineEdit* EditDZPO1;
  QLabel* LblZO1;
  QLineEdit* EditZO1;
  QLabel* LblPayDate1;
  QLineEdit* EditPayDate1;
  QPushButton* BtnDate1;
  QListWidget* ChkListBills;
  QPushButton* BtnFile;
  QPushButton* BtnClose;

 private:
  void CreateControls();
  void PlaceControls();
  void FillMonths();
  bool ChosenMonth(int& month, int& year) const;
  void ShowMonthCurrency();
  void FillBillList(uint32_t employerId, int month, int year);
  bool ReadAmount(QLineEdit* edit, const QLabel* label, double& amount);
  bool BuildDeclaration(DocNo6Declaration& declaration);
};

// "-" for a sum that rounds to no cent, else two decimals.
void ShowDocNo6Amount(QLineEdit* edit, double amount);

// Runs TFNAPDocNo6; true when the window was shown.
bool ShowNapDocNo6(QWidget* owner);
