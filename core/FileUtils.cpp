#include "core/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/platform/Clock.h"
#include "core/platform/Process.h"

using platform::EntryKind;

namespace {

std::string programDirForTests;

// The entries of a folder that CopyFolderFiles copies.
bool IsCopiedEntry(const std::string& name, EntryKind kind) { return !IsHiddenName(name) && kind == EntryKind::File; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' matches any run of characters, '?' any one character.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int64_t RemainingMs(int64_t deadline) { return deadline - platform::TickCountMs(); }

// Opens a file, retrying for the retry period while it exists but cannot be
// opened. A file that opens but is no regular file fails at once.
FileHandle OpenWithRetry(const std::string& path, platform::OpenMode mode, int64_t pauseMs, int64_t* size) {
  if (size) *size = 0;
  if (path.empty()) return {};
  const int64_t deadline = platform::TickCountMs() + platform::RetryPeriodMs;
  for (;;) {
    int error = 0;
    FileHandle file = platform::OpenFile(path, mode, &error);
    if (file.IsValid()) {
      const int64_t fileSize = platform::RegularFileSize(file);
      if (fileSize < 0) return {};
      if (size) *size = fileSize;
      return file;
    }
    if (error == ENOENT || error == ENOTDIR || !FileExists(path)) return {};
    const int64_t remaining = RemainingMs(deadline);
    if (remaining <= 0) return {};
    platform::SleepMs(std::min(pauseMs, remaining));
  }
}

bool SyncFileAt(const std::string& path) {
  const FileHandle file = platform::OpenFile(path, platform::OpenMode::Read);
  return platform::SyncFile(file);
}

std::string FolderOf(const std::string& path) {
  const std::size_t start = FindFileNameStart(path);
  if (start == 0) return ".";
  return start == 1 ? std::string("/") : path.substr(0, start - 1);
}

constexpr std::string_view kTemporarySuffix = ".tmp";
// The room a save's temporary name takes behind its target's name: the
// unique part and ".tmp".
constexpr std::size_t kTemporaryEndLength = platform::UniquePartLength + kTemporarySuffix.size();
constexpr std::size_t kNameDigestLength = 16;

// FNV-1a (64 bits) of the name's bytes, in hexadecimal digits: what tells
// apart the temporary names of two long names that begin alike.
std::string NameDigest(std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  char digits[kNameDigestLength + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

// The longest start of the name that takes at most `room` bytes on disk.
std::string_view NameStartWithin(std::string_view name, std::size_t room) {
  std::size_t length = 0;
  for (std::size_t taken = 0; length < name.size(); ++length) {
    taken += platform::SystemNameLength(name.substr(length, 1));
    if (taken > room) break;
  }
  return name.substr(0, length);
}

// What a save's temporary name holds before its unique part and ".tmp":
// "<target>." while the whole name fits in a name; for a longer target
// name, its longest start that leaves room, '.', the digest of the whole
// name and '-'. No temporary name of the first form has a '-' before its
// unique part, so a long target's leftover is never taken for another
// target's, nor another's for its own.
std::string TemporaryNameStart(std::string_view targetName) {
  if (platform::SystemNameLength(targetName) + 1 + kTemporaryEndLength <= platform::NameMax)
    return std::string(targetName) + '.';
  const std::size_t room = platform::NameMax - kTemporaryEndLength - kNameDigestLength - 2;
  return std::string(NameStartWithin(targetName, room)) + '.' + NameDigest(targetName) + '-';
}

// The name a save of the target uses now: TemporaryNameStart, the unique
// part, ".tmp".
bool IsUniqueTemporaryNameOf(std::string_view name, std::string_view targetName) {
  const std::string start = TemporaryNameStart(targetName);
  if (!name.starts_with(start)) return false;
  const std::string_view rest = name.substr(start.size());
  return rest.size() == kTemporaryEndLength && rest.ends_with(kTemporarySuffix) &&
         platform::IsUniquePart(rest.substr(0, platform::UniquePartLength));
}

// The name a save of the target uses now, and those that earlier versions
// used for the program's tables and settings: "<target>.tmp" and
// BuildTempPath(target).
bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
  if (name == GetFileNamePart(BuildTempPath(targetName))) return true;
  if (name.starts_with(targetName) && name.substr(targetName.size()) == kTemporarySuffix) return true;
  return IsUniqueTemporaryNameOf(name, targetName);
}

bool IsSameFolder(const platform::EntryInfo& a, const platform::EntryInfo& b) {
  return a.kind == EntryKind::Folder && b.kind == EntryKind::Folder && a.device == b.device && a.inode == b.inode;
}

// The folder itself, also where a link leads to it ("/." describes it).
platform::EntryInfo FolderItself(const std::string& folder) { return platform::GetEntryInfo(JoinPath(folder, ".")); }

// The folders that the program makes and names itself in its folder, for
// the files it writes there: the contracts' documents, the declaration
// archives, the bill's pictures, the report layouts, the templates and the
// registers' exports.
constexpr std::string_view kProgramsMadeFolders[] = {"Documents", "NapFiles", "Bill_files",
                                                     "Reports",   "Blanks",   "Export"};

// Which temporary names are leftovers of the program's saves in a folder.
enum class LeftoverNames {
  None,     // a folder the user chose: the user's own files may have such names
  Current,  // a folder the program made: the names its saves use now
  Any,      // the program folder and its Data: also the names of earlier versions
};

// Told by the folder itself, whatever path or link leads to it: a folder
// the user chose in a dialog counts as the program's when it is one of its
// folders, and a folder of the user's inside one of them never does.
LeftoverNames LeftoverNamesIn(const std::string& folder) {
  const std::string programDir = GetProgramDir();
  if (programDir.empty()) return LeftoverNames::None;
  const platform::EntryInfo info = FolderItself(folder);
  if (IsSameFolder(info, FolderItself(programDir)) || IsSameFolder(info, FolderItself(JoinPath(programDir, "Data"))))
    return LeftoverNames::Any;
  for (const std::string_view made : kProgramsMadeFolders)
    if (IsSameFolder(info, FolderItself(JoinPath(programDir, made)))) return LeftoverNames::Current;
  return LeftoverNames::None;
}

// Whether a save under the rule may put its file in place of what has the
// name now. No rename puts a file in a folder's place: a save that goes
// with others learns it before any of them takes its place.
bool MayReplace(const std::string& path, ReplaceRule rule) {
  const EntryKind kind = platform::GetEntryInfo(path).kind;
  if (rule == ReplaceRule::AnyFile) return kind != EntryKind::Folder;
  switch (kind) {
    case EntryKind::None:
    case EntryKind::Link: return true;
    case EntryKind::File: return platform::MayWriteInto(path);
    case EntryKind::Folder:
    case EntryKind::Other: return false;
  }
  return false;
}

}  // namespace

bool IsHiddenName(std::string_view name) { return !name.empty() && name[0] == '.'; }

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size()) return false;
  const std::string_view ending = name.substr(name.size() - extension.size() - 1);
  if (ending[0] != '.') return false;
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (AsciiLower(ending[i + 1]) != extension[i]) return false;
  return true;
}

