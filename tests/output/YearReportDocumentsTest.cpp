/*
 * Tests the filling of the annual report template Spravka_73 and its letter Pismo from
 * YearReportRow arrays. The templates here are small and hand-written, with placeholders joined by
 * '|' so that every filled value shows in its place. The fixture adds two contractors to the one
 * DocumentTest already has and writes its own Income.txt. FillReport writes a template into
 * folder_/Blanks and fills it into folder_/Spravka_73.htm. Rows go through a StructuredArray bound
 * to rowData_ and rowCount_, so rows added in a test are what the fill functions see.
 */
#include "output/YearReportDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

// Foreign is derived rather than passed: identType 1 or 3 sets it, which matches the LNCh and
// foreign-number contractors of the fixture. ToSend is always 1.
YearReportRow Row(uint32_t citizenId, uint16_t code, uint8_t identType, double income, double tax,
                  double contributions, uint8_t correction = 0) {
  YearReportRow row{};
  row.CitizenId = citizenId;
  row.IncomeCode = code;
  row.IdentType = identType;
  row.Foreign = identType == 1 || identType == 3;
  row.ToSend = 1;
  row.CorrectionCode = correction;
  row.Income = income;
  row.Tax = tax;
  row.Contributions = contributions;
  return row;
}

// Mixed case ("no", "Fp", "ctz_name") and a CTZ_EGN split across two spans all resolve inside the
// row, as the expected output shows: the value lands in the first span and the second span
// empties. EMPL_NAME is a head name and comes out empty inside the rows.
const char* const RowNames[] = {"no",  "Fp", "ID", "<span>CTZ_</span><span lang=BG>EGN</span>", "ctz_name",
                                "CTZ_BIRTHDAY", "CNT", "ADDR2", "CD", "INCOME_TEXT", "SUM", "TAX", "ZOV",
                                "EMPL_NAME"};
// The lower-case "empl_name" comes out empty in the head, unlike the lower-case row names.
const char* const HeadNames[] = {"EMPL_NAME", "PAY_YEAR", "TCNT", "NP", "TSUM", "TTAX", "OFFICIAL", "PAY_PAY_DATE",
                                 "empl_name"};

// Builds "&lt;A&gt;|&lt;B&gt;|" for each name, which is the escaped form the shipped HTML
// templates hold.
template <std::size_t N>
std::string Placeholders(const char* const (&names)[N]) {
  std::string text;
  for (const char* name : names) text += std::string("&lt;") + name + "&gt;|";
  return text;
}

// The contractors of the fixture: 1 Иван (EGN), 2 Мария (LNCh), 3 John
// Smith (a foreigner's own number).
class YearReportDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    AddContractor("Мария Сергеевна Петрова", IdentifierLnch, "1000000001", Date(3, 3, 1981), "RU", "");
    AddContractor("John Smith", IdentifierForeigner, "X1234567", Date(5, 6, 1980), "GB", "1 High St, London");
    // Codes 302, 303, 307 and 401 give the INCOME_TEXT values expected below. The CRLF ends match
    // the shipped Income.txt format.
    WriteTextFile(folder_ / "Income.txt", Cp("302 Авторски\r\n303 Авторски от изкуство\r\n307 Договор\r\n401 Наем\r\n"));
    employerId_ = contract_.EmployerId;
    officialId_ = contract_.OfficialId;
  }

  static void AddContractor(const char* name, IdentifierKind kind, const char* number, RecordDate birth,
                            const char* country, const char* abroad) {
    Citizen citizen{};
    SetField(citizen.Name, name);
    citizen.IdentifierKind = kind;
    SetField(citizen.PersonalNumber, number);
    citizen.BirthDate = birth;
    SetField(citizen.Country, country);
    SetField(citizen.AddressAbroad, abroad);
    ASSERT_TRUE(AddCitizen(citizen));
  }

  void AddRow(const YearReportRow& row) { ASSERT_TRUE(rows_.Add(&row)); }

  // Uses EXPECT rather than ASSERT on the result, so a failed fill still returns whatever file is
  // there and the string comparison shows the difference.
  std::string FillReport(const std::string& html) {
    WriteTextFile(folder_ / "Blanks/Spravka_73.htm", html);
    EXPECT_EQ(FillYearReportDocument(employerId_, 2025, rows_, officialId_, folder_ / "Blanks/Spravka_73.htm",
                                     folder_ / "Spravka_73.htm"),
              FileResult::Done);
    return ReadTextFile(folder_ / "Spravka_73.htm");
  }

  // The middle tr holds CTZ_NAME, so it is the row cloned once per report row; the head and tail
  // rows stay single.
  static std::string ReportTemplate() {
    return Placeholders(HeadNames) + "<table><tr ><td>head</td></tr>\n<tr class=r><td>" + Placeholders(RowNames) +
           "</td></tr>\n<tr ><td>tail</td></tr></table>";
  }

  YearReportRow* rowData_ = nullptr;
  int32_t rowCount_ = 0;
  // rows_ holds pointers to rowData_ and rowCount_, so these two members must be declared before
  // it, because members are initialised in declaration order.
  StructuredArray rows_{&rowData_, &rowCount_};
  uint32_t employerId_ = 0;
  uint32_t officialId_ = 0;
};

