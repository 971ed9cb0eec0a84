// The input as both files of the sibling product, the personnel file and
// the bank data file, loaded, checked and repaired as the import does, and
// each person taken as a contractor. Whatever the bytes: a file that is no
// table this reader understands is never written; a file that was written
// is the repaired table, which keeps the sibling's header bytes and loads
// again with nothing left to repair (only the findings that cannot be
// repaired are logged again); Errors.log is written only for findings, and
// nothing is written outside the program folder.

#include <cstdint>
#include <cstring>
#include <string>

#include "core/QuarnPeople.h"
#include "core/QuarnTable.h"
#include "core/Settings.h"
#include "core/platform/TextCodec.h"
#include "fuzz/FuzzSandbox.h"

namespace {

// Enough records to walk every field reader, few enough to keep the run fast.
constexpr int32_t RecordsLookedAt = 16;

uint32_t LittleEndian(std::string_view bytes, std::size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The layout checks of the reader, from the file's own header.
bool IsUnderstoodTable(std::string_view bytes) {
  if (bytes.size() < 22) return false;
  const std::size_t headerSize = LittleEndian(bytes, 6, 2);
  const std::size_t recordSize = LittleEndian(bytes, 8, 2);
  return headerSize >= 22 && headerSize <= bytes.size() && recordSize >= 7 &&
         (bytes.size() - headerSize) % recordSize == 0;
}

std::string ErrorsLog() { return ReadFuzzFile(FuzzSandbox::Get() / "Errors.log"); }

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// True when the log grew only by findings logged as not repaired.
bool OnlyUnrepairedLogged(const std::string& before, const std::string& after) {
  static const std::string entry = platform::Utf8ToCp1251("\r\nДата: ");
  static const std::string notRepaired = platform::Utf8ToCp1251("\r\nГрешката не е отстранена.");
  if (after.compare(0, before.size(), before) != 0) return false;
  const std::string_view added = std::string_view(after).substr(before.size());
  return Occurrences(added, entry) == Occurrences(added, notRepaired);
}

// The file as the repair leaves it: a table that loads again unchanged and
// without findings, its count of records whole, the header's other own
// fields as the sibling wrote them.
void CheckRepaired(const std::string& path, std::string_view original) {
  const std::string repaired = ReadFuzzFile(path);
  FuzzCheck(repaired.size() >= 22 && repaired.size() <= original.size(), "a repaired file of another size");
  FuzzCheck(IsUnderstoodTable(repaired), "a repaired file that is no table");
  FuzzCheck(repaired.compare(0, 10, original.substr(0, 10)) == 0 && repaired.compare(14, 4, original.substr(14, 4)) == 0,
            "a repair changed the sibling's header fields");
  const std::size_t records = (repaired.size() - LittleEndian(repaired, 6, 2)) / LittleEndian(repaired, 8, 2);
  FuzzCheck(LittleEndian(repaired, 10, 4) == records, "a repaired file with a wrong record count");

  const std::string log = ErrorsLog();
  TableDataContainer again;
  FuzzCheck(again.Load(path), "a repaired file cannot be loaded");
  FuzzCheck(OnlyUnrepairedLogged(log, ErrorsLog()), "a repaired file loads with findings to repair");
  FuzzCheck(ReadFuzzFile(path) == repaired, "a repaired file is repaired again");
}

void LoadAndCheck(const std::string& path, std::string_view bytes) {
  const std::string logBefore = ErrorsLog();
  TableDataContainer table;
  FuzzCheck(table.Load(path), "a readable file is refused");
  const std::string after = ReadFuzzFile(path);
  if (!IsUnderstoodTable(bytes)) {
    FuzzCheck(table.RecordsCount() == 0, "a file that is no table gives records");
    FuzzCheck(after == bytes, "a file that is no table was written");
    FuzzCheck(ErrorsLog() == logBefore, "a file that is no table was logged");
  }
  if (after != bytes) CheckRepaired(path, bytes);

  // The ids of a loaded table are from 1 to 999999; when they ascend (the
  // repair cannot reorder them), each record is found by its id.
  bool ascending = true;
  for (int32_t i = 0; i < table.RecordsCount(); ++i) {
    const uint32_t id = table.GetRecordId(i);
    FuzzCheck(id >= 1 && id <= 999999, "a loaded table with an id out of range");
    ascending = ascending && (i == 0 || id > table.GetRecordId(i - 1));
  }
  if (ascending)
    for (int32_t i = 0; i < std::min(table.RecordsCount(), RecordsLookedAt); ++i)
      FuzzCheck(table.FindRecordIndexById(table.GetRecordId(i)) == i, "a record not found by its id");

  const std::string logLoaded = ErrorsLog();
  table.CheckTable();
  FuzzCheck(OnlyUnrepairedLogged(logLoaded, ErrorsLog()), "a loaded table has findings to repair when checked again");
  FuzzCheck(ReadFuzzFile(path) == after, "a loaded table is written again when checked again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  const std::string folder = sandbox / "Quarn";
  std::memset(ContractsCfgBlock.QuarnFolder, 0, sizeof ContractsCfgBlock.QuarnFolder);
  folder.copy(ContractsCfgBlock.QuarnFolder, sizeof ContractsCfgBlock.QuarnFolder - 1);
  const std::string_view bytes = AsText(data, size);
  WriteFuzzFile(QuarnPersonnelPath(), bytes);
  WriteFuzzFile(QuarnBankPath(), bytes);

  LoadAndCheck(QuarnPersonnelPath(), bytes);

  TableDataContainer people;
  FuzzCheck(people.Load(QuarnPersonnelPath()), "a repaired personnel file cannot be loaded");
  for (int32_t i = -1; i <= std::min(people.RecordsCount(), RecordsLookedAt); ++i) {
    const std::string text = QuarnPersonText(people, i);
    FuzzCheck(text.find('\0') == std::string::npos, "a person's text holding a zero byte");
    Citizen citizen{};
    citizen.QuarnLinked = 1;
    TakeQuarnPerson(people, i, citizen);
    FuzzCheck(citizen.QuarnLinked == 1, "taking a person lost the import mark");
    FuzzCheck(citizen.Name[sizeof citizen.Name - 1] == '\0' && citizen.Iban[sizeof citizen.Iban - 1] == '\0',
              "a person's text overruns its field");
  }
  // The bank file was loaded for each person; a loaded one is as repaired.
  const std::string bank = ReadFuzzFile(QuarnBankPath());
  if (bank != bytes) CheckRepaired(QuarnBankPath(), bytes);

  if (people.RecordsCount() > 0) {
    FuzzCheck(people.DeleteRecord(0, true), "a record cannot be deleted");
    const std::string log = ErrorsLog();
    TableDataContainer rest;
    FuzzCheck(rest.Load(QuarnPersonnelPath()) && rest.RecordsCount() == people.RecordsCount(),
              "the table after a deletion loads with other records");
    FuzzCheck(OnlyUnrepairedLogged(log, ErrorsLog()), "the table after a deletion loads with findings to repair");
  }
  FuzzCheck(sandbox.HoldsOnlyTheProgramFolder(), "a file written outside the program folder");
  return 0;
}
