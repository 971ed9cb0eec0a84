// The folders' dependencies point one way: each folder includes headers only
// of the folders it may use (the layout table of the design notes). Reads
// the sources themselves, so an include that points up fails here before it
// tangles the libraries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each folder with the folders whose headers it may include (itself too).
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed = {
      {"core", {"core"}},
      {"output", {"core", "output"}},
      {"ui/kit", {"core", "ui/kit"}},
      {"ui/widgets", {"core", "ui/kit", "ui/widgets"}},
      {"ui/print", {"core", "ui/kit", "ui/widgets", "ui/print"}},
      {"ui/registers", {"core", "ui/kit", "ui/widgets", "ui/print", "ui/registers"}},
      {"ui/output", {"core", "output", "ui/kit", "ui/widgets", "ui/print", "ui/output"}},
      {"ui/dialogs", {"core", "output", "ui/kit", "ui/widgets", "ui/dialogs"}},
      {"ui/main",
       {"core", "output", "ui/kit", "ui/widgets", "ui/print", "ui/registers", "ui/output", "ui/dialogs", "ui/main"}},
      {"updater", {"core", "ui/kit", "updater"}},
  };
  return allowed;
}

// The folder of the table that a repository path lies in ("ui/kit/Gdi.h"
// lies in "ui/kit"); empty for a path outside the table.
std::string FolderOf(const std::string& path) {
  std::string best;
  for (const auto& [folder, unused] : AllowedIncludes()) {
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::vector<std::string> ProjectIncludes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, include)) found.push_back(match[1]);
  }
  return found;
}

// "folder/File.cpp includes other/Header.h" for every include that points
// outside what the file's folder may use.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
  std::vector<std::string> faults;
  for (const auto& [folder, allowed] : AllowedIncludes()) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (FolderOf(file) != folder) continue;  // a deeper folder of the table checks it
      for (const std::string& header : ProjectIncludes(entry.path())) {
        const std::string target = FolderOf(header);
        if (!target.empty() && !allowed.contains(target)) faults.push_back(file + " includes " + header);
      }
    }
  }
  return faults;
}

}  // namespace

TEST(IncludeDirection, NoFolderIncludesAHeaderOfAFolderAboveIt) {
  const std::vector<std::string> faults = UpwardIncludes(SOURCE_DIR);
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << "includes that point up the layout:" << list;
}

TEST(IncludeDirection, AnUpwardIncludeIsFound) {
  const fs::path root = fs::temp_directory_path() / ("include_direction_" + std::to_string(::getpid()));
  fs::create_directories(root / "ui/widgets");
  fs::create_directories(root / "core");
  std::ofstream(root / "ui/widgets/Helper.cpp") << "#include \"ui/kit/Gdi.h\"\n#include \"ui/registers/RegisterGrid.h\"\n";
  std::ofstream(root / "core/Store.h") << "#include <vector>\n  #  include \"output/Report.h\"\n";

  const std::vector<std::string> faults = UpwardIncludes(root);
  fs::remove_all(root);

  const std::vector<std::string> expected = {"core/Store.h includes output/Report.h",
                                             "ui/widgets/Helper.cpp includes ui/registers/RegisterGrid.h"};
  EXPECT_EQ(faults, expected);
}
