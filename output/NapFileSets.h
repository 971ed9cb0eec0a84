#pragma once
// The sets of declaration No 1 records in NapHistoryTable. The records of
// an assignor without a file stamp are the set still to be sent; the
// records that share one stamp (date, hour and minute of writing, unique
// across the table) form one written file.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

struct NapFileStamp {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;

  bool operator==(const NapFileStamp&) const = default;
};

NapFileStamp StampOf(const NapRecord& record);
void SetStamp(NapRecord& record, const NapFileStamp& stamp);
// A stamp without a valid date: the to-send set.
bool IsToSendStamp(const NapFileStamp& stamp);

// One number per stamp, later stamps larger; kept with a file list entry.
int64_t FileStampKey(const NapFileStamp& stamp);
NapFileStamp FileStampFromKey(int64_t key);
// "%02d <month name> %04d, %02d:%02d", Windows-1251.
std::string FormatFileStamp(const NapFileStamp& stamp);

// The clock's minute, moved on minute by minute while a record of the
// table (of any assignor) carries it.
NapFileStamp NewFileStamp();

// Whether the assignor has a record of the to-send set, of any year.
bool HasToSendRecords(uint32_t employerId);
// The assignor's to-send records become a file that was never written:
// ToSend 0 and the stamp.
void StampToSendSet(uint32_t employerId, const NapFileStamp& stamp);
void DeleteToSendSet(uint32_t employerId);

// The distinct stamps of the assignor's written files, newest first.
std::vector<NapFileStamp> EmployerFileStamps(uint32_t employerId);
// The distinct years from 2000 to 2100 of the assignor's records with the
// stamp, ascending; the start year alone when there is none.
std::vector<int> NapSetYears(uint32_t employerId, const NapFileStamp& stamp, int startYear);

// One set's records of one year, as the declaration window shows them.
struct NapSetChoice {
  uint32_t employerId = 0;
  int year = 0;
  NapFileStamp stamp;
};
bool IsInNapSet(const NapRecord& record, const NapSetChoice& set);
// Removes the set's records of the year; the number removed.
int DeleteNapSetYear(const NapSetChoice& set);

// A copy of NapHistoryTable taken before a change, put back when the change
// could not be stored.
class NapHistorySnapshot {
 public:
  NapHistorySnapshot();
  void Restore() const;

 private:
  std::vector<NapRecord> records_;
};

// The index in NapHistoryTable of the record with the same contractor,
// assignor, month, year and stamp (the table holds at most one); -1 when
// there is none.
int32_t FindNapRecordIndex(const NapRecord& key);
