#pragma once
// Every declaration No 1 record of one contractor, across assignors, years
// and files, with the edit and delete of a record. Edits and deletions store
// NapHistory.ccf at once.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class StringGrid;

class TFNapCitizenReport : public QDialog {
  Q_OBJECT

 public:
  // A contractor 0 or one not in the list selects the first contractor;
  // the grid shows the rows of the selected one.
  TFNapCitizenReport(QWidget* owner, uint32_t citizenId);

  void CmbCitizenChange();
  void BtnEditClick();
  void BtnDeleteClick();
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  // One row per record of the shown contractor, in table order.
  void FillCitizenReportGrid();

  QLabel* LblCitizen;
  QComboBox* CmbCitizen;
  StringGrid* Grid;
  QPushButton* BtnEdit;
  QPushButton* BtnDelete;
  QPushButton* BtnClose;

 private:
  void CreateControls();

  uint32_t citizenId_ = 0;
};

// Runs the report; the caller refreshes its own grid afterwards.
void ShowNapCitizenReport(QWidget* owner, uint32_t citizenId);
