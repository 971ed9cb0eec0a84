/*
 * Checks how contract and bill documents are filled from HTML templates. It covers amount and
 * percent formats, the contract placeholders, the per-bill sum placeholders, and the fill-and-open
 * steps that name, write and open a document. ResolveContractPlaceholder works from a contract,
 * its assignor, official and contractor and an optional bill. ResolveBillSumPlaceholder works from
 * a bill's computed sums, and a bill document resolves those names before the contract's. Output
 * is written only when the whole document was built, and the editor starts only after a successful
 * write. The DocumentTest fixture supplies contract_, bill_, sums_, the scratch folder_ and the
 * started_ record.
 */
#include "output/ContractDocuments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/AmountInWords.h"
#include "core/TableLookups.h"
#include "support/FileModesObeyed.h"
#include "support/FileSizeLimit.h"
#include "support/FolderSnapshot.h"
#include "tests/output/DocumentTestSupport.h"

namespace {

TEST(DocumentForms, Amount) {
  struct Case {
    const char* name;
    double amount;
    bool withCurrency;
    bool euro;
    const char* expected;
  };
  // Amounts print with two decimals and, on request, a currency word. A negative amount prints as
  // 0.00, and 0.004 rounds down to 0.00.
  const Case cases[] = {
      {"leva", 1234.5, true, false, "1234.50 лв."},
      {"euro", 1234.5, true, true, "1234.50 евро"},
      {"zero keeps its currency word", 0, true, false, "0.00 лв."},
      {"below a cent", 0.004, true, true, "0.00 евро"},
      {"negative", -5, false, false, "0.00"},
      {"without currency word", 7, false, true, "7.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatDocumentAmount(c.amount, c.withCurrency, c.euro), Cp(c.expected));
  }
}

TEST(DocumentForms, Percent) {
  struct Case {
    double value;
    const char* expected;
  };
  // Percents print with at least one decimal and at most three: 10 gives "10.0", 12.345 keeps all
  // three, and 0.0009 rounds to "0.0".
  const Case cases[] = {{7.9, "7.9"},     {10, "10.0"},       {0.5, "0.5"},  {12.34, "12.34"},
                        {12.345, "12.345"}, {25, "25.0"}, {0, "0.0"},   {0.0009, "0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatDocumentPercent(c.value), c.expected);
  }
}

class ContractPlaceholders : public DocumentTest {
 protected:
  // Looks up the contract's assignor, official and contractor by id, as a document fill does, then
  // resolves the name against them and the given bill.
  std::string Resolve(std::string_view name, const Payment* bill, bool euro = false) {
    Employer employer;
    Official official;
    Citizen citizen;
    FindEmployer(contract_.EmployerId, employer);
    FindOfficial(contract_.OfficialId, official);
    FindCitizen(contract_.CitizenId, citizen);
    return ResolveContractPlaceholder(name, contract_, employer, official, citizen, bill, euro);
  }
};

TEST_F(ContractPlaceholders, EveryName) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // Names match exactly. A lower-case name or one with a trailing blank resolves empty, like an
  // unknown name.
  const Case cases[] = {
      {"CURR_YEAR", "2024"},
      {"CNT_NUMBER", "00012"},
      {"CNT_DATE", "05.03.2024"},
      {"CNT_SUM", "1234.56"},
      {"CNT_SUM_WORDS", "хиляда двеста тридесет и четири лв. 56 ст."},
      {"CNT_DEADLINE", "31.12.2024"},
      {"EMPL_NAME", "Строй Инвест ООД"},
      {"EMPL_BULSTAT", "131234567"},
      {"EMPL_TOWN", "София"},
      {"EMPL_MUN", "Столична"},
      {"EMPL_ADR", "ул. Раковски 10"},
      {"EMPL_NAP", "София-град"},
      {"EMPL_NAP_IBAN", "BG77BNBG96618000195001"},
      {"EMPL_ADDR1", "бул. Витоша 1"},
      {"EMPL_ADDR2", "ул. Раковски 10"},
      {"EMPL_HEAD_NAME", "Мария Георгиева Петрова"},
      {"EMPL_HEAD_EGN", "6505051234"},
      {"EMPL_HEAD_POSITION", "управител"},
      {"CTZ_NAME", "Иван Петров Иванов"},
      {"CTZ_EGN", "7501011234"},
      {"CTZ_TOWN", "Пловдив"},
      {"CTZ_COUNTY", "Пловдив"},
      {"CTZ_ADDR1", "ул. Гладстон 5"},
      {"CTZ_IDNUMBER", "645123456"},
      {"CTZ_IDDATE", "10.04.2019"},
      {"CTZ_IDRELEASE", "МВР Пловдив"},
      {"CTZ_BANK", "Банка ДСК"},
      {"CTZ_BIC", "STSABGSF"},
      {"CTZ_IBAN", "BG80BNBG96611020345678"},
      {"CTZ_PHONE", "0888123456"},
      {"CTZ_MAIL", "ivan@example.bg"},
      {"PAY_NUMBER", "00007"},
      {"PAY_DATE", "20.06.2024"},
      {"PAY_PAY_DATE", "20.06.2024"},
      {"PAY_FROM_DATE", "01.06.2024"},
      {"PAY_TO_DATE", "30.06.2024"},
      {"PAY_NPR", "25.0"},
      {"PAY_INV_RED", "7920.00 лв."},
      {"PAY_YEAR", "2024"},
      {"PAY_MAX_INCOME", "3750.00 лв."},
      {"P_BEFORE", "0.0"},  // a zero parameter still gives a text
      {"P_AFTER", "6.58"},
      {"P_FOZM", "1.4"},
      {"P_FB", "0.4"},
      {"P_DOO", "6.58"},
      {"P_DZPO", "2.2"},
      {"P_ZO", "3.2"},
      {"P_TAX", "10.0"},
      {"UNKNOWN", ""},
      {"cnt_number", ""},  // names are compared with their case
      {"CNT_NUMBER ", ""},
  };
  // Every name here is resolved with the fixture's bill present.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resolve(c.name, &bill_), Cp(c.expected));
  }
}

TEST_F(ContractPlaceholders, BillValuesAreEmptyWithoutABill) {
  // Each of these names depends on the bill, so each resolves empty without one. P_AFTER does not
  // depend on the bill.
  for (const char* name : {"PAY_NUMBER", "PAY_DATE", "PAY_PAY_DATE", "PAY_FROM_DATE", "PAY_TO_DATE", "PAY_NPR",
                           "PAY_INV_RED", "PAY_YEAR", "PAY_MAX_INCOME", "P_DOO", "P_DZPO", "P_ZO", "P_TAX"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resolve(name, nullptr), "");
  }
  EXPECT_EQ(Resolve("P_AFTER", nullptr), "6.58") << "the working parameters need no bill";
}

TEST_F(ContractPlaceholders, EmptyAndEuroValues) {
  struct Case {
    const char* name;
    const char* placeholder;
    bool euro;
    const char* expected;
  };
  // Rates of zero or below 0.001 print empty rather than 0.0. The invalid date 31.02.2024 gives
  // neither a date nor a year. A zero contract sum leaves both its figure and its words empty.
  bill_.Rates[RatePension] = 0;
  bill_.Rates[RateExpenses] = 0.0005;
  bill_.Paid = 0;  // an unpaid bill's tax year is that of its bill date
  bill_.PaymentDate = {};
  bill_.BillDate = Date(31, 2, 2024);
  contract_.Sum = 0;
  contract_.ValidUntil = {};
  const Case cases[] = {
      {"a zero bill rate", "P_DOO", false, ""},
      {"a bill rate below 0.001", "PAY_NPR", false, ""},
      {"an invalid bill date has no year", "PAY_YEAR", false, ""},
      {"an invalid bill date", "PAY_DATE", false, ""},
      {"no term", "CNT_DEADLINE", false, ""},
      {"no contract sum", "CNT_SUM", false, ""},
      {"no contract sum in words", "CNT_SUM_WORDS", false, ""},
      {"a zero amount keeps its currency word", "PAY_INV_RED", true, "7920.00 евро"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resolve(c.placeholder, &bill_, c.euro), Cp(c.expected));
  }
  contract_.Sum = 2001.01;
  contract_.Date = Date(2, 1, 2026);
  // A contract dated 2026 words its sum in euro and cents, so 2001.01 reads as two thousand and
  // one euro and 1 cent.
  EXPECT_EQ(Resolve("CNT_SUM_WORDS", nullptr, true), Cp("две хиляди и едно евро и 1 цент"));
}

// The year and the contractor's percentages are those of the record's own
// date; the working parameters (2024, 6.58 %) only stand in without one.
TEST_F(ContractPlaceholders, StateTheYearAndPercentagesOfTheRecordsDate) {
  // Two statutory records, from 2014 and from 2026, let each case show which record its date
  // picked.
  CreateFixedSumsTable();
  AddStatutoryRates(Date(1, 1, 2014), 7.2, 5.7, 1.4, 0.4);
  AddStatutoryRates(Date(1, 1, 2026), 8.38, 7.1, 1.6, 0.6);
  struct Case {
    const char* name;
    RecordDate contractDate;
    bool withBill;
    RecordDate billDate;
    bool paid;
    RecordDate paidOn;
    RecordDate periodFrom;
    const char* expected;  // CURR_YEAR|P_BEFORE|P_AFTER|P_FOZM|P_FB
  };
  // A bill's rates were taken on its bill date; without one, on its payment
  // date, or on its period's first day while it is unpaid.
  const Case cases[] = {
      {"a contract of 2014", Date(5, 3, 2014), false, {}, false, {}, {}, "2014|7.2|5.7|1.4|0.4"},
      {"a contract without a date", Date(31, 2, 2014), false, {}, false, {}, {}, "2024|0.0|6.58|1.4|0.4"},
      {"a bill of 2014 of a 2025 contract", Date(5, 3, 2025), true, Date(20, 6, 2014), true, Date(20, 6, 2014),
       Date(1, 6, 2014), "2014|7.2|5.7|1.4|0.4"},
      {"a bill of 2025 paid in January 2026", Date(5, 3, 2025), true, Date(31, 12, 2025), true, Date(15, 1, 2026),
       Date(1, 12, 2025), "2025|7.2|5.7|1.4|0.4"},
      {"a bill of 2026 for work of 2025", Date(5, 3, 2025), true, Date(5, 1, 2026), true, Date(15, 1, 2026),
       Date(1, 12, 2025), "2026|8.38|7.1|1.6|0.6"},
      {"a paid bill without a bill date takes its payment date", Date(5, 3, 2025), true, {}, true, Date(15, 1, 2026),
       Date(1, 12, 2025), "2026|8.38|7.1|1.6|0.6"},
      {"an unpaid bill without a bill date takes its period's first day", Date(5, 3, 2026), true, {}, false, {},
       Date(1, 12, 2025), "2025|7.2|5.7|1.4|0.4"},
      {"a bill without any date", Date(5, 3, 2014), true, {}, true, {}, {}, "2024|0.0|6.58|1.4|0.4"},
  };
  // For example, the bill dated 31.12.2025 and paid 15.01.2026 takes the 2014 record and year
  // 2025, because the bill date wins over the payment date. A contract with the invalid 31.02.2014
  // gives year 2024 with 0.0 and 6.58. The five values are joined with bars in the order of the
  // expected strings.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    contract_.Date = c.contractDate;
    bill_.BillDate = c.billDate;
    bill_.Paid = c.paid;
    bill_.PaymentDate = c.paidOn;
    bill_.PeriodFrom = c.periodFrom;
    // Cases without a bill state the year and percentages of the contract's date alone.
    const Payment* bill = c.withBill ? &bill_ : nullptr;
    std::string stated;
    for (const char* name : {"CURR_YEAR", "P_BEFORE", "P_AFTER", "P_FOZM", "P_FB"})
      stated += (stated.empty() ? "" : "|") + Resolve(name, bill);
    EXPECT_EQ(stated, c.expected);
  }
  // With the table freed, a dated contract still states its own year, 2014, but its percentages
  // fall back to the working 6.58.
  FreeFixedSumsTable();
  contract_.Date = Date(5, 3, 2014);
  EXPECT_EQ(Resolve("CURR_YEAR", nullptr), "2014");
  EXPECT_EQ(Resolve("P_AFTER", nullptr), "6.58") << "no statutory record kept: the working parameters";
}

