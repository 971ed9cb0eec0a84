/*
 * Tests the declaration-6 output, which lists a month's paid bills, sums the contributions of the
 * ticked bills, lists month codes and writes the one-line declaration file. The fixture builds on
 * DocNo6World and adds bill 22, stored as a payment with no sums, and bill 23 of Бета.
 * ListDocNo6Bills yields the bills that SumDocNo6Bills takes as its ticked ids, and the sums reach
 * FormatDocNo6File through DocNo6Declaration.Sums. The month, year and file helpers are tested on
 * their own.
 */
#include "output/DocNo6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocNo6World.h"
#include "support/AgencyText.h"

namespace {

// In May 2025 Алфа also paid bill 22, whose sums were never stored, and
// Бета paid bill 23.
class DocNo6Test : public DocNo6World {
 protected:
  void SetUp() override {
    DocNo6World::SetUp();
    // Bill 22 goes in through InsertPayment alone, so it gets a payment row but no contribution
    // sums, unlike the bills added with AddBill.
    ASSERT_EQ(InsertPayment(*PaymentsTable, BillOf(22, 1, "00022", Day(21, 5, 2025), 100).PaidOn(Day(21, 5, 2025))),
              1);
    AddBill(BillOf(23, 3, "00023", Day(22, 5, 2025), 100).PaidOn(Day(22, 5, 2025)),
            {.Gross = 100, .DooTotal = 1, .Dzpo = 1, .Health = 1});
  }
};

// The 1e-9 tolerance lets expected values built by adding doubles compare equal.
void ExpectSums(const DocNo6Sums& sums, double doo, double dzpo, double zo) {
  EXPECT_NEAR(sums.Doo, doo, 1e-9);
  EXPECT_NEAR(sums.Dzpo, dzpo, 1e-9);
  EXPECT_NEAR(sums.Zo, zo, 1e-9);
}

std::vector<uint32_t> Ids(const std::vector<DocNo6Bill>& bills) {
  std::vector<uint32_t> ids;
  for (const DocNo6Bill& bill : bills) ids.push_back(bill.Id);
  return ids;
}

TEST_F(DocNo6Test, TheMonthsBills) {
  const std::vector<DocNo6Bill> bills = ListDocNo6Bills(1, 5, 2025);
  // Bill 22 has no stored sums and bill 23 is Бета's, so neither may appear. Only 2 and 21 are
  // listed, in that order.
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[0].Id, 2u);
  EXPECT_EQ(bills[0].Text, Cp("00002/15.05.2025 Мария Георгиева Колева"));
  EXPECT_EQ(bills[1].Id, 21u);
  EXPECT_EQ(bills[1].Text, Cp("00021/20.05.2025 John Smith"));
  // The deleted bill 6 of January and the unpaid bill 5 of February.
  EXPECT_EQ(Ids(ListDocNo6Bills(1, 1, 2025)), std::vector<uint32_t>{1});
  EXPECT_TRUE(ListDocNo6Bills(1, 2, 2026).size() == 1 && ListDocNo6Bills(1, 2, 2026)[0].Id == 4);
  EXPECT_TRUE(ListDocNo6Bills(2, 4, 2025).empty());
}

TEST_F(DocNo6Test, SumsOfBothSides) {
  const std::vector<uint32_t> all = Ids(ListDocNo6Bills(1, 5, 2025));
  // Bill 21 adds 10 + 12 = 22 to DOO, 2 + 3 = 5 to DZPO and 4 + 5 = 9 to health, on top of bill
  // 2's two sides.
  ExpectSums(SumDocNo6Bills(1, 5, 2025, false, all), 31.43 + 40.96 + 22, 8.25 + 10.50 + 5, 12 + 18 + 9);
  // Unticking bill 21 takes off both sides' contributions.
  ExpectSums(SumDocNo6Bills(1, 5, 2025, false, {2}), 31.43 + 40.96, 8.25 + 10.50, 12 + 18);
  // In euro each amount is converted and rounded on its own.
  ExpectSums(SumDocNo6Bills(1, 5, 2025, true, all), 16.07 + 20.94 + 5.11 + 6.14, 4.22 + 5.37 + 1.02 + 1.53,
             6.14 + 9.20 + 2.05 + 2.56);
  // A euro bill shown in leva.
  ExpectSums(SumDocNo6Bills(1, 2, 2026, false, {4}), 77.22 + 96.46, 25.82 + 32.86, 37.55 + 56.33);
  // An empty list of ticked ids gives zero sums even for a month with bills.
  ExpectSums(SumDocNo6Bills(1, 4, 2025, false, {}), 0, 0, 0);
}

