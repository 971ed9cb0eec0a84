/*
 * Gives the declaration file's default path for each year and the places offered for it, keeping
 * only the default's file name and joining it to a volume or home folder.
 */
#include "output/NapFilePath.h"

#include "core/FileUtils.h"
#include "core/platform/FileSystem.h"

namespace {

// What follows the last '\' or '/' (a default names a drive letter and
// backslashes, a chosen path slashes).
std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  // With no separator, the whole text is the name.
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string DefaultNapFilePath(int year) {
  // Each bound is the first year of the next name: 2016 gives EMPL2015, 2017 gives EMPL2017.
  if (year < 2015) return "A:\\EMPL2000.TXT";
  if (year < 2017) return "A:\\EMPL2015.TXT";
  if (year < 2021) return "A:\\EMPL2017.TXT";
  return "A:\\EMPL2021.TXT";
}

std::string ProposeNapFilePath(std::string_view defaultPath, const std::vector<platform::Volume>& volumes,
                               const std::string& home) {
  // DefaultRemovableFolder chooses between the first removable volume and the home folder.
  return JoinPath(platform::DefaultRemovableFolder(volumes, home), FileNameOf(defaultPath));
}

std::string ProposeNapFilePath(std::string_view defaultPath) {
  return ProposeNapFilePath(defaultPath, platform::ListVolumes(), platform::HomeFolder());
}

std::vector<std::string> NapFilePathChoices(std::string_view path, const std::vector<platform::Volume>& volumes) {
  std::vector<std::string> choices;
  for (const platform::Volume& volume : volumes) choices.push_back(JoinPath(volume.folder, FileNameOf(path)));
  return choices;
}
