#pragma once
// What every fuzz target shares: a program folder of the run's own, inside
// a sandbox folder that holds nothing else, so a target can tell whether a
// reader wrote anything outside the program folder; and a check that stops
// the run when a promise does not hold.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/TableFileReports.h"
#include "core/platform/Clock.h"

// Prints what failed and aborts, so that libFuzzer keeps the input and the
// replaying test fails.
inline void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

class FuzzSandbox {
 public:
  // The run's sandbox, made on first use and removed at exit.
  static FuzzSandbox& Get() {
    static FuzzSandbox sandbox;
    return sandbox;
  }

  const std::string& Root() const { return root_; }
  const std::string& ProgramFolder() const { return program_; }
  std::string operator/(std::string_view name) const { return program_ + "/" + std::string(name); }

  // An empty program folder with an empty Data folder, and no notes left
  // from the last input's table files.
  void Reset() const {
    std::error_code ignored;
    std::filesystem::remove_all(program_, ignored);
    std::filesystem::create_directories(program_ + "/Data");
    ForgetTableFileReports();
  }

  // True when the sandbox holds the program folder and nothing else.
  bool HoldsOnlyTheProgramFolder() const {
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      if (entry.path().filename() != "program" || entry.is_symlink()) return false;
      ++entries;
    }
    return entries == 1;
  }

 private:
  FuzzSandbox() {
    // In memory when the system offers it: every save syncs its file.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "contracts-fuzz-XXXXXX").string();
    FuzzCheck(::mkdtemp(pattern.data()) != nullptr, "no sandbox folder");
    root_ = pattern;
    program_ = root_ + "/program";
    SetProgramDirForTests(program_);
    InitDataFolder();
    platform::RetryPeriodMs = 1;
    Reset();
  }
  ~FuzzSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string root_;
  std::string program_;
};

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFuzzFile(const std::string& path, std::string_view bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFuzzFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
