#pragma once
// The About window: the program's picture, name and version, the version
// read from the version marker in the program's own file.

#include <QDialog>
#include <QString>

struct ModuleVersionInfo;
class QLabel;
class QPushButton;

class TFAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFAbout(QWidget* owner);

  QLabel* Image;
  QLabel* LblTitle;
  QLabel* LblVersion;
  QPushButton* BtnOk;  // closes the window, as Escape does

 private:
  void CreateControls();
};

// "major.minor  dd.mm.yyyy г.", the version numbers only when the major
// number is not 0.
QString FormatVersionLabel(const ModuleVersionInfo& version);

void ShowAbout(QWidget* owner);