// ---- Paths

std::string GetProgramDir() {
  if (!programDirForTests.empty()) return programDirForTests;
  const std::string program = platform::ExecutablePath();
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

void SetProgramDirForTests(const std::string& folder) { programDirForTests = folder; }

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::size_t FindFileNameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string GetFileNamePart(std::string_view path) { return std::string(path.substr(FindFileNameStart(path))); }

std::size_t SetFileExtension(std::string& path, std::string_view extension) {
  if (path.empty()) return 0;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < FindFileNameStart(path)) {
    path += '.';
  } else {
    path.resize(dot + 1);
  }
  path += extension;
  return path.size();
}

std::string BuildTempPath(std::string_view path) {
  std::string temporary(path);
  SetFileExtension(temporary, "tmp");
  return temporary;
}

// ---- Programs

bool RunProgram(const std::vector<std::string>& argv) { return platform::StartProgram(argv); }

bool RunProgramArgs(const std::string& program, const std::string& argument1, const std::string& argument2,
                    const std::string& argument3) {
  if (program.empty()) return false;
  std::vector<std::string> argv{program};
  for (const std::string* argument : {&argument1, &argument2, &argument3})
    if (!argument->empty()) argv.push_back(*argument);
  return RunProgram(argv);
}

// ---- Existence and folders

bool FileExists(const std::string& pathOrPattern) {
  if (pathOrPattern.empty()) return false;
  const std::size_t nameStart = FindFileNameStart(pathOrPattern);
  const std::string_view pattern = std::string_view(pathOrPattern).substr(nameStart);
  if (pattern.find_first_of("*?") == std::string_view::npos)
    return platform::GetEntryInfo(pathOrPattern).kind != EntryKind::None;
  const std::string folder = nameStart == 0 ? std::string(".") : pathOrPattern.substr(0, nameStart);
  for (const platform::FolderEntry& entry : platform::ListFolder(folder))
    if (MatchesWildcard(entry.name, pattern)) return true;
  return false;
}

