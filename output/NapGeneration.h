#pragma once
// What the declaration No 1 window does to NapHistoryTable as a whole:
// generating an assignor's records from the bills and writing a set's
// records to the agency's file, stamping them as one file. The caller
// saves NapHistory.ccf.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"
#include "output/NapFileSets.h"

// Builds the records of every contractor not flagged deleted, from the year
// before the start year on, and adds those the agency has not been sent: a
// record equal to the first sent record of the same contractor, assignor
// and month is dropped; one that differs from it is added as a correction
// (CorrectionCode 1). Each record is in the currency of its month. The
// table refuses a record that its set holds already. The number of records
// added.
int GenerateNapRecords(uint32_t employerId, int startYear);

// The officials not flagged deleted that carry declarations for the
// assignor or for any assignor, in table order.
std::vector<Official> FindCarriers(uint32_t employerId);

// The set's records that are to be sent (for corrections only, those with
// a correction code): their indexes in NapHistoryTable, in table order.
std::vector<int32_t> NapRecordsToWrite(const NapSetChoice& set, bool correctionsOnly);

// What a writing gives the protocol.
struct NapFileResult {
  int lines = 0;
  int firstMonth = 0;  // 0 when no line was written
  int firstYear = 0;
  int lastMonth = 0;
  int lastYear = 0;
  NapFileStamp stamp;  // of the written records
};

// Writes one line per record (the layout of the set's year, the amounts in
// the file's currency) as a file the user keeps (SafeWriteUserFile) and,
// only when the whole file was written, stamps every one of the records as
// sent with a new stamp, those without a line too. False when the file
// could not be created or written: then no record is changed.
bool WriteNapRecordsFile(const std::string& path, const std::vector<int32_t>& records, int year, bool inEuro,
                         NapFileResult& result);
