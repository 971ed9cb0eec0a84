#include "core/InfoZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "core/FileUtils.h"
#include "core/platform/TextCodec.h"

namespace {

struct ArchiveDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscarder>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// How much of a file is read at a time, into an archive or out of one.
constexpr int64_t kPieceBytes = int64_t{1} << 16;

// The DOS attribute bit that marks a folder.
constexpr zip_uint32_t kDosFolderAttribute = 0x10;

// ---- Sources that libzip reads and writes through the platform layer

zip_int64_t Fail(zip_error_t& error, int zipError, int systemError = 0) {
  zip_error_set(&error, zipError, systemError);
  return -1;
}

// A source over a state object whose Handle answers libzip's commands; the
// source owns the state and deletes it when libzip frees the source.
template <class State>
zip_source_t* MakeSource(std::unique_ptr<State> state) {
  auto call = [](void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) -> zip_int64_t {
    auto* owner = static_cast<State*>(self);
    if (command != ZIP_SOURCE_FREE) return owner->Handle(data, length, command);
    delete owner;
    return 0;
  };
  zip_source_t* source = zip_source_function_create(call, state.get(), nullptr);
  if (source) state.release();
  return source;
}

// What every source answers alike: its errors and its reading position.
class SourceBase {
 public:
  SourceBase() { zip_error_init(&error_); }
  ~SourceBase() { zip_error_fini(&error_); }
  SourceBase(const SourceBase&) = delete;
  SourceBase& operator=(const SourceBase&) = delete;

 protected:
  // The commands of reading that do not depend on the data; nullopt for
  // any other.
  std::optional<zip_int64_t> HandleCommon(void* data, zip_uint64_t length, zip_source_cmd_t command,
                                          int64_t dataSize) {
    switch (command) {
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_TELL: return readAt_;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(zip_uint64_t(readAt_), zip_uint64_t(dataSize), data,
                                                             length, &error_);
        if (at < 0) return -1;
        readAt_ = at;
        return 0;
      }
      default: return std::nullopt;
    }
  }
  // Reads up to `length` bytes of the first `dataSize` of the file at the
  // reading position.
  zip_int64_t ReadPiece(const FileHandle& file, int64_t dataSize, void* data, zip_uint64_t length) {
    const int64_t piece = std::min<int64_t>(int64_t(std::min<zip_uint64_t>(length, kPieceBytes)), dataSize - readAt_);
    if (piece <= 0) return 0;
    if (!ReadFileAt(file, readAt_, data, piece)) return Fail(error_, ZIP_ER_READ, EIO);
    readAt_ += piece;
    return piece;
  }

  zip_error_t error_;
  int64_t readAt_ = 0;
};

// A file that goes into an archive: libzip reads it through here piece by
// piece while it writes the archive, so no file is ever held whole. The
// entry holds the file's first `size` bytes (its size when it was added)
// and is stamped with the time it was added, as libzip stamps data that it
// takes from memory.
class FileInPieces : SourceBase {
 public:
  FileInPieces(std::string path, int64_t size) : path_(std::move(path)), size_(size), added_(std::time(nullptr)) {}

  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    if (const auto common = HandleCommon(data, length, command, size_)) return *common;
    switch (command) {
      case ZIP_SOURCE_OPEN:
        file_ = OpenForReadRetry(path_, nullptr);
        readAt_ = 0;
        return file_.IsValid() ? 0 : Fail(error_, ZIP_ER_OPEN, ENOENT);
      case ZIP_SOURCE_READ: return ReadPiece(file_, size_, data, length);
      case ZIP_SOURCE_CLOSE: file_.Close(); return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->mtime = added_;
        stat->size = stat->comp_size = zip_uint64_t(size_);
        stat->comp_method = ZIP_CM_STORE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                      ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof *stat;
      }
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default: return Fail(error_, ZIP_ER_OPNOTSUPP);
    }
  }

 private:
  std::string path_;
  int64_t size_;
  time_t added_;
  FileHandle file_;
};

