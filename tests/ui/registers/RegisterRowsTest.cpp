// The rows of the eight registers on the registers fixture: which records
// each register shows for an assignor and a year, and the text of every
// column, amounts in the display currency.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/ui/registers/RegisterDataSupport.h"
#include "tests/ui/registers/RegisterFixtures.h"
#include "ui/registers/FixedSumsRows.h"

namespace {

// A column (by its id) and the text expected under it.
using Expected = std::vector<std::pair<int, const char*>>;

// Adds one check to the data fixture that compares a record's row cell by cell, so each test lists
// only the columns it cares about.
class RegisterRows : public RegisterDataTest {
 protected:
  // The trace names the record in every failure inside this call. The assertion ends only this
  // method when the record has no row (RowOf below 1), so no cell of an absent row is read. Each
  // mismatch also names its column id.
  void ExpectRow(uint32_t id, const Expected& cells) {
    SCOPED_TRACE("record " + std::to_string(id));
    ASSERT_GE(RowOf(id), 1);
    for (const auto& [columnId, text] : cells) EXPECT_EQ(Cell(id, columnId), text) << "column " << columnId;
  }
};

// Record 3 is kept in leva. Its sum of 1955.83 leva shows as 1000.00 euro. Its paid 400.00 leva
// shows as 204.52, since 400 / 1.95583 = 204.517. That leaves 1000.00 − 204.52 = 795.48.
TEST_F(RegisterRows, ContractsShowEveryColumnWithAmountsInEuro) {
  Show(TableContracts);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 1, 6, 4})) << "table order, deleted ones left out";
  // Dated 10.12.2025 in leva: 1955.83 with 400.00 paid by its bill.
  ExpectRow(3, {{1, "00099"},
                {2, "10.12.2025"},
                {3, "Иван Петров Иванов"},
                {4, "Образование ООД"},
                {5, "Петър Стоянов Петров"},
                {6, "1000.00"},
                {7, "31.01.2026"},
                {8, "302"},
                {9, "204.52"},
                {10, "795.48"},
                {11, "Авторски договор"},
                {12, "Да"}});
  // In euro: 1000.00 with 250.00 and 80.00 paid; a deleted bill of 10.00 does not count.
  ExpectRow(1, {{6, "1000.00"}, {9, "330.00"}, {10, "670.00"}, {11, "Граждански договор"}, {12, ""}});
  // Without a sum, term or signatory.
  ExpectRow(6, {{1, "00005"}, {5, ""}, {6, ""}, {7, ""}, {9, ""}, {10, ""}});
  // Column 0 holds the running number rather than a record field. Record 3 is shown first and gets
  // 1; record 4 is shown fourth of 3, 1, 6, 4 and gets 4.
  EXPECT_EQ(Cells().Cell(0, RowOf(3)), "1");
  EXPECT_EQ(Cells().Cell(0, RowOf(4)), "4") << "the running number";
}

// In leva, record 3 keeps its own 1955.83 and 400.00, leaving 1555.83. Euro record 1 is multiplied
// by 1.95583: 1000.00 becomes 1955.83 and its paid 330.00 becomes 645.42, leaving 1310.41. Bill
// 2's 250.00 euro becomes 488.96, while leva bill 1 stays 400.00.
TEST_F(RegisterRows, AmountsInLevaConvertTheEuroRecordsOnly) {
  // Set before Show, so that the rows this test reads are built with amounts in leva.
  ShowAmountsInEuro = false;
  Show(TableContracts);
  ExpectRow(3, {{6, "1955.83"}, {9, "400.00"}, {10, "1555.83"}});
  ExpectRow(1, {{6, "1955.83"}, {9, "645.42"}, {10, "1310.41"}});
  Show(TablePayments);
  ExpectRow(1, {{3, "400.00"}});
  ExpectRow(2, {{3, "488.96"}});
}

