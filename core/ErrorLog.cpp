/*
 * Writes error entries to Errors.log in the program folder. ErrorLogEntry formats a timestamped
 * Windows-1251 line that names the file. WriteErrorLog appends text to the log and creates it if
 * absent. Failed appends are counted, so callers can ask ErrorLogFailureCount afterwards.
 */
#include "core/ErrorLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "core/FileUtils.h"
#include "core/platform/Clock.h"
#include "core/platform/TextCodec.h"

std::string ErrorLogEntry(std::string_view file, std::string_view lines) {
  const platform::LocalDateTime now = platform::NowLocal();
  char stamp[64];
  // The stamp reads "dd.mm.yyyy, hh:mm" followed by two spaces, with no seconds. The entry begins
  // with a line break, so it starts on a fresh line.
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d, %02d:%02d  ", now.day, now.month, now.year, now.hour, now.minute);
  std::string entry = platform::Utf8ToCp1251("\r\nДата: ");
  entry += stamp;
  entry += platform::Utf8ToCp1251("Файл: ");
  entry += file;
  entry += lines;
  return entry;
}

namespace {

// Atomic, so appends from several threads can count their failures without a lock.
std::atomic<int> failedWrites = 0;

}  // namespace

std::string ErrorLogPath() { return JoinPath(GetProgramDir(), "Errors.log"); }

bool WriteErrorLog(std::string_view text) {
  if (text.empty()) return true;
  const std::string path = ErrorLogPath();
  int error = 0;
  FileHandle log = platform::OpenFile(path, platform::OpenMode::ReadWrite, &error);
  // The file is created only when it is missing. Any other open error leaves the handle invalid,
  // so the append below fails and is counted.
  if (!log.IsValid() && error == ENOENT) log = platform::CreateNewFile(path, 0666);
  const std::string line = std::string(text) + "\r\n";
  const bool written = AppendToFile(log, line.data(), int64_t(line.size())) == 1;
  if (!written) ++failedWrites;
  return written;
}

int ErrorLogFailureCount() { return failedWrites; }
