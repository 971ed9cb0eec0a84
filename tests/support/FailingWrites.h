#pragma once
// Ways to make the program's next file write fail as it would on a user's
// machine: a folder where the file or its temporary file should be, or a
// file-size limit that fails the write like a full disk; and renames refused
// through the file system's seam.
//
// A save's temporary file has a random name; while a TemporaryFileBlocked
// lives, the names are fixed and a folder takes the one a save of the file
// would use, so that the save cannot make its temporary file.

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "core/FileUtils.h"
#include "core/platform/FileSystem.h"
#include "support/FileSizeLimit.h"

class TemporaryFileBlocked {
 public:
  explicit TemporaryFileBlocked(const std::string& path) : folder_(path + ".000000.tmp") {
    platform::SetUniquePartForTests("000000");
    std::filesystem::create_directory(folder_);
  }
  ~TemporaryFileBlocked() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    platform::SetUniquePartForTests({});
  }
  TemporaryFileBlocked(const TemporaryFileBlocked&) = delete;
  TemporaryFileBlocked& operator=(const TemporaryFileBlocked&) = delete;

 private:
  std::string folder_;
};

// Makes renames fail while it lives: `refuse` is shown both paths of each
// rename and returns the error number of one that must fail, or 0.
class RenamesRefused {
 public:
  explicit RenamesRefused(platform::RenameHook refuse) { platform::SetRenameHookForTests(std::move(refuse)); }
  ~RenamesRefused() { platform::SetRenameHookForTests({}); }
  RenamesRefused(const RenamesRefused&) = delete;
  RenamesRefused& operator=(const RenamesRefused&) = delete;
};

// A file that cannot be replaced: every rename onto it is refused. With
// `thenEverything`, every rename after the first refused one is refused
// too, as on a disk that turns read-only under the program: what a command
// wrote before cannot be taken back either.
class ReplaceRefused {
 public:
  ReplaceRefused(const std::string& path, bool thenEverything)
      : renames_([this, path, thenEverything](const std::string&, const std::string& to) {
          refusing_ = refusing_ || (thenEverything && to == path);
          return refusing_ || to == path ? EROFS : 0;
        }) {}

 private:
  bool refusing_ = false;
  RenamesRefused renames_;
};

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
// tests) fail in the given way while `action` runs; a folder in the file's
// place stays.
template <class Action>
void WithFailingWrite(FailingWrite way, const std::string& path, Action&& action) {
  switch (way) {
    case FailingWrite::FolderForFile:
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
      action();
      return;
    case FailingWrite::FolderForTemporaryFile: {
      const TemporaryFileBlocked blocked(path);
      action();
      return;
    }
    case FailingWrite::FileSizeLimit: {
      const FileSizeLimit limit(16);
      action();
      return;
    }
  }
}
