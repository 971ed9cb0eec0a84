#include "ui/registers/FixedSumsCommands.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/YearFixedSums.h"
#include "core/platform/Clock.h"
#include "ui/registers/FixedSumsRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"

namespace {

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

// The position of the record valid from the date; -1 when there is none.
int32_t FixedSumsPosition(const RecordDate& validFrom) {
  for (int32_t i = 0; i < FixedSumsCount; ++i)
    if (SameDate(FixedSumsData[i].ValidFrom, validFrom)) return i;
  return -1;
}

// The date of the current row's key; all zero when it is not a valid date.
RecordDate SelectedValidFrom(const StringGrid& grid) {
  const RecordDate date = FixedSumsKeyDate(SelectedRecordId(grid));
  return IsValid(date) ? date : RecordDate{};
}

// The table in date order, saved, and shown again (as stored) with the
// record's row current and the grid focused, unless the grid has been
// given another register meanwhile.
void ShowFixedSumsAgain(QWidget* owner, StringGrid& grid, const RecordDate& validFrom) {
  SortFixedSums();
  SaveTableChecked(owner, TableFixedSums);
  if (CurrentTableCode != TableFixedSums) return;
  FillRegisterGrid(grid, TableFixedSums, 0, 0);
  GridData& data = grid.Data();
  const GridData::CellObject key = FixedSumsRowKey(validFrom);
  for (int row = data.FixedRows(); key != 0 && row < data.RowCount(); ++row)
    if (data.Object(0, row) == key) data.SetRow(row);
  grid.setFocus();
}

// The record a new one starts from.
FixedSums ProposeNewFixedSums() {
  int year = platform::NowLocal().year + 1;
  for (int32_t i = 0; i < FixedSumsCount; ++i) {
    const RecordDate& validFrom = FixedSumsData[i].ValidFrom;
    if (CompareDates(1, 1, year, validFrom.Day, validFrom.Month, validFrom.Year) <= 0) year = validFrom.Year + 1;
  }
  FixedSums sums{};
  if (FixedSumsCount > 0) {
    sums = FixedSumsData[FixedSumsCount - 1];
    const RecordDate& copied = sums.ValidFrom;
    if (!IsEuroDate(copied.Day, copied.Month, copied.Year)) TakeFixedSumsIntoEuro(sums);
  }
  sums.ValidFrom = {1, 1, uint16_t(year)};
  return sums;
}

}  // namespace

void NewFixedSums(QWidget* owner, StringGrid& grid) {
  FixedSums sums = ProposeNewFixedSums();
  if (!RunDialog(RegisterDialogOpeners.editFixedSums, owner, sums) || !FixedSumsTable) return;
  FixedSumsTable->Add(&sums);
  ShowFixedSumsAgain(owner, grid, sums.ValidFrom);
}

void EditSelectedFixedSums(QWidget* owner, StringGrid& grid) {
  const RecordDate validFrom = SelectedValidFrom(grid);
  const int32_t position = FixedSumsPosition(validFrom);
  if (!IsValid(validFrom) || position < 0) return;
  FixedSums sums = FixedSumsData[position];
  if (!RunDialog(RegisterDialogOpeners.editFixedSums, owner, sums)) return;
  const int32_t stored = FixedSumsPosition(validFrom);
  if (stored < 0) return;
  FixedSumsData[stored] = sums;
  ShowFixedSumsAgain(owner, grid, sums.ValidFrom);
}

void DeleteSelectedFixedSums(QWidget* mainWindow, StringGrid& grid) {
  const RecordDate validFrom = SelectedValidFrom(grid);
  if (!IsValid(validFrom)) return;
  if (!AskToDelete(mainWindow, QStringLiteral("Избраният запис ще бъдат изтрит."),
                   QStringLiteral("Искате ли да продължите?")) ||
      !DeleteFixedSums(validFrom.Day, validFrom.Month, validFrom.Year) ||
      !SaveShownTable(mainWindow, grid, TableFixedSums))
    return;
  DeleteShownRecordRow(grid, TableFixedSums, FixedSumsRowKey(validFrom));
}
