#include "ui/registers/ContractCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/TableLookups.h"
#include "core/TablesTogether.h"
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

// The contract's bills go from memory, and with them their computed sums:
// a later bill that gets one of their ids must not find them as its own.
void RemoveBillsOfContract(uint32_t contractId, const std::vector<uint32_t>& sortedBillIds) {
  DeleteContractPayments(contractId);
  if (!MonthBillsSumsTable) return;
  RemoveRecordsWhere<MonthBillSums>(*MonthBillsSumsTable, [&](const MonthBillSums& row) {
    return std::binary_search(sortedBillIds.begin(), sortedBillIds.end(), uint32_t(row.BillId));
  });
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
  ShowNewRecordRow(grid, TableContracts, contract, FillContractRow);
  SaveShownTable(owner, grid, TableContracts);
}

// The dialog moves the document of a contract whose date or number changed
// to the new name. When the change cannot be stored, the document goes back
// to the name of the contract as it is stored: only one that the contract
// had before, so that a file another contract named is never taken.
void EditSelectedContract(QWidget* owner, StringGrid& grid) {
  const Contract* selected = LoadedRecord<Contract>(ContractsTable, SelectedRecordId(grid));
  const bool hadDocument = selected && FileExists(ContractDocumentPath(*selected));
  std::optional<TablesBefore> before;
  const auto edit = EditCurrentRecord<Contract>(
      owner, grid, TableContracts, ContractsTable,
      CopyingTablesOnOk(RegisterDialogOpeners.editContract, before, {TableContracts}), FillContractRow);
  if (!edit) return;
  const std::string moved = ContractDocumentPath(edit->after), stored = ContractDocumentPath(edit->before);
  const FileTakeBack document{moved, [&] {
                                return !hadDocument || moved == stored || FileExists(stored) || !FileExists(moved) ||
                                       MoveFileNoReplace(moved, stored) != 0;
                              }};
  if (!SaveTablesChecked(owner, *before, &document)) ShowStoredRecords(grid);
}

void DeleteSelectedContract(QWidget* mainWindow, StringGrid& grid) {
  const uint32_t id = SelectedRecordId(grid);
  const Contract* found = LoadedRecord<Contract>(ContractsTable, id);
  if (!found) return;
  const Contract removed = *found;
  if (RefuseWhileTablesNotWhole(mainWindow, {TablePayments}) || !AskToDeleteContract(mainWindow, id)) return;
  const std::vector<uint32_t> billIds = BillIdsOf(id);
  // What refers to a record goes from its file first (the month rows, then
  // the bills, then the contract), so that even a delete stored in part
  // leaves no row without its bill and no bill without its contract.
  const TablesBefore before = billIds.empty() ? TablesBefore({TableContracts})
                                              : TablesBefore({TableMonthBillsSums, TablePayments, TableContracts});
  if (!DeleteContract(id)) return;
  RemoveBillsOfContract(id, billIds);
  DeleteShownRecordRow(grid, TableContracts, id);
  if (!SaveTablesChecked(mainWindow, before)) {
    ShowStoredRecords(grid);
    return;
  }
  // The document goes only with a contract that is gone from the file.
  DeleteContractDocument(removed);
}
