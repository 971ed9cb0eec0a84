#include "core/FilesBefore.h"

#include "core/FileUtils.h"

namespace {

// The first of <path>.1.kept, <path>.2.kept, ... that nothing has; empty
// when every one is taken.
std::string FreeCopyName(const std::string& path) {
  constexpr int kNames = 100;
  for (int number = 1; number <= kNames; ++number) {
    std::string name = path + "." + std::to_string(number) + ".kept";
    if (!FileExists(name)) return name;
  }
  return {};
}

// The copy's bytes at the path again, through the safe write of a user's
// file; then the copy goes. A file that holds them still (its write was
// refused) is left as it is.
bool PutCopyBack(const std::string& copy, const std::string& path) {
  const HeapBytes bytes = ReadWholeFile(copy);
  if (!bytes) return false;
  const HeapBytes now = ReadWholeFile(path);
  const bool unchanged = now && now.Bytes() == bytes.Bytes();
  if (!unchanged && !SafeWriteUserFile(path, bytes.Data(), bytes.Size())) return false;
  DeleteFileRetry(copy);
  return true;
}

}  // namespace

bool FilesBefore::NoteReplace(const std::string& path) {
  if (Noted(path)) return true;
  Change change{.path = path};
  if (FileExists(path)) {
    change.copy = FreeCopyName(path);
    if (change.copy.empty() || CopyFileNoReplace(path, change.copy) != FileResult::Done) return false;
  }
  changes_.push_back(std::move(change));
  return true;
}

void FilesBefore::NoteMove(const std::string& from, const std::string& to) {
  changes_.push_back({.path = from, .movedTo = to});
}

bool FilesBefore::TakeBack(std::string* failedPath) {
  while (!changes_.empty()) {
    const Change& change = changes_.back();
    if (!Undo(change)) {
      if (failedPath) *failedPath = change.path;
      return false;
    }
    changes_.pop_back();
  }
  return true;
}

void FilesBefore::Keep() {
  for (const Change& change : changes_)
    if (!change.copy.empty()) DeleteFileRetry(change.copy);
  changes_.clear();
}

std::vector<FilesBefore::ChangedFile> FilesBefore::ChangedFiles() const {
  std::vector<ChangedFile> files;
  for (const Change& change : changes_)
    files.push_back(change.movedTo.empty() ? ChangedFile{change.path, change.copy, {}}
                                           : ChangedFile{change.movedTo, change.copy, change.path});
  return files;
}

// A path the command wrote or moved a file to holds the command's own file.
bool FilesBefore::Noted(const std::string& path) const {
  for (const Change& change : changes_)
    if ((change.movedTo.empty() && change.path == path) || change.movedTo == path) return true;
  return false;
}

bool FilesBefore::Undo(const Change& change) {
  if (!change.movedTo.empty()) return MoveFileNoReplace(change.movedTo, change.path) != 0;
  if (change.copy.empty()) return DeleteFileRetry(change.path) != 0;
  return PutCopyBack(change.copy, change.path);
}
