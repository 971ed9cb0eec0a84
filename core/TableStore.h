#pragma once
// The registers at run time. Each table is a StructuredArray of its record
// type that publishes its record pointer and count into two program-wide
// variables (ContractsData and ContractsCount, ...): the rest of the program
// walks those, copies records out with the lookups (TableLookups.h), changes
// a table only through the functions here or by writing fields of a record
// in place, and then saves the table, which rewrites its whole file. No
// table is written at exit.
//
// Every table has an order, uniqueness rules and, for most, new ids (the
// highest id + 1); a line of a table file that breaks a rule is dropped
// while loading, the first of two clashing lines winning.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "core/StructuredArray.h"
#include "core/TableFileReports.h"
#include "core/TableIndex.h"

// ---- The tables and their published records

extern std::unique_ptr<StructuredArray> ContractsTable;
extern Contract* ContractsData;
extern int32_t ContractsCount;

extern std::unique_ptr<StructuredArray> CitizensTable;
extern Citizen* CitizensData;
extern int32_t CitizensCount;

extern std::unique_ptr<StructuredArray> CitizensIncomeTable;
extern CitizenIncome* CitizensIncomeData;
extern int32_t CitizensIncomeCount;

extern std::unique_ptr<StructuredArray> PaymentsTable;
extern Payment* PaymentsData;
extern int32_t PaymentsCount;

extern std::unique_ptr<StructuredArray> MonthBillsSumsTable;
extern MonthBillSums* MonthBillsSumsData;
extern int32_t MonthBillsSumsCount;

extern std::unique_ptr<StructuredArray> FixedSumsTable;
extern FixedSums* FixedSumsData;
extern int32_t FixedSumsCount;

extern std::unique_ptr<StructuredArray> EmployersTable;
extern Employer* EmployersData;
extern int32_t EmployersCount;

extern std::unique_ptr<StructuredArray> OfficialsTable;
extern Official* OfficialsData;
extern int32_t OfficialsCount;

extern std::unique_ptr<StructuredArray> TemplatesTable;
extern ContractTemplate* TemplatesData;
extern int32_t TemplatesCount;

extern std::unique_ptr<StructuredArray> BanksTable;
extern Bank* BanksData;
extern int32_t BanksCount;

extern std::unique_ptr<StructuredArray> BankAccountsTable;
extern BankAccount* BankAccountsData;
extern int32_t BankAccountsCount;

// The text of a fixed-size record field, up to its terminating zero.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  return {field, ::strnlen(field, N)};
}

// The bytes of the array's record at the position.
inline const char* RecordAt(const StructuredArray& array, int32_t position) {
  return array.Data() + std::size_t(position) * std::size_t(array.RecordSize());
}

// ---- Loading and saving by table code

// Offers one parsed record to a table: 1 when taken, 0 when refused.
using TableInsertFunction = int (*)(StructuredArray& array, const void* record);

// Applies rules that need every record of a file to the records appended
// from `first` on; returns the number of records it removed.
using TableSettleFunction = int32_t (*)(StructuredArray& array, int32_t first);

template <class Record, int (*Insert)(StructuredArray&, const Record&)>
int InsertAs(StructuredArray& array, const void* record) {
  return Insert(array, *static_cast<const Record*>(record));
}

// Reads the table file into the array (which is not cleared first): every
// line that parses is offered to `insert`, or, without one, to the table's
// own rules (order and uniqueness) for the codes of this store; the
// holiday and declaration-history tables bring their own insert, and
// `settle`, when given, runs after the last line. False when no array is
// given or the file cannot be read (or copied aside, below); true
// otherwise, also when no line was taken.
//
// What the load found is noted for the file (TableFileReports.h): a file
// that exists but cannot be read, or changes while it is read, leaves the
// table as it was, and every save to that path is refused until the file
// loads again, so that the table's empty stand-in never replaces the
// user's data; a damaged file is copied before anything can rewrite it,
// and one that cannot be copied counts as unreadable, its lines left out
// too. A missing file is simply an empty table.
bool LoadTable(int tableCode, StructuredArray* array, const std::string& path, TableInsertFunction insert = nullptr,
               TableSettleFunction settle = nullptr);
