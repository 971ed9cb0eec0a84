#pragma once
// The one message about a save that failed. Every save that a user's action
// triggers checks its result and, when the file could not be written, tells
// the user here: the screen must not show a change that is not stored.
// Also the one message about a file the program needs that is not there, so
// that a command that reads one file to write another names the one that
// failed.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/FilesBefore.h"
#include "core/TablesTogether.h"

class QWidget;

// "Грешка при запис на файла" / the path / "Промените не са записани."
// (error icon, OK). The path is Windows-1251, as core gives it.
void ShowSaveFailed(QWidget* owner, const std::string& path);

// Returns `saved`; when it is false, shows the message for the path first.
bool CheckSaved(QWidget* owner, bool saved, const std::string& path);

// "Грешка при запис на файла" / the path that failed / "Промените са
// записани само в" / the paths that keep the change, one a line / how to
// go on, by default "Проверете записа: отворете го и го запишете отново
// или го изтрийте." (the command itself again could add the record twice)
// (error icon, OK): a command that changes several files could not write
// one of them, nor take back what it had written to the others. Paths are
// Windows-1251.
void ShowSavedInPart(QWidget* owner, const std::string& failedPath, const std::vector<std::string>& storedPaths,
                     const QString& howToGoOn = QString());

// "Файлът" / the path / the last line (error icon, OK).
void ShowFileMessage(QWidget* owner, const std::string& path, const QString& lastLine);
// "Файлът" / the path / "не е открит.": a file that must be read (a
// document's template, a picture that goes beside the document) is missing
// or cannot be read.
void ShowFileNotFound(QWidget* owner, const std::string& path);
// "Грешка при запис на файла" / the path (error icon, OK): a document that
// a command fills for the user (or a picture it puts beside one) could not
// be written. No change of the data goes with it, so unlike ShowSaveFailed
// it says nothing of changes not stored.
void ShowDocumentNotWritten(QWidget* owner, const std::string& path);
// How the user puts back, as they were, files that a command changed and
// could not put back itself, the last change first, a step for each:
// "Преименувайте копието" / the copy / "на" / the file, for a file written
// over or removed; "Преименувайте файла" / the new name / "на" / the
// former, for a file moved; "Изтрийте файла" / the file, for a file
// written where there was none.
QString PutBackSteps(const std::vector<FilesBefore::ChangedFile>& files);
// "Грешка при запис на файла" / the path that could not be put back /
// PutBackSteps of the files that keep the change (error icon, OK).
void ShowFilesNotPutBack(QWidget* owner, const std::string& path, const std::vector<FilesBefore::ChangedFile>& files);
// Whether a document command's step was done; when not, names the file that
// failed (`path`): one that could not be read as not found, one that could
// not be written as a document not written.
bool CheckFileResult(QWidget* owner, FileResult result, const std::string& path);

// "Грешка при създаване на файл" / the path (error icon, OK): a file the
// user asked for (a file for the revenue agency) could not be created or
// written.
void ShowFileNotCreated(QWidget* owner, const std::string& path);

// The result of a save of the register table of the code: when its file
// could not be written the user is told (CheckSaved) and the table is read
// back from the file, so that memory holds what is stored. Returns `saved`.
bool CheckTableSaved(QWidget* owner, bool saved, int tableCode);
// Saves the register table of the code, checked as above.
bool SaveTableChecked(QWidget* owner, int tableCode);

// Files that a command changed before its tables (a document that follows
// its record's new name, a template file made for a new record): how to
// take the changes back when the tables cannot be stored, and, when that
// fails too, the files that keep a change and the line that says which
// record was not stored ("Договорът не е записан.").
struct FileTakeBack {
  std::function<bool()> takeBack;
  std::function<std::vector<FilesBefore::ChangedFile>()> changedFiles;
  QString recordNotStored;
};

// Saves the changed tables of the group all or none (TablesBefore), and
// with them the file's change when one is given: true when every change
// is stored. Otherwise the file's change is taken back too, the tables
// hold what their files hold, and the user is told: ShowSaveFailed for the
// file that failed when nothing changed, else ShowSavedInPart with the
// files that keep the change, and, for the file's, the record not stored
// and PutBackSteps.
bool SaveTablesChecked(QWidget* owner, const TablesBefore& before, const FileTakeBack* file = nullptr);
