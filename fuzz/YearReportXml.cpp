// The annual report's XML written for an assignor, contractors and rows
// made of the input, and the name split on the input's text. The file is
// well-formed as the writer promises: the declaration, then one root
// "dec731" whose elements close in order, with '&', '<' and '>' in texts
// only as entity references, and one "rowsenum" for each row to send. A
// name part is a piece of the name with its blanks collapsed.

#include <cstdint>
#include <string>
#include <vector>

#include "core/TableStore.h"
#include "core/TextChars.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSandbox.h"
#include "output/YearReport.h"
#include "output/YearReportXml.h"

namespace {

constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";
constexpr int32_t MostRows = 8;

// A text between elements: every '&' starts one of the three references,
// and no '<' or '>' stands alone.
void CheckText(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    FuzzCheck(text[at] != '<' && text[at] != '>', "a bare '<' or '>' in a text");
    if (text[at] != '&') continue;
    const std::string_view rest = text.substr(at);
    FuzzCheck(rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;"),
              "a bare '&' in a text");
  }
}

// Walks the elements after the declaration; the number of "rowsenum".
int CheckElements(std::string_view xml) {
  FuzzCheck(xml.starts_with(Declaration), "no XML declaration");
  std::vector<std::string_view> open;
  bool rootSeen = false;
  int rows = 0;
  std::size_t at = Declaration.size();
  while (at < xml.size()) {
    const std::size_t tagStart = xml.find('<', at);
    const std::string_view text = xml.substr(at, tagStart == std::string_view::npos ? std::string_view::npos : tagStart - at);
    if (open.empty())
      FuzzCheck(text.empty() || text == "\r\n", "text outside the root");
    else
      CheckText(text);
    if (tagStart == std::string_view::npos) break;
    const std::size_t tagEnd = xml.find('>', tagStart);
    FuzzCheck(tagEnd != std::string_view::npos, "an element left open");
    std::string_view tag = xml.substr(tagStart + 1, tagEnd - tagStart - 1);
    at = tagEnd + 1;
    if (tag.starts_with('/')) {
      FuzzCheck(!open.empty() && open.back() == tag.substr(1), "an element closed out of order");
      open.pop_back();
      continue;
    }
    const bool empty = tag.ends_with(" /");
    const std::string_view name = tag.substr(0, tag.find(' '));
    FuzzCheck(!name.empty() && name.find_first_of("<&\"") == std::string_view::npos, "a bad element name");
    if (open.empty()) {
      FuzzCheck(!rootSeen && name == "dec731", "a root other than one dec731");
      rootSeen = true;
    }
    if (name == "rowsenum") ++rows;
    if (!empty) open.push_back(name);
  }
  FuzzCheck(rootSeen && open.empty(), "the root is missing or left open");
  return rows;
}

void CheckNameParts(std::string_view name) {
  std::string collapsed(name);
  CollapseSpaces(collapsed);
  for (int k = -1; k <= 4; ++k) {
    const std::string part = SplitNamePart(name, k);
    FuzzCheck(part.empty() || collapsed.find(part) != std::string::npos, "a name part that is not in the name");
    FuzzCheck(k >= 1 || part.empty(), "a part of a name before its first");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzRecordBytes bytes(AsText(data, size));
  CreateEmployersTable();
  CreateCitizensTable();
  Employer employer = bytes.Take<Employer>();
  employer.Id = 1;
  InsertEmployer(*EmployersTable, employer);
  const int year = bytes.Take<int16_t>();

  StructuredArray rows(nullptr, nullptr, sizeof(YearReportRow));
  int toSend = 0;
  for (uint32_t id = 1; id <= MostRows && !bytes.Empty(); ++id) {
    Citizen citizen = bytes.Take<Citizen>();
    citizen.Id = id;
    InsertCitizen(*CitizensTable, citizen);
    YearReportRow row = bytes.Take<YearReportRow>();
    row.CitizenId %= MostRows + 2;
    row.ToSend &= 1;
    FuzzCheck(rows.Add(&row), "no memory for a row");
    toSend += row.ToSend;
    CheckNameParts(FieldText(citizen.Name));
  }
  PrepareYearReportFileRows(rows);
  FuzzCheck(CheckElements(FormatYearReportXml(rows, 1, year)) == toSend, "not one rowsenum per row to send");
  CheckNameParts(AsText(data, size));
  return 0;
}
