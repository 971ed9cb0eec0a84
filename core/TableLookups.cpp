/*
 * Finds records in the global tables by id through each table's id index (IndexOfId), then copies
 * them out, takes their names, or builds the contract and bill texts from them. A bank is looked
 * up in the loaded table first, then in the built-in list. Incomes, bank accounts and bill month
 * rows lead with an owner's id and are handled as runs: the run's first position comes from the
 * index, and RunEnd walks forward while the leading id still matches. Each replacement removes the
 * run, inserts the new records and sorts the table. Every removal and insertion calls
 * NoteTableChange, and nothing is saved here.
 */
#include "core/TableLookups.h"

#include <algorithm>
#include <cstring>

#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/DefaultBanks.h"
#include "core/FileUtils.h"
#include "core/TableStore.h"

namespace {

// The table's record with the id, or null.
template <class Record>
const Record* RecordById(const std::unique_ptr<StructuredArray>& table, const Record* records, uint32_t id) {
  const int32_t position = IndexOfId(table.get(), id);
  return position < 0 ? nullptr : &records[position];
}

template <class Record>
bool CopyOut(const Record* found, Record& out) {
  if (found) {
    out = *found;
  } else {
    std::memset(&out, 0, sizeof out);
  }
  return found != nullptr;
}

template <class Record>
bool CopyName(const Record* found, std::string& name) {
  name = found ? std::string(FieldText(found->Name)) : std::string();
  return found != nullptr;
}

const Contract* ContractById(uint32_t id) { return RecordById(ContractsTable, ContractsData, id); }
const Citizen* CitizenById(uint32_t id) { return RecordById(CitizensTable, CitizensData, id); }
const Employer* EmployerById(uint32_t id) { return RecordById(EmployersTable, EmployersData, id); }
const Bank* BankById(uint32_t id) { return RecordById(BanksTable, BanksData, id); }

// ---- Runs of records that lead with their owner's id

struct Run {
  // A default Run is "none"; callers test count, not first.
  int32_t first = -1;
  int32_t count = 0;
};

// One past the last record, counted from `first`, whose leading id is ownerId. Only neighbouring
// records count, so this relies on the owner's records lying together. Example: leading ids
// 3,5,5,5,7 with first 1 and owner 5 give an end of 4, a run of 3.
int32_t RunEnd(const StructuredArray& table, int32_t first, uint32_t ownerId) {
  int32_t end = first;
  while (end < table.Count() && LeadingId(RecordAt(table, end)) == ownerId) ++end;
  return end;
}

// The owner's first record comes from the table's id index (its lowest
// position with that leading id), so no lookup walks the whole table.
Run FindOwnerRun(const StructuredArray* table, uint32_t ownerId) {
  const int32_t first = IndexOfId(table, ownerId);
  if (first < 0) return {};
  return {first, RunEnd(*table, first, ownerId) - first};
}

template <class Record>
const Record* GetOwnerRun(const std::unique_ptr<StructuredArray>& table, uint32_t ownerId, int32_t& count) {
  const Run run = FindOwnerRun(table.get(), ownerId);
  count = run.count;
  // The run's records are adjacent in the array, so the pointer covers all `count` of them.
  return run.count > 0 ? reinterpret_cast<const Record*>(RecordAt(*table, run.first)) : nullptr;
}

// The whole table is scanned rather than only the run, so the owner's records are copied even
// where they are not adjacent. A missing table or a record size that differs leaves the array
// empty.
void CopyOwnerRecords(const StructuredArray* table, uint32_t ownerId, StructuredArray& array, RecordCompare compare) {
  array.Clear();
  if (!table || table->RecordSize() != array.RecordSize()) return;
  for (int32_t i = 0; i < table->Count(); ++i)
    if (LeadingId(RecordAt(*table, i)) == ownerId) array.Add(RecordAt(*table, i));
  SortRecords(array, compare);
}

void RemoveRun(StructuredArray& table, Run run) {
  // Each removal shifts the rest down, so run.first is removed count times. A count of 0 removes
  // nothing.
  for (int32_t i = 0; i < run.count; ++i) table.RemoveAt(run.first);
  NoteTableChange();
}

void InsertRecordsAt(StructuredArray& table, int32_t position, const StructuredArray& records) {
  // Position + i keeps the records in the array's order.
  for (int32_t i = 0; i < records.Count(); ++i) table.InsertAt(position + i, RecordAt(records, i));
  NoteTableChange();
}

// The owner's run is replaced where it stood (at the end when he had none).
void ReplaceOwnerRecords(StructuredArray* table, uint32_t ownerId, const StructuredArray& records,
                         RecordCompare compare) {
  if (!table || table->RecordSize() != records.RecordSize()) return;
  const Run run = FindOwnerRun(table, ownerId);
  // Without a run, the position is Count, and removing zero records there leaves the table
  // unchanged.
  const int32_t position = run.count > 0 ? run.first : table->Count();
  RemoveRun(*table, {position, run.count});
  InsertRecordsAt(*table, position, records);
  // The new records need not fit where the old run stood, so the whole table is sorted again.
  SortRecords(*table, compare);
}

// Same as FindOwnerRun, but the first row comes through FindFirstMonthBillSums, since BillId leads
// the row.
Run FindBillRows(uint32_t billId) {
  const int32_t first = FindFirstMonthBillSums(billId);
  if (first < 0) return {};
  return {first, RunEnd(*MonthBillsSumsTable, first, billId) - first};
}

}  // namespace