// An assignor or year of 0 means no filter. Bills follow the assignor of their contract: assignor
// 1 owns contracts 3 and 1, whose bills are 1, 2 and 4. When nothing matches, the register shows a
// single empty row, read back as id 0.
TEST_F(RegisterRows, ContractsAndBillsFollowTheAssignorAndTheYear) {
  struct Case {
    const char* name;
    int tableCode;
    uint32_t employerId;
    int year;
    std::vector<uint32_t> ids;
  };
  // Bill 4 has no bill date of its own. It therefore falls under no year filter, neither 2026 nor
  // assignor 1 in 2025.
  const Case cases[] = {
      {"contracts of every assignor and year", TableContracts, 0, 0, {3, 1, 6, 4}},
      {"contracts of assignor 1", TableContracts, 1, 0, {3, 1}},
      {"contracts of 2026", TableContracts, 0, 2026, {1, 6, 4}},
      {"contracts of assignor 1 in 2025", TableContracts, 1, 2025, {3}},
      {"only a deleted contract: the empty row", TableContracts, 0, 2024, {0}},
      {"an assignor with a deleted contract only", TableContracts, 4, 0, {0}},
      {"bills of every assignor and year", TablePayments, 0, 0, {1, 2, 3, 4}},
      {"bills of assignor 1's contracts", TablePayments, 1, 0, {1, 2, 4}},
      {"bills of assignor 2's contracts", TablePayments, 2, 0, {3}},
      {"bills dated 2026 (one has no bill date)", TablePayments, 0, 2026, {2, 3}},
      {"bills of assignor 1 in 2025", TablePayments, 1, 2025, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case shows the table anew, so no filter carries over from the case before it.
    Show(c.tableCode, c.employerId, c.year);
    EXPECT_EQ(ShownIds(), c.ids);
  }
}

TEST_F(RegisterRows, BillsShowEveryColumn) {
  Show(TablePayments);
  // Column 4 joins the contract's number and date with a slash. Column 3 shows this bill's 400.00
  // leva as the same 204.52 euro that contract 3 counts as paid.
  ExpectRow(1, {{1, "00001"},
                {2, "20.12.2025"},
                {3, "204.52"},
                {4, "00099/10.12.2025"},
                {5, "Образование ООД"},
                {6, "Иван Петров Иванов"},
                {7, "Да"},
                {8, "22.12.2025"},
                {9, "10.12.2025"},
                {10, "19.12.2025"},
                {11, ""},
                {12, "Да"},
                {13, "Хонорар за декември"}});
  ExpectRow(2, {{3, "250.00"}, {4, "00007/15.01.2026"}, {11, "Да"}, {12, ""}, {13, ""}});
  // Bill 4 has no number and no date, so columns 1 and 2 are empty.
  ExpectRow(4, {{1, ""}, {2, ""}, {3, "80.00"}, {7, ""}, {8, ""}});
}

TEST_F(RegisterRows, ContractorsShowEveryColumn) {
  Show(TableCitizens);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{3, 5, 1, 2})) << "name order, the deleted one left out";
  // Yes/no fields show "Да" when set and an empty text otherwise, as columns 2, 21 and 22 of the
  // three records show.
  ExpectRow(1, {{1, "Иван Петров Иванов"},
                {2, ""},
                {3, "5503051246"},
                {4, "05.03.1955"},
                {5, "Мъж"},
                {6, "0888123456"},
                {7, "ivan@example.bg"},
                {8, "Пенсионер"},
                {9, "1000"},
                {10, "София-град"},
                {11, "София"},
                {12, "Столична"},
                {13, "ул. Раковски 20"},
                {14, ""},
                {15, ""},
                {16, "645123987"},
                {17, "10.05.2020"},
                {18, "МВР София"},
                {19, "БАНКА ДСК"},
                {20, "BG80BNBG96611020345678"},
                {21, "Да"},
                {22, ""}});
  ExpectRow(3, {{2, "Да"}, {4, "12.08.1980"}, {5, ""}, {14, "Великобритания"}, {15, "10 Downing Street, London"}});
  ExpectRow(2, {{5, "Жена"}, {19, "ОБЕДИНЕНА БЪЛГАРСКА БАНКА"}, {21, ""}, {22, "Да"}});
}

