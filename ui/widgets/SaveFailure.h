#pragma once
// The one message about a save that failed. Every save that a user's action
// triggers checks its result and, when the file could not be written, tells
// the user here: the screen must not show a change that is not stored.
// Also the one message about a file the program needs that is not there, so
// that a command that reads one file to write another names the one that
// failed.

#include <string>

#include "core/FileUtils.h"

class QString;
class QWidget;

// "Грешка при запис на файла" / the path / "Промените не са записани."
// (error icon, OK). The path is Windows-1251, as core gives it.
void ShowSaveFailed(QWidget* owner, const std::string& path);

// Returns `saved`; when it is false, shows the message for the path first.
bool CheckSaved(QWidget* owner, bool saved, const std::string& path);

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
