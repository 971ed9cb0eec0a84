#pragma once
// The data archive: the program folder's own files and its Data, Blanks and
// NapFiles folders in one zip file (ContractsData.zip by default) that holds
// one inner zip per folder, Contracts.zip, Data.zip, Blanks.zip and
// NapFiles.zip, each with the files that lay directly in its folder.

#include <string>

// Archives the four folders; an inner zip is left out when its folder is
// missing or held nothing to archive. Sub-folders, symbolic links, names
// beginning with '.', the program's own executables (files with an execute
// bit, Contracts, Setup, shared libraries, *.exe), build files and the
// archive itself are never archived. The archive is written into
// archivePath + ".tmp" and renamed over the path only when it is complete,
// so a failure leaves an earlier archive there untouched. True when the
// archive was written.
bool ArchiveData(const std::string& archivePath);

// Unpacks the archive into <program folder>/Temp<n> (the first n that names
// nothing yet), then each of the four inner zips that it holds, and puts the
// files of each in place of those of its folder (creating the folder). Other
// entries, *.zip files, the program's own executables and entries that are
// not plain, whole files are not restored; files that the archive does not
// hold stay untouched. Each file is replaced atomically. The temporary
// folder is removed afterwards. True when the archive could be read.
bool RestoreData(const std::string& archivePath);
