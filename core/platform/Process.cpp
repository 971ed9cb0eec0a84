#include "core/platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "core/platform/TextCodec.h"

extern char** environ;

namespace platform {
namespace {

ProgramStartRecorder recorder;

// Started programs are not waited for; their exit status is collected at
// the next start so that they do not linger as zombies.
std::vector<pid_t> startedChildren;

void ReapFinishedChildren() {
  std::erase_if(startedChildren, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

void SetProgramStartRecorder(ProgramStartRecorder newRecorder) { recorder = std::move(newRecorder); }

bool StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  if (recorder) return recorder(argv);
  ReapFinishedChildren();

  std::vector<std::string> systemArgs;
  systemArgs.reserve(argv.size());
  for (const std::string& arg : argv) systemArgs.push_back(Cp1251ToUtf8(arg));
  std::vector<char*> pointers;
  for (std::string& arg : systemArgs) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The started program outlives us in its own session (closing the
  // terminal that started Contracts must not close the editor).
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int result = ::posix_spawnp(&pid, pointers[0], nullptr, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) return false;
  startedChildren.push_back(pid);
  return true;
}

}  // namespace platform
