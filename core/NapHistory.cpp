#include "core/NapHistory.h"

#include <cstdio>
#include <functional>
#include <unordered_set>
#include <vector>

#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"

std::unique_ptr<StructuredArray> NapHistoryTable;
NapRecord* NapHistoryData = nullptr;
int32_t NapHistoryCount = 0;

namespace {

NapRecord* RecordsOf(const StructuredArray& array) { return reinterpret_cast<NapRecord*>(array.Data()); }

template <class T>
int CompareValues(T a, T b) {
  return (a > b) - (a < b);
}

// -1 when only a holds, 1 when only b holds: what holds comes first.
int HoldingFirst(bool a, bool b) { return CompareValues(b, a); }

bool HasFileStamp(const NapRecord& record) {
  return IsValidDate(record.FileDate.Day, record.FileDate.Month, record.FileDate.Year);
}

// The later stamp first; both records have a valid file date.
int CompareFileStamps(const NapRecord& a, const NapRecord& b) {
  if (int order = CompareDates(b.FileDate.Day, b.FileDate.Month, b.FileDate.Year, a.FileDate.Day, a.FileDate.Month,
                               a.FileDate.Year))
    return order;
  return CompareTimes(b.FileHour, b.FileMinute, 0, a.FileHour, a.FileMinute, 0);
}

// What a record must have to be in any table, whatever the others hold.
bool IsAcceptable(const NapRecord& record) {
  return record.CitizenId != 0 && IsValidDate(1, record.Month, record.Year);
}

// What makes two records clash: the same person, assignor and month in the
// same file (or both unstamped).
struct StampKey {
  uint32_t citizenId;
  uint32_t employerId;
  uint16_t year;
  uint8_t month;
  RecordDate fileDate;
  uint8_t fileHour;
  uint8_t fileMinute;

  explicit StampKey(const NapRecord& record)
      : citizenId(record.CitizenId),
        employerId(record.EmployerId),
        year(record.Year),
        month(record.Month),
        fileDate(record.FileDate),
        fileHour(record.FileHour),
        fileMinute(record.FileMinute) {}

  bool operator==(const StampKey& other) const {
    return citizenId == other.citizenId && employerId == other.employerId && year == other.year &&
           month == other.month && fileDate.Day == other.fileDate.Day && fileDate.Month == other.fileDate.Month &&
           fileDate.Year == other.fileDate.Year && fileHour == other.fileHour && fileMinute == other.fileMinute;
  }
};

struct StampKeyHash {
  std::size_t operator()(const StampKey& key) const {
    const uint64_t people = uint64_t{key.citizenId} << 32 | key.employerId;
    const uint64_t when = uint64_t{key.year} << 48 | uint64_t{key.month} << 40 | uint64_t{key.fileDate.Year} << 24 |
                          uint64_t{key.fileDate.Month} << 16 | uint64_t{key.fileDate.Day} << 8 |
                          (uint64_t{key.fileHour} * 60 + key.fileMinute);
    return std::hash<uint64_t>{}(people) ^ (std::hash<uint64_t>{}(when) * 0x9E3779B97F4A7C15ull);
  }
};

bool HaveSameStamp(const NapRecord& a, const NapRecord& b) { return StampKey(a) == StampKey(b); }

// Keeps, in their order, the records from `first` on for which keep(record)
// holds, in one pass over the array.
template <class Keep>
void KeepRecordsWhere(StructuredArray& array, int32_t first, Keep&& keep) {
  NapRecord* records = RecordsOf(array);
  int32_t kept = first;
  for (int32_t i = first; i < array.Count(); ++i) {
    if (keep(records[i])) records[kept++] = records[i];
  }
  while (array.Count() > kept) array.RemoveAt(array.Count() - 1);
}

void SortNapRecords(StructuredArray& array) { SortRecords(array, CompareAs<NapRecord, CompareNapRecords>); }

// The records appended from `first` on get the table's rules, as if each had
// been inserted in turn: the refused ones leave, and a stable sort puts the
// others where the inserts would have put them. The number kept.
int32_t SettleAppendedRecords(StructuredArray& array, int32_t first) {
  std::unordered_set<StampKey, StampKeyHash> stamps;
  const NapRecord* records = RecordsOf(array);
  for (int32_t i = 0; i < first; ++i) stamps.emplace(records[i]);
  KeepRecordsWhere(array, first,
                   [&stamps](const NapRecord& record) { return IsAcceptable(record) && stamps.emplace(record).second; });
  SortNapRecords(array);
  return array.Count() - first;
}

int AppendNapRecord(StructuredArray& array, const NapRecord& record) { return array.Add(&record); }

// The rules for the records of a file, once all are appended; the number
// that leave.
int32_t SettleFileRecords(StructuredArray& array, int32_t first) {
  const int32_t appended = array.Count() - first;
  return appended - SettleAppendedRecords(array, first);
}

// Takes the records of the assignor and year out of the array, in order.
std::vector<NapRecord> TakeAssignorYear(StructuredArray& array, uint32_t assignorId, int year) {
  std::vector<NapRecord> taken;
  KeepRecordsWhere(array, 0, [&](const NapRecord& record) {
    const bool inGroup = record.EmployerId == assignorId && record.Year == year;
    if (inGroup) taken.push_back(record);
    return !inGroup;
  });
  return taken;
}

}  // namespace

