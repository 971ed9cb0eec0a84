/*
 * Groups the records of NapHistoryData into file sets, each identified by a stamp of date, hour
 * and minute. A record whose stamp has no valid date is still to be sent. StampToSendSet gives an
 * employer's to-send records a stamp from NewFileStamp, which moves the current minute on until no
 * record holds it. The remaining functions list, delete and locate records by employer, year and
 * stamp through the shared NapHistoryTable, and NapHistorySnapshot keeps a copy of every record so
 * it can be put back later.
 */
#include "output/NapFileSets.h"

#include <algorithm>
#include <cstdio>

#include "core/Dates.h"
#include "core/NapHistory.h"
#include "core/platform/Clock.h"

namespace {

constexpr int FirstSetYear = 2000;
constexpr int LastSetYear = 2100;

bool StampInUse(const NapFileStamp& stamp) {
  for (int32_t i = 0; i < NapHistoryCount; ++i)
    if (StampOf(NapHistoryData[i]) == stamp) return true;
  return false;
}

void NextMinute(NapFileStamp& stamp) {
  if (++stamp.minute < 60) return;
  stamp.minute = 0;
  if (++stamp.hour < 24) return;
  stamp.hour = 0;
  // After 23:59 the day moves on through NextDay, which also carries the month and the year.
  int day = stamp.day, month = stamp.month, year = stamp.year;
  NextDay(day, month, year);
  stamp.day = uint8_t(day);
  stamp.month = uint8_t(month);
  stamp.year = uint16_t(year);
}

bool IsToSendRecordOf(const NapRecord& record, uint32_t employerId) {
  return record.EmployerId == employerId && IsToSendStamp(StampOf(record));
}

}  // namespace

NapFileStamp StampOf(const NapRecord& record) {
  return {record.FileDate.Day, record.FileDate.Month, record.FileDate.Year, record.FileHour, record.FileMinute};
}

void SetStamp(NapRecord& record, const NapFileStamp& stamp) {
  record.FileDate = {stamp.day, stamp.month, stamp.year};
  record.FileHour = stamp.hour;
  record.FileMinute = stamp.minute;
}

bool IsToSendStamp(const NapFileStamp& stamp) { return !IsValidDate(stamp.day, stamp.month, stamp.year); }

int64_t FileStampKey(const NapFileStamp& stamp) {
  // Packs the stamp into decimal digits yyyymmddhhmm, so keys sort as the stamps do: 5 March 2021
  // at 14:07 gives 202103051407.
  return ((((int64_t(stamp.year) * 100 + stamp.month) * 100 + stamp.day) * 100 + stamp.hour) * 100) + stamp.minute;
}

NapFileStamp FileStampFromKey(int64_t key) {
  NapFileStamp stamp;
  stamp.minute = uint8_t(key % 100);
  stamp.hour = uint8_t(key / 100 % 100);
  stamp.day = uint8_t(key / 10000 % 100);
  stamp.month = uint8_t(key / 1000000 % 100);
  // Undoes FileStampKey; the year is every digit above the day's two.
  stamp.year = uint16_t(key / 100000000);
  return stamp;
}

std::string FormatFileStamp(const NapFileStamp& stamp) {
  // A month outside 1 to 12 shows as an empty name instead of indexing outside MonthNames.
  const char* month = stamp.month >= 1 && stamp.month <= 12 ? MonthNames[stamp.month - 1] : "";
  char text[64];
  std::snprintf(text, sizeof text, "%02d %s %04d, %02d:%02d", stamp.day, month, stamp.year, stamp.hour, stamp.minute);
  return text;
}

NapFileStamp NewFileStamp() {
  const platform::LocalDateTime now = platform::NowLocal();
  NapFileStamp stamp{uint8_t(now.day), uint8_t(now.month), uint16_t(now.year), uint8_t(now.hour),
                     uint8_t(now.minute)};
  while (StampInUse(stamp)) NextMinute(stamp);
  return stamp;
}

bool HasToSendRecords(uint32_t employerId) {
  for (int32_t i = 0; i < NapHistoryCount; ++i)
    if (IsToSendRecordOf(NapHistoryData[i], employerId)) return true;
  return false;
}

void StampToSendSet(uint32_t employerId, const NapFileStamp& stamp) {
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    NapRecord& record = NapHistoryData[i];
    if (!IsToSendRecordOf(record, employerId)) continue;
    // Once it holds a stamp with a valid date, the record leaves the employer's to-send set.
    record.ToSend = 0;
    SetStamp(record, stamp);
  }
}

void DeleteToSendSet(uint32_t employerId) {
  // Runs from the end, so RemoveAt shifting the later records down never skips one.
  for (int32_t i = NapHistoryCount - 1; i >= 0; --i)
    if (IsToSendRecordOf(NapHistoryData[i], employerId)) NapHistoryTable->RemoveAt(i);
}

std::vector<NapFileStamp> EmployerFileStamps(uint32_t employerId) {
  std::vector<int64_t> keys;
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    const NapFileStamp stamp = StampOf(NapHistoryData[i]);
    if (NapHistoryData[i].EmployerId == employerId && !IsToSendStamp(stamp)) keys.push_back(FileStampKey(stamp));
  }
  // Newest first; after sorting, unique drops the repeated keys of records in the same set.
  std::sort(keys.begin(), keys.end(), std::greater<>());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<NapFileStamp> stamps;
  for (const int64_t key : keys) stamps.push_back(FileStampFromKey(key));
  return stamps;
}

std::vector<int> NapSetYears(uint32_t employerId, const NapFileStamp& stamp, int startYear) {
  std::vector<int> years;
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    const NapRecord& record = NapHistoryData[i];
    if (record.EmployerId == employerId && StampOf(record) == stamp && record.Year >= FirstSetYear &&
        record.Year <= LastSetYear)
      years.push_back(record.Year);
  }
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  // An employer with no record under the stamp still gets one year, startYear.
  if (years.empty()) years.push_back(startYear);
  return years;
}

bool IsInNapSet(const NapRecord& record, const NapSetChoice& set) {
  return record.EmployerId == set.employerId && record.Year == set.year && StampOf(record) == set.stamp;
}

int DeleteNapSetYear(const NapSetChoice& set) {
  int removed = 0;
  // Backwards for the same reason as DeleteToSendSet; the count of removed records is returned, 0
  // when none match.
  for (int32_t i = NapHistoryCount - 1; i >= 0; --i) {
    if (!IsInNapSet(NapHistoryData[i], set)) continue;
    NapHistoryTable->RemoveAt(i);
    ++removed;
  }
  return removed;
}

NapHistorySnapshot::NapHistorySnapshot() : records_(NapHistoryData, NapHistoryData + NapHistoryCount) {}

void NapHistorySnapshot::Restore() const {
  // With no table, nothing happens. Otherwise the current records are cleared first, so records
  // added after the snapshot are lost.
  if (!NapHistoryTable) return;
  NapHistoryTable->Clear();
  NapHistoryTable->Reserve(int32_t(records_.size()));
  for (const NapRecord& record : records_) NapHistoryTable->Add(&record);
}

int32_t FindNapRecordIndex(const NapRecord& key) {
  // The first match wins; -1 when no record matches.
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    const NapRecord& record = NapHistoryData[i];
    if (record.CitizenId == key.CitizenId && record.EmployerId == key.EmployerId && record.Month == key.Month &&
        record.Year == key.Year && StampOf(record) == StampOf(key))
      return i;
  }
  return -1;
}
