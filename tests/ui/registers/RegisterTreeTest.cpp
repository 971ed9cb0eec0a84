/*
 * Tests how BuildRegisterTree fills a QTreeWidget from the employers, contracts and bills added to
 * the fixture's tables, and how SetRegisterYear rebuilds the contract and bill levels for a new
 * working year. Describe flattens the tree into one indented line per node, so each test compares
 * the whole shape at once. The year levels hold every year from the first to the last dated
 * record, newest first, except the working year, which the register or assignor node itself
 * carries. ContractYearRange and BillYearRange give those first and last years. Records show up
 * only at the next build or rebuild.
 */
#include "ui/registers/RegisterTree.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>
#include <vector>

#include "tests/ui/registers/RegisterFixtures.h"

namespace register_test {
namespace {

// One line per node in tree order: its depth as indentation, its text, its
// data as [code assignor year] and '+' when expanded.
void Describe(const QTreeWidgetItem& node, int depth, std::vector<std::string>& lines) {
  // RegisterNodeOf gives null for an item without register data, such as a plain child item, and
  // such a line then gets no brackets.
  const RegisterNode* data = RegisterNodeOf(&node);
  std::string line = std::string(2 * depth, ' ') + node.text(0).toStdString();
  if (data)
    line += " [" + std::to_string(data->TableCode) + " " + std::to_string(data->EmployerId) + " " +
            std::to_string(data->Year) + "]";
  if (node.isExpanded()) line += " +";
  lines.push_back(line);
  // Depth first: each node comes before its children, which are indented two spaces deeper.
  for (int child = 0; child < node.childCount(); ++child) Describe(*node.child(child), depth + 1, lines);
}

std::vector<std::string> Describe(const QTreeWidget& tree) {
  std::vector<std::string> lines;
  for (int root = 0; root < tree.topLevelItemCount(); ++root) Describe(*tree.topLevelItem(root), 0, lines);
  return lines;
}

// The last five registers, which have no levels below them.
std::vector<std::string> WithPlainRegisters(std::vector<std::string> lines) {
  // These five nodes always follow the contract and bill nodes. They carry assignor 0 and year 0,
  // have no children and are not expanded.
  for (const char* line : {"Нормативно определени суми и проценти [321 0 0]", "Възложители [401 0 0]",
                           "Служебни лица [501 0 0]", "Шаблони за договори [801 0 0]", "Банки [901 0 0]"})
    lines.push_back(line);
  return lines;
}

class RegisterTree : public RegisterTables {
 protected:
  // A member, so each test builds into a fresh, empty tree.
  QTreeWidget tree;
};

// Assignor 2 is marked deleted, which leaves one assignor and so no assignor level. Contracts
// dated 2021 and 2024 give the children 2023, 2022 and 2021, because the working year 2024 is left
// out. Bills dated 2021 and 2025 give 2025, 2023, 2022 and 2021.
TEST_F(RegisterTree, OneAssignorShowsTheYearsUnderTheRegisterNodes) {
  AddEmployer(1, "Читалище Светлина");
  AddEmployer(2, "Стара фирма", true);
  AddContract(1, 1, Date(10, 3, 2021));
  AddContract(2, 1, Date(5, 6, 2024));
  AddContract(3, 2, Date(1, 1, 2019), true);  // deleted: no year 2019
  AddBill(1, 1, Date(20, 3, 2021));
  AddBill(2, 2, Date(1, 2, 2025));

  const QTreeWidgetItem* last = BuildRegisterTree(tree, 2024);

  const std::vector<std::string> expected = WithPlainRegisters({
      "Изпълнители [201 0 0]",
      "Договори [101 0 2024] +",
      "  2023 [101 0 2023]",
      "  2022 [101 0 2022]",
      "  2021 [101 0 2021]",
      "Сметки за изплатени суми [301 0 2024] +",
      "  2025 [301 0 2025]",
      "  2023 [301 0 2023]",
      "  2022 [301 0 2022]",
      "  2021 [301 0 2021]",
  });
  EXPECT_EQ(Describe(tree), expected);
  // The returned node is the last top-level one, the eighth, Банки.
  EXPECT_EQ(last, tree.topLevelItem(7));
}

// With two assignors, each gets a node carrying the working year, in the order they were added
// (Бета, then Алфа), not by id or name. Бета's contracts from 2023 and 2024 give only 2023. The
// register node itself then has no year children, so bill 3, whose contract is missing, shows its
// 2020 nowhere.
TEST_F(RegisterTree, TwoAssignorsGetALevelOfTheirOwnWithTheirOwnYears) {
  AddEmployer(2, "Бета ООД");
  AddEmployer(1, "Алфа ЕООД");
  AddContract(1, 1, Date(10, 3, 2022));
  AddContract(2, 2, Date(5, 6, 2024));
  AddContract(3, 2, Date(5, 6, 2023));
  AddBill(1, 1, Date(20, 3, 2022));
  AddBill(2, 2, Date(1, 2, 2023));
  AddBill(3, 99, Date(1, 2, 2020));  // its contract is missing: no assignor's year

  BuildRegisterTree(tree, 2024);

  const std::vector<std::string> expected = WithPlainRegisters({
      "Изпълнители [201 0 0]",
      "Договори [101 0 2024] +",
      "  Бета ООД [101 2 2024] +",
      "    2023 [101 2 2023]",
      "  Алфа ЕООД [101 1 2024] +",
      "    2022 [101 1 2022]",
      "Сметки за изплатени суми [301 0 2024] +",
      "  Бета ООД [301 2 2024] +",
      "    2023 [301 2 2023]",
      "  Алфа ЕООД [301 1 2024] +",
      "    2022 [301 1 2022]",
  });
  EXPECT_EQ(Describe(tree), expected);
}

TEST_F(RegisterTree, ANewWorkingYearRebuildsTheContractAndBillLevels) {
  AddEmployer(1, "Алфа ЕООД");
  AddContract(1, 1, Date(10, 3, 2021));
  AddContract(2, 1, Date(5, 6, 2023));
  BuildRegisterTree(tree, 2023);

  // The nodes now carry 2021, which drops out of the children: contracts from 2021 to 2023 leave
  // 2023 and 2022. With no bills, the bill node has no children.
  SetRegisterYear(tree, 2021);
  std::vector<std::string> lines = Describe(tree);
  const std::vector<std::string> afterYear = {"Договори [101 0 2021] +", "  2023 [101 0 2023]",
                                              "  2022 [101 0 2022]", "Сметки за изплатени суми [301 0 2021] +"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5), afterYear);

