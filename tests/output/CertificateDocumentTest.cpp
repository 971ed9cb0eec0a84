/*
 * Checks the yearly income certificate: per-quarter totals of paid bills by kind of income, the
 * names a certificate template may hold, and filling and opening the document. Bills are added to
 * YearTotals one at a time with their sums, kind and payment date, and
 * ResolveCertificatePlaceholder then prints each total in leva or in euro. The fixture writes
 * templates whose filled text is a bar-separated list of every placeholder, so a single string
 * comparison checks every value. Program starts are recorded rather than run, so tests can see
 * what would have been opened. Failure cases check the FileResult, the reported path, and that
 * nothing opens.
 */
#include "output/CertificateDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ReportWorld.h"
#include "core/Settings.h"
#include "core/platform/Process.h"
#include "output/HtmlWordDocument.h"

namespace {

// Fails the test when the name does not resolve, and returns the printed amount either way.
std::string Amount(const YearTotals& totals, std::string_view name, bool euro = false) {
  std::string value;
  EXPECT_TRUE(ResolveCertificatePlaceholder(value, name, totals, euro)) << name;
  return value;
}

// Contributions default to zero so that tax-only bills stay short to write.
BillSums SumsOf(double gross, double tax, double doo = 0, double dzpo = 0, double health = 0) {
  BillSums sums{};
  sums.Gross = gross;
  sums.AdvanceTax = tax;
  sums.DooTotal = doo;
  sums.Dzpo = dzpo;
  sums.Health = health;
  return sums;
}

TEST(YearTotals, GoByQuarterOfPaymentAndKindOfIncome) {
  YearTotals totals{};
  AddBillToYearTotals(totals, SumsOf(100, 10, 6.58, 2.2, 3.2), 307, Day(10, 2, 2025));
  AddBillToYearTotals(totals, SumsOf(200, 20, 1, 2, 3), 307, Day(15, 5, 2025));
  AddBillToYearTotals(totals, SumsOf(400, 40), 307, Day(20, 11, 2025));
  AddBillToYearTotals(totals, SumsOf(1000, 100), 401, Day(1, 7, 2025));  // rent
  AddBillToYearTotals(totals, SumsOf(3000, 300), 303, Day(1, 8, 2025));  // author income
  AddBillToYearTotals(totals, SumsOf(5, 0.5), 307, Day(0, 0, 0));        // no month: first quarter
  // Trace: quarter 1 gets 100 plus the undated 5, so BILL_SUM1 is 105.00. The kind-303 bill,
  // commented as author income, adds its 3000 to AUTHOR_SUM but its 300 tax to BILL_TAX3, so
  // BILL_TAX is 10.50 + 20 + 300 + 40 = 370.50. Rent (401) keeps its sums and its tax out of the
  // BILL totals. Contributions add across every bill: 7.58 + 4.20 + 6.20 give INS_SUM 17.98.
  const std::map<std::string, std::string> expected = {
      {"BILL_SUM1", "105.00"},  {"BILL_SUM2", "200.00"},  {"BILL_SUM3", "0.00"},    {"BILL_SUM4", "400.00"},
      {"BILL_SUM", "705.00"},   {"BILL_TAX1", "10.50"},   {"BILL_TAX2", "20.00"},   {"BILL_TAX3", "300.00"},
      {"BILL_TAX4", "40.00"},   {"BILL_TAX", "370.50"},   {"RENT_SUM1", "0.00"},    {"RENT_SUM3", "1000.00"},
      {"RENT_SUM", "1000.00"},  {"RENT_TAX3", "100.00"},  {"RENT_TAX4", "0.00"},    {"RENT_TAX", "100.00"},
      {"AUTHOR_SUM", "3000.00"}, {"SUM_DOO", "7.58"},     {"SUM_DZPO", "4.20"},     {"SUM_ZO", "6.20"},
      {"INS_SUM", "17.98"},
  };
  for (const auto& [name, amount] : expected) EXPECT_EQ(Amount(totals, name), amount + Cp(" лв.")) << name;
  EXPECT_EQ(Amount(totals, "BILL_SUM", true), Cp("705.00 евро"));
}

TEST(YearTotals, CertificateNamesIgnoreLatinCaseOnly) {
  YearTotals totals{};
  AddBillToYearTotals(totals, SumsOf(100, 10), 401, Day(10, 2, 2025));
  // Lower, mixed and upper case of the same name all resolve to the one rent total.
  for (const char* name : {"rent_sum1", "Rent_Sum1", "RENT_SUM1"})
    EXPECT_EQ(Amount(totals, name), Cp("100.00 лв.")) << name;
  // Not certificate names: the author quarters, a fifth quarter, more
  // after a quarter, blanks, names of the contract table.
  for (const char* name : {"AUTHOR_SUM1", "BILL_SUM5", "BILL_SUM0", "BILL_SUM12", "RENT_SUM1 ", "BILL_", "PAY_YEAR",
                           "TO_GET", ""}) {
    // A rejected name must also clear the value, so a leftover text is set first.
    std::string value = "left over";
    EXPECT_FALSE(ResolveCertificatePlaceholder(value, name, totals, false)) << name;
    EXPECT_EQ(value, "") << name;
  }
}

// The certificate names in the test template, some not in capitals.
const std::vector<std::string> AmountNames = {
    "bill_sum1", "Bill_Sum2", "BILL_SUM3", "BILL_SUM4", "BILL_SUM",  "BILL_TAX1", "BILL_TAX2", "BILL_TAX3",
    "BILL_TAX4", "BILL_TAX",  "RENT_SUM1", "RENT_SUM2", "RENT_SUM3", "RENT_SUM4", "RENT_SUM",  "RENT_TAX1",
    "RENT_TAX2", "RENT_TAX3", "RENT_TAX4", "RENT_TAX",  "AUTHOR_SUM", "SUM_DOO",  "SUM_DZPO",  "SUM_ZO",
    "INS_SUM"};
const std::vector<std::string> TextNames = {"PAY_NUMBER", "PAY_DATE", "PAY_YEAR", "CTZ_NAME", "EMPL_NAME"};

// Wraps each name in escaped angle brackets and ends it with a bar, so the filled document reads
// as one value per field between bars.
std::string Placeholders(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "&lt;" + name + "&gt;|";
  return text;
}

// The expected maps are keyed in capitals while AmountNames mixes case, so lookups go through
// this.
std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The test world's bills besides the standard ones, all for Алфа in 2025:
// 21 Мария's rent (10.03, 600.00, tax 54.00), 22 Мария's author income
// (20.11, 400.00, tax 28.00, DOO 20.00, DZPO 5.00, health 8.00), 23 Иван's
// (10.09, 300.00, tax 19.80, DOO 14.81, DZPO 4.95, health 7.20) and 24,
// Иван's unpaid bill of 01.08.2025.
class CertificateTest : public ReportWorld {
 protected:
  // clang-format off
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    AddBill(BillOf(21, 4, "00021", Day(10, 3, 2025), 600).PaidOn(Day(10, 3, 2025)),
            {.Gross = 600, .TaxBase = 540, .AdvanceTax = 54.00});
    AddBill(BillOf(22, 2, "00022", Day(20, 11, 2025), 400).PaidOn(Day(20, 11, 2025)),
            {.Gross = 400, .DooTotal = 20, .Dzpo = 5, .Health = 8, .AdvanceTax = 28.00});
    AddBill(BillOf(23, 1, "00023", Day(10, 9, 2025), 300).PaidOn(Day(10, 9, 2025)),
            {.Gross = 300, .DooTotal = 14.81, .Dzpo = 4.95, .Health = 7.20, .AdvanceTax = 19.80});
    AddBill(BillOf(24, 1, "00024", Day(1, 8, 2025), 300), {.Gross = 300});
    // The configuration block is shared by all tests. It is saved here and restored in TearDown,
    // so the editor path set below does not leak into other tests.
    savedContractsCfg_ = ContractsCfgBlock;
    std::snprintf(ContractsCfgBlock.HtmlEditorPath, sizeof ContractsCfgBlock.HtmlEditorPath, "/opt/editor/soffice");
    // Replaces starting the editor: each command line is kept in started_ and reported as started,
    // so tests can compare what would have opened.
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    });
  }
  // clang-format on

  void TearDown() override {
    // The recorder is removed before the configuration and the base world are restored, so no
    // later start is recorded into this fixture's vector.
    platform::SetProgramStartRecorder(nullptr);
    ContractsCfgBlock = savedContractsCfg_;
    ReportWorld::TearDown();
  }

  // Blanks/Sl_bel.htm, and Blanks/Sl_bel_<year>.htm for each year given,
  // each beginning with its own tag.
  static void WriteTemplates(std::initializer_list<int> years) {
    // Text names come first, then amount names; the expected strings of the cases follow this same
    // order.
    const std::string body = Placeholders(TextNames) + Placeholders(AmountNames);
    WriteTextFile(Output("Blanks/Sl_bel.htm"), "general|" + body);
    // Each yearly template starts with its year as its tag, so the output shows which template was
    // picked.
    for (const int year : years)
      WriteTextFile(Output("Blanks/Sl_bel_" + std::to_string(year) + ".htm"), std::to_string(year) + "|" + body);
  }

  static std::string Output(const std::string& name) { return JoinPath(GetProgramDir(), name); }

  // Argument vectors of every program start recorded since the last clear.
  std::vector<std::vector<std::string>> started_;

 private:
  ContractsCfg savedContractsCfg_{};
};

