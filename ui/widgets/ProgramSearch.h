#pragma once
// The searches behind the "find it for me" buttons of the settings and the
// editor locator: the HTML editor among the program folders or on whole
// volumes, and the sibling product's program on the volumes. Folder trees
// are walked depth first in listing order, one file system at a time (a
// mount point met on the way is not entered), never through a symbolic
// link, leaving out names that begin with '.'. Paths are Windows-1251.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A word processor that opens HTML documents, by its program names in the
// order they are preferred.
inline constexpr std::array<std::string_view, 2> HtmlEditorNames = {"lowriter", "soffice"};
// The sibling product's program; its data file has the same name with the
// extension "dat".
inline constexpr std::string_view SiblingProgramName = "Movra.exe";

// Calls `visit` with the folder, then with each sub-folder in the walk's
// order, until `visit` returns true; the result says whether it did.
bool WalkFolderTree(const std::string& folder, const std::function<bool(const std::string&)>& visit);

// The first folder of the tree holding one of the names (the earlier name
// first within a folder): true with the file's path, else false and empty.
bool FindProgramInTree(const std::string& folder, std::span<const std::string_view> names, std::string& found);

// The first folder of the tree holding the file together with the same
// name with the extension "dat": true with the path of that .dat file,
// else false and an empty path.
bool FindSiblingProgramFile(const std::string& folder, const std::string& fileName, std::string& outPath);

// Where the searches look.
struct SearchPlaces {
  // The folders where programs are installed: those of PATH, then
  // /usr/bin, /usr/local/bin, /usr/lib/libreoffice/program and /opt.
  std::vector<std::string> programFolders;
  // The folders of the fixed volumes (the system's own stands for the
  // user's home folder).
  std::vector<std::string> fixedVolumes;
};

// The program folders for a PATH value: its absolute folders in order, then
// the usual places; each folder once.
std::vector<std::string> ProgramFolders(std::string_view pathVariable);
// This system's places, or the ones a test set.
SearchPlaces GetSearchPlaces();
// Test seam: the places every search uses; nullopt gives the system's back.
void SetSearchPlacesForTests(std::optional<SearchPlaces> places);

// The HTML editor in the program folders and their sub-folders.
bool FindHtmlEditorInProgramFolders(std::string& found);
// The same, and when that finds none, on the whole of each fixed volume.
bool FindHtmlEditorEverywhere(std::string& found);
// The folder of the sibling product's data: the folder of the first pair of
// its program and data files on the fixed volumes, volume by volume.
bool FindSiblingFolder(std::string& folder);
