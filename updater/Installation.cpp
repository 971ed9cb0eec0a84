#include "updater/Installation.h"

#include <iterator>
#include <memory>
#include <vector>

#include "core/FileUtils.h"

using platform::EntryInfo;
using platform::EntryKind;

namespace {

struct UpdateFile {
  const char* name;
  mode_t mode;
};

// The program file first, then the update list. The program stays runnable
// by everyone; Income.txt keeps the permissions the installation gave it.
constexpr UpdateFile UpdateFiles[] = {{ProgramFileName, 0755}, {"Income.txt", KeepTargetMode}};

// The folder itself, also when the path reaches it through a symbolic link.
EntryInfo FolderInfo(const std::string& folder) { return platform::GetEntryInfo(JoinPath(folder, ".")); }

bool IsFile(const std::string& path) { return platform::GetEntryInfo(path).kind == EntryKind::File; }

// A file can be renamed over a file or a link, or into a free name; never
// over a folder or a device.
bool CanBeReplaced(const std::string& target) {
  const EntryKind kind = platform::GetEntryInfo(target).kind;
  return kind != EntryKind::Folder && kind != EntryKind::Other;
}

bool IsSameFolder(const EntryInfo& folder, const EntryInfo& other) {
  return other.kind == EntryKind::Folder && folder.device == other.device && folder.inode == other.inode;
}

}  // namespace

InstallationCheck CheckInstallationFolder(const std::string& folder, const std::string& ownFolder) {
  if (folder.empty()) return InstallationCheck::Empty;
  const EntryInfo target = FolderInfo(folder);
  if (target.kind != EntryKind::Folder) return InstallationCheck::Missing;
  if (IsSameFolder(target, FolderInfo(ownFolder))) return InstallationCheck::OwnFolder;
  if (!IsFile(JoinPath(folder, ProgramFileName))) return InstallationCheck::NotInstallation;
  return InstallationCheck::Ready;
}

UpdateOutcome CopyUpdateFiles(const std::string& sourceFolder, const std::string& installation,
                              const std::function<void(const std::string& source)>& showFile) {
  // Every source is read before the first target is touched, and every
  // copy is written whole beside its target before the first one is
  // renamed into place, so that a missing source, a target that cannot be
  // replaced or a full disk changes nothing.
  std::vector<HeapBytes> sources;
  for (const UpdateFile& file : UpdateFiles) {
    const std::string source = JoinPath(sourceFolder, file.name);
    if (!IsFile(source)) return {UpdateOutcome::Kind::MissingFile, source};
    sources.push_back(ReadWholeFile(source));
    if (!sources.back()) return {UpdateOutcome::Kind::CopyFailed, source};
  }
  std::vector<std::unique_ptr<SafeFileWriter>> copies;
  for (std::size_t i = 0; i < std::size(UpdateFiles); ++i) {
    showFile(JoinPath(sourceFolder, UpdateFiles[i].name));
    const std::string target = JoinPath(installation, UpdateFiles[i].name);
    if (!CanBeReplaced(target)) return {UpdateOutcome::Kind::CopyFailed, target};
    // The installation is another copy's program folder, not the updater's,
    // so no save there removes what an update cut short left; only an
    // update writes these two names there.
    RemoveLeftoverSaveFiles(target);
    copies.push_back(std::make_unique<SafeFileWriter>(target));
    if (!copies.back()->Write(sources[i].Data(), sources[i].Size()) || !copies.back()->Prepare(UpdateFiles[i].mode))
      return {UpdateOutcome::Kind::CopyFailed, target};
  }
  // Only the renames are left, and a rename refused now (a folder put at
  // the name meanwhile, a failing disk) cannot take back those made before
  // it: the outcome names what was replaced.
  for (std::size_t i = 0; i < std::size(UpdateFiles); ++i) {
    if (copies[i]->Commit()) continue;
    return {UpdateOutcome::Kind::CopyFailed, JoinPath(installation, UpdateFiles[i].name),
            i == 0 ? std::string() : JoinPath(installation, UpdateFiles[0].name)};
  }
  return {};
}
