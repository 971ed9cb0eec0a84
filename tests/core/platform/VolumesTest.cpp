#include "core/platform/Volumes.h"

#include <gtest/gtest.h>

#include "core/platform/TextCodec.h"
#include "support/TestFolder.h"

using platform::Volume;
using platform::VolumeKind;

namespace platform {
std::ostream& operator<<(std::ostream& out, const Volume& v) {
  return out << v.folder << (v.kind == VolumeKind::Removable ? " (removable)" : " (fixed)");
}
}  // namespace platform

TEST(Volumes, MountedVolumesWithTheirKinds) {
  TestFolder sys;
  // A USB disk mounted outside /media is removable by its device; its
  // partition sdc1 finds the mark on the disk's entry.
  WriteTextFile(sys / "block/sdc/removable", "1\n");
  WriteTextFile(sys / "block/sdc/sdc1/partition", "1\n");
  WriteTextFile(sys / "block/sda/removable", "0\n");
  WriteTextFile(sys / "block/sda/sda2/partition", "2\n");
  std::filesystem::create_directories(sys / "class");
  std::filesystem::create_directory_symlink(sys / "block/sdc/sdc1", sys / "class/sdc1");
  std::filesystem::create_directory_symlink(sys / "block/sda/sda2", sys / "class/sda2");

  const std::string mounts =
      "/dev/sda1 / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sdb1 /media/ivan/FLASH\\040DISK vfat rw 0 0\n"
      "/dev/sdc1 /srv/backup ext4 rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "server:/share /mnt/nas nfs rw 0 0\n"
      "/dev/sdd1 /media/\\320\\230\\320\\262\\320\\260\\320\\275 vfat rw 0 0\n"
      "/dev/sde1 /media/\\316\\261 vfat rw 0 0\n"  // Greek: no Windows-1251 name
      "broken-line\n";
  const auto volumes = platform::ParseVolumes(mounts, "/home/ivan", sys / "class");
  const std::vector<Volume> expected = {
      {"/home/ivan", VolumeKind::Fixed},
      {"/home", VolumeKind::Fixed},
      {"/media/ivan/FLASH DISK", VolumeKind::Removable},
      {"/srv/backup", VolumeKind::Removable},
      {"/mnt/nas", VolumeKind::Removable},
      {platform::Utf8ToCp1251("/media/Иван"), VolumeKind::Removable},
  };
  EXPECT_EQ(volumes, expected);
  EXPECT_EQ(platform::DefaultRemovableFolder(volumes, "/home/ivan"), "/media/ivan/FLASH DISK");
}

TEST(Volumes, WithoutRemovableVolumesDefaultsGoHome) {
  const auto volumes = platform::ParseVolumes("overlay / overlay rw 0 0\n", "/root", "/nonexistent");
  EXPECT_EQ(volumes, (std::vector<Volume>{{"/root", VolumeKind::Fixed}}));
  EXPECT_EQ(platform::DefaultRemovableFolder(volumes, "/root"), "/root");
}

TEST(Volumes, VolumeOfAPath) {
  struct Case {
    const char* name;
    std::string path;
    std::string expected;
  };
  const std::vector<Volume> volumes = {{"/home/ivan", VolumeKind::Fixed},
                                       {"/home", VolumeKind::Fixed},
                                       {"/media/ivan/USB", VolumeKind::Removable},
                                       {"/media/ivan/USB2", VolumeKind::Removable}};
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
