/*
 * Fills the annual report and its cover letter from HTML templates. Each document resolves its
 * placeholders through a table that pairs each name with a value function: the row table serves
 * the cloned report rows, the head table the rest of the report, and the letter table the letter.
 * For the report, FillYearReportDocument counts the rows, clones the CTZ_NAME row once per row,
 * and only then fills the remaining placeholders. The template row is gone by then, so the head
 * pass no longer meets it. The FillAndOpen commands write the output beside the program and pass
 * the result on to OpenWhenFilled.
 */
#include "output/YearReportDocuments.h"

#include <functional>
#include <set>

#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/TextChars.h"
#include "core/platform/Clock.h"
#include "core/platform/TextCodec.h"
#include "output/ContractDocuments.h"
#include "output/IncomeCodes.h"

namespace {

// Amounts below one cent are left out of the head's totals.
constexpr double SmallestAmount = 0.01;
// Added to a placeholder's `end` so that the copied placeholder includes its closing marker.
constexpr int32_t CloseMarkerLength = 4;  // "&gt;"
// Used as the size step of the memory blocks in FillRowCopy.
constexpr int32_t RowBlockStep = 1024;
// The agency's kinds of identification that say more of the contractor.
constexpr uint8_t IdentByLnch = 1;
// Besides the row's kind, 3 makes BirthDateText give a birth date, and 1 and 3 both make
// CountryText give the country.
constexpr uint8_t IdentByForeignNumber = 3;

// Reads the array as YearReportRow records, so the caller must have built it of that type, as
// BuildYearReportRows does.
const YearReportRow* RowData(const StructuredArray& rows) {
  return reinterpret_cast<const YearReportRow*>(rows.Data());
}

// One placeholder of a document's table: its name and what gives its value.
template <class Sources>
struct TableEntry {
  std::string_view name;
  std::string (*value)(const Sources& s);
};

// The value of the name in the table; empty when the table lacks it.
template <class Sources, std::size_t N>
std::string LookUp(const TableEntry<Sources> (&table)[N], std::string_view name, const Sources& sources) {
  // A linear search in which the first entry with exactly that name wins; names are compared byte
  // for byte, so case matters here.
  for (const TableEntry<Sources>& entry : table)
    if (entry.name == name) return entry.value(sources);
  return {};
}

// "%u", empty for 0.
std::string CountText(unsigned count) { return count == 0 ? std::string() : std::to_string(count); }

// ---- The row table

struct RowSources {
  // The members are only references, and each RowSources lives for a single LookUp call.
  const YearReportRow& row;
  const Citizen& citizen;
  std::string_view incomeCodes;
};

// Only a row identified by a foreigner's own number shows a birth date; every other row gets an
// empty cell.
std::string BirthDateText(const RowSources& s) {
  return s.row.IdentType == IdentByForeignNumber ? FormatDocumentDate(s.citizen.BirthDate) : std::string();
}

// Rows identified by LNCh or by a foreign number show the country; the others show none.
std::string CountryText(const RowSources& s) {
  const bool foreign = s.row.IdentType == IdentByLnch || s.row.IdentType == IdentByForeignNumber;
  return foreign ? FixedFieldText(s.citizen.Country) : std::string();
}

// At least two digits, so 5 gives "05" and 12 gives "12"; code 0 gives empty text.
std::string IncomeCodeText(uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(code));
  return code == 0 ? std::string() : std::string(text);
}

// The names here are upper case, and ResolveYearReportRowPlaceholder upper-cases the asked name
// before the lookup. SUM, TAX and ZOV go through FormatOptionalAmount.
const TableEntry<RowSources> RowTable[] = {
    {"NO", [](const RowSources& s) { return std::to_string(s.row.CorrectionCode); }},
    {"FP", [](const RowSources& s) { return std::to_string(s.row.Foreign); }},
    {"ID", [](const RowSources& s) { return std::to_string(s.row.IdentType); }},
    {"CTZ_EGN", [](const RowSources& s) { return FixedFieldText(s.citizen.PersonalNumber); }},
    {"CTZ_NAME", [](const RowSources& s) { return FixedFieldText(s.citizen.Name); }},
    {"CTZ_BIRTHDAY", BirthDateText},
    {"CNT", CountryText},
    {"ADDR2", [](const RowSources& s) { return FixedFieldText(s.citizen.AddressAbroad); }},
    {"SUM", [](const RowSources& s) { return FormatOptionalAmount(s.row.Income); }},
    {"TAX", [](const RowSources& s) { return FormatOptionalAmount(s.row.Tax); }},
    {"ZOV", [](const RowSources& s) { return FormatOptionalAmount(s.row.Contributions); }},
    {"CD", [](const RowSources& s) { return IncomeCodeText(s.row.IncomeCode); }},
    {"INCOME_TEXT", [](const RowSources& s) { return FindIncomeText(s.row.IncomeCode, s.incomeCodes); }},
};

