// The shipped templates after LibreOffice Writer saved them (UTF-8, bare
// "<tr>" rows, plain "<img src>" pictures): every filler still finds all
// its placeholders, the annual report clones its rows and the bill's check
// boxes switch as in the Word-saved template.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "output/CertificateDocument.h"
#include "output/ContractDocuments.h"
#include "output/NapProtocol.h"
#include "output/YearReportDocuments.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

std::string WordSaved(const std::string& name) { return std::string(RESOURCES_DIR) + "/Blanks/" + name; }
std::string LibreOfficeSaved(const std::string& name) { return std::string(FIXTURES_DIR) + "/libreoffice/" + name; }

// Every picture source, in text order.
std::vector<std::string> ImageSources(const std::string& html) {
  static const std::regex Source("<img[^>]*\\ssrc=\"([^\"]*)\"", std::regex::icase);
  std::vector<std::string> sources;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), Source); it != std::sregex_iterator(); ++it)
    sources.push_back((*it)[1]);
  return sources;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

const char* const Templates[] = {"ContractTemplate.htm", "Pismo.htm",       "Protocol.htm",    "Sl_bel.htm",
                                 "Spravka_73.htm",       "Smetka_2014.htm", "Smetka_2025.htm", "Smetka_2026.htm"};

TEST(LibreOfficeTemplates, HoldTheSamePlaceholdersAsTheWordSavedOnes) {
  for (const char* name : Templates) {
    SCOPED_TRACE(name);
    const std::string html = ReadTextFile(LibreOfficeSaved(name));
    ASSERT_FALSE(html.empty());
    EXPECT_TRUE(DeclaresUtf8(html));
    EXPECT_EQ(PlaceholderNames(LibreOfficeSaved(name)), PlaceholderNames(WordSaved(name)));
  }
}

class LibreOfficeTemplateFill : public DocumentTest {
 protected:
  std::string FillBill(const std::string& templatePath) {
    EXPECT_EQ(FillBillDocument(bill_, sums_, templatePath, folder_ / "Bill.htm"), FileResult::Done);
    return ReadTextFile(folder_ / "Bill.htm");
  }
};

TEST_F(LibreOfficeTemplateFill, BillsFillCompletelyInUtf8AndSwitchTheirBoxesAsWordsDo) {
  struct Case {
    const char* name;
    RecordDate paid;
    bool reducedCapacity;
    bool atMaxInsurableIncome;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"Smetka_2014.htm", Date(20, 6, 2014), true, false, 5},
      {"Smetka_2025.htm", Date(20, 8, 2025), false, true, 10},
      {"Smetka_2026.htm", Date(15, 1, 2026), true, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bill_.PaymentDate = c.paid;
    bill_.ReducedCapacity = c.reducedCapacity;
    bill_.AtMaxInsurableIncome = c.atMaxInsurableIncome;
    const std::string word = FillBill(WordSaved(c.name));
    const std::string libreOffice = FillBill(LibreOfficeSaved(c.name));
    EXPECT_TRUE(HoldsNoPlaceholder(libreOffice));
    EXPECT_NE(libreOffice.find("Иван Петров Иванов"), std::string::npos) << "UTF-8 values in a UTF-8 template";
    EXPECT_EQ(libreOffice.find(Cp("Иван")), std::string::npos);
    const std::vector<std::string> boxes = ImageSources(libreOffice);
    EXPECT_EQ(boxes.size(), c.boxes);
    EXPECT_EQ(boxes, CheckBoxSources(word));
  }
}

TEST_F(LibreOfficeTemplateFill, PicturesOtherThanTheBoxesStayAsTheyAre) {
  std::string html = ReadTextFile(LibreOfficeSaved("Smetka_2026.htm"));
  const std::string logo = "<img src=\"Smetka_2026_files/logo.png\" name=\"Logo\"/>";
  html.insert(html.find("<img"), logo);
  WriteTextFile(folder_ / "Smetka_2026.htm", html);
  bill_.PaymentDate = Date(15, 5, 2026);
  const std::vector<std::string> sources = ImageSources(FillBill(folder_ / "Smetka_2026.htm"));
  ASSERT_EQ(sources.size(), 11u);
  EXPECT_EQ(sources[0], "Bill_files/logo.png") << "linked into the copied folder, not made a box";
  EXPECT_EQ(sources[1], "Bill_files/Unchecked.jpg");
  EXPECT_EQ(sources[2], "Bill_files/Checked.jpg") << "May is in the second quarter";
}

