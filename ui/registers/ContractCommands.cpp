#include "ui/registers/ContractCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/FilesBefore.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TablesTogether.h"
#include "core/platform/Clock.h"
#include "ui/registers/ContractRows.h"
#include "ui/registers/RegisterCommands.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/registers/RegisterGrid.h"
#include "ui/widgets/SaveFailure.h"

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

// The document files that the contract dialog changed, put back for a
// contract that is not stored; when one cannot be put back, the user is
// told how to put back those left.
void PutDocumentsBack(QWidget* owner, FilesBefore& documents) {
  std::string failed;
  if (!documents.TakeBack(&failed)) ShowFilesNotPutBack(owner, failed, documents.ChangedFiles());
}

// The contracts table stored with the document files that the dialog
// changed: those stay once the table is stored, and are put back when it
// cannot be, the grid then showing what is stored.
void StoreContracts(QWidget* owner, StringGrid& grid, const TablesBefore& before, FilesBefore& documents) {
  const FileTakeBack takeBack{[&] { return documents.TakeBack(); }, [&] { return documents.ChangedFiles(); },
                              QStringLiteral("Договорът не е записан.")};
  if (!SaveTablesChecked(owner, before, &takeBack)) {
    ShowStoredRecords(grid);
    return;
  }
  documents.Keep();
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
  FilesBefore documents;
  if (!RunDialog(RegisterDialogOpeners.editContract, owner, contract, documents)) {
    PutDocumentsBack(owner, documents);
    return;
  }
  const TablesBefore before({TableContracts});
  if (!AddContract(contract)) {
    PutDocumentsBack(owner, documents);
    return;
  }
  ShowNewRecordRow(grid, TableContracts, contract, FillContractRow);
  StoreContracts(owner, grid, before, documents);
}

void EditSelectedContract(QWidget* owner, StringGrid& grid) {
  FilesBefore documents;
  const RecordDialog<Contract> dialog = [&](QWidget* parent, Contract& contract) {
    return RunDialog(RegisterDialogOpeners.editContract, parent, contract, documents);
  };
  std::optional<TablesBefore> before;
  const auto edit = EditCurrentRecord<Contract>(owner, grid, TableContracts, ContractsTable,
                                                CopyingTablesOnOk(dialog, before, {TableContracts}), FillContractRow);
  if (!edit) {
    PutDocumentsBack(owner, documents);
    return;
  }
  StoreContracts(owner, grid, *before, documents);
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