bool FindContract(uint32_t id, Contract& out) { return CopyOut(ContractById(id), out); }
bool FindCitizen(uint32_t id, Citizen& out) { return CopyOut(CitizenById(id), out); }
bool FindEmployer(uint32_t id, Employer& out) { return CopyOut(EmployerById(id), out); }
bool FindOfficial(uint32_t id, Official& out) { return CopyOut(RecordById(OfficialsTable, OfficialsData, id), out); }

bool GetCitizenName(uint32_t id, std::string& name) { return CopyName(CitizenById(id), name); }
bool GetEmployerName(uint32_t id, std::string& name) { return CopyName(EmployerById(id), name); }

bool GetContractCitizenName(uint32_t contractId, std::string& name) {
  const Contract* contract = ContractById(contractId);
  // A missing contract passes null, so the name is still cleared.
  return CopyName(contract ? CitizenById(contract->CitizenId) : nullptr, name);
}

uint32_t GetContractCitizenId(uint32_t contractId) {
  const Contract* contract = ContractById(contractId);
  return contract ? contract->CitizenId : 0;
}

uint32_t GetContractEmployerId(uint32_t contractId) {
  const Contract* contract = ContractById(contractId);
  return contract ? contract->EmployerId : 0;
}

const Bank* KnownBank(uint32_t bankId) {
  const Bank* bank = BankById(bankId);
  return bank ? bank : DefaultBankById(bankId);
}

std::string GetBankName(uint32_t bankId) {
  const Bank* bank = KnownBank(bankId);
  return bank ? std::string(FieldText(bank->Name)) : std::string();
}

std::string GetBankBic(uint32_t bankId) {
  const Bank* bank = KnownBank(bankId);
  return bank ? std::string(FieldText(bank->Bic)) : std::string();
}

int GetBankPaymentOrderKind(uint32_t bankId) {
  const Bank* bank = KnownBank(bankId);
  return bank ? bank->PaymentOrderKind : 0;
}

int SexFromEgn(std::string_view egn) {
  // Index 8 is the ninth character. For example, "123456784" has '4' there, which is even, so the
  // result is 2.
  if (egn.size() < 9 || egn[8] < '0' || egn[8] > '9') return 0;
  return (egn[8] - '0') % 2 == 0 ? 2 : 1;
}

bool ContractMatchesYear(const Contract& contract, int year) {
  // Year 0 accepts even a contract whose Date is invalid.
  if (year == 0) return true;
  const RecordDate& date = contract.Date;
  return IsValidDate(date.Day, date.Month, date.Year) && date.Year == year;
}

int LargestContractNumber(uint32_t employerId, int year) {
  int largest = 0;
  for (int32_t i = 0; i < ContractsCount; ++i) {
    const Contract& contract = ContractsData[i];
    // EmployerId 0 takes every assignor. Because the result starts at 0, a number that TextToInt
    // reads as negative never lowers it. Numbers "00007" and "00012" give 12.
    if (ContractMatchesYear(contract, year) && (employerId == 0 || contract.EmployerId == employerId))
      largest = std::max(largest, TextToInt(FieldText(contract.Number)));
  }
  return largest;
}