TEST_F(LibreOfficeTemplateFill, ContractAndCertificateFillCompletely) {
  ASSERT_EQ(FillContractDocument(contract_, LibreOfficeSaved("ContractTemplate.htm"), folder_ / "Contract.htm"),
            FileResult::Done);
  const std::string contract = ReadTextFile(folder_ / "Contract.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(contract));
  EXPECT_NE(contract.find("хиляда двеста тридесет и четири лв. 56 ст."), std::string::npos);

  YearTotals totals{};
  AddBillToYearTotals(totals, sums_, contract_.IncomeCode, bill_.PaymentDate);
  ASSERT_EQ(FillCertificateDocument(bill_, contract_.EmployerId, contract_.CitizenId, totals,
                                    LibreOfficeSaved("Sl_bel.htm"), folder_ / "Certificate.htm"),
            FileResult::Done);
  const std::string certificate = ReadTextFile(folder_ / "Certificate.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(certificate));
  EXPECT_NE(certificate.find("1234.56 лв."), std::string::npos);
}

TEST_F(LibreOfficeTemplateFill, ProtocolFillsCompletely) {
  const NapFileResult written{.lines = 2, .firstMonth = 3, .firstYear = 2025, .lastMonth = 4, .lastYear = 2025};
  ASSERT_EQ(FillNapProtocolDocument(contract_.EmployerId, contract_.OfficialId, written,
                                    LibreOfficeSaved("Protocol.htm"), folder_ / "Protocol.htm"),
            FileResult::Done);
  const std::string protocol = ReadTextFile(folder_ / "Protocol.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(protocol));
  EXPECT_NE(protocol.find("Строй Инвест ООД"), std::string::npos);
}

// LibreOffice writes the report's row as "<tr valign=...>" or, once its
// attributes are gone, as a bare "<tr>": both are cloned once per row.
TEST_F(LibreOfficeTemplateFill, AnnualReportClonesItsRows) {
  WriteTextFile(folder_ / "Income.txt", ReadTextFile(std::string(RESOURCES_DIR) + "/Income.txt"));
  YearReportRow* data = nullptr;
  int32_t count = 0;
  StructuredArray rows(&data, &count);
  AddReportRows(rows, {302, 307, 401});
  std::string bare = ReadTextFile(LibreOfficeSaved("Spravka_73.htm"));
  const std::string rowTag = "<tr valign=\"top\">";
  ASSERT_EQ(Count(bare, rowTag), 1u);
  bare.replace(bare.find(rowTag), rowTag.size(), "<tr>");
  WriteTextFile(folder_ / "bare.htm", bare);
  for (const std::string& templatePath : {LibreOfficeSaved("Spravka_73.htm"), folder_ / "bare.htm"}) {
    SCOPED_TRACE(templatePath);
    ASSERT_EQ(FillYearReportDocument(contract_.EmployerId, 2025, rows, contract_.OfficialId, templatePath,
                                     folder_ / "Spravka_73.htm"),
              FileResult::Done);
    const std::string report = ReadTextFile(folder_ / "Spravka_73.htm");
    EXPECT_TRUE(HoldsNoPlaceholder(report));
    EXPECT_EQ(Count(report, "Иван Петров Иванов"), 3u);
    EXPECT_NE(report.find("Брой на записите: 3;"), std::string::npos);
  }
  ASSERT_EQ(FillYearReportLetter(contract_.EmployerId, contract_.OfficialId, 2025, rows, LibreOfficeSaved("Pismo.htm"),
                                 folder_ / "Pismo.htm"),
            FileResult::Done);
  EXPECT_TRUE(HoldsNoPlaceholder(ReadTextFile(folder_ / "Pismo.htm")));
}

}  // namespace