// ---- The head table

struct HeadSources {
  // `counts` is computed once per document and shared by TSUM, TTAX, TCNT and NP.
  const Employer& employer;
  int year;
  const YearReportCounts& counts;
  uint32_t officialId;
};

// PAY_PAY_DATE is the local date at the moment the document is filled.
std::string TodayText() {
  const platform::LocalDateTime now = platform::NowLocal();
  return FormatDate(now.day, now.month, now.year);
}

// The official is looked up again each time an OFFICIAL placeholder is met.
std::string OfficialName(uint32_t officialId) {
  Official official;
  FindOfficial(officialId, official);
  return FixedFieldText(official.Name);
}

// Year 0 gives empty text rather than "0".
std::string YearText(int year) { return year == 0 ? std::string() : std::to_string(year); }

// Matched exactly: unlike the row table, these names must appear in the template in upper case as
// written here.
const TableEntry<HeadSources> HeadTable[] = {
    {"EMPL_NAME", [](const HeadSources& s) { return FixedFieldText(s.employer.Name); }},
    {"EMPL_BULSTAT", [](const HeadSources& s) { return FixedFieldText(s.employer.Bulstat); }},
    {"REPR_NAME", [](const HeadSources& s) { return FixedFieldText(s.employer.RepresentativeName); }},
    {"REPR_EGN", [](const HeadSources& s) { return FixedFieldText(s.employer.RepresentativeEgn); }},
    {"EMPL_REG", [](const HeadSources& s) { return FixedFieldText(s.employer.Region); }},
    {"EMPL_MUN", [](const HeadSources& s) { return FixedFieldText(s.employer.Municipality); }},
    {"EMPL_TOWN", [](const HeadSources& s) { return FixedFieldText(s.employer.Town); }},
    {"EMPL_PC", [](const HeadSources& s) { return FixedFieldText(s.employer.PostCode); }},
    {"EMPL_ADDR2", [](const HeadSources& s) { return FixedFieldText(s.employer.Address); }},
    {"PAY_YEAR", [](const HeadSources& s) { return YearText(s.year); }},
    {"TSUM", [](const HeadSources& s) { return FormatOptionalAmount(s.counts.TotalIncome); }},
    {"TTAX", [](const HeadSources& s) { return FormatOptionalAmount(s.counts.TotalTax); }},
    {"EMPL_PHONE", [](const HeadSources& s) { return FixedFieldText(s.employer.Phone); }},
    {"EMPL_MAIL", [](const HeadSources& s) { return FixedFieldText(s.employer.Email); }},
    {"OFFICIAL", [](const HeadSources& s) { return OfficialName(s.officialId); }},
    {"TCNT", [](const HeadSources& s) { return CountText(s.counts.RowCount); }},
    {"NP", [](const HeadSources& s) { return CountText(s.counts.PersonCount); }},
    {"PAY_PAY_DATE", [](const HeadSources&) { return TodayText(); }},
};

// ---- The letter table

struct LetterSources {
  // The letter gets the official record itself, looked up once by FillYearReportLetter, while the
  // head table looks the official up by id.
  const Employer& employer;
  const Official& official;
  int year;
  unsigned personCount;
};

// Region, municipality, town, address and post code, each only when given.
std::string EmployerAddressLine(const Employer& employer) {
  using platform::Utf8ToCp1251;
  // The labels are written in UTF-8 here and converted to Windows-1251; the street address has no
  // label.
  const std::pair<std::string, std::string> parts[] = {
      {Utf8ToCp1251("обл. "), FixedFieldText(employer.Region)},
      {Utf8ToCp1251("общ. "), FixedFieldText(employer.Municipality)},
      {Utf8ToCp1251("гр./с. "), FixedFieldText(employer.Town)},
      {std::string(), FixedFieldText(employer.Address)},
      {Utf8ToCp1251("п.к. "), FixedFieldText(employer.PostCode)},
  };
  std::string line;
  // A part with no text is skipped together with its label, and ", " goes only between parts that
  // are given: a town Sofia and post code 1000 alone give "гр./с. Sofia, п.к. 1000".
  for (const auto& [label, text] : parts) {
    if (text.empty()) continue;
    if (!line.empty()) line += ", ";
    line += label + text;
  }
  return line;
}

