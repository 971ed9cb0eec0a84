#pragma once
// A picture of everything under a folder, to compare before and after.

#include <filesystem>
#include <map>
#include <string>

#include "support/TestFolder.h"
#include "support/ZipFixture.h"

// Every file, folder, link and FIFO under the root, by its path relative to
// the root (a folder's ends in '/'), with its content: a link's target,
// nothing for a folder, never read from a FIFO.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> snapshot;
  for (const std::string& relative : EverythingUnder(root)) {
    const std::string path = root + "/" + relative;
    if (fs::is_symlink(path)) snapshot[relative] = "link to " + fs::read_symlink(path).string();
    else if (fs::is_fifo(path)) snapshot[relative] = "FIFO";
    else if (relative.back() != '/') snapshot[relative] = ReadTextFile(path);
    else snapshot[relative] = "";
  }
  return snapshot;
}
