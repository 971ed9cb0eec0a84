#include "core/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "core/platform/TextCodec.h"

namespace platform {
namespace {

std::string SystemPath(const std::string& path) { return Cp1251ToUtf8(path); }

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}

EntryKind KindOf(unsigned char type) {
  switch (type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK: return EntryKind::Link;
    default: return EntryKind::Other;
  }
}

constexpr std::string_view kUniqueChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string uniquePartForTests;
RenameHook renameHookForTests;
LinkedHook linkedHookForTests;
ReadHook readHookForTests;
MountNumberWays mountNumberWaysForTests;

// The seam's error for this rename; 0 when it may go ahead.
int RenameRefusedForTests(const std::string& from, const std::string& to) {
  return renameHookForTests ? renameHookForTests(from, to) : 0;
}

// The mount's number of the entry itself (never what a link leads to)
// from its file handle, which kernels give since long before their statx
// told the mount: it needs neither /proc nor a descriptor of its own.
// Nothing where the file system gives no handles.
std::optional<uint64_t> MountIdByHandle(int fd, const char* path, int flags) {
  if (!mountNumberWaysForTests.fileHandle) return std::nullopt;
  alignas(file_handle) unsigned char room[sizeof(file_handle) + MAX_HANDLE_SZ];
  auto* handle = reinterpret_cast<file_handle*>(room);
  handle->handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  if (::name_to_handle_at(fd, path, handle, &mountId, flags & AT_EMPTY_PATH) != 0) return std::nullopt;
  return static_cast<uint64_t>(mountId);
}

// The mount's number from the system's account of the open descriptor
// (/proc/self/fdinfo); nothing when it cannot be read.
std::optional<uint64_t> MountIdOfDescriptor(int fd) {
  if (!mountNumberWaysForTests.processAccount) return std::nullopt;
  const std::string account = "/proc/self/fdinfo/" + std::to_string(fd);
  FILE* file = std::fopen(account.c_str(), "re");
  if (!file) return std::nullopt;
  std::optional<uint64_t> id;
  unsigned long long number = 0;
  char line[256];
  while (!id && std::fgets(line, sizeof line, file))
    if (std::sscanf(line, "mnt_id: %llu", &number) == 1) id = number;
  std::fclose(file);
  return id;
}

// The same for the entry at the path, through a descriptor of its own.
std::optional<uint64_t> MountIdOfAccount(int fd, const char* path, int flags) {
  if ((flags & AT_EMPTY_PATH) != 0 && *path == '\0') return MountIdOfDescriptor(fd);
  const int entry = ::openat(fd, path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (entry < 0) return std::nullopt;
  const std::optional<uint64_t> id = MountIdOfDescriptor(entry);
  ::close(entry);
  return id;
}

// The mount of the entry at the path relative to the folder open at `fd`
// (with AT_EMPTY_PATH, of the open entry itself). A kernel whose statx
// tells no mount (before Linux 5.8), or has no statx, is asked in the
// older ways. Unknown when the entry cannot be looked at, or when no way
// tells its mount: the device alone cannot tell a bind mount from the
// folder it shows.
MountPlace MountPlaceAt(int fd, const char* path, int flags) {
  struct statx st {};
  if (mountNumberWaysForTests.statx && ::statx(fd, path, flags, STATX_MNT_ID, &st) == 0 &&
      (st.stx_mask & STATX_MNT_ID) != 0)
    return {static_cast<uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor)), st.stx_mnt_id, true};
  struct stat plain {};
  if (::fstatat(fd, path, &plain, flags) != 0) return {};
  std::optional<uint64_t> mountId = MountIdByHandle(fd, path, flags);
  if (!mountId) mountId = MountIdOfAccount(fd, path, flags);
  if (!mountId) return {};
  return {static_cast<uint64_t>(plain.st_dev), *mountId, true};
}