// The tax belongs to the year of payment; an unpaid bill keeps its bill
// date's year.
TEST_F(ContractPlaceholders, TaxYearIsTheYearOfPayment) {
  struct Case {
    const char* name;
    bool paid;
    RecordDate paidOn;
    RecordDate billDate;
    const char* expected;
  };
  // A valid payment date decides the year. An invalid one such as 31.02.2026 falls back to the
  // bill date's 2025, as an unpaid bill does. With no date at all the year is empty.
  const Case cases[] = {
      {"paid in the next year", true, Date(15, 1, 2026), Date(31, 12, 2025), "2026"},
      {"paid in its year", true, Date(20, 6, 2024), Date(20, 6, 2024), "2024"},
      {"unpaid", false, {}, Date(31, 12, 2025), "2025"},
      {"paid without a valid payment date", true, Date(31, 2, 2026), Date(31, 12, 2025), "2025"},
      {"unpaid without a bill date", false, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bill_.Paid = c.paid;
    bill_.PaymentDate = c.paidOn;
    bill_.BillDate = c.billDate;
    EXPECT_EQ(Resolve("PAY_YEAR", &bill_), c.expected);
  }
}

class BillSumPlaceholders : public DocumentTest {};

TEST_F(BillSumPlaceholders, EveryNameAndRule) {
  struct Case {
    const char* name;
    const char* placeholder;
    bool bornBefore1960;
    bool fourthQuarter;
    bool euro;
    const char* expected;
  };
  const Case cases[] = {
      {"gross", "BILL_SUM", false, false, false, "1234.56 лв."},
      {"gross in words starts with a capital", "BILL_SUM_WORDS", false, false, false,
       "Хиляда двеста тридесет и четири лв. 56 ст."},
      {"to receive", "TO_GET", false, false, true, "1042.13 евро"},
      {"insurable income", "INS_BASE", false, true, false, "925.92 лв."},
      {"contributions", "INS_SUM", false, true, false, "110.93 лв."},
      {"state insurance", "SUM_DOO", false, true, false, "60.93 лв."},
      {"supplementary pension", "SUM_DZPO", false, true, false, "20.37 лв."},
      {"health", "SUM_ZO", false, true, false, "29.63 лв."},
      {"expenses stay in the last quarter", "EXP_SUM", false, true, false, "308.64 лв."},
      {"taxable", "BTAX_SUM", false, false, false, "925.92 лв."},
      {"taxable, last quarter", "BTAX_SUM", false, true, false, ""},
      {"taxable part", "TAX_BASE", false, false, false, "925.92 лв."},
      {"taxable part, last quarter", "TAX_BASE", false, true, false, ""},
      {"pension, born before 1960", "SUM_FP_BEFORE", true, false, false, "60.93 лв."},
      {"pension, born after 1959", "SUM_FP_BEFORE", false, false, false, ""},
      {"pension after 1959, born after 1959", "SUM_FP_AFTER", false, false, false, "60.93 лв."},
      {"pension after 1959, born before 1960", "SUM_FP_AFTER", true, false, false, ""},
      {"pension, last quarter", "SUM_FP_BEFORE", true, true, false, ""},
      {"illness fund, zero", "SUM_FOZM", false, false, false, "0.00 лв."},
      {"illness fund, last quarter", "SUM_FOZM", false, true, false, ""},
      {"unemployment fund, last quarter", "SUM_FB", false, true, false, ""},
      {"tax base", "TAX_SUM", false, false, false, "814.99 лв."},
      {"tax base, last quarter", "TAX_SUM", false, true, false, ""},
      {"advance tax", "BILL_TAX", false, false, false, "81.50 лв."},
      {"advance tax, last quarter", "BILL_TAX", false, true, false, ""},
  };
  // The fourth-quarter flag blanks the tax-side sums: BTAX_SUM, TAX_BASE, TAX_SUM, BILL_TAX, both
  // pension sums, SUM_FOZM and SUM_FB. Gross, contributions and EXP_SUM still print. Born before
  // 1960 puts the pension under SUM_FP_BEFORE and leaves SUM_FP_AFTER empty, and the reverse
  // otherwise. A zero SUM_FOZM still prints 0.00 outside the last quarter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each resolved name must overwrite the value, so it starts out stale.
    std::string value = "stale";
    EXPECT_TRUE(ResolveBillSumPlaceholder(value, c.placeholder, sums_, c.bornBefore1960, c.fourthQuarter, c.euro));
    EXPECT_EQ(value, Cp(c.expected));
  }
  std::string value;
  // TO_GET_WORDS is compared with AmountInWords of the same 1042.13 rather than with a fixed text.
  ASSERT_TRUE(ResolveBillSumPlaceholder(value, "TO_GET_WORDS", sums_, false, false, false));
  EXPECT_EQ(value, AmountInWords(1042.13, false));
}

