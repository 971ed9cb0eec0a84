#pragma once
// Runs a call in a child process with mounts of its own, so that a test can
// put a file system of its own (a tmpfs, a bind mount) inside its folders
// as a user's machine may have them; the mounts go with the child. The
// child needs no privilege the test lacks: as root it takes a mount
// namespace, else a user namespace with one. In a chroot, where the root is
// no mount that could be made private, what the call mounted in the given
// folders is unmounted before the child ends, so that nothing reaches the
// mounts of others.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace own_mounts_detail {

inline bool WriteSmallFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// Gives this process mounts of its own that no other process sees, where the
// root is a mount of its own; in a chroot mounts may still reach others.
inline bool EnterOwnMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteSmallFile("/proc/self/setgroups", "deny") ||
        !WriteSmallFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteSmallFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
      return false;
  }
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  return true;
}

// Unmounts every mount below the folders, the latest first.
inline void UnmountBelow(const std::vector<std::string>& folders) {
  std::vector<std::string> mountPoints;
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint;
    fields >> id >> parent >> device >> root >> mountPoint;
    for (const std::string& folder : folders)
      if (mountPoint.starts_with(folder + "/")) mountPoints.push_back(mountPoint);
  }
  for (auto point = mountPoints.rbegin(); point != mountPoints.rend(); ++point) ::umount2(point->c_str(), MNT_DETACH);
}

constexpr char kNoMounts = '\1';

// Runs the call in a child, with mounts of its own below the folders when
// `ownMounts` says so. A child that cannot be made is a failure, told in
// the text: nullopt only says that the system gives it no mounts.
inline std::optional<std::string> RunInChild(const std::vector<std::string>& folders,
                                             const std::function<std::string()>& call, bool ownMounts) {
  int ends[2];
  if (::pipe(ends) != 0) return std::string("no pipe to the child: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(ends[0]);
    ::close(ends[1]);
    return std::string("no child process: ") + std::strerror(error);
  }
  if (child == 0) {
    ::close(ends[0]);
    std::string text(1, kNoMounts);
    if (!ownMounts) {
      text = call();
    } else if (EnterOwnMounts()) {
      text = call();
      UnmountBelow(folders);
    }
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t written = ::write(ends[1], text.data() + at, text.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child ended abnormally: " + text;
  if (text == std::string(1, kNoMounts)) return std::nullopt;
  return text;
}

}  // namespace own_mounts_detail

// The call's text (what went wrong in it, empty when nothing did); nullopt
// when the system gives the child no mounts of its own.
inline std::optional<std::string> RunWithOwnMounts(const std::vector<std::string>& folders,
                                                   const std::function<std::string()>& call) {
  return own_mounts_detail::RunInChild(folders, call, true);
}

// The same without mounts of its own, for a case that makes none: it runs
// wherever the test does.
inline std::optional<std::string> RunInChildProcess(const std::function<std::string()>& call) {
  return own_mounts_detail::RunInChild({}, call, false);
}
