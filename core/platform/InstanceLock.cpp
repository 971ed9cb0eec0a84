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
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? Utf8ToCp1251(runtime) : std::string("/tmp");
}

std::string InstanceLockPath(const std::string& folder) {
  std::string path = folder + "/" + kLockName;
  if (folder == "/tmp") path += "-" + std::to_string(::getuid());
  return path;
}

InstanceLock::InstanceLock(const std::string& folder) {
  // The file carries nothing but the lock, so truncating it is harmless.
  FileHandle file = OpenFile(InstanceLockPath(folder), OpenMode::CreateTruncate);
  if (file.IsValid() && ::flock(file.Fd(), LOCK_EX | LOCK_NB) == 0) file_ = std::move(file);
}

}  // namespace platform
