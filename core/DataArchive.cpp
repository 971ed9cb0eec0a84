#include "core/DataArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FileUtils.h"
#include "core/InfoZip.h"
#include "core/platform/Volumes.h"

using platform::EntryInfo;
using platform::EntryKind;
using platform::FolderEntry;

namespace {

// The inner zips in the order they are written. "Contracts" holds the
// program folder's own files; each other one the folder of its name.
constexpr std::array<std::string_view, 4> kInnerZipNames = {"Contracts", "Data", "Blanks", "NapFiles"};

// libzip writes no file for an archive without entries: this is a zip
// archive's end record alone, an empty archive that any zip tool opens.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

std::string FolderOfInnerZip(std::string_view name) {
  return name == "Contracts" ? GetProgramDir() : JoinPath(GetProgramDir(), name);
}

std::string InnerZipFileName(std::string_view name) { return std::string(name) + ".zip"; }

bool IsInnerZipFileName(std::string_view fileName) {
  for (std::string_view name : kInnerZipNames)
    if (fileName == InnerZipFileName(name)) return true;
  return false;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name[0] == '.'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the name ends in '.' and the (lower-case) extension, in any
// letter case.
bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size()) return false;
  const std::string_view ending = name.substr(name.size() - extension.size() - 1);
  if (ending[0] != '.') return false;
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (AsciiLower(ending[i + 1]) != extension[i]) return false;
  return true;
}

// libname.so, libname.so.6, libname.so.1.2.3
bool IsSharedLibraryName(std::string_view name) {
  for (std::size_t at = name.find(".so"); at != std::string_view::npos; at = name.find(".so", at + 1)) {
    const std::string_view version = name.substr(at + 3);
    if (version.empty() || (version[0] == '.' && version.find_first_not_of("0123456789.") == std::string_view::npos))
      return true;
  }
  return false;
}