// Test seam: called in a load of a register table's file before each read
// of the file after the first (the lines counted, then parsed; a damaged
// file read again for its copy), so that a test can change the file there;
// null for nothing.
void SetBetweenLoadPassesForTests(std::function<void()> action);
// What saving an empty table leaves: no file (most tables), or a file of
// the header alone where a missing file means something else (a new
// folder's holidays are generated, its banks filled from the built-in list).
enum class EmptyTableFile { Deleted, HeaderOnly };
// Writes the whole table file atomically (header, then every record that
// gives a line, in table order); an empty table's file as `whenEmpty` says.
// False when nothing was written: no array, an empty path, another code, a
// path whose file could not be read, or a failed write (the old file then
// stays).
bool SaveTable(int tableCode, const StructuredArray* array, const std::string& path,
               EmptyTableFile whenEmpty = EmptyTableFile::Deleted);
// The path of a table code's file in the Data folder.
std::string DataTablePath(int tableCode);
// Whether a save to the path would take the place of a table's file in the
// Data folder, whether that file is there or not (NameSameEntry): a file
// the user names (a bank file, a declaration) never does, so that no
// table's records are lost to it while the windows still show them.
bool NamesTableFile(const std::string& path);
// SafeWriteUserFile for a file whose path the user names; refused (0,
// nothing written) where the path names a table's file (NamesTableFile),
// which the next start would find gone.
int SafeWriteUserNamedFile(const std::string& path, const void* buffer, int64_t length);

// ---- Per table: create or clear, free, load from the Data folder, save

void CreateContractsTable();
void FreeContractsTable();
void LoadContracts();  // then sorted, and old income codes mapped
bool SaveContracts();

void CreateCitizensTable();
void FreeCitizensTable();
void LoadCitizens();  // then sorted by name
bool SaveCitizens();

void CreateCitizensIncomeTable();
void FreeCitizensIncomeTable();
void LoadCitizenIncomes();  // then sorted
bool SaveCitizenIncomes();

void CreatePaymentsTable();
void FreePaymentsTable();
void LoadPayments();  // then sorted
bool SavePayments();

void CreateMonthBillsSumsTable();
void FreeMonthBillsSumsTable();
void LoadMonthBillSums();  // then sorted
bool SaveMonthBillSums();

void CreateFixedSumsTable();
void FreeFixedSumsTable();
void LoadFixedSums();  // then sorted
bool SaveFixedSums();

void CreateEmployersTable();
void FreeEmployersTable();
void LoadEmployers();
bool SaveEmployers();

void CreateOfficialsTable();
void FreeOfficialsTable();
void LoadOfficials();
bool SaveOfficials();

void CreateTemplatesTable();
void FreeTemplatesTable();
void LoadContractTemplates();
bool SaveContractTemplates();

void CreateBanksTable();
void FreeBanksTable();
void LoadBanks();
bool SaveBanks();
// A Data folder without Banks.ccf (a new one; not a file that could not be
// read) gets the built-in banks under their own ids, so that contractors'
// banks and assignors' accounts are chosen from one numbering. True when
// there was nothing to do or the file was written; false when the write
// failed, and the table is empty again.
bool AddDefaultBanksToNewFolder();

void CreateBankAccountsTable();
void FreeBankAccountsTable();
void LoadBankAccounts();
bool SaveBankAccounts();

// ---- By table code: the eleven register tables

// Saves the register table of the code (SaveContracts, ...); false for any
// other code and when nothing was written.
bool SaveRegisterTable(int tableCode);
// The array of the register table of the code; null for any other code
// and while the table does not exist.
StructuredArray* RegisterTableArray(int tableCode);
// Reads the register table of the code from its file again, as at start-up,
// with what is computed from it (the contracts' paid totals, the count of
// default banks): after a failed save, memory then holds what is stored.
void ReloadRegisterTable(int tableCode);

// ---- Order (comparators give -1, 0 or 1; texts compare as unsigned bytes)

using RecordCompare = int (*)(const void* a, const void* b);

template <class Record, int (*Compare)(const Record&, const Record&)>
int CompareAs(const void* a, const void* b) {
  return Compare(*static_cast<const Record*>(a), *static_cast<const Record*>(b));
}

