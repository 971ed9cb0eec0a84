#pragma once
// The HTML-editor locator. Every command that opens a filled document in the
// HTML editor (a word processor) first calls EnsureHtmlEditor; when the
// configured editor is missing, TFFindWord asks for one, offers a search
// for it and keeps the answer in Contracts.cfg.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFFindWord : public QDialog {
  Q_OBJECT

 public:
  // Shows HtmlEditorPath of the program's settings as it is stored.
  explicit TFFindWord(QWidget* owner);

  void BtnEditorExeClick();
  // The program folders first, then the whole of every fixed volume.
  void BtnFindWordClick();
  // Takes an existing file only: it becomes HtmlEditorPath, Contracts.cfg
  // is written and the window closes. Otherwise it stays open.
  void BtnOkClick();

  QLabel* LblEditorExe;
  QLineEdit* EditEditorExe;
  QPushButton* BtnEditorExe;
  QPushButton* BtnFindWord;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void CreateControls();
};

// Runs TFFindWord; true on OK, the new path already saved.
bool ShowFindWord(QWidget* owner);

// True when an HTML editor is configured: at once when HtmlEditorPath names
// an existing file, else what ShowFindWord returns.
bool EnsureHtmlEditor(QWidget* owner);
