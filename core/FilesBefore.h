#pragma once
// Files that a command changes beside its tables (a contract's document
// that the contract dialog's print writes, writes over or supersedes, or
// moves to the contract's new name), as they were before the command.
//
// Each change is noted before it is made; a file that is to be written over
// or removed is first copied whole beside itself, as <file>.<n>.kept. Once
// the command's tables are stored the changes stay and the copies go
// (Keep). When the command is given up (its dialog cancelled, its tables
// not stored) every change is undone, the last first (TakeBack), so that
// the files are as they were. A copy stays until its file holds it again:
// nothing is lost, also when the program ends in between.

#include <string>
#include <vector>

class FilesBefore {
 public:
  FilesBefore() = default;
  FilesBefore(FilesBefore&&) = default;
  FilesBefore& operator=(FilesBefore&&) = default;
  FilesBefore(const FilesBefore&) = delete;
  FilesBefore& operator=(const FilesBefore&) = delete;

  // Before a file is written at the path, or the file there removed: the
  // first time, what has the name is copied aside, or noted as nothing (a
  // file written there then goes again). A file the command itself put
  // there is not copied. False, nothing noted, when the copy cannot be
  // made (what has the name is no file that can be read, or the copy
  // cannot be written).
  bool NoteReplace(const std::string& path);
  // The file was renamed from one name to another that nothing had.
  void NoteMove(const std::string& from, const std::string& to);

  // Undoes every change, the last first: a moved file goes back to its
  // name, a file written where there was none is removed, one written over
  // or removed gets its copy back. False at the first change that cannot
  // be undone (its path in `failedPath`): that change and those before it
  // stay noted, with their copies.
  bool TakeBack(std::string* failedPath = nullptr);
  // The changes stay: the copies are removed, and nothing is noted any
  // more.
  void Keep();

  // A file that keeps a change still noted (after a TakeBack that failed):
  // its path (a moved file's new name), the copy of what the path held
  // before (empty when it held nothing), and a moved file's former name
  // (empty for any other change).
  struct ChangedFile {
    std::string path;
    std::string copy;
    std::string former;
  };
  // Those files, in the order of their changes.
  std::vector<ChangedFile> ChangedFiles() const;

 private:
  struct Change {
    std::string path;     // written or removed; for a move, the former name
    std::string copy;     // what the path held; empty when it held nothing
    std::string movedTo;  // a move's new name; empty for any other change
  };

  bool Noted(const std::string& path) const;
  static bool Undo(const Change& change);

  std::vector<Change> changes_;
};
