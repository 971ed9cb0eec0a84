#pragma once
// Kills a process in the middle of one kind of save, again and again: a
// child repeats the save, switching between two versions of the data, until
// it is killed (SIGKILL) after a random delay. After every kill the file
// must read back, through the program's own reader, as the one version or
// the other: never missing, never torn, never a temporary file read as data.
//
// CRASH_KILLS in the environment sets the kills per kind of save (a long
// run); the default keeps the suite quick.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

struct SaveKind {
  const char* name;
  std::string path;                           // the file the save replaces
  std::function<bool(int version)> save;      // writes version 0 or 1
  std::function<std::string()> readBack;      // what the program reads from the file
  int maxDelayUs = 3000;                      // the longest wait before a kill
};

inline int CrashKillsPerKind() {
  const char* kills = std::getenv("CRASH_KILLS");
  return kills && std::atoi(kills) > 0 ? std::atoi(kills) : 20;
}

// Kills the saving child `kills` times; returns the kills made.
inline int KillDuringSaves(const SaveKind& kind, int kills, std::mt19937& random) {
  SCOPED_TRACE(kind.name);
  std::string versions[2];
  for (int version = 0; version < 2; ++version) {
    EXPECT_TRUE(kind.save(version)) << "version " << version << " not saved";
    versions[version] = kind.readBack();
  }
  EXPECT_NE(versions[0], versions[1]) << "the two versions must differ";
  std::uniform_int_distribution<int> delayUs(0, kind.maxDelayUs);
  int made = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      break;
    }
    if (child == 0) {
      for (int round = 0;; ++round) kind.save(round % 2);
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ++made;
    if (access(kind.path.c_str(), F_OK) != 0) {
      ADD_FAILURE() << "kill " << kill << ": " << kind.path << " is missing";
      break;
    }
    const std::string now = kind.readBack();
    if (now != versions[0] && now != versions[1]) {
      ADD_FAILURE() << "kill " << kill << ": the file reads as neither version (" << now.size() << " bytes)";
      break;
    }
  }
  return made;
}

// The bytes of a value, for read-backs of fixed-size blocks.
template <class Block>
std::string BlockBytes(const Block& block, std::size_t skip = 0) {
  return std::string(reinterpret_cast<const char*>(&block) + skip, sizeof block - skip);
}
