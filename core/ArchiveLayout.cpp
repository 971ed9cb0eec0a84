/*
 * Decides by name which paths under the program folder a restore may write, and maps each one to
 * its unpacked copy in a restore's work folder. The inner zip "Contracts" stands for the program
 * folder itself, and each other inner zip for the subfolder of that name. IsRestoreTarget checks a
 * relative path against this layout and IsRestoredName. UnpackedCopyOf splits the path at its
 * first slash in the same way and returns empty whenever IsRestoreTarget refuses it.
 */
#include "core/ArchiveLayout.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/FileUtils.h"
#include "core/WorkFolder.h"

namespace {

constexpr std::string_view kProgramFolderZip = "Contracts";

// Folders of the program folder that a restored file must never take the
// place of: once a plain file holds the name, the folder cannot be made.
constexpr std::array<std::string_view, 7> kProgramFolders = {"Data",     "Blanks",  "NapFiles",  "Documents",
                                                             "Backup",   "Reports", "Bill_files"};

bool IsProgramFolderName(std::string_view name) {
  return std::find(kProgramFolders.begin(), kProgramFolders.end(), name) != kProgramFolders.end();
}

// The inner zips that stand for a folder of the program folder.
bool IsInnerZipFolderName(std::string_view name) {
  // Contracts is left out because it stands for the program folder itself, not a folder inside it.
  return name != kProgramFolderZip && std::find(kInnerZipNames.begin(), kInnerZipNames.end(), name) != kInnerZipNames.end();
}

// libname.so, libname.so.6, libname.so.1.2.3
bool IsSharedLibraryName(std::string_view name) {
  // Each ".so" in the name is tried in turn: "libx.so.6" passes, since ".6" holds only dots and
  // digits, while "x.solid" fails, since "lid" is neither empty nor dotted.
  for (std::size_t at = name.find(".so"); at != std::string_view::npos; at = name.find(".so", at + 1)) {
    const std::string_view version = name.substr(at + 3);
    if (version.empty() || (version[0] == '.' && version.find_first_not_of("0123456789.") == std::string_view::npos))
      return true;
  }
  return false;
}

}  // namespace

std::string FolderOfInnerZip(std::string_view name) {
  return name == kProgramFolderZip ? GetProgramDir() : JoinPath(GetProgramDir(), name);
}

std::string UnpackFolderOf(const std::string& workFolder, std::string_view innerZip) {
  return JoinPath(workFolder, innerZip);
}

bool IsProgramFile(std::string_view name, mode_t mode) {
  return (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || name == "Contracts" || name == "Setup" ||
         HasExtension(name, "exe") || IsSharedLibraryName(name);
}

bool IsRestoredName(std::string_view innerZip, std::string_view name) {
  // Passing mode 0 leaves the execute bits out, so only the name decides.
  if (name.empty() || IsHiddenName(name) || HasExtension(name, "zip") || IsProgramFile(name, 0)) return false;
  // Folder and work-folder names are barred only among the program folder's own files; inside
  // Data, such a name is an ordinary file.
  return innerZip != kProgramFolderZip || (!IsProgramFolderName(name) && !IsWorkFolderName(name));
}

bool IsRestoreTarget(std::string_view relative, bool folder) {
  if (folder) return IsInnerZipFolderName(relative);
  const std::size_t slash = relative.find('/');
  if (slash == std::string_view::npos) return IsRestoredName(kProgramFolderZip, relative);
  const std::string_view innerZip = relative.substr(0, slash);
  const std::string_view name = relative.substr(slash + 1);
  // Only one level is allowed: "Data/x.ccf" passes, "Data/sub/x.ccf" fails on its second slash,
  // and "Reports/x" fails because Reports is not an inner zip's folder.
  return IsInnerZipFolderName(innerZip) && name.find('/') == std::string_view::npos && IsRestoredName(innerZip, name);
}

std::string UnpackedCopyOf(const std::string& workFolder, std::string_view relative) {
  if (!IsRestoreTarget(relative, false)) return {};
  const std::size_t slash = relative.find('/');
  // A bare name such as "a.ini" goes to work/Contracts/a.ini, and "Data/x.ccf" goes to
  // work/Data/x.ccf.
  if (slash == std::string_view::npos) return JoinPath(UnpackFolderOf(workFolder, kProgramFolderZip), relative);
  return JoinPath(UnpackFolderOf(workFolder, relative.substr(0, slash)), relative.substr(slash + 1));
}
