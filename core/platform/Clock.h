#pragma once
// The program's one clock: local date and time, and a monotonic tick count.
// Tests fix the local time and shorten the retry period; nothing else does.

#include <cstdint>
#include <optional>

namespace platform {

struct LocalDateTime {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

LocalDateTime NowLocal();

// Milliseconds from an arbitrary fixed point; never goes back.
int64_t TickCountMs();

void SleepMs(int64_t milliseconds);

// Test seam: a fixed local time, or nullopt for the real one.
void SetLocalTimeForTests(std::optional<LocalDateTime> fixed);

// How long file opens and deletions are retried while a file is in the
// way (10 seconds); tests set a few milliseconds.
extern int64_t RetryPeriodMs;

}  // namespace platform
