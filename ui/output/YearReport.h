#pragma once
// The annual report of incomes paid to natural persons: the user chooses
// the assignor and the year, builds the rows (one per contractor and
// income code), marks which rows go into the agency's file and their
// correction codes, and fills the report document or its cover letter, or
// writes the XML file. Nothing of the program's data is changed; the marks
// live until the rows are built again.

#include <QDialog>
#include <cstdint>

#include "core/StructuredArray.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPoint;
class QPushButton;
class QRect;
class StringGrid;

class TFYearReport : public QDialog {
  Q_OBJECT

 public:
  // Lists the assignors, years and officials and builds the report of the
  // first assignor and the current year.
  explicit TFYearReport(QWidget* owner);

  // A change of assignor or year empties the grid until Справка is pressed.
  void CmbReportComboChange();
  // The currency follows the chosen year, then as a combo change.
  void CmbYearChange();
  void ChkCurrencyClick();
  void BtnReportClick();
  void BtnAllClick();
  void BtnNoneClick();
  void BtnBlankClick();
  void BtnLetterClick();
  // Checks the rows to send, asks for the path and writes the XML file.
  void BtnFileClick();
  // On "За изпр." the row's mark turns over; on "Код корекция" its code
  // goes 0 -> 1 -> 8 -> 0.
  void GridDblClick(const QPoint& point);

  QWidget* TopPanel;
  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QLabel* LblYear;
  QComboBox* CmbYear;
  QLabel* LblOfficial;
  QComboBox* CmbOfficial;
  QLabel* LblToSend;
  QPushButton* BtnAll;
  QPushButton* BtnNone;
  QPushButton* BtnReport;
  QPushButton* BtnBlank;
  QPushButton* BtnFile;
  QPushButton* BtnLetter;
  QPushButton* BtnClose;
  QCheckBox* ChkCurrency;
  QLabel* CurrencyPanel;
  StringGrid* Grid;

  // The rows of the last report (an array of YearReportRow).
  const StructuredArray& Rows() const { return rows_; }

 private:
  void ShowYearCurrency();
  void CreateControls();
  void PlaceControls();
  void FillYears();
  void FillOfficials();
  void SetGridTitles();
  void FillGrid();
  void FillTotalsRow(int row);
  void SizeColumns();
  void EnableDocumentButtons(bool enabled);
  void MarkAllRows(bool toSend);
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);

  StructuredArray rows_;
  // The assignor and the year of the last built report; 0 for none.
  uint32_t employerId_ = 0;
  int year_ = 0;
};

// Runs TFYearReport.
void ShowYearReport(QWidget* owner);
