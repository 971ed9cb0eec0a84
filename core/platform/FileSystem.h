#pragma once
// The operating system's file calls. Paths come in as Windows-1251 text, like
// every text of the program, and are converted to UTF-8 here, at the call.
// Results report the system's error number (errno) instead of throwing.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Move-only owner of an open file descriptor; closes it when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }

  bool IsValid() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  void Close();

 private:
  int fd_ = -1;
};

// LockFile opens the file for reading and writing, creating it (for the
// user alone) when missing, never through a symbolic link and never
// shortening it.
enum class OpenMode { Read, ReadWrite, LockFile };

// `error` receives errno when the open fails.
FileHandle OpenFile(const std::string& path, OpenMode mode, int* error = nullptr);
// Creates a file for writing that must not exist yet (not even as a
// symbolic link, which is never followed), with the permissions `mode`
// less the umask. `error` receives errno when the create fails.
FileHandle CreateNewFile(const std::string& path, mode_t mode, int* error = nullptr);
// Creates a new file as CreateNewFile does, named `prefix`, six random
// letters and digits, then `suffix`: another name is tried while one is
// taken. `path` receives the name; an invalid handle when none can be made.
FileHandle CreateUniqueFile(const std::string& prefix, const std::string& suffix, mode_t mode, std::string& path);
// The length of the random part of CreateUniqueFile's names, and whether
// a text could be one.
constexpr std::size_t UniquePartLength = 6;
bool IsUniquePart(std::string_view text);
// Test seam: the part every unique name gets from now on (letters and
// digits, UniquePartLength of them), so that a test can put something in
// the way; empty restores random parts.
void SetUniquePartForTests(const std::string& part);

// The longest name an entry may have, in the bytes the system takes it in.
constexpr std::size_t NameMax = 255;
// The bytes the (Windows-1251) name takes on disk, in UTF-8: a Cyrillic
// letter takes two, some signs ('№', '€', quotes, dashes) three.
std::size_t SystemNameLength(std::string_view name);

// Size of an open regular file; -1 for anything else (a folder, a device).
int64_t RegularFileSize(const FileHandle& file);

bool ReadAt(const FileHandle& file, int64_t offset, void* buffer, int64_t length);
// Test seam: called with the offset and length of every ReadAt before it
// reads, on the thread that reads (several at once when a file is read in
// pieces). An empty function takes the seam away.
using ReadHook = std::function<void(int64_t offset, int64_t length)>;
void SetReadHookForTests(ReadHook hook);
bool WriteAt(const FileHandle& file, int64_t offset, const void* buffer, int64_t length);
bool AppendAll(const FileHandle& file, const void* buffer, int64_t length);
bool SyncFile(const FileHandle& file);
// Sets the permissions of the open file itself, whatever path leads to it.
bool SetFileMode(const FileHandle& file, mode_t mode);

enum class EntryKind { None, File, Folder, Link, Other };

struct EntryInfo {
  EntryKind kind = EntryKind::None;
  int64_t size = 0;
  mode_t mode = 0;
  int64_t modifiedNs = 0;  // last write, nanoseconds since the epoch
  // Together they name the file itself, whatever path leads to it.
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t links = 0;        // the names the file has
  bool ownedByUser = false;  // owned by the user the program runs as
};

// Describes the entry itself: a symbolic link is reported as a link.
EntryInfo GetEntryInfo(const std::string& path);
// The file system and mount that the entry itself (never what a link
// leads to) lies on, as the system numbers them now. Two mounts of one
// file system (a bind mount) share its device number but not the mount's,
// and a rename or a link never crosses from one to the other.
struct MountPlace {
  uint64_t device = 0;
  uint64_t mountId = 0;
  // False when the entry could not be looked at, or when the system told
  // its device but in no way its mount.
  bool known = false;
};
MountPlace GetMountPlace(const std::string& path);
// Whether both are known and one mount: the same device and mount. An
// unknown place is never the same mount as any.
bool IsOneMount(const MountPlace& one, const MountPlace& other);
// Test seam: the ways of telling an entry's mount that the system is taken
// to give from now on: statx's mount number (since Linux 5.8), the file
// handle's (where the file system gives handles) and the descriptor's
// account in /proc (where /proc is mounted). All of them by default.
struct MountNumberWays {
  bool statx = true;
  bool fileHandle = true;
  bool processAccount = true;
};
void SetMountNumberWaysForTests(const MountNumberWays& ways);

struct FolderEntry {
  std::string name;  // Windows-1251
  EntryKind kind;
};

// The folder's entries without "." and ".."; a name with no Windows-1251
// form is left out, since the program could not name it back.
std::vector<FolderEntry> ListFolder(const std::string& folder);

int RemoveFile(const std::string& path);                        // 0 or errno
int RenameEntry(const std::string& from, const std::string& to);  // 0 or errno
// Renames only when nothing has the new name (EEXIST otherwise); 0 or errno.
int RenameEntryNoReplace(const std::string& from, const std::string& to);
// Test seam: called with both paths before every RenameEntry and
// RenameEntryNoReplace; a result other than 0 fails that rename with this
// error number, without renaming. An empty function takes the seam away.
using RenameHook = std::function<int(const std::string& from, const std::string& to)>;
void SetRenameHookForTests(RenameHook hook);
// Test seam: while a hook is set, RenameEntryNoReplace renames as it must
// where the file system refuses the no-replace rename (NFS, some FUSE file
// systems): by a link to the new name, then an unlink of the old one,
// calling the hook between the two with both paths. An empty function
// takes the seam away.
using LinkedHook = std::function<void(const std::string& from, const std::string& to)>;
void SetNoReplaceFallbackForTests(LinkedHook hook);
bool MakeFolder(const std::string& path);  // true when the folder exists afterwards
// 0 when this call created the folder, else errno (EEXIST when anything
// already has the name).
int CreateNewFolder(const std::string& path);
// Removes the folder when it is empty; never a link to one, nor anything in one.
bool RemoveFolder(const std::string& path);
// Removes the entry at the path and, when it is a folder itself (never a
// link to one), everything in it, whatever the names, following no link on
// the way: a link is removed, never what it leads to. A folder that lies on
// another mount than the folder holding it (the path itself included) is
// never gone into, and stays with what it holds (EBUSY). 0 when the entry is
// gone (also when there was none), else errno of the first that stays.
// The folder's entry named `last`, when given, goes only once everything
// else in the folder is gone, and stays with the folder when anything does.
// A path that ends in "/", "." or ".." names no entry of its own: EINVAL.
int RemoveTree(const std::string& path, const std::string& last = {});
bool SyncFolder(const std::string& folder);
bool SetMode(const std::string& path, mode_t mode);
// Whether the user the program runs as may write into the file, as an open
// for writing would find (its mode, its owner, the user's privileges).
bool MayWriteInto(const std::string& path);
bool SetModifiedTime(const std::string& path, int64_t modifiedNs);

std::string ExecutablePath();  // the running program's file
std::string HomeFolder();

}  // namespace platform
