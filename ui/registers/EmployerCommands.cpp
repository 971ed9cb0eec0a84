#include "ui/registers/EmployerCommands.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <optional>

#include "core/Settings.h"
#include "core/TablesTogether.h"
#include "ui/kit/UiText.h"
#include "ui/registers/EmployerRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/registers/RegisterTree.h"

namespace {

bool IsAssignorLevelRegister(const RegisterNode* data) {
  return data && (data->TableCode == TableContracts || data->TableCode == TablePayments);
}

bool NamesEmployer(const QTreeWidgetItem* node, uint32_t employerId) {
  const RegisterNode* data = RegisterNodeOf(node);
  return IsAssignorLevelRegister(data) && data->EmployerId == employerId;
}

// The assignor's nodes directly under the contracts and bills nodes. Their
// year nodes name the assignor too, but keep their years as texts.
void RenameEmployerNodes(QTreeWidget& tree, uint32_t employerId, const QString& name) {
  for (int root = 0; root < tree.topLevelItemCount(); ++root) {
    QTreeWidgetItem* registerNode = tree.topLevelItem(root);
    if (!IsAssignorLevelRegister(RegisterNodeOf(registerNode))) continue;
    for (int child = 0; child < registerNode->childCount(); ++child)
      if (NamesEmployer(registerNode->child(child), employerId)) registerNode->child(child)->setText(0, name);
  }
}

// Every node of the contracts and bills registers that still names the
// assignor, with what lies below it.
void RemoveEmployerNodes(QTreeWidgetItem& parent, uint32_t employerId) {
  for (int child = parent.childCount() - 1; child >= 0; --child) {
    QTreeWidgetItem* node = parent.child(child);
    if (NamesEmployer(node, employerId)) {
      delete parent.takeChild(child);
    } else {
      RemoveEmployerNodes(*node, employerId);
    }
  }
}

// The assignor is in his table: his accounts join theirs, and the two files
// are stored together. False, the grid showing what is stored, when they
// could not be.
bool StoreEmployer(QWidget* owner, StringGrid& grid, const TablesBefore& before, uint32_t employerId) {
  RegisterDialogOpeners.employer.putBankAccounts(employerId);
  if (SaveTablesChecked(owner, before)) return true;
  ShowStoredRecords(grid);
  return false;
}

// The tables an assignor is stored in, in the order of their files: he
// goes in before his accounts, and out after them.
const std::vector<int> EmployerTables{TableEmployers, TableBankAccounts};
const std::vector<int> EmployerDeleteTables{TableBankAccounts, TableEmployers};

}  // namespace

void NewEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid) {
  const EmployerDialog& dialog = RegisterDialogOpeners.employer;
  Employer employer{};
  if (!dialog.Ready() || !dialog.edit(owner, employer)) return;
  const TablesBefore before(EmployerTables);
  if (!AddEmployer(employer)) return;
  const bool stored = StoreEmployer(owner, grid, before, employer.Id);
  // Stored in part, his file may keep him without his accounts: the tree
  // then names him as the grid does.
  if (!LoadedRecord<Employer>(EmployersTable, employer.Id)) return;
  SetRegisterYear(tree, ParametersCfgBlock.WorkingYear);
  if (stored) ShowNewRecordRow(grid, TableEmployers, employer, FillEmployerRow);
}

void EditSelectedEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid) {
  const EmployerDialog& dialog = RegisterDialogOpeners.employer;
  if (!dialog.Ready()) return;
  std::optional<TablesBefore> before;
  const auto edit = EditCurrentRecord<Employer>(
      owner, grid, TableEmployers, EmployersTable, CopyingTablesOnOk(dialog.edit, before, EmployerTables), FillEmployerRow);
  if (!edit) return;
  StoreEmployer(owner, grid, *before, edit->after.Id);
  // The name his file holds, also when the change was stored in part.
  const Employer* stored = LoadedRecord<Employer>(EmployersTable, edit->after.Id);
  if (stored && FieldText(edit->before.Name) != FieldText(stored->Name))
    RenameEmployerNodes(tree, stored->Id, ToQString(FieldText(stored->Name)));
}

void DeleteSelectedEmployer(QWidget* mainWindow, StringGrid& grid, QTreeWidget& tree) {
  const uint32_t id = SelectedRecordId(grid);
  if (!LoadedRecord<Employer>(EmployersTable, id) || RefuseWhileTablesNotWhole(mainWindow, {TableContracts})) return;
  if (AnyLiveContract([&](const Contract& contract) { return contract.EmployerId == id; })) {
    RefuseToDelete(mainWindow, QStringLiteral("Има един или повече договори,"),
                   QStringLiteral("сключени от избрания възложител."),
                   QStringLiteral("Възложителят не може да бъде изтрит."));
    return;
  }
  if (!AskToDelete(mainWindow, QStringLiteral("Данните за избрания възложител ще бъдат изтрити."),
                   QStringLiteral("Искате ли да продължите?")))
    return;
  const TablesBefore before(EmployerDeleteTables);
  if (!DeleteEmployer(id)) return;
  DeleteEmployerBankAccounts(id);
  DeleteShownRecordRow(grid, TableEmployers, id);
  if (!SaveTablesChecked(mainWindow, before)) {
    ShowStoredRecords(grid);
    return;
  }
  SetRegisterYear(tree, ParametersCfgBlock.WorkingYear);
  RemoveEmployerNodes(*tree.invisibleRootItem(), id);
}
