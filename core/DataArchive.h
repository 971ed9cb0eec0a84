#pragma once
// The data archive: the program folder's own files and its Data, Blanks and
// NapFiles folders in one zip file (ContractsData.zip by default) that holds
// one inner zip per folder, Contracts.zip, Data.zip, Blanks.zip and
// NapFiles.zip, each with the files that lay directly in its folder.

#include <cstdint>
#include <optional>
#include <string>

#include "core/RestorePlacement.h"

// Archives the four folders; an inner zip is left out when its folder is
// missing or held nothing to archive. Sub-folders, symbolic links, names
// beginning with '.', the program's own executables (files with an execute
// bit, Contracts, Setup, shared libraries, *.exe), build files and the
// archive itself are never archived. The archive is a new one written as a
// safe save (SafeFileWriter), so a failure leaves an earlier archive there
// untouched, and each file is read piece by piece as it goes in; what an
// interrupted run's safe save left beside the archive under that save's
// own temporary name is removed first (RemoveLeftoverSaveFiles). The inner
// zips are written in a work folder (WorkFolder.h), removed afterwards, or
// by the next start when the run was cut short; where no work folder can
// be made (nor one told from a mount at its name, WorkFoldersCanBeTold),
// nothing is archived and nothing changes. True when the archive was
// written.
bool ArchiveData(const std::string& archivePath);

// Why a restore was refused for want of room.
struct RestoreShortage {
  // The bytes the restore would write: the inner zips and the files in
  // them, as the archive declares them.
  int64_t needed = 0;
  // The archive's inner zips alone did not fit, and the files in them were
  // never counted: the restore needs more than `needed`.
  bool atLeast = false;
  // The free bytes of the program folder's volume; -1 when the system
  // does not tell them.
  int64_t available = -1;
};

// Unpacks the archive into a work folder <program folder>/Temp<n> (the
// first n that names nothing yet, WorkFolder.h), then each of the four
// inner zips that it holds, and only when all are unpacked puts the files
// of each in place of those of its folder (creating the folder). Other
// entries, *.zip files, the program's own executables, plain files named
// like the program's folders (Data, Blanks, NapFiles, Documents, Backup,
// Reports, Bill_files) or its work folders (Temp<n>) and entries that are
// not plain, whole files are not restored; files that the archive does
// not hold stay untouched. Each file is put in place whole, and all are or
// none (RestorePlacement): when a file cannot be put in place (a folder has
// its name, or the rename fails) or a folder cannot be made, every entry
// that was replaced is put back as it was and what was made is removed
// again, and `notPlaced` receives that file's or folder's path. The
// temporary folder is removed afterwards, unless an original could not be
// put back: then it keeps the original, `putBackPending` is set, and the
// next start puts it back (FinishInterruptedRestores).
//
// Everything the restore writes, the inner zips included, must fit in the
// free space of the program folder's volume less a margin, and in
// RestoreCeilingBytes: the sizes the entries declare are summed before
// they are written and every byte is counted while writing. An archive
// that needs more is refused and nothing is changed (`shortage` then says
// how much it needs); so is an empty file, one that cannot be read, and
// one that holds no zip archive. So is every restore where no work folder
// can be made, nor one told from a mount at its name
// (WorkFoldersCanBeTold): a restore cut short there could be neither
// finished nor taken back. True when the archive was restored.
bool RestoreData(const std::string& archivePath, std::string* notPlaced = nullptr, bool* putBackPending = nullptr,
                 std::optional<RestoreShortage>* shortage = nullptr);

// For the start, before anything reads the program folder: finishes each
// restore that was cut short, or whose originals could not all be put
// back, from the journal in its Temp<n> folder, so that the folder is the
// one before that restore or the restored one, and removes the Temp<n>
// folder (FinishPlacement). A work folder that a restore or an archive run
// cut short left without a journal is removed, unless originals wait in
// it; a Temp<n> folder of the user's is left alone. A Temp<n> folder that
// no way of the system tells from a mount is not touched, but named, with
// what the user can do by hand, while a restore in it is cut short and not
// taken back (UnfinishedPlacement). Returns the first entry that still
// could not be put back, or the work folder whose originals wait without a
// journal to follow, or whose restore cannot be finished or taken back
// here; its Temp<n> folder stays for the next start.
std::optional<UnfinishedPutBack> FinishInterruptedRestores();

// The most a restore may write, far beyond any real data set (4 GiB);
// tests set a small one.
extern int64_t RestoreCeilingBytes;
// What a restore leaves free on the program folder's volume, so that the
// program can still save its tables afterwards.
constexpr int64_t RestoreFreeSpaceMargin = int64_t{64} << 20;
