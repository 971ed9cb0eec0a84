// The input as a zip archive: extracted into a folder of the program
// folder, and restored as the data archive into the program folder.
// Nothing may be written outside the program folder, nor more than the
// room that was given.

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/DataArchive.h"
#include "core/InfoZip.h"
#include "fuzz/FuzzSandbox.h"

namespace {

constexpr int64_t Room = 1 << 20;

int64_t BytesUnder(const std::string& folder) {
  int64_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink()) bytes += int64_t(entry.file_size());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  RestoreCeilingBytes = Room;
  const std::string archive = sandbox / "ContractsData.zip";
  WriteFuzzFile(archive, AsText(data, size));

  const std::string target = sandbox / "Unzipped";
  std::filesystem::create_directories(target);
  int64_t roomLeft = Room;
  CInfoZip::Unzip(archive, target, roomLeft);
  FuzzCheck(roomLeft >= 0 && BytesUnder(target) <= Room - roomLeft, "extracted bytes not counted against the room");
  FuzzCheck(sandbox.HoldsOnlyTheProgramFolder(), "an extraction wrote outside its folder");

  RestoreData(archive);
  FuzzCheck(sandbox.HoldsOnlyTheProgramFolder(), "a restore wrote outside the program folder");
  FuzzCheck(BytesUnder(sandbox.ProgramFolder()) <= int64_t(size) + BytesUnder(target) + Room,
            "a restore wrote more than its ceiling");
  return 0;
}