bool NameSameEntry(const std::string& first, const std::string& second) {
  using platform::EntryInfo;
  const auto same = [](const EntryInfo& a, const EntryInfo& b) {
    return a.kind != EntryKind::None && a.kind == b.kind && a.device == b.device && a.inode == b.inode;
  };
  if (same(platform::GetEntryInfo(first), platform::GetEntryInfo(second))) return true;
  // "folder/." is the folder a link at the folder's name leads to.
  return GetFileNamePart(first) == GetFileNamePart(second) &&
         same(platform::GetEntryInfo(JoinPath(FolderOf(first), ".")),
              platform::GetEntryInfo(JoinPath(FolderOf(second), ".")));
}

int DeleteTree(const std::string& folder) {
  for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
    if (IsHiddenName(entry.name)) continue;
    const std::string path = JoinPath(folder, entry.name);
    if (entry.kind == EntryKind::Folder) {
      if (!DeleteTree(path)) return 0;
      platform::RemoveFolder(path);
    } else if (!DeleteFileRetry(path)) {
      return 0;
    }
  }
  return 1;
}

FileResult CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder, std::string_view extension,
                           std::string* failedPath) {
  FolderCopy copy;
  const FileResult written = copy.Write(sourceFolder, targetFolder, extension, failedPath);
  return written == FileResult::Done ? copy.Place(failedPath) : written;
}

bool HoldsCopiedFile(const std::string& folder, const std::string& name) {
  return name.find('/') == std::string::npos &&
         IsCopiedEntry(name, platform::GetEntryInfo(JoinPath(folder, name)).kind);
}

int FindFileInTree(const std::string& folder, const std::string& fileName, std::string& found) {
  found = JoinPath(folder, fileName);
  if (FileExists(found)) return 1;
  for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
    if (IsHiddenName(entry.name) || entry.kind != EntryKind::Folder) continue;
    if (FindFileInTree(JoinPath(folder, entry.name), fileName, found)) return 1;
  }
  found.clear();
  return 0;
}

// ---- Reading

HeapBytes& HeapBytes::operator=(HeapBytes&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = other.data_;
    size_ = other.size_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

char* HeapBytes::Release() {
  char* data = data_;
  data_ = nullptr;
  size_ = 0;
  return data;
}

HeapBytes ReadWholeFile(const std::string& path) {
  int64_t size = 0;
  const FileHandle file = OpenWithRetry(path, platform::OpenMode::Read, 200, &size);
  if (!file.IsValid()) return {};
  return ReadWholeOpenFile(file, size);
}

HeapBytes ReadWholeOpenFile(const FileHandle& file, int64_t size) {
  // One byte at least, so that an empty file still gives a block.
  HeapBytes bytes(static_cast<char*>(std::calloc(static_cast<std::size_t>(std::max<int64_t>(size, 1)), 1)), size);
  if (!bytes || !platform::ReadAt(file, 0, bytes.Data(), size)) return {};
  return bytes;
}

int64_t ReadFilePrefix(const std::string& path, void* buffer, int64_t maximum) {
  if (!FileExists(path)) return 0;
  const FileHandle file = platform::OpenFile(path, platform::OpenMode::Read);
  const int64_t size = platform::RegularFileSize(file);
  if (size < 0) return 0;
  const int64_t length = std::min(size, maximum);
  return platform::ReadAt(file, 0, buffer, length) ? length : 0;
}

FileHandle OpenForReadRetry(const std::string& path, int64_t* size) {
  return OpenWithRetry(path, platform::OpenMode::Read, 100, size);
}

FileHandle OpenForUpdateRetry(const std::string& path, int64_t* size) {
  return OpenWithRetry(path, platform::OpenMode::ReadWrite, 50, size);
}

int ReadFileAt(const FileHandle& file, int64_t offset, void* buffer, int64_t length) {
  return file.IsValid() && platform::ReadAt(file, offset, buffer, length) ? 1 : 0;
}

int TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(limit, value * 10 + (text[i] - '0'));
  return static_cast<int>(negative ? -value : value);
}

// ---- Writing

int WriteFileAt(const FileHandle& file, int64_t offset, const void* buffer, int64_t length) {
  return file.IsValid() && platform::WriteAt(file, offset, buffer, length) ? 1 : 0;
}

int AppendToFile(const FileHandle& file, const void* buffer, int64_t length) {
  return file.IsValid() && platform::AppendAll(file, buffer, length) ? 1 : 0;
}

