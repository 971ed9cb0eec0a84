#pragma once
// A file that cannot be read, as a user meets one (a picture whose mode
// forbids reading it), also where the tests run as root: while an
// UnreadableFile lives, the file's mode is 000 and the calling thread obeys
// it (FileModesObeyed).

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/FileModesObeyed.h"

class UnreadableFile {
 public:
  explicit UnreadableFile(std::string path) : path_(std::move(path)) {
    std::filesystem::permissions(path_, std::filesystem::perms::none);
  }
  ~UnreadableFile() {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // Whether an open for reading really fails, for the test to assert first.
  bool Holds() const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
  }

 private:
  std::string path_;
  FileModesObeyed obeyed_;
};
