#include "core/InfoZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "core/FileUtils.h"
#include "core/platform/TextCodec.h"

namespace {

struct ArchiveDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscarder>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// The DOS attribute bit that marks a folder.
constexpr zip_uint32_t kDosFolderAttribute = 0x10;

// A zip archive worked on in memory: the program reads and writes archive
// files itself, so every path goes through the platform layer. The source
// outlives the archive and, once the archive is closed, holds what it wrote.
struct MemoryArchive {
  SourcePtr source;
  ArchivePtr archive;  // null when the bytes hold no zip archive
};

// A source over the bytes, which it takes over; a source of no bytes when
// they are empty.
SourcePtr MakeBufferSource(HeapBytes bytes) {
  const auto size = static_cast<zip_uint64_t>(bytes.Size());
  char* data = size > 0 ? bytes.Release() : nullptr;
  SourcePtr source(zip_source_buffer_create(data, size, 1, nullptr));
  if (!source) std::free(data);
  return source;
}

// Empty bytes open as a new, empty archive.
MemoryArchive OpenMemoryArchive(HeapBytes bytes, int flags) {
  MemoryArchive opened;
  opened.source = MakeBufferSource(std::move(bytes));
  if (!opened.source) return opened;
  opened.archive.reset(zip_open_from_source(opened.source.get(), flags, nullptr));
  // The open archive owns one reference to the source; this one is ours.
  if (opened.archive) zip_source_keep(opened.source.get());
  return opened;
}

bool CloseArchive(MemoryArchive& zip) {
  if (zip_close(zip.archive.get()) != 0) return false;
  zip.archive.release();  // zip_close freed it
  return true;
}

HeapBytes ReadSourceBytes(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(source) != 0)
    return {};
  const auto size = static_cast<int64_t>(stat.size);
  HeapBytes bytes(static_cast<char*>(std::malloc(static_cast<std::size_t>(size > 0 ? size : 1))), size);
  int64_t done = 0;
  while (bytes && done < size) {
    const zip_int64_t got = zip_source_read(source, bytes.Data() + done, static_cast<zip_uint64_t>(size - done));
    if (got <= 0) break;
    done += got;
  }
  zip_source_close(source);
  return done == size ? std::move(bytes) : HeapBytes();
}

// Adds the file as an entry named after it, with its permissions.
bool AddFile(zip_t* archive, const std::string& path) {
  HeapBytes bytes = ReadWholeFile(path);
  if (!bytes) return false;
  SourcePtr source = MakeBufferSource(std::move(bytes));
  if (!source) return false;
  const std::string name = platform::Cp1251ToUtf8(GetFileNamePart(path));
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) return false;
  source.release();  // the archive owns it now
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
  char buffer[1 << 16];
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

int CInfoZip::Zip(const std::string& archivePath, const std::vector<std::string>& filePaths) {
  HeapBytes existing;
  if (FileExists(archivePath)) {
    existing = ReadWholeFile(archivePath);
    if (!existing) return 0;
  }
  MemoryArchive zip = OpenMemoryArchive(std::move(existing), ZIP_CREATE);
  if (!zip.archive) return 0;
  int added = 0;
  for (const std::string& path : filePaths)
    if (AddFile(zip.archive.get(), path)) ++added;
  if (added == 0 || !CloseArchive(zip)) return 0;
  const HeapBytes written = ReadSourceBytes(zip.source.get());
  return written && SafeWriteFile(archivePath, written.Data(), written.Size()) ? added : 0;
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
