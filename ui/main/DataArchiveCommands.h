#pragma once
// The System menu's archive and restore commands: each asks for the
// archive file, runs the data archive of core/DataArchive.h and tells the
// user the result.

class QWidget;

// Asks where the archive goes (Backup/ContractsData.zip is proposed; an
// existing file is replaced without a question) and writes it under the
// wait window. A failed archive leaves an earlier file at that path as it
// was. Where the program cannot tell its work folder from another mount
// (WorkFoldersCanBeTold), the user is told so and nothing is asked.
void RunArchiveCommand(QWidget* owner);

// Asks for an existing archive and restores the data from it under the
// wait window. True when the program must then end without writing
// anything, and the user starts it again: the data were restored, or a
// failed restore could not put every original back, which the next start
// does. Where the program cannot tell its work folder from another mount,
// the user is told so, nothing is asked and nothing changes.
bool RunRestoreCommand(QWidget* owner);

// At the start, before anything is read from the program folder: finishes
// what a restore cut short left (FinishInterruptedRestores). False when
// the folder may still be half restored, and the program must not start
// on it, once the user is told which entry could not be put back and
// where its original is kept (or which work folder has no journal to
// follow and where its originals wait), or which work folder holds a
// restore that cannot be finished or taken back where the system tells no
// mount, with what to move back and remove by hand; and how to go on.
bool FinishInterruptedRestore();
