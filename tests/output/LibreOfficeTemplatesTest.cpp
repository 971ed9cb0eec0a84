// The shipped templates after LibreOffice Writer saved them (UTF-8, bare
// "<tr>" rows, plain "<img src>" pictures): every filler still finds all
// its placeholders, the annual report clones its rows and the bill's check
// boxes switch as in the Word-saved template.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "output/CertificateDocument.h"
#include "output/ContractDocuments.h"
#include "output/NapProtocol.h"
#include "output/YearReportDocuments.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

namespace fs = std::filesystem;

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

// A picture the user put into the bill's template, linked as a word
// processor writes the link: when it is in the template's picture folder, it
// is copied beside the bill under its name there, and the bill links it so
// that a reader finds that copy; when it is missing, the bill command names
// it by that name, whatever an earlier bill left beside the bill.
TEST_F(LibreOfficeTemplateFill, APictureIsLookedUpUnderTheNameItsLinkGives) {
  const std::string blanks = folder_ / "Blanks/";
  const std::string pictures = blanks + "Smetka_2026_files/";
  // The Word-saved template (Windows-1251) with one more picture.
  const auto wordSavedWith = [](const std::string& link) {
    std::string html = ReadTextFile(WordSaved("Smetka_2026.htm"));
    html.insert(html.rfind("</body>"), "<p><img src=\"Smetka_2026_files/" + link + "\"></p>");
    return html;
  };
  const std::string libreOffice = ReadTextFile(LibreOfficeSaved("Smetka_2026_logos.htm"));
  const std::vector<std::string> libreOfficePictures = {"my logo.jpg", "лого.jpg", "R&D.jpg"};
  struct Case {
    const char* name;
    std::string templateText;
    std::vector<std::string> shown;  // the pictures it shows besides the check boxes
    std::string picture;             // the one the case is about, by its name in the folder
    std::string link;                // how the filled bill links it
  };
  const Case cases[] = {
      {"LibreOffice's escaped blank", libreOffice, libreOfficePictures, "my logo.jpg", "Bill_files/my%20logo.jpg"},
      {"LibreOffice's UTF-8 escapes of a Cyrillic name", libreOffice, libreOfficePictures, "лого.jpg",
       "Bill_files/%D0%BB%D0%BE%D0%B3%D0%BE.jpg"},
      {"LibreOffice's character reference", libreOffice, libreOfficePictures, "R&D.jpg", "Bill_files/R%26D.jpg"},
      {"Windows-1251 escapes in a Windows-1251 template", wordSavedWith("%EB%EE%E3%EE.jpg"), {"лого.jpg"},
       "лого.jpg", Cp("Bill_files/лого.jpg")},
      {"numeric character references in a Windows-1251 template",
       wordSavedWith("&#1083;&#x43E;&#1075;&#1086;&#32;2.jpg"), {"лого 2.jpg"}, "лого 2.jpg",
       Cp("Bill_files/лого%202.jpg")},
  };
  bill_.PaymentDate = Date(15, 1, 2026);
  for (const Case& c : cases) {
    for (const bool present : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (present ? ", present" : ", missing"));
      fs::remove_all(blanks);
      fs::remove_all(folder_ / "Bill_files");
      fs::remove(folder_ / "Bill.htm");
      started_.clear();
      fs::create_directories(pictures);
      fs::copy(WordSaved("Smetka_2026_files"), pictures);
      WriteTextFile(blanks + "Smetka_2026.htm", c.templateText);
      for (const std::string& picture : c.shown) WriteTextFile(pictures + picture, "the picture " + picture);
      if (!present) {
        fs::remove(pictures + c.picture);
        WriteTextFile(folder_ / "Bill_files/" + c.picture, "an earlier bill's picture");
      }
      std::string documentPath;
      const FileResult filled = FillAndOpenBillDocument(bill_, sums_, documentPath);
      if (present) {
        EXPECT_EQ(filled, FileResult::Done);
        EXPECT_EQ(ReadTextFile(folder_ / "Bill_files/" + c.picture), "the picture " + c.picture);
        EXPECT_NE(ReadTextFile(folder_ / "Bill.htm").find("<img src=\"" + c.link + "\""), std::string::npos);
        EXPECT_EQ(started_.size(), 1u);
      } else {
        EXPECT_EQ(filled, FileResult::NotRead);
        EXPECT_EQ(documentPath, pictures + Cp(c.picture));
        EXPECT_FALSE(fs::exists(folder_ / "Bill.htm"));
        EXPECT_TRUE(started_.empty());
      }
    }
  }
}

// A link whose name holds a control byte once decoded names no picture,
// also where a file of the name that a zero byte would leave, or of the
// name itself, lies in the template's folder: the bill is not made, and
// the message shows the byte as the link escapes it.
TEST_F(LibreOfficeTemplateFill, ANameWithAControlByteNamesNoPicture) {
  const std::string blanks = folder_ / "Blanks/";
  const std::string pictures = blanks + "Smetka_2026_files/";
  struct Case {
    const char* name;
    std::string link;     // in the template, after "Smetka_2026_files/"
    std::string present;  // the file in the template's folder
    std::string shown;    // the missing picture's name in the message
  };
  const Case cases[] = {
      {"an escaped zero byte", "logo.jpg%00.png", "logo.jpg", "logo.jpg%00.png"},
      {"an escaped control byte", "logo%01.jpg", std::string("logo\x01.jpg"), "logo%01.jpg"},
      {"a control byte by reference", "logo&#31;.jpg", std::string("logo\x1F.jpg"), "logo%1F.jpg"},
      {"an escaped delete", "logo%7F.jpg", std::string("logo\x7F.jpg"), "logo%7F.jpg"},
  };
  bill_.PaymentDate = Date(15, 1, 2026);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(blanks);
    fs::remove_all(folder_ / "Bill_files");
    started_.clear();
    fs::create_directories(pictures);
    fs::copy(WordSaved("Smetka_2026_files"), pictures);
    std::string html = ReadTextFile(WordSaved("Smetka_2026.htm"));
    html.insert(html.rfind("</body>"), "<p><img src=\"Smetka_2026_files/" + c.link + "\"></p>");
    WriteTextFile(blanks + "Smetka_2026.htm", html);
    WriteTextFile(pictures + c.present, "a picture");

    std::string documentPath;
    EXPECT_EQ(FillAndOpenBillDocument(bill_, sums_, documentPath), FileResult::NotRead);

    EXPECT_EQ(documentPath, pictures + c.shown);
    EXPECT_FALSE(fs::exists(folder_ / "Bill.htm"));
    EXPECT_TRUE(started_.empty());
  }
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
