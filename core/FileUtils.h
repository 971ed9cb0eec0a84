#pragma once
// Paths, files, folders and programs as the rest of the program uses them.
// Every path starts from the program folder; every file holding the user's
// data is replaced atomically (SafeWriteFile); readers retry an open while
// the file exists. Paths are Windows-1251 text with '/' separators.
// Functions report by their result and never show a message.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FileSystem.h"

using platform::FileHandle;

// ---- Paths

// The folder of the running program file, without a trailing '/', exactly
// as the system names it (Linux names are case-sensitive).
std::string GetProgramDir();
// Test seam: a program folder of the test's own; empty restores the real one.
void SetProgramDirForTests(const std::string& folder);

// folder + '/' + name; no '/' is added after an empty folder or one that
// already ends with '/'.
std::string JoinPath(std::string_view folder, std::string_view name);
std::size_t FindFileNameStart(std::string_view path);
std::string GetFileNamePart(std::string_view path);
// A name beginning with '.'.
bool IsHiddenName(std::string_view name);
// True when the name ends in '.' and the (lower-case) extension, in any
// letter case.
bool HasExtension(std::string_view name, std::string_view extension);
// Replaces what follows the last '.' of the file name (never of a folder
// name) by the extension, or appends '.' and the extension. Returns the new
// length; an empty path stays empty.
std::size_t SetFileExtension(std::string& path, std::string_view extension);
// The path with the extension "tmp": X.ccf gives X.tmp, beside X.ccf. The
// temporary name of saves by earlier versions of the program.
std::string BuildTempPath(std::string_view path);

// ---- Programs

// Starts argv[0] with the other elements as its arguments, without waiting.
bool RunProgram(const std::vector<std::string>& argv);
// Starts the program with the non-empty arguments in order.
bool RunProgramArgs(const std::string& program, const std::string& argument1 = {},
                    const std::string& argument2 = {}, const std::string& argument3 = {});

// ---- Existence and folders

// True when a file or folder matches the path, whose file-name part may hold
// the wildcards '*' and '?'.
bool FileExists(const std::string& pathOrPattern);
// Empties the folder (the folder stays); names beginning with '.' are left
// alone and symbolic links are removed, never followed. 0 at the first file
// that cannot be deleted.
int DeleteTree(const std::string& folder);
// Whether a save to one path would replace what the other names: the same
// name in the same folder, however the folder is reached (a link on the
// way), or one file under both names now. A command that stores a table
// and places a file the user named refuses a file that would take the
// table's place.
bool NameSameEntry(const std::string& first, const std::string& second);
// How a step that reads files to write others ended (a copy, a document
// filled from its template). A failed step names the file that failed, and
// whether it could not be read (missing, a folder in its place, no
// permission) or not written, so that the user is told which file to see to.
enum class FileResult { Done, NotRead, NotWritten };

// Copies the folder's plain files (not sub-folders, links or names beginning
// with '.') into the target folder, creating it when missing; with an
// extension, only files ending in '.' + extension (any letter case). Done
// when every file was copied, also when there is none (no source folder);
// else it stops at the first failure, its file in `failedPath`: NotRead for a
// source file that could not be read, NotWritten for a target file that
// could not be written or the target folder that could not be made. Every
// copy is written whole beside its target before the first takes its
// place (FolderCopy), so that a failure changes none of the target
// folder's files.
FileResult CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder,
                           std::string_view extension = {}, std::string* failedPath = nullptr);
// Whether the name is one of the files that CopyFolderFiles copies out of
// the folder (whatever their extension): a plain file of the folder itself,
// neither a link nor in a sub-folder, its name not beginning with '.'.
bool HoldsCopiedFile(const std::string& folder, const std::string& name);
// Looks for the name in the folder, then depth first in its sub-folders
// (never through a symbolic link). 1 with the path in `found`, else 0 and an
// empty `found`.
int FindFileInTree(const std::string& folder, const std::string& fileName, std::string& found);

// ---- Reading

// A malloc'd block of bytes that changes hands without copying.
class HeapBytes {
 public:
  HeapBytes() = default;
  HeapBytes(char* data, int64_t size) : data_(data), size_(size) {}
  HeapBytes(HeapBytes&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; other.size_ = 0; }
  HeapBytes& operator=(HeapBytes&& other) noexcept;
  HeapBytes(const HeapBytes&) = delete;
  HeapBytes& operator=(const HeapBytes&) = delete;
  ~HeapBytes() { std::free(data_); }

