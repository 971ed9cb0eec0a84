/*
 * Shows the error messages about failed saves and missing files, and runs the checked saves of
 * register tables. Each message is an OK box with the error icon, built from fixed Bulgarian lines
 * and Windows-1251 paths turned into QString. CheckSaved, CheckTableSaved and SaveTableChecked
 * pass a save's result through and tell the user first when it failed. SaveTablesChecked stores a
 * group of tables, takes back a file change when the tables fail, and chooses between the plain
 * message and the partial one.
 */
#include "ui/widgets/SaveFailure.h"

#include <QStringList>

#include "core/TableStore.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/UiText.h"

void ShowSaveFailed(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(path), QStringLiteral("Промените не са записани."));
}

bool CheckSaved(QWidget* owner, bool saved, const std::string& path) {
  if (!saved) ShowSaveFailed(owner, path);
  return saved;
}

void ShowSavedInPart(QWidget* owner, const std::string& failedPath, const std::vector<std::string>& storedPaths,
                     const QString& howToGoOn) {
  QStringList stored;
  for (const std::string& path : storedPaths) stored << ToQString(path);
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(failedPath), QStringLiteral("Промените са записани само в"),
                 // A path on a line of its own, as the failed one: a long one
                 // wraps inside itself, never into the next.
                 stored.join(QStringLiteral("\r\n")),
                 howToGoOn.isEmpty() ? QStringLiteral("Проверете записа: отворете го и го запишете отново или го изтрийте.") : howToGoOn);
}

void ShowFileMessage(QWidget* owner, const std::string& path, const QString& lastLine) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Файлът"), ToQString(path),
                 lastLine);
}

void ShowFileNotFound(QWidget* owner, const std::string& path) {
  ShowFileMessage(owner, path, QStringLiteral("не е открит."));
}

void ShowDocumentNotWritten(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(path));
}

QString PutBackSteps(const std::vector<FilesBefore::ChangedFile>& files) {
  QStringList steps;
  // The files are walked from last to first, so the user undoes the latest change first. Every
  // text and path becomes a line of its own in the joined result.
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    // A copy wins over a former name: a file with both gets the step that renames its copy back.
    if (!file->copy.empty()) {
      steps << QStringLiteral("Преименувайте копието") << ToQString(file->copy) << QStringLiteral("на")
            << ToQString(file->path);
    } else if (!file->former.empty()) {
      steps << QStringLiteral("Преименувайте файла") << ToQString(file->path) << QStringLiteral("на")
            << ToQString(file->former);
    } else {
      steps << QStringLiteral("Изтрийте файла") << ToQString(file->path);
    }
  }
  return steps.join(QStringLiteral("\r\n"));
}

void ShowFilesNotPutBack(QWidget* owner, const std::string& path, const std::vector<FilesBefore::ChangedFile>& files) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при запис на файла"),
                 ToQString(path), PutBackSteps(files));
}

bool CheckFileResult(QWidget* owner, FileResult result, const std::string& path) {
  switch (result) {
    case FileResult::Done: return true;
    case FileResult::NotRead: ShowFileNotFound(owner, path); return false;
    case FileResult::NotWritten: ShowDocumentNotWritten(owner, path); return false;
  }
  // Reached only for a value outside the three cases, which counts as a failure and shows no
  // message.
  return false;
}

void ShowFileNotCreated(QWidget* owner, const std::string& path) {
  ShowMessageBox(owner, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Грешка при създаване на файл"),
                 ToQString(path));
}

bool CheckTableSaved(QWidget* owner, bool saved, int tableCode) {
  if (!CheckSaved(owner, saved, DataTablePath(tableCode))) ReloadRegisterTable(tableCode);
  return saved;
}

bool SaveTableChecked(QWidget* owner, int tableCode) {
  return CheckTableSaved(owner, SaveRegisterTable(tableCode), tableCode);
}

bool SaveTablesChecked(QWidget* owner, const TablesBefore& before, const FileTakeBack* file) {
  const TablesSaved saved = before.SaveChanged();
  // Stored() true means every change is in its file, and nothing is shown.
  if (saved.Stored()) return true;
  std::vector<std::string> kept;
  // The tables whose files kept the change despite the failure come first in the list that is
  // shown.
  for (const int tableCode : saved.keptTables) kept.push_back(DataTablePath(tableCode));
  QString howToGoOn;
  // The file's change is taken back only when one is given. When takeBack succeeds, no file path
  // is added and howToGoOn stays empty, so ShowSavedInPart falls back to its default advice.
  if (file && !file->takeBack()) {
    const std::vector<FilesBefore::ChangedFile> changed = file->changedFiles();
    for (const FilesBefore::ChangedFile& changedFile : changed) kept.push_back(changedFile.path);
    howToGoOn = file->recordNotStored + QStringLiteral("\r\n") + PutBackSteps(changed);
  }
  const std::string failed = DataTablePath(saved.failedTable);
  // With no table and no file keeping a change, the failure is shown as a plain unsaved change.
  if (kept.empty()) {
    ShowSaveFailed(owner, failed);
  } else {
    ShowSavedInPart(owner, failed, kept, howToGoOn);
  }
  return false;
}
