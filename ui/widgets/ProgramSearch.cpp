/*
 * Finds the HTML editor and the sibling product's data folder by walking folder trees.
 * WalkFolderTree records the file system of the start folder, and WalkOneFileSystem visits folders
 * depth first, skipping hidden names, entries that are not folders and sub-folders on another
 * device. Each visit callback ends the whole walk by returning true. The searches run this walk
 * over the folders GetSearchPlaces gives, which come from PATH and the fixed volumes unless a test
 * has set placesForTests.
 */
#include "ui/widgets/ProgramSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/FileUtils.h"
#include "core/platform/TextCodec.h"
#include "core/platform/Volumes.h"

namespace {

// Set by SetSearchPlacesForTests; while it holds a value, GetSearchPlaces returns it and reads
// neither PATH nor the volumes.
std::optional<SearchPlaces> placesForTests;

// The file system that holds the folder itself: "folder/." names the folder
// even when the folder's own path is a symbolic link to it.
uint64_t FileSystemOf(const std::string& folder) { return platform::GetEntryInfo(JoinPath(folder, ".")).device; }

bool WalkOneFileSystem(const std::string& folder, uint64_t fileSystem,
                       const std::function<bool(const std::string&)>& visit) {
  // The folder itself is visited before any of its sub-folders, so a match in a parent wins over
  // one deeper down.
  if (visit(folder)) return true;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
    if (IsHiddenName(entry.name) || entry.kind != platform::EntryKind::Folder) continue;
    const std::string subFolder = JoinPath(folder, entry.name);
    if (platform::GetEntryInfo(subFolder).device != fileSystem) continue;  // another volume is mounted here
    if (WalkOneFileSystem(subFolder, fileSystem, visit)) return true;
  }
  return false;
}

bool FindProgramInFolders(const std::vector<std::string>& folders, std::string& found) {
  for (const std::string& folder : folders)
    if (FindProgramInTree(folder, HtmlEditorNames, found)) return true;
  return false;
}

// Trailing slashes are dropped before the comparison, so "/usr/bin/" and "/usr/bin" count as one
// folder; a lone "/" is kept as it is.
void AddFolderOnce(std::vector<std::string>& folders, std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
}

std::vector<std::string> FixedVolumeFolders() {
  std::vector<std::string> folders;
  for (const platform::Volume& volume : platform::ListVolumes())
    if (volume.kind == platform::VolumeKind::Fixed) folders.push_back(volume.folder);
  return folders;
}

}  // namespace

bool WalkFolderTree(const std::string& folder, const std::function<bool(const std::string&)>& visit) {
  return WalkOneFileSystem(folder, FileSystemOf(folder), visit);
}

bool FindProgramInTree(const std::string& folder, std::span<const std::string_view> names, std::string& found) {
  found.clear();
  return WalkFolderTree(folder, [&](const std::string& candidateFolder) {
    for (const std::string_view name : names) {
      std::string path = JoinPath(candidateFolder, name);
      if (FileExists(path)) {
        found = std::move(path);
        return true;
      }
    }
    return false;
  });
}

bool FindSiblingProgramFile(const std::string& folder, const std::string& fileName, std::string& outPath) {
  outPath.clear();
  return WalkFolderTree(folder, [&](const std::string& candidateFolder) {
    std::string path = JoinPath(candidateFolder, fileName);
    if (!FileExists(path)) return false;
    // The program's path is turned into the .dat path in place; a folder holding only one of the
    // two files does not end the walk.
    SetFileExtension(path, "dat");
    if (!FileExists(path)) return false;
    outPath = std::move(path);
    return true;
  });
}

std::vector<std::string> ProgramFolders(std::string_view pathVariable) {
  std::vector<std::string> folders;
  while (!pathVariable.empty()) {
    const std::size_t colon = pathVariable.find(':');
    const std::string_view entry = pathVariable.substr(0, colon);
    // Without a colon, the whole rest is the last entry. An empty entry between two colons gives
    // an empty folder, which fails the starts_with check below.
    pathVariable = colon == std::string_view::npos ? std::string_view() : pathVariable.substr(colon + 1);
    bool lossless = false;
    // An entry that cannot be converted to Windows-1251 without loss is left out, since every path
    // here is kept in that encoding.
    std::string folder = platform::Utf8ToCp1251(entry, &lossless);
    // A relative entry would search wherever the program was started from.
    if (lossless && folder.starts_with('/')) AddFolderOnce(folders, std::move(folder));
  }
  // The usual places come after PATH's folders and are added only when PATH does not already name
  // them.
  for (const char* usual : {"/usr/bin", "/usr/local/bin", "/usr/lib/libreoffice/program", "/opt"})
    AddFolderOnce(folders, usual);
  return folders;
}

SearchPlaces GetSearchPlaces() {
  if (placesForTests) return *placesForTests;
  // An unset PATH counts as empty, which leaves only the usual places.
  const char* path = std::getenv("PATH");
  return {ProgramFolders(path != nullptr ? path : ""), FixedVolumeFolders()};
}

void SetSearchPlacesForTests(std::optional<SearchPlaces> places) { placesForTests = std::move(places); }

bool FindHtmlEditorInProgramFolders(std::string& found) {
  return FindProgramInFolders(GetSearchPlaces().programFolders, found);
}

bool FindHtmlEditorEverywhere(std::string& found) {
  const SearchPlaces places = GetSearchPlaces();
  // The volumes are walked only when no program folder holds an editor; a failed search leaves
  // found empty.
  return FindProgramInFolders(places.programFolders, found) || FindProgramInFolders(places.fixedVolumes, found);
}

bool FindSiblingFolder(std::string& folder) {
  folder.clear();
  std::string dataFile;
  for (const std::string& volume : GetSearchPlaces().fixedVolumes) {
    if (!FindSiblingProgramFile(volume, std::string(SiblingProgramName), dataFile)) continue;
    // One character before the name, the separator, is dropped: for "/data/app/x.dat" with the
    // name at index 10 the folder is "/data/app"; a name at index 1, as in "/x.dat", keeps "/".
    const std::size_t nameStart = FindFileNameStart(dataFile);
    folder = dataFile.substr(0, nameStart > 1 ? nameStart - 1 : nameStart);
    return true;
  }
  return false;
}
