/*
 * Tests the built-in column tables of the register grids and how they become grid headers.
 * RegisterGridColumns gives a terminated table for each register grid. RegisterColumnTable also
 * gives one, but only for the registers whose layout can be changed. SetGridHeaderFromColumns
 * fills header row 0 after an optional fixed column, skips hidden entries and attaches each
 * descriptor to its header cell. HeaderColumn and IsColumnRightAligned read those attached
 * descriptors back. RestoreBuiltInColumns puts a scrambled table back into id order with every
 * column visible.
 */
#include "ui/registers/ColumnTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/FieldKinds.h"
#include "core/Records.h"
#include "tests/ui/registers/RegisterFixtures.h"

namespace register_test {
namespace {

// Collects the texts of header row 0, the fixed column included.
std::vector<std::string> HeaderTexts(const GridData& grid) {
  std::vector<std::string> texts;
  for (int column = 0; column < grid.ColCount(); ++column) texts.push_back(grid.Cell(column, 0));
  return texts;
}

TEST(ColumnTables, EveryRegisterGridHasItsTableInIdOrderAllVisible) {
  struct Case {
    int tableCode;
    int count;
    bool changeable;
    const char* firstCaption;
  };
  const Case cases[] = {
      {TableContracts, 12, true, "Номер"},  {TableCitizens, 22, true, "Трите имена"},
      {TablePayments, 13, true, "Номер"},   {TableFixedSums, 18, false, "От дата"},
      {TableEmployers, 11, true, "Име"},    {TableOfficials, 15, true, "Име"},
      {TableTemplates, 2, false, "Име"},    {TableBanks, 2, false, "Име"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tableCode);
    const ColumnDescriptor* table = RegisterGridColumns(c.tableCode);
    ASSERT_NE(table, nullptr);
    // Fixed sums, templates and banks have grid columns but no changeable table.
    EXPECT_EQ(RegisterColumnTable(c.tableCode) != nullptr, c.changeable);
    EXPECT_EQ(CountColumnDescriptors(table), c.count);
    EXPECT_EQ(table[0].Caption, Cp(c.firstCaption));
    std::set<int> ids;
    for (int entry = 0; entry < c.count; ++entry) {
      EXPECT_EQ(table[entry].Visible, 1);
      if (entry > 0) {
        // Ids must rise strictly. The set size then confirms that no id repeats.
        EXPECT_LT(table[entry - 1].Id, table[entry].Id);
      }
      ids.insert(table[entry].Id);
    }
    EXPECT_EQ(static_cast<int>(ids.size()), c.count);
  }
  // Codes without a register grid get null from both lookups.
  for (const int other : std::initializer_list<int>{0, TableCitizensIncome, TableMonthBillsSums, TableHolidays, TableBankAccounts}) {
    EXPECT_EQ(RegisterGridColumns(other), nullptr);
    EXPECT_EQ(RegisterColumnTable(other), nullptr);
  }
}

TEST(ColumnTables, HiddenColumnsAreNotInTheGrid) {
  ScopedColumnTables tables;
  ContractColumns[5].Visible = 0;  // "Сума"
  ContractColumns[11].Visible = 0;  // "Прикл."
  // The grid starts with more columns than needed and a stale fixed cell, so the test can see that
  // both are reset.
  GridData grid(30, 3, 1, 1);
  grid.SetCell(0, 0, "stale");
  grid.SetObject(0, 0, 7);

  // Twelve contract columns minus two hidden ones leave ten. With the fixed column that gives 11
  // grid columns, which the call returns.
  EXPECT_EQ(SetGridHeaderFromColumns(grid, ContractColumns, CountColumnDescriptors(ContractColumns)), 11);

  EXPECT_EQ(grid.ColCount(), 11);
  const std::vector<std::string> expected = {
      "",          Cp("Номер"),  Cp("Дата"),      Cp("Изпълнител"), Cp("Възложител"), Cp("Подписал"),
      Cp("Срок"), Cp("Вид"),    Cp("Изплатено"), Cp("Остават"),    Cp("Шаблон")};
  EXPECT_EQ(HeaderTexts(grid), expected);
  // The fixed column's header object is cleared from 7 to 0 and carries no descriptor.
  EXPECT_EQ(grid.Object(0, 0), 0);
  EXPECT_EQ(HeaderColumn(grid, 0), nullptr);
  for (int column = 1; column < grid.ColCount(); ++column)
    EXPECT_STREQ(HeaderColumn(grid, column)->Caption, grid.Cell(column, 0).c_str());
  // Ids 1 to 5 fill columns 1 to 5. Id 6 ("Сума") is hidden, so id 7 moves into column 6.
  EXPECT_EQ(HeaderColumn(grid, 6)->Id, 7);
  EXPECT_EQ(HeaderColumn(grid, 6)->Kind, FieldKind::Date);
}

TEST(ColumnTables, OnlyTheFirstCountEntriesAreShown) {
  GridData grid(1, 1, 1, 1);
  // A count of 1 shows only the first entry, "Име", after the fixed column.
  EXPECT_EQ(SetGridHeaderFromColumns(grid, BankColumns, 1), 2);
  EXPECT_EQ(HeaderTexts(grid), (std::vector<std::string>{"", Cp("Име")}));
  GridData noFixedColumn(5, 1, 0, 1);
  // With no fixed column, both bank entries start at column 0.
  EXPECT_EQ(SetGridHeaderFromColumns(noFixedColumn, BankColumns, 2), 2);
  EXPECT_EQ(HeaderTexts(noFixedColumn), (std::vector<std::string>{Cp("Име"), "BIC"}));
}

TEST(ColumnTables, RightAlignmentComesFromTheHeaderDescriptor) {
  // The 13 payment columns plus the fixed column make 14 grid columns, so column 14 is past the
  // last one.
  GridData grid(1, 2, 1, 1);
  SetGridHeaderFromColumns(grid, PaymentColumns, CountColumnDescriptors(PaymentColumns));
  struct Case {
    const char* name;
    int column;
    bool right;
  };
  const Case cases[] = {
      {"the fixed column", 0, false}, {"Номер", 1, false},  {"Сума", 3, true},
      {"Забележка", 13, false},       {"past the last", 14, false}, {"negative", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsColumnRightAligned(grid, c.column), c.right);
  }
  // A grid whose header cells carry no descriptor aligns nothing right.
  GridData plain(3, 2, 1, 1);
  EXPECT_FALSE(IsColumnRightAligned(plain, 1));
}

TEST(ColumnTables, TheBuiltInLayoutIsIdOrderAllVisible) {
  ScopedColumnTables tables;
  // Two swaps and a hidden entry scramble the employers table before it is restored.
  std::swap(EmployerColumns[0], EmployerColumns[10]);
  std::swap(EmployerColumns[3], EmployerColumns[4]);
  EmployerColumns[2].Visible = 0;

  RestoreBuiltInColumns(EmployerColumns);

  for (int entry = 0; entry < CountColumnDescriptors(EmployerColumns); ++entry) {
    EXPECT_EQ(EmployerColumns[entry].Id, entry + 1);
    EXPECT_EQ(EmployerColumns[entry].Visible, 1);
  }
  // The terminator follows the 11 entries and keeps id 0.
  EXPECT_EQ(EmployerColumns[11].Id, 0);
}

}  // namespace
}  // namespace register_test
