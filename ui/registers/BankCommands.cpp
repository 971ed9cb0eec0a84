/*
 * Runs the new, edit and delete commands of the banks register; each one changes the loaded banks
 * table, mirrors the change in the grid row and then saves the shown table. Delete stops when
 * RefuseWhileTablesNotWhole does for the bank accounts table, so the scan of the accounts runs
 * only after that check passes.
 */
#include "ui/registers/BankCommands.h"

#include "core/platform/TextCodec.h"
#include "ui/registers/BankRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"

namespace {

// Scans the loaded bank accounts in order and returns true at the first whose BankId matches; an
// empty array gives false.
bool UsedByBankAccount(uint32_t bankId) {
  for (int32_t i = 0; i < BankAccountsCount; ++i)
    if (BankAccountsData[i].BankId == bankId) return true;
  return false;
}

}  // namespace

void NewBank(QWidget* owner, StringGrid& grid) {
  Bank bank{};
  // copy writes at most sizeof Name - 1 bytes, so the last byte keeps the zero from bank{} as a
  // terminator, and a longer encoded name is cut.
  platform::Utf8ToCp1251("НОВА БАНКА").copy(bank.Name, sizeof bank.Name - 1);
  // Nothing is shown or saved when the dialog is cancelled or AddBank fails.
  if (!RunDialog(RegisterDialogOpeners.editBank, owner, bank) || !AddBank(bank)) return;
  ShowNewRecordRow(grid, TableBanks, bank, FillBankRow);
  SaveShownTable(owner, grid, TableBanks);
}

void EditSelectedBank(QWidget* owner, StringGrid& grid) {
  if (EditCurrentRecord<Bank>(owner, grid, TableBanks, BanksTable, RegisterDialogOpeners.editBank, FillBankRow))
    SaveShownTable(owner, grid, TableBanks);
}

void DeleteSelectedBank(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  // A selection that names no loaded bank ends the command silently.
  if (!LoadedRecord<Bank>(BanksTable, id) || RefuseWhileTablesNotWhole(mainWindow, {TableBankAccounts})) return;
  if (UsedByBankAccount(id)) {
    RefuseToDelete(mainWindow, QStringLiteral("Има възложители, които използват избраната банка."),
                   QStringLiteral("Банката не може да бъде изтрита."));
    return;
  }
  if (!AskToDelete(mainWindow, QStringLiteral("Данните за избраната банка ще бъдат изтрити."),
                   QStringLiteral("Искате ли да продължите?")))
    return;
  // The grid row is deleted only after the record is removed, so a failed removal leaves grid and
  // table matching.
  if (!RemoveLoadedRecord(BanksTable, id)) return;
  DeleteShownRecordRow(grid, TableBanks, id);
  SaveShownTable(mainWindow, grid, TableBanks);
}
