#pragma once
// The annual report's file for the revenue agency: an XML document in
// Windows-1251 with the root "dec731", the assignor in "part1" and one
// "rowsenum" element per row marked to send in "part2". Every line but the
// last ends with CR LF. In element texts '&', '<' and '>' are written as
// entity references and every other byte as AgencyFileChar gives it, so
// that the file stays well-formed whatever the records hold.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/StructuredArray.h"

// The k-th part (1, 2 or 3) of a person's name, the blanks collapsed first:
// the letters from the part's first letter up to the next blank (characters
// before that letter are dropped). When no letter is left the rest of the
// name is the part as it stands and the last one; a name with fewer parts
// gives an empty one.
std::string SplitNamePart(std::string_view name, int k);

// Why the rows cannot go into the file.
enum class YearReportFileCheck { Ready, NothingToSend, ForeignerWithoutCountry };

// The check before the file: every row marked to send needs a country code
// when its contractor is a foreigner (LNCh or a foreign number); the rows
// are looked at in order and the first such contractor stops the check.
// Incomes and taxes below 0.01 of the rows looked at become 0, so that no
// "-0.00" reaches the file. `rows` is an array of YearReportRow.
YearReportFileCheck PrepareYearReportFileRows(StructuredArray& rows);

// The whole file for the assignor's year from the rows marked to send.
std::string FormatYearReportXml(const StructuredArray& rows, uint32_t employerId, int year);

// Writes FormatYearReportXml as a file the user keeps (SafeWriteUserNamedFile);
// true when every byte was written.
bool WriteYearReportXml(const std::string& path, const StructuredArray& rows, uint32_t employerId, int year);