TEST_F(BillSumPlaceholders, ZeroSumsAndForeignNames) {
  const BillSums zero{};
  std::string value;
  // A zero gross still prints 0.00 with its currency word, but its wording is empty.
  ASSERT_TRUE(ResolveBillSumPlaceholder(value, "BILL_SUM", zero, false, false, true));
  EXPECT_EQ(value, Cp("0.00 евро"));
  ASSERT_TRUE(ResolveBillSumPlaceholder(value, "BILL_SUM_WORDS", zero, false, false, true));
  EXPECT_EQ(value, "");
  // Lower case, contract names, quarter names and the empty name are not bill sum names, so each
  // returns false.
  for (const char* name : {"bill_sum", "CNT_NUMBER", "BILL_SUM1", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ResolveBillSumPlaceholder(value, name, zero, false, false, false));
  }
}

class ContractDocument : public DocumentTest {};

TEST_F(ContractDocument, FillsFromTheTables) {
  // The name is split by a span tag. The output keeps the tags, and the value takes the place of
  // the name's text.
  const std::string templatePath = folder_ / "Blanks/Dogovor.htm";
  WriteTextFile(templatePath, Cp("<p>Договор № &lt;<span>CNT_</span>NUMBER&gt; с &lt;CTZ_NAME&gt;, "
                                 "&lt;PAY_NUMBER&gt;&lt;BILL_SUM&gt;|&lt;CNT_SUM_WORDS&gt;</p>"));
  // PAY_NUMBER and BILL_SUM resolve empty because a contract is filled without a bill or sums.
  // CNT_SUM_WORDS is worded in leva for the fixture's contract.
  ASSERT_EQ(FillContractDocument(contract_, templatePath, folder_ / "out.htm"), FileResult::Done);
  EXPECT_EQ(ReadTextFile(folder_ / "out.htm"),
            Cp("<p>Договор № <span>00012</span> с Иван Петров Иванов, |хиляда двеста тридесет и четири лв. 56 ст.</p>"))
      << "bill and sum names are empty in a contract";
}

