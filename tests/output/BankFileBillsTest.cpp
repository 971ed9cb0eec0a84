/*
 * Tests, against the tables BankAccountTables sets up, which bills ListBankFileBills offers for an
 * assignor and period. It also checks which banks and IBANs are listed for an employer and the
 * month ranges of ListBankPeriodDates. Finally it covers how payment reasons are reduced, then
 * saved to and loaded from ReasonsCombo.txt in the program folder.
 */
#include "output/BankFileBills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/BankReasons.h"
#include "tests/output/BankFileTables.h"

namespace bankfile_test {
namespace {

// "+" for a ticked bill, "-" for one that is not, then its text.
std::vector<std::string> Shown(const std::vector<BankFileListItem>& items) {
  std::vector<std::string> shown;
  // Prefixing the tick mark lets one string comparison check both the tick and the text.
  for (const BankFileListItem& item : items) shown.push_back((item.Ticked ? "+" : "-") + item.Text);
  return shown;
}

using BankFileBills = BankAccountTables;

TEST_F(BankFileBills, OffersThePaidBankBillsOfThePeriod) {
  const std::string georgi = Cp("  Георги Петров Иванов");
  // Bills shown without a number and date carry this placeholder before the name.
  const std::string none = "/00.00.0000";
  // The expected February list in the order returned: one entry is unticked, one has only blanks
  // for a name, and only one carries a number and date.
  const std::vector<std::string> february = {
      "+" + none + georgi, "+" + none + "  " + LongName, "+" + none + Cp("  Мария Стоянова"),
      "+" + none + Cp("  Петър Колев"), "+" + none + Cp("  Иван Димитров"), "-" + none + georgi,
      "+" + none + "  ", "+00012/20.02.2025" + georgi, "+" + none + georgi};
  struct Case {
    const char* name;
    uint32_t employerId;
    RecordDate from;
    RecordDate to;
    std::vector<std::string> expected;
  };
  // Employer id 0 stands for every assignor and adds one more bill to the February list.
  std::vector<std::string> everyAssignor = february;
  everyAssignor.push_back("+" + none + georgi);
  // Both bounds are inclusive, so a one-day range on 1 March finds one bill. A reversed range, an
  // impossible date such as 31.02 or all zeros, or an assignor with no bills gives an empty list.
  const Case cases[] = {
      {"February, both bounds included; no cash, deleted or unpaid bill", 1, Date(1, 2, 2025), Date(28, 2, 2025),
       february},
      {"every assignor", 0, Date(1, 2, 2025), Date(28, 2, 2025), everyAssignor},
      {"one day", 1, Date(1, 3, 2025), Date(1, 3, 2025), {"+" + none + georgi}},
      {"the start after the end", 1, Date(28, 2, 2025), Date(1, 2, 2025), {}},
      {"a start that is no date", 1, Date(0, 0, 0), Date(28, 2, 2025), {}},
      {"an end that is no date", 1, Date(1, 2, 2025), Date(31, 2, 2025), {}},
      {"an assignor without bills", 3, Date(1, 1, 2025), Date(31, 12, 2026), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(ListBankFileBills(c.employerId, c.from, c.to)), c.expected);
  }
  std::vector<uint32_t> ids;
  for (const BankFileListItem& bill : ListBankFileBills(1, Date(1, 2, 2025), Date(28, 2, 2025))) ids.push_back(bill.Id);
  // Checks the Id of each offered bill in list order; 8 to 11 are not among them.
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 12, 13}));
}

TEST_F(BankFileBills, OffersTheBanksOfTheAccountsThatBanksCcfHolds) {
  const std::vector<BankFileListItem> banks = ListEmployerBanks(1);
  // Bank 11 comes before bank 8, so the list is not ordered by id.
  ASSERT_EQ(banks.size(), 2u);
  EXPECT_EQ(banks[0].Id, 11u);
  EXPECT_EQ(banks[0].Text, Cp("РАЙФАЙЗЕН БАНК"));
  EXPECT_EQ(banks[1].Id, 8u);
  EXPECT_EQ(banks[1].Text, Cp("ЦЕНТРАЛНА КООПЕРАТИВНА БАНКА"));
  EXPECT_TRUE(ListEmployerBanks(2).empty()) << "its only bank is missing from Banks.ccf";
  // IBANs are filtered by both employer and bank; employer 2 has none at bank 11.
  EXPECT_EQ(ListEmployerIbans(1, 11), (std::vector<std::string>{"BG27RZBB91551012340001", "BG27RZBB91551012345670"}));
  EXPECT_EQ(ListEmployerIbans(1, 8), std::vector<std::string>{"BG18CECB97901012345671"});
  EXPECT_TRUE(ListEmployerIbans(2, 11).empty());
}

