#pragma once
// The one column layout of declaration No 1 records in the grids of the
// declaration window and the contractor report: the captions (with '|' as
// a line break) and alignments, and the texts of one record's row.

#include <string>
#include <vector>

#include "core/Records.h"

// Which optional columns a grid shows: the contractor's name and personal
// number, the assignor's name.
struct NapColumnChoice {
  bool citizen = false;
  bool employer = false;
};

struct NapColumn {
  std::string caption;  // Windows-1251
  bool rightAligned;
};

// From the running number on; the optional columns only when chosen.
std::vector<NapColumn> NapGridColumns(NapColumnChoice choice);

// The texts of a record's row, one per column of NapGridColumns. The
// contractor's name and number are left empty when the row above shows the
// same contractor (`sameCitizenAbove`).
std::vector<std::string> NapRecordRowTexts(const NapRecord& record, int runningNumber, NapColumnChoice choice,
                                           bool sameCitizenAbove);