// Removes the entry of the open folder, and all in it when it is a folder
// itself: opened relative to its folder and never through a link, so that
// a link put in a folder's place meanwhile is removed, not followed. A
// folder on another mount (a file system or a bind mount put there) is
// never gone into: what it holds is not the folder's own, and it stays
// (EBUSY). The folder's entry named `last`, when given, goes only once all
// else in the folder is gone.
int RemoveEntryAt(int folderFd, const char* name, const std::string& last = {}) {
  if (::unlinkat(folderFd, name, 0) == 0 || errno == ENOENT) return 0;
  if (errno != EISDIR) return errno;
  const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  if (!IsOneMount(MountPlaceAt(folderFd, "", AT_EMPTY_PATH), MountPlaceAt(fd, "", AT_EMPTY_PATH))) {
    ::close(fd);
    return EBUSY;
  }
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  // Read whole before anything goes, so that no name is passed over.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  int firstError = 0;
  for (const std::string& inner : names)
    if (inner != last)
      if (const int error = RemoveEntryAt(fd, inner.c_str()); error != 0 && firstError == 0) firstError = error;
  if (firstError == 0 && !last.empty()) firstError = RemoveEntryAt(fd, last.c_str());
  ::closedir(dir);
  if (firstError != 0) return firstError;
  return ::unlinkat(folderFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

std::string RandomPart() {
  if (!uniquePartForTests.empty()) return uniquePartForTests;
  static std::mt19937_64 generator(std::random_device{}());
  static std::mutex lock;
  std::lock_guard guard(lock);
  std::uniform_int_distribution<std::size_t> pick(0, kUniqueChars.size() - 1);
  std::string part(UniquePartLength, ' ');
  for (char& c : part) c = kUniqueChars[pick(generator)];
  return part;
}

}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileHandle::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileHandle OpenFile(const std::string& path, OpenMode mode, int* error) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::LockFile: flags |= O_RDWR | O_CREAT | O_NOFOLLOW; break;
  }
  const mode_t createMode = mode == OpenMode::LockFile ? 0600 : 0666;
  int fd;
  do {
    fd = ::open(SystemPath(path).c_str(), flags, createMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && error) *error = errno;
  return FileHandle(fd);
}

FileHandle CreateNewFile(const std::string& path, mode_t mode, int* error) {
  int fd;
  do {
    fd = ::open(SystemPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && error) *error = errno;
  return FileHandle(fd);
}

FileHandle CreateUniqueFile(const std::string& prefix, const std::string& suffix, mode_t mode, std::string& path) {
  // Enough tries that only a folder that refuses new files fails.
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    path = prefix + RandomPart() + suffix;
    int error = 0;
    FileHandle file = CreateNewFile(path, mode, &error);
    if (file.IsValid() || error != EEXIST) return file;
  }
  return {};
}

void SetUniquePartForTests(const std::string& part) { uniquePartForTests = part; }

void SetRenameHookForTests(RenameHook hook) { renameHookForTests = std::move(hook); }

void SetNoReplaceFallbackForTests(LinkedHook hook) { linkedHookForTests = std::move(hook); }

void SetReadHookForTests(ReadHook hook) { readHookForTests = std::move(hook); }

bool IsUniquePart(std::string_view text) {
  return text.size() == UniquePartLength &&
         text.find_first_not_of(kUniqueChars) == std::string_view::npos;
}

std::size_t SystemNameLength(std::string_view name) { return SystemPath(std::string(name)).size(); }

