/*
 * Gives the program its local date and time and a monotonic millisecond tick, plus a sleep.
 * NowLocal returns the time fixed by SetLocalTimeForTests while one is set, else it reads the
 * system clock.
 */
#include "core/platform/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

int64_t RetryPeriodMs = 10000;

namespace {
std::optional<LocalDateTime> fixedLocalTime;
}

void SetLocalTimeForTests(std::optional<LocalDateTime> fixed) { fixedLocalTime = fixed; }

LocalDateTime NowLocal() {
  // A fixed time wins until the test passes nullopt.
  if (fixedLocalTime) return *fixedLocalTime;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // to_time_t drops the sub-second part, so the milliseconds are taken separately: 1234 ms since
  // the epoch gives 234.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // std::tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min, parts.tm_sec, static_cast<int>(ms)};
}

int64_t TickCountMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepMs(int64_t milliseconds) {
  // Zero or negative durations return at once.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
