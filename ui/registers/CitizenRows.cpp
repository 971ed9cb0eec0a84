/*
 * Turns a contractor record into the text of his register row. WriteRegisterRow gets the row, the
 * id and a callback that maps a column id to cell text; CitizenCellText maps each id to one field,
 * formatted by the shared text, date and flag helpers, with the bank shown by name. An id outside
 * the enumeration gives an empty cell.
 */
#include "ui/registers/CitizenRows.h"

#include <string>

#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/TextCodec.h"
#include "ui/registers/RegisterCells.h"

namespace {

// Ids start at 1 and follow the declaration order, so ColumnForeign is 2 and ColumnReducedCapacity
// is 22.
enum CitizenColumn {
  ColumnName = 1,
  ColumnForeign,
  ColumnPersonalNumber,
  ColumnBirthDate,
  ColumnSex,
  ColumnPhone,
  ColumnEmail,
  ColumnNotes,
  ColumnPostCode,
  ColumnRegion,
  ColumnTown,
  ColumnMunicipality,
  ColumnAddress,
  ColumnCountry,
  ColumnAddressAbroad,
  ColumnIdCardNumber,
  ColumnIdCardDate,
  ColumnIdCardIssuer,
  ColumnBank,
  ColumnIban,
  ColumnPensioner,
  ColumnReducedCapacity,
};

std::string SexText(uint8_t sex) {
  // The labels are converted to Windows-1251 once, on the first call, and reused after.
  static const std::string female = platform::Utf8ToCp1251("Жена");
  static const std::string male = platform::Utf8ToCp1251("Мъж");
  // 1 gives the female label, 2 the male one, and any other value an empty cell.
  return sex == 1 ? female : sex == 2 ? male : std::string();
}

std::string CitizenCellText(const Citizen& citizen, int columnId) {
  switch (columnId) {
    case ColumnName: return TextCellText(citizen.Name);
    // Any non-zero IdentifierKind counts as foreign.
    case ColumnForeign: return FlagCellText(citizen.IdentifierKind != 0);
    case ColumnPersonalNumber: return TextCellText(citizen.PersonalNumber);
    case ColumnBirthDate: return DateCellText(citizen.BirthDate);
    case ColumnSex: return SexText(citizen.Sex);
    case ColumnPhone: return TextCellText(citizen.Phone);
    case ColumnEmail: return TextCellText(citizen.Email);
    case ColumnNotes: return TextCellText(citizen.Notes);
    case ColumnPostCode: return TextCellText(citizen.PostCode);
    case ColumnRegion: return TextCellText(citizen.Region);
    case ColumnTown: return TextCellText(citizen.Town);
    case ColumnMunicipality: return TextCellText(citizen.Municipality);
    case ColumnAddress: return TextCellText(citizen.Address);
    case ColumnCountry: return TextCellText(citizen.Country);
    case ColumnAddressAbroad: return TextCellText(citizen.AddressAbroad);
    case ColumnIdCardNumber: return TextCellText(citizen.IdCardNumber);
    case ColumnIdCardDate: return DateCellText(citizen.IdCardDate);
    case ColumnIdCardIssuer: return TextCellText(citizen.IdCardIssuer);
    // The cell shows the name GetBankName returns for the stored id, not the id itself.
    case ColumnBank: return GetBankName(citizen.BankId);
    case ColumnIban: return TextCellText(citizen.Iban);
    case ColumnPensioner: return FlagCellText(citizen.Pensioner);
    case ColumnReducedCapacity: return FlagCellText(citizen.ReducedCapacity);
    default: return {};
  }
}

}  // namespace

void FillCitizenRow(GridData& grid, int row, const Citizen& citizen) {
  WriteRegisterRow(grid, row, citizen.Id, [&](int columnId) { return CitizenCellText(citizen, columnId); });
}
