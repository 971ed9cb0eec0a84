// The input loaded as each table's file, saved, and loaded again: the
// records must come back equal, and saving them again writes the same file.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTables.h"

namespace {

// Compares Count records of RecordSize bytes each, for example 3 records of 40 bytes as 120 bytes;
// with no records the counts alone decide.
bool SameRecords(const StructuredArray& a, const StructuredArray& b) {
  return a.Count() == b.Count() &&
         (a.Count() == 0 || std::memcmp(a.Data(), b.Data(), std::size_t(a.Count()) * a.RecordSize()) == 0);
}

void CheckRoundTrip(int code, std::string_view bytes) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  const TableFormat& format = *FindTableFormat(code);
  // The table's own file name under Data, so the load reads the path that the program reads.
  const std::string path = sandbox / (std::string("Data/") + format.fileName);
  WriteFuzzFile(path, bytes);
  StructuredArray loaded(nullptr, nullptr, format.recordSize);
  LoadTableAsTheProgramDoes(code, loaded, path);
  // An input that gives no records has nothing to save and load back.
  if (loaded.Count() == 0) return;

  // A separate name from the input's file and from SavedAgain.ccf, so that the last check can
  // compare the two saves byte for byte.
  const std::string saved = sandbox / "Data/Saved.ccf";
  FuzzCheck(SaveTableAsTheProgramDoes(code, loaded, saved), "a loaded table cannot be saved");
  StructuredArray reloaded(nullptr, nullptr, format.recordSize);
  LoadTableAsTheProgramDoes(code, reloaded, saved);
  FuzzCheck(SameRecords(loaded, reloaded), "the saved table loads back to other records");

  const std::string savedAgain = sandbox / "Data/SavedAgain.ccf";
  FuzzCheck(SaveTableAsTheProgramDoes(code, reloaded, savedAgain), "a reloaded table cannot be saved");
  // The first save may differ from the input's bytes; from the first save on, the file must stay
  // the same.
  FuzzCheck(ReadFuzzFile(saved) == ReadFuzzFile(savedAgain), "saving the reloaded table writes another file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  for (const int code : AllTableCodes()) {
    // Reset before each code, so every table starts from an empty Data folder with no files or
    // table-file notes left by the previous code.
    FuzzSandbox::Get().Reset();
    CheckRoundTrip(code, AsText(data, size));
  }
  return 0;
}
