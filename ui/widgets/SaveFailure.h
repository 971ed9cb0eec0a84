#pragma once
// The one message about a save that failed. Every save that a user's action
// triggers checks its result and, when the file could not be written, tells
// the user here: the screen must not show a change that is not stored.

#include <string>

class QWidget;

// "Грешка при запис на файла" / the path / "Промените не са записани."
// (error icon, OK). The path is Windows-1251, as core gives it.
void ShowSaveFailed(QWidget* owner, const std::string& path);

// Returns `saved`; when it is false, shows the message for the path first.
bool CheckSaved(QWidget* owner, bool saved, const std::string& path);

// "Грешка при създаване на файл" / the path (error icon, OK): a file the
// user asked for (a file for the revenue agency) could not be created or
// written.
void ShowFileNotCreated(QWidget* owner, const std::string& path);
