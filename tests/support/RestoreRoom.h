#pragma once
// Sets the room that a restore sees while it lives.

#include <cstdint>
#include <optional>

#include "core/DataArchive.h"
#include "core/platform/Volumes.h"

// The room a restore sees: its ceiling and the free space of the volume
// (nullopt: the real one).
class ScopedRestoreRoom {
 public:
  ScopedRestoreRoom(int64_t ceiling, std::optional<int64_t> available) : savedCeiling_(RestoreCeilingBytes) {
    RestoreCeilingBytes = ceiling;
    platform::SetAvailableBytesForTests(available);
  }
  ~ScopedRestoreRoom() {
    RestoreCeilingBytes = savedCeiling_;
    platform::SetAvailableBytesForTests(std::nullopt);
  }
  ScopedRestoreRoom(const ScopedRestoreRoom&) = delete;
  ScopedRestoreRoom& operator=(const ScopedRestoreRoom&) = delete;

 private:
  int64_t savedCeiling_;
};
