#pragma once
// Where the files for the revenue agency go. Their defaults name a floppy
// ("A:\EMPL2021.TXT"); the file name goes to the first removable volume,
// else to the home folder, and the path dialog offers it in every volume.

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/Volumes.h"

// The default declaration No 1 file for the year shown: "A:\EMPL2000.TXT"
// up to 2014, "A:\EMPL2015.TXT" for 2015 and 2016, "A:\EMPL2017.TXT" for
// 2017 to 2020, "A:\EMPL2021.TXT" from 2021 on.
std::string DefaultNapFilePath(int year);

// The default's file name in the first removable volume, else in the home
// folder.
std::string ProposeNapFilePath(std::string_view defaultPath, const std::vector<platform::Volume>& volumes,
                               const std::string& home);
// The same over the machine's mounted volumes.
std::string ProposeNapFilePath(std::string_view defaultPath);

// The path's file name in each volume, in the volumes' order: the choices of
// the path dialog.
std::vector<std::string> NapFilePathChoices(std::string_view path, const std::vector<platform::Volume>& volumes);
