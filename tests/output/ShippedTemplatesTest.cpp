// The files the program ships with: every template holds the placeholders
// its filler resolves, fills without a placeholder left, and declares the
// character set of its bytes; the yearly bill templates carry their check
// boxes and pictures; Income.txt lists every income code.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "output/CertificateDocument.h"
#include "output/ContractDocuments.h"
#include "output/YearReportDocuments.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

std::string Shipped(const std::string& name) { return std::string(RESOURCES_DIR) + "/" + name; }

std::string BillTemplateName(int year) { return "Smetka_" + std::to_string(year); }

constexpr int FirstBillYear = 2009;
constexpr int LastBillYear = 2027;

using NameList = std::set<std::string>;

// The contract table without the bill's names.
const NameList ContractNames = {
    "CURR_YEAR",     "CNT_NUMBER",     "CNT_DATE",         "CNT_SUM",      "CNT_SUM_WORDS",  "CNT_DEADLINE",
    "EMPL_NAME",     "EMPL_BULSTAT",   "EMPL_TOWN",        "EMPL_MUN",     "EMPL_ADR",       "EMPL_NAP",
    "EMPL_NAP_IBAN", "EMPL_ADDR1",     "EMPL_ADDR2",       "EMPL_HEAD_NAME", "EMPL_HEAD_EGN", "EMPL_HEAD_POSITION",
    "CTZ_NAME",      "CTZ_EGN",        "CTZ_TOWN",         "CTZ_COUNTY",   "CTZ_ADDR1",      "CTZ_IDNUMBER",
    "CTZ_IDDATE",    "CTZ_IDRELEASE",  "CTZ_BANK",         "CTZ_BIC",      "CTZ_IBAN",       "CTZ_PHONE",
    "CTZ_MAIL",      "P_BEFORE",       "P_AFTER",          "P_FOZM",       "P_FB"};
const NameList BillNames = {"PAY_NUMBER", "PAY_DATE", "PAY_PAY_DATE", "PAY_FROM_DATE", "PAY_TO_DATE",
                            "PAY_NPR",    "PAY_INV_RED", "PAY_YEAR", "PAY_MAX_INCOME", "P_DOO",
                            "P_DZPO",     "P_ZO",        "P_TAX"};
const NameList BillSumNames = {"BILL_SUM_WORDS", "TO_GET_WORDS", "BILL_SUM",      "TO_GET",       "INS_BASE",
                               "INS_SUM",        "SUM_DOO",      "SUM_DZPO",      "SUM_ZO",       "EXP_SUM",
                               "BTAX_SUM",       "TAX_BASE",     "SUM_FP_BEFORE", "SUM_FP_AFTER", "SUM_FOZM",
                               "SUM_FB",         "TAX_SUM",      "BILL_TAX"};
const NameList CertificateNames = {
    "BILL_SUM",  "BILL_SUM1", "BILL_SUM2", "BILL_SUM3", "BILL_SUM4", "INS_SUM",   "SUM_DOO",   "SUM_DZPO", "SUM_ZO",
    "BILL_TAX",  "BILL_TAX1", "BILL_TAX2", "BILL_TAX3", "BILL_TAX4", "RENT_SUM",  "RENT_SUM1", "RENT_SUM2",
    "RENT_SUM3", "RENT_SUM4", "AUTHOR_SUM", "RENT_TAX", "RENT_TAX1", "RENT_TAX2", "RENT_TAX3", "RENT_TAX4"};
const NameList ReportRowNames = {"NO",  "FP",  "ID",  "CTZ_EGN", "CTZ_NAME", "CTZ_BIRTHDAY", "CNT",
                                 "ADDR2", "SUM", "TAX", "ZOV",     "CD",       "INCOME_TEXT"};
