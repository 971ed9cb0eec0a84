#pragma once
// What a writer must leave of a file the user already has at the name it
// writes: on a disk too small for the new file, the older one byte for
// byte and nothing beside it (no part of the new file, no temporary file);
// over a file the user may not write, the file as it is; at a symbolic
// link, a plain file in the link's place and what the link led to as it
// was. Each writer is a row of a table, driven as the program drives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/FileModesObeyed.h"
#include "support/FileSizeLimit.h"
#include "support/FolderSnapshot.h"
#include "support/TestFolder.h"

// A writer of one file the user keeps: `write` writes it at `path` and
// says whether it reports the file written.
struct ReplacingWriter {
  const char* name;
  std::string path;
  std::function<bool()> write;
};

namespace replaced_files_detail {

// Longer than the room a full disk leaves, so that a write in place would
// cut it short.
inline std::string OlderFile() {
  std::string text;
  while (text.size() < 4096) text += "An older file of the user's, kept whole.\r\n";
  return text;
}

// The room a full disk leaves: less than any writer's file.
constexpr rlim_t kRoomLeft = 16;

// The entries that one of the two lacks or that differ, by their paths.
inline std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : before) {
    const auto found = after.find(path);
    if (found == after.end()) paths.push_back(path + " is gone");
    else if (found->second != bytes) paths.push_back(path + " changed");
  }
  for (const auto& [path, bytes] : after)
    if (!before.contains(path)) paths.push_back(path + " is new");
  return paths;
}

// Puts an older file at the writer's path, runs the writer in the way the
// setting makes, and expects it to report the file not written and to
// leave everything below the folder as it was.
template <class Setting>
void ExpectNothingChanged(const ReplacingWriter& writer, const std::string& folder, mode_t olderMode) {
  WriteTextFile(writer.path, OlderFile());
  std::filesystem::permissions(writer.path, std::filesystem::perms(olderMode));
  const std::map<std::string, std::string> before = Snapshot(folder);
  bool written = false;
  {
    const Setting setting;
    written = writer.write();
  }
  EXPECT_FALSE(written) << "reported as written";
  EXPECT_EQ(Differences(before, Snapshot(folder)), std::vector<std::string>{});
  std::filesystem::permissions(writer.path, std::filesystem::perms(0644));
}

struct FullDisk : FileSizeLimit {
  FullDisk() : FileSizeLimit(kRoomLeft) {}
};

}  // namespace replaced_files_detail

// On a disk too small for the new file, the writer reports it not written
// and leaves the older file at the path, and everything else below the
// folder, as it was.
inline void ExpectAFullDiskKeepsTheOlderFile(const ReplacingWriter& writer, const std::string& folder) {
  SCOPED_TRACE(writer.name);
  replaced_files_detail::ExpectNothingChanged<replaced_files_detail::FullDisk>(writer, folder, 0644);
}

// A read-only older file at the path (its owner's write bit clear) stays as
// it is, and the writer reports the file not written, as a user who may
// not write into it meets it, root included.
inline void ExpectAReadOnlyFileKept(const ReplacingWriter& writer, const std::string& folder) {
  SCOPED_TRACE(writer.name);
  replaced_files_detail::ExpectNothingChanged<FileModesObeyed>(writer, folder, 0444);
}

// A symbolic link at the path, to a file elsewhere: the writer writes a
// plain file of its own in the link's place, leaves what the link led to
// as it was, and leaves no other file in the folder.
inline void ExpectALinkReplacedItself(const ReplacingWriter& writer) {
  SCOPED_TRACE(writer.name);
  namespace fs = std::filesystem;
  const ScratchFolder elsewhere;
  const std::string ledTo = elsewhere / "led-to";
  const std::string older = replaced_files_detail::OlderFile();
  WriteTextFile(ledTo, older);
  fs::remove(writer.path);
  fs::create_symlink(ledTo, writer.path);
  const std::string folder = fs::path(writer.path).parent_path().string();
  std::map<std::string, std::string> before = Snapshot(folder);

  EXPECT_TRUE(writer.write());
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(writer.path)));
  const std::string written = ReadTextFile(writer.path);
  EXPECT_FALSE(written.empty());
  EXPECT_TRUE(written != older) << "the new file is the older one";
  EXPECT_TRUE(ReadTextFile(ledTo) == older) << "what the link led to changed";
  before[fs::path(writer.path).filename().string()] = written;
  EXPECT_EQ(replaced_files_detail::Differences(before, Snapshot(folder)),
            std::vector<std::string>{});
}
