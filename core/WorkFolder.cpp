#include "core/WorkFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <utility>

#include "core/FileUtils.h"

using platform::EntryKind;
using platform::FolderEntry;

namespace {

constexpr std::string_view kWorkFolderPrefix = "Temp";
// A plain file, empty: only the program makes one of this name in a
// folder Temp<n>.
constexpr char kMarkName[] = "Contracts.mark";

// n for a name Temp<n> as CreateWorkFolder writes it (n from 1, no sign,
// no leading zero); 0 for any other name, such as Temp01.
int WorkFolderNumber(std::string_view name) {
  if (!name.starts_with(kWorkFolderPrefix)) return 0;
  const std::string_view digits = name.substr(kWorkFolderPrefix.size());
  if (digits.empty() || digits[0] < '1' || digits[0] > '9') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The mark goes in first and reaches the disk before anything else does,
// so that whatever a run leaves in the folder is known as the program's.
bool WriteMark(const std::string& folder) {
  const platform::FileHandle mark = platform::CreateNewFile(JoinPath(folder, kMarkName), 0600);
  if (!mark.IsValid()) return false;
  platform::SyncFolder(folder);
  return true;
}

platform::MountPlace ProgramFolderMount() { return platform::GetMountPlace(JoinPath(GetProgramDir(), ".")); }

}  // namespace

bool WorkFoldersCanBeTold() { return ProgramFolderMount().known; }

std::string CreateWorkFolder() {
  if (!WorkFoldersCanBeTold()) return {};
  for (int n = 1;; ++n) {
    std::string folder = JoinPath(GetProgramDir(), std::string(kWorkFolderPrefix) + std::to_string(n));
    const int error = platform::CreateNewFolder(folder);
    if (error == EEXIST) continue;
    if (error != 0) return {};
    if (WriteMark(folder)) return folder;
    platform::RemoveFolder(folder);
    return {};
  }
}

bool IsWorkFolderName(std::string_view name) { return WorkFolderNumber(name) > 0; }

namespace {

// The folders of the program folder named Temp<n> (folders themselves,
// never links to one) whose mount `keep` takes, the latest first.
std::vector<std::string> NumberedFolders(const std::function<bool(const platform::MountPlace&)>& keep) {
  std::vector<std::pair<int, std::string>> numbered;
  for (const FolderEntry& entry : platform::ListFolder(GetProgramDir())) {
    const int number = WorkFolderNumber(entry.name);
    if (number == 0 || entry.kind != EntryKind::Folder) continue;
    std::string folder = JoinPath(GetProgramDir(), entry.name);
    if (keep(platform::GetMountPlace(folder))) numbered.emplace_back(number, std::move(folder));
  }
  std::sort(numbered.rbegin(), numbered.rend());
  std::vector<std::string> folders;
  for (auto& [number, folder] : numbered) folders.push_back(std::move(folder));
  return folders;
}

}  // namespace

std::vector<std::string> ListWorkFolders() {
  const platform::MountPlace programMount = ProgramFolderMount();
  return NumberedFolders([&](const platform::MountPlace& place) { return platform::IsOneMount(place, programMount); });
}

std::vector<std::string> ListUntoldWorkFolders() {
  return NumberedFolders([](const platform::MountPlace& place) { return !place.known; });
}

bool IsMarkedWorkFolder(const std::string& folder) {
  return platform::GetEntryInfo(JoinPath(folder, kMarkName)).kind == EntryKind::File;
}

void RemoveWorkFolder(const std::string& folder) {
  if (platform::GetEntryInfo(folder).kind == EntryKind::Folder) {
    const std::vector<FolderEntry> entries = platform::ListFolder(folder);
    for (const bool folders : {true, false}) {
      bool left = false;
      for (const FolderEntry& entry : entries)
        if ((entry.kind == EntryKind::Folder) == folders && entry.name != kMarkName)
          left = platform::RemoveTree(JoinPath(folder, entry.name)) != 0 || left;
      // The files, the journal among them, wait for the folders.
      if (left) return;
    }
  }
  platform::RemoveTree(folder, kMarkName);
}
