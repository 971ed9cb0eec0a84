#include "core/DataArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ArchiveLayout.h"
#include "core/FileUtils.h"
#include "core/InfoZip.h"
#include "core/RestorePlacement.h"
#include "core/TableStore.h"
#include "core/WorkFolder.h"
#include "core/platform/Volumes.h"

using platform::EntryInfo;
using platform::EntryKind;
using platform::FolderEntry;

namespace {

// libzip writes no file for an archive without entries: this is a zip
// archive's end record alone, an empty archive that any zip tool opens.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

std::string InnerZipFileName(std::string_view name) { return std::string(name) + ".zip"; }

bool IsInnerZipFileName(std::string_view fileName) {
  for (std::string_view name : kInnerZipNames)
    if (fileName == InnerZipFileName(name)) return true;
  return false;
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

// What a restore may write in all: the free space less the margin, and
// never more than the ceiling.
int64_t RestoreRoom(int64_t available) {
  return std::clamp<int64_t>(available - RestoreFreeSpaceMargin, 0, RestoreCeilingBytes);
}

int64_t AddBytes(int64_t a, int64_t b) { return b > INT64_MAX - a ? INT64_MAX : a + b; }

bool IsRestoredFile(std::string_view innerZip, const FolderEntry& entry, const std::string& path) {
  return entry.kind == EntryKind::File && IsRestoredName(innerZip, entry.name) &&
         !IsProgramFile(entry.name, platform::GetEntryInfo(path).mode);
}

// Plans the unpacked files of each inner zip in place of those of its
// folder (creating the folder). Returns the path that stands in the way:
// a folder's name held by something else, or a file's by a folder.
std::optional<std::string> PlanRestore(const std::vector<std::string_view>& innerZips, const std::string& tempFolder,
                                       RestorePlacement& placement) {
  for (std::string_view name : innerZips) {
    const std::string target = FolderOfInnerZip(name);
    const std::string unpackFolder = UnpackFolderOf(tempFolder, name);
    if (!placement.AddFolder(target)) return target;
    for (const FolderEntry& entry : platform::ListFolder(unpackFolder)) {
      const std::string path = JoinPath(unpackFolder, entry.name);
      const std::string targetFile = JoinPath(target, entry.name);
      if (IsRestoredFile(name, entry, path) && !placement.AddFile(path, targetFile)) return targetFile;
    }
  }
  return std::nullopt;
}

// The room a restore takes as it unpacks, and what the archive needs when
// it does not fit.
class Unpacking {
 public:
  explicit Unpacking(std::optional<RestoreShortage>& shortage)
      : available_(platform::AvailableBytes(GetProgramDir())), room_(RestoreRoom(available_)), left_(room_),
        shortage_(shortage) {}

  // Unzips the archive into the folder within the room left. When it does
  // not fit, notes what the restore needs: what it wrote, this archive and
  // the archives still to unpack after it (`later`), all as they declare;
  // `atLeast` when what this archive holds is still to be unpacked, unread.
  CInfoZip::UnzipResult Unzip(const std::string& archive, const std::string& folder,
                              const CInfoZip::EntryFilter& wanted, const std::vector<std::string>& later,
                              bool atLeast) {
    const CInfoZip::UnzipResult result = CInfoZip::Unzip(archive, folder, left_, wanted);
    if (result != CInfoZip::UnzipResult::TooLarge) return result;
    int64_t needed = AddBytes(room_ - left_, CInfoZip::DeclaredBytes(archive, wanted));
    for (const std::string& next : later) needed = AddBytes(needed, CInfoZip::DeclaredBytes(next));
    shortage_ = RestoreShortage{needed, atLeast, available_};
    return result;
  }

 private:
  int64_t available_;
  int64_t room_;
  int64_t left_;
  std::optional<RestoreShortage>& shortage_;
};

// Unpacks the archive's inner zips into the temporary folder, each into a
// folder of its own, so that what one leaves behind never reaches another's
// folder. Returns the inner zips unpacked; nullopt when the archive cannot
// be read or would need more room than the restore may take (`shortage`).
std::optional<std::vector<std::string_view>> UnpackArchive(const std::string& archivePath,
                                                           const std::string& tempFolder,
                                                           std::optional<RestoreShortage>& shortage) {
  using Result = CInfoZip::UnzipResult;
  Unpacking unpacking(shortage);
  // The archive's entries get a folder of their own, apart from the folders
  // named after the inner zips, whatever the entries are called.
  const std::string archiveFolder = JoinPath(tempFolder, "Archive");
  if (platform::CreateNewFolder(archiveFolder) != 0 ||
      unpacking.Unzip(archivePath, archiveFolder, IsInnerZipFileName, {}, true) != Result::Done)
    return std::nullopt;
  std::vector<std::string> innerZips;
  for (std::string_view name : kInnerZipNames) innerZips.push_back(JoinPath(archiveFolder, InnerZipFileName(name)));
  std::vector<std::string_view> unpacked;
  for (std::size_t index = 0; index < kInnerZipNames.size(); ++index) {
    const std::string unpackFolder = UnpackFolderOf(tempFolder, kInnerZipNames[index]);
    if (platform::CreateNewFolder(unpackFolder) != 0) return std::nullopt;
    const std::vector<std::string> later(innerZips.begin() + static_cast<std::ptrdiff_t>(index) + 1, innerZips.end());
    // An inner zip that is missing or cannot be read is passed over.
    const Result result = unpacking.Unzip(innerZips[index], unpackFolder, nullptr, later, false);
    if (result == Result::Done) unpacked.push_back(kInnerZipNames[index]);
    else if (result != Result::NoArchive) return std::nullopt;
  }
  return unpacked;
}

}  // namespace

bool ArchiveData(const std::string& archivePath) {
  // The user names the archive: never a table's file, which the next start
  // would find gone while the windows still show its records.
  if (archivePath.empty() || NamesTableFile(archivePath)) return false;
  // First, so that a run that cannot have one changes nothing.
  const std::string workFolder = CreateWorkFolder();
  if (workFolder.empty()) return false;
  // What an interrupted run left beside the archive is never archived, and
  // goes wherever the archive lies: no one else names a file after it so.
  RemoveLeftoverTemporaryFiles(archivePath);
  RemoveLeftoverSaveFiles(archivePath);
  const EntryInfo earlierArchive = platform::GetEntryInfo(archivePath);
  std::vector<std::string> innerZips;
  for (std::string_view name : kInnerZipNames) {
    std::string innerZip = ZipFolder(name, workFolder, earlierArchive);
    if (!innerZip.empty()) innerZips.push_back(std::move(innerZip));
  }
  const bool written = WriteArchive(archivePath, innerZips);
  RemoveWorkFolder(workFolder);
  return written;
}

int64_t RestoreCeilingBytes = int64_t{4} << 30;

// Nothing is put in place until every inner zip is unpacked within the
// room, so a refused restore changes nothing.
bool RestoreData(const std::string& archivePath, std::string* notPlaced, bool* putBackPending,
                 std::optional<RestoreShortage>* shortage) {
  if (archivePath.empty() || !FileExists(archivePath)) return false;
  const std::string tempFolder = CreateWorkFolder();
  if (tempFolder.empty()) return false;
  auto outcome = RestorePlacement::Outcome::Refused;
  std::string failed;
  std::optional<RestoreShortage> tooLarge;
  if (const std::optional<std::vector<std::string_view>> unpacked = UnpackArchive(archivePath, tempFolder, tooLarge)) {
    RestorePlacement placement(tempFolder);
    if (std::optional<std::string> blocked = PlanRestore(*unpacked, tempFolder, placement)) failed = std::move(*blocked);
    else outcome = placement.Place(failed);
  }
  const bool pending = outcome == RestorePlacement::Outcome::PutBackPending;
  // Until the next start puts the originals back, they wait in the folder.
  if (!pending) RemoveWorkFolder(tempFolder);
  if (!failed.empty() && notPlaced) *notPlaced = failed;
  if (putBackPending) *putBackPending = pending;
  if (shortage) *shortage = tooLarge;
  return outcome == RestorePlacement::Outcome::Placed;
}

std::optional<UnfinishedPutBack> FinishInterruptedRestores() {
  // The latest first: each takes the folder back to what the one before it left.
  for (const std::string& folder : ListWorkFolders())
    if (std::optional<UnfinishedPutBack> unfinished = FinishPlacement(folder)) return unfinished;
  // Where no way tells a work folder from a mount at its name, nothing in
  // it is touched; a restore that it may hold cut short is named all the
  // same, so that the program never starts on a folder half restored.
  for (const std::string& folder : ListUntoldWorkFolders())
    if (std::optional<UnfinishedPutBack> unfinished = UnfinishedPlacement(folder)) return unfinished;
  return std::nullopt;
}
