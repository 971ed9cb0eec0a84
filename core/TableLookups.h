#pragma once
// Reading the tables: records copied out by id, the names and numbers that
// windows and documents show, and the runs of records that belong to one
// contractor, assignor or bill, with their replacement. Id 0 never matches;
// a missing table answers "not found".

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Records.h"
#include "core/StructuredArray.h"

// True and a copy of the record; false and an all-zero record when no
// record has the id.
bool FindContract(uint32_t id, Contract& out);
bool FindCitizen(uint32_t id, Citizen& out);
bool FindEmployer(uint32_t id, Employer& out);
bool FindOfficial(uint32_t id, Official& out);

// True and the Name; false and an empty text when not found.
bool GetCitizenName(uint32_t id, std::string& name);
bool GetEmployerName(uint32_t id, std::string& name);
// The name of the contract's contractor; false and empty when either the
// contract or the contractor is not found.
bool GetContractCitizenName(uint32_t contractId, std::string& name);
// The contract's CitizenId or EmployerId; 0 when the contract is not found.
uint32_t GetContractCitizenId(uint32_t contractId);
uint32_t GetContractEmployerId(uint32_t contractId);

// A bank by id: from Banks.ccf, else the built-in list's row (both number
// the banks alike); nullptr when neither has the id.
const Bank* KnownBank(uint32_t bankId);
// From KnownBank: the Name, the Bic (empty when not found) and the
// PaymentOrderKind (0 when not found).
std::string GetBankName(uint32_t bankId);
std::string GetBankBic(uint32_t bankId);
int GetBankPaymentOrderKind(uint32_t bankId);

// 2 when the ninth character is an even digit, 1 when an odd one, 0 when it
// is no digit or the text is shorter.
int SexFromEgn(std::string_view egn);

// True when the year is 0 or the contract's Date is a valid date of it.
bool ContractMatchesYear(const Contract& contract, int year);
// The largest number (as TextToInt reads it, at least 0) among the
// contracts of the year (0: every year), of the assignor when it is not 0,
// deleted ones included.
int LargestContractNumber(uint32_t employerId, int year);
// "%05u" of 1 + the largest number given (1 when it is 0), into a record's
// number field.
template <std::size_t N>
void SetNextNumber(char (&field)[N], int largest) {
  std::snprintf(field, N, "%05u", unsigned(largest) + 1);
}
// True when a contract other than the one with `contractId` (deleted ones
// count too) has the assignor (0 matches 0), a date in the year and a
// number that TextToInt reads as `number`.
bool ContractNumberTaken(uint32_t contractId, uint32_t employerId, int year, int number);

// The contract's number and date ("00015/02.03.2024"); empty when no
// contract has the id.
std::string FormatContractNumber(uint32_t contractId);
// The bill's BillNumber, then '/' (only after a number) and its BillDate
// when that is valid.
std::string FormatBillNumber(const Payment& bill);
// The bill as the dialogs list it: its BillNumber, '/', its BillDate as
// dd.mm.yyyy (00.00.0000 when it has none), two blanks and the name of its
// contract's contractor.
std::string BillListText(const Payment& bill);

// The contractor's monthly incomes: the run of records that starts at his
// first record (null and 0 when he has none); a copy of all his records,
// sorted; and the replacement of his run by the array's records, after
// which the table is sorted (memory only: the caller saves).
const CitizenIncome* GetCitizenIncomes(uint32_t citizenId, int32_t& count);
void CopyCitizenIncomes(uint32_t citizenId, StructuredArray& array);
void ReplaceCitizenIncomes(uint32_t citizenId, const StructuredArray& array);

// The same three for an assignor's bank accounts.
const BankAccount* GetEmployerBankAccounts(uint32_t employerId, int32_t& count);
void CopyEmployerBankAccounts(uint32_t employerId, StructuredArray& array);
void ReplaceEmployerBankAccounts(uint32_t employerId, const StructuredArray& array);

// The position of the bill's first month row (the table is in BillId
// order), found in the table's id index; -1 when the bill has none.
int32_t FindFirstMonthBillSums(uint32_t billId);
// The bill's rows (its total row and its month rows); null and 0 when none.
const MonthBillSums* GetMonthBillSums(uint32_t billId, int32_t& count);
// Puts the array's rows in place of the bill's rows and sorts the table
// (memory only: the caller saves).
void ReplaceMonthBillSums(uint32_t billId, const StructuredArray& rows);
