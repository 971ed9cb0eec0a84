// What a printed contract or bill says of its own record, on the shipped
// templates as Word and as LibreOffice saved them: a 2025 contract of
// 4800 лв. with bills of 2014, 2025 and 2026 and one paid late, and a 2014
// contract printed while the working year is 2025.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/TableStore.h"
#include "core/platform/TextCodec.h"
#include "output/ContractDocuments.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

struct TemplateKind {
  const char* name;
  std::string folder;
};

const TemplateKind Kinds[] = {
    {"saved by Word", std::string(RESOURCES_DIR) + "/Blanks/"},
    {"saved by LibreOffice", std::string(FIXTURES_DIR) + "/libreoffice/"},
};

// The text a reader sees, in UTF-8: tags dropped, every run of blanks
// (line breaks and no-break spaces too) one blank.
std::string ReadableText(std::string html) {
  if (!DeclaresUtf8(html)) html = platform::Cp1251ToUtf8(html);
  std::string visible;
  bool inTag = false;
  for (const char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) visible += c;
    if (c == '>') inTag = false;
  }
  for (const std::string blank : {"&nbsp;", "\xC2\xA0", "\r", "\n", "\t"})
    for (std::size_t at = visible.find(blank); at != std::string::npos; at = visible.find(blank, at))
      visible.replace(at, blank.size(), " ");
  std::string text;
  for (const char c : visible)
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  return text;
}

class DocumentFacts : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ParametersCfgBlock.WorkingYear = 2025;
    ParametersCfgBlock.PensionBefore1960Contractor = 8.38;
    ParametersCfgBlock.PensionAfter1959Contractor = 6.58;
    CreateFixedSumsTable();
    AddStatutoryRates(Date(1, 1, 2014), 7.2, 5.7, 1.4, 0.4);
    AddStatutoryRates(Date(1, 1, 2025), 8.38, 6.58, 1.4, 0.4);
    AddStatutoryRates(Date(1, 1, 2026), 8.38, 7.1, 1.6, 0.6);
    Contract& stored = ContractsData[0];
    stored.Date = Date(10, 3, 2025);
    stored.ValidUntil = Date(31, 12, 2026);
    stored.Sum = 4800;
  }

  // The bill of that date, paid on that day, filled into its year's template.
  std::string FillBill(const TemplateKind& kind, const RecordDate& billDate, const RecordDate& paid) {
    bill_.BillDate = billDate;
    bill_.PaymentDate = paid;
    bill_.PeriodFrom = Date(1, billDate.Month, billDate.Year);
    bill_.PeriodTo = billDate;
    const std::string templatePath = kind.folder + "Smetka_" + std::to_string(paid.Year) + ".htm";
    EXPECT_EQ(FillBillDocument(bill_, sums_, templatePath, folder_ / "Bill.htm"), FileResult::Done);
    html_ = ReadTextFile(folder_ / "Bill.htm");
    return ReadableText(html_);
  }

  std::string html_;
};

void ExpectSays(const std::string& text, const std::vector<std::string>& facts) {
  for (const std::string& fact : facts) EXPECT_NE(text.find(fact), std::string::npos) << fact;
}

TEST_F(DocumentFacts, BillsStateTheirOwnYearRatesAndTheContractsCurrency) {
  struct Case {
    const char* name;
    RecordDate billDate;
    RecordDate paid;
    std::vector<std::string> facts;
  };
  const std::string contractSum = "за сума 4800.00 (четири хиляди и осемстотин лв.)";
  const Case cases[] = {
      {"a bill of 2014",
       Date(20, 6, 2014),
       Date(20, 6, 2014),
       {contractSum, "(данъчна година 2014)", "(5.7 %)", "в размерите за 2014 г.", "1042.13 лв."}},
      {"a bill of 2025",
       Date(20, 6, 2025),
       Date(20, 6, 2025),
       {contractSum, "(данъчна година 2025)", "(6.58 %)", "в размерите за 2025 г.", "1042.13 лв."}},
      {"a bill of 2026",
       Date(20, 2, 2026),
       Date(20, 2, 2026),
       {contractSum, "(данъчна година 2026)", "(7.1 %)", "в размерите за 2026 г.", "1042.13 евро"}},
      // Its rates were taken on its bill date: the 2025 ones; its tax year is
      // the year of payment.
      {"a bill of 2025 paid in 2026",
       Date(31, 12, 2025),
       Date(15, 1, 2026),
       {contractSum, "от 31.12.2025 г. (данъчна година 2026)", "(6.58 %)", "в размерите за 2025 г.",
        "1042.13 евро"}},
  };
  for (const TemplateKind& kind : Kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + kind.name);
      const std::string text = FillBill(kind, c.billDate, c.paid);
      ExpectSays(text, c.facts);
      EXPECT_TRUE(HoldsNoPlaceholder(html_));
      EXPECT_EQ(text.find("осемстотин евро"), std::string::npos) << "the contract's sum is in leva";
    }
  }
}

// The check boxes in text order; from 2015 the first four are the
// quarters of payment.
std::vector<std::string> BoxSources(const std::string& html) {
  static const std::regex Box("Bill_files/(Checked|Unchecked)\\.jpg");
  std::vector<std::string> boxes;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), Box); it != std::sregex_iterator(); ++it)
    boxes.push_back(it->str());
  return boxes;
}

TEST_F(DocumentFacts, ALatePaidBillTicksTheQuarterOfItsPayment) {
  const std::vector<std::string> quarters = {"Bill_files/Checked.jpg", "Bill_files/Unchecked.jpg",
                                             "Bill_files/Unchecked.jpg", "Bill_files/Unchecked.jpg"};
  for (const TemplateKind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    FillBill(kind, Date(31, 12, 2025), Date(15, 1, 2026));
    const std::vector<std::string> boxes = BoxSources(html_);
    ASSERT_EQ(boxes.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 4), quarters) << "quarter I";
  }
}

TEST_F(DocumentFacts, AContractOf2014StatesItsOwnYearWhileTheWorkingYearIs2025) {
  contract_.Date = Date(5, 3, 2014);
  contract_.Sum = 2025;
  for (const TemplateKind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_EQ(FillContractDocument(contract_, kind.folder + "ContractTemplate.htm", folder_ / "Contract.htm"),
              FileResult::Done);
    const std::string text = ReadableText(ReadTextFile(folder_ / "Contract.htm"));
    ExpectSays(text, {"За 2014 г. вноските", "7.2 % за лицата, родени преди", "(словом: две хиляди двадесет и пет лв.)"});
    EXPECT_EQ(text.find("2025 г."), std::string::npos);
  }
}

}  // namespace
