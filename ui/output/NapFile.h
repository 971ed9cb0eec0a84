#pragma once
// Where a file for the revenue agency goes (declaration No 1, declaration
// No 6, the annual report): the proposed path with its file name in every
// mounted volume to choose from, a save dialog, and a question before an
// existing file is overwritten. Nothing is written here.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class TFNapFile : public QDialog {
  Q_OBJECT

 public:
  // `path` (Windows-1251) is shown and, on OK, receives the chosen path.
  TFNapFile(QWidget* owner, std::string& path);

  void BtnFileClick();
  // Takes a non-empty name; asks before an existing file is overwritten.
  void BtnOkClick();

  QLabel* Lbl1;
  QLabel* Lbl2;
  QLabel* LblFileName;
  QComboBox* CmbFileName;
  QPushButton* BtnFile;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();

  std::string& path_;
};

// The default path's file name goes to the first removable volume, else to
// the home folder; then the dialog. True on OK, with the chosen path.
bool SelectNapFilePath(QWidget* owner, std::string& path);
