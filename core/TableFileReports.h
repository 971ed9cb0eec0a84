#pragma once
// What loading found in each table file that did not load whole, for the
// start-up messages, the saves and the deletes that look into other tables.
//
// A file that exists but cannot be read is unreadable: its table is never
// saved while that lasts, so that an empty stand-in never replaces it.
//
// A file that was read but not as it stands is damaged: lines dropped (not
// parsable, or refused by a rule of the table), texts cut (longer than
// their field), or a file that a text editor saved as UTF-8 (the tables are
// Windows-1251, so its letters are misread). Before anything can rewrite
// it, such a file is copied beside itself as <name>.<yyyymmdd-hhmmss>.bad;
// an earlier copy is never overwritten, and none is made while the newest
// copy holds the same bytes. A damaged file that cannot be copied is
// handled as unreadable. The reading itself does not change: files that
// load cleanly leave no report.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of one file that were not read as they stand. The header line
// and the bytes between lines never count; the counts never wrap, however
// many lines a file has.
struct TableFileDamage {
  int64_t droppedLines = 0;
  int64_t cutFields = 0;
  bool utf8 = false;
  // Lines dropped, with a text cut, or (in a UTF-8 file) holding a
  // multi-byte character; each line counts once.
  int64_t damagedLines = 0;

  // One line of the file: whether the table took it, the texts cut, and
  // whether it holds a byte from 128 on.
  void CountLine(bool taken, int cutTexts, bool highBytes);
  // Lines that the table took but dropped afterwards (a later rule).
  void CountDroppedLater(int32_t lines);
};

struct DamagedTableFile {
  std::string path;
  TableFileDamage damage;
  std::string copyPath;
};

// Records what a load of the file found: `readable` false for a file that
// exists but could not be read, else the damage of its bytes (none for a
// clean or missing file). A damaged file is copied here.
void NoteTableFileRead(const std::string& path, bool readable, std::string_view bytes = {},
                       const TableFileDamage& damage = {});
// The files that are never saved (unreadable, or damaged without a copy),
// in the order found.
std::vector<std::string> GetUnreadableTableFiles();
bool IsUnreadableTableFile(const std::string& path);
// The damaged files with their copies, in the order found.
std::vector<DamagedTableFile> GetDamagedTableFiles();
// True unless the file was found unreadable or damaged at its last load.
bool IsTableFileWhole(const std::string& path);
// Forgets every report (the tables they belong to were freed).
void ForgetTableFileReports();

// The newest <name>.<yyyymmdd-hhmmss>.bad beside the file; empty when there
// is none.
std::string NewestDamagedCopy(const std::string& path);
// Keeps the bytes as the file's copy: the newest copy when it holds them,
// else a new copy stamped with the local time (or the first free second
// after it). Empty when no copy could be made.
std::string KeepDamagedCopy(const std::string& path, std::string_view bytes);
