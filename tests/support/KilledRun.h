#pragma once
// Runs a call in a child process that may be killed on the way, for the
// cases of a restore cut short: the parent looks at what the child left.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "core/platform/FileSystem.h"

struct ChildEnd {
  bool timedOut = false;
  bool killed = false;  // by a signal
  int exitCode = -1;
};

// Runs the call in a child process, which gets the time limit to end in.
inline ChildEnd RunInChild(std::chrono::milliseconds limit, const std::function<int()>& call) {
  const pid_t child = fork();
  if (child == 0) _exit(call());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return {true, true, -1};
    }
    usleep(1000);
  }
  return {false, WIFSIGNALED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A rename seam that lets the renames happen and kills the process at the
// numbered one (from 1): before it is made, or right after.
inline platform::RenameHook KillAtRename(int number, bool after) {
  return [number, after, done = 0](const std::string& from, const std::string& to) mutable {
    if (++done != number) return 0;
    if (after) std::rename(from.c_str(), to.c_str());
    raise(SIGKILL);
    return 0;
  };
}
