#pragma once
// The updater's one window, open for the program's whole life. The user
// names the folder of an installed copy of the program; "Актуализация"
// copies the new program file and Income.txt from the updater's own folder
// into it. A folder that is refused leaves the window open for another try;
// once copying begins the window closes at its end, success or not, and
// that ends the program.

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFMain : public QDialog {
  Q_OBJECT

 public:
  TFMain();

  // The folder browser; a chosen folder replaces EditFolder's text.
  void BtnBrowseClick();
  void BtnInstallClick();
  void BtnCancelClick();
  void UpdateInstallation();

  QLabel* Image;
  QLabel* Lbl9;
  QLabel* LblFolder;
  QLineEdit* EditFolder;
  QPushButton* BtnBrowse;
  QLabel* LblAction;
  QLabel* LblFile;
  QPushButton* BtnInstall;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
  void LayOutControls();
  // The trimmed folder when it is an installation to update; otherwise says
  // why not, puts the focus on EditFolder and gives nothing.
  std::optional<std::string> CheckedFolder();
  void ShowFile(const std::string& source);
};

// The updater's message box: the lines joined by CR LF, with its caption and
// the icon given (MbFlags::IconError or MbFlags::IconInformation).
void ShowUpdateMessage(QWidget* owner, unsigned icon, const QString& line1, const QString& line2 = QString(),
                       const QString& line3 = QString(), const QString& line4 = QString(),
                       const QString& line5 = QString());

// The updater's start: shows TFMain and runs the message loop until it
// closes; an exception that reaches this level is shown.
int RunSetup();
