/*
 * Builds the grid row of an official: WriteRegisterRow puts the official's id in column 0 and asks
 * OfficialCellText for every further column by the id of its header descriptor.
 */
#include "ui/registers/OfficialRows.h"

#include <string>

#include "ui/registers/RegisterCells.h"

namespace {

// The ids run on from 1 in this order and must match the ids in the header descriptors. Reordering
// the enum changes which value each column shows.
enum OfficialColumn {
  ColumnName = 1,
  ColumnEgn,
  ColumnPosition,
  ColumnEmployer,
  ColumnLeader,
  ColumnChiefAccountant,
  ColumnMakesReports,
  ColumnPaysSums,
  ColumnCarrier,
  ColumnAddress,
  ColumnMunicipality,
  ColumnRegion,
  ColumnIdCardNumber,
  ColumnIdCardDate,
  ColumnIdCardIssuer,
};

std::string OfficialCellText(const Official& official, int columnId) {
  switch (columnId) {
    case ColumnName: return TextCellText(official.Name);
    case ColumnEgn: return TextCellText(official.Egn);
    case ColumnPosition: return TextCellText(official.Position);
    // The official stores only the assignor's id, and the name is looked up each time the row is
    // written, so the row shows the assignor's name as it is at that moment.
    case ColumnEmployer: return EmployerNameText(official.EmployerId);
    case ColumnLeader: return FlagCellText(official.IsLeader);
    case ColumnChiefAccountant: return FlagCellText(official.IsChiefAccountant);
    case ColumnMakesReports: return FlagCellText(official.MakesReports);
    case ColumnPaysSums: return FlagCellText(official.PaysSums);
    case ColumnCarrier: return FlagCellText(official.IsCarrier);
    case ColumnAddress: return TextCellText(official.Address);
    case ColumnMunicipality: return TextCellText(official.Municipality);
    case ColumnRegion: return TextCellText(official.Region);
    case ColumnIdCardNumber: return TextCellText(official.IdCardNumber);
    // IdCardDate is the only date among these fields, so it is the only cell that goes through the
    // date validity check.
    case ColumnIdCardDate: return DateCellText(official.IdCardDate);
    case ColumnIdCardIssuer: return TextCellText(official.IdCardIssuer);
    default: return {};
  }
}

}  // namespace

void FillOfficialRow(GridData& grid, int row, const Official& official) {
  WriteRegisterRow(grid, row, official.Id, [&](int columnId) { return OfficialCellText(official, columnId); });
}
