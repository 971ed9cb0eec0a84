/*
 * Checks how certificate candidates are chosen: the proposed certificate number, the contractors
 * and bills listed for an assignor and year, the parties preselected from whichever register row
 * is current, and the first assignor not deleted. The fixture adds contract 7 and one unnumbered
 * paid bill to the shared report world's standard bills, so every listing case sees the same data.
 * Each case table runs in a loop under a trace that names the case.
 */
#include "output/CertificateBills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportWorld.h"

namespace {

// The stored number is proposed unchanged while it fits five digits (1 to 99999). Zero and
// anything from 100000 up to UINT64_MAX fall back to 1.
TEST(CertificateNumber, TheFieldsFiveDigitsBoundTheProposal) {
  struct Case {
    uint64_t stored;
    unsigned proposed;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {12, 12}, {99999, 99999}, {100000, 1}, {1000001, 1}, {UINT64_MAX, 1}};
  for (const Case& c : cases) EXPECT_EQ(ProposeCertificateNumber(c.stored), c.proposed) << c.stored;
}

// The standard bills, and bill 7: Мария's paid bill of 2025 without a bill
// number and date, under Бета's contract 7.
class CertificateBillsTest : public ReportWorld {
 protected:
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    // Contract 7 ties contractor 2 to assignor 2, so the unnumbered bill added below lists under
    // assignor 2.
    Contract contract{};
    contract.Id = 7;
    contract.CitizenId = 2;
    contract.EmployerId = 2;
    // The insert must report 1 or the fixture stops, since later cases rely on contract 7 being
    // there.
    ASSERT_EQ(InsertContract(*ContractsTable, contract), 1);
    // An empty number, a zero date and HasBill 0 give the bill that lists as "7 /00.00.0000". Its
    // payment on 1.6.2025 makes it count for 2025.
    Payment bill = BillOf(7, 7, "", RecordDate{}, 50).PaidOn(Day(1, 6, 2025));
    bill.HasBill = 0;
    AddBill(bill, {.Gross = 50});
  }

  // Prefixes each item's text with its id and a blank, so a case checks both which records are
  // listed and how each one reads.
  static std::vector<std::string> Texts(const std::vector<CertificateListItem>& items) {
    std::vector<std::string> texts;
    for (const CertificateListItem& item : items) texts.push_back(std::to_string(item.Id) + " " + item.Text);
    return texts;
  }
};

TEST_F(CertificateBillsTest, ContractorsOfAnAssignorsPaidBillsOfTheYear) {
  struct Case {
    const char* name;
    uint32_t employer;
    int year;
    std::vector<std::string> expected;
  };
  // Year and assignor both filter. Assignor 2 lists nobody for 2026, and assignor 0 matches no
  // bill at all.
  const Case cases[] = {
      {"Алфа 2025: the deleted bill adds nobody", 1, 2025,
       {Cp("1 Иван Петров Иванов"), Cp("2 Мария Георгиева Колева")}},
      {"Бета 2025", 2, 2025, {Cp("1 Иван Петров Иванов"), Cp("2 Мария Георгиева Колева")}},
      {"Алфа 2026: Мария's bill is unpaid", 1, 2026, {Cp("1 Иван Петров Иванов")}},
      {"Бета 2026", 2, 2026, {}},
      {"no assignor", 0, 2025, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Texts(ListCertificateCitizens(c.employer, c.year)), c.expected);
  }
}

TEST_F(CertificateBillsTest, BillsOfOneContractorUnderOneAssignor) {
  struct Case {
    const char* name;
    uint32_t employer;
    uint32_t citizen;
    int year;
    std::vector<std::string> expected;
  };
  // Year 0 lists the contractor's bills of every year, so the third case gets bills 1 and 4. The
  // unnumbered bill reads with an empty number and a zero date.
  const Case cases[] = {
      {"Иван under Алфа in 2025", 1, 1, 2025, {Cp("1 00001/20.01.2025  Иван Петров Иванов")}},
      {"Иван under Бета in 2025", 2, 1, 2025, {Cp("3 00001/15.12.2025  Иван Петров Иванов")}},
      {"Иван under Алфа in every year", 1, 1, 0,
       {Cp("1 00001/20.01.2025  Иван Петров Иванов"), Cp("4 00003/10.02.2026  Иван Петров Иванов")}},
      {"a bill without number and date", 2, 2, 2025, {Cp("7 /00.00.0000  Мария Георгиева Колева")}},
      {"Мария's unpaid bill of 2026", 1, 2, 2026, {}},
      {"no contractor", 1, 0, 2025, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Texts(ListCertificateBills(c.employer, c.citizen, c.year)), c.expected);
  }
}

TEST_F(CertificateBillsTest, PartiesOfTheCurrentRow) {
  struct Case {
    const char* name;
    int tableCode;
    uint32_t row;
    int year;
    uint32_t employer;
    uint32_t citizen;
  };
  // A contract or bill row gives its own parties. A contractor or assignor row gives the other
  // party of its first bill of the year, and 0 when it has none. Any other register gives assignor
  // 1 with contractor 1 here, and row 0 gives nothing.
  const Case cases[] = {
      {"a contract gives both", TableContracts, 3, 2025, 2, 1},
      {"a contract not found gives none", TableContracts, 99, 2025, 0, 0},
      {"a bill gives its contract's", TablePayments, 2, 2025, 1, 2},
      {"a bill not found gives none", TablePayments, 99, 2025, 0, 0},
      {"a contractor: the assignor of his first bill of the year", TableCitizens, 2, 2025, 1, 2},
      {"a contractor without bills of the year", TableCitizens, 2, 2026, 0, 2},
      {"an assignor: the contractor of its first bill of the year", TableEmployers, 2, 2025, 2, 1},
      {"an assignor without bills of the year", TableEmployers, 2, 2026, 2, 0},
      {"another register: the first assignor", TableBanks, 5, 2026, 1, 1},
      {"no row", TableCitizens, 0, 2025, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CertificateParties parties = ChooseCertificateParties(c.tableCode, c.row, c.year);
    EXPECT_EQ(parties.EmployerId, c.employer);
    EXPECT_EQ(parties.CitizenId, c.citizen);
  }
}

TEST_F(CertificateBillsTest, TheFirstAssignorNotDeleted) {
  // Deleting the assignors in table order moves the answer from 1 to 2 and, once both are deleted,
  // to 0 for none.
  EXPECT_EQ(FirstActiveEmployerId(), 1u);
  EmployersData[0].Deleted = 1;
  EXPECT_EQ(FirstActiveEmployerId(), 2u);
  EmployersData[1].Deleted = 1;
  EXPECT_EQ(FirstActiveEmployerId(), 0u);
}

}  // namespace
