/*
 * Tests how ParseVolumes turns mount-table lines into volumes, with a fake /sys tree telling it
 * which block devices are removable. It also tests how DefaultRemovableFolder and VolumeFolderOf
 * use the resulting list. FakeSys writes a removable flag for each disk and a partition marker in
 * each partition folder, so a partition takes its disk's kind. SetVolumeSourcesForTests points the
 * program's own lookup at a test mount file and /sys root and is reset to nullopt after each case.
 */
#include "core/platform/Volumes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "core/platform/FileSystem.h"
#include "core/platform/TextCodec.h"
#include "support/TestFolder.h"

using platform::Volume;
using platform::VolumeKind;

namespace platform {
// Lets gtest print a Volume when an EXPECT_EQ on volume lists fails; it sits in namespace platform
// so argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Volume& v) {
  return out << v.folder << (v.kind == VolumeKind::Removable ? " (removable)" : " (fixed)");
}
}  // namespace platform

// A /sys root as the kernel lays it out: a disk's entry in block/ carries its
// removable flag and holds a folder for each of its partitions.
class FakeSys {
 public:
  // Writes block/<disk>/removable as 1 or 0 and block/<disk>/<partition>/partition for each
  // partition, so a partition name leads back to its disk's flag.
  void AddDisk(const std::string& disk, bool removable, std::initializer_list<const char*> partitions = {}) {
    WriteTextFile(root / ("block/" + disk + "/removable"), removable ? "1\n" : "0\n");
    for (const char* partition : partitions) WriteTextFile(root / ("block/" + disk + "/" + partition + "/partition"), "1\n");
  }
  // Its path is handed to ParseVolumes as the /sys root.
  TestFolder root;
};

