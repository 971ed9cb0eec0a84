#pragma once
// A temporary program folder of the test's own: GetProgramDir points at it
// and the file retry period is a few milliseconds while it lives.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/FileUtils.h"
#include "core/platform/Clock.h"

class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "contracts-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    SetProgramDirForTests(path_);
    savedRetryPeriod_ = platform::RetryPeriodMs;
    platform::RetryPeriodMs = 30;
  }
  ~TestFolder() {
    platform::RetryPeriodMs = savedRetryPeriod_;
    SetProgramDirForTests({});
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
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
