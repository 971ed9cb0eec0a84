#pragma once
// The program's work folders, <program folder>/Temp<n>: a restore unpacks
// its archive and keeps what it replaces in one, an archive run writes its
// inner zips in one. Each is marked as the program's own before anything
// goes into it, so that a start can tell a work folder that a run cut
// short left behind from a folder of the user's that has such a name.

#include <string>
#include <string_view>
#include <vector>

// Whether the system tells the program folder's mount. Only then can a
// start tell a work folder from a mount put at its name (ListWorkFolders)
// and finish or remove what a run cut short left in it: where no way tells
// a mount (a kernel whose statx tells none, a file system without file
// handles, no /proc), a work folder would stay for good, and a restore
// could not be taken back. No work folder is made there.
bool WorkFoldersCanBeTold();

// Makes <program folder>/Temp<n> for the first n that names nothing yet
// and marks it; empty when no work folder can be made there, or where
// work folders cannot be told (WorkFoldersCanBeTold).
std::string CreateWorkFolder();

// True for the names Temp<n>, n from 1 on, that work folders take, written
// as the program writes them: Temp01 is no work folder's name.
bool IsWorkFolderName(std::string_view name);

// The folders of the program folder named Temp<n> (folders themselves,
// never links to one, on the program folder's own mount as every folder
// that CreateWorkFolder makes: another file system or a bind mount at such
// a name is the user's), the latest first, marked or not.
std::vector<std::string> ListWorkFolders();
// The folders named Temp<n> (never links) whose mount no way of the system
// tells, the latest first: they may be mounts of the user's and are only
// looked into, never changed.
std::vector<std::string> ListUntoldWorkFolders();

// Whether the folder holds the mark that CreateWorkFolder gives it.
bool IsMarkedWorkFolder(const std::string& folder);

// Removes the work folder and everything in it, following no link: its
// folders first, then, once they are gone, its files, and the mark last,
// only once nothing else is left. A removal cut short or failing part-way
// leaves a restore's journal while anything the restore kept is left, and
// the mark while anything is, so that the next start tries again.
void RemoveWorkFolder(const std::string& folder);