bool ContractNumberTaken(uint32_t contractId, uint32_t employerId, int year, int number) {
  // The contract's own Id is skipped, so saving a contract under its unchanged number does not
  // find itself.
  return std::any_of(ContractsData, ContractsData + ContractsCount, [&](const Contract& contract) {
    return contract.Id != contractId && contract.EmployerId == employerId && ContractMatchesYear(contract, year) &&
           TextToInt(FieldText(contract.Number)) == number;
  });
}

std::string FormatContractNumber(uint32_t contractId) {
  const Contract* contract = ContractById(contractId);
  if (!contract) return {};
  return FormatNumberAndDate(FieldText(contract->Number), contract->Date.Day, contract->Date.Month,
                             contract->Date.Year);
}

std::string FormatBillNumber(const Payment& bill) {
  return FormatNumberAndDate(FieldText(bill.BillNumber), bill.BillDate.Day, bill.BillDate.Month, bill.BillDate.Year);
}

std::string BillListText(const Payment& bill) {
  std::string name;
  GetContractCitizenName(bill.ContractId, name);
  const RecordDate& date = bill.BillDate;
  // FormatDate is used directly, so a bill without a date still shows a date text. The name stays
  // empty when GetContractCitizenName finds nothing.
  return std::string(FieldText(bill.BillNumber)) + "/" + FormatDate(date.Day, date.Month, date.Year) + "  " + name;
}

const CitizenIncome* GetCitizenIncomes(uint32_t citizenId, int32_t& count) {
  return GetOwnerRun<CitizenIncome>(CitizensIncomeTable, citizenId, count);
}

void CopyCitizenIncomes(uint32_t citizenId, StructuredArray& array) {
  CopyOwnerRecords(CitizensIncomeTable.get(), citizenId, array, CompareAs<CitizenIncome, CompareCitizenIncomes>);
}

void ReplaceCitizenIncomes(uint32_t citizenId, const StructuredArray& array) {
  ReplaceOwnerRecords(CitizensIncomeTable.get(), citizenId, array, CompareAs<CitizenIncome, CompareCitizenIncomes>);
}

const BankAccount* GetEmployerBankAccounts(uint32_t employerId, int32_t& count) {
  return GetOwnerRun<BankAccount>(BankAccountsTable, employerId, count);
}

void CopyEmployerBankAccounts(uint32_t employerId, StructuredArray& array) {
  CopyOwnerRecords(BankAccountsTable.get(), employerId, array, CompareAs<BankAccount, CompareBankAccounts>);
}

void ReplaceEmployerBankAccounts(uint32_t employerId, const StructuredArray& array) {
  ReplaceOwnerRecords(BankAccountsTable.get(), employerId, array, CompareAs<BankAccount, CompareBankAccounts>);
}

// BillId leads each row, so the id index gives the bill's lowest position.
int32_t FindFirstMonthBillSums(uint32_t billId) { return IndexOfId(MonthBillsSumsTable.get(), billId); }

const MonthBillSums* GetMonthBillSums(uint32_t billId, int32_t& count) {
  const Run run = FindBillRows(billId);
  count = run.count;
  return run.count > 0 ? &MonthBillsSumsData[run.first] : nullptr;
}

void ReplaceMonthBillSums(uint32_t billId, const StructuredArray& rows) {
  // Rows of another record size, or a missing table, change nothing.
  if (!MonthBillsSumsTable || rows.RecordSize() != int32_t(sizeof(MonthBillSums))) return;
  // The old rows go even when `rows` is empty, so an empty array removes the bill's rows.
  RemoveRun(*MonthBillsSumsTable, FindBillRows(billId));
  if (rows.Count() > 0) {
    // Behind every row that sorts after the new first row.
    const auto& first = *reinterpret_cast<const MonthBillSums*>(rows.Data());
    // The search walks back from the end past each row that sorts after the new first row.
    // Example: BillIds 1,2,4 and a new row of bill 3 stop at position 2.
    int32_t position = MonthBillsSumsCount;
    while (position > 0 && CompareMonthBillSums(MonthBillsSumsData[position - 1], first) > 0) --position;
    InsertRecordsAt(*MonthBillsSumsTable, position, rows);
    // Only the first new row was placed by order; the sort by BillId, Year, Month puts the others
    // and any stray rows in place.
    SortMonthBillSums(*MonthBillsSumsTable);
  }
}
