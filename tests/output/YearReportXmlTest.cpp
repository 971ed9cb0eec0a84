/*
 * Tests the annual report XML: the exact bytes of FormatYearReportXml, and WriteYearReportXml
 * writing the same bytes or failing. It also checks that unprintable names still give a
 * well-formed file, runs the pre-checks of PrepareYearReportFileRows, checks rounding of amounts
 * below a cent, and tests SplitNamePart. The fixture edits ReportWorld's employer 1 and citizens 2
 * and 3 before each test. Rows are built with the Row helper and held in rows_, which is passed to
 * every call.
 */
#include "output/YearReportXml.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <filesystem>
#include <string>
#include <vector>

#include "ReportWorld.h"
#include "core/FileUtils.h"
#include "output/YearReport.h"
#include "support/AgencyText.h"

namespace {

// Searches linearly by Id and throws when there is no match, so a wrong id ends the test with an
// error instead of reading past CitizensData.
Citizen& CitizenRecord(uint32_t id) {
  for (int32_t i = 0; i < CitizensCount; ++i)
    if (CitizensData[i].Id == id) return CitizensData[i];
  throw std::runtime_error("no such contractor");
}

YearReportRow Row(uint32_t citizenId, uint16_t code, double income, double tax, double contributions,
                  uint8_t foreign, uint8_t identType, uint8_t toSend = 1, uint8_t correction = 0) {
  YearReportRow row{};
  row.CitizenId = citizenId;
  row.IncomeCode = code;
  row.Income = income;
  row.Tax = tax;
  row.Contributions = contributions;
  row.Foreign = foreign;
  row.IdentType = identType;
  row.ToSend = toSend;
  row.CorrectionCode = correction;
  return row;
}

// The report world's assignor Алфа with an '&' and a '<' in its name, and
// its contractors with their countries: Мария (LNCh) in Greece, John Smith
// (a foreign number) in Britain, born 05.07.1980.
class YearReportXmlTest : public ReportWorld {
 protected:
  void SetUp() override {
    ReportWorld::SetUp();
    Employer& alfa = EmployersData[0];
    // Every call below passes employer id 1, so the edits must land on that record.
    ASSERT_EQ(alfa.Id, 1u);
    // '&' and '<' in the name check escaping: the expected XML shows &amp;, &lt; and &gt;.
    SetText(alfa.Name, Cp("Колев & Син <ООД>"));
    SetText(alfa.Bulstat, "123456789");
    SetText(alfa.Phone, "02 123");
    SetText(alfa.RepresentativeName, Cp("Петър Колев"));
    SetText(alfa.RepresentativeEgn, "6001011234");
    SetText(CitizenRecord(2).Country, "GR");
    SetText(CitizenRecord(3).Country, "GB");
    CitizenRecord(3).BirthDate = Day(5, 7, 1980);
  }

  void Add(const YearReportRow& row) { ASSERT_TRUE(rows_.Add(&row)); }
  // Reinterprets Data() as YearReportRow elements. This relies on rows_ being built with
  // sizeof(YearReportRow) as its element size.
  YearReportRow& At(int32_t i) { return reinterpret_cast<YearReportRow*>(rows_.Data())[i]; }

