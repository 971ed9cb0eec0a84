#pragma once
// The revenue agency's declaration No 6 of one assignor for one month: the
// contributions due for the civil-contract bills paid in the month, of both
// the contractor and the assignor, and the file that declares them: one
// line of 59 comma-separated fields in Windows-1251, CR LF and the byte
// 0x1A.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

// A month of the window's list: year * 32 + month.
inline int DocNo6MonthCode(int month, int year) { return year * 32 + month; }
inline int DocNo6CodeMonth(int code) { return code % 32; }
inline int DocNo6CodeYear(int code) { return code / 32; }

// January of last year up to the third month after the current one.
std::vector<int> DocNo6MonthCodes(int currentMonth, int currentYear);

// A bill taken into account: its id and "number/date name of contractor".
struct DocNo6Bill {
  uint32_t Id;
  std::string Text;
};

// The bills of the assignor that are not deleted, are paid in the month and
// have their computed sums stored, ordered by text (Windows-1251 bytes).
std::vector<DocNo6Bill> ListDocNo6Bills(uint32_t employerId, int month, int year);

// The contributions due, the contractor's and the assignor's together.
struct DocNo6Sums {
  double Doo = 0;   // state social insurance
  double Dzpo = 0;  // supplementary pension insurance
  double Zo = 0;    // health insurance
};

// The sums of those of the month's bills whose ids are given, in euro or
// in leva (a bill in the other currency converted and rounded to cents).
DocNo6Sums SumDocNo6Bills(uint32_t employerId, int month, int year, bool euro, const std::vector<uint32_t>& billIds);

// What the file declares besides the assignor.
struct DocNo6Declaration {
  int Month = 0;
  int Year = 0;
  RecordDate PayDate{};
  bool Correction = false;
  int PayKind = 4;  // by civil contract
  DocNo6Sums Sums;
};

// Field writers; each appends the field and a comma. A text in double
// quotes, a double quote inside as an apostrophe and a comma as a blank,
// cut to maxLength characters first (0: no limit). An amount with two
// decimals when it is 0.01 or more, else nothing.
void AppendDocNo6Text(std::string& line, std::string_view text, std::size_t maxLength);
void AppendDocNo6Amount(std::string& line, double amount);

// The whole file: the line, CR LF and 0x1A.
std::string FormatDocNo6File(const Employer& employer, const DocNo6Declaration& declaration);

// Writes FormatDocNo6File as a file the user keeps (SafeWriteUserNamedFile);
// true when every byte was written.
bool WriteDocNo6File(const std::string& path, const Employer& employer, const DocNo6Declaration& declaration);
