#pragma once
// The program's zip archives: adding files to an archive and extracting an
// archive's entries into a folder, over libzip.
//
// Entry names are file names only (no folders). They are written as UTF-8
// with the zip's UTF-8 flag, which every zip tool reads. When read back, a
// name that carries the UTF-8 flag (or the Info-ZIP Unicode path field) is
// converted to Windows-1251; any other name is taken as Windows-1251 bytes,
// the program's own code page. A UTF-8 name without a Windows-1251 form is
// passed over, since the program could not name the file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CInfoZip {
 public:
  enum class ZipMode {
    AddToArchive,  // keep the entries of an archive already at the path
    NewArchive,    // write a new archive over whatever is at the path
  };

  // Adds each file under its own file name, replacing an entry of that name,
  // and creates the archive when it does not exist. A file that cannot be
  // read is passed over. Each file is read piece by piece as the archive is
  // written, never whole, and the archive is written as a safe save
  // (SafeFileWriter), so it is replaced whole and only when at least one
  // file was added. Returns how many files were added.
  static int Zip(const std::string& archivePath, const std::vector<std::string>& filePaths,
                 ZipMode mode = ZipMode::AddToArchive);

  // Which entries an extraction takes, by their Windows-1251 names.
  using EntryFilter = std::function<bool(const std::string& name)>;

  enum class UnzipResult {
    Done,         // every entry taken was extracted whole or passed over
    NoArchive,    // an empty file, one that cannot be read, or no zip archive: nothing written
    TooLarge,     // the entries declare more bytes than the room left: nothing written
    WriteFailed,  // a file could not be written: stopped there
  };

  // Extracts the archive's entries into the folder, which must exist,
  // reading the archive and each entry piece by piece, never whole. An
  // entry is taken only when `wanted` (if given) accepts its name, the name
  // is one plain file name (not empty, not beginning with '.', no '/' or
  // '\', no drive prefix) and it is a regular file: directories and
  // symbolic links are passed over. The sizes the taken entries declare are
  // summed first and must fit in `roomLeft`; every byte written is taken
  // from it, and an entry that yields more than it declared is damaged.
  // Each file is created anew (an existing file or link of that name stops
  // it) and is removed again unless it was extracted whole; a damaged entry
  // is passed over.
  static UnzipResult Unzip(const std::string& archivePath, const std::string& targetFolder, int64_t& roomLeft,
                           const EntryFilter& wanted = nullptr);

  // The bytes that Unzip takes from the room for the archive: the sizes
  // that the entries it takes declare, summed (at most INT64_MAX). Zero for
  // a file that holds no zip archive.
  static int64_t DeclaredBytes(const std::string& archivePath, const EntryFilter& wanted = nullptr);
};