void CreateNapHistoryTable() {
  CreateOrClearArray(NapHistoryTable, &NapHistoryData, &NapHistoryCount);
}

void FreeNapHistory() { NapHistoryTable.reset(); }

int CompareNapRecords(const NapRecord& a, const NapRecord& b) {
  if (int order = CompareValues(a.CitizenId, b.CitizenId)) return order;
  if (int order = CompareValues(a.EmployerId, b.EmployerId)) return order;
  if (int order = CompareValues(a.Year, b.Year)) return order;
  if (int order = CompareValues(a.Month, b.Month)) return order;
  if (int order = HoldingFirst(a.Sent != 0, b.Sent != 0)) return order;
  if (int order = HoldingFirst(a.CorrectionCode != 0, b.CorrectionCode != 0)) return order;
  const bool stampedA = HasFileStamp(a), stampedB = HasFileStamp(b);
  if (int order = HoldingFirst(stampedA, stampedB)) return order;
  return stampedA ? CompareFileStamps(a, b) : 0;
}

int InsertNapRecord(StructuredArray& array, const NapRecord& record) {
  if (!IsAcceptable(record)) return 0;
  const NapRecord* records = RecordsOf(array);
  for (int32_t i = 0; i < array.Count(); ++i) {
    if (HaveSameStamp(records[i], record)) return 0;
  }
  int32_t position = array.Count();
  while (position > 0 && CompareNapRecords(records[position - 1], record) > 0) --position;
  return array.InsertAt(position, &record);
}

int32_t InsertNapRecords(StructuredArray& array, const NapRecord* records, int32_t count) {
  const int32_t first = array.Count();
  for (int32_t i = 0; i < count; ++i) array.Add(&records[i]);
  return SettleAppendedRecords(array, first);
}

bool LoadNapRecordFile(StructuredArray& array, const std::string& path) {
  const bool read = LoadTable(TableNapHistory, &array, path, InsertAs<NapRecord, AppendNapRecord>, SettleFileRecords);
  return read || !FileExists(path);
}

bool SaveNapRecordFile(StructuredArray& array, const std::string& path) {
  SortNapRecords(array);
  return SaveTable(TableNapHistory, &array, path);
}

void LoadNapHistory() {
  CreateNapHistoryTable();
  LoadNapRecordFile(*NapHistoryTable, DataTablePath(TableNapHistory));
}

bool SaveNapHistory() {
  return NapHistoryTable && SaveNapRecordFile(*NapHistoryTable, DataTablePath(TableNapHistory));
}

std::string BuildNapArchivePath(uint32_t assignorId, int year) {
  char name[40];
  std::snprintf(name, sizeof name, "%05u_%04d.ccf", assignorId, year);
  return JoinPath(GetNapFilesDir(), name);
}

void MoveNapRecordsToArchive(StructuredArray* array, uint32_t assignorId, int year) {
  if (!array || array->Count() == 0) return;
  const std::vector<NapRecord> group = TakeAssignorYear(*array, assignorId, year);
  const std::string path = BuildNapArchivePath(assignorId, year);
  StructuredArray archive(static_cast<NapRecord**>(nullptr), nullptr);
  if (!LoadNapRecordFile(archive, path)) return;
  if (InsertNapRecords(archive, group.data(), static_cast<int32_t>(group.size())) > 0)
    SaveNapRecordFile(archive, path);
}

void ArchiveOldNapRecords() {
  StructuredArray history(static_cast<NapRecord**>(nullptr), nullptr);
  LoadNapRecordFile(history, DataTablePath(TableNapHistory));
  const int limit = platform::NowLocal().year - 1;
  // The records before the position are all of recent years; moving a
  // group only removes records, so the walk goes on where it stands.
  int32_t position = 0;
  while (position < history.Count()) {
    const NapRecord record = RecordsOf(history)[position];
    if (record.Year < limit) {
      MoveNapRecordsToArchive(&history, record.EmployerId, record.Year);
    } else {
      ++position;
    }
  }
}

void ConvertNapRecordCurrency(NapRecord& record, bool toEuro) {
  if ((record.InEuro != 0) == toEuro) return;
  double (*const convert)(double) = toEuro ? BgnToEur : EurToBgn;
  record.InsurableIncome = convert(record.InsurableIncome);
  record.ExtraAmount1 = convert(record.ExtraAmount1);
  record.ExtraAmount2 = convert(record.ExtraAmount2);
}