TEST_F(ContractDocument, CurrencyFollowsTheContractsDate) {
  const std::string templatePath = folder_ / "t.htm";
  WriteTextFile(templatePath, "&lt;CNT_SUM_WORDS&gt;");
  contract_.Sum = 1;
  // A 2026 contract date switches the wording to euro, so a sum of 1 reads as one euro.
  contract_.Date = Date(1, 1, 2026);
  ASSERT_EQ(FillContractDocument(contract_, templatePath, folder_ / "out.htm"), FileResult::Done);
  EXPECT_EQ(ReadTextFile(folder_ / "out.htm"), Cp("едно евро"));
}

TEST_F(ContractDocument, RecordsNotFoundLeaveTheirPlaceholdersEmpty) {
  const std::string templatePath = folder_ / "t.htm";
  WriteTextFile(templatePath, "[&lt;EMPL_NAME&gt;|&lt;EMPL_HEAD_NAME&gt;|&lt;CTZ_NAME&gt;|&lt;CNT_NUMBER&gt;]");
  // Ids 99 and 98 and official 0 find no record, so their names fill empty, while the contract's
  // own number still prints.
  contract_.EmployerId = 99;
  contract_.OfficialId = 0;
  contract_.CitizenId = 98;
  ASSERT_EQ(FillContractDocument(contract_, templatePath, folder_ / "out.htm"), FileResult::Done);
  EXPECT_EQ(ReadTextFile(folder_ / "out.htm"), "[|||00012]");
}

