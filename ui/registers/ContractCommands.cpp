#include "ui/registers/ContractCommands.h"

#include <algorithm>
#include <vector>

#include "core/ContractPaid.h"
#include "core/FileUtils.h"
#include "core/TableLookups.h"
#include "core/platform/Clock.h"
#include "ui/registers/ContractRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"

namespace {

constexpr uint16_t NewContractIncomeCode = 307;
constexpr uint32_t NewContractTemplateId = 1;

bool HasLiveBills(uint32_t contractId) {
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (!PaymentsData[i].Deleted && PaymentsData[i].ContractId == contractId) return true;
  return false;
}

bool AskToDeleteContract(QWidget* owner, uint32_t contractId) {
  if (HasLiveBills(contractId))
    return AskToDelete(owner, QStringLiteral("По избрания договор са извършени едно или повече"),
                       QStringLiteral("плащания. При изтриване на договора данните"),
                       QStringLiteral("за тези плащания също ще бъдат изтрити."),
                       QStringLiteral("Искате ли да продължите?"));
  return AskToDelete(owner, QStringLiteral("Данните за избрания договор ще бъдат изтрити."),
                     QStringLiteral("Искате ли да продължите?"));
}

std::vector<uint32_t> BillIdsOf(uint32_t contractId) {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (PaymentsData[i].ContractId == contractId) ids.push_back(uint32_t(PaymentsData[i].Id));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The computed sums of deleted bills go with them: a later bill that gets
// one of their ids must not find them as its own. False when they could not
// be stored.
bool DeleteMonthRowsOfBills(QWidget* owner, const std::vector<uint32_t>& sortedBillIds) {
  if (!MonthBillsSumsTable || sortedBillIds.empty()) return true;
  const auto ofDeletedBill = [&](const MonthBillSums& row) {
    return std::binary_search(sortedBillIds.begin(), sortedBillIds.end(), uint32_t(row.BillId));
  };
  return RemoveRecordsWhere<MonthBillSums>(*MonthBillsSumsTable, ofDeletedBill) == 0 ||
         SaveTableChecked(owner, TableMonthBillsSums);
}

// A contract's bills and their month rows as they were before its delete.
struct ContractBills {
  std::vector<Payment> bills;
  std::vector<MonthBillSums> monthRows;
};

ContractBills CopyBillsOf(uint32_t contractId, const std::vector<uint32_t>& sortedBillIds) {
  ContractBills copy;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (PaymentsData[i].ContractId == contractId) copy.bills.push_back(PaymentsData[i]);
  for (int32_t i = 0; i < MonthBillsSumsCount; ++i)
    if (std::binary_search(sortedBillIds.begin(), sortedBillIds.end(), uint32_t(MonthBillsSumsData[i].BillId)))
      copy.monthRows.push_back(MonthBillsSumsData[i]);
  return copy;
}

// The contract's bills and their month rows, stored; false when a save
// failed (the tables then hold what is stored).
bool DeleteBillsOfContract(QWidget* owner, uint32_t contractId, const std::vector<uint32_t>& sortedBillIds) {
  if (!DeleteContractPayments(contractId)) return true;
  return SaveTableChecked(owner, TablePayments) && DeleteMonthRowsOfBills(owner, sortedBillIds);
}

// A contract that is still stored gets its stored bills and month rows back.
void PutBillsBack(QWidget* owner, uint32_t contractId, const ContractBills& copy) {
  if (copy.bills.empty()) return;
  for (const Payment& bill : copy.bills) InsertPayment(*PaymentsTable, bill);
  for (const MonthBillSums& row : copy.monthRows) InsertMonthBillSums(*MonthBillsSumsTable, row);
  if (SaveTableChecked(owner, TablePayments) && !copy.monthRows.empty()) SaveTableChecked(owner, TableMonthBillsSums);
  UpdateContractPaid(contractId);
}

}  // namespace

void NewContract(QWidget* owner, StringGrid& grid, uint32_t employerId, uint32_t citizenId) {
  const platform::LocalDateTime today = platform::NowLocal();
  Contract contract{};
  contract.Date = {uint8_t(today.day), uint8_t(today.month), uint16_t(today.year)};
  SetNextNumber(contract.Number, LargestContractNumber(employerId, today.year));
  contract.EmployerId = employerId;
  contract.CitizenId = citizenId;
  contract.IncomeCode = NewContractIncomeCode;
  contract.TemplateId = NewContractTemplateId;
  if (!RunDialog(RegisterDialogOpeners.editContract, owner, contract) || !AddContract(contract)) return;
  if (CurrentTableCode == TableContracts) ShowNewRecordRow(grid, contract, FillContractRow);
  SaveShownTable(owner, grid, TableContracts);
}

void EditSelectedContract(QWidget* owner, StringGrid& grid) {
  if (EditCurrentRecord<Contract>(owner, grid, ContractsTable, RegisterDialogOpeners.editContract, FillContractRow))
    SaveShownTable(owner, grid, TableContracts);
}

void DeleteSelectedContract(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  const Contract* found = LoadedRecord<Contract>(ContractsTable, id);
  if (!found) return;
  const Contract removed = *found;
  if (RefuseWhileTablesNotWhole(mainWindow, {TablePayments}) || !AskToDeleteContract(mainWindow, id)) return;
  const std::vector<uint32_t> billIds = BillIdsOf(id);
  const ContractBills bills = CopyBillsOf(id, billIds);
  if (!DeleteBillsOfContract(mainWindow, id, billIds)) {
    ShowStoredRecords(grid);
    return;
  }
  if (!DeleteContract(id)) return;
  DeleteCurrentGridRow(grid.Data());
  // The document goes only with a contract that is gone from the file; a
  // contract that stays keeps its bills too.
  if (SaveTableChecked(mainWindow, TableContracts)) {
    DeleteContractDocument(removed);
    return;
  }
  PutBillsBack(mainWindow, id, bills);
  ShowStoredRecords(grid);
}