TEST(Volumes, KindOfEachMount) {
  FakeSys sys;
  sys.AddDisk("sda", false, {"sda1", "sda2"});
  sys.AddDisk("sdb", true, {"sdb1"});
  sys.AddDisk("sdc", true);
  sys.AddDisk("mmcblk0", true, {"mmcblk0p1"});
  sys.AddDisk("loop3", false);
  struct Case {
    const char* name;
    std::string mountLine;
    std::optional<Volume> volume;  // nullopt: not a drive at all
  };
  // Only devices under /dev count as drives, loop devices excepted. A disk's /sys flag decides the
  // kind, though a mount under /media/ or /run/media/ is removable even for a device /sys lacks.
  // Octal escapes such as \040 are decoded and names converted to Windows-1251, and a name with no
  // such form is dropped.
  const Case cases[] = {
      {"a stick's partition mounted under /mnt is removable by its disk", "/dev/sdb1 /mnt/usb vfat rw 0 0",
       Volume{"/mnt/usb", VolumeKind::Removable}},
      {"a whole removable disk", "/dev/sdc /srv/backup ext4 rw 0 0", Volume{"/srv/backup", VolumeKind::Removable}},
      {"a memory card's partition", "/dev/mmcblk0p1 /data/card vfat rw 0 0",
       Volume{"/data/card", VolumeKind::Removable}},
      {"a fixed disk's partition under /mnt is fixed", "/dev/sda2 /mnt/data ext4 rw 0 0",
       Volume{"/mnt/data", VolumeKind::Fixed}},
      {"a tmpfs under /mnt is no drive", "tmpfs /mnt/scratch tmpfs rw 0 0", std::nullopt},
      {"a network share under /mnt is no drive", "server:/share /mnt/nas nfs rw 0 0", std::nullopt},
      {"media the desktop mounted, with an escaped blank", "/dev/sdd1 /media/ivan/FLASH\\040DISK vfat rw 0 0",
       Volume{"/media/ivan/FLASH DISK", VolumeKind::Removable}},
      {"media under /run/media", "/dev/sde1 /run/media/ivan/CARD vfat rw 0 0",
       Volume{"/run/media/ivan/CARD", VolumeKind::Removable}},
      {"a Cyrillic media name", "/dev/sdd1 /media/\\320\\230\\320\\262\\320\\260\\320\\275 vfat rw 0 0",
       Volume{platform::Utf8ToCp1251("/media/Иван"), VolumeKind::Removable}},
      {"a name without Windows-1251 form", "/dev/sde1 /media/\\316\\261 vfat rw 0 0", std::nullopt},
      {"a folder whose name only begins with media", "/dev/sda1 /mediadata ext4 rw 0 0",
       Volume{"/mediadata", VolumeKind::Fixed}},
      {"a device unknown to /sys", "/dev/sdx1 /srv/old ext4 rw 0 0", Volume{"/srv/old", VolumeKind::Fixed}},
      {"a loop device", "/dev/loop3 /snap/core/1 squashfs ro 0 0", std::nullopt},
      {"a pseudo file system", "proc /proc proc rw 0 0", std::nullopt},
      {"the system root stands for home", "/dev/sda1 / ext4 rw 0 0", Volume{"/home/ivan", VolumeKind::Fixed}},
      {"a line without a mount point", "broken-line", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each line gets the trailing newline a real mount table has.
    const std::vector<Volume> volumes = platform::ParseVolumes(c.mountLine + "\n", "/home/ivan", sys.root.Path());
    // An absent volume means the parsed list must be empty.
    EXPECT_EQ(volumes, c.volume ? std::vector<Volume>{*c.volume} : std::vector<Volume>{});
  }
}

TEST(Volumes, TheFirstRemovableVolumeTakesTheDefaults) {
  FakeSys sys;
  sys.AddDisk("sda", false, {"sda1", "sda2"});
  sys.AddDisk("sdb", true, {"sdb1"});
  const std::string mounts =
      "/dev/sda1 / ext4 rw 0 0\n"
      "tmpfs /mnt/scratch tmpfs rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sdb1 /mnt/usb vfat rw 0 0\n";
  // The list keeps mount-table order, reports the root line as the home folder and leaves the
  // tmpfs out.
  const auto volumes = platform::ParseVolumes(mounts, "/home/ivan", sys.root.Path());
  const std::vector<Volume> expected = {
      {"/home/ivan", VolumeKind::Fixed}, {"/home", VolumeKind::Fixed}, {"/mnt/usb", VolumeKind::Removable}};
  EXPECT_EQ(volumes, expected);
  // The first removable volume in the list is the default.
  EXPECT_EQ(platform::DefaultRemovableFolder(volumes, "/home/ivan"), "/mnt/usb");
}

TEST(Volumes, WithoutRemovableVolumesDefaultsGoHome) {
  // A /sys root that does not exist leaves no disk known, yet the overlay root still maps to the
  // home folder.
  const auto volumes = platform::ParseVolumes("overlay / overlay rw 0 0\n", "/root", "/nonexistent");
  EXPECT_EQ(volumes, (std::vector<Volume>{{"/root", VolumeKind::Fixed}}));
  // With no removable volume the default falls back to the home folder passed in.
  EXPECT_EQ(platform::DefaultRemovableFolder(volumes, "/root"), "/root");
}

// The program's own list, read through the seam from a mount table and a
// /sys root of the test's: a tmpfs under /mnt sends the defaults home.
TEST(Volumes, ListedFromTheMountTableAndSys) {
  FakeSys sys;
  sys.AddDisk("vda", false);
  sys.AddDisk("sdb", true, {"sdb1"});
  struct Case {
    const char* name;
    std::string mounts;
    std::string expectedFolder;
  };
  // The tmpfs case expects HomeFolder(), so a mount under /mnt that is no drive must never become
  // the default.
  const Case cases[] = {
      {"a tmpfs under /mnt", "/dev/vda / ext4 rw 0 0\ntmpfs /mnt/sandbox/env tmpfs ro 0 0\n",
       platform::HomeFolder()},
      {"a stick under /mnt", "/dev/vda / ext4 rw 0 0\n/dev/sdb1 /mnt/usb vfat rw 0 0\n", "/mnt/usb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(sys.root / "mounts", c.mounts);
    // The no-argument DefaultRemovableFolder reads its mount table and /sys root through this
    // seam.
    platform::SetVolumeSourcesForTests(platform::VolumeSources{sys.root / "mounts", sys.root.Path()});
    EXPECT_EQ(platform::DefaultRemovableFolder(), c.expectedFolder);
    // The checks above are EXPECTs, so this reset runs even when a case fails and later tests see
    // the real system again.
    platform::SetVolumeSourcesForTests(std::nullopt);
  }
}

TEST(Volumes, VolumeOfAPath) {
  struct Case {
    const char* name;
    std::string path;
    std::string expected;
  };
  // USB and USB2 share a prefix, so a match must end at a folder boundary.
  const std::vector<Volume> volumes = {{"/home/ivan", VolumeKind::Fixed},
                                       {"/home", VolumeKind::Fixed},
                                       {"/media/ivan/USB", VolumeKind::Removable},
                                       {"/media/ivan/USB2", VolumeKind::Removable}};
  // The longest matching folder wins, and a path equal to a volume's folder matches it. An
  // absolute path under no listed folder but the system root maps to the home folder, and a
  // relative or empty path gives an empty result.
  const Case cases[] = {
      {"a file on a stick", "/media/ivan/USB/pay/x.txt", "/media/ivan/USB"},
      {"a stick whose name begins with another's", "/media/ivan/USB2/x.txt", "/media/ivan/USB2"},
      {"the volume's own folder", "/media/ivan/USB", "/media/ivan/USB"},
      {"the longest folder wins", "/home/ivan/x.txt", "/home/ivan"},
      {"another folder of a volume", "/home/maria/x.txt", "/home"},
      {"the system volume stands for home", "/var/tmp/x.txt", "/home/ivan"},
      {"a relative name has no volume", "x.txt", ""},
      {"an empty text has no volume", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::VolumeFolderOf(c.path, volumes, "/home/ivan"), c.expected);
  }
}