const NameList ReportHeadNames = {"EMPL_NAME", "EMPL_BULSTAT", "REPR_NAME",  "REPR_EGN", "EMPL_REG",  "EMPL_MUN",
                                  "EMPL_TOWN", "EMPL_PC",      "EMPL_ADDR2", "PAY_YEAR", "TSUM",      "TTAX",
                                  "EMPL_PHONE", "EMPL_MAIL",   "OFFICIAL",   "TCNT",     "NP",        "PAY_PAY_DATE"};
const NameList LetterNames = {"NAP_NAME",   "ADDR",     "EMPL_NAME", "EMPL_BULSTAT", "REPORT_YEAR",
                              "PERSON_COUNT", "EMPL_PHONE", "PRS_NAME", "PRS_EGN"};
const NameList ProtocolNames = {"EMPL_NAME",    "EMPL_BULSTAT",  "PRS_NAME", "PRS_ADDRESS", "PRS_COUNTY",
                                "PRS_REGION",   "PRS_IDNUMBER",  "PRS_IDDATE", "PRS_IDRELEASE", "PRS_EGN",
                                "RECORDS",      "CURR_MONTH",    "FROM_MONTH", "TO_MONTH"};

NameList Union(std::initializer_list<NameList> lists) {
  NameList all;
  for (const NameList& list : lists) all.insert(list.begin(), list.end());
  return all;
}

NameList Without(NameList names, const std::string& name) {
  names.erase(name);
  return names;
}

// The names the filler resolves that the template does not hold.
NameList Missing(const NameList& wanted, const NameList& held) {
  NameList missing;
  for (const std::string& name : wanted)
    if (!held.count(name)) missing.insert(name);
  return missing;
}

TEST(ShippedTemplates, HoldTheirFillersNames) {
  // EMPL_ADR and EMPL_ADDR2 are one field: the contract names it the first
  // way, every other document the second.
  const NameList billTemplateNames = Union({Without(ContractNames, "EMPL_ADR"), BillNames, BillSumNames});
  struct Case {
    const char* file;
    NameList wanted;
  };
  const Case cases[] = {
      {"Blanks/ContractTemplate.htm", Without(ContractNames, "EMPL_ADDR2")},
      {"Blanks/Smetka_2009.htm", billTemplateNames},
      {"Blanks/Smetka_2015.htm", billTemplateNames},
      {"Blanks/Sl_bel.htm", CertificateNames},
      {"Blanks/Spravka_73.htm", Union({ReportHeadNames, ReportRowNames})},
      {"Blanks/Pismo.htm", LetterNames},
      {"Blanks/Protocol.htm", ProtocolNames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const NameList held = NameSet(Shipped(c.file));
    EXPECT_EQ(Missing(c.wanted, held), NameList{});
  }
}

TEST(ShippedTemplates, CertificateNamesItsParties) {
  const NameList held = NameSet(Shipped("Blanks/Sl_bel.htm"));
  for (const char* name : {"EMPL_NAME", "EMPL_BULSTAT", "CTZ_NAME", "CTZ_EGN", "PAY_NUMBER", "PAY_DATE", "PAY_YEAR"})
    EXPECT_TRUE(held.count(name)) << name;
}

TEST(ShippedTemplates, DeclareWindows1251) {
  std::vector<std::string> files = {"Blanks/ContractTemplate.htm", "Blanks/Sl_bel.htm", "Blanks/Spravka_73.htm",
                                    "Blanks/Pismo.htm", "Blanks/Protocol.htm"};
  for (int year = FirstBillYear; year <= LastBillYear; ++year)
    files.push_back("Blanks/" + BillTemplateName(year) + ".htm");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string html = ReadTextFile(Shipped(file));
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("charset=windows-1251"), std::string::npos);
    EXPECT_FALSE(DeclaresUtf8(html));
    EXPECT_EQ(html.find('\x98'), std::string::npos) << "0x98 has no Windows-1251 character";
    EXPECT_EQ(Cp(platform::Cp1251ToUtf8(html)), html);
  }
}