TEST(DocNo6Months, FromJanuaryOfLastYearToThreeMonthsAhead) {
  const std::vector<int> codes = DocNo6MonthCodes(3, 2025);
  // For March 2025 the codes run from January 2024 through June 2025: 12 + 3 + 3 = 18 months.
  ASSERT_EQ(codes.size(), 18u);
  EXPECT_EQ(codes.front(), DocNo6MonthCode(1, 2024));
  EXPECT_EQ(codes.back(), DocNo6MonthCode(6, 2025));
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  const std::vector<int> december = DocNo6MonthCodes(12, 2025);
  // From December the range crosses into the next year and ends in March 2026.
  EXPECT_EQ(december.back(), DocNo6MonthCode(3, 2026));
  EXPECT_EQ(DocNo6CodeMonth(DocNo6MonthCode(11, 2025)), 11);
  EXPECT_EQ(DocNo6CodeYear(DocNo6MonthCode(11, 2025)), 2025);
}

TEST(DocNo6Fields, Forms) {
  struct Case {
    const char* name;
    void (*append)(std::string& line);
    std::string expected;
  };
  const Case cases[] = {
      {"a text keeps its case; quote and comma replaced",
       [](std::string& l) { AppendDocNo6Text(l, Cp("Алфа \"Север\", ood"), 0); }, Cp("\"Алфа 'Север'  ood\",")},
      {"a text cut to its length before quoting",
       [](std::string& l) { AppendDocNo6Text(l, std::string(70, 'A'), 60); }, "\"" + std::string(60, 'A') + "\","},
      {"an amount", [](std::string& l) { AppendDocNo6Amount(l, 1234.5); }, "1234.50,"},
      {"a cent", [](std::string& l) { AppendDocNo6Amount(l, 0.01); }, "0.01,"},
      {"zero", [](std::string& l) { AppendDocNo6Amount(l, 0); }, ","},
      {"below a cent", [](std::string& l) { AppendDocNo6Amount(l, 0.004); }, ","},
      {"negative", [](std::string& l) { AppendDocNo6Amount(l, -5); }, ","},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line;
    c.append(line);
    EXPECT_EQ(line, c.expected);
  }
}

TEST(DocNo6File, AnAssignorWithBytesOutsideTheFormatStaysOnOneLine) {
  Employer employer{};
  // The control byte becomes a blank, as the expected "12345 6789" shows.
  SetText(employer.Bulstat, "12345\x01" "6789");
  SetText(employer.Name, kUnprintableText);
  DocNo6Declaration declaration;
  declaration.Month = 4;
  declaration.Year = 2025;
  declaration.PayDate = Day(30, 4, 2025);
  const std::string file = FormatDocNo6File(employer, declaration);
  // The file ends with a single 0x1A byte, which is stripped before checking the line.
  ASSERT_TRUE(file.ends_with("\x1A"));
  const std::string line = file.substr(0, file.size() - 1);
  EXPECT_TRUE(IsOneCleanLine(line)) << line;
  EXPECT_TRUE(line.starts_with("\"12345 6789\",\"" + kUnprintableTextShown + "\",")) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 58);  // 59 fields
}

TEST(DocNo6File, Bytes) {
  Employer employer{};
  SetText(employer.Bulstat, "123456789");
  SetText(employer.Name, Cp("Колев, \"Син\" ood"));
  DocNo6Declaration declaration;
  declaration.Month = 4;
  declaration.Year = 2025;
  declaration.PayDate = Day(30, 4, 2025);
  declaration.Correction = true;
  declaration.Sums = {111, 0, 60.5};
  // The expected line holds the month as 04, the pay date as dd/mm/yyyy and the correction flag as
  // 1. The unused amounts stay empty, followed by 43 empty fields and a final quoted field, then
  // CRLF and 0x1A.
  const std::string expected = Cp("\"123456789\",\"КОЛЕВ  'СИН' OOD\",0,\"\",\"\",\"\",04,2025,30/04/2025,1,4,111.00,,,,60.50") +
                               std::string(43, ',') + "\"175320864\"\r\n\x1A";
  const std::string file = FormatDocNo6File(employer, declaration);
  EXPECT_EQ(file, expected);
  EXPECT_EQ(std::count(file.begin(), file.end(), ','), 58);  // 59 fields

  declaration.Correction = false;
  // The 0.004 DOO rounds below a cent, so its field stays empty, and the flag becomes 0.
  declaration.Sums = {0.004, 12.35, 0};
  const std::string plain = FormatDocNo6File(employer, declaration);
  EXPECT_NE(plain.find(",30/04/2025,0,4,,,12.35,,,"), std::string::npos) << plain;
}

}  // namespace
