/*
 * Builds and updates the register tree beside the main grid: one top node per register, and under
 * contracts and bills, child nodes per assignor and per year. Each node is a RegisterTreeItem
 * carrying its table code, assignor id and year, which RegisterNodeOf reads back after checking
 * the item type. Year ranges come from one walk over the contracts or the bills, grouped by
 * assignor, with key 0 holding all records. The working year is stored on the node and left out of
 * its year children. SetRegisterYear rebuilds the children of the two registers that have years.
 */
#include "ui/registers/RegisterTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/Dates.h"
#include "core/Records.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "ui/kit/UiText.h"

namespace {

// A tree node that carries its RegisterNode.
class RegisterTreeItem : public QTreeWidgetItem {
 public:
  // A type of its own lets RegisterNodeOf tell these items from plain ones before the static_cast.
  static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
  explicit RegisterTreeItem(const RegisterNode& data) : QTreeWidgetItem(ItemType), node(data) {}
  RegisterNode node;
};

struct RegisterRoot {
  const char* text;
  int tableCode;
  bool withYears;  // shows the working year, with the year levels below
};

// The tree shows the roots in this order. Only the entries with years carry the working year and
// get children.
constexpr RegisterRoot RegisterRoots[] = {
    {"Изпълнители", TableCitizens, false},
    {"Договори", TableContracts, true},
    {"Сметки за изплатени суми", TablePayments, true},
    {"Нормативно определени суми и проценти", TableFixedSums, false},
    {"Възложители", TableEmployers, false},
    {"Служебни лица", TableOfficials, false},
    {"Шаблони за договори", TableTemplates, false},
    {"Банки", TableBanks, false},
};

// The smallest and largest of the years given; both 0 when none is.
class YearRange {
 public:
  void Add(int year) {
    first_ = std::min(first_, year);
    last_ = std::max(last_, year);
  }
  void Get(int& firstYear, int& lastYear) const {
    const bool none = last_ == 0;
    firstYear = none ? 0 : first_;
    lastYear = none ? 0 : last_;
  }

 private:
  // Starts above any year and at 0, so the first Add sets both; last_ still at 0 means nothing was
  // added.
  int first_ = 10000;
  int last_ = 0;
};

bool IsValidRecordDate(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// The year range of every assignor (0: of all records), each table walked
// once for all assignors.
using YearRanges = std::unordered_map<uint32_t, YearRange>;

void AddYear(YearRanges& ranges, uint32_t employerId, int year) {
  // Key 0 gathers every record's year for the case of one assignor or none. A record with assignor
  // 0 counts only there.
  ranges[0].Add(year);
  if (employerId != 0) ranges[employerId].Add(year);
}

YearRanges ContractYearRanges() {
  YearRanges ranges;
  for (int32_t i = 0; i < ContractsCount; ++i) {
    const Contract& contract = ContractsData[i];
    if (!contract.Deleted && IsValidRecordDate(contract.Date)) AddYear(ranges, contract.EmployerId, contract.Date.Year);
  }
  return ranges;
}

// A bill counts for the assignor of its contract: the first contract with
// its id, as the lookups find it, taken from a map made once for all bills.
YearRanges BillYearRanges() {
  std::unordered_map<uint32_t, uint32_t> employerOfContract;
  // The ids are copied out of the packed records: emplace and find take references.
  for (int32_t i = 0; i < ContractsCount; ++i)
    employerOfContract.emplace(uint32_t(ContractsData[i].Id), uint32_t(ContractsData[i].EmployerId));
  YearRanges ranges;
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    if (bill.Deleted || !IsValidRecordDate(bill.BillDate)) continue;
    const uint32_t contractId = bill.ContractId;
    // A bill with no contract, or with a contract id not found, counts under key 0 only.
    const auto contract = contractId != 0 ? employerOfContract.find(contractId) : employerOfContract.end();
    AddYear(ranges, contract != employerOfContract.end() ? contract->second : 0, bill.BillDate.Year);
  }
  return ranges;
}

YearRanges YearRangesOf(int tableCode) {
  if (tableCode == TableContracts) return ContractYearRanges();
  if (tableCode == TablePayments) return BillYearRanges();
  return {};
}

void GetYearRange(const YearRanges& ranges, uint32_t employerId, int& firstYear, int& lastYear) {
  // An assignor with no dated records gets an empty range, so both years come out 0.
  const auto found = ranges.find(employerId);
  (found != ranges.end() ? found->second : YearRange()).Get(firstYear, lastYear);
}

// The year nodes of the node's register for the range.
void AddYearNodesIn(QTreeWidgetItem& node, const YearRanges& ranges, uint32_t employerId) {
  const RegisterNode& data = *RegisterNodeOf(&node);
  int firstYear = 0, lastYear = 0;
  GetYearRange(ranges, employerId, firstYear, lastYear);
  // An empty range adds nothing. Years go newest first: for example, a range of 2019..2022 with
  // working year 2021 adds 2022, 2020 and 2019.
  if (firstYear == 0 || lastYear == 0 || lastYear < firstYear) return;
  for (int year = lastYear; year >= firstYear; --year)
    if (year != data.Year)
      AddRegisterNode(*node.treeWidget(), &node, QString::number(year), data.TableCode, data.EmployerId, year);
}

std::vector<const Employer*> ShownEmployers() {
  std::vector<const Employer*> employers;
  for (int32_t i = 0; i < EmployersCount; ++i)
    if (!EmployersData[i].Deleted) employers.push_back(&EmployersData[i]);
  return employers;
}

// Depth first, in tree order.
QTreeWidgetItem* FindRegisterNode(QTreeWidgetItem& node, int tableCode) {
  const RegisterNode* data = RegisterNodeOf(&node);
  // The first match in tree order wins, so a top register node is found before any child with the
  // same code.
  if (data && data->TableCode == tableCode) return &node;
  for (int child = 0; child < node.childCount(); ++child)
    if (QTreeWidgetItem* found = FindRegisterNode(*node.child(child), tableCode)) return found;
  return nullptr;
}

// Every node that has children shows them.
void ExpandAll(QTreeWidgetItem& node) {
  if (node.childCount() == 0) return;
  node.setExpanded(true);
  for (int child = 0; child < node.childCount(); ++child) ExpandAll(*node.child(child));
}

}  // namespace

