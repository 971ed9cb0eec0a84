#pragma once
// While a FileModesObeyed lives, the calling thread has given up the
// capabilities that let root read and write past a file's mode, so that a
// test run as root meets a file's mode as a user does. Files the thread
// owns (the test's own folders) are still read and written as before; for
// any other user nothing changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileModesObeyed {
 public:
  FileModesObeyed() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileModesObeyed() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
  }
  FileModesObeyed(const FileModesObeyed&) = delete;
  FileModesObeyed& operator=(const FileModesObeyed&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};
