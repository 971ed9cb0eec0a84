#pragma once
// The register tree of the main window: one root node per register, and
// under the contracts and bills registers the years that hold data (newest
// first) and, with two or more assignors, a level of assignors above them.
// The contracts and bills nodes (and each of their assignor nodes) stand
// for the working year themselves; their year children are the other
// years. Every node carries its RegisterNode, owned by the node and freed
// with it.

#include <QString>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

// What a node selects: the register, its assignor (0: all) and its year
// (0: no year filter).
struct RegisterNode {
  int32_t TableCode = 0;
  uint32_t EmployerId = 0;
  int16_t Year = 0;
};

// The node's data; null for a node that carries none.
const RegisterNode* RegisterNodeOf(const QTreeWidgetItem* node);

// Adds the eight register nodes for the working year; returns the last
// one.
QTreeWidgetItem* BuildRegisterTree(QTreeWidget& tree, int year);
// After a change of the working year or of the assignors: the contracts
// node, then the bills node, get the year and their children anew.
void SetRegisterYear(QTreeWidget& tree, int year);
// The first node of the register (in tree order) gets the year, and its
// descendants are built again; nothing when no node has the code.
void SetRegisterNodeYear(QTreeWidget& tree, int tableCode, int year);

// A root node (no parent) or a last child with the text and its data.
QTreeWidgetItem* AddRegisterNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text, int tableCode,
                                 uint32_t employerId, int year);
// The assignor and year levels under a contracts or bills node.
void AddRegisterChildren(QTreeWidgetItem& node);
// The year nodes of the node's register and the assignor (0: all).
void AddYearNodes(QTreeWidgetItem& node, uint32_t employerId);
// Deletes every descendant of the node with its data.
void DeleteChildNodes(QTreeWidgetItem& node);

// The first and last year of the non-deleted contracts (of the assignor,
// when not 0) with a valid date; both 0 when there is none.
void ContractYearRange(uint32_t employerId, int& firstYear, int& lastYear);
// The same over the non-deleted bills with a valid bill date; with an
// assignor, only bills whose contract exists and is the assignor's count.
void BillYearRange(uint32_t employerId, int& firstYear, int& lastYear);
