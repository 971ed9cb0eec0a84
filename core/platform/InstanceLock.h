#pragma once
// The single-instance lock of the main program: an exclusive flock on a file
// named "CITIZEN_CONTRACTS_MUTEX_NAME". The system drops it when the holder
// ends, however it ends.

#include <string>

#include "core/platform/FileSystem.h"

namespace platform {

// $XDG_RUNTIME_DIR when it names an existing folder, else /tmp; Windows-1251.
std::string InstanceLockFolder();

// The lock file's path in a folder; under /tmp the user id goes into the
// name so that two users of one machine do not lock each other out.
std::string InstanceLockPath(const std::string& folder);

class InstanceLock {
 public:
  // Tries to take the lock in the folder; Held() tells whether it did.
  explicit InstanceLock(const std::string& folder = InstanceLockFolder());
  bool Held() const { return file_.IsValid(); }

 private:
  FileHandle file_;
};

}  // namespace platform