TEST_F(ContractDocument, TemplateInUtf8GetsUtf8Values) {
  const std::string templatePath = folder_ / "t.htm";
  // With a utf-8 meta charset the values are written in UTF-8, so the expected text is the literal
  // as written.
  WriteTextFile(templatePath, "<meta charset=\"utf-8\"><p>Изпълнител: &lt;CTZ_NAME&gt;</p>");
  ASSERT_EQ(FillContractDocument(contract_, templatePath, folder_ / "out.htm"), FileResult::Done);
  EXPECT_EQ(ReadTextFile(folder_ / "out.htm"), "<meta charset=\"utf-8\"><p>Изпълнител: Иван Петров Иванов</p>");
}

// Fields typed with placeholders in them: the document still ends, the
// rounds left stay as text and every other placeholder is filled.
TEST_F(ContractDocument, FieldsHoldingPlaceholdersStillEnd) {
  // Values are searched again after they are placed. The address holds its own placeholder, and
  // the contractor's and assignor's towns name each other. The output shows four substitutions,
  // "xxxx" and "tete", after which the placeholder is left as text and filling still ends.
  SetField(StoredCitizen().Address, "x&lt;CTZ_ADDR1&gt;");
  SetField(StoredCitizen().Town, "t&lt;EMPL_TOWN&gt;");
  SetField(EmployersData[0].RegistrationTown, "e&lt;CTZ_TOWN&gt;");
  const std::string templatePath = folder_ / "t.htm";
  WriteTextFile(templatePath, "&lt;CTZ_ADDR1&gt;|&lt;CTZ_TOWN&gt;|&lt;CNT_NUMBER&gt; &lt;CTZ_NAME&gt;");
  ASSERT_EQ(FillContractDocument(contract_, templatePath, folder_ / "out.htm"), FileResult::Done);
  EXPECT_EQ(ReadTextFile(folder_ / "out.htm"),
            "xxxx&lt;CTZ_ADDR1&gt;|tete&lt;CTZ_TOWN&gt;|00012 " + Cp("Иван Петров Иванов"));
}

TEST_F(ContractDocument, Failures) {
  const std::string templatePath = folder_ / "t.htm";
  WriteTextFile(templatePath, "&lt;CNT_NUMBER&gt;");
  std::filesystem::create_directories(folder_ / "folder.htm");
  // An empty template counts as unread, just like a missing one or a folder.
  WriteTextFile(folder_ / "empty.htm", "");
  struct Case {
    const char* name;
    std::string templatePath;
    std::string outputPath;
    FileResult expected;
  };
  const Case cases[] = {
      {"no template", folder_ / "missing.htm", folder_ / "out.htm", FileResult::NotRead},
      {"a folder in the template's place", folder_ / "folder.htm", folder_ / "out.htm", FileResult::NotRead},
      {"an empty template", folder_ / "empty.htm", folder_ / "out.htm", FileResult::NotRead},
      {"empty template path", "", folder_ / "out.htm", FileResult::NotRead},
      {"empty output path", templatePath, "", FileResult::NotWritten},
      {"output cannot be created", templatePath, folder_ / "folder.htm", FileResult::NotWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FillContractDocument(contract_, c.templatePath, c.outputPath), c.expected);
  }
  // No failing case may leave an output file behind.
  EXPECT_FALSE(FileExists(folder_ / "out.htm"));
}

TEST_F(ContractDocument, FillAndOpenNamesTheDocumentByDateAndNumber) {
  const std::string templatePath = folder_ / "Blanks/Dogovor.htm";
  WriteTextFile(templatePath, "&lt;CNT_NUMBER&gt;");
  std::filesystem::create_directories(GetDocumentsDir());
  struct Case {
    const char* name;
    RecordDate date;
    const char* number;
    std::string expectedPath;
  };
  const Case cases[] = {
      {"date and number", Date(5, 3, 2024), "00012", folder_ / "Documents/2024_03_05_00012.htm"},
      {"no valid date", Date(31, 2, 2024), "00012", folder_ / "Documents/00012.htm"},
  };
  // Documents are named year_month_day_number.htm in the Documents folder, and an invalid date
  // drops the date part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    started_.clear();
    contract_.Date = c.date;
    SetField(contract_.Number, c.number);
    std::string documentPath;
    ASSERT_EQ(FillAndOpenContractDocument(contract_, templatePath, documentPath), FileResult::Done);
    EXPECT_EQ(documentPath, c.expectedPath);
    EXPECT_EQ(ReadTextFile(documentPath), c.number);
    // Each successful fill starts the editor once, with the new document.
    EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"/opt/editor/soffice", c.expectedPath}}));
  }
}

