/*
 * Writes the annual report's rows as the revenue agency's XML file. PrepareYearReportFileRows
 * checks each row marked to send and zeroes its amounts below one cent in place.
 * FormatYearReportXml writes the head, the assignor's data and one rowsenum element for each row
 * marked to send, and WriteYearReportXml saves that text to the chosen path. XmlLines gathers the
 * lines, escaping each text value and mapping its characters through AgencyFileChar.
 */
#include "output/YearReportXml.h"

#include <cstdio>

#include "core/FieldKinds.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "output/YearReport.h"

namespace {

// PrepareYearReportFileRows sets amounts below this to 0.
constexpr double SmallestAmount = 0.01;
// This is the field kind that FormatNumber gets for every amount.
constexpr int AmountKind = FieldKind::Decimal + 2;
// The agency's kind of identification by a foreigner's own number: such a
// row gives the birth date instead of the number.
constexpr uint8_t IdentByForeignNumber = 3;
// The file has three name parts: first, second and third.
constexpr int NameParts = 3;

// Both overloads read the array as YearReportRow records.
YearReportRow* RowData(StructuredArray& rows) { return reinterpret_cast<YearReportRow*>(rows.Data()); }
const YearReportRow* RowData(const StructuredArray& rows) {
  return reinterpret_cast<const YearReportRow*>(rows.Data());
}

// The same two kinds that make a row Foreign in BuildRow.
bool IsForeigner(const Citizen& citizen) {
  return citizen.IdentifierKind == IdentifierLnch || citizen.IdentifierKind == IdentifierForeigner;
}

// The lines of the file, each but the last ended by CR LF.
class XmlLines {
 public:
  void Line(std::string_view text) {
    // The separator goes before every line but the first, so the file ends without CR LF.
    if (!bytes_.empty()) bytes_ += "\r\n";
    bytes_ += text;
  }
  void Start(std::string_view name) { Line("<" + std::string(name) + ">"); }
  void End(std::string_view name) { Line("</" + std::string(name) + ">"); }
  void Number(std::string_view name, unsigned value) { Text(name, std::to_string(value)); }
  // "<name />" for an empty text.
  void Text(std::string_view name, std::string_view text) {
    // An empty text gives a self-closing element, so `<mail />` stands for a missing e-mail.
    if (text.empty()) return Line("<" + std::string(name) + " />");
    std::string line = "<" + std::string(name) + ">";
    // Text never goes into attributes, so only &, < and > are escaped.
    AppendEscaped(text, line);
    line += "</" + std::string(name) + ">";
    Line(line);
  }
  // Moves the collected text out to the caller.
  std::string Take() { return std::move(bytes_); }

 private:
  static void AppendEscaped(std::string_view text, std::string& out) {
    for (const char c : text) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Every other byte goes through AgencyFileChar.
        default: out += AgencyFileChar(c);
      }
    }
  }

  std::string bytes_;
};

void WriteAssignor(XmlLines& xml, const Employer& employer) {
  xml.Start("part1");
  xml.Text("eik", FieldText(employer.Bulstat));
  xml.Text("name", FieldText(employer.Name));
  xml.Text("phone", FieldText(employer.Phone));
  xml.Text("mail", FieldText(employer.Email));
  xml.Text("reprname", FieldText(employer.RepresentativeName));
  xml.Text("reprident", FieldText(employer.RepresentativeEgn));
  xml.End("part1");
}

