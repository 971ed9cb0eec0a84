/*
 * Reads the mount table and keeps the root, removable and real-device entries, naming each by a
 * Windows-1251 folder and naming the root by the home folder. The lookups below then pick a
 * default removable folder or the volume that holds a path. Removability is asked of /sys through
 * the device's disk entry. Two namespace globals let tests replace the mount table, the /sys root
 * and the free-space answer.
 */
#include "core/platform/Volumes.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/platform/FileSystem.h"
#include "core/platform/TextCodec.h"

namespace platform {
namespace {

// While this holds a value, AvailableBytes returns it without asking the system.
std::optional<int64_t> fixedAvailableBytes;
std::optional<VolumeSources> testVolumeSources;

// The mount table writes blanks, tabs, new lines and backslashes as "\ooo".
std::string UnescapeMountField(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Only a backslash followed by three octal digits is an escape: "\040" gives 32, a blank.
    // Anything else is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() &&
        field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool HasPrefixFolder(std::string_view path, const std::string& folder) {
  // The check for a following '/' keeps "/media" from matching "/mediafiles".
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

bool IsMediaMountPoint(const std::string& mountPoint) {
  return HasPrefixFolder(mountPoint, "/media") || HasPrefixFolder(mountPoint, "/run/media");
}

bool FileSaysOne(const std::filesystem::path& path) {
  std::ifstream in(path);
  char c = 0;
  return in.get(c) && c == '1';
}

// The disk's entry in <sys>/block: the device's own for a whole disk, else
// the disk whose entry holds the partition's folder.
std::optional<std::filesystem::path> DiskEntry(const std::string& name, const std::string& sysRoot) {
  const std::filesystem::path block = std::filesystem::path(sysRoot) / "block";
  std::error_code error;
  // For sda1, /sys/block/sda1 is not there, so each disk's folder is searched, and /sys/block/sda,
  // which holds sda1, is returned.
  if (std::filesystem::is_directory(block / name, error)) return block / name;
  for (std::filesystem::directory_iterator disk(block, error), end; !error && disk != end; disk.increment(error))
    if (std::filesystem::is_directory(disk->path() / name, error)) return disk->path();
  return std::nullopt;
}

bool IsRemovableDevice(const std::string& device, const std::string& sysRoot) {
  if (device.rfind("/dev/", 0) != 0) return false;
  const std::string name = device.substr(device.rfind('/') + 1);
  // A name of "." or ".." would point the lookup at the block folder itself or at its parent.
  if (name.empty() || name == "." || name == "..") return false;
  const std::optional<std::filesystem::path> disk = DiskEntry(name, sysRoot);
  return disk && FileSaysOne(*disk / "removable");
}

}  // namespace

std::vector<Volume> ParseVolumes(std::string_view mounts, const std::string& home, const std::string& sysRoot) {
  std::vector<Volume> volumes;
  std::istringstream lines{std::string(mounts)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string rawDevice, rawMountPoint;
    // Only the first two fields are read; a line with fewer is skipped.
    if (!(fields >> rawDevice >> rawMountPoint)) continue;
    const std::string device = UnescapeMountField(rawDevice);
    const std::string mountPoint = UnescapeMountField(rawMountPoint);
    const bool root = mountPoint == "/";
    const bool removable = IsMediaMountPoint(mountPoint) || IsRemovableDevice(device, sysRoot);
    // Loop devices are left out, as are sources that do not start with /dev/, unless the entry is
    // the root or removable.
    const bool realDevice = device.rfind("/dev/", 0) == 0 && device.rfind("/dev/loop", 0) != 0;
    if (!root && !removable && !realDevice) continue;
    bool lossless = false;
    // For the root, the home folder goes through UTF-8 and back; an empty home leaves the folder
    // empty and drops the root volume.
    std::string folder = Utf8ToCp1251(root ? Cp1251ToUtf8(home) : mountPoint, &lossless);
    if (!lossless || folder.empty()) continue;
    bool seen = false;
    // A folder already listed, such as a volume mounted twice, keeps the kind of its first entry.
    for (const Volume& volume : volumes) seen = seen || volume.folder == folder;
    if (!seen) volumes.push_back({std::move(folder), removable && !root ? VolumeKind::Removable : VolumeKind::Fixed});
  }
  return volumes;
}

std::vector<Volume> ListVolumes() {
  const VolumeSources sources = testVolumeSources.value_or(VolumeSources{"/proc/self/mounts", "/sys"});
  std::ifstream in(sources.mountsFile);
  std::stringstream text;
  text << in.rdbuf();
  return ParseVolumes(text.str(), HomeFolder(), sources.sysRoot);
}

void SetVolumeSourcesForTests(std::optional<VolumeSources> sources) { testVolumeSources = std::move(sources); }

std::string DefaultRemovableFolder(const std::vector<Volume>& volumes, const std::string& home) {
  for (const Volume& volume : volumes)
    if (volume.kind == VolumeKind::Removable) return volume.folder;
  return home;
}

std::string DefaultRemovableFolder() { return DefaultRemovableFolder(ListVolumes(), HomeFolder()); }

std::string VolumeFolderOf(std::string_view path, const std::vector<Volume>& volumes, const std::string& home) {
  if (!path.starts_with('/')) return {};
  const Volume* holder = nullptr;
  // The longest matching folder wins: with /media and /media/usb listed, /media/usb/a gives
  // /media/usb.
  for (const Volume& volume : volumes)
    if (HasPrefixFolder(path, volume.folder) && (!holder || volume.folder.size() > holder->folder.size()))
      holder = &volume;
  return holder ? holder->folder : home;
}

int64_t AvailableBytes(const std::string& folder) {
  if (fixedAvailableBytes) return *fixedAvailableBytes;
  struct statvfs volume;
  if (::statvfs(Cp1251ToUtf8(folder).c_str(), &volume) != 0) return -1;
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize: 1000 blocks of
  // 4096 bytes give 4096000.
  return static_cast<int64_t>(volume.f_bavail) * static_cast<int64_t>(volume.f_frsize);
}

void SetAvailableBytesForTests(std::optional<int64_t> bytes) { fixedAvailableBytes = bytes; }

}  // namespace platform
