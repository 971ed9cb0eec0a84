/*
 * Edits one contract template: the constructor builds the controls and fills them from the record,
 * offering the base template and each template not deleted as the source of a new one. OK reads
 * the name and file name into a copy of the record and checks them against the loaded templates
 * table. For a new template (id 0) it then copies the chosen source file to the new name; for an
 * existing one it moves the stored file to its new name. Only when that file step succeeds is the
 * copy written back and the dialog accepted; the table itself is not changed here.
 */
#include "ui/dialogs/EditContractTemplate.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/SaveFailure.h"

namespace {

// The source file name when the base item (data 0) or no item is chosen in the list.
constexpr const char* BaseTemplateFileName = "ContractTemplate";

// Whether the template file of a stored name is there. A name that could
// reach outside Blanks (from an old table) counts as a missing file, so
// such a file is never opened, copied or moved.
bool TemplateFileFound(std::string_view fileName) {
  // An empty path marks a name that BuildValidTemplatePath refuses, and such a name counts as not
  // found.
  const std::string path = BuildValidTemplatePath(fileName);
  return !path.empty() && FileExists(path);
}

// "Образецът" / the path / "не е открит.": the template a new one is copied
// from is missing or cannot be read.
void ShowSampleNotFound(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::IconError, QString(), QStringLiteral("Образецът"), ToQString(path),
                 QStringLiteral("не е открит."));
}

// Linear search of the loaded templates by id, deleted ones included. It returns nullptr when no
// template has the id, and CreateTemplateFile then fails without a message.
const ContractTemplate* LoadedTemplate(uint32_t id) {
  for (int32_t i = 0; i < TemplatesCount; ++i)
    if (TemplatesData[i].Id == id) return &TemplatesData[i];
  return nullptr;
}

}  // namespace

TFEditContractTemplate::TFEditContractTemplate(QWidget* owner, ContractTemplate& record)
    : QDialog(owner), record_(record) {
  SetupRecordDialog(this, "FEditContractTemplate", QStringLiteral(" Шаблон за договор"));
  CreateControls();
  ShowRecord();
}

void TFEditContractTemplate::CreateControls() {
  // Each edit takes at most one character less than the record field's size, the same limit
  // ReadNames passes on.
  EditName = NewFieldEdit("EditName", sizeof record_.Name - 1, this);
  LblName = NewFieldLabel("LblName", QStringLiteral("Име"), EditName, this);
  EditFileName = NewFieldEdit("EditFileName", sizeof record_.FileName - 1, this);
  LblFileName = NewFieldLabel("LblFileName", QStringLiteral("Файл"), EditFileName, this);
  for (QLineEdit* edit : {EditName, EditFileName}) KeepCollapsedText(edit);
  ListBoxTemplate = NewControl<QListWidget>("ListBoxTemplate", this);
  LblTemplate = NewFieldLabel("LblTemplate", QStringLiteral("По образеца на"), ListBoxTemplate, this);
  BtnOpen = NewControl<QPushButton>("BtnOpen", QStringLiteral("Отвори за редактиране"), this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* fields = new QFormLayout;
  fields->addRow(LblName, EditName);
  fields->addRow(LblFileName, EditFileName);
  EditName->setMinimumWidth(320);
  ListBoxTemplate->setFixedHeight(120);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addWidget(LblTemplate);
  window->addWidget(ListBoxTemplate);
  auto* buttonRow = DialogButtonsRow(buttons);
  buttonRow->insertWidget(0, BtnOpen);
  window->addLayout(buttonRow);
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOpen, &QPushButton::clicked, this, &TFEditContractTemplate::BtnOpenClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditContractTemplate::BtnOkClick);
}

void TFEditContractTemplate::ShowRecord() {
  EditName->setText(ToQString(FieldText(record_.Name)));
  EditFileName->setText(ToQString(FieldText(record_.FileName)));
  // The base item carries id 0, which CreateTemplateFile reads as "copy the base file". Deleted
  // templates are not offered as sources.
  auto* base = new QListWidgetItem(QStringLiteral("Базов шаблон"), ListBoxTemplate);
  base->setData(Qt::UserRole, 0);
  for (int32_t i = 0; i < TemplatesCount; ++i)
    if (!TemplatesData[i].Deleted) {
      auto* item = new QListWidgetItem(ToQString(FieldText(TemplatesData[i].Name)), ListBoxTemplate);
      item->setData(Qt::UserRole, int(TemplatesData[i].Id));
    }
  // An existing template keeps its text; only a new one chooses a source.
  if (record_.Id != 0) {
    LblTemplate->setEnabled(false);
    ListBoxTemplate->setEnabled(false);
  } else {
    // A new template starts with the base source chosen. The open button is hidden because the new
    // template has no file until OK.
    ListBoxTemplate->setCurrentRow(0);
    BtnOpen->hide();
  }
}

