#pragma once
// The history of declaration No 1 records (Data/NapHistory.ccf): the set
// still to be sent and every set written to a declaration file, stamped
// with that file's date and time. The table exists only while the
// declaration window needs it. Records of past years are also copied into
// yearly archives per assignor, NapFiles/<assignor %05u>_<year %04d>.ccf,
// in the same text format.
//
// A table holds at most one record per person, assignor, month and file
// stamp (so at most one unstamped record of a month). It is kept in the
// order of CompareNapRecords; when two records of a file clash, the first
// one wins.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Records.h"
#include "core/StructuredArray.h"

extern std::unique_ptr<StructuredArray> NapHistoryTable;
extern NapRecord* NapHistoryData;
extern int32_t NapHistoryCount;

void CreateNapHistoryTable();  // creates the table, or clears it
void FreeNapHistory();

// -1, 0 or 1 by person, assignor, year, month; then sent before unsent, a
// correction or deletion before normal data, a stamped record before an
// unstamped one and the later stamp first.
int CompareNapRecords(const NapRecord& a, const NapRecord& b);

// 1 when inserted behind the last record that does not sort after it; 0
// when refused: no person, no valid month, or a record of the same person,
// assignor, month and file stamp is there already.
int InsertNapRecord(StructuredArray& array, const NapRecord& record);
// InsertNapRecord for many records at once, in their order, without a
// search per record; the array is sorted afterwards. The number taken.
int32_t InsertNapRecords(StructuredArray& array, const NapRecord* records, int32_t count);

// Adds the records of a file in the NapHistory.ccf format to the array
// (which is not cleared) and sorts it. A missing file adds nothing. False
// only when the file exists but cannot be read.
bool LoadNapRecordFile(StructuredArray& array, const std::string& path);
// Sorts the array and writes it to the file atomically; an empty array
// deletes the file.
bool SaveNapRecordFile(StructuredArray& array, const std::string& path);

void LoadNapHistory();
bool SaveNapHistory();

// NapFiles/<assignor id %05u>_<year %04d>.ccf in the program folder.
std::string BuildNapArchivePath(uint32_t assignorId, int year);
// Takes every record of that assignor and year out of the array and adds
// them to their archive, where a record with an equal stamp is refused. The
// archive is written only when it gained a record, and never when it exists
// but cannot be read (rewriting it would lose what it holds).
void MoveNapRecordsToArchive(StructuredArray* array, uint32_t assignorId, int year);
// Start-up: the records of NapHistory.ccf from the years before last year
// are offered to their archives. NapHistory.ccf itself does not change.
void ArchiveOldNapRecords();

// Converts the amounts to euro or to leva (rounded to cents) when the
// record is in the other currency. InEuro stays as it was: callers convert
// copies for showing and writing.
void ConvertNapRecordCurrency(NapRecord& record, bool toEuro);