const TableEntry<LetterSources> LetterTable[] = {
    {"NAP_NAME", [](const LetterSources& s) { return FixedFieldText(s.employer.NapOffice); }},
    {"ADDR", [](const LetterSources& s) { return EmployerAddressLine(s.employer); }},
    {"EMPL_NAME", [](const LetterSources& s) { return FixedFieldText(s.employer.Name); }},
    {"EMPL_BULSTAT", [](const LetterSources& s) { return FixedFieldText(s.employer.Bulstat); }},
    {"REPORT_YEAR", [](const LetterSources& s) { return YearText(s.year); }},
    {"PERSON_COUNT", [](const LetterSources& s) { return CountText(s.personCount); }},
    {"EMPL_PHONE", [](const LetterSources& s) { return FixedFieldText(s.employer.Phone); }},
    {"PRS_NAME", [](const LetterSources& s) { return FixedFieldText(s.official.Name); }},
    {"PRS_EGN", [](const LetterSources& s) { return FixedFieldText(s.official.Egn); }},
};

// ---- Cloning the rows

// The row template with every placeholder filled once, in order: the text
// before each one is taken as it stands, so a value is never searched again.
bool FillRowCopy(std::string_view rowTemplate, const std::function<std::string(const std::string&)>& valueOf,
                 std::string& filled) {
  filled.clear();
  // `rest` holds the template text not yet copied. Each pass moves the text up to and including
  // one placeholder into `filled` and drops it from `rest`, so the next search starts after it.
  MemoryBlock rest(static_cast<int32_t>(rowTemplate.size()), RowBlockStep);
  // `placeholder` holds only the current placeholder, so a replacement never touches the rest of
  // the template.
  MemoryBlock placeholder(RowBlockStep, RowBlockStep);
  if (!rest.Append(rowTemplate.data(), static_cast<int32_t>(rowTemplate.size()))) return false;
  std::string name;
  for (int32_t start = 0, end = 0; FindPlaceholderInBlock(rest, start, end);) {
    GetPlaceholderNameInBlock(rest, start, end, name);
    // The span runs from the placeholder's start to `end` plus CloseMarkerLength bytes, so the
    // closing marker is included.
    const int32_t length = end + CloseMarkerLength - start;
    placeholder.Clear();
    // The offsets are relative to the copy: the placeholder starts at 0 and its name ends at end -
    // start.
    if (!placeholder.Append(rest.Data() + start, length) ||
        !ReplacePlaceholderInBlock(placeholder, 0, end - start, valueOf(name)))
      return false;
    // The text before the placeholder goes over as it stands.
    filled.append(rest.Data(), static_cast<std::size_t>(start));
    // A null Data() from a block that ended up empty is guarded against by appending an empty
    // string.
    filled.append(placeholder.Data() ? placeholder.Data() : "", static_cast<std::size_t>(placeholder.Size()));
    // Drops the leading text and the placeholder: with start 10 and length 14, 24 bytes go.
    rest.Delete(0, start + length);
  }
  // This is the text after the last placeholder.
  if (rest.Size() > 0) filled.append(rest.Data(), static_cast<std::size_t>(rest.Size()));
  return true;
}

// The output files go into the program folder.
std::string ProgramFile(std::string_view name) { return JoinPath(GetProgramDir(), name); }

}  // namespace

YearReportCounts CountYearReportRows(const StructuredArray& rows) {
  YearReportCounts counts;
  std::set<uint32_t> persons;
  const YearReportRow* data = RowData(rows);
  for (int32_t i = 0; i < rows.Count(); ++i) {
    // Amounts under one cent are left out of the totals, but the row is still counted: incomes
    // 0.004 and 100 give a TotalIncome of 100 and a RowCount of 2.
    if (data[i].Income >= SmallestAmount) counts.TotalIncome += data[i].Income;
    if (data[i].Tax >= SmallestAmount) counts.TotalTax += data[i].Tax;
    // A set, so a contractor with rows under two income codes counts as one person.
    persons.insert(uint32_t(data[i].CitizenId));
  }
  counts.RowCount = static_cast<unsigned>(rows.Count());
  counts.PersonCount = static_cast<unsigned>(persons.size());
  return counts;
}

std::string ResolveYearReportRowPlaceholder(std::string_view name, const YearReportRow& row, const Citizen& citizen,
                                            std::string_view incomeCodes) {
  // The copy is upper-cased so that the row placeholders match however the template writes Latin
  // letters.
  std::string upper(name);
  ToUpperText(upper);
  return LookUp(RowTable, upper, RowSources{row, citizen, incomeCodes});
}

std::string ResolveYearReportHeadPlaceholder(std::string_view name, const Employer& employer, int year,
                                             const YearReportCounts& counts, uint32_t officialId) {
  // No case folding here: the head names must match the table exactly.
  return LookUp(HeadTable, name, HeadSources{employer, year, counts, officialId});
}