TEST_F(YearReportDocumentTest, ClonesTheRowPerContractorAndIncomeCode) {
  AddRow(Row(1, 307, 0, 1234.56, 81.50, 110.93));
  AddRow(Row(1, 401, 0, 600, 54, 0, 1));
  AddRow(Row(2, 302, 1, 300, 30, 0, 8));
  AddRow(Row(3, 303, 3, 0.004, 0.004, 0));
  const std::string expected = Cp(
      "Строй Инвест ООД|2025|4|3|2134.56|165.50|Мария Георгиева Петрова|15.06.2025||"
      "<table><tr ><td>head</td></tr>\n"
      "<tr class=r><td>0|0|0|<span>7501011234</span><span lang=BG></span>|Иван Петров Иванов||||307|Договор|"
      "1234.56|81.50|110.93||</td></tr>"
      "<tr class=r><td>1|0|0|<span>7501011234</span><span lang=BG></span>|Иван Петров Иванов||||401|Наем|"
      "600.00|54.00|||</td></tr>"
      "<tr class=r><td>8|1|1|<span>1000000001</span><span lang=BG></span>|Мария Сергеевна Петрова||RU||302|"
      "Авторски|300.00|30.00|||</td></tr>"
      "<tr class=r><td>0|1|3|<span>X1234567</span><span lang=BG></span>|John Smith|05.06.1980|GB|"
      "1 High St, London|303|Авторски от изкуство|||||</td></tr>\n"
      "<tr ><td>tail</td></tr></table>");
  EXPECT_EQ(FillReport(ReportTemplate()), expected);
}

// With no rows the row tr disappears, leaving its two newlines, and TCNT, NP, TSUM and TTAX all
// come out empty.
TEST_F(YearReportDocumentTest, WithoutRowsTheRowTemplateGoesAndTheCountsStayEmpty) {
  const std::string expected = Cp(
      "Строй Инвест ООД|2025|||||Мария Георгиева Петрова|15.06.2025||"
      "<table><tr ><td>head</td></tr>\n\n<tr ><td>tail</td></tr></table>");
  EXPECT_EQ(FillReport(ReportTemplate()), expected);
}

// Without a CTZ_NAME placeholder, TCNT is still filled with the one row, and CTZ_EGN comes out
// empty.
TEST_F(YearReportDocumentTest, ATemplateWithoutARowGetsItsHeadFilled) {
  AddRow(Row(1, 307, 0, 100, 10, 0));
  EXPECT_EQ(FillReport("<tr ><td>&lt;TCNT&gt;|&lt;CTZ_EGN&gt;</td></tr>"), "<tr ><td>1|</td></tr>");
}

// Two rows give two clones. The stored name carries an escaped CTZ_NAME, which the later head pass
// resolves to nothing, leaving "A  B" with two blanks.
TEST_F(YearReportDocumentTest, AValueHoldingAPlaceholderIsFilledOnce) {
  SetField(StoredCitizen().Name, "A &lt;CTZ_NAME&gt; B");
  AddRow(Row(1, 307, 0, 100, 10, 0));
  AddRow(Row(1, 401, 0, 100, 10, 0));
  const std::string html = FillReport("<table><tr ><td>&lt;CTZ_NAME&gt;</td></tr></table>");
  EXPECT_EQ(html, "<table><tr ><td>A  B</td></tr><tr ><td>A  B</td></tr></table>")
      << "the head fills what the row's value holds, as any placeholder outside the rows";
}

TEST_F(YearReportDocumentTest, WithoutIncomeTxtTheIncomeTextsStayEmpty) {
  std::filesystem::remove(folder_ / "Income.txt");
  AddRow(Row(1, 307, 0, 100, 10, 0));
  EXPECT_EQ(FillReport("<table><tr ><td>&lt;CTZ_NAME&gt;|&lt;CD&gt;|&lt;INCOME_TEXT&gt;</td></tr></table>"),
            Cp("<table><tr ><td>Иван Петров Иванов|307|</td></tr></table>"));
}

