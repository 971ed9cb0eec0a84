#pragma once
// The report window: the bills (or the dues summary) that the report
// parameters dialog chose, in a grid with the report's title and period, a
// currency switch, sorting by a click on a column's caption, printing,
// export and a column chooser. Each report code keeps its own column layout
// (Reports/Report%05d.bin) and print settings
// (Reports/PrintSettings%05d.cfg); the chooser and the original layout write
// or delete the layout file at once, the print dialog's save buttons write
// the settings file. The report's data (output/ReportData.h) live until the
// window closes.

#include <QDialog>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QPainter;
class QToolButton;
class StringGrid;
class StructuredArray;
struct ColumnDescriptor;

// The report's title, as the window shows it.
QString ReportTitle(int reportCode);
// <program folder>/Reports/Report + the code as "%05d" + ".bin", and
// PrintSettings + "%05d" + ".cfg" there; the Reports folder is created when
// it is missing.
std::string BuildReportLayoutPath(int reportCode);
std::string BuildReportPrintSettingsPath(int reportCode);

class TFShowReport : public QDialog {
  Q_OBJECT

 public:
  // Shows the report whose data ShowReport has gathered: the columns with
  // the saved layout applied, the rows in the currency of the period's end,
  // the titles.
  TFShowReport(QWidget* owner, int reportCode);
  ~TFShowReport() override;

  void FormShow();
  void ChkCurrencyClick();
  void GridDrawCell(QPainter& canvas, int column, int row, const QRect& rect);
  void GridSelectCell(int column, int row);
  void GridMouseDown(Qt::MouseButton button, const QPoint& point);
  // A click on the caption of the column; sorts as GridMouseDown does.
  void SortByColumn(int column);
  void CmPrintClick();
  void CmExcelClick();
  void CmColumnsClick();
  void CmRestoreOriginalClick();

  QWidget* TopPanel;
  QToolButton* SpBtnPrint;
  QToolButton* SpBtnExcel;
  QToolButton* SpBtnColumns;
  QLabel* LblLeftTitle1;
  QLabel* LblLeftTitle2;
  QLabel* LblRightTitle1;
  QLabel* LblRightTitle2;
  QCheckBox* ChkCurrency;
  QLabel* CurrencyPanel;
  StringGrid* Grid;
  QAction* CmPrint;
  QAction* CmExcel;
  QAction* CmColumns;
  QAction* CmRestoreOriginal;
  QAction* CmExit;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void PlaceControls();
  void CreateMenu();
  void ConnectHandlers();
  void SetTitles();
  // The rows from the report's data and the current columns and currency.
  void FillGrid();
  // FillGrid, the dues summary built again first.
  void RefillGrid();

  int reportCode_;
  bool euro_ = false;
  std::unique_ptr<StructuredArray> columnArray_;
  ColumnDescriptor* columnData_ = nullptr;
  int32_t columnCount_ = 0;
  ColumnDescriptor* columns_ = nullptr;  // the report's columns table
  bool noSort_ = false;
  bool hasTotals_ = false;
  int currentRow_ = 1;
  int sortColumn_ = 0;
  bool sortDescending_ = false;
  bool shown_ = false;
};

// Gathers the report's data by the report filter and shows it in
// TFShowReport; a report without bills tells the user so and opens no
// window. The data are freed when it returns.
void ShowReport(QWidget* owner, int reportCode);
