/*
 * Checks where the declaration file is proposed and which places are offered for it. The default
 * name follows the layout year. A proposal or a choice keeps only the default path's file name and
 * puts it under a volume's root or the home folder, whatever folder the given path held.
 */
#include "output/NapFilePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Cp1251.h"

using platform::Volume;
using platform::VolumeKind;

namespace {

const std::string Home = "/home/ivan";

// Years map to four names: EMPL2000 before 2015, EMPL2015 for 2015 and 2016, EMPL2017 up to 2020,
// EMPL2021 from 2021 on.
TEST(NapFilePath, DefaultsByYear) {
  const struct {
    int year;
    const char* path;
  } cases[] = {
      {2010, "A:\\EMPL2000.TXT"}, {2014, "A:\\EMPL2000.TXT"}, {2015, "A:\\EMPL2015.TXT"},
      {2016, "A:\\EMPL2015.TXT"}, {2017, "A:\\EMPL2017.TXT"}, {2020, "A:\\EMPL2017.TXT"},
      {2021, "A:\\EMPL2021.TXT"}, {2026, "A:\\EMPL2021.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultNapFilePath(c.year), c.path) << c.year;
}

// The first removable volume in list order wins even when fixed ones come before it. Home is used
// only when there is no removable volume, and a folder chosen before is dropped.
TEST(NapFilePath, ProposalGoesToTheFirstRemovableVolumeElseHome) {
  const std::string flash = Cp("/media/ivan/ФЛАШ");
  struct Case {
    const char* name;
    std::vector<Volume> volumes;
    const char* defaultPath;
    std::string proposed;
  };
  const Case cases[] = {
      {"the first removable volume",
       {{Home, VolumeKind::Fixed}, {"/data", VolumeKind::Fixed}, {flash, VolumeKind::Removable},
        {"/mnt/usb", VolumeKind::Removable}},
       "A:\\EMPL2021.TXT", flash + "/EMPL2021.TXT"},
      {"no removable volume", {{Home, VolumeKind::Fixed}, {"/data", VolumeKind::Fixed}}, "A:\\EMPL2015.TXT",
       Home + "/EMPL2015.TXT"},
      {"no volume at all", {}, "A:\\EMPL2000.TXT", Home + "/EMPL2000.TXT"},
      {"another file's default", {{"/mnt/usb", VolumeKind::Removable}}, "A:\\SPR73_1.xml", "/mnt/usb/SPR73_1.xml"},
      {"a path chosen before", {{"/mnt/usb", VolumeKind::Removable}}, "/home/ivan/Declarations/EMPL2021.TXT",
       "/mnt/usb/EMPL2021.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProposeNapFilePath(c.defaultPath, c.volumes, Home), c.proposed);
  }
}

// One choice per volume, in the volumes' order and of any kind; no volumes give no choices.
TEST(NapFilePath, ChoicesInEveryVolume) {
  const std::vector<Volume> volumes = {
      {Home, VolumeKind::Fixed}, {"/media/ivan/USB", VolumeKind::Removable}, {"/data", VolumeKind::Fixed}};
  const std::vector<std::string> expected = {"/home/ivan/EMPL2021.TXT", "/media/ivan/USB/EMPL2021.TXT",
                                             "/data/EMPL2021.TXT"};
  EXPECT_EQ(NapFilePathChoices("/media/ivan/USB/EMPL2021.TXT", volumes), expected);
  EXPECT_EQ(NapFilePathChoices("A:\\EMPL2021.TXT", {}), std::vector<std::string>{});
}

}  // namespace
