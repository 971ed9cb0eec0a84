#pragma once
// Ways to make the program's next file write fail as it would on a user's
// machine: a folder where the file or its temporary file should be, or a
// file-size limit that fails the write like a full disk.

#include <filesystem>
#include <string>

#include "core/FileUtils.h"
#include "support/FileSizeLimit.h"

enum class FailingWrite { FolderForFile, FolderForTemporaryFile, FileSizeLimit };

inline const char* FailingWriteName(FailingWrite way) {
  switch (way) {
    case FailingWrite::FolderForFile: return "a folder in place of the file";
    case FailingWrite::FolderForTemporaryFile: return "a folder in place of the temporary file";
    case FailingWrite::FileSizeLimit: return "a file-size limit";
  }
  return "";
}

// Makes the writes of the file (a Windows-1251 path that is plain ASCII in
// tests) fail in the given way while `action` runs; the folders stay.
template <class Action>
void WithFailingWrite(FailingWrite way, const std::string& path, Action&& action) {
  switch (way) {
    case FailingWrite::FolderForFile:
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
      action();
      return;
    case FailingWrite::FolderForTemporaryFile:
      std::filesystem::create_directory(BuildTempPath(path));
      action();
      return;
    case FailingWrite::FileSizeLimit: {
      const FileSizeLimit limit(16);
      action();
      return;
    }
  }
}