void TFEditContractTemplate::BtnOpenClick() {
  // The stored file name is used, not the typed one, so a rename typed into the edit changes
  // nothing here until OK.
  const std::string_view fileName = FieldText(record_.FileName);
  const std::string path = BuildTemplatePath(fileName);
  if (!TemplateFileFound(fileName)) {
    ShowFileNotFound(this, path);
    return;
  }
  if (EnsureHtmlEditor(this)) OpenInHtmlEditor(path);
}

// A file name is a plain name in Blanks: one that could lead elsewhere is
// refused as invalid.
bool TFEditContractTemplate::ReadNames(ContractTemplate& work) {
  std::string name, fileName;
  if (!ReadCollapsedField(name, EditName, LblName->text(), sizeof work.Name - 1) ||
      !ReadCollapsedField(fileName, EditFileName, LblFileName->text(), sizeof work.FileName - 1))
    return false;
  if (!IsValidTemplateFileName(fileName)) {
    ShowFieldInvalid(EditFileName, LblFileName->text());
    return false;
  }
  // Both fields are written only after both reads and the name check pass, so a refusal leaves the
  // work copy as it was.
  StoreFieldText(work.Name, name);
  StoreFieldText(work.FileName, fileName);
  return true;
}

// Names among the templates in use, byte for byte; file names among all
// templates, deleted ones too (the table's own rule), with the Latin
// letters' case ignored.
bool TFEditContractTemplate::IsUnique(const ContractTemplate& work) {
  for (int32_t i = 0; i < TemplatesCount; ++i) {
    const ContractTemplate& other = TemplatesData[i];
    // The record's own row is skipped by id, so keeping its name or file name unchanged is no
    // clash. For example, "Dogovor" against a stored "DOGOVOR" clashes as a file name.
    if (other.Id == work.Id) continue;
    if (!other.Deleted && FieldText(other.Name) == FieldText(work.Name)) {
      ShowFieldMessage(EditName, QStringLiteral("Вече има шаблон с такова име."),
                       QStringLiteral("Името на шаблона трябва да е уникално."));
      return false;
    }
    if (EqualIgnoringLatinCase(FieldText(other.FileName), FieldText(work.FileName))) {
      ShowFieldMessage(EditFileName, QStringLiteral("Вече има файл с такова име."),
                       QStringLiteral("Името на файла трябва да е уникално."));
      return false;
    }
  }
  return true;
}

bool TFEditContractTemplate::CreateTemplateFile(const ContractTemplate& work) {
  std::string_view sourceName = BaseTemplateFileName;
  const QListWidgetItem* chosen = ListBoxTemplate->currentItem();
  // Item data 0, or no current item, keeps the base file as the source.
  if (const int sourceId = chosen ? chosen->data(Qt::UserRole).toInt() : 0) {
    const ContractTemplate* sourceTemplate = LoadedTemplate(uint32_t(sourceId));
    if (!sourceTemplate) return false;
    sourceName = FieldText(sourceTemplate->FileName);
  }
  const std::string source = BuildTemplatePath(sourceName);
  if (!TemplateFileFound(sourceName)) {
    ShowSampleNotFound(this, source);
    return false;
  }
  const std::string target = BuildTemplatePath(FieldText(work.FileName));
  // The target is checked before copying so that an existing file gets its own message rather than
  // a failed copy.
  if (FileExists(target)) {
    ShowFileMessage(this, target, QStringLiteral("вече съществува."));
    return false;
  }
  switch (CopyFileNoReplace(source, target)) {
    case FileResult::Done: return true;
    // An unreadable source is reported like a missing one; an unwritable target is reported as not
    // created.
    case FileResult::NotRead: ShowSampleNotFound(this, source); return false;
    case FileResult::NotWritten: ShowFileNotCreated(this, target); return false;
  }
  // Reached only for a result outside the three values handled above.
  return false;
}

bool TFEditContractTemplate::RenameTemplateFile(const ContractTemplate& work) {
  const std::string_view oldName = FieldText(record_.FileName);
  // An unchanged name, compared byte for byte, needs no file work.
  if (oldName == FieldText(work.FileName)) return true;
  const std::string target = BuildTemplatePath(FieldText(work.FileName));
  if (FileExists(target)) {
    ShowFileMessage(this, target, QStringLiteral("вече съществува."));
    return false;
  }
  const std::string source = BuildTemplatePath(oldName);
  if (!TemplateFileFound(oldName)) {
    ShowFileNotFound(this, source);
    return false;
  }
  // CheckSaved reports a failed move, naming the target.
  return CheckSaved(this, MoveFileNoReplace(source, target), target);
}

// The record is written only after the names, the uniqueness check and the file step all pass, so
// Cancel after a refused OK leaves the record untouched.
void TFEditContractTemplate::BtnOkClick() {
  ContractTemplate work = record_;
  if (!ReadNames(work) || !IsUnique(work)) return;
  if (!(work.Id == 0 ? CreateTemplateFile(work) : RenameTemplateFile(work))) return;
  record_ = work;
  accept();
}

bool EditContractTemplate(QWidget* owner, ContractTemplate* record) {
  if (record == nullptr) return false;
  TFEditContractTemplate window(owner, *record);
  return RunModal(window) == QDialog::Accepted;
}
