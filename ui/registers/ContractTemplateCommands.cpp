#include "ui/registers/ContractTemplateCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/TablesTogether.h"
#include "core/platform/TextCodec.h"
#include "ui/registers/ContractTemplateRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/widgets/FindWord.h"

namespace {

// The template's file in Blanks; empty for a file name that is not valid,
// so that nothing outside Blanks is ever opened or deleted.
std::string TemplateFilePath(const ContractTemplate& contractTemplate) {
  return BuildValidTemplatePath(FieldText(contractTemplate.FileName));
}

// False when the file is still there.
bool DeleteTemplateFile(const ContractTemplate& contractTemplate) {
  const std::string path = TemplateFilePath(contractTemplate);
  return path.empty() || DeleteFileRetry(path) != 0;
}

bool FileNameInUse(const ContractTemplate& contractTemplate) {
  for (int32_t i = 0; i < TemplatesCount; ++i)
    if (FieldText(TemplatesData[i].FileName) == FieldText(contractTemplate.FileName)) return true;
  return false;
}

// The file that the dialog made for a template that the table did not
// keep. The table refuses a file name that another template has: that file
// is the other template's, not one the dialog made.
bool DropNewTemplateFile(const ContractTemplate& contractTemplate) {
  return FileNameInUse(contractTemplate) || DeleteTemplateFile(contractTemplate);
}

uint32_t HighestTemplateId() {
  uint32_t highest = 0;
  for (int32_t i = 0; i < TemplatesCount; ++i) highest = std::max(highest, uint32_t(TemplatesData[i].Id));
  return highest;
}

const QString TemplateNotStored = QStringLiteral("Шаблонът не е записан.");

// Contract_<n>, from the next id on, skipping names whose files exist.
void SetNewTemplateFileName(ContractTemplate& contractTemplate) {
  for (uint32_t number = HighestTemplateId() + 1;; ++number) {
    std::snprintf(contractTemplate.FileName, sizeof contractTemplate.FileName, "Contract_%03u", number);
    if (!FileExists(BuildTemplatePath(FieldText(contractTemplate.FileName)))) return;
  }
}

// The user writes the new template's text at once.
void OpenTemplateFile(QWidget* owner, const ContractTemplate& contractTemplate) {
  const std::string path = TemplateFilePath(contractTemplate);
  if (!path.empty() && EnsureHtmlEditor(owner)) OpenInHtmlEditor(path);
}

}  // namespace

void NewContractTemplate(QWidget* owner, StringGrid& grid) {
  ContractTemplate contractTemplate{};
  platform::Utf8ToCp1251("Договор за . . .").copy(contractTemplate.Name, sizeof contractTemplate.Name - 1);
  SetNewTemplateFileName(contractTemplate);
  if (!RunDialog(RegisterDialogOpeners.editContractTemplate, owner, contractTemplate)) return;
  const TablesBefore before({TableTemplates});
  if (!AddContractTemplate(contractTemplate)) {
    DropNewTemplateFile(contractTemplate);
    return;
  }
  ShowNewRecordRow(grid, TableTemplates, contractTemplate, FillContractTemplateRow);
  // The file the dialog made goes again with a record that is not stored.
  const FileTakeBack file{[&] { return DropNewTemplateFile(contractTemplate); },
                          [&] { return std::vector<FilesBefore::ChangedFile>{{TemplateFilePath(contractTemplate)}}; },
                          TemplateNotStored};
  if (!SaveTablesChecked(owner, before, &file)) {
    ShowStoredRecords(grid);
    return;
  }
  OpenTemplateFile(owner, contractTemplate);
}

// The dialog has moved the file of a renamed template: when the table keeps
// the old name after all, so does the file.
void EditSelectedContractTemplate(QWidget* owner, StringGrid& grid) {
  std::optional<TablesBefore> before;
  const auto edit = EditCurrentRecord<ContractTemplate>(
      owner, grid, TableTemplates, TemplatesTable,
      CopyingTablesOnOk(RegisterDialogOpeners.editContractTemplate, before, {TableTemplates}), FillContractTemplateRow);
  if (!edit) return;
  const std::string moved = TemplateFilePath(edit->after), stored = TemplateFilePath(edit->before);
  const FileTakeBack file{[&] {
                            return moved.empty() || stored.empty() || moved == stored ||
                                   MoveFileNoReplace(moved, stored) != 0;
                          },
                          [&] { return std::vector<FilesBefore::ChangedFile>{{moved, {}, stored}}; }, TemplateNotStored};
  if (!SaveTablesChecked(owner, *before, &file)) ShowStoredRecords(grid);
}

void DeleteSelectedContractTemplate(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  const ContractTemplate* found = LoadedRecord<ContractTemplate>(TemplatesTable, id);
  if (!found || RefuseWhileTablesNotWhole(mainWindow, {TableContracts})) return;
  if (AnyLiveContract([&](const Contract& contract) { return contract.TemplateId == id; })) {
    RefuseToDelete(mainWindow, QStringLiteral("Има договори, в които се използва избраният шаблон."),
                   QStringLiteral("Шаблонът не може да бъде изтрит."));
    return;
  }
  const ContractTemplate contractTemplate = *found;
  if (!AskToDelete(mainWindow, QStringLiteral("Данните за избрания шаблон ще бъдат изтрити."),
                   QStringLiteral("Искате ли да продължите?")) ||
      !RemoveLoadedRecord(TemplatesTable, id))
    return;
  DeleteShownRecordRow(grid, TableTemplates, id);
  // The file goes only with a record that is gone from the table file.
  if (SaveShownTable(mainWindow, grid, TableTemplates)) DeleteTemplateFile(contractTemplate);
}