int DeleteFileRetry(const std::string& path) {
  if (path.empty()) return 1;
  const int64_t deadline = platform::TickCountMs() + platform::RetryPeriodMs;
  for (;;) {
    const int error = platform::RemoveFile(path);
    if (error == 0 || error == ENOENT || error == ENOTDIR) return 1;
    if (error == EACCES || error == EPERM) {
      // The owner's write bit stands for the read-only attribute.
      const platform::EntryInfo info = platform::GetEntryInfo(path);
      if (info.kind == EntryKind::File) platform::SetMode(path, info.mode | S_IWUSR);
    }
    const int64_t remaining = RemainingMs(deadline);
    if (remaining <= 0) return 0;
    platform::SleepMs(std::min<int64_t>(100, remaining));
  }
}

int MoveNewFile(const std::string& finishedPath, const std::string& targetPath) {
  return SyncFileAt(finishedPath) ? MoveFileNoReplace(finishedPath, targetPath) : 0;
}

// Removes the files beside the target whose names the test takes, when
// they are plain files of the user's with no other name: a link, a folder
// or anyone else's file stays as it is.
void RemoveTemporaryFilesBeside(const std::string& target, bool (*isTemporaryName)(std::string_view name,
                                                                                   std::string_view targetName)) {
  const std::string targetName = GetFileNamePart(target);
  const std::string folder = FolderOf(target);
  for (const platform::FolderEntry& entry : platform::ListFolder(folder)) {
    if (entry.kind != EntryKind::File || !isTemporaryName(entry.name, targetName)) continue;
    const std::string path = JoinPath(folder, entry.name);
    const platform::EntryInfo info = platform::GetEntryInfo(path);
    if (info.kind == EntryKind::File && info.ownedByUser && info.links == 1) platform::RemoveFile(path);
  }
}

void RemoveLeftoverTemporaryFiles(const std::string& target) {
  switch (LeftoverNamesIn(FolderOf(target))) {
    case LeftoverNames::None: return;
    case LeftoverNames::Current: return RemoveTemporaryFilesBeside(target, IsUniqueTemporaryNameOf);
    case LeftoverNames::Any: return RemoveTemporaryFilesBeside(target, IsTemporaryNameOf);
  }
}

void RemoveLeftoverSaveFiles(const std::string& target) {
  RemoveTemporaryFilesBeside(target, IsUniqueTemporaryNameOf);
}

SafeFileWriter::SafeFileWriter(const std::string& path, ReplaceRule rule) : path_(path) {
  if (path.empty() || !MayReplace(path, rule)) {
    failed_ = true;
    return;
  }
  RemoveLeftoverTemporaryFiles(path);
  targetExisted_ = platform::GetEntryInfo(path).kind == EntryKind::File;
  // A file that replaces one of the user's is shown to nobody else before
  // it takes over the permissions; a new one gets the usual ones.
  const mode_t startMode = targetExisted_ ? S_IRUSR | S_IWUSR : 0666;
  const std::string start = path.substr(0, FindFileNameStart(path)) + TemporaryNameStart(GetFileNamePart(path));
  std::string temporaryPath;
  file_ = platform::CreateUniqueFile(start, std::string(kTemporarySuffix), startMode, temporaryPath);
  failed_ = !file_.IsValid();
  if (!failed_) temporaryPath_ = temporaryPath;
}

SafeFileWriter::~SafeFileWriter() {
  if (!temporaryPath_.empty()) RemoveTemporaryFile();
}

void SafeFileWriter::RemoveTemporaryFile() {
  file_.Close();
  DeleteFileRetry(temporaryPath_);
  temporaryPath_.clear();
}

bool SafeFileWriter::WriteAt(int64_t offset, const void* buffer, int64_t length) {
  if (!failed_ && buffer != nullptr && length > 0) {
    failed_ = prepared_ || offset < 0 || !platform::WriteAt(file_, offset, buffer, length);
    size_ = std::max(size_, offset + length);
  }
  return !failed_;
}

bool SafeFileWriter::Write(const void* buffer, int64_t length) { return WriteAt(size_, buffer, length); }

bool SafeFileWriter::Prepare(mode_t mode) {
  if (temporaryPath_.empty()) return false;
  if (prepared_) return !failed_;
  bool ok = !failed_;
  if (ok && mode != KeepTargetMode) {
    ok = platform::SetFileMode(file_, mode);
  } else if (ok && targetExisted_) {
    const platform::EntryInfo target = platform::GetEntryInfo(path_);
    if (target.kind == EntryKind::File) ok = platform::SetFileMode(file_, target.mode);
  }
  ok = ok && platform::SyncFile(file_);
  if (!ok) {
    failed_ = true;
    RemoveTemporaryFile();
    return false;
  }
  file_.Close();
  prepared_ = true;
  return true;
}

