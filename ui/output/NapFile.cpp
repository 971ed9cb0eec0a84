/*
 * Asks where a file for the revenue agency goes. SelectNapFilePath proposes a path from the one it
 * gets and opens the dialog on a copy of that proposal. The dialog holds a reference to that copy
 * and writes to it only when BtnOkClick accepts, and the caller's path changes only on OK. The
 * editable combo offers the choices built from the mounted volumes and can also be filled from a
 * save dialog. OK checks that the name is there, that it converts to Windows-1251, and whether the
 * file exists, before it accepts.
 */
#include "ui/output/NapFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FileUtils.h"
#include "output/NapFilePath.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/SharedColors.h"

namespace {

const QString FileNameLabel = QStringLiteral("Изходен файл");

}  // namespace

// path_ refers to the caller's string, which must outlive the dialog; SelectNapFilePath keeps it
// on its own stack.
TFNapFile::TFNapFile(QWidget* owner, std::string& path) : QDialog(owner), path_(path) {
  setObjectName("FNapFile");
  setWindowTitle(QStringLiteral(" Създаване на файл за НАП"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  for (const std::string& choice : NapFilePathChoices(path_, platform::ListVolumes()))
    CmbFileName->addItem(ToQString(choice));
  // The edit text is set after the items are added, so the proposed path is shown even when it
  // matches none of the choices.
  CmbFileName->setEditText(ToQString(path_));
}

void TFNapFile::CreateControls() {
  Lbl1 = NewControl<QLabel>("Lbl1", QStringLiteral("Ако искате да записвате на външен носител, моля,"), this);
  Lbl2 = NewControl<QLabel>("Lbl2", QStringLiteral("поставете го в съответното устройство."), this);
  LblFileName = NewControl<QLabel>("LblFileName", FileNameLabel, this);
  CmbFileName = NewEditableCombo("CmbFileName", this);
  CmbFileName->setMinimumWidth(360);
  LblFileName->setBuddy(CmbFileName);
  BtnFile = NewBrowseButton("BtnFile", this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* window = new QVBoxLayout(this);
  window->addWidget(Lbl1);
  window->addWidget(Lbl2);
  window->addSpacing(8);
  window->addWidget(LblFileName);
  auto* file = new QHBoxLayout;
  file->addWidget(CmbFileName, 1);
  file->addWidget(BtnFile);
  window->addLayout(file);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnFile, &QPushButton::clicked, this, &TFNapFile::BtnFileClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFNapFile::BtnOkClick);
}

void TFNapFile::BtnFileClick() {
  if (const std::optional<QString> chosen = RunTextFileSaveDialog(this, CmbFileName->currentText()))
    CmbFileName->setEditText(*chosen);
}

void TFNapFile::BtnOkClick() {
  std::string typed;
  // The true argument makes the name required. `typed` receives the field's text, and a failed
  // read keeps the dialog open.
  if (!ReadTextField(typed, CmbFileName, FileNameLabel, FieldKind::Text, true, MaxPathLength)) return;
  // The typed text is Windows-1251 already; a character without a code
  // would have named another file.
  if (!ToCp1251Path(CmbFileName->currentText().trimmed())) {
    ShowFieldInvalid(CmbFileName, FileNameLabel);
    return;
  }
  // DefaultButton2 makes Cancel the default, so Enter does not overwrite an existing file. Any
  // answer but OK keeps the dialog open for another name.
  if (FileExists(typed) &&
      ShowMessageBox(this, MbFlags::OkCancel | MbFlags::IconQuestion | MbFlags::DefaultButton2, QString(),
                     QStringLiteral("Файлът %1").arg(ToQString(typed)), QStringLiteral("вече съществува."),
                     QStringLiteral("Искате ли да продължите?")) != MbResult::Ok)
    return;
  // path_ is written only here, so Cancel leaves the proposal as it was.
  path_ = typed;
  accept();
}

bool SelectNapFilePath(QWidget* owner, std::string& path) {
  // The dialog edits `proposed`, so `path` keeps its value when the dialog is cancelled.
  std::string proposed = ProposeNapFilePath(path);
  TFNapFile window(owner, proposed);
  if (RunModal(window) != QDialog::Accepted) return false;
  path = proposed;
  return true;
}
