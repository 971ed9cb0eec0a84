#pragma once
// "Drives" as the program sees them: the mounted volumes, each fixed or
// removable. Removable media are the volumes whose disk says it is removable
// (/sys/block/<disk>/removable; a partition asks its disk) and those that the
// desktop mounts for media, under /media or /run/media. A folder under /mnt
// is whatever the administrator put there (a network share, a tmpfs), so it
// does not count by itself. The volume of the system root
// is fixed and stands for the user's home folder, since nobody writes to "/".
// Defaults that name a floppy ("A:\EMPL2021.TXT") go to the first removable
// volume, else to the home folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class VolumeKind { Fixed, Removable };

struct Volume {
  std::string folder;  // Windows-1251, no trailing '/'
  VolumeKind kind;
  bool operator==(const Volume&) const = default;
};

// `mounts` has the form of /proc/self/mounts; `sysRoot` is the folder where
// the kernel describes its devices (/sys). Pseudo file systems are left out;
// so is a volume whose folder has no Windows-1251 form.
std::vector<Volume> ParseVolumes(std::string_view mounts, const std::string& home, const std::string& sysRoot);

// The volumes of /proc/self/mounts, their kinds told by /sys.
std::vector<Volume> ListVolumes();
// Test seam: ListVolumes reads this mount table and this /sys root instead;
// nullopt for the system's own.
struct VolumeSources {
  std::string mountsFile;
  std::string sysRoot;
};
void SetVolumeSourcesForTests(std::optional<VolumeSources> sources);

// The first removable volume, else the home folder.
std::string DefaultRemovableFolder(const std::vector<Volume>& volumes, const std::string& home);
std::string DefaultRemovableFolder();

// The folder of the volume that holds the absolute path: the volume with
// the longest folder that is the path or one of its parent folders, else
// the home folder, which stands for the system root's volume. Empty for a
// path that does not start with '/'.
std::string VolumeFolderOf(std::string_view path, const std::vector<Volume>& volumes, const std::string& home);

// Bytes that the user may still write on the volume that holds the folder;
// -1 when the system cannot tell.
int64_t AvailableBytes(const std::string& folder);
// Test seam: a fixed answer for AvailableBytes, or nullopt for the real one.
void SetAvailableBytesForTests(std::optional<int64_t> bytes);

}  // namespace platform