TEST_F(ContractDocument, NothingIsOpenedWhenTheDocumentHasNoName) {
  const std::string templatePath = folder_ / "t.htm";
  WriteTextFile(templatePath, "&lt;CNT_NUMBER&gt;");
  // With neither a date nor a number the document has no name. Nothing is written, documentPath is
  // cleared of "stale", and nothing starts.
  contract_.Date = {};
  SetField(contract_.Number, "");
  std::string documentPath = "stale";
  EXPECT_EQ(FillAndOpenContractDocument(contract_, templatePath, documentPath), FileResult::NotWritten);
  EXPECT_EQ(documentPath, "");
  EXPECT_TRUE(started_.empty());
}

class BillDocument : public DocumentTest {
 protected:
  // Fills a template of the given text and returns the document.
  std::string FillBill(const std::string& html, const std::string& templateName = "Smetka_2024.htm") {
    // The template goes under Blanks/ and the output is always Bill.htm, whose picture folder the
    // links are rewritten to.
    const std::string templatePath = folder_ / "Blanks/" + templateName;
    WriteTextFile(templatePath, html);
    EXPECT_EQ(FillBillDocument(bill_, sums_, templatePath, folder_ / "Bill.htm"), FileResult::Done);
    return ReadTextFile(folder_ / "Bill.htm");
  }

  // Makes count check boxes, each an empty VML image followed by an unchecked img in the given
  // folder, every line ending in CRLF.
  static std::string CheckBoxes(int count, const std::string& folder) {
    std::string html;
    for (int i = 0; i < count; ++i) html += "<v:imagedata/><img src=\"" + folder + "/Unchecked.jpg\" width=\"13\">\r\n";
    return html;
  }
};

TEST_F(BillDocument, SumNamesComeFirstThenTheContractsWithTheBill) {
  const std::string html = FillBill("&lt;BILL_SUM&gt;|&lt;PAY_NUMBER&gt;|&lt;CNT_NUMBER&gt;|&lt;CNT_SUM&gt;|&lt;X&gt;");
  // The unknown X resolves empty. CNT_SUM prints without a currency word, while BILL_SUM carries
  // one.
  EXPECT_EQ(html, Cp("1234.56 лв.|00007|00012|1234.56|"));
}

TEST_F(BillDocument, CurrencyFollowsTheBillsDate) {
  // Paid in 2026, the bill's own sums print in euro, while the contract's sum stays in the
  // contract's leva.
  bill_.PaymentDate = Date(10, 1, 2026);
  const std::string html = FillBill("&lt;BILL_SUM&gt;|&lt;CNT_SUM_WORDS&gt;");
  EXPECT_EQ(html, Cp("1234.56 евро|хиляда двеста тридесет и четири лв. 56 ст."))
      << "the contract's sum keeps the contract's currency";
}

TEST_F(BillDocument, AgeGroupAndLastQuarterComeFromTheRecords) {
  struct Case {
    const char* name;
    RecordDate birth;
    RecordDate paid;
    bool taxLastQuarter;
    const char* expected;
  };
  const Case cases[] = {
      {"born 31.12.1959", Date(31, 12, 1959), Date(20, 6, 2024), false, "60.93 лв.||814.99 лв."},
      {"born 01.01.1960", Date(1, 1, 1960), Date(20, 6, 2024), false, "|60.93 лв.|814.99 лв."},
      {"no birth date counts as after 1959", {}, Date(20, 6, 2024), false, "|60.93 лв.|814.99 лв."},
      {"paid 15.11.2014 without the last quarter's tax", Date(1, 1, 1960), Date(15, 11, 2014), false, "||"},
      {"paid 15.11.2014 with the last quarter's tax", Date(1, 1, 1960), Date(15, 11, 2014), true,
       "|60.93 лв.|814.99 лв."},
      {"paid 15.09.2014", Date(1, 1, 1960), Date(15, 9, 2014), false, "|60.93 лв.|814.99 лв."},
      {"paid in November 2012, before the rule", Date(1, 1, 1960), Date(15, 11, 2012), false,
       "|60.93 лв.|814.99 лв."},
  };
  // The cutoff is the birth year 1960: 31.12.1959 counts before it, and a missing birth date
  // counts after. A payment in the fourth quarter of 2014 blanks the pension and tax sums unless
  // TaxLastQuarter is set. Payments in September 2014 and in November 2012 keep all three sums.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredCitizen().BirthDate = c.birth;
    bill_.PaymentDate = c.paid;
    bill_.TaxLastQuarter = c.taxLastQuarter;
    EXPECT_EQ(FillBill("&lt;SUM_FP_BEFORE&gt;|&lt;SUM_FP_AFTER&gt;|&lt;TAX_SUM&gt;"), Cp(c.expected));
  }
}

TEST_F(BillDocument, UnpaidBillIsNeverInTheLastQuarter) {
  // Even with a November 2014 payment date, an unpaid bill keeps its TAX_SUM.
  bill_.Paid = 0;
  bill_.PaymentDate = Date(15, 11, 2014);
  EXPECT_EQ(FillBill("&lt;TAX_SUM&gt;"), Cp("814.99 лв."));
}

TEST_F(BillDocument, LinksIntoThePictureFolderPointAtTheCopy) {
  // The template's picture folder is matched regardless of case and rewritten to Bill_files. Links
  // into any other folder stay as they are.
  const std::string html = FillBill(
      "<link rel=File-List href=\"Smetka_2024_files/filelist.xml\"><img src=\"smetka_2024_FILES/image001.jpg\">"
      "<a href=\"Other_files/x.jpg\">",
      "Smetka_2024.htm");
  EXPECT_EQ(html,
            "<link rel=File-List href=\"Bill_files/filelist.xml\"><img src=\"Bill_files/image001.jpg\">"
            "<a href=\"Other_files/x.jpg\">");
}