TEST(BankPeriodDates, RunFromTheNextMonthAYearAgoToDecember) {
  struct Case {
    int month;
    int year;
    std::size_t count;
    const char* firstFrom;
    const char* firstTo;
    const char* lastFrom;
  };
  // For month 1 of 2025 the ranges run monthly from February 2024 to December 2025, 11 + 12 = 23,
  // and February 2024 ends on the 29th. Month 3 gives 9 + 12 = 21, and month 12 gives 0 + 12 = 12,
  // starting in January 2025.
  const Case cases[] = {
      {1, 2025, 23, "01.02.2024", "29.02.2024", "01.12.2025"},
      {3, 2025, 21, "01.04.2024", "30.04.2024", "01.12.2025"},
      {12, 2025, 12, "01.01.2025", "31.01.2025", "01.12.2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const BankPeriodDates dates = ListBankPeriodDates(c.month, c.year);
    ASSERT_EQ(dates.from.size(), c.count);
    ASSERT_EQ(dates.to.size(), c.count);
    EXPECT_EQ(dates.from.front(), c.firstFrom);
    EXPECT_EQ(dates.to.front(), c.firstTo);
    EXPECT_EQ(dates.from.back(), c.lastFrom);
    // Every list ends with December of the given year.
    EXPECT_EQ(dates.to.back(), "31.12.2025");
  }
}

TEST(BankReasons, ReduceAsAFileCarriesThem) {
  // A text of exactly BankReasonLength characters, the 70 the case names refer to.
  const std::string seventy(BankReasonLength, 'x');
  struct Case {
    const char* name;
    std::string typed;
    std::string reduced;
  };
  // Trimming comes before the cut, so the leading blanks are dropped and then "yz" is cut off. In
  // the third case, 69 x's and two blanks collapse to 69 x's, one blank and y; the cut at 70
  // leaves a final blank, which is trimmed.
  const Case cases[] = {
      {"blanks around and inside", "  Хонорар   за    март ", "Хонорар за март"},
      {"cut to 70 after trimming", "   " + seventy + "yz", seventy},
      {"a blank at the cut goes", std::string(69, 'x') + "  y", std::string(69, 'x')},
      {"only blanks", "    ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReduceBankReason(Cp(c.typed)), Cp(c.reduced));
  }
}

TEST(BankReasons, AreKeptOneALineInTheProgramFolder) {
  // While this folder exists, the reasons file resolves inside it, as the BuildReasonsFilePath
  // check below shows.
  TestFolder folder;
  // A file that does not exist yet gives an empty list, not a failure.
  EXPECT_TRUE(LoadBankReasons().empty());
  const std::vector<std::string> reasons = {Cp("Хонорар за март"), Cp("Плащане по граждански договор")};
  ASSERT_TRUE(SaveBankReasons(reasons));
  EXPECT_EQ(BuildReasonsFilePath(), folder / "ReasonsCombo.txt");
  // Each reason is followed by CR LF, the last one too.
  EXPECT_EQ(ReadTextFile(folder / "ReasonsCombo.txt"), reasons[0] + "\r\n" + reasons[1] + "\r\n");
  EXPECT_EQ(LoadBankReasons(), reasons);
  // Loading accepts LF as well as CR LF, drops empty lines and keeps a last line that has no line
  // end.
  WriteTextFile(folder / "ReasonsCombo.txt", "first\r\n\r\nsecond\nthird");
  EXPECT_EQ(LoadBankReasons(), (std::vector<std::string>{"first", "second", "third"}));
  std::filesystem::remove(folder / "ReasonsCombo.txt");
  // A directory under the file's name makes the save fail, and SaveBankReasons reports that as
  // false.
  std::filesystem::create_directory(folder / "ReasonsCombo.txt");
  EXPECT_FALSE(SaveBankReasons(reasons)) << "a folder in place of the file";
}

}  // namespace
}  // namespace bankfile_test
