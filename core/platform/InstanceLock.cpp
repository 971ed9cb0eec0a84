#include "core/platform/InstanceLock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/platform/TextCodec.h"

namespace platform {
namespace {

constexpr char kLockName[] = "CITIZEN_CONTRACTS_MUTEX_NAME";

// Owned by the user, and nobody else may write to it.
bool IsUsersAlone(const struct stat& st) {
  return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// 0 for a private folder of the user's; ENOTDIR for a link or anything else
// in a folder's place, EPERM for someone else's folder or one that others
// may write to.
int CheckPrivateFolder(const std::string& folder) {
  struct stat st;
  if (::lstat(Cp1251ToUtf8(folder).c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return IsUsersAlone(st) ? 0 : EPERM;
}

// 0 for a plain file of the user's alone; EPERM for anything else.
int CheckLockFile(const FileHandle& file) {
  struct stat st;
  if (::fstat(file.Fd(), &st) != 0) return errno;
  return S_ISREG(st.st_mode) && IsUsersAlone(st) ? 0 : EPERM;
}

int MakeFolderForUser(const std::string& folder) {
  return ::mkdir(Cp1251ToUtf8(folder).c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Makes the folder, and the missing folders above it, for the user alone.
int MakePrivateFolder(const std::string& folder) {
  const int error = MakeFolderForUser(folder);
  const std::size_t slash = folder.rfind('/');
  if (error != ENOENT || slash == std::string::npos || slash == 0) return error;
  if (const int parentError = MakePrivateFolder(folder.substr(0, slash))) return parentError;
  return MakeFolderForUser(folder);
}

}  // namespace

std::string InstanceLockFolder() {
  // A runtime folder that is missing (a stale session setting), relative,
  // or not the user's alone is not trusted with the lock.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string folder = Utf8ToCp1251(runtime);
    if (CheckPrivateFolder(folder) == 0) return folder;
  }
  const std::string home = HomeFolder();
  return home.empty() ? home : home + "/.cache/Contracts";
}

std::string InstanceLockPath(const std::string& folder) { return folder + "/" + kLockName; }

InstanceLock::InstanceLock(const std::string& folder) : path_(InstanceLockPath(folder)), state_(TakeLock(folder)) {}

InstanceLock::State InstanceLock::TakeLock(const std::string& folder) {
  error_ = MakePrivateFolder(folder);
  if (error_ == 0) error_ = CheckPrivateFolder(folder);
  if (error_ != 0) return State::Failed;
  FileHandle file = OpenFile(path_, OpenMode::LockFile, &error_);
  if (!file.IsValid()) return State::Failed;
  error_ = CheckLockFile(file);
  if (error_ != 0) return State::Failed;
  if (::flock(file.Fd(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return State::HeldByAnotherCopy;
    error_ = errno;
    return State::Failed;
  }
  file_ = std::move(file);
  return State::Held;
}

std::string InstanceLock::FailureReason() const {
  return state_ == State::Failed ? Utf8ToCp1251(std::strerror(error_)) : std::string();
}

}  // namespace platform
