// The version reader on any file: the input's bytes as a program file.
// It reads the file's size and takes numbers only from a marker it found.

#include <cstdint>
#include <string>

#include "core/ModuleVersion.h"
#include "fuzz/FuzzSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  const std::string path = sandbox / "Contracts";
  WriteFuzzFile(path, AsText(data, size));
  ModuleVersionInfo info;
  FuzzCheck(ReadModuleVersion(path, info), "an existing file is not read");
  FuzzCheck(info.FileSize == int64_t(size), "the file's size is not its own");
  const bool hasMarker = AsText(data, size).find("Module_Version;") != std::string_view::npos;
  FuzzCheck(hasMarker || (info.Major == 0 && info.Minor == 0 && info.BuildYear == 0), "numbers without a marker");
  const int from = size >= 1 ? data[0] % 40 - 4 : 0;
  const int to = size >= 2 ? data[1] % 40 - 4 : 0;
  ParseVersionNumber(AsText(data, size), from, to);
  return 0;
}
