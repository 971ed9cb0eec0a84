#pragma once
// The grid export: ExportGridToText asks in TFCreateExcelTable where the
// grid goes and how its fields are separated (TAB in a .txt file, ';' in a
// .csv file), writes the file and can start the spreadsheet program on it.

#include <QDialog>
#include <optional>
#include <string>

class GridData;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One export: what the caller gives and what it gets back. The paths are
// Windows-1251; either may be null.
struct GridExportRun {
  const GridData* grid = nullptr;
  std::string title;                       // written first when not empty
  std::string* fileName = nullptr;         // in: proposed; out: written
  std::string* spreadsheetPath = nullptr;  // in: proposed; out: as typed
  std::string writtenPath;                 // out, also without the caller's buffers
  std::string typedSpreadsheetPath;
  bool startSpreadsheet = false;           // out: the start box was ticked
};

class TFCreateExcelTable : public QDialog {
  Q_OBJECT

 public:
  TFCreateExcelTable(QWidget* owner, GridExportRun& run);

  void CmbSeparatorChange();
  void BtnExcelClick();
  void BtnOkClick();

  QLabel* LblFileName;
  QLineEdit* EditFileName;
  QLabel* LblSeparator;
  QComboBox* CmbSeparator;
  QLabel* LblExcelFileName;
  QLineEdit* EditExcelFileName;
  QPushButton* BtnExcel;
  QCheckBox* ChkStartExcel;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  bool CsvChosen() const;
  std::optional<std::string> OutputPath() const;

  GridExportRun& run_;
};

// Runs the export dialog on the grid; on OK the file is written, the
// caller's buffers (when given) hold the path written and the spreadsheet
// path typed, and the spreadsheet program is started on the file when the
// user asked for it. False without a grid and on Cancel.
bool ExportGridToText(QWidget* owner, const GridData* grid, std::string* fileName, std::string* spreadsheetPath,
                      const QString& title = QString());

