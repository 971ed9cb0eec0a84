#pragma once
// The annual report of incomes paid to natural persons (Blanks/Spravka_73.htm)
// with one table row per contractor and income code, and its cover letter
// to the revenue agency (Blanks/Pismo.htm).
//
// The report's row template is the first table row holding a CTZ_NAME
// placeholder; it is cloned once per row, its names compared without regard
// to the case of Latin letters. The report's head and the letter compare
// their names exactly. Amounts are in the currency the rows were built in,
// without a currency word.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileUtils.h"
#include "core/Records.h"
#include "core/StructuredArray.h"
#include "output/HtmlWordDocument.h"
#include "output/YearReport.h"

// What the head says of all the rows, whether marked to send or not.
struct YearReportCounts {
  double TotalIncome = 0;  // of the incomes of 0.01 or more
  double TotalTax = 0;     // likewise of the taxes
  unsigned RowCount = 0;
  unsigned PersonCount = 0;  // different contractors
};

// Over `rows`, an array of YearReportRow.
YearReportCounts CountYearReportRows(const StructuredArray& rows);

// The value of a row placeholder (NO, FP, ID, CTZ_EGN, CTZ_NAME,
// CTZ_BIRTHDAY, CNT, ADDR2, SUM, TAX, ZOV, CD, INCOME_TEXT) for the row and
// its contractor; `incomeCodes` is the text of Income.txt. Empty for any
// other name.
std::string ResolveYearReportRowPlaceholder(std::string_view name, const YearReportRow& row, const Citizen& citizen,
                                            std::string_view incomeCodes);
// The value of a head placeholder; OFFICIAL is the name of the official
// with that id, PAY_PAY_DATE today's date. Empty for any other name.
std::string ResolveYearReportHeadPlaceholder(std::string_view name, const Employer& employer, int year,
                                             const YearReportCounts& counts, uint32_t officialId);
// The value of a letter placeholder. Empty for any other name.
std::string ResolveYearReportLetterPlaceholder(std::string_view name, const Employer& employer,
                                               const Official& official, int year, unsigned personCount);

// Replaces the row template by one filled copy per row, in order; a
// document without a CTZ_NAME row gets none. Each placeholder of the
// template is filled once: a value is not searched for placeholders again.
// False when memory ran out before every row was in.
bool FillYearReportRows(HtmlWordDocument& document, const StructuredArray& rows);

// Fill the template into the output (FillTemplateFile): Done when the
// document was saved.
FileResult FillYearReportDocument(uint32_t employerId, int year, const StructuredArray& rows, uint32_t officialId,
                                  const std::string& templatePath, const std::string& outputPath);
FileResult FillYearReportLetter(uint32_t employerId, uint32_t officialId, int year, const StructuredArray& rows,
                                const std::string& templatePath, const std::string& outputPath);

// The commands behind the annual report window's document buttons, after
// the HTML editor's check: Blanks/Spravka_73.htm and Blanks/Pismo.htm into
// the files of the same names in the program folder, opened in the HTML
// editor when saved. As the contract documents' commands (OpenWhenFilled):
// Done with the document's path in `documentPath`, else the file that
// failed there, the template when it could not be read.
FileResult FillAndOpenYearReport(uint32_t employerId, int year, const StructuredArray& rows, uint32_t officialId,
                                 std::string& documentPath);
FileResult FillAndOpenYearReportLetter(uint32_t employerId, uint32_t officialId, int year, const StructuredArray& rows,
                                       std::string& documentPath);