struct CertificateCase {
  const char* name;
  std::vector<uint32_t> billIds;
  uint32_t employerId;
  uint32_t citizenId;
  unsigned number;
  RecordDate date;
  std::string expectedHead;  // the template's tag and the five texts
  const char* currency;
  std::map<std::string, std::string> amounts;  // the others are 0.00
};

TEST_F(CertificateTest, TotalsTheTickedPaidBillsInTheCurrencyOfTheirPayment) {
  // Only a 2026 template exists besides the general one. Certificates dated in 2026 take it, and
  // those dated in 2025 fall back to the general template.
  WriteTemplates({2026});
  // clang-format off
  const CertificateCase cases[] = {
      {"Иван in 2025, certificate of January 2026: the 2026 template, the tax year 2025, in leva",
       {1, 23, 6, 24, 99}, 1, 1, 7, Day(15, 1, 2026),
       "2026|0007|15.01.2026|2025|Иван Петров Иванов|Алфа ООД|", " лв.",
       {{"BILL_SUM1", "1000.00"}, {"BILL_SUM3", "300.00"}, {"BILL_SUM", "1300.00"},
        {"BILL_TAX1", "66.02"}, {"BILL_TAX3", "19.80"}, {"BILL_TAX", "85.82"},
        {"SUM_DOO", "64.16"}, {"SUM_DZPO", "21.45"}, {"SUM_ZO", "31.20"}, {"INS_SUM", "116.81"}}},
      {"Мария's rent and author incomes: the general template",
       {21, 2, 22}, 1, 2, 12, Day(20, 12, 2025),
       "general|0012|20.12.2025|2025|Мария Георгиева Колева|Алфа ООД|", " лв.",
       {{"RENT_SUM1", "600.00"}, {"RENT_SUM", "600.00"}, {"RENT_TAX1", "54.00"}, {"RENT_TAX", "54.00"},
        {"AUTHOR_SUM", "900.00"}, {"BILL_TAX2", "32.33"}, {"BILL_TAX4", "28.00"}, {"BILL_TAX", "60.33"},
        {"SUM_DOO", "51.43"}, {"SUM_DZPO", "13.25"}, {"SUM_ZO", "20.00"}, {"INS_SUM", "84.68"}}},
      {"Иван in 2026: in euro",
       {4}, 1, 1, 8, Day(1, 3, 2026),
       "2026|0008|01.03.2026|2026|Иван Петров Иванов|Алфа ООД|", " евро",
       {{"BILL_SUM1", "800.00"}, {"BILL_SUM", "800.00"}, {"BILL_TAX1", "52.81"}, {"BILL_TAX", "52.81"},
        {"SUM_DOO", "39.48"}, {"SUM_DZPO", "13.20"}, {"SUM_ZO", "19.20"}, {"INS_SUM", "71.88"}}},
      // 1000.00, 66.02, 49.35, 16.50 and 24.00 leva are 511.29, 33.76,
      // 25.23, 8.44 and 12.27 euro.
      {"bills of both years: all in the currency of the last one",
       {1, 4}, 1, 1, 9, Day(1, 3, 2026),
       "2026|0009|01.03.2026|2026|Иван Петров Иванов|Алфа ООД|", " евро",
       {{"BILL_SUM1", "1311.29"}, {"BILL_SUM", "1311.29"}, {"BILL_TAX1", "86.57"}, {"BILL_TAX", "86.57"},
        {"SUM_DOO", "64.71"}, {"SUM_DZPO", "21.64"}, {"SUM_ZO", "31.47"}, {"INS_SUM", "117.82"}}},
  };
  // clang-format on
  for (const CertificateCase& c : cases) {
    // Case one counts only bills 1 and 23, since bill 6 is deleted, 24 unpaid and 99 unknown:
    // 66.02 + 19.80 give BILL_TAX 85.82, and 49.35 + 14.81 give SUM_DOO 64.16. The head shows the
    // certificate number in four digits and the certificate's own date, while the tax year stays
    // the year of payment. In case four the 2025 leva amounts are converted first, so 511.29 +
    // 800.00 euro give BILL_SUM1 1311.29.
    SCOPED_TRACE(c.name);
    // Cleared for each case so that each case checks exactly one start.
    started_.clear();
    std::string documentPath;
    ASSERT_EQ(FillAndOpenCertificate(c.billIds, c.employerId, c.citizenId, c.number, c.date, documentPath),
              FileResult::Done);
    EXPECT_EQ(documentPath, Output("Certificate.htm"));
    std::string expected = Cp(c.expectedHead);
    // Builds the expected tail in template order. Amounts a case does not list print 0.00, and
    // each is followed by the case's currency word.
    for (const std::string& name : AmountNames) {
      const auto amount = c.amounts.find(Upper(name));
      expected += (amount == c.amounts.end() ? "0.00" : amount->second) + Cp(c.currency) + "|";
    }
    EXPECT_EQ(ReadTextFile(Output("Certificate.htm")), expected);
    // The editor is started once, with the configured path followed by the document.
    EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"/opt/editor/soffice", Output("Certificate.htm")}}));
  }
}

