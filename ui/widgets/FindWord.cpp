/*
 * Lets the user pick the HTML editor program and keeps its path in HtmlEditorPath of
 * ContractsCfgBlock, saved to Contracts.cfg. EnsureHtmlEditor opens the dialog only when the
 * stored path names no existing file. The path can be typed, browsed or found by the program
 * search, and OK keeps it only when the file exists and saving succeeds.
 */
#include "ui/widgets/FindWord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/FileUtils.h"
#include "core/Settings.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/ProgramSearch.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"

TFFindWord::TFFindWord(QWidget* owner) : QDialog(owner) {
  setObjectName("FFindWord");
  setWindowTitle(" Търсене на HTML редактор");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  // The stored path is shown even when its file is missing, so the user can correct it.
  EditEditorExe->setText(ToQString(FixedFieldText(ContractsCfgBlock.HtmlEditorPath)));
}

void TFFindWord::CreateControls() {
  LblEditorExe = NewControl<QLabel>("LblEditorExe", "Точен път до HTML редактор (LibreOffice Writer, Calc и пр.)", this);
  EditEditorExe = NewControl<QLineEdit>("EditEditorExe", this);
  SetupPathEdit(EditEditorExe);
  BtnEditorExe = NewBrowseButton("BtnEditorExe", this);
  BtnFindWord = NewControl<QPushButton>("BtnFindWord", "Претърси всичко", this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  QHBoxLayout* bottomRow = DialogButtonsRow(buttons);
  bottomRow->insertWidget(0, BtnFindWord);
  auto* window = new QVBoxLayout(this);
  window->addWidget(LblEditorExe);
  window->addLayout(PathRow(EditEditorExe, BtnEditorExe));
  window->addSpacing(8);
  window->addLayout(bottomRow);
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnEditorExe, &QPushButton::clicked, this, &TFFindWord::BtnEditorExeClick);
  connect(BtnFindWord, &QPushButton::clicked, this, &TFFindWord::BtnFindWordClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFFindWord::BtnOkClick);
}

void TFFindWord::BtnEditorExeClick() { BrowseForProgram(this, EditEditorExe, " LibreOffice Writer"); }

void TFFindWord::BtnFindWordClick() {
  std::string found;
  // When the search finds nothing, the edit keeps its text.
  if (FindHtmlEditorEverywhere(found)) TakePath(EditEditorExe, ToQString(found));
}

void TFFindWord::BtnOkClick() {
  const std::string path = TrimmedPath(EditEditorExe);
  // An empty path or one naming no file is ignored without a message, and the window stays open.
  if (path.empty() || !FileExists(path)) return;
  // A copy of the whole settings block is taken so that, on a failed save, the block in memory
  // goes back to what it was.
  const ContractsCfg before = ContractsCfgBlock;
  StoreFieldText(ContractsCfgBlock.HtmlEditorPath, path);
  // A path that could not be stored is not taken: the window stays open.
  if (!CheckSaved(this, SaveContractsCfg(), BuildContractsCfgPath())) {
    ContractsCfgBlock = before;
    return;
  }
  accept();
}

bool ShowFindWord(QWidget* owner) {
  TFFindWord window(owner);
  // The dialog lives on the stack and is destroyed when RunModal returns.
  return RunModal(window) == QDialog::Accepted;
}

bool EnsureHtmlEditor(QWidget* owner) {
  const std::string editor = FixedFieldText(ContractsCfgBlock.HtmlEditorPath);
  if (!editor.empty() && FileExists(editor)) return true;
  return ShowFindWord(owner);
}
