#pragma once
// The System menu's archive and restore commands: each asks for the
// archive file, runs the data archive of core/DataArchive.h and tells the
// user the result.

class QWidget;

// Asks where the archive goes (Backup/ContractsData.zip is proposed; an
// existing file is replaced without a question) and writes it under the
// wait window. A failed archive leaves an earlier file at that path as it
// was.
void RunArchiveCommand(QWidget* owner);

// Asks for an existing archive and restores the data from it under the
// wait window. True when the data were restored: the program must then
// end without writing anything, and the user starts it again.
bool RunRestoreCommand(QWidget* owner);