// The program's own executables and libraries: never archived, and never
// restored over the installed ones.
bool IsProgramFile(std::string_view name, mode_t mode) {
  return (mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || name == "Contracts" || name == "Setup" ||
         HasExtension(name, "exe") || IsSharedLibraryName(name);
}

// Libraries and sources of the program's build.
bool IsBuildFile(std::string_view name) {
  for (std::string_view extension : {"dll", "obj", "tds", "cpp", "dfm", "res", "bpr", "h"})
    if (HasExtension(name, extension)) return true;
  return false;
}

bool IsSameFile(const EntryInfo& a, const EntryInfo& b) {
  return a.kind == EntryKind::File && b.kind == EntryKind::File && a.device == b.device && a.inode == b.inode;
}

// <program folder>/Temp<n>, created by this call for the first n that names
// nothing yet; empty when no folder can be created there.
std::string CreateTempFolder() {
  for (int n = 1;; ++n) {
    std::string folder = JoinPath(GetProgramDir(), "Temp" + std::to_string(n));
    const int error = platform::CreateNewFolder(folder);
    if (error == 0) return folder;
    if (error != EEXIST) return {};
  }
}

void RemoveTempFolder(const std::string& folder) {
  DeleteTree(folder);
  platform::RemoveFolder(folder);
}

// ---- Archive

// The files of the inner zip's folder to archive: regular files lying
// directly in it, except hidden, program and build files and the archive
// that is being replaced. Files named like the inner zips stay out of the
// program folder's zip: they can only be left over from an interrupted
// archive run, would nest an old archive in the new one, and restoring
// never takes a .zip file anyway.
std::vector<std::string> FilesToArchive(std::string_view name, const EntryInfo& earlierArchive) {
  const std::string folder = FolderOfInnerZip(name);
  std::vector<std::string> files;
  for (const FolderEntry& entry : platform::ListFolder(folder)) {
    if (entry.kind != EntryKind::File || IsHiddenName(entry.name) || IsBuildFile(entry.name)) continue;
    if (name == "Contracts" && IsInnerZipFileName(entry.name)) continue;
    std::string path = JoinPath(folder, entry.name);
    const EntryInfo info = platform::GetEntryInfo(path);
    if (IsProgramFile(entry.name, info.mode) || IsSameFile(info, earlierArchive)) continue;
    files.push_back(std::move(path));
  }
  return files;
}

// Zips the folder's files into <work folder>/<name>.zip. Returns the inner
// zip, or empty when nothing was archived: a missing or empty folder is no
// error, and files that cannot be read are passed over.
std::string ZipFolder(std::string_view name, const std::string& workFolder, const EntryInfo& earlierArchive) {
  const std::vector<std::string> files = FilesToArchive(name, earlierArchive);
  const std::string innerZip = JoinPath(workFolder, InnerZipFileName(name));
  if (files.empty() || CInfoZip::Zip(innerZip, files) == 0) return {};
  return innerZip;
}

// A new archive in place of the one at the path, never added to it.
bool WriteArchive(const std::string& path, const std::vector<std::string>& innerZips) {
  if (innerZips.empty()) return SafeWriteFile(path, kEmptyZip, sizeof kEmptyZip);
  return CInfoZip::Zip(path, innerZips, CInfoZip::ZipMode::NewArchive) == static_cast<int>(innerZips.size());
}

// ---- Restore

// Folders of the program folder that a restored file must never take the
// place of: once a plain file holds the name, the folder cannot be made.
constexpr std::array<std::string_view, 7> kProgramFolders = {"Data",     "Blanks",  "NapFiles",  "Documents",
                                                             "Backup",   "Reports", "Bill_files"};

bool IsProgramFolderName(std::string_view name) {
  return std::find(kProgramFolders.begin(), kProgramFolders.end(), name) != kProgramFolders.end();
}

// What a restore may write in all: the free space less the margin, and
// never more than the ceiling.
int64_t RestoreRoom() {
  const int64_t available = platform::AvailableBytes(GetProgramDir()) - RestoreFreeSpaceMargin;
  return std::clamp<int64_t>(available, 0, RestoreCeilingBytes);
}

bool IsRestoredFile(std::string_view innerZip, const FolderEntry& entry, const std::string& path) {
  if (entry.kind != EntryKind::File || IsHiddenName(entry.name) || HasExtension(entry.name, "zip")) return false;
  if (innerZip == "Contracts" && IsProgramFolderName(entry.name)) return false;
  return !IsProgramFile(entry.name, platform::GetEntryInfo(path).mode);
}

// The changes a restore makes to the program folder, so that they can be
// taken back when one of them fails: each replaced file is kept aside (a
// second name for it, or a copy where the file system has no such names)
// until the restore is complete, and each folder made is noted.
class RestorePlacement {
 public:
  explicit RestorePlacement(std::string keepFolder) : keepFolder_(std::move(keepFolder)) {}

  // The folder exists afterwards, also as a link to one.
  bool MakeFolder(const std::string& folder) {
    if (platform::CreateNewFolder(folder) == 0) {
      steps_.push_back({folder, {}, true});
      return true;
    }
    return platform::GetEntryInfo(JoinPath(folder, ".")).kind == EntryKind::Folder;
  }

  // Renames the unpacked file over the target, so that the user's file is
  // replaced whole or stays as it was, keeping its permissions.
  bool PlaceFile(const std::string& unpacked, const std::string& target) {
    std::string kept;
    if (platform::GetEntryInfo(target).kind != EntryKind::None) {
      kept = JoinPath(keepFolder_, std::to_string(steps_.size()));
      if (platform::LinkEntry(target, kept) != 0 && !CopyFileNoReplace(target, kept)) return false;
    }
    if (!MoveReplaceFile(unpacked, target)) return false;
    steps_.push_back({target, std::move(kept), false});
    return true;
  }

  // Puts back what was there before, last change first.
  void Undo() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      if (step->madeFolder) {
        platform::RemoveFolder(step->path);
      } else if (step->kept.empty()) {
        platform::RemoveFile(step->path);
      } else {
        MoveReplaceFile(step->kept, step->path);
      }
    }
    steps_.clear();
  }

 private:
  struct Step {
    std::string path;
    std::string kept;  // the replaced file; empty when there was none
    bool madeFolder;
  };
  std::string keepFolder_;
  std::vector<Step> steps_;
};