  explicit operator bool() const { return data_ != nullptr; }
  char* Data() const { return data_; }
  int64_t Size() const { return size_; }
  std::string_view Bytes() const { return {data_, std::size_t(size_)}; }
  // The caller takes the block and frees it with std::free.
  char* Release();

 private:
  char* data_ = nullptr;
  int64_t size_ = 0;
};

// The whole file, or an empty HeapBytes when it cannot be read (a missing
// file fails at once; one that exists but cannot be opened is retried).
HeapBytes ReadWholeFile(const std::string& path);
// The first `size` bytes of a file that is open for reading; empty when
// they cannot be read.
HeapBytes ReadWholeOpenFile(const FileHandle& file, int64_t size);
// Reads up to `maximum` bytes from the file's start, without retrying.
int64_t ReadFilePrefix(const std::string& path, void* buffer, int64_t maximum);
FileHandle OpenForReadRetry(const std::string& path, int64_t* size);
FileHandle OpenForUpdateRetry(const std::string& path, int64_t* size);
int ReadFileAt(const FileHandle& file, int64_t offset, void* buffer, int64_t length);
// Leading white space, an optional sign, then digits up to the first other
// character; 0 when there are none. Saturates instead of overflowing.
int TextToInt(std::string_view text);

// ---- Writing

// Writes into a file its writer opened itself and that takes no other
// file's place: a new file made for the purpose, a log that grows.
int WriteFileAt(const FileHandle& file, int64_t offset, const void* buffer, int64_t length);
int AppendToFile(const FileHandle& file, const void* buffer, int64_t length);
// 1 when the file is gone (a missing file counts); retried while it resists.
int DeleteFileRetry(const std::string& path);
// The permissions of a replaced file: those of the file it replaces.
constexpr mode_t KeepTargetMode = 0;
// Puts a finished file under a name that nothing has: flushes it, renames
// it there, never over an entry, and flushes the folder. 1 on success; 0
// when anything has the name or the rename fails, and the file stays where
// it was. For files the program made itself in a folder of its own (a
// restore's); every save that writes its file goes through SafeFileWriter.
int MoveNewFile(const std::string& finishedPath, const std::string& targetPath);
// What a save may put its file in the place of. The program's own files
// (tables, settings, archives, its programs) take the place of whatever has
// their name but a folder, which no save replaces. A file the user keeps (a
// document, an export, a file for the agency or a bank) takes only the place
// of one the user could have written into: when the name holds a plain file
// the user may not write (read-only for the user), a folder, a device or a
// pipe, the save fails and leaves it as it is. A file the user may write
// replaces it with its permissions, as the user's own file. A symbolic link
// at the name is replaced itself either way; what it leads to is left as it
// is.
enum class ReplaceRule { AnyFile, WritableFile };
// A safe save, written as it comes in pieces, so that a large file never
// has to be built whole in memory. The pieces go into a temporary file
// beside the target, "<target>.<6 random letters and digits>.tmp", created
// new for this save alone: never through a link, never a file that was
// there before. A target name too long for that (with it, more than
// platform::NameMax bytes on disk) gives its longest start that leaves
// room, '.', 16 hexadecimal digits of a digest of the whole name and '-'
// in the place of "<target>.". In the program's own folders, what
// interrupted saves of the same target left is removed first
// (RemoveLeftoverTemporaryFiles); beside any other path nothing is removed
// that the save did not make itself.
// Commit then puts the whole file in the target's place; without a
// successful commit the temporary file is removed and the target keeps its
// old content.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::string& path, ReplaceRule rule = ReplaceRule::AnyFile);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // False once the save cannot succeed: the target may not be replaced or
  // the temporary file could not be made, a piece could not be written, or
  // Commit could not flush the file. After a failed Commit, true tells
  // that only the target could not be replaced.
  bool Good() const { return !failed_; }
  // False when this piece, or any before it, could not be written.
  bool Write(const void* buffer, int64_t length);
  // Writes at an offset from the file's start; Write goes on behind the
  // furthest byte written.
  bool WriteAt(int64_t offset, const void* buffer, int64_t length);
  // Sets the permissions on the file itself (the target's, or `mode` when
  // one is given) and flushes it to disk, so that only the rename is left:
  // a save that goes with others (a document and its pictures) prepares
  // each before the first takes its place. False, the temporary file
  // removed, when a piece or the flush failed; no piece is written after.
  bool Prepare(mode_t mode = KeepTargetMode);
  // Prepares the file (unless that was done, with its mode), renames it
  // over the target and flushes the folder. 1 when every piece was written
  // and the target replaced, else 0.
  int Commit(mode_t mode = KeepTargetMode);
  // The same for a target that must not exist: the whole file appears
  // under the target's name at once, or nothing does.
  int CommitNoReplace();

 private:
  void RemoveTemporaryFile();

  std::string path_;
  // While the temporary file is the save's: from its making to its rename
  // or removal.
  std::string temporaryPath_;
  FileHandle file_;
  int64_t size_ = 0;
  bool failed_ = false;
  bool prepared_ = false;
  // Whether the target was a plain file when the save began: then the
  // temporary file starts readable by the user alone.
  bool targetExisted_ = false;
};
// The copies that CopyFolderFiles makes, in two steps, for a save that goes
// with them (the bill that shows the pictures copied): Write makes every
// copy whole beside its target, changing none of the target folder's
// files, and Place then puts them in their places. Copies that are not
// placed go with the FolderCopy, and so does the target folder when Write
// made it.
class FolderCopy {
 public:
  FolderCopy();
  ~FolderCopy();
  FolderCopy(const FolderCopy&) = delete;
  FolderCopy& operator=(const FolderCopy&) = delete;

