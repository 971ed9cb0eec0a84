#pragma once
// Paths that name a table's file in the Data folder, for the outputs the
// user names, which must never take such a file's place.

#include <filesystem>
#include <string>
#include <vector>

#include "core/DataPaths.h"
#include "core/TableStore.h"
#include "support/TestFolder.h"

struct PathOfAFile {
  std::string name;
  std::string path;
  std::string file;  // the file the path names
};

// The present table's file as a path of its own and through `link`, a link
// made to the Data folder, and the absent table's file, removed first.
inline std::vector<PathOfAFile> TableFilePaths(int present, int absent, const std::string& link) {
  namespace fs = std::filesystem;
  const std::string file = DataTablePath(present);
  const std::string name = fs::path(file).filename().string();
  if (!fs::exists(file)) WriteTextFile(file, "the table\r\n");
  fs::remove(DataTablePath(absent));
  fs::create_directory_symlink(DataFolder, link);
  return {
      {name, file, file},
      {fs::path(DataTablePath(absent)).filename().string() + ", not there", DataTablePath(absent),
       DataTablePath(absent)},
      {name + " through a link to Data", link + "/" + name, file},
  };
}

// Whether a file is there, and its bytes.
struct FileState {
  bool there = false;
  std::string bytes;

  static FileState Of(const std::string& path) {
    const bool there = std::filesystem::exists(path);
    return {there, there ? ReadTextFile(path) : std::string()};
  }
  bool operator==(const FileState&) const = default;
};
