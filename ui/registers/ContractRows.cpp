/*
 * Turns a contract into the text of its register row and decides whether it gets a row at all.
 * FillContractRow picks the currency once per row and gives WriteRegisterRow a callback;
 * ContractCellText answers that callback for each column id.
 */
#include "ui/registers/ContractRows.h"

#include <cstdio>
#include <string>

#include "core/Dates.h"
#include "core/RecordCurrency.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "ui/registers/RegisterCells.h"

namespace {

// The values must equal the ids in ContractColumns (1 to 12), because cells are chosen by id
// rather than by position.
enum ContractColumn {
  ColumnNumber = 1,
  ColumnDate,
  ColumnContractor,
  ColumnEmployer,
  ColumnOfficial,
  ColumnSum,
  ColumnValidUntil,
  ColumnIncomeCode,
  ColumnPaid,
  ColumnRest,
  ColumnTemplate,
  ColumnClosed,
};

// An id that IndexOfId does not find (a negative position) gives an empty cell instead of an
// out-of-range read.
template <class Record>
std::string NameById(const std::unique_ptr<StructuredArray>& table, const Record* records, uint32_t id) {
  const int32_t position = IndexOfId(table.get(), id);
  return position < 0 ? std::string() : std::string(FieldText(records[position].Name));
}

// Code 0 gives an empty cell. Other codes get at least two digits: 7 becomes "07" and 307 stays
// "307". Eight chars hold any uint16_t.
std::string IncomeCodeText(uint16_t code) {
  if (code == 0) return {};
  char text[8];
  std::snprintf(text, sizeof text, "%02u", unsigned(code));
  return text;
}

std::string ContractCellText(const Contract& contract, bool euro, int columnId) {
  switch (columnId) {
    case ColumnNumber: return TextCellText(contract.Number);
    case ColumnDate: return DateCellText(contract.Date);
    case ColumnContractor: return CitizenNameText(contract.CitizenId);
    case ColumnEmployer: return EmployerNameText(contract.EmployerId);
    case ColumnOfficial: return NameById(OfficialsTable, OfficialsData, contract.OfficialId);
    case ColumnSum: return DisplaySumText(contract.Sum, euro);
    case ColumnValidUntil: return DateCellText(contract.ValidUntil);
    case ColumnIncomeCode: return IncomeCodeText(contract.IncomeCode);
    case ColumnPaid: return DisplayAmountText(contract.PaidTotal, euro);
    // The remaining amount is Sum minus PaidTotal. For example, 1000 with 400 paid shows 600.
    case ColumnRest: return DisplaySumText(contract.Sum - contract.PaidTotal, euro);
    case ColumnTemplate: return NameById(TemplatesTable, TemplatesData, contract.TemplateId);
    case ColumnClosed: return FlagCellText(contract.Closed);
    // An id not in ContractColumn, such as a column from some other table, gives an empty cell.
    default: return {};
  }
}

}  // namespace

// An employerId of 0 keeps the contracts of every assignor. Deleted contracts are never shown.
bool ContractShown(const Contract& contract, uint32_t employerId, int year) {
  return !contract.Deleted && (employerId == 0 || contract.EmployerId == employerId) &&
         ContractMatchesYear(contract, year);
}

void FillContractRow(GridData& grid, int row, const Contract& contract) {
  // The currency is decided once for the whole row, not once per cell.
  const bool euro = IsEuroContract(contract);
  WriteRegisterRow(grid, row, contract.Id,
                   [&](int columnId) { return ContractCellText(contract, euro, columnId); });
}