TEST_F(RegisterRows, StatutorySumsAreKeyedByTheirDate) {
  Show(TableFixedSums);
  // A key packs a date as (year − 2000) × 512 + month × 32 + day, so 1.1.2026 gives 26 × 512 + 32
  // + 1 = 13345. A day stays below 32 and month × 32 + day stays below 512, so a later date always
  // has a larger key.
  const uint32_t key2025 = 25 * 512 + 1 * 32 + 1, key2026 = 26 * 512 + 1 * 32 + 1;
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{key2025, key2026}));
  // Percentages show three decimals and amounts two. Columns 6 and 16 to 19 are not checked.
  ExpectRow(key2026, {{1, "01.01.2026"}, {2, "25.000"}, {3, "10.000"}, {4, "40.000"},   {5, ""},
                      {7, "10.000"},     {8, "620.20"}, {9, "620.20"}, {10, "2111.64"}, {11, "337.45"},
                      {12, "10.520"},    {13, "8.380"}, {14, "8.220"}, {15, "6.580"},   {20, "2.800"},
                      {21, "2.200"},     {22, "4.800"}, {23, "3.200"}});
  ExpectRow(key2025, {{8, "1077.00"}, {10, "4130.00"}});
}

TEST(FixedSumsKeys, ADateAndItsKeyGoBothWays) {
  const RecordDate newYear2026{1, 1, 2026};
  EXPECT_EQ(FixedSumsRowKey(newYear2026), 26u * 512 + 1 * 32 + 1);
  const RecordDate back = FixedSumsKeyDate(26 * 512 + 1 * 32 + 1);
  EXPECT_EQ(back.Day, 1);
  EXPECT_EQ(back.Month, 1);
  EXPECT_EQ(back.Year, 2026);
  // 31.12.2099 gives 99 × 512 + 12 × 32 + 31 = 51103, which still decodes to the same day, month
  // and year.
  const RecordDate lastOf2099{31, 12, 2099};
  const RecordDate again = FixedSumsKeyDate(FixedSumsRowKey(lastOf2099));
  EXPECT_EQ(std::make_tuple(again.Day, again.Month, again.Year), std::make_tuple(31, 12, 2099));
  // A year before 2000 would need a negative offset, so the key is 0 instead.
  EXPECT_EQ(FixedSumsRowKey({31, 12, 1999}), 0u) << "no key before 2000";
}

TEST_F(RegisterRows, AssignorsOfficialsTemplatesAndBanks) {
  Show(TableEmployers);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4, 5}));
  ExpectRow(1, {{1, "Образование ООД"},
                {2, "123456789"},
                {3, "София"},
                {4, "ул. Шипка 5"},
                {5, "ТД на НАП София"},
                {6, "BG18RZBB91550123456789"},
                {7, "бул. Витоша 10"},
                {8, "1504"},
                {9, "София-град"},
                {10, "Столична"}});
  ExpectRow(2, {{3, ""}, {11, "Пловдив"}});

  Show(TableOfficials);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2}));
  ExpectRow(1, {{1, "Петър Стоянов Петров"},
                {2, "7503051234"},
                {3, "Управител"},
                {4, "Образование ООД"},
                {5, "Да"},
                {6, ""},
                {7, ""},
                {8, ""},
                {9, "Да"},
                {10, "ул. Раковска 10"},
                {11, "Столична"},
                {12, "София-град"},
                {13, "645000111"},
                {14, "01.06.2019"},
                {15, "МВР София"}});
  ExpectRow(2, {{4, ""}, {5, ""}, {6, "Да"}, {7, "Да"}, {8, "Да"}, {9, ""}});

  Show(TableTemplates);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{1, 2, 4}));
  ExpectRow(4, {{1, "Рамков договор"}, {2, "Ramkov"}});

  Show(TableBanks);
  // Bank 4 is shown before bank 7 because the order follows the names, not the ids.
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{4, 7})) << "name order";
  ExpectRow(7, {{1, "ОБЕДИНЕНА БЪЛГАРСКА БАНКА"}, {2, "UBBSBGSF"}});
}

TEST_F(RegisterRows, AHiddenOrMovedColumnLeavesTheOthersTheirTexts) {
  register_test::ScopedColumnTables keep;
  // Index 5 holds column id 6, the amount. Hiding it leaves the other ids where they are.
  ContractColumns[5].Visible = 0;  // "Сума"
  // The entries of ids 1 and 7 trade places. Texts follow the column ids, not their positions, so
  // the term with id 7 is shown at view column 1, just after the running number.
  std::swap(ContractColumns[0], ContractColumns[6]);
  Show(TableContracts);
  EXPECT_EQ(ColumnOf(6), -1);
  EXPECT_EQ(ColumnOf(7), 1) << "the term comes first";
  ExpectRow(3, {{7, "31.01.2026"}, {1, "00099"}, {9, "204.52"}});
}

}  // namespace