  // A second assignor appears with the next rebuild.
  AddEmployer(2, "Бета ООД");
  AddContract(3, 2, Date(1, 9, 2020));
  SetRegisterYear(tree, 2021);
  lines = Describe(tree);
  // Bills still have none, so both assignor nodes under the bill node are childless and not
  // expanded.
  const std::vector<std::string> afterAssignor = {
      "Договори [101 0 2021] +",         "  Алфа ЕООД [101 1 2021] +", "    2023 [101 1 2023]",
      "    2022 [101 1 2022]",           "  Бета ООД [101 2 2021] +",  "    2020 [101 2 2020]",
      "Сметки за изплатени суми [301 0 2021] +", "  Алфа ЕООД [301 1 2021]",   "  Бета ООД [301 2 2021]",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 10), afterAssignor);
}

TEST_F(RegisterTree, ARegisterMissingFromTheTreeChangesNothing) {
  AddContract(1, 0, Date(10, 3, 2021));
  QTreeWidgetItem* contracts = AddRegisterNode(tree, nullptr, "Договори", TableContracts, 0, 2024);
  AddRegisterChildren(*contracts);
  const std::vector<std::string> before = Describe(tree);

  // The tree has no bill node, so the call must leave every node as it was.
  SetRegisterNodeYear(tree, TablePayments, 2021);

  EXPECT_EQ(Describe(tree), before);
  EXPECT_EQ(RegisterNodeOf(new QTreeWidgetItem(contracts)), nullptr);
}

// Only records that are not deleted and have a real date count, so 31.2.2018 and 0.0.0 are
// skipped. Bill 4 counts for assignor 1 through its deleted contract, giving 2016 to 2022. Bill 5,
// whose contract is missing, counts only when all assignors are taken, giving 2015 to 2025. An
// assignor with no records gives 0 and 0.
TEST_F(RegisterTree, YearRangesCountValidDatesOfRecordsNotDeleted) {
  AddContract(1, 1, Date(10, 3, 2021));
  AddContract(2, 2, Date(5, 6, 2024));
  AddContract(3, 1, Date(1, 1, 2019), true);
  AddContract(4, 1, Date(31, 2, 2018));  // no such date
  AddContract(5, 1, Date(0, 0, 0));
  AddBill(1, 1, Date(20, 3, 2022));
  AddBill(2, 2, Date(1, 2, 2025));
  AddBill(3, 1, Date(1, 2, 2017), true);
  AddBill(4, 3, Date(1, 2, 2016));  // of a deleted contract of assignor 1
  AddBill(5, 9, Date(1, 2, 2015));  // of a missing contract

  struct Case {
    const char* name;
    void (*range)(uint32_t, int&, int&);
    uint32_t employerId;
    int first, last;
  };
  const Case cases[] = {
      {"contracts of all assignors", ContractYearRange, 0, 2021, 2024},
      {"contracts of assignor 1", ContractYearRange, 1, 2021, 2021},
      {"contracts of an assignor without any", ContractYearRange, 7, 0, 0},
      {"bills of all assignors", BillYearRange, 0, 2015, 2025},
      {"bills of assignor 1", BillYearRange, 1, 2016, 2022},
      {"bills of assignor 2", BillYearRange, 2, 2025, 2025},
      {"bills of an assignor without any", BillYearRange, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 shows that each range writes both values, the zeros of an empty range
    // included.
    int first = -1, last = -1;
    c.range(c.employerId, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

}  // namespace
}  // namespace register_test
