// The documents and the files for the agency and the banks take the place
// of a file the user has at their path only when they are written whole,
// and never write through a link there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NapWorld.h"
#include "core/StructuredArray.h"
#include "output/BankFile.h"
#include "output/ContractDocuments.h"
#include "output/DocNo6.h"
#include "output/NapFileSets.h"
#include "output/NapGeneration.h"
#include "output/YearReport.h"
#include "output/YearReportXml.h"
#include "support/ReplacedFiles.h"

namespace {

// A bill's template of about 200 KB.
std::string LargeBillTemplate() {
  std::string html = "<html><body><p>&lt;BILL_SUM&gt; &lt;CNT_NUMBER&gt;</p>\r\n";
  while (html.size() < 200 * 1024) html += "<p>A paragraph of the bill's terms.</p>\r\n";
  return html + "</body></html>\r\n";
}

const YearReportRow kReportRow{.CitizenId = 1, .ToSend = 1, .Income = 1000, .Tax = 66.02, .IncomeCode = 307};

BankFileRequest BankRequest() {
  return {.employerId = 1, .bankId = 11, .day = 5, .month = 6, .year = 2025, .payerBic = "RZBBBGSF",
          .payerIban = "BG27RZBB91551012345678", .payerName = Cp("Алфа ООД"), .reason = Cp("Хонорар")};
}

// Declaration No 1's records of 2025 generated; each writer puts its file
// into the Documents folder of the test's program folder.
class ReplacedFiles : public NapWorld {
 protected:
  void SetUp() override {
    NapWorld::SetUp();
    ASSERT_EQ(GenerateNapRecords(1, 2025), 4);
    ASSERT_TRUE(reportRows_.Add(&kReportRow));
    WriteTextFile(billTemplate_, LargeBillTemplate());
    std::filesystem::create_directories(documents_);
  }

  std::vector<ReplacingWriter> Writers() {
    return {
        {"the bill (HtmlWordDocument::Save)", documents_ + "/Bill.htm",
         [this] {
           return FillBillDocument(PaymentsData[0], BillSums{}, billTemplate_, documents_ + "/Bill.htm") ==
                  FileResult::Done;
         }},
        {"declaration No 6", documents_ + "/NRA62007.TXT",
         [this] {
           const DocNo6Declaration declaration{.Month = 5, .Year = 2025, .PayDate = NapDate(30, 5, 2025)};
           return WriteDocNo6File(documents_ + "/NRA62007.TXT", EmployersData[0], declaration);
         }},
        {"declaration No 1", documents_ + "/EMPL2021.TXT",
         [this] {
           NapFileResult result;
           return WriteNapRecordsFile(documents_ + "/EMPL2021.TXT", NapRecordsToWrite({1, 2025, {}}, false), 2025,
                                      false, result) == NapFileOutcome::Written;
         }},
        {"the annual report's XML", documents_ + "/Report.xml",
         [this] { return WriteYearReportXml(documents_ + "/Report.xml", reportRows_, 1, 2025); }},
        {"the bank file", documents_ + "/bank.txt",
         [this] { return WriteBankFile(documents_ + "/bank.txt", BankRequest(), nullptr).written(); }},
    };
  }

  const std::string documents_ = folder_ / "Documents";
  const std::string billTemplate_ = folder_ / "Blanks/Smetka_2025.htm";
  StructuredArray reportRows_{nullptr, nullptr, sizeof(YearReportRow)};
};

TEST_F(ReplacedFiles, AFullDiskLeavesTheOlderFileWhole) {
  for (const ReplacingWriter& writer : Writers()) ExpectAFullDiskKeepsTheOlderFile(writer, folder_.Path());
}

TEST_F(ReplacedFiles, AReadOnlyOlderFileIsNotReplaced) {
  for (const ReplacingWriter& writer : Writers()) ExpectAReadOnlyFileKept(writer, folder_.Path());
}

TEST_F(ReplacedFiles, ALinkAtThePathIsReplacedNotWrittenThrough) {
  for (const ReplacingWriter& writer : Writers()) ExpectALinkReplacedItself(writer);
}

}  // namespace