int SafeFileWriter::Commit(mode_t mode) {
  if (!Prepare(mode)) return 0;
  if (platform::RenameEntry(temporaryPath_, path_) != 0) {
    RemoveTemporaryFile();
    return 0;
  }
  temporaryPath_.clear();
  platform::SyncFolder(FolderOf(path_));
  return 1;
}

int SafeFileWriter::CommitNoReplace() {
  if (!Prepare(KeepTargetMode)) return 0;
  if (!MoveFileNoReplace(temporaryPath_, path_)) {
    RemoveTemporaryFile();
    return 0;
  }
  temporaryPath_.clear();
  return 1;
}

FolderCopy::FolderCopy() = default;

FolderCopy::~FolderCopy() {
  copies_.clear();  // which removes their temporary files
  if (!madeFolder_.empty()) platform::RemoveFolder(madeFolder_);
}

bool FolderCopy::MakeTargetFolder(const std::string& folder) {
  if (platform::CreateNewFolder(folder) != 0) return platform::GetEntryInfo(folder).kind == EntryKind::Folder;
  madeFolder_ = folder;
  return true;
}

// The copies take their sources' permissions and modification times; each
// replaces an earlier copy whatever its mode, as the copies are the
// program's.
FileResult FolderCopy::Write(const std::string& sourceFolder, const std::string& targetFolder,
                             std::string_view extension, std::string* failedPath) {
  const auto failed = [failedPath](FileResult result, const std::string& path) {
    if (failedPath) *failedPath = path;
    return result;
  };
  if (sourceFolder.empty() || targetFolder.empty()) return FileResult::Done;
  if (platform::GetEntryInfo(sourceFolder).kind != EntryKind::Folder) return FileResult::Done;
  if (!MakeTargetFolder(targetFolder)) return failed(FileResult::NotWritten, targetFolder);
  std::string lowerExtension(extension);
  std::transform(lowerExtension.begin(), lowerExtension.end(), lowerExtension.begin(), AsciiLower);
  for (const platform::FolderEntry& entry : platform::ListFolder(sourceFolder)) {
    if (!IsCopiedEntry(entry.name, entry.kind)) continue;
    if (!lowerExtension.empty() && !HasExtension(entry.name, lowerExtension)) continue;
    const std::string source = JoinPath(sourceFolder, entry.name);
    const HeapBytes bytes = ReadWholeFile(source);
    if (!bytes) return failed(FileResult::NotRead, source);
    const platform::EntryInfo info = platform::GetEntryInfo(source);
    Copy copy{JoinPath(targetFolder, entry.name), nullptr, info.modifiedNs};
    copy.writer = std::make_unique<SafeFileWriter>(copy.target);
    if (!copy.writer->Write(bytes.Data(), bytes.Size()) || !copy.writer->Prepare(info.mode & 07777))
      return failed(FileResult::NotWritten, copy.target);
    copies_.push_back(std::move(copy));
  }
  return FileResult::Done;
}

FileResult FolderCopy::Place(std::string* failedPath) {
  for (Copy& copy : copies_) {
    if (!copy.writer->Commit()) {
      if (failedPath) *failedPath = copy.target;
      return FileResult::NotWritten;
    }
    platform::SetModifiedTime(copy.target, copy.modifiedNs);
  }
  copies_.clear();
  madeFolder_.clear();
  return FileResult::Done;
}

int SafeWriteFile(const std::string& path, const void* buffer, int64_t length, mode_t mode) {
  SafeFileWriter writer(path);
  return writer.Write(buffer, length) ? writer.Commit(mode) : 0;
}

int SafeWriteUserFile(const std::string& path, const void* buffer, int64_t length) {
  SafeFileWriter writer(path, ReplaceRule::WritableFile);
  return writer.Write(buffer, length) ? writer.Commit() : 0;
}

FileResult CopyFileNoReplace(const std::string& source, const std::string& target) {
  const HeapBytes bytes = ReadWholeFile(source);
  if (!bytes) return FileResult::NotRead;
  SafeFileWriter writer(target);
  const bool copied = writer.Write(bytes.Data(), bytes.Size()) && writer.CommitNoReplace();
  return copied ? FileResult::Done : FileResult::NotWritten;
}

int MoveFileNoReplace(const std::string& source, const std::string& target) {
  if (platform::RenameEntryNoReplace(source, target) != 0) return 0;
  platform::SyncFolder(FolderOf(target));
  return 1;
}
