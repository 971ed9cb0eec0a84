#pragma once
// The ways a system gives of telling an entry's mount, as kernels, file
// systems and a process without /proc differ, for the cases that put a
// mount where the program must not go.

#include "core/platform/FileSystem.h"

struct MountWays {
  const char* name;  // appended to a case's name
  platform::MountNumberWays ways;
  bool told;  // whether some way tells the mount
};

inline constexpr MountWays kEveryMountWay[] = {
    {"", {}, true},
    {", a kernel whose statx tells no mount", {.statx = false}, true},
    {", a kernel whose statx tells no mount, a file system without file handles",
     {.statx = false, .fileHandle = false},
     true},
    {", a kernel whose statx tells no mount, no file handles, no /proc",
     {.statx = false, .fileHandle = false, .processAccount = false},
     false},
};

// Sets the ways while it lives.
class MountWaysSet {
 public:
  explicit MountWaysSet(const platform::MountNumberWays& ways) { platform::SetMountNumberWaysForTests(ways); }
  ~MountWaysSet() { platform::SetMountNumberWaysForTests({}); }
  MountWaysSet(const MountWaysSet&) = delete;
  MountWaysSet& operator=(const MountWaysSet&) = delete;
};
