// Tables that one command changes together are stored all or none: a
// contract's delete with its bills and their month rows, on small tables of
// the test's own.

#include "core/TablesTogether.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/FailingWrites.h"
#include "tests/core/StoreTestSupport.h"

namespace {

class TablesTogether : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    WriteTable(TableContracts, HeaderOf(TableContracts) +
                                   CrLfLines({"1;;00001;05.03.2026;1;1;1;100.00", "2;;00002;06.03.2026;1;1;1;50.00"}));
    WriteTable(TablePayments, HeaderOf(TablePayments) + CrLfLines({"1;;1;;60.00", "2;;1;;40.00", "3;;2;;10.00"}));
    WriteTable(TableMonthBillsSums, HeaderOf(TableMonthBillsSums) + CrLfLines({"1;;;8", "2;;;3", "3;;;1"}));
    LoadAllTables();
  }

  static std::map<int, std::string> Files() {
    std::map<int, std::string> files;
    for (const int code : {TableContracts, TablePayments, TableMonthBillsSums}) files[code] = ReadTable(code);
    return files;
  }

  // Contract 1 with its bills and their rows, from memory.
  static void DeleteContractWithItsBills() {
    DeleteContractPayments(1);
    DeleteMonthBillSums(1);
    DeleteMonthBillSums(2);
    DeleteContract(1);
  }
};

TEST_F(TablesTogether, TheChangedTablesAreStoredAndTheOthersLeftAlone) {
  const TablesBefore before({TableCitizens, TableMonthBillsSums, TablePayments, TableContracts});
  DeleteContractWithItsBills();
  // A folder in place of an unchanged table's file: a save of it would fail.
  std::filesystem::create_directory(DataTablePath(TableCitizens));
  const TablesSaved saved = before.SaveChanged();
  EXPECT_TRUE(saved.Stored());
  EXPECT_TRUE(saved.keptTables.empty());
  std::filesystem::remove(DataTablePath(TableCitizens));
  FreeAllTables();
  LoadAllTables();
  EXPECT_EQ(ContractsCount, 1);
  EXPECT_EQ(PaymentsCount, 1);
  EXPECT_EQ(MonthBillsSumsCount, 1);
}

// When a file cannot be written, those written before it get their
// records back; only a take-back that fails too leaves a change, named in
// the result. Memory holds what the files hold either way.
TEST_F(TablesTogether, AFailedFileTakesBackTheOnesWrittenBeforeIt) {
  const struct {
    const char* name;
    bool readOnlyAfter;
    std::vector<int> kept;
  } cases[] = {
      {"Contracts.ccf cannot be replaced", false, {}},
      {"the disk turns read-only at Contracts.ccf", true, {TableMonthBillsSums, TablePayments}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeAllTables();
    LoadAllTables();
    const std::map<int, std::string> stored = Files();
    ASSERT_EQ(+ContractsData[0].Id, 1u);
    const double paid = ContractsData[0].PaidTotal;
    ASSERT_GT(paid, 0);
    const TablesBefore before({TableMonthBillsSums, TablePayments, TableContracts});
    DeleteContractWithItsBills();
    std::optional<TablesSaved> saved;
    {
      const ReplaceRefused refused(DataTablePath(TableContracts), c.readOnlyAfter);
      saved = before.SaveChanged();
    }
    EXPECT_EQ(saved->failedTable, TableContracts);
    EXPECT_EQ(saved->keptTables, c.kept);
    EXPECT_EQ(ReadTable(TableContracts), stored.at(TableContracts));
    EXPECT_EQ(ReadTable(TablePayments) == stored.at(TablePayments), !c.readOnlyAfter);
    EXPECT_EQ(ReadTable(TableMonthBillsSums) == stored.at(TableMonthBillsSums), !c.readOnlyAfter);
    ASSERT_EQ(ContractsCount, 2);
    EXPECT_EQ(PaymentsCount, c.readOnlyAfter ? 1 : 3);
    EXPECT_EQ(MonthBillsSumsCount, c.readOnlyAfter ? 1 : 3);
    EXPECT_DOUBLE_EQ(ContractsData[0].PaidTotal, c.readOnlyAfter ? 0 : paid) << "computed from what is stored";
    // Put the files back for the next case.
    for (const auto& [code, text] : stored) WriteTable(code, text);
  }
}

}  // namespace