  // Once; the files and results as CopyFolderFiles gives them.
  FileResult Write(const std::string& sourceFolder, const std::string& targetFolder, std::string_view extension = {},
                   std::string* failedPath = nullptr);
  // After a Write that was Done: renames each copy into its place, with its
  // source's modification time. NotWritten, with the copy in `failedPath`,
  // when one cannot take its place (the copies before it have).
  FileResult Place(std::string* failedPath = nullptr);

 private:
  struct Copy {
    std::string target;
    std::unique_ptr<SafeFileWriter> writer;
    int64_t modifiedNs;
  };
  bool MakeTargetFolder(const std::string& folder);

  std::vector<Copy> copies_;
  std::string madeFolder_;  // made by Write, until Place puts copies in it
};
// Removes the temporary files that interrupted saves of the target left
// behind, when the target lies in one of the program's own folders and they
// are plain files of the user's with no other name: a link, a folder or
// anyone else's file there is left as it is. In the program folder and its
// Data these are the names a save uses now and those of earlier versions
// ("<target>.tmp", BuildTempPath); in the folders the program makes and names
// itself there (Documents, NapFiles, Bill_files, Reports, Blanks, Export),
// which earlier versions never wrote so, the names a save uses now alone. A
// folder counts by itself, whatever path leads to it (a link, a dialog's
// choice). Beside any other path (an archive or a report the user put
// elsewhere, a folder of the user's inside those) the user's own files may
// have such names, and this removes nothing there; an archive's own leftovers
// go by RemoveLeftoverSaveFiles. Every SafeFileWriter does it first.
void RemoveLeftoverTemporaryFiles(const std::string& target);
// For a file that only the program writes under its name (the data
// archive), wherever it lies: removes the temporary files that interrupted
// saves of it left beside it, by the name a save uses now alone
// (SafeFileWriter), when they are plain files of the user's with no other
// name; never a link, a folder or anyone else's file.
void RemoveLeftoverSaveFiles(const std::string& target);
// One SafeFileWriter piece and its Commit.
int SafeWriteFile(const std::string& path, const void* buffer, int64_t length, mode_t mode = KeepTargetMode);
// The same for a file the user keeps (ReplaceRule::WritableFile).
int SafeWriteUserFile(const std::string& path, const void* buffer, int64_t length);
// Copies the file to a target that must not exist: the whole copy appears
// under the target's name at once, or nothing does. NotRead when the source
// cannot be read; NotWritten when the target exists or the copy cannot be
// written.
FileResult CopyFileNoReplace(const std::string& source, const std::string& target);
// Gives the file a new name that nothing has yet; 1 on success, 0 (the file
// unchanged) when the target exists or the rename fails.
int MoveFileNoReplace(const std::string& source, const std::string& target);