// A stable sort: records with equal keys keep their order.
void SortRecords(StructuredArray& array, RecordCompare compare);

// A valid Date first, then by Date, then by Number.
int CompareContracts(const Contract& a, const Contract& b);
int CompareCitizenNames(const Citizen& a, const Citizen& b);
// CitizenId, then year and month.
int CompareCitizenIncomes(const CitizenIncome& a, const CitizenIncome& b);
// A valid BillDate first, then by BillDate, then by BillNumber.
int ComparePayments(const Payment& a, const Payment& b);
// BillId, then Year, then Month.
int CompareMonthBillSums(const MonthBillSums& a, const MonthBillSums& b);
int CompareFixedSums(const FixedSums& a, const FixedSums& b);
// EmployerId, BankId, then Iban.
int CompareBankAccounts(const BankAccount& a, const BankAccount& b);

// The windows sort after changing records whose keys may have moved.
void SortCitizens();
void SortPayments();
void SortFixedSums();
void SortMonthBillSums(StructuredArray& array);

// ---- Inserts: 1 when inserted, 0 when refused by the table's rules

int InsertContract(StructuredArray& array, const Contract& record);
int InsertCitizen(StructuredArray& array, const Citizen& record);
int InsertCitizenIncome(StructuredArray& array, const CitizenIncome& record);
int InsertPayment(StructuredArray& array, const Payment& record);
int InsertMonthBillSums(StructuredArray& array, const MonthBillSums& record);
int InsertFixedSums(StructuredArray& array, const FixedSums& record);
int InsertEmployer(StructuredArray& array, const Employer& record);
int InsertOfficial(StructuredArray& array, const Official& record);
int InsertContractTemplate(StructuredArray& array, const ContractTemplate& record);
int InsertBank(StructuredArray& array, const Bank& record);
int InsertBankAccount(StructuredArray& array, const BankAccount& record);

// ---- New records: the record gets the highest id of its table + 1 and is
// inserted; 1 when inserted, 0 when refused or when the table does not exist

int AddContract(Contract& record);
int AddCitizen(Citizen& record);
int AddPayment(Payment& record);
int AddEmployer(Employer& record);
int AddOfficial(Official& record);
int AddContractTemplate(ContractTemplate& record);
int AddBank(Bank& record);

// ---- Deletion (in memory: callers save the tables), and the contract's
// document file

// The path of the contract's document in Documents, by its date and number.
std::string ContractDocumentPath(const Contract& contract);
// Removes the contract; its bills stay (DeleteContractPayments) and so does
// its document until DeleteContractDocument.
int DeleteContract(uint32_t contractId);
// Deletes the document file of a contract that is gone from the table,
// unless a contract still there has a document of the same file name. Run
// it once the table file is stored, so that a contract whose delete could
// not be stored keeps its document.
void DeleteContractDocument(const Contract& removed);
bool DeleteContractPayments(uint32_t contractId);
// Only flagged as deleted while a contract, flagged or not, names it.
int DeleteCitizen(uint32_t citizenId);
int DeleteEmployer(uint32_t employerId);
int DeletePayment(uint32_t billId);
// The bill's month rows; the number removed.
int32_t DeleteMonthBillSums(uint32_t billId);
int DeleteFixedSums(int day, int month, int year);
bool DeleteEmployerBankAccounts(uint32_t employerId);

// Removes every record of the array that matches; the number removed.
template <class Record, class Predicate>
int32_t RemoveRecordsWhere(StructuredArray& array, Predicate matches) {
  int32_t removed = 0;
  for (int32_t i = array.Count() - 1; i >= 0; --i) {
    if (!matches(reinterpret_cast<const Record*>(array.Data())[i])) continue;
    array.RemoveAt(i);
    ++removed;
  }
  if (removed > 0) NoteTableChange();
  return removed;
}

// ---- All tables

// Sets the Data folder (creating it when missing), loads the eleven
// register tables and the work-day calendar, counts DefaultBanks and
// computes every contract's paid total. The holiday list and the
// declaration history have loaders of their own.
void LoadAllTables();
// Frees the eleven register tables, the calendar and the declaration
// history.
void FreeAllTables();
