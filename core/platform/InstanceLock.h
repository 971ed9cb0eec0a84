#pragma once
// The single-instance lock of the main program: an exclusive flock on a file
// named "CITIZEN_CONTRACTS_MUTEX_NAME" in a private folder of the user's, one
// that nobody else may write to, so that no other user can take the name
// first or hold the lock. The system drops the lock when the holder ends,
// however it ends.

#include <string>

#include "core/platform/FileSystem.h"

namespace platform {

// $XDG_RUNTIME_DIR when it names a private folder of the user's (a folder,
// not a link, owned by the user, that nobody else may write to); else
// <home>/.cache/Contracts. Windows-1251; empty when the home folder is not
// known.
std::string InstanceLockFolder();

// The lock file's path in a folder.
std::string InstanceLockPath(const std::string& folder);

class InstanceLock {
 public:
  // Makes the folder for the user alone when it is missing, checks that it
  // is a private folder of the user's and that the lock file in it is a
  // plain file of the user's (never opened through a link, never
  // shortened), and tries to take the lock.
  explicit InstanceLock(const std::string& folder = InstanceLockFolder());

  bool Held() const { return state_ == State::Held; }
  // Another copy of the program holds the lock.
  bool HeldByAnotherCopy() const { return state_ == State::HeldByAnotherCopy; }
  // The lock file's path.
  const std::string& Path() const { return path_; }
  // Why the lock could not be tried, in the system's words (Windows-1251);
  // empty when it was held or is held by another copy.
  std::string FailureReason() const;

 private:
  enum class State { Held, HeldByAnotherCopy, Failed };
  // Failed leaves the system's error number in error_.
  State TakeLock(const std::string& folder);

  std::string path_;
  FileHandle file_;
  int error_ = 0;
  State state_;
};

}  // namespace platform
