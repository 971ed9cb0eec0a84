#pragma once
// The text line in which each record is stored in its table file: one
// header line, then one line per record, fields separated by ';' (see
// LineFields.h for how each field is written and read), every line ending
// in CR LF. The order of a line's fields is not the record's order, and
// the header lines do not always name the fields that follow them: both
// are fixed by the files that exist.
//
// For every record:
// - the parser takes one line without its CR LF, zeroes the record and
//   reads it; false refuses the line (the table does not get it). Lines of
//   tables keyed by an id are refused without a ';' or with id 0, which
//   also refuses their header lines. A text field is read as it is written
//   (bytes 1..31 are blanks), so that a record read and written again gives
//   the same line. Given `cutFields`, the parser adds the number of text
//   fields that it cut because they were longer than the record holds.
// - the formatter appends the record's line with CR LF to `out` and
//   returns the bytes appended; 0, and nothing appended, when the record
//   gives no line (a zero id, an invalid key date).
// - the header writer appends the header line with CR LF and returns its
//   length.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Records.h"

bool ParseContractLine(std::string_view line, Contract& record, int* cutFields = nullptr);
std::size_t FormatContractLine(std::string& out, const Contract& record);
std::size_t WriteContractsHeader(std::string& out);

// A contractor identified by an EGN (IdentifierKind 0) takes its birth
// date and sex from the EGN, whatever the line says; an IdentifierKind
// outside 0..3 counts as 0.
bool ParseCitizenLine(std::string_view line, Citizen& record, int* cutFields = nullptr);
std::size_t FormatCitizenLine(std::string& out, const Citizen& record);
std::size_t WriteCitizensHeader(std::string& out);

bool ParseCitizenIncomeLine(std::string_view line, CitizenIncome& record, int* cutFields = nullptr);
std::size_t FormatCitizenIncomeLine(std::string& out, const CitizenIncome& record);
std::size_t WriteCitizensIncomeHeader(std::string& out);

// An unpaid bill has no payment date; a bill without HasBill has no bill
// number or bill date.
bool ParsePaymentLine(std::string_view line, Payment& record, int* cutFields = nullptr);
std::size_t FormatPaymentLine(std::string& out, const Payment& record);
std::size_t WritePaymentsHeader(std::string& out);

// The amounts are read to the cent, as the line holds them, and the totals
// (DooTotal, ContributionsTotal, EmployerDooTotal, ToReceive) are
// recomputed from their parts; Sums.BillId stays 0.
bool ParseMonthBillSumsLine(std::string_view line, MonthBillSums& record, int* cutFields = nullptr);
std::size_t FormatMonthBillSumsLine(std::string& out, const MonthBillSums& record);
std::size_t WriteMonthBillsSumsHeader(std::string& out);

// Keyed by ValidFrom: an invalid date gives no line and refuses a line.
// Percentages are written with two decimals like the amounts.
bool ParseFixedSumsLine(std::string_view line, FixedSums& record, int* cutFields = nullptr);
std::size_t FormatFixedSumsLine(std::string& out, const FixedSums& record);
std::size_t WriteFixedSumsHeader(std::string& out);

bool ParseEmployerLine(std::string_view line, Employer& record, int* cutFields = nullptr);
std::size_t FormatEmployerLine(std::string& out, const Employer& record);
std::size_t WriteEmployersHeader(std::string& out);

bool ParseBankAccountLine(std::string_view line, BankAccount& record, int* cutFields = nullptr);
std::size_t FormatBankAccountLine(std::string& out, const BankAccount& record);
std::size_t WriteBankAccountsHeader(std::string& out);

bool ParseOfficialLine(std::string_view line, Official& record, int* cutFields = nullptr);
std::size_t FormatOfficialLine(std::string& out, const Official& record);
std::size_t WriteOfficialsHeader(std::string& out);

bool ParseContractTemplateLine(std::string_view line, ContractTemplate& record, int* cutFields = nullptr);
std::size_t FormatContractTemplateLine(std::string& out, const ContractTemplate& record);
std::size_t WriteTemplatesHeader(std::string& out);

bool ParseBankLine(std::string_view line, Bank& record, int* cutFields = nullptr);
std::size_t FormatBankLine(std::string& out, const Bank& record);
std::size_t WriteBanksHeader(std::string& out);

// A holiday is refused without a valid From; a missing To is From. A
// holiday without a valid From is still written (its line starts with
// ';'), and refused when read back.
bool ParseHolidayLine(std::string_view line, Holiday& record, int* cutFields = nullptr);
std::size_t FormatHolidayLine(std::string& out, const Holiday& record);
std::size_t WriteHolidaysHeader(std::string& out);

// Also refused, and not written, when Month and Year make no valid date.
// FileDate and the file time (hour and minute) are written and kept for
// every record with a stamp (a valid FileDate), sent or not (files of older
// versions hold one only for sent records); a time without a date is not
// kept. CoveredDays, ReducedCapacity, PensionerNoInsurance and ExtraAmount1
// are not stored.
bool ParseNapRecordLine(std::string_view line, NapRecord& record, int* cutFields = nullptr);
std::size_t FormatNapRecordLine(std::string& out, const NapRecord& record);
std::size_t WriteNapHistoryHeader(std::string& out);

// DooTotal, ContributionsTotal and EmployerDooTotal from their parts, then
// ToReceive = Gross - ContributionsTotal - AdvanceTax, 0 below 0.01.
void RecomputeBillTotals(BillSums& sums);