TEST_F(CertificateTest, WithoutAPaidBillNothingIsFilled) {
  WriteTemplates({});
  // Deleted, unpaid, unknown.
  std::string documentPath;
  // Bills 6, 24 and 99 are deleted, unpaid and unknown, so neither list leaves a paid bill. No
  // document is written and nothing starts.
  EXPECT_EQ(FillAndOpenCertificate({6, 24, 99}, 1, 1, 1, Day(15, 1, 2026), documentPath), std::nullopt);
  EXPECT_EQ(FillAndOpenCertificate({}, 1, 1, 1, Day(15, 1, 2026), documentPath), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Output("Certificate.htm")));
  EXPECT_TRUE(started_.empty());
}

TEST_F(CertificateTest, ADocumentNotSavedIsNotOpened) {
  std::string documentPath;
  // With no template at all the call reports NotRead and puts the general template's path in
  // documentPath for the message.
  EXPECT_EQ(FillAndOpenCertificate({1}, 1, 1, 1, Day(15, 1, 2026), documentPath), FileResult::NotRead) << "no template";
  EXPECT_EQ(documentPath, Output("Blanks/Sl_bel.htm")) << "the missing template, named for the message";
  WriteTemplates({});
  // A folder standing where the document goes makes writing fail with NotWritten, and the output
  // path is the one reported.
  std::filesystem::create_directories(Output("Certificate.htm"));
  documentPath.clear();
  EXPECT_EQ(FillAndOpenCertificate({1}, 1, 1, 1, Day(15, 1, 2026), documentPath), FileResult::NotWritten)
      << "a folder in the output's place";
  EXPECT_EQ(documentPath, Output("Certificate.htm"));
  documentPath.clear();
  // The bill's own certificate writes to the same file, so it fails the same way.
  EXPECT_EQ(FillAndOpenBillCertificate(PaymentsData[0], {}, documentPath), FileResult::NotWritten);
  EXPECT_EQ(documentPath, Output("Certificate.htm"));
  EXPECT_TRUE(started_.empty());
}

