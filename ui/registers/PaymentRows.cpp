/*
 * Decides which bills the bills register lists and builds the row of each listed bill.
 * PaymentShown combines the Deleted flag, the year test of PaymentMatchesYear and an assignor test
 * read through the bill's contract. FillPaymentRow writes the bill's id in column 0 and one cell
 * per header column through PaymentCellText. The contract number, assignor and contractor cells
 * are all reached through ContractId, so they follow the contract's current data.
 */
#include "ui/registers/PaymentRows.h"

#include <string>

#include "core/RecordCurrency.h"
#include "core/TableLookups.h"
#include "ui/registers/RegisterCells.h"

namespace {

enum PaymentColumn {
  ColumnNumber = 1,
  ColumnDate,
  ColumnSum,
  ColumnContract,
  ColumnEmployer,
  ColumnContractor,
  ColumnPaid,
  ColumnPaymentDate,
  ColumnPeriodFrom,
  ColumnPeriodTo,
  ColumnInCash,
  ColumnBankFile,
  ColumnNotes,
};

constexpr int FirstBillYear = 2001;
// Because of these bounds, a bill whose bill date is unset or out of range, such as year 0, is
// listed only when no year is chosen.
constexpr int LastBillYear = 2099;

std::string ContractorNameText(uint32_t contractId) {
  std::string name;
  GetContractCitizenName(contractId, name);
  return name;
}

std::string PaymentCellText(const Payment& bill, int columnId) {
  switch (columnId) {
    case ColumnNumber: return TextCellText(bill.BillNumber);
    case ColumnDate: return DateCellText(bill.BillDate);
    // IsEuroPayment gives the currency the sum was recorded in, and DisplaySumText uses it to
    // decide whether to convert the sum.
    case ColumnSum: return DisplaySumText(bill.Sum, IsEuroPayment(bill));
    case ColumnContract: return FormatContractNumber(bill.ContractId);
    case ColumnEmployer: return EmployerNameText(GetContractEmployerId(bill.ContractId));
    // The bill has no contractor field of its own; the name comes from its contract.
    case ColumnContractor: return ContractorNameText(bill.ContractId);
    case ColumnPaid: return FlagCellText(bill.Paid);
    case ColumnPaymentDate: return DateCellText(bill.PaymentDate);
    case ColumnPeriodFrom: return DateCellText(bill.PeriodFrom);
    case ColumnPeriodTo: return DateCellText(bill.PeriodTo);
    case ColumnInCash: return FlagCellText(bill.PaidInCash);
    case ColumnBankFile: return FlagCellText(bill.IncludeInBankFile);
    case ColumnNotes: return TextCellText(bill.Notes);
    default: return {};
  }
}

}  // namespace

bool PaymentMatchesYear(const Payment& bill, int year) {
  // 0 means no year filter. It is checked first, so a bill passes whatever its date.
  if (year == 0) return true;
  const int billYear = bill.BillDate.Year;
  return billYear >= FirstBillYear && billYear <= LastBillYear && billYear == year;
}

bool PaymentShown(const Payment& bill, uint32_t employerId, int year) {
  // With an assignor chosen, a bill whose contract yields another assignor id is hidden.
  // employerId 0 skips the contract lookup entirely.
  return !bill.Deleted && PaymentMatchesYear(bill, year) &&
         (employerId == 0 || GetContractEmployerId(bill.ContractId) == employerId);
}

void FillPaymentRow(GridData& grid, int row, const Payment& bill) {
  WriteRegisterRow(grid, row, bill.Id, [&](int columnId) { return PaymentCellText(bill, columnId); });
}
