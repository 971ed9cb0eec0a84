/*
 * Adds, edits and deletes officials through the shared register helpers, saving the officials
 * table after each change the user confirms. New and Edit run the official dialog and write the
 * row before the save. Delete first makes sure the contracts file loaded whole, then asks, then
 * sets the Deleted flag on the loaded record.
 */
#include "ui/registers/OfficialCommands.h"

#include "ui/registers/OfficialRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"

namespace {

// The wording of the question depends on whether any live contract names this official; either
// way, only OK lets the delete go on.
bool AskToDeleteOfficial(QWidget* owner, uint32_t officialId) {
  if (AnyLiveContract([&](const Contract& contract) { return contract.OfficialId == officialId; }))
    return AskToDelete(owner, QStringLiteral("Лицето е подписало един или повече договори."),
                       QStringLiteral("Наистина ли искате ли да го изтриете?"));
  return AskToDelete(owner, QStringLiteral("Данните за избраното лице ще бъдат изтрити."),
                     QStringLiteral("Искате ли да продължите?"));
}

}  // namespace

void NewOfficial(QWidget* owner, StringGrid& grid) {
  Official official{};
  // When AddOfficial rejects the record, the command ends with no row and no save.
  if (!RunDialog(RegisterDialogOpeners.editOfficial, owner, official) || !AddOfficial(official)) return;
  ShowNewRecordRow(grid, TableOfficials, official, FillOfficialRow);
  SaveShownTable(owner, grid, TableOfficials);
}

void EditSelectedOfficial(QWidget* owner, StringGrid& grid) {
  if (EditCurrentRecord<Official>(owner, grid, TableOfficials, OfficialsTable, RegisterDialogOpeners.editOfficial,
                                  FillOfficialRow))
    SaveShownTable(owner, grid, TableOfficials);
}

void DeleteSelectedOfficial(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  Official* official = LoadedRecord<Official>(OfficialsTable, id);
  // The refusal comes before the question: with a partly read contracts file, the search in
  // AskToDeleteOfficial could miss a contract the official signed.
  if (!official || RefuseWhileTablesNotWhole(mainWindow, {TableContracts}) || !AskToDeleteOfficial(mainWindow, id))
    return;
  official->Deleted = 1;
  // The row goes before the save; if the save fails, SaveShownTable refills the grid from the file
  // read back.
  DeleteShownRecordRow(grid, TableOfficials, id);
  SaveShownTable(mainWindow, grid, TableOfficials);
}