std::string ResolveYearReportLetterPlaceholder(std::string_view name, const Employer& employer,
                                               const Official& official, int year, unsigned personCount) {
  return LookUp(LetterTable, name, LetterSources{employer, official, year, personCount});
}

bool FillYearReportRows(HtmlWordDocument& document, const StructuredArray& rows) {
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  // With no CTZ_NAME row there is nothing to clone; this is not a failure, and the caller goes on
  // with the head placeholders.
  if (!document.FindRowWithPlaceholder("CTZ_NAME", 0, rowStart, rowEnd)) return true;
  // The template is copied out before its row is deleted from the document, and the filled copies
  // are then inserted where it stood.
  const std::string rowTemplate(document.Bytes().substr(static_cast<std::size_t>(rowStart),
                                                        static_cast<std::size_t>(rowEnd - rowStart)));
  document.Delete(rowStart, rowEnd - rowStart);
  // The income codes are read once per document; when they cannot be loaded, INCOME_TEXT searches
  // empty text.
  const HeapBytes incomeCodes = LoadIncomeCodes();
  const std::string_view codesText =
      incomeCodes ? std::string_view(incomeCodes.Data(), static_cast<std::size_t>(incomeCodes.Size())) : "";
  const YearReportRow* data = RowData(rows);
  std::string filled;
  // `at` moves past each inserted copy so the rows keep their array order: copies of 300 and 310
  // bytes inserted at 1000 put the second at 1300.
  for (int32_t i = 0, at = rowStart; i < rows.Count(); ++i) {
    Citizen citizen;
    // The contractor is looked up once per row and shared by all of its placeholders.
    FindCitizen(data[i].CitizenId, citizen);
    // Each value goes through the document's EncodeValue before it enters the copy, because the
    // copy is inserted as it stands.
    const auto valueOf = [&](const std::string& name) {
      return document.EncodeValue(ResolveYearReportRowPlaceholder(name, data[i], citizen, codesText));
    };
    if (!FillRowCopy(rowTemplate, valueOf, filled) ||
        !document.Insert(at, filled.data(), static_cast<int32_t>(filled.size())))
      return false;
    at += static_cast<int32_t>(filled.size());
  }
  return true;
}

FileResult FillYearReportDocument(uint32_t employerId, int year, const StructuredArray& rows, uint32_t officialId,
                                  const std::string& templatePath, const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath, [&](HtmlWordDocument& document) {
    // The counts are taken over every row, whether marked to send or not.
    const YearReportCounts counts = CountYearReportRows(rows);
    // The rows go in first; a false here ends the fill and is returned to FillTemplateFile.
    if (!FillYearReportRows(document, rows)) return false;
    Employer employer;
    FindEmployer(employerId, employer);
    return document.FillPlaceholders([&](const std::string& name) {
      return ResolveYearReportHeadPlaceholder(name, employer, year, counts, officialId);
    });
  });
}

FileResult FillYearReportLetter(uint32_t employerId, uint32_t officialId, int year, const StructuredArray& rows,
                                const std::string& templatePath, const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath, [&](HtmlWordDocument& document) {
    // The letter needs only the number of different contractors from the rows.
    const unsigned personCount = CountYearReportRows(rows).PersonCount;
    Employer employer;
    FindEmployer(employerId, employer);
    Official official;
    // The official is looked up once here, unlike in the report head, which looks it up for each
    // OFFICIAL placeholder.
    FindOfficial(officialId, official);
    return document.FillPlaceholders([&](const std::string& name) {
      return ResolveYearReportLetterPlaceholder(name, employer, official, year, personCount);
    });
  });
}

FileResult FillAndOpenYearReport(uint32_t employerId, int year, const StructuredArray& rows, uint32_t officialId,
                                 std::string& documentPath) {
  const std::string templatePath = BuildTemplatePath("Spravka_73");
  // `documentPath` names the output before the fill, and it is passed to OpenWhenFilled together
  // with the template path.
  documentPath = ProgramFile("Spravka_73.htm");
  return OpenWhenFilled(FillYearReportDocument(employerId, year, rows, officialId, templatePath, documentPath),
                        templatePath, documentPath);
}

FileResult FillAndOpenYearReportLetter(uint32_t employerId, uint32_t officialId, int year, const StructuredArray& rows,
                                       std::string& documentPath) {
  const std::string templatePath = BuildTemplatePath("Pismo");
  // The letter goes to Pismo.htm in the program folder.
  documentPath = ProgramFile("Pismo.htm");
  return OpenWhenFilled(FillYearReportLetter(employerId, officialId, year, rows, templatePath, documentPath),
                        templatePath, documentPath);
}
