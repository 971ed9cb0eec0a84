/*
 * Turns an assignor record into the text of its register row. FillEmployerRow gives
 * WriteRegisterRow a callback that EmployerCellText answers for each column id.
 */
#include "ui/registers/EmployerRows.h"

#include <string>

#include "ui/registers/RegisterCells.h"

namespace {

// The values must equal the ids in EmployerColumns (1 to 11). Two ids, 3 and 11, both carry the
// caption for a town.
enum EmployerColumn {
  ColumnName = 1,
  ColumnBulstat,
  ColumnRegistrationTown,
  ColumnRegistrationAddress,
  ColumnNapOffice,
  ColumnNapIban,
  ColumnAddress,
  ColumnPostCode,
  ColumnRegion,
  ColumnMunicipality,
  ColumnTown,
};

// Every column is a plain text field. An unknown id gives an empty cell.
std::string EmployerCellText(const Employer& employer, int columnId) {
  switch (columnId) {
    case ColumnName: return TextCellText(employer.Name);
    case ColumnBulstat: return TextCellText(employer.Bulstat);
    case ColumnRegistrationTown: return TextCellText(employer.RegistrationTown);
    case ColumnRegistrationAddress: return TextCellText(employer.RegistrationAddress);
    case ColumnNapOffice: return TextCellText(employer.NapOffice);
    case ColumnNapIban: return TextCellText(employer.NapIban);
    case ColumnAddress: return TextCellText(employer.Address);
    case ColumnPostCode: return TextCellText(employer.PostCode);
    case ColumnRegion: return TextCellText(employer.Region);
    case ColumnMunicipality: return TextCellText(employer.Municipality);
    case ColumnTown: return TextCellText(employer.Town);
    default: return {};
  }
}

}  // namespace

// The record's id goes to WriteRegisterRow along with the cell callback.
void FillEmployerRow(GridData& grid, int row, const Employer& employer) {
  WriteRegisterRow(grid, row, employer.Id, [&](int columnId) { return EmployerCellText(employer, columnId); });
}