// The archive file as libzip reads and writes it: the archive added to (if
// any) is read through its descriptor as libzip needs it, and the new
// archive goes piece by piece into a safe save that takes the archive's
// place only when libzip commits it whole.
class ArchiveFile : SourceBase {
 public:
  // Without an open earlier archive a new one is made.
  ArchiveFile(std::string path, FileHandle earlier, int64_t earlierSize)
      : path_(std::move(path)), earlier_(std::move(earlier)), earlierSize_(earlierSize) {}

  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    if (const auto common = HandleCommon(data, length, command, earlierSize_)) return *common;
    switch (command) {
      case ZIP_SOURCE_OPEN: readAt_ = 0; return 0;
      case ZIP_SOURCE_READ: return ReadPiece(earlier_, earlierSize_, data, length);
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: {
        // libzip takes a missing file for a new archive.
        if (!earlier_.IsValid()) return Fail(error_, ZIP_ER_READ, ENOENT);
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->size = zip_uint64_t(earlierSize_);
        stat->valid = ZIP_STAT_SIZE;
        return sizeof *stat;
      }
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
      case ZIP_SOURCE_BEGIN_WRITE:
        writer_.emplace(path_);
        writeAt_ = writtenEnd_ = 0;
        return 0;
      case ZIP_SOURCE_WRITE:
        if (!writer_ || !writer_->WriteAt(writeAt_, data, int64_t(length))) return Fail(error_, ZIP_ER_WRITE, EIO);
        writeAt_ += int64_t(length);
        writtenEnd_ = std::max(writtenEnd_, writeAt_);
        return zip_int64_t(length);
      case ZIP_SOURCE_SEEK_WRITE: {
        const zip_int64_t at = zip_source_seek_compute_offset(zip_uint64_t(writeAt_), zip_uint64_t(writtenEnd_),
                                                             data, length, &error_);
        if (at < 0) return -1;
        writeAt_ = at;
        return 0;
      }
      case ZIP_SOURCE_TELL_WRITE: return writeAt_;
      case ZIP_SOURCE_COMMIT_WRITE: {
        const bool committed = writer_ && writer_->Commit();
        writer_.reset();
        return committed ? 0 : Fail(error_, ZIP_ER_WRITE, EIO);
      }
      case ZIP_SOURCE_ROLLBACK_WRITE: writer_.reset(); return 0;
      // Only an archive left without entries is removed, and Zip never
      // closes one.
      default: return Fail(error_, ZIP_ER_OPNOTSUPP);
    }
  }

 private:
  std::string path_;
  FileHandle earlier_;
  int64_t earlierSize_;
  std::optional<SafeFileWriter> writer_;
  int64_t writeAt_ = 0;
  int64_t writtenEnd_ = 0;
};

// The archive at the path opened for adding files; a new one, whatever is
// there, unless `mode` adds to an archive that exists.
ArchivePtr OpenArchiveForWriting(const std::string& path, CInfoZip::ZipMode mode) {
  FileHandle earlier;
  int64_t earlierSize = 0;
  if (mode == CInfoZip::ZipMode::AddToArchive && FileExists(path)) {
    earlier = OpenForReadRetry(path, &earlierSize);
    if (!earlier.IsValid()) return nullptr;
  }
  zip_source_t* source = MakeSource(std::make_unique<ArchiveFile>(path, std::move(earlier), earlierSize));
  if (!source) return nullptr;
  zip_t* archive = zip_open_from_source(source, ZIP_CREATE, nullptr);
  if (!archive) zip_source_free(source);
  return ArchivePtr(archive);
}

// Adds the file as an entry named after it, with its permissions.
bool AddFile(zip_t* archive, const std::string& path) {
  int64_t size = 0;
  if (!OpenForReadRetry(path, &size).IsValid()) return false;
  zip_source_t* source = MakeSource(std::make_unique<FileInPieces>(path, size));
  if (!source) return false;
  const std::string name = platform::Cp1251ToUtf8(GetFileNamePart(path));
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  const mode_t permissions = platform::GetEntryInfo(path).mode & 0777;
  zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                   static_cast<zip_uint32_t>(S_IFREG | permissions) << 16);
  return true;
}

// The entry's name in Windows-1251; nullopt when it is stored as UTF-8 and
// has no Windows-1251 form. libzip gives the stored bytes as they are, and
// under its strict rule converts a name without the UTF-8 flag from code
// page 437: the two agree only for a UTF-8 name (or plain ASCII, which reads
// the same either way).
std::optional<std::string> EntryName(zip_t* archive, zip_uint64_t index) {
  const char* stored = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
  if (!stored || !strict) return std::nullopt;
  if (std::strcmp(stored, strict) != 0) return std::string(stored);
  bool lossless = false;
  std::string name = platform::Utf8ToCp1251(stored, &lossless);
  if (!lossless) return std::nullopt;
  return name;
}

// Only a name that stays inside the folder: no path, no drive, not "." or
// "..". Names beginning with '.' are refused too: the program never archives
// them, and clearing a folder leaves them behind.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  const bool letter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
  return !(name.size() >= 2 && letter && name[1] == ':');
}

// The permission bits of an entry that is a regular file (0 when the entry
// records none); nullopt for a folder, a symbolic link or any other kind.
std::optional<mode_t> RegularFilePermissions(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return std::nullopt;
  if (attributes & kDosFolderAttribute) return std::nullopt;
  // Unix-made entries keep the file's mode in the upper half.
  const auto unixMode = static_cast<mode_t>(attributes >> 16);
  const mode_t type = unixMode & S_IFMT;
  if (type != 0 && type != S_IFREG) return std::nullopt;
  return unixMode & 0777;
}