TEST_F(BillDocument, CheckBoxes) {
  // The sources the filled boxes must point at, in the bill's own picture folder.
  const char* U = "Bill_files/Unchecked.jpg";
  const char* C = "Bill_files/Checked.jpg";
  struct Case {
    const char* name;
    RecordDate paid;
    bool reduced, taxLastQuarter, atMax, pensioner;
    int boxes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"May 2016 marks the second quarter", Date(15, 5, 2016), false, false, false, false, 10,
       {U, C, U, U, U, C, U, U, C, U}},
      {"December 2020 with every flag", Date(1, 12, 2020), true, true, true, true, 10,
       {U, U, U, C, C, U, C, C, U, C}},
      {"January 2015", Date(31, 1, 2015), false, false, true, false, 10, {C, U, U, U, U, C, U, C, U, U}},
      {"2014 has five boxes", Date(15, 5, 2014), true, true, false, true, 5, {C, U, U, C, C}},
      {"2009 with no flag", Date(2, 2, 2009), false, false, false, false, 5, {U, C, U, C, U}},
      {"no payment date counts as before 2015", {}, false, false, true, false, 10,
       {U, C, C, U, U, U, U, U, U, U}},
      {"a template with fewer boxes is filled as far as they go", Date(15, 8, 2016), true, false, false, false,
       3, {U, U, C}},
  };
  // In the ten-box layout the first four boxes mark the quarter of payment: May checks the second
  // and December the fourth. A 2014 payment fills five boxes. Without a payment date only the
  // first five of ten boxes get values and the rest stay unchecked. A template with three boxes
  // gets just the first three.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bill_.PaymentDate = c.paid;
    bill_.ReducedCapacity = c.reduced;
    bill_.TaxLastQuarter = c.taxLastQuarter;
    bill_.AtMaxInsurableIncome = c.atMax;
    bill_.PensionerNoInsurance = c.pensioner;
    // The 2016 template's pictures sit in Smetka_2016_files, so each case also checks the rewrite
    // to Bill_files.
    const std::string html = FillBill("<p>" + CheckBoxes(c.boxes, "Smetka_2016_files") + "</p>", "Smetka_2016.htm");
    EXPECT_EQ(CheckBoxSources(html), c.expected);
  }
}

// A bill that needs more memory than there is at any of its steps (a value,
// a check box, a picture link written for every reader, the picture
// folder's name in a link) is not written and says so: the steps after a
// failed one would read and write where the text no longer is.
TEST_F(BillDocument, ABillThatCannotBeFilledIsNotWritten) {
  struct Case {
    const char* name;
    const char* templateName;
    std::string html;
  };
  const Case cases[] = {
      {"a value longer than its placeholder", "Smetka_2024.htm", "<p>&lt;CNT_SUM_WORDS&gt;</p>"},
      {"a check box's source", "Smetka_2024.htm", "<p><v:imagedata src=\"U.jpg\"/><v:imagedata src=\"U.jpg\"/></p>"},
      {"a picture link written for every reader", "Smetka_2024.htm",
       "<meta charset=\"utf-8\"><img src=\"Smetka_2024_files/ло.png\">"},
      {"the picture folder's name in a link", "T.htm", "<img src=\"T_files/logo.png\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string templatePath = folder_ / (std::string("Blanks/") + c.templateName);
    const std::string bill = folder_ / "Bill.htm";
    // Longer than the block a document starts with, so that only its growth fails.
    const std::string html = c.html + std::string(4096, '\n');
    WriteTextFile(templatePath, html);
    // With the memory it needs the bill is longer than its template.
    ASSERT_EQ(FillBillDocument(bill_, sums_, templatePath, bill), FileResult::Done);
    // The unlimited fill proves the output outgrows its template, so a limit of the template's
    // size must fail during that growth.
    ASSERT_GT(ReadTextFile(bill).size(), html.size());
    std::filesystem::remove(bill);

    {
      // The memory limit holds only for this scope. The fill must report NotWritten and leave no
      // Bill.htm behind.
      const MemoryBlockLimit limit(static_cast<int32_t>(html.size()));
      EXPECT_EQ(FillBillDocument(bill_, sums_, templatePath, bill), FileResult::NotWritten);
    }
    EXPECT_FALSE(FileExists(bill));
  }
}

TEST_F(BillDocument, MissingTemplateFails) {
  EXPECT_EQ(FillBillDocument(bill_, sums_, folder_ / "Blanks/Smetka_2024.htm", folder_ / "Bill.htm"),
            FileResult::NotRead);
  EXPECT_FALSE(FileExists(folder_ / "Bill.htm"));
}

TEST_F(BillDocument, FillAndOpenCopiesThePicturesAndStartsTheEditor) {
  // The template's pictures must replace the older bill's Checked.jpg already in Bill_files.
  WriteTextFile(folder_ / "Blanks/Smetka_2024.htm", "<p>" + CheckBoxes(10, "Smetka_2024_files") + "</p>");
  WriteTextFile(folder_ / "Blanks/Smetka_2024_files/Checked.jpg", "checked");
  WriteTextFile(folder_ / "Blanks/Smetka_2024_files/Unchecked.jpg", "unchecked");
  WriteTextFile(folder_ / "Bill_files/Checked.jpg", "an older bill's picture");

  std::string documentPath;
  ASSERT_EQ(FillAndOpenBillDocument(bill_, sums_, documentPath), FileResult::Done);
  EXPECT_EQ(documentPath, folder_ / "Bill.htm");
  EXPECT_EQ(ReadTextFile(folder_ / "Bill_files/Checked.jpg"), "checked");
  EXPECT_EQ(ReadTextFile(folder_ / "Bill_files/Unchecked.jpg"), "unchecked");
  EXPECT_EQ(CheckBoxSources(ReadTextFile(folder_ / "Bill.htm")).at(1), "Bill_files/Checked.jpg")
      << "paid in June: the second quarter";
  EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"/opt/editor/soffice", folder_ / "Bill.htm"}}));
}

