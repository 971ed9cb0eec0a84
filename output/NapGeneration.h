#pragma once
// What the declaration No 1 window does to NapHistoryTable as a whole:
// generating an assignor's records from the bills and writing a set's
// records to the agency's file, stamping them as one file. Generation
// leaves the saving of NapHistory.ccf to the caller; writing saves it.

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

// What writing the agency's file did. The file takes its place only once
// NapHistory.ccf holds its records as sent: a file that the history does
// not record is never left looking unsent, and an older file of its name
// stays whole until then.
enum class NapFileOutcome {
  Written,          // the file is in place, its records stored as sent
  NotCreated,       // the file could not be written or placed: nothing changed
  HistoryNotSaved,  // NapHistory.ccf could not be saved: nothing changed
  // The file could not be placed, and NapHistory.ccf, already saved, could
  // not be taken back: it holds the records as sent in a file that is not
  // there.
  StoredNotPlaced,
};

// Writes one line per record (the layout of the set's year, the amounts in
// the file's currency) as a file the user keeps, whole beside its path
// (SafeFileWriter::Prepare); then stamps every one of the records as sent
// with a new stamp, those without a line too, saves NapHistory.ccf and
// puts the file in its place. When the file cannot be placed, the stamps
// are taken back and saved again. A path whose file would take the place
// of a table's file (NapHistory.ccf or another, NamesTableFile) or of the
// protocol (NapProtocolOutputPath) is not created. The table holds what
// NapHistory.ccf holds after every outcome; `result` describes the written
// file, and is empty unless its records are stored as sent.
NapFileOutcome WriteNapRecordsFile(const std::string& path, const std::vector<int32_t>& records, int year, bool inEuro,
                                   NapFileResult& result);
