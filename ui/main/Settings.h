#pragma once
// The program settings dialog: the typical payment manner, keeping
// contracts as HTML files, the HTML editor's and the spreadsheet program's
// paths, and the link with the sibling product and its folder. It edits the
// program's ContractsCfg block, and only on OK; the caller writes the file.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TFSettings(QWidget* owner);

  // The sibling product's folder controls show only while ChkQuarn is ticked.
  void ChkQuarnClick();
  // Both "..." buttons of the program paths: the one of `edit`.
  void BtnEditorExeClick(QLineEdit* edit);
  // The HTML editor in the program folders.
  void BtnFindWordClick();
  void BtnQuarnDirClick();
  // The sibling product's folder on the fixed volumes.
  void BtnFindQuarnClick();
  // Stores every field, unchecked, and closes.
  void BtnOkClick();

  QComboBox* CmbPayType;
  QCheckBox* ChkSaveContractsFiles;
  QLineEdit* EditEditorExe;
  QPushButton* BtnEditorExe;
  QPushButton* BtnFindWord;
  QLineEdit* EditExcelExe;
  QPushButton* BtnExcelExe;
  QCheckBox* ChkQuarn;
  QLabel* LblQuarnDir;
  QLineEdit* EditQuarnDir;
  QPushButton* BtnQuarnDir;
  QPushButton* BtnFindQuarn;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void ShowSettings();
};

// Runs TFSettings; true on OK, ContractsCfgBlock then holds the choices.
bool EditSettings(QWidget* owner);
