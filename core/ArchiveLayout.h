#pragma once
// What the data archive holds and what a restore writes back: the program
// folder's own files and the files lying directly in its Data, Blanks and
// NapFiles folders, under the names that a restore takes. The archive, the
// restore and the start that finishes a restore cut short share these
// rules, so that the start touches nothing that a restore could not have
// written.

#include <sys/types.h>

#include <array>
#include <string>
#include <string_view>

// The inner zips in the order they are written. "Contracts" holds the
// program folder's own files; each other one the folder of its name.
inline constexpr std::array<std::string_view, 4> kInnerZipNames = {"Contracts", "Data", "Blanks", "NapFiles"};

std::string FolderOfInnerZip(std::string_view name);
// The folder of a restore's work folder that the inner zip is unpacked into.
std::string UnpackFolderOf(const std::string& workFolder, std::string_view innerZip);

// The program's own executables and libraries: never archived, and never
// restored over the installed ones.
bool IsProgramFile(std::string_view name, mode_t mode);

// Whether a restore puts a file of this name into the inner zip's folder,
// by the name alone: never a hidden name, a zip, the program's own
// executables and, in the program folder itself, never the name of one of
// its folders or work folders.
bool IsRestoredName(std::string_view innerZip, std::string_view name);

// Whether a restore writes at the path, relative to the program folder: a
// file lying directly in the program folder or in one of the inner zips'
// folders, under a name that a restore takes; for a folder, one of those
// folders.
bool IsRestoreTarget(std::string_view relative, bool folder);

// Where a restore that works in the work folder unpacks the file it writes
// at the path relative to the program folder (IsRestoreTarget): in its
// inner zip's unpack folder. Empty for a path that no restore writes.
std::string UnpackedCopyOf(const std::string& workFolder, std::string_view relative);