TEST(ShippedTemplates, ReportRowBeginsWithATableRowOfItsOwn) {
  HtmlWordDocument report;
  ASSERT_TRUE(report.Load(Shipped("Blanks/Spravka_73.htm")));
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  ASSERT_TRUE(report.FindRowWithPlaceholder("CTZ_NAME", 0, rowStart, rowEnd));
  const std::string row(report.Bytes().substr(static_cast<std::size_t>(rowStart),
                                              static_cast<std::size_t>(rowEnd - rowStart)));
  EXPECT_TRUE(row.starts_with("<tr "));
  TestFolder folder;
  WriteTextFile(folder / "row.htm", row);
  EXPECT_EQ(NameSet(folder / "row.htm"), ReportRowNames) << "the row holds the row names and nothing else";
}

TEST(ShippedTemplates, YearlyBillsAreCopiesOfTheirMaster) {
  for (int year = FirstBillYear; year <= LastBillYear; ++year) {
    SCOPED_TRACE(year);
    const std::string master = BillTemplateName(year < 2015 ? 2009 : 2015);
    const std::string name = BillTemplateName(year);
    std::string expected = ReadTextFile(Shipped("Blanks/" + master + ".htm"));
    for (std::size_t at = expected.find(master + "_files/"); at != std::string::npos;
         at = expected.find(master + "_files/", at + 1))
      expected.replace(at, master.size(), name);
    EXPECT_EQ(ReadTextFile(Shipped("Blanks/" + name + ".htm")), expected);
    EXPECT_EQ(CheckBoxSources(expected).size(), year < 2015 ? 5u : 10u);
    for (const char* picture : {"Checked.jpg", "Unchecked.jpg"}) {
      const std::string bytes = ReadTextFile(Shipped("Blanks/" + name + "_files/" + picture));
      EXPECT_TRUE(bytes.starts_with("\xFF\xD8\xFF")) << picture << " is a JPEG";
      EXPECT_EQ(bytes, ReadTextFile(Shipped("Blanks/" + master + "_files/" + picture)));
    }
  }
  EXPECT_NE(ReadTextFile(Shipped("Blanks/Smetka_2009_files/Checked.jpg")),
            ReadTextFile(Shipped("Blanks/Smetka_2009_files/Unchecked.jpg")));
}

class ShippedTemplateFill : public DocumentTest {};

TEST_F(ShippedTemplateFill, EveryBillTemplateFillsCompletely) {
  for (int year = FirstBillYear; year <= LastBillYear; ++year) {
    SCOPED_TRACE(year);
    bill_.PaymentDate = Date(15, 5, year);
    bill_.BillDate = bill_.PaymentDate;
    const std::string name = BillTemplateName(year);
    ASSERT_EQ(FillBillDocument(bill_, sums_, Shipped("Blanks/" + name + ".htm"), folder_ / "Bill.htm"),
              FileResult::Done);
    const std::string html = ReadTextFile(folder_ / "Bill.htm");
    EXPECT_EQ(html.find("&lt;"), std::string::npos);
    EXPECT_EQ(html.find("&gt;"), std::string::npos);
    EXPECT_EQ(html.find(name + "_files"), std::string::npos) << "every link points at Bill_files";
    const std::vector<std::string> sources = CheckBoxSources(html);
    ASSERT_EQ(sources.size(), year < 2015 ? 5u : 10u);
    for (const std::string& source : sources) EXPECT_TRUE(source.starts_with("Bill_files/")) << source;
    if (year >= 2015) {
      EXPECT_EQ(sources[1], "Bill_files/Checked.jpg") << "May is in the second quarter";
    }
    EXPECT_NE(html.find(Cp("Иван Петров Иванов")), std::string::npos);
    EXPECT_NE(html.find(Cp(year < 2026 ? "1042.13 лв." : "1042.13 евро")), std::string::npos);
  }
}

