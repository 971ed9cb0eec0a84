#include "ui/registers/EmployerCommands.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "core/Settings.h"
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

}  // namespace

void NewEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid) {
  const EmployerDialog& dialog = RegisterDialogOpeners.employer;
  Employer employer{};
  if (!dialog.Ready() || !dialog.edit(owner, employer) || !AddEmployer(employer) ||
      !SaveShownTable(owner, grid, TableEmployers))
    return;
  SetRegisterYear(tree, ParametersCfgBlock.WorkingYear);
  ShowNewRecordRow(grid, employer, FillEmployerRow);
  dialog.saveBankAccounts(employer.Id);
}

void EditSelectedEmployer(QWidget* owner, QTreeWidget& tree, StringGrid& grid) {
  const EmployerDialog& dialog = RegisterDialogOpeners.employer;
  if (!dialog.Ready()) return;
  const auto edit = EditCurrentRecord<Employer>(owner, grid, EmployersTable, dialog.edit, FillEmployerRow);
  if (!edit || !SaveShownTable(owner, grid, TableEmployers)) return;
  if (FieldText(edit->before.Name) != FieldText(edit->after.Name))
    RenameEmployerNodes(tree, edit->after.Id, ToQString(FieldText(edit->after.Name)));
  dialog.saveBankAccounts(edit->after.Id);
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
                   QStringLiteral("Искате ли да продължите?")) ||
      !DeleteEmployer(id) || !SaveShownTable(mainWindow, grid, TableEmployers))
    return;
  SetRegisterYear(tree, ParametersCfgBlock.WorkingYear);
  DeleteCurrentGridRow(grid.Data());
  if (DeleteEmployerBankAccounts(id)) SaveTableChecked(mainWindow, TableBankAccounts);
  RemoveEmployerNodes(*tree.invisibleRootItem(), id);
}
