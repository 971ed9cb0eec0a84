// Run with a file name: writes GetProgramDir() into that file of its folder.
#include <string>

#include "core/FileUtils.h"

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  const std::string folder = GetProgramDir();
  return SafeWriteFile(JoinPath(folder, argv[1]), folder.data(), static_cast<int64_t>(folder.size())) ? 0 : 1;
}