int64_t RegularFileSize(const FileHandle& file) {
  struct stat st;
  if (!file.IsValid() || ::fstat(file.Fd(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

bool ReadAt(const FileHandle& file, int64_t offset, void* buffer, int64_t length) {
  if (readHookForTests) readHookForTests(offset, length);
  auto* out = static_cast<char*>(buffer);
  while (length > 0) {
    const ssize_t got = ::pread(file.Fd(), out, static_cast<size_t>(length), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += got;
    length -= got;
  }
  return true;
}

bool WriteAt(const FileHandle& file, int64_t offset, const void* buffer, int64_t length) {
  const auto* in = static_cast<const char*>(buffer);
  while (length > 0) {
    const ssize_t put = ::pwrite(file.Fd(), in, static_cast<size_t>(length), offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    in += put;
    offset += put;
    length -= put;
  }
  return true;
}

bool AppendAll(const FileHandle& file, const void* buffer, int64_t length) {
  const off_t end = ::lseek(file.Fd(), 0, SEEK_END);
  return end >= 0 && WriteAt(file, end, buffer, length);
}

bool SyncFile(const FileHandle& file) { return file.IsValid() && ::fsync(file.Fd()) == 0; }

bool SetFileMode(const FileHandle& file, mode_t mode) {
  return file.IsValid() && ::fchmod(file.Fd(), mode & 07777) == 0;
}

EntryInfo GetEntryInfo(const std::string& path) {
  struct stat st;
  if (::lstat(SystemPath(path).c_str(), &st) != 0) return {};
  return {KindOf(st.st_mode), st.st_size, st.st_mode,
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<uint64_t>(st.st_nlink), st.st_uid == ::geteuid()};
}

MountPlace GetMountPlace(const std::string& path) {
  return MountPlaceAt(AT_FDCWD, SystemPath(path).c_str(), AT_SYMLINK_NOFOLLOW);
}

bool IsOneMount(const MountPlace& one, const MountPlace& other) {
  return one.known && other.known && one.device == other.device && one.mountId == other.mountId;
}

void SetMountNumberWaysForTests(const MountNumberWays& ways) { mountNumberWaysForTests = ways; }

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  const std::string systemFolder = SystemPath(folder);
  DIR* dir = ::opendir(systemFolder.c_str());
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string systemName = entry->d_name;
    if (systemName == "." || systemName == "..") continue;
    bool lossless = false;
    std::string name = Utf8ToCp1251(systemName, &lossless);
    if (!lossless) continue;
    EntryKind kind = KindOf(entry->d_type);
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st;
      const std::string full = systemFolder + "/" + systemName;
      kind = ::lstat(full.c_str(), &st) == 0 ? KindOf(st.st_mode) : EntryKind::Other;
    }
    entries.push_back({std::move(name), kind});
  }
  ::closedir(dir);
  return entries;
}

int RemoveFile(const std::string& path) {
  return ::unlink(SystemPath(path).c_str()) == 0 ? 0 : errno;
}

int RenameEntry(const std::string& from, const std::string& to) {
  if (const int refused = RenameRefusedForTests(from, to)) return refused;
  return ::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0 ? 0 : errno;
}

int RenameEntryNoReplace(const std::string& from, const std::string& to) {
  if (const int refused = RenameRefusedForTests(from, to)) return refused;
  const std::string source = SystemPath(from), target = SystemPath(to);
  if (!linkedHookForTests) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
  // A file system without the flag: a second link fails just as safely
  // when the name is taken. Until the unlink, the entry has both names.
  if (::link(source.c_str(), target.c_str()) != 0) return errno;
  if (linkedHookForTests) linkedHookForTests(from, to);
  if (::unlink(source.c_str()) == 0) return 0;
  const int error = errno;
  ::unlink(target.c_str());
  return error;
}

bool MakeFolder(const std::string& path) {
  if (::mkdir(SystemPath(path).c_str(), 0777) == 0) return true;
  return GetEntryInfo(path).kind == EntryKind::Folder;
}

int CreateNewFolder(const std::string& path) {
  return ::mkdir(SystemPath(path).c_str(), 0777) == 0 ? 0 : errno;
}

bool RemoveFolder(const std::string& path) { return ::rmdir(SystemPath(path).c_str()) == 0; }

int RemoveTree(const std::string& path, const std::string& last) {
  // From the folder that holds it, so that a mount at the path itself is
  // told from its folder's too.
  const std::string systemPath = SystemPath(path);
  const std::size_t slash = systemPath.rfind('/');
  const std::string holder = slash == std::string::npos ? "." : slash == 0 ? "/" : systemPath.substr(0, slash);
  const std::string name = slash == std::string::npos ? systemPath : systemPath.substr(slash + 1);
  // No name of its own: the folder it stands for is another's entry.
  if (name.empty() || name == "." || name == "..") return EINVAL;
  const int holderFd = ::open(holder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (holderFd < 0) return errno == ENOENT ? 0 : errno;
  const int error = RemoveEntryAt(holderFd, name.c_str(), SystemPath(last));
  ::close(holderFd);
  return error;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(SystemPath(folder.empty() ? std::string(".") : folder).c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool SetMode(const std::string& path, mode_t mode) {
  return ::chmod(SystemPath(path).c_str(), mode & 07777) == 0;
}

bool MayWriteInto(const std::string& path) {
  // AT_EACCESS: the rights the program runs with, as an open checks them.
  return ::faccessat(AT_FDCWD, SystemPath(path).c_str(), W_OK, AT_EACCESS) == 0;
}

bool SetModifiedTime(const std::string& path, int64_t modifiedNs) {
  const timespec times[2] = {{0, UTIME_OMIT},
                             {static_cast<time_t>(modifiedNs / 1000000000),
                              static_cast<long>(modifiedNs % 1000000000)}};
  return ::utimensat(AT_FDCWD, SystemPath(path).c_str(), times, 0) == 0;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return {};
  return Utf8ToCp1251(std::string(buffer, static_cast<size_t>(length)));
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return Utf8ToCp1251(home);
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? Utf8ToCp1251(entry->pw_dir) : std::string();
}

}  // namespace platform