TEST_F(CertificateTest, ABillsOwnCertificateTotalsItsComputedSums) {
  WriteTemplates({2025});
  // Bill 30 is dated 2.7.2025 and paid 3.7.2025, so it takes the 2025 template and falls in the
  // third quarter.
  Payment bill = BillOf(30, 4, "00030", Day(2, 7, 2025), 700).PaidOn(Day(3, 7, 2025));
  std::string documentPath;
  ASSERT_EQ(FillAndOpenBillCertificate(bill, SumsOf(700, 63), documentPath), FileResult::Done);
  const std::string html = ReadTextFile(Output("Certificate.htm"));
  const std::string head = Cp("2025|00030|02.07.2025|2025|Мария Георгиева Колева|Алфа ООД|");
  // For a bill's own certificate the head carries the bill's number and date rather than a
  // certificate number.
  EXPECT_TRUE(html.starts_with(head)) << html;
  // The rent block reads RENT_SUM3 700.00, RENT_SUM4 0.00 and RENT_SUM 700.00, which places the
  // bill in the third quarter.
  EXPECT_NE(html.find(Cp("|700.00 лв.|0.00 лв.|700.00 лв.|")), std::string::npos) << "rent of the third quarter";
  EXPECT_EQ(started_.size(), 1u);
}

}  // namespace