// A bill that cannot be written leaves Bill_files as it was, the earlier
// bill's pictures in it (and makes none where there was none): the
// pictures take their places only once the bill is written whole.
TEST_F(BillDocument, ABillThatCannotBeWrittenLeavesTheEarlierPictures) {
  namespace fs = std::filesystem;
  enum class Way { ReadOnlyBill, FolderAtTheBill, FullDisk };
  const struct {
    const char* name;
    Way way;
    bool earlierPictures;
  } cases[] = {
      {"a read-only older bill", Way::ReadOnlyBill, true},
      {"a folder at the bill's name", Way::FolderAtTheBill, true},
      {"a full disk", Way::FullDisk, true},
      {"a full disk, no earlier pictures", Way::FullDisk, false},
  };
  // A bill longer than the room the full disk leaves, its pictures shorter.
  WriteTextFile(folder_ / "Blanks/Smetka_2024.htm",
                "<p>" + CheckBoxes(10, "Smetka_2024_files") + "</p>" + std::string(8192, '\n'));
  WriteTextFile(folder_ / "Blanks/Smetka_2024_files/Checked.jpg", "checked");
  WriteTextFile(folder_ / "Blanks/Smetka_2024_files/Unchecked.jpg", "unchecked");
  const std::string billPath = folder_ / "Bill.htm";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no Bill_files and no Bill.htm. The mode is made writable first because
    // the read-only case leaves the bill read-only.
    fs::remove_all(folder_ / "Bill_files");
    if (fs::exists(billPath)) fs::permissions(billPath, fs::perms(0644));
    fs::remove_all(billPath);
    if (c.earlierPictures) {
      WriteTextFile(folder_ / "Bill_files/Checked.jpg", "an earlier bill's checked box");
      WriteTextFile(folder_ / "Bill_files/Unchecked.jpg", "an earlier bill's unchecked box");
      WriteTextFile(folder_ / "Bill_files/image001.jpg", "an earlier bill's logo");
    }
    // A file inside a folder named Bill.htm puts a folder where the bill goes.
    if (c.way == Way::FolderAtTheBill) WriteTextFile(billPath + "/inside", "kept");
    if (c.way == Way::ReadOnlyBill) {
      WriteTextFile(billPath, "an older bill");
      fs::permissions(billPath, fs::perms(0444));
    }
    // Records every file under the folder so that the check after the call compares them all.
    const std::map<std::string, std::string> before = Snapshot(folder_.Path());
    std::string documentPath;
    {
      // These guards last only for the call, so the next case's cleanup runs without them.
      const FileModesObeyed obeyed;
      std::optional<FileSizeLimit> fullDisk;
      // Caps written files at 1024 bytes, below the bill's length but above the pictures' lengths.
      if (c.way == Way::FullDisk) fullDisk.emplace(1024);
      EXPECT_EQ(FillAndOpenBillDocument(bill_, sums_, documentPath), FileResult::NotWritten);
    }
    // Even when writing fails, the bill's path is reported for the message.
    EXPECT_EQ(documentPath, billPath);
    EXPECT_EQ(Snapshot(folder_.Path()), before);
    EXPECT_TRUE(started_.empty());
  }
}

TEST_F(BillDocument, FillAndOpenWithoutTheYearsTemplateOpensNothing) {
  WriteTextFile(folder_ / "Blanks/Smetka_2024.htm", "&lt;BILL_SUM&gt;");
  // The template is chosen by payment year. A 2023 payment looks for Smetka_2023.htm, which is
  // missing, and the 2024 template is not used in its place.
  bill_.PaymentDate = Date(1, 2, 2023);
  std::string documentPath;
  EXPECT_EQ(FillAndOpenBillDocument(bill_, sums_, documentPath), FileResult::NotRead);
  EXPECT_EQ(documentPath, folder_ / "Blanks/Smetka_2023.htm") << "the missing template, named for the message";
  EXPECT_FALSE(FileExists(folder_ / "Bill.htm"));
  EXPECT_TRUE(started_.empty());
}

}  // namespace
