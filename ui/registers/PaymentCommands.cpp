#include "ui/registers/PaymentCommands.h"

#include <algorithm>
#include <optional>

#include "core/ContractPaid.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/StatutorySums.h"
#include "core/TableLookups.h"
#include "core/TablesTogether.h"
#include "core/platform/Clock.h"
#include "ui/registers/PaymentRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/widgets/SaveFailure.h"

namespace {

RecordDate Today() {
  const platform::LocalDateTime now = platform::NowLocal();
  return {uint8_t(now.day), uint8_t(now.month), uint16_t(now.year)};
}

// The contractor's one contract that is neither deleted nor closed; 0 when
// he has none or several.
uint32_t OnlyOpenContract(uint32_t citizenId) {
  uint32_t found = 0;
  for (int32_t i = 0; i < ContractsCount; ++i) {
    const Contract& contract = ContractsData[i];
    if (contract.Deleted || contract.Closed || contract.CitizenId != citizenId) continue;
    if (found != 0) return 0;
    found = contract.Id;
  }
  return found;
}

// The contractor's flags stand in for the contract's when the bill has
// none.
void TakeContractorFlags(Payment& bill, uint32_t citizenId) {
  Citizen citizen;
  if (!FindCitizen(citizenId, citizen)) return;
  bill.PensionerNoInsurance = citizen.Pensioner;
  bill.ReducedCapacity = citizen.ReducedCapacity;
}

void SetNewBillDefaults(Payment& bill, uint32_t contractId, uint32_t citizenId) {
  const RecordDate today = Today();
  bill.ContractId = contractId;
  bill.PaymentDate = {};
  bill.HasBill = 1;
  SetNextNumber(bill.BillNumber, LargestBillNumber(contractId ? GetContractEmployerId(contractId) : 0));
  bill.BillDate = today;
  bill.InsuredElsewhere = 1;
  const std::optional<FixedSums> sums = FindFixedSumsInCurrency(today.Day, today.Month, today.Year);
  ApplyFixedSums(&bill, sums ? &*sums : nullptr);
  if (contractId == 0 && citizenId != 0) TakeContractorFlags(bill, citizenId);
  if (ContractsCfgBlock.PayInCash)
    bill.PaidInCash = 1;
  else
    bill.IncludeInBankFile = 1;
}

// The tables a bill is stored in, in the order of their files: the bill,
// then its month rows, then its contractor's incomes.
const std::vector<int> BillTables{TablePayments, TableMonthBillsSums, TableCitizensIncome};

// The bill is in its table: its month rows and its contractor's incomes
// join theirs, and the three files are stored together. False, the grid
// showing what is stored, when they could not be.
bool StoreBill(QWidget* owner, StringGrid& grid, const TablesBefore& before, const Payment& bill) {
  RegisterDialogOpeners.bill.putWorkData(bill.Id, bill.ContractId);
  if (!SaveTablesChecked(owner, before)) {
    ShowStoredRecords(grid);
    return false;
  }
  UpdateContractPaid(bill.ContractId);
  return true;
}

}  // namespace

bool NewPayment(QWidget* owner, StringGrid& grid, uint32_t contractId, uint32_t citizenId) {
  Payment bill{};
  Contract contract;
  if (FindContract(contractId, contract)) {
    bill.PeriodFrom = contract.Date;
    bill.PeriodTo = contract.ValidUntil;
    const RecordDate today = Today();
    bill.Sum = UnpaidRest(contract, IsEuroDate(today.Day, today.Month, today.Year));
  }
  return CompleteNewPayment(owner, grid, bill, contractId, citizenId);
}

bool CompleteNewPayment(QWidget* owner, StringGrid& grid, Payment& bill, uint32_t contractId, uint32_t citizenId) {
  const BillDialog& dialog = RegisterDialogOpeners.bill;
  if (!dialog.Ready()) return false;
  if (contractId == 0 && citizenId != 0) contractId = OnlyOpenContract(citizenId);
  SetNewBillDefaults(bill, contractId, citizenId);
  if (!dialog.edit(owner, bill, citizenId, contractId)) return false;
  const TablesBefore before(BillTables);
  if (!AddPayment(bill)) {
    dialog.freeWorkData();
    return false;
  }
  ShowNewRecordRow(grid, TablePayments, bill, FillPaymentRow);
  return StoreBill(owner, grid, before, bill);
}

void EditSelectedPayment(QWidget* owner, StringGrid& grid) {
  const BillDialog& dialog = RegisterDialogOpeners.bill;
  if (!dialog.Ready()) return;
  const RecordDialog<Payment> editBill = [&](QWidget* parent, Payment& bill) { return dialog.edit(parent, bill, 0, 0); };
  std::optional<TablesBefore> before;
  const auto edit = EditCurrentRecord<Payment>(owner, grid, TablePayments, PaymentsTable,
                                               CopyingTablesOnOk(editBill, before, BillTables), FillPaymentRow);
  if (!edit) {
    // A bill that went from the table while its dialog was open.
    if (before) dialog.freeWorkData();
    return;
  }
  SortPayments();
  if (!StoreBill(owner, grid, *before, edit->after)) return;
  // A bill moved to another contract no longer counts for the old one.
  if (edit->before.ContractId != edit->after.ContractId) UpdateContractPaid(edit->before.ContractId);
}

void DeleteSelectedPayment(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  const Payment* bill = LoadedRecord<Payment>(PaymentsTable, id);
  if (!bill) return;
  const uint32_t contractId = bill->ContractId;
  if (!AskToDelete(mainWindow, QStringLiteral("Данните за избраната сметка ще бъдат изтрити."),
                   QStringLiteral("Искате ли да продължите?")))
    return;
  // The bill's computed sums go with it, from their file first: a later
  // bill that gets its id must not find them as its own.
  const TablesBefore before({TableMonthBillsSums, TablePayments});
  if (!DeletePayment(id)) return;
  DeleteMonthBillSums(id);
  DeleteShownRecordRow(grid, TablePayments, id);
  if (!SaveTablesChecked(mainWindow, before)) {
    ShowStoredRecords(grid);
    return;
  }
  UpdateContractPaid(contractId);
}
