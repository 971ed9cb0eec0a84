// Every filler of a document from its template, called as its window calls
// it (or on its own where no window does): a value that cannot be put in
// stops the fill, and the document is said not written and none is.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/DataPaths.h"
#include "core/TableStore.h"
#include "output/CertificateDocument.h"
#include "output/ContractDocuments.h"
#include "output/NapProtocol.h"
#include "output/YearReportDocuments.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

class DocumentFillers : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::filesystem::create_directories(GetDocumentsDir());
    AddPaidBillWithItsSums();
    AddReportRows(rows_, {307, 401});
  }

  // The bill in the tables with its stored sums, as the certificate
  // dialog finds it.
  void AddPaidBillWithItsSums() {
    CreatePaymentsTable();
    CreateMonthBillsSumsTable();
    ASSERT_EQ(AddPayment(bill_), 1);
    MonthBillSums total{};
    total.BillId = bill_.Id;
    total.Sums = sums_;
    total.Sums.BillId = bill_.Id;
    ASSERT_EQ(InsertMonthBillSums(*MonthBillsSumsTable, total), 1);
  }

  YearReportRow* rowData_ = nullptr;
  int32_t rowCount_ = 0;
  StructuredArray rows_{&rowData_, &rowCount_};
};

// Each row's template holds a value longer than its placeholder (or rows
// longer than their template), so the filled document is longer than the
// template. Under a memory limit of the template's size only that growth
// fails; a command that went on would write a document cut short, or one
// with its placeholder still in it, over the one the user had.
TEST_F(DocumentFillers, AValueThatCannotBePutInStopsTheFillAndWritesNothing) {
  struct Filler {
    const char* name;
    std::string templatePath;
    std::string outputPath;
    std::string html;
    // The command; `documentPath` as it names the file for its message.
    std::function<FileResult(std::string& documentPath)> fill;
  };
  const std::string program = GetProgramDir();
  const std::string blanks = JoinPath(program, "Blanks");
  const std::string contractTemplate = JoinPath(blanks, "Dogovor.htm");
  const std::string billTemplate = JoinPath(blanks, "Smetka_2024.htm");
  const std::string bill = JoinPath(program, "Bill.htm");
  const std::string certificateTemplate = JoinPath(blanks, "Sl_bel.htm");
  const std::string certificate = JoinPath(program, "Certificate.htm");
  const std::string reportTemplate = JoinPath(blanks, "Spravka_73.htm");
  const std::string report = JoinPath(program, "Spravka_73.htm");
  const std::string contractSum = "<p>&lt;CNT_SUM_WORDS&gt;</p>";
  const auto fillReport = [&](std::string& documentPath) {
    return FillAndOpenYearReport(contract_.EmployerId, 2025, rows_, contract_.OfficialId, documentPath);
  };
  const Filler fillers[] = {
      {"the contract", contractTemplate, JoinPath(GetDocumentsDir(), "2024_03_05_00012.htm"), contractSum,
       [&](std::string& documentPath) {
         return FillAndOpenContractDocument(contract_, contractTemplate, documentPath);
       }},
      {"the bill, from the bill dialog", billTemplate, bill, contractSum,
       [&](std::string& documentPath) { return FillAndOpenBillDocument(bill_, sums_, documentPath); }},
      {"the bill, filled alone", billTemplate, bill, contractSum,
       [&](std::string& documentPath) {
         documentPath = bill;
         return FillBillDocument(bill_, sums_, billTemplate, documentPath);
       }},
      {"the income certificate, from the certificate dialog", certificateTemplate, certificate, contractSum,
       [&](std::string& documentPath) {
         return FillAndOpenCertificate({bill_.Id}, contract_.EmployerId, contract_.CitizenId, 7, Date(15, 1, 2025),
                                       documentPath)
             .value_or(FileResult::NotRead);
       }},
      {"the income certificate, from the bill dialog", certificateTemplate, certificate, contractSum,
       [&](std::string& documentPath) { return FillAndOpenBillCertificate(bill_, sums_, documentPath); }},
      {"the year report's head", reportTemplate, report, "<p>&lt;OFFICIAL&gt;</p>", fillReport},
      {"the year report's rows", reportTemplate, report, "<table><tr><td>&lt;CTZ_NAME&gt;</td></tr></table>",
       fillReport},
      {"the year report's letter", JoinPath(blanks, "Pismo.htm"), JoinPath(program, "Pismo.htm"),
       "<p>&lt;PRS_NAME&gt;</p>",
       [&](std::string& documentPath) {
         return FillAndOpenYearReportLetter(contract_.EmployerId, contract_.OfficialId, 2025, rows_, documentPath);
       }},
      {"the declaration protocol", NapProtocolTemplatePath(), NapProtocolOutputPath(), "<p>&lt;PRS_NAME&gt;</p>",
       [&](std::string& documentPath) {
         documentPath = NapProtocolOutputPath();
         return FillNapProtocolDocument(contract_.EmployerId, contract_.OfficialId, NapFileResult{},
                                        NapProtocolTemplatePath(), documentPath);
       }},
  };
  const std::string olderDocument = "<p>an older document</p>";
  for (const Filler& f : fillers) {
    SCOPED_TRACE(f.name);
    // Longer than the block a document starts with, so that only its growth fails.
    const std::string html = f.html + std::string(4096, '\n');
    WriteTextFile(f.templatePath, html);
    std::string documentPath;
    ASSERT_EQ(f.fill(documentPath), FileResult::Done) << "with the memory it needs";
    ASSERT_GT(ReadTextFile(f.outputPath).size(), html.size());

    for (const bool older : {false, true}) {
      SCOPED_TRACE(older ? "over an older document" : "where there was none");
      std::filesystem::remove(f.outputPath);
      if (older) WriteTextFile(f.outputPath, olderDocument);
      started_.clear();
      documentPath.clear();
      FileResult filled = FileResult::Done;
      {
        const MemoryBlockLimit limit(static_cast<int32_t>(html.size()));
        filled = f.fill(documentPath);
      }
      EXPECT_EQ(filled, FileResult::NotWritten);
      EXPECT_EQ(documentPath, f.outputPath) << "the message names the document";
      EXPECT_TRUE(started_.empty()) << "nothing is opened";
      if (older) {
        EXPECT_TRUE(ReadTextFile(f.outputPath) == olderDocument) << "the older document is left as it was";
      } else {
        EXPECT_FALSE(FileExists(f.outputPath));
      }
    }
    std::filesystem::remove(f.outputPath);
  }
}

}  // namespace
