#pragma once
// The lines of the bank payment files, in the layout of the assignor's bank.
//
// Most layouts are fixed-width: a field of width w holds the first w bytes
// of its Windows-1251 text and blanks after it, so a Cyrillic name takes as
// many positions as it has letters. Texts go out as AgencyFileChar gives
// them, whatever the records hold. The generic and budget layouts follow
// every field with ';'; the others have no separators. Amounts have two
// decimals and a point, whatever the C library's locale. Every line ends in
// CR LF.
//
// A formatter puts its line into `line` (replacing what was there) and
// returns its length in bytes; 0 and an empty `line` mean that the bill
// gives no line. The contractor is looked up in the loaded tables, with the
// BIC and name of his bank from Banks.ccf; a payment-line formatter gives no
// line when the contractor is not found, nor (bank 3's excepted) for an
// amount below 0.01.
//
// The currency code follows the payment date: "EUR" from 01.01.2026 on,
// "BGN" before, as the amounts themselves do.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Records.h"

// The banks whose files have a layout of their own (the ids of DefaultBanks).
constexpr uint32_t MunicipalBankId = 1;           // generic or budget layout
constexpr uint32_t UnitedBulgarianBankId = 2;     // header and lines of its own
constexpr uint32_t UniCreditBulbankId = 3;        // lines and a closing line
constexpr uint32_t CentralCooperativeBankId = 8;  // off-line or on-line file

enum class BankLayout { Generic, Budget, Bank2, Bank3, Bank8Offline, Bank8Online };

// The layout of a bank's file. Bank 1 uses the budget layout while the
// Banks.ccf record with id 1 asks for budget payment orders; `online` is the
// file kind "За on-line банкиране", which only bank 8 offers.
BankLayout ChooseBankLayout(uint32_t bankId, bool online);

// "EUR" for amounts in euro, else "BGN".
std::string_view BankCurrencyCode(bool euro);

// Writes the text into `width` positions from `position` (the line grows
// with blanks as needed): its first `width` bytes, each as AgencyFileChar
// gives it, then blanks. Returns position + width.
std::size_t PutFixedField(std::string& line, std::size_t position, std::string_view text, std::size_t width);

// ---- Generic and budget layouts (bank 1 and every bank without a layout)

std::size_t FormatBankPaymentLine(std::string& line, uint32_t employerId, uint32_t contractorId, double amount,
                                  std::string_view reason, bool budget);
std::size_t FormatBankBudgetLine(std::string& line, uint32_t employerId, uint32_t contractorId, double amount,
                                 std::string_view reason);
// The payment date (day, month, year) is the header's date and chooses its
// currency.
std::size_t FormatBankHeaderLine(std::string& line, double total, int count, int day, int month, int year,
                                 std::string_view payerBic, std::string_view payerIban, std::string_view payerName,
                                 bool budget);
std::size_t FormatBankBudgetHeaderLine(std::string& line, double total, int count, int day, int month, int year,
                                       std::string_view payerBic, std::string_view payerIban,
                                       std::string_view payerName);

// ---- Bank 2: the header carries today's date

std::size_t FormatBank2HeaderLine(std::string& line, double total, int count, std::string_view payerIban);
std::size_t FormatBank2PaymentLine(std::string& line, uint32_t contractorId, double amount, std::string_view reason);

// ---- Bank 3: any amount is written, 0.00 included; the closing line ends
// the file with the total

std::size_t FormatBank3PaymentLine(std::string& line, uint32_t contractorId, double amount, bool euro);
std::size_t FormatBank3TrailerLine(std::string& line, double total, int day, int month, int year,
                                   std::string_view payerIban);

// ---- Bank 8: the off-line file with its header, the on-line file of
// ';'-separated values

std::size_t FormatBank8OfflineHeader(std::string& line, double total, int count, int day, int month, int year,
                                     std::string_view payerIban, std::string_view payerName);
// The period is the bill's PeriodFrom and PeriodTo.
std::size_t FormatBank8OfflineLine(std::string& line, uint32_t contractorId, uint32_t employerId, double amount,
                                   std::string_view reason, const RecordDate& periodFrom, const RecordDate& periodTo);
std::size_t FormatBank8OnlineLine(std::string& line, uint32_t contractorId, uint32_t employerId, int day, int month,
                                  int year, double amount);