  StructuredArray rows_{nullptr, nullptr, sizeof(YearReportRow)};
};

// Row 4 has ToSend 0 and is absent from the output. Foreign rows add countrycode. Identtype 3
// writes birthdate in place of ident. A name with two words gives an empty thirdname. The last
// line has no trailing CRLF.
TEST_F(YearReportXmlTest, FileBytes) {
  Add(Row(1, 307, 1000, 66.02, 89.85, 0, 0));
  Add(Row(2, 302, 500, 32.33, 51.68, 1, 1, 1, 1));
  Add(Row(3, 307, 100, 0, 8.99, 1, 3, 1, 8));
  Add(Row(4, 307, 250, 0, 0, 0, 2, 0));  // not to send
  const std::string expected = Cp(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
      "<dec731 xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
      "<isterm>0</isterm>\r\n"
      "<year>2025</year>\r\n"
      "<part1>\r\n"
      "<eik>123456789</eik>\r\n"
      "<name>Колев &amp; Син &lt;ООД&gt;</name>\r\n"
      "<phone>02 123</phone>\r\n"
      "<mail />\r\n"
      "<reprname>Петър Колев</reprname>\r\n"
      "<reprident>6001011234</reprident>\r\n"
      "</part1>\r\n"
      "<part2>\r\n"
      "<rowsenum>\r\n"
      "<correctioncode>0</correctioncode>\r\n"
      "<foreign>0</foreign>\r\n"
      "<identtype>0</identtype>\r\n"
      "<ident>7501011234</ident>\r\n"
      "<firstname>Иван</firstname>\r\n"
      "<secondname>Петров</secondname>\r\n"
      "<thirdname>Иванов</thirdname>\r\n"
      "<incomecode>307</incomecode>\r\n"
      "<income>1000.00</income>\r\n"
      "<healthins>89.85</healthins>\r\n"
      "<tax>66.02</tax>\r\n"
      "</rowsenum>\r\n"
      "<rowsenum>\r\n"
      "<correctioncode>1</correctioncode>\r\n"
      "<foreign>1</foreign>\r\n"
      "<identtype>1</identtype>\r\n"
      "<ident>1000000001</ident>\r\n"
      "<firstname>Мария</firstname>\r\n"
      "<secondname>Георгиева</secondname>\r\n"
      "<thirdname>Колева</thirdname>\r\n"
      "<countrycode>GR</countrycode>\r\n"
      "<incomecode>302</incomecode>\r\n"
      "<income>500.00</income>\r\n"
      "<healthins>51.68</healthins>\r\n"
      "<tax>32.33</tax>\r\n"
      "</rowsenum>\r\n"
      "<rowsenum>\r\n"
      "<correctioncode>8</correctioncode>\r\n"
      "<foreign>1</foreign>\r\n"
      "<identtype>3</identtype>\r\n"
      "<birthdate>1980-07-05</birthdate>\r\n"
      "<firstname>John</firstname>\r\n"
      "<secondname>Smith</secondname>\r\n"
      "<thirdname />\r\n"
      "<countrycode>GB</countrycode>\r\n"
      "<incomecode>307</incomecode>\r\n"
      "<income>100.00</income>\r\n"
      "<healthins>8.99</healthins>\r\n"
      "<tax>0.00</tax>\r\n"
      "</rowsenum>\r\n"
      "</part2>\r\n"
      "</dec731>");
  EXPECT_EQ(FormatYearReportXml(rows_, 1, 2025), expected);

  // Writes to the program directory and checks that the file bytes equal the formatted string.
  const std::string path = JoinPath(GetProgramDir(), "SPR73_1.xml");
  ASSERT_TRUE(WriteYearReportXml(path, rows_, 1, 2025));
  EXPECT_EQ(ReadTextFile(path), expected);
}

// The element texts of the file as an XML reader gives them (UTF-8), in
// order, by element name; the reader's error when it refuses the file.
struct ParsedXml {
  std::vector<std::pair<std::string, std::string>> texts;
  std::string error;

  // Returns the first text under that element name, or empty when none was read. Later elements
  // with the same name are not reachable.
  std::string Text(const std::string& element) const {
    for (const auto& [name, value] : texts)
      if (name == element) return value;
    return {};
  }
};

// element keeps the last start tag seen, so each text is filed under the innermost open element.
// Whitespace-only runs such as the CRLFs between tags are skipped.
ParsedXml ParseXml(const std::string& bytes) {
  ParsedXml parsed;
  QXmlStreamReader reader(QByteArray(bytes.data(), qsizetype(bytes.size())));
  std::string element;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) element = reader.name().toString().toStdString();
    if (reader.isCharacters() && !reader.isWhitespace())
      parsed.texts.emplace_back(element, reader.text().toString().toStdString());
  }
  // Only checked after the loop. A parse error ends the loop through atEnd, and the texts read up
  // to that point are kept.
  if (reader.hasError()) parsed.error = reader.errorString().toStdString();
  return parsed;
}

// Names imported with a control byte, a CR LF and 0x98 leave the file
// well-formed and decodable: the bytes come out as blanks and '?'.
TEST_F(YearReportXmlTest, TextsWithBytesOutsideTheFormatLeaveTheFileWellFormed) {
  SetText(EmployersData[0].Name, kUnprintableText + Cp(" & Син"));
  // The extra words of the name fill secondname and thirdname, while firstname stays Иван.
  SetText(CitizenRecord(1).Name, Cp("Иван ") + kUnprintableText);
  Add(Row(1, 307, 1000, 66.02, 89.85, 0, 0));
  const ParsedXml parsed = ParseXml(FormatYearReportXml(rows_, 1, 2025));
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.Text("name"), "A B  C?D & Син");
  EXPECT_EQ(parsed.Text("firstname"), "Иван");
  EXPECT_EQ(parsed.Text("secondname"), "A");
  EXPECT_EQ(parsed.Text("thirdname"), "B");
}

