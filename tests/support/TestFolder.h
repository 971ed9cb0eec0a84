#pragma once
// A temporary program folder of the test's own: GetProgramDir points at it
// and the file retry period is a few milliseconds while it lives. Files the
// program must never touch go into a ScratchFolder beside it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/FileUtils.h"
#include "core/platform/Clock.h"

// A temporary folder, removed with everything in it when it goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "contracts-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The test's program folder.
class TestFolder : public ScratchFolder {
 public:
  TestFolder() {
    SetProgramDirForTests(Path());
    savedRetryPeriod_ = platform::RetryPeriodMs;
    platform::RetryPeriodMs = 30;
  }
  ~TestFolder() {
    platform::RetryPeriodMs = savedRetryPeriod_;
    SetProgramDirForTests({});
  }

 private:
  int64_t savedRetryPeriod_ = 0;
};

inline void WriteTextFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}