// An archive file opened for reading: libzip reads it through its own
// descriptor as it goes, never whole. An empty file is no archive, though
// libzip would open it as an empty one.
ArchivePtr OpenArchiveFile(const std::string& path) {
  int64_t size = 0;
  const FileHandle file = OpenForReadRetry(path, &size);
  if (!file.IsValid() || size <= 0) return nullptr;
  // libzip owns the descriptor it opens from and closes it with the archive.
  const int descriptor = ::fcntl(file.Fd(), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  zip_t* archive = zip_fdopen(descriptor, 0, nullptr);
  if (!archive) ::close(descriptor);
  return ArchivePtr(archive);
}

struct EntryToExtract {
  zip_uint64_t index;
  std::string name;
  mode_t permissions;  // 0 when the entry records none
  zip_uint64_t size;   // as the archive declares it
};

std::vector<EntryToExtract> EntriesToExtract(zip_t* archive, const CInfoZip::EntryFilter& wanted) {
  std::vector<EntryToExtract> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const std::optional<std::string> name = EntryName(archive, index);
    if (!name || !IsPlainFileName(*name) || (wanted && !wanted(*name))) continue;
    const std::optional<mode_t> permissions = RegularFilePermissions(archive, index);
    zip_stat_t stat;
    if (!permissions || zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) continue;
    entries.push_back({index, *name, *permissions, stat.size});
  }
  return entries;
}

bool FitsIn(const std::vector<EntryToExtract>& entries, int64_t room) {
  auto left = static_cast<zip_uint64_t>(std::max<int64_t>(room, 0));
  for (const EntryToExtract& entry : entries) {
    if (entry.size > left) return false;
    left -= entry.size;
  }
  return true;
}

// A damaged entry, or one whose file cannot be created, is passed over.
enum class CopyResult { Whole, PassedOver, WriteFailed };

// Copies the entry's data as it is decompressed. Data past the declared
// size are damage, so that what is written never exceeds the sizes
// that were summed before.
CopyResult CopyEntryData(zip_file_t* entry, const FileHandle& file, zip_uint64_t declaredSize, int64_t& roomLeft) {
  char buffer[kPieceBytes];
  zip_uint64_t done = 0;
  for (;;) {
    // A CRC mismatch shows as an error at the entry's end.
    const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
    if (got < 0) return CopyResult::PassedOver;
    if (got == 0) return done == declaredSize ? CopyResult::Whole : CopyResult::PassedOver;
    if (static_cast<zip_uint64_t>(got) > declaredSize - done) return CopyResult::PassedOver;
    if (!WriteFileAt(file, static_cast<int64_t>(done), buffer, got)) return CopyResult::WriteFailed;
    done += static_cast<zip_uint64_t>(got);
    roomLeft -= got;
  }
}

CopyResult ExtractEntry(zip_t* archive, const EntryToExtract& toExtract, const std::string& folder,
                        int64_t& roomLeft) {
  EntryPtr entry(zip_fopen_index(archive, toExtract.index, 0));
  if (!entry) return CopyResult::PassedOver;
  const std::string path = JoinPath(folder, toExtract.name);
  // The owner keeps reading and writing the copy, whatever the entry says.
  const mode_t mode = toExtract.permissions != 0 ? toExtract.permissions | S_IRUSR | S_IWUSR : 0666;
  FileHandle file = platform::CreateNewFile(path, mode);
  if (!file.IsValid()) return CopyResult::PassedOver;
  CopyResult result = CopyEntryData(entry.get(), file, toExtract.size, roomLeft);
  if (zip_fclose(entry.release()) != 0 && result == CopyResult::Whole) result = CopyResult::PassedOver;
  file.Close();
  if (result != CopyResult::Whole) platform::RemoveFile(path);
  return result;
}

}  // namespace

int CInfoZip::Zip(const std::string& archivePath, const std::vector<std::string>& filePaths, ZipMode mode) {
  ArchivePtr archive = OpenArchiveForWriting(archivePath, mode);
  if (!archive) return 0;
  int added = 0;
  for (const std::string& path : filePaths)
    if (AddFile(archive.get(), path)) ++added;
  if (added == 0 || zip_close(archive.get()) != 0) return 0;
  archive.release();  // zip_close freed it
  return added;
}

int64_t CInfoZip::DeclaredBytes(const std::string& archivePath, const EntryFilter& wanted) {
  const ArchivePtr archive = OpenArchiveFile(archivePath);
  if (!archive) return 0;
  zip_uint64_t total = 0;
  constexpr auto kMost = static_cast<zip_uint64_t>(INT64_MAX);
  for (const EntryToExtract& entry : EntriesToExtract(archive.get(), wanted))
    total = entry.size >= kMost - total ? kMost : total + entry.size;
  return static_cast<int64_t>(total);
}

CInfoZip::UnzipResult CInfoZip::Unzip(const std::string& archivePath, const std::string& targetFolder,
                                      int64_t& roomLeft, const EntryFilter& wanted) {
  const ArchivePtr archive = OpenArchiveFile(archivePath);
  if (!archive) return UnzipResult::NoArchive;
  const std::vector<EntryToExtract> entries = EntriesToExtract(archive.get(), wanted);
  if (!FitsIn(entries, roomLeft)) return UnzipResult::TooLarge;
  for (const EntryToExtract& entry : entries)
    if (ExtractEntry(archive.get(), entry, targetFolder, roomLeft) == CopyResult::WriteFailed)
      return UnzipResult::WriteFailed;
  return UnzipResult::Done;
}
