/*
 * Keeps one process-wide list of reports on table files that were unreadable or damaged at load,
 * and makes the dated .bad copies of damaged files. NoteTableFileRead is the only way into the
 * list: it replaces any earlier report for the same path, adds none for a clean readable file, and
 * copies a damaged file through KeepDamagedCopy. The query functions only read the list, in the
 * order the reports were noted.
 */
#include "core/TableFileReports.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/FileUtils.h"
#include "core/platform/Clock.h"
#include "core/platform/FileSystem.h"

namespace {

// unreadable also holds for a damaged file whose copy failed; copyPath is then empty.
struct TableFileReport {
  std::string path;
  bool unreadable = false;
  TableFileDamage damage;
  std::string copyPath;
};

// Holds at most one report per path, because NoteTableFileRead erases the old one before adding.
std::vector<TableFileReport> reports;

// Accepts only eight digits, a dash, then six digits.
bool IsStampDigits(std::string_view stamp) {
  if (stamp.size() != 15 || stamp[8] != '-') return false;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return false;
  return true;
}

// The stamp of the local time `laterSeconds` on: the seconds are counted on
// into the minutes, hours and days (std::mktime puts the date right).
std::string StampOf(platform::LocalDateTime time, int laterSeconds) {
  std::tm parts{};
  parts.tm_year = time.year - 1900;
  parts.tm_mon = time.month - 1;
  parts.tm_mday = time.day;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  // The seconds may pass 59; std::mktime carries them over, so second 58 plus 3 becomes second 1
  // of the next minute. tm_isdst -1 lets mktime choose daylight time.
  parts.tm_sec = time.second + laterSeconds;
  parts.tm_isdst = -1;
  std::mktime(&parts);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return stamp;
}

// Copies made one after another within a second (or under a fixed clock)
// get the next free seconds, so that no copy is overwritten.
constexpr int MaxStampSteps = 60;

bool FileHolds(const std::string& path, std::string_view bytes) {
  const HeapBytes held = ReadWholeFile(path);
  return held && std::string_view(held.Data(), std::size_t(held.Size())) == bytes;
}

const TableFileReport* FindReport(const std::string& path) {
  const auto found = std::find_if(reports.begin(), reports.end(), [&](const auto& report) { return report.path == path; });
  return found == reports.end() ? nullptr : &*found;
}

}  // namespace

void TableFileDamage::CountLine(bool taken, int cutTexts, bool highBytes) {
  // Each line adds to damagedLines once, through one branch only. A taken line with 2 cut texts
  // adds 2 to cutFields and 1 to damagedLines.
  if (!taken) {
    ++droppedLines;
  } else if (cutTexts > 0) {
    cutFields += cutTexts;
  } else if (!utf8 || !highBytes) {
    return;
  }
  ++damagedLines;
}

void TableFileDamage::CountDroppedLater(int32_t lines) {
  droppedLines += lines;
  damagedLines += lines;
}

void NoteTableFileRead(const std::string& path, bool readable, std::string_view bytes, const TableFileDamage& damage) {
  std::erase_if(reports, [&](const TableFileReport& report) { return report.path == path; });
  // The earlier report is already erased, so a clean reload of a file clears its report.
  if (readable && damage.damagedLines == 0) return;
  TableFileReport report{path, !readable, damage, {}};
  if (readable) {
    report.copyPath = KeepDamagedCopy(path, bytes);
    // A damaged file without a copy counts as unreadable, so it is never saved over.
    report.unreadable = report.copyPath.empty();
  }
  reports.push_back(std::move(report));
}

std::vector<std::string> GetUnreadableTableFiles() {
  std::vector<std::string> paths;
  for (const TableFileReport& report : reports)
    if (report.unreadable) paths.push_back(report.path);
  return paths;
}

bool IsUnreadableTableFile(const std::string& path) {
  const TableFileReport* report = FindReport(path);
  return report && report->unreadable;
}

std::vector<DamagedTableFile> GetDamagedTableFiles() {
  std::vector<DamagedTableFile> damaged;
  for (const TableFileReport& report : reports)
    if (!report.unreadable) damaged.push_back({report.path, report.damage, report.copyPath});
  return damaged;
}

bool IsTableFileWhole(const std::string& path) { return FindReport(path) == nullptr; }

void ForgetTableFileReports() { reports.clear(); }

std::string NewestDamagedCopy(const std::string& path) {
  const std::size_t nameStart = FindFileNameStart(path);
  const std::string prefix = path.substr(nameStart) + ".";
  std::string newest;
  for (const platform::FolderEntry& entry : platform::ListFolder(nameStart == 0 ? "." : path.substr(0, nameStart))) {
    const std::string_view name = entry.name;
    if (entry.kind != platform::EntryKind::File || !name.starts_with(prefix) || !name.ends_with(".bad")) continue;
    // The stamps have a fixed width, so comparing names as text orders them by time. The stamp is
    // the name minus the prefix and the 4 bytes of ".bad".
    if (IsStampDigits(name.substr(prefix.size(), name.size() - prefix.size() - 4)) && entry.name > newest)
      newest = entry.name;
  }
  return newest.empty() ? newest : path.substr(0, nameStart) + newest;
}

std::string KeepDamagedCopy(const std::string& path, std::string_view bytes) {
  const std::string newest = NewestDamagedCopy(path);
  // The same bytes as the newest copy make no new copy.
  if (!newest.empty() && FileHolds(newest, bytes)) return newest;
  const platform::LocalDateTime now = platform::NowLocal();
  for (int step = 0; step < MaxStampSteps; ++step) {
    const std::string copy = path + "." + StampOf(now, step) + ".bad";
    // A name already taken moves to the next second. After 60 taken names, no copy is made.
    if (FileExists(copy)) continue;
    return SafeWriteFile(copy, bytes.data(), int64_t(bytes.size())) ? copy : std::string();
  }
  return {};
}