TEST_F(YearReportXmlTest, AFileThatCannotBeCreatedIsReported) {
  Add(Row(1, 307, 1000, 66.02, 89.85, 0, 0));
  const std::string path = JoinPath(GetProgramDir(), "Busy.xml");
  // A directory at the target path keeps the file from being created, so the write must return
  // false.
  std::filesystem::create_directory(path);
  EXPECT_FALSE(WriteYearReportXml(path, rows_, 1, 2025));
}

TEST_F(YearReportXmlTest, RowsCheckedBeforeTheFile) {
  struct Case {
    const char* name;
    std::vector<YearReportRow> rows;
    const char* country;  // of John Smith
    YearReportFileCheck result;
  };
  const Case cases[] = {
      {"a foreigner to send without a country", {Row(1, 307, 10, 1, 1, 0, 0), Row(3, 307, 10, 1, 1, 1, 3)}, "",
       YearReportFileCheck::ForeignerWithoutCountry},
      {"a foreigner without a country not to send", {Row(1, 307, 10, 1, 1, 0, 0), Row(3, 307, 10, 1, 1, 1, 3, 0)},
       "", YearReportFileCheck::Ready},
      {"a foreigner with a country", {Row(3, 307, 10, 1, 1, 1, 3)}, "GB", YearReportFileCheck::Ready},
      {"nothing marked to send", {Row(1, 307, 10, 1, 1, 0, 0, 0)}, "GB", YearReportFileCheck::NothingToSend},
      {"no rows", {}, "GB", YearReportFileCheck::NothingToSend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clear empties the rows between cases. SetText resets John Smith's country each time, because
    // the change persists across iterations.
    rows_.Clear();
    for (const YearReportRow& row : c.rows) Add(row);
    SetText(CitizenRecord(3).Country, c.country);
    EXPECT_EQ(PrepareYearReportFileRows(rows_), c.result);
  }
}

TEST_F(YearReportXmlTest, AmountsBelowACentAreWrittenAsZero) {
  // The amounts of 0.004 and -0.003 must both become 0. EXPECT_EQ with exact 0 shows that
  // PrepareYearReportFileRows writes zero into the row itself, not only into the formatted text.
  Add(Row(1, 307, 0.004, -0.003, 1.5, 0, 0));
  ASSERT_EQ(PrepareYearReportFileRows(rows_), YearReportFileCheck::Ready);
  EXPECT_EQ(At(0).Income, 0);
  EXPECT_EQ(At(0).Tax, 0);
  const std::string xml = FormatYearReportXml(rows_, 1, 2025);
  EXPECT_NE(xml.find("<income>0.00</income>\r\n<healthins>1.50</healthins>\r\n<tax>0.00</tax>"), std::string::npos)
      << xml;
}

// k counts parts from 1. A leading quote or digit is dropped, hyphenated words stay whole, and a
// digit-only word is skipped while a later word remains ("Иван 123 Петров"), but kept as the
// second part when it is last ("Иван 123"). A fourth word never shows.
TEST(SplitNamePart, Parts) {
  struct Case {
    const char* name;
    const char* parts[3];
  };
  const Case cases[] = {
      {"Стоян Колев Димов", {"Стоян", "Колев", "Димов"}},
      {"Стоян Колев", {"Стоян", "Колев", ""}},
      {"  Стоян   Колев  Димов ", {"Стоян", "Колев", "Димов"}},
      {"\"Стоян Колев", {"Стоян", "Колев", ""}},
      {"1Стоян Колев", {"Стоян", "Колев", ""}},
      {"Мария-Елена Колева", {"Мария-Елена", "Колева", ""}},
      {"Иван 123 Петров", {"Иван", "Петров", ""}},
      {"Иван 123", {"Иван", "123", ""}},
      {"А Б В Г", {"А", "Б", "В"}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(SplitNamePart(Cp(c.name), k), Cp(c.parts[k - 1])) << k;
  }
}

}  // namespace
