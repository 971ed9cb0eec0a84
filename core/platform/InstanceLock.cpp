#include "core/platform/InstanceLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "core/platform/TextCodec.h"

namespace platform {
namespace {
constexpr char kLockName[] = "CITIZEN_CONTRACTS_MUTEX_NAME";
}

std::string InstanceLockFolder() {
  // A runtime folder that does not exist (a stale session setting) must not
  // make every start look like a second copy.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    const std::string folder = Utf8ToCp1251(runtime);
    if (GetEntryInfo(folder).kind == EntryKind::Folder) return folder;
  }
  return "/tmp";
}

std::string InstanceLockPath(const std::string& folder) {
  std::string path = folder + "/" + kLockName;
  if (folder == "/tmp") path += "-" + std::to_string(::getuid());
  return path;
}

InstanceLock::InstanceLock(const std::string& folder) {
  // The file may lie in /tmp, where anyone can leave a name: it is never
  // opened through a link nor shortened, so the lock cannot write anywhere.
  FileHandle file = OpenFile(InstanceLockPath(folder), OpenMode::LockFile);
  if (file.IsValid() && ::flock(file.Fd(), LOCK_EX | LOCK_NB) == 0) file_ = std::move(file);
}

}  // namespace platform