// "cd" in lower case resolves too. Code 0 gives an empty string, codes under 10 are padded to two
// digits, and 307 passes unchanged.
TEST_F(YearReportDocumentTest, IncomeCodeOfTwoDigitsAtLeast) {
  Citizen citizen{};
  const struct {
    uint16_t code;
    const char* expected;
  } cases[] = {{0, ""}, {5, "05"}, {307, "307"}};
  for (const auto& c : cases)
    EXPECT_EQ(ResolveYearReportRowPlaceholder("cd", Row(1, c.code, 0, 0, 0, 0), citizen, ""), c.expected) << c.code;
}

// A directory at folder_/Pismo.htm makes writing fail. Removing Blanks then leaves the report
// template unreadable. documentPath reports the output path in the first case and the template
// path in the second. started_ stays empty, so no editor is launched when a fill fails.
TEST_F(YearReportDocumentTest, FailsWhenTheTemplateOrTheOutputFails) {
  EXPECT_EQ(FillYearReportDocument(employerId_, 2025, rows_, officialId_, folder_ / "Blanks/None.htm",
                                   folder_ / "Spravka_73.htm"),
            FileResult::NotRead);
  WriteTextFile(folder_ / "Blanks/Pismo.htm", "&lt;EMPL_NAME&gt;");
  std::filesystem::create_directories(folder_ / "Pismo.htm");
  std::string documentPath;
  EXPECT_EQ(FillAndOpenYearReportLetter(employerId_, officialId_, 2025, rows_, documentPath), FileResult::NotWritten);
  EXPECT_EQ(documentPath, folder_ / "Pismo.htm") << "named for the message";
  std::filesystem::remove_all(folder_ / "Blanks");
  EXPECT_EQ(FillAndOpenYearReport(employerId_, 2025, rows_, officialId_, documentPath), FileResult::NotRead);
  EXPECT_EQ(documentPath, folder_ / "Blanks/Spravka_73.htm") << "the missing template";
  EXPECT_TRUE(started_.empty());
}

class YearReportLetter : public YearReportDocumentTest {
 protected:
  std::string FillLetter() {
    // The lower-case "addr" and the head name TCNT are not letter names and come out empty, as the
    // two trailing '|' show.
    WriteTextFile(folder_ / "Blanks/Pismo.htm",
                  "&lt;NAP_NAME&gt;|&lt;ADDR&gt;|&lt;EMPL_NAME&gt;|&lt;EMPL_BULSTAT&gt;|&lt;REPORT_YEAR&gt;|"
                  "&lt;PERSON_COUNT&gt;|&lt;EMPL_PHONE&gt;|&lt;PRS_NAME&gt;|&lt;PRS_EGN&gt;|&lt;addr&gt;|&lt;TCNT&gt;");
    std::string documentPath;
    EXPECT_EQ(FillAndOpenYearReportLetter(employerId_, officialId_, 2025, rows_, documentPath), FileResult::Done);
    return ReadTextFile(folder_ / "Pismo.htm");
  }
};

// PERSON_COUNT is 2: three rows, but citizens 1 and 2 only. ADDR joins region, municipality, town,
// street and post code with ", ". On success the letter is opened once through the editor command
// recorded in started_.
TEST_F(YearReportLetter, AddressesTheAgencyFromTheAssignor) {
  Employer& employer = EmployersData[0];
  SetField(employer.Region, "София");
  SetField(employer.Town, "София");
  SetField(employer.PostCode, "1000");
  SetField(employer.Phone, "02 123 456");
  AddRow(Row(1, 307, 0, 100, 10, 0));
  AddRow(Row(1, 401, 0, 100, 10, 0));
  AddRow(Row(2, 302, 1, 100, 10, 0));
  EXPECT_EQ(FillLetter(), Cp("София-град|обл. София, общ. Столична, гр./с. София, ул. Раковски 10, п.к. 1000|"
                             "Строй Инвест ООД|131234567|2025|2|02 123 456|Мария Георгиева Петрова|6505051234||"));
  EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"/opt/editor/soffice", folder_ / "Pismo.htm"}}));
}

// Zeroing Municipality and Address drops their parts, and the fixture's empty region drops "обл.".
// With no rows, PERSON_COUNT is empty, and Phone, which is not set here, is empty too.
TEST_F(YearReportLetter, LeavesOutTheAddressPartsNotGiven) {
  Employer& employer = EmployersData[0];
  std::memset(employer.Municipality, 0, sizeof employer.Municipality);
  std::memset(employer.Address, 0, sizeof employer.Address);
  SetField(employer.Town, "Перник");
  SetField(employer.PostCode, "2300");
  EXPECT_EQ(FillLetter(), Cp("София-град|гр./с. Перник, п.к. 2300|Строй Инвест ООД|131234567|2025|||"
                             "Мария Георгиева Петрова|6505051234||"));
}

}  // namespace