const RegisterNode* RegisterNodeOf(const QTreeWidgetItem* node) {
  // Null both for a null item and for any item not made by AddRegisterNode.
  if (!node || node->type() != RegisterTreeItem::ItemType) return nullptr;
  return &static_cast<const RegisterTreeItem*>(node)->node;
}

QTreeWidgetItem* AddRegisterNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text, int tableCode,
                                 uint32_t employerId, int year) {
  // The year is narrowed to 16 bits to fit RegisterNode. Once added, the item belongs to its
  // parent or to the tree.
  auto* node = new RegisterTreeItem({tableCode, employerId, static_cast<int16_t>(year)});
  node->setText(0, text);
  if (parent)
    parent->addChild(node);
  else
    tree.addTopLevelItem(node);
  return node;
}

QTreeWidgetItem* BuildRegisterTree(QTreeWidget& tree, int year) {
  // Returns the last root added, which is the final entry of RegisterRoots.
  QTreeWidgetItem* node = nullptr;
  for (const RegisterRoot& root : RegisterRoots) {
    node = AddRegisterNode(tree, nullptr, QString::fromUtf8(root.text), root.tableCode, 0, root.withYears ? year : 0);
    if (!root.withYears) continue;
    // Only registers with years get assignor and year children, and they are expanded at once.
    AddRegisterChildren(*node);
    node->setExpanded(true);
  }
  return node;
}

void SetRegisterYear(QTreeWidget& tree, int year) {
  SetRegisterNodeYear(tree, TableContracts, year);
  SetRegisterNodeYear(tree, TablePayments, year);
}

void SetRegisterNodeYear(QTreeWidget& tree, int tableCode, int year) {
  QTreeWidgetItem* found = FindRegisterNode(*tree.invisibleRootItem(), tableCode);
  if (!found) return;
  // The cast holds because FindRegisterNode returns only items that RegisterNodeOf accepted. The
  // year is stored before the rebuild, since AddRegisterChildren reads it and skips it among the
  // year nodes.
  static_cast<RegisterTreeItem*>(found)->node.Year = static_cast<int16_t>(year);
  DeleteChildNodes(*found);
  AddRegisterChildren(*found);
}

void AddRegisterChildren(QTreeWidgetItem& node) {
  const std::vector<const Employer*> employers = ShownEmployers();
  // With one shown assignor or none, the year nodes hang straight under the register and use the
  // range under key 0 (all records).
  if (employers.size() <= 1) {
    AddYearNodes(node, 0);
    return;
  }
  const RegisterNode& data = *RegisterNodeOf(&node);
  // The table is walked once here for all assignors, not once per child.
  const YearRanges ranges = YearRangesOf(data.TableCode);
  for (const Employer* employer : employers) {
    // Each assignor child inherits the register's working year, which its own year nodes then
    // skip.
    QTreeWidgetItem* child = AddRegisterNode(*node.treeWidget(), &node, ToQString(FieldText(employer->Name)),
                                             data.TableCode, employer->Id, data.Year);
    AddYearNodesIn(*child, ranges, employer->Id);
  }
  ExpandAll(node);
}

void AddYearNodes(QTreeWidgetItem& node, uint32_t employerId) {
  AddYearNodesIn(node, YearRangesOf(RegisterNodeOf(&node)->TableCode), employerId);
}

void DeleteChildNodes(QTreeWidgetItem& node) {
  // takeChildren detaches the items first; qDeleteAll then frees them, since the parent no longer
  // owns them.
  const QList<QTreeWidgetItem*> children = node.takeChildren();
  qDeleteAll(children);
}

void ContractYearRange(uint32_t employerId, int& firstYear, int& lastYear) {
  // Walks the whole contract table even for one assignor's range.
  GetYearRange(ContractYearRanges(), employerId, firstYear, lastYear);
}

void BillYearRange(uint32_t employerId, int& firstYear, int& lastYear) {
  // Builds the contract map and walks every bill for one assignor's range.
  GetYearRange(BillYearRanges(), employerId, firstYear, lastYear);
}