// Puts the unpacked files of each inner zip in place of those of its
// folder (creating the folder), all of them or none: at the first file or
// folder that cannot be put in place, what was done is taken back and its
// path is returned.
std::optional<std::string> PlaceRestoredFiles(const std::vector<std::string_view>& innerZips,
                                              const std::string& tempFolder) {
  const std::string keepFolder = JoinPath(tempFolder, "Replaced");
  if (platform::CreateNewFolder(keepFolder) != 0) return keepFolder;
  RestorePlacement placement(keepFolder);
  for (std::string_view name : innerZips) {
    const std::string target = FolderOfInnerZip(name);
    const std::string unpackFolder = JoinPath(tempFolder, name);
    if (!placement.MakeFolder(target)) {
      placement.Undo();
      return target;
    }
    for (const FolderEntry& entry : platform::ListFolder(unpackFolder)) {
      const std::string path = JoinPath(unpackFolder, entry.name);
      const std::string targetFile = JoinPath(target, entry.name);
      if (IsRestoredFile(name, entry, path) && !placement.PlaceFile(path, targetFile)) {
        placement.Undo();
        return targetFile;
      }
    }
  }
  return std::nullopt;
}

// Unpacks the archive's inner zips into the temporary folder, each into a
// folder of its own, so that what one leaves behind never reaches another's
// folder. Returns the inner zips unpacked; nullopt when the archive cannot
// be read or would need more room than the restore may take.
std::optional<std::vector<std::string_view>> UnpackArchive(const std::string& archivePath,
                                                           const std::string& tempFolder) {
  using Result = CInfoZip::UnzipResult;
  int64_t roomLeft = RestoreRoom();
  // The archive's entries get a folder of their own, apart from the folders
  // named after the inner zips, whatever the entries are called.
  const std::string archiveFolder = JoinPath(tempFolder, "Archive");
  if (platform::CreateNewFolder(archiveFolder) != 0 ||
      CInfoZip::Unzip(archivePath, archiveFolder, roomLeft, IsInnerZipFileName) != Result::Done)
    return std::nullopt;
  std::vector<std::string_view> unpacked;
  for (std::string_view name : kInnerZipNames) {
    const std::string unpackFolder = JoinPath(tempFolder, name);
    if (platform::CreateNewFolder(unpackFolder) != 0) return std::nullopt;
    // An inner zip that is missing or cannot be read is passed over.
    const Result result = CInfoZip::Unzip(JoinPath(archiveFolder, InnerZipFileName(name)), unpackFolder, roomLeft);
    if (result == Result::Done) unpacked.push_back(name);
    else if (result != Result::NoArchive) return std::nullopt;
  }
  return unpacked;
}

}  // namespace

bool ArchiveData(const std::string& archivePath) {
  if (archivePath.empty()) return false;
  // What an interrupted run left beside the archive is never archived.
  RemoveLeftoverTemporaryFiles(archivePath);
  const std::string workFolder = CreateTempFolder();
  if (workFolder.empty()) return false;
  const EntryInfo earlierArchive = platform::GetEntryInfo(archivePath);
  std::vector<std::string> innerZips;
  for (std::string_view name : kInnerZipNames) {
    std::string innerZip = ZipFolder(name, workFolder, earlierArchive);
    if (!innerZip.empty()) innerZips.push_back(std::move(innerZip));
  }
  const bool written = WriteArchive(archivePath, innerZips);
  RemoveTempFolder(workFolder);
  return written;
}

int64_t RestoreCeilingBytes = int64_t{4} << 30;

// Nothing is put in place until every inner zip is unpacked within the
// room, so a refused restore changes nothing.
bool RestoreData(const std::string& archivePath, std::string* notPlaced) {
  if (archivePath.empty() || !FileExists(archivePath)) return false;
  const std::string tempFolder = CreateTempFolder();
  if (tempFolder.empty()) return false;
  const std::optional<std::vector<std::string_view>> unpacked = UnpackArchive(archivePath, tempFolder);
  std::optional<std::string> failed;
  if (unpacked) failed = PlaceRestoredFiles(*unpacked, tempFolder);
  RemoveTempFolder(tempFolder);
  if (failed && notPlaced) *notPlaced = *failed;
  return unpacked && !failed;
}
