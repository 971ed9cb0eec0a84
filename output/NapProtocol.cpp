/*
 * Fills the submission protocol of a written file. FillNapProtocolDocument loads the template,
 * looks up the assignor and the carrying official inside the fill callback, and answers each
 * placeholder through FillNapProtocolValue from those records and the write result. Month and date
 * values come out empty when they are not valid dates, so an empty result leaves the month
 * placeholders blank.
 */
#include "output/NapProtocol.h"

#include <cstdio>

#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/platform/Clock.h"
#include "output/HtmlWordDocument.h"

namespace {

constexpr char ProtocolFileName[] = "Protocol.htm";

// For example, month 3 of 2015 gives "03.2015". When day 1 of the month is not a valid date, the
// text is empty instead of a made-up month.
std::string FormatMonth(int month, int year) {
  if (!IsValidDate(1, month, year)) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%04d", month, year);
  return text;
}

// An invalid card date, such as one never filled in, gives empty text.
std::string FormatCardDate(const RecordDate& date) {
  return IsValidDate(date.Day, date.Month, date.Year) ? FormatDate(date.Day, date.Month, date.Year) : std::string();
}

}  // namespace

// Names must match exactly, case included.
std::string FillNapProtocolValue(std::string_view name, const Employer& employer, const Official& carrier,
                                 const NapFileResult& written) {
  if (name == "EMPL_NAME") return FixedFieldText(employer.Name);
  if (name == "EMPL_BULSTAT") return FixedFieldText(employer.Bulstat);
  if (name == "PRS_NAME") return FixedFieldText(carrier.Name);
  if (name == "PRS_ADDRESS") return FixedFieldText(carrier.Address);
  if (name == "PRS_COUNTY") return FixedFieldText(carrier.Municipality);
  if (name == "PRS_REGION") return FixedFieldText(carrier.Region);
  if (name == "PRS_IDNUMBER") return FixedFieldText(carrier.IdCardNumber);
  if (name == "PRS_IDDATE") return FormatCardDate(carrier.IdCardDate);
  if (name == "PRS_IDRELEASE") return FixedFieldText(carrier.IdCardIssuer);
  if (name == "PRS_EGN") return FixedFieldText(carrier.Egn);
  if (name == "RECORDS") return std::to_string(written.lines);
  // The year of the protocol, whatever the name says.
  if (name == "CURR_MONTH") return std::to_string(platform::NowLocal().year);
  if (name == "FROM_MONTH") return FormatMonth(written.firstMonth, written.firstYear);
  if (name == "TO_MONTH") return FormatMonth(written.lastMonth, written.lastYear);
  return {};
}

// The results of FindEmployer and FindOfficial are not checked. For an id that is not found, the
// filler reads whatever the lookup leaves in the local record.
FileResult FillNapProtocolDocument(uint32_t employerId, uint32_t officialId, const NapFileResult& written,
                                   const std::string& templatePath, const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath, [&](HtmlWordDocument& document) {
    Employer employer;
    FindEmployer(employerId, employer);
    Official carrier;
    FindOfficial(officialId, carrier);
    return document.FillPlaceholders(
        [&](const std::string& name) { return FillNapProtocolValue(name, employer, carrier, written); });
  });
}

std::string NapProtocolTemplatePath() { return JoinPath(JoinPath(GetProgramDir(), "Blanks"), ProtocolFileName); }

// This is the same path that WriteNapRecordsFile refuses as a records file, so the protocol
// written after a file cannot replace it.
std::string NapProtocolOutputPath() { return JoinPath(GetProgramDir(), ProtocolFileName); }
