/*
 * Runs the contractors register's commands and the editing of a contractor's incomes. A new
 * contractor comes from the edit dialog, or from the import dialog followed by the edit dialog;
 * both paths add the record, show its row, sort the table and save. Edit and delete change the
 * loaded table, mirror the grid row and save. Incomes are copied into a working array, edited in a
 * dialog over a range of months, stamped with the contractor's id and written back in place of the
 * old ones.
 */
#include "ui/registers/CitizenCommands.h"

#include <algorithm>

#include "core/Dates.h"
#include "core/TableLookups.h"
#include "core/platform/Clock.h"
#include "ui/registers/CitizenRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"

namespace {

// Nothing is shown, sorted or saved when AddCitizen fails.
void StoreNewCitizen(QWidget* owner, StringGrid& grid, Citizen& citizen) {
  if (!AddCitizen(citizen)) return;
  ShowNewRecordRow(grid, TableCitizens, citizen, FillCitizenRow);
  SortCitizens();
  SaveShownTable(owner, grid, TableCitizens);
}

// A month as (month, year), compared by year, then month.
struct Month {
  int month;
  int year;
  // Day 1 on both sides leaves only month and year to decide; (12, 2023) is less than (1, 2024).
  bool operator<(const Month& other) const { return CompareDates(1, month, year, 1, other.month, other.year) < 0; }
};

}  // namespace

void NewCitizen(QWidget* owner, StringGrid& grid) {
  Citizen citizen{};
  if (RunDialog(RegisterDialogOpeners.editCitizen, owner, citizen)) StoreNewCitizen(owner, grid, citizen);
}

void NewCitizenFromImport(QWidget* owner, StringGrid& grid) {
  Citizen citizen{};
  citizen.QuarnLinked = 1;
  if (RunDialog(RegisterDialogOpeners.importCitizen, owner, citizen) &&
      RunDialog(RegisterDialogOpeners.editCitizen, owner, citizen))
    StoreNewCitizen(owner, grid, citizen);
}

void EditSelectedCitizen(QWidget* owner, StringGrid& grid) {
  if (EditCurrentRecord<Citizen>(owner, grid, TableCitizens, CitizensTable, RegisterDialogOpeners.editCitizen,
                                 FillCitizenRow))
    SaveShownTable(owner, grid, TableCitizens);
}

void DeleteSelectedCitizen(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  if (!LoadedRecord<Citizen>(CitizensTable, id) || RefuseWhileTablesNotWhole(mainWindow, {TableContracts})) return;
  if (AnyLiveContract([&](const Contract& contract) { return contract.CitizenId == id; })) {
    RefuseToDelete(mainWindow, QStringLiteral("Има един или повече договори,"),
                   QStringLiteral("сключени с избрания изпълнител."),
                   QStringLiteral("Изпълнителят не може да бъде изтрит."));
    return;
  }
  // The || chain short-circuits: DeleteCitizen runs only after the user agrees, and the grid and
  // file stay untouched if it fails.
  if (!AskToDelete(mainWindow, QStringLiteral("Данните за избрания изпълнител ще бъдат изтрити."),
                   QStringLiteral("Искате ли да продължите?")) ||
      !DeleteCitizen(id))
    return;
  DeleteShownRecordRow(grid, TableCitizens, id);
  SaveShownTable(mainWindow, grid, TableCitizens);
}

void EditCitizenIncomes(QWidget* owner, uint32_t citizenId) {
  StructuredArray incomes(nullptr, nullptr, sizeof(CitizenIncome));
  CopyCitizenIncomes(citizenId, incomes);
  auto* records = reinterpret_cast<CitizenIncome*>(incomes.Data());
  const platform::LocalDateTime today = platform::NowLocal();
  // In month m of year y the range starts as 1/(y-1) to m/y, before the stored incomes widen it.
  Month first{1, today.year - 1}, last{today.month, today.year};
  for (int32_t i = 0; i < incomes.Count(); ++i) {
    const Month month{records[i].Month, records[i].Year};
    // std::min and std::max use Month::operator<, so the range only grows, to cover every stored
    // income.
    first = std::min(first, month);
    last = std::max(last, month);
  }
  if (!RunDialog(RegisterDialogOpeners.editIncome, owner, citizenId, first.month, first.year, last.month, last.year,
                 incomes, false, 0u))
    return;
  // Data() is fetched again after the dialog has edited the array, rather than reusing the pointer
  // taken before it.
  records = reinterpret_cast<CitizenIncome*>(incomes.Data());
  // Every record, including any added in the dialog, gets the contractor's id before the old
  // incomes are replaced.
  for (int32_t i = 0; i < incomes.Count(); ++i) records[i].CitizenId = citizenId;
  ReplaceCitizenIncomes(citizenId, incomes);
  SaveTableChecked(owner, TableCitizensIncome);
}
