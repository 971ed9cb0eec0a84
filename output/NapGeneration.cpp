/*
 * Generates an assignor's declaration records from the bills into NapHistoryTable, and writes a
 * chosen set's records as the agency's file. GenerateNapRecords lets BuildNapRecords fill a
 * scratch array for each contractor, then passes each built record to AddBuiltRecord, which checks
 * it against the agency's sent records. Writing keeps a strict order: format the lines, stage the
 * file, snapshot the table, stamp the records, save the history, then commit the file. Every
 * failure after the snapshot restores a snapshot, so the table again matches what NapHistory.ccf
 * holds.
 */
#include "output/NapGeneration.h"

#include "core/FileUtils.h"
#include "core/NapHistory.h"
#include "core/TableStore.h"
#include "output/NapFileLines.h"
#include "output/NapProtocol.h"
#include "output/NapRecords.h"

namespace {

// The layout is chosen by the set's year passed to FormatNapRecordsFile, not by each record's own
// year.
constexpr int FirstYearOfNewLayout = 2015;

// The first sent record of the same contractor, assignor and month; none
// when the agency has not been sent one.
const NapRecord* FindSentRecord(const NapRecord& built) {
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    const NapRecord& record = NapHistoryData[i];
    if (record.Sent && record.CitizenId == built.CitizenId && record.EmployerId == built.EmployerId &&
        record.Month == built.Month && record.Year == built.Year)
      return &record;
  }
  return nullptr;
}

// Adds what the agency does not know yet; 1 when the table took it.
int AddBuiltRecord(NapRecord built) {
  const NapRecord* sent = FindSentRecord(built);
  if (sent != nullptr) {
    if (NapRecordsEqual(built, *sent)) return 0;
    built.CorrectionCode = 1;
  }
  return InsertNapRecord(*NapHistoryTable, built);
}

// Turns a month into one ordinal so that ranges can span years: March 2015 gives 24183 and January
// 2016 gives 24193, so the later month compares larger.
int MonthIndex(int month, int year) { return year * 12 + month; }

// While lines is 0, the first counted record sets both ends of the range; later records only widen
// it.
void CountWrittenMonth(NapFileResult& result, const NapRecord& record) {
  const int month = MonthIndex(record.Month, record.Year);
  if (result.lines == 0 || month < MonthIndex(result.firstMonth, result.firstYear)) {
    result.firstMonth = record.Month;
    result.firstYear = record.Year;
  }
  if (result.lines == 0 || month > MonthIndex(result.lastMonth, result.lastYear)) {
    result.lastMonth = record.Month;
    result.lastYear = record.Year;
  }
  ++result.lines;
}

// The file's lines; `result` counts them.
std::string FormatNapRecordsFile(const std::vector<int32_t>& records, int year, bool inEuro, NapFileResult& result) {
  std::string content;
  std::string line;
  for (const int32_t index : records) {
    NapRecord copy = NapHistoryData[index];
    ConvertNapRecordCurrency(copy, inEuro);
    const std::size_t length =
        year < FirstYearOfNewLayout ? FormatNapLineBefore2015(line, copy) : FormatNapLineFrom2015(line, copy);
    if (length == 0) continue;
    content += line;
    CountWrittenMonth(result, copy);
  }
  return content;
}

}  // namespace

// `built` and `builtCount` belong to `records`. BuildNapRecords clears and refills them for each
// contractor, so each inner loop reads only that contractor's records. Building starts a year
// before startYear.
int GenerateNapRecords(uint32_t employerId, int startYear) {
  if (!NapHistoryTable) return 0;
  NapRecord* built = nullptr;
  int32_t builtCount = 0;
  StructuredArray records(&built, &builtCount);
  int added = 0;
  for (int32_t i = 0; i < CitizensCount; ++i) {
    if (CitizensData[i].Deleted) continue;
    BuildNapRecords(records, CitizensData[i].Id, employerId, uint16_t(startYear - 1));
    for (int32_t r = 0; r < builtCount; ++r) added += AddBuiltRecord(built[r]);
  }
  return added;
}

// An official with EmployerId 0 carries declarations for every assignor.
std::vector<Official> FindCarriers(uint32_t employerId) {
  std::vector<Official> carriers;
  for (int32_t i = 0; i < OfficialsCount; ++i) {
    const Official& official = OfficialsData[i];
    if (official.IsCarrier && !official.Deleted && (official.EmployerId == employerId || official.EmployerId == 0))
      carriers.push_back(official);
  }
  return carriers;
}

// The indexes stay valid only while the table is unchanged; WriteNapRecordsFile stamps through
// them.
std::vector<int32_t> NapRecordsToWrite(const NapSetChoice& set, bool correctionsOnly) {
  std::vector<int32_t> indexes;
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    const NapRecord& record = NapHistoryData[i];
    if (IsInNapSet(record, set) && record.ToSend && (!correctionsOnly || record.CorrectionCode != 0))
      indexes.push_back(i);
  }
  return indexes;
}

NapFileOutcome WriteNapRecordsFile(const std::string& path, const std::vector<int32_t>& records, int year, bool inEuro,
                                   NapFileResult& result) {
  // Resetting `result` first means every early return leaves it empty.
  result = NapFileResult{};
  // It takes the place of no table's file, nor of the protocol, which the
  // window writes after it.
  if (NamesTableFile(path) || NameSameEntry(path, NapProtocolOutputPath())) return NapFileOutcome::NotCreated;
  const std::string content = FormatNapRecordsFile(records, year, inEuro, result);
  SafeFileWriter file(path, ReplaceRule::WritableFile);
  if (!file.Write(content.data(), int64_t(content.size())) || !file.Prepare()) {
    result = NapFileResult{};
    return NapFileOutcome::NotCreated;
  }
  // This snapshot is taken after the file is staged but before any record changes. A failed save
  // or commit can then put the table back to exactly this state.
  const NapHistorySnapshot before;
  result.stamp = NewFileStamp();
  for (const int32_t index : records) {
    NapRecord& record = NapHistoryData[index];
    record.ToSend = 0;
    record.Sent = 1;
    SetStamp(record, result.stamp);
  }
  if (!SaveNapHistory()) {
    before.Restore();
    result = NapFileResult{};
    return NapFileOutcome::HistoryNotSaved;
  }
  if (file.Commit()) return NapFileOutcome::Written;
  // The stamped state is kept as well. If saving the unstamped table also fails, the table is set
  // back to match what NapHistory.ccf holds, and `result` still describes those stamped records.
  const NapHistorySnapshot stamped;
  before.Restore();
  if (!SaveNapHistory()) {
    stamped.Restore();
    return NapFileOutcome::StoredNotPlaced;
  }
  result = NapFileResult{};
  return NapFileOutcome::NotCreated;
}