std::string BirthDateText(const RecordDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

void WriteRow(XmlLines& xml, const YearReportRow& row) {
  Citizen citizen;
  FindCitizen(row.CitizenId, citizen);
  // A foreigner identified by his own number is given by birth date instead of a number.
  const bool byBirthDate = row.Foreign == 1 && row.IdentType == IdentByForeignNumber;
  const std::string_view name = FieldText(citizen.Name);
  xml.Start("rowsenum");
  xml.Number("correctioncode", row.CorrectionCode);
  xml.Number("foreign", row.Foreign);
  xml.Number("identtype", row.IdentType);
  if (byBirthDate) {
    xml.Text("birthdate", BirthDateText(citizen.BirthDate));
  } else {
    xml.Text("ident", FieldText(citizen.PersonalNumber));
  }
  // The name's first three words, one per element: "AAA BBB CCC DDD" gives AAA, BBB and CCC, and
  // the fourth word is not written.
  xml.Text("firstname", SplitNamePart(name, 1));
  xml.Text("secondname", SplitNamePart(name, 2));
  xml.Text("thirdname", SplitNamePart(name, NameParts));
  // The country is written only for foreign rows; PrepareYearReportFileRows stops on a foreigner
  // who has no country.
  if (row.Foreign == 1) xml.Text("countrycode", FieldText(citizen.Country));
  xml.Number("incomecode", row.IncomeCode);
  xml.Text("income", FormatNumber(AmountKind, row.Income));
  // healthins carries the row's Contributions, which hold all three contribution sums together.
  xml.Text("healthins", FormatNumber(AmountKind, row.Contributions));
  xml.Text("tax", FormatNumber(AmountKind, row.Tax));
  xml.End("rowsenum");
}

}  // namespace

// After the spaces are collapsed, a word runs from its first letter to the next blank, and k
// counts from 1.
std::string SplitNamePart(std::string_view name, int k) {
  std::string text(name);
  CollapseSpaces(text);
  std::size_t pos = 0;
  // For "AA BB" with k 2, part 1 ends at 2, so pos becomes 3, and part 2 returns "BB"; asking for
  // a part past the end gives empty text.
  for (int part = 1; part <= k; ++part) {
    if (pos >= text.size()) return {};
    std::size_t start = pos;
    while (start < text.size() && !IsLetterChar(text[start])) ++start;
    // No letter left: the rest is this part as it stands, and nothing
    // follows it.
    if (start == text.size()) return part == k ? text.substr(pos) : std::string();
    std::size_t end = start;
    while (end < text.size() && !IsBlankChar(text[end])) ++end;
    if (part == k) return text.substr(start, end - start);
    // Steps over the blank that ended the word.
    pos = end + 1;
  }
  return {};
}

YearReportFileCheck PrepareYearReportFileRows(StructuredArray& rows) {
  bool anyToSend = false;
  for (int32_t i = 0; i < rows.Count(); ++i) {
    YearReportRow& row = RowData(rows)[i];
    // Rows not marked to send are neither checked nor changed.
    if (!row.ToSend) continue;
    Citizen citizen;
    FindCitizen(row.CitizenId, citizen);
    // The first foreign contractor with no country stops the check, and rows before it may already
    // have had their amounts zeroed.
    if (IsForeigner(citizen) && FieldText(citizen.Country).empty())
      return YearReportFileCheck::ForeignerWithoutCountry;
    // Sub-cent amounts are cleared in the array itself, so the file and later readers of the rows
    // see 0.
    if (row.Income < SmallestAmount) row.Income = 0;
    if (row.Tax < SmallestAmount) row.Tax = 0;
    anyToSend = true;
  }
  return anyToSend ? YearReportFileCheck::Ready : YearReportFileCheck::NothingToSend;
}

std::string FormatYearReportXml(const StructuredArray& rows, uint32_t employerId, int year) {
  Employer employer;
  FindEmployer(employerId, employer);
  XmlLines xml;
  xml.Line("<?xml version=\"1.0\" encoding=\"windows-1251\"?>");
  xml.Line(
      "<dec731 xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
  xml.Number("isterm", 0);
  xml.Number("year", unsigned(year));
  WriteAssignor(xml, employer);
  xml.Start("part2");
  // Rows not marked to send are left out of the file.
  for (int32_t i = 0; i < rows.Count(); ++i)
    if (RowData(rows)[i].ToSend) WriteRow(xml, RowData(rows)[i]);
  xml.End("part2");
  xml.End("dec731");
  return xml.Take();
}

bool WriteYearReportXml(const std::string& path, const StructuredArray& rows, uint32_t employerId, int year) {
  const std::string bytes = FormatYearReportXml(rows, employerId, year);
  // The whole text is built in memory first and then written in one call; success is a non-zero
  // result.
  return SafeWriteUserNamedFile(path, bytes.data(), int64_t(bytes.size())) != 0;
}
