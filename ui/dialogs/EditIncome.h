#pragma once
// The insurable incomes of a contractor from other sources, month by month,
// beside the insurable income of his bills in the same months (leaving out
// the bill being edited). It edits the caller's array of CitizenIncome
// records, and only on "Запиши" with a change; the caller stores the array.
//
// Every amount is shown in the dialog's currency; an income is kept in the
// currency of its own month. A month counts as changed only when its text
// differs from the one first shown, so a month the user left alone keeps
// its stored amount exactly, however the currency rounding went.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class StringGrid;
class StructuredArray;

class TFEditIncome : public QDialog {
  Q_OBJECT

 public:
  // One row per month from (fromMonth, fromYear) to (toMonth, toYear).
  TFEditIncome(QWidget* owner, uint32_t citizenId, int fromMonth, int fromYear, int toMonth, int toYear,
               StructuredArray& incomes, bool euro, uint32_t skipBillId);

  void FormShow();
  // Only the incomes column can be selected, and so edited.
  void GridSelectCell(int column, int row, bool& canSelect);
  // The row's total follows the typed income.
  void GridSetEditText(int column, int row);
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  // Checks every income cell, stopping at the first bad one with the
  // field's message (its cell becomes current and gets the focus); then
  // takes the changed months into the array and closes with OK when there
  // was any, else with Cancel.
  void BtnSaveClick();

  QLabel* LblName;
  QLabel* CurrencyPanel;
  StringGrid* Grid;
  QPushButton* BtnSave;
  QPushButton* BtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct MonthRow {
    int month;
    int year;
    std::string shown;  // the income's text as first shown
  };

  void CreateControls();
  void FillGrid();
  void FillOtherBills();
  void WriteTotal(int row);
  void SizeColumns();
  bool RewriteIncomeCells();
  bool TakeChangedMonths();

  uint32_t citizenId_;
  StructuredArray& incomes_;
  bool euro_;
  uint32_t skipBillId_;
  std::vector<MonthRow> months_;
};

// Runs TFEditIncome; true when the user saved a change into `incomes`
// (new records appended at its end).
bool EditIncome(QWidget* owner, uint32_t citizenId, int fromMonth, int fromYear, int toMonth, int toYear,
                StructuredArray& incomes, bool euro, uint32_t skipBillId);