TEST_F(ShippedTemplateFill, ContractTemplateFillsCompletely) {
  ASSERT_EQ(FillContractDocument(contract_, Shipped("Blanks/ContractTemplate.htm"), folder_ / "Contract.htm"),
            FileResult::Done);
  const std::string html = ReadTextFile(folder_ / "Contract.htm");
  EXPECT_EQ(html.find("&lt;"), std::string::npos);
  EXPECT_EQ(html.find("&gt;"), std::string::npos);
  EXPECT_NE(html.find(Cp("хиляда двеста тридесет и четири лв. 56 ст.")), std::string::npos);
  EXPECT_NE(html.find(Cp("Мария Георгиева Петрова")), std::string::npos);
}

TEST_F(ShippedTemplateFill, CertificateFillsCompletely) {
  YearTotals totals{};
  AddBillToYearTotals(totals, sums_, contract_.IncomeCode, bill_.PaymentDate);
  ASSERT_EQ(FillCertificateDocument(bill_, contract_.EmployerId, contract_.CitizenId, totals,
                                    Shipped("Blanks/Sl_bel.htm"), folder_ / "Certificate.htm"),
            FileResult::Done);
  const std::string html = ReadTextFile(folder_ / "Certificate.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(html));
  for (const char* text : {"№ 00007 от 20.06.2024 г.", "през 2024 г.", "<td class=\"sum\">1234.56 лв.</td>",
                           "<td class=\"sum\">0.00 лв.</td>", "<b>110.93 лв.</b>", "(Мария Георгиева Петрова)"})
    EXPECT_NE(html.find(Cp(text)), std::string::npos) << text;
}

TEST_F(ShippedTemplateFill, YearReportAndLetterFillCompletely) {
  WriteTextFile(folder_ / "Income.txt", ReadTextFile(Shipped("Income.txt")));
  YearReportRow* data = nullptr;
  int32_t count = 0;
  StructuredArray rows(&data, &count);
  AddReportRows(rows, {302, 307});
  ASSERT_EQ(FillYearReportDocument(contract_.EmployerId, 2025, rows, contract_.OfficialId,
                                   Shipped("Blanks/Spravka_73.htm"), folder_ / "Spravka_73.htm"),
            FileResult::Done);
  const std::string report = ReadTextFile(folder_ / "Spravka_73.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(report));
  std::size_t rowCount = 0;
  for (std::size_t at = report.find("<tr valign"); at != std::string::npos; at = report.find("<tr valign", at + 1))
    ++rowCount;
  EXPECT_EQ(rowCount, 2u);
  EXPECT_NE(report.find(Cp("Авторски възнаграждения")), std::string::npos);
  EXPECT_NE(report.find(Cp("Брой на записите: 2; брой на физическите лица: 1")), std::string::npos);

  ASSERT_EQ(FillYearReportLetter(contract_.EmployerId, contract_.OfficialId, 2025, rows, Shipped("Blanks/Pismo.htm"),
                                 folder_ / "Pismo.htm"),
            FileResult::Done);
  const std::string letter = ReadTextFile(folder_ / "Pismo.htm");
  EXPECT_TRUE(HoldsNoPlaceholder(letter));
  EXPECT_NE(letter.find(Cp("изплатените през 2025 г.")), std::string::npos);
}

TEST(ShippedIncomeCodes, ListEveryCodeTheProgramNames) {
  const std::string text = ReadTextFile(Shipped("Income.txt"));
  ASSERT_TRUE(text.ends_with("\r\n"));
  std::set<int> codes;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start)) {
    const std::string line = text.substr(start, end - start);
    SCOPED_TRACE(platform::Cp1251ToUtf8(line));
    const std::size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos);
    const int code = TextToInt(line.substr(0, blank));
    EXPECT_TRUE(codes.insert(code).second) << "listed once";
    const std::string description = line.substr(blank + 1);
    EXPECT_FALSE(description.empty());
    EXPECT_LE(description.size(), 40u) << "the annual report shows 40 characters";
    EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos);
  }
  EXPECT_EQ(codes, (std::set<int>{302, 303, 304, 305, 307, 401, 402}));
}

}  // namespace
