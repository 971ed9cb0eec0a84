/*
 * Builds the lists the bank file dialog shows by reading the loaded tables directly by index.
 * Banks and IBANs are picked by assignor (and bank), then stable-sorted in unsigned byte order, so
 * Windows-1251 Cyrillic texts sort after Latin ones. Bills keep table order. The period helper
 * gives matching first-day and last-day texts for the two date lists.
 */
#include "output/BankFileBills.h"

#include <algorithm>

#include "core/Dates.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"

namespace {

// Windows-1251 texts in the order of their unsigned bytes.
bool BytesBefore(std::string_view a, std::string_view b) {
  // Plain char may be signed, so without the cast every byte from 0x80 up would sort before the
  // ASCII letters.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

bool IsValid(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

int Compare(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

// An employerId of 0 accepts any assignor, but a contract lookup that yields 0 rejects the bill
// even then.
bool IsBankFileBill(const Payment& bill, uint32_t employerId, const RecordDate& from, const RecordDate& to) {
  if (bill.Deleted || !bill.Paid || bill.PaidInCash) return false;
  const uint32_t employer = GetContractEmployerId(bill.ContractId);
  if (employer == 0 || (employerId != 0 && employer != employerId)) return false;
  // Both bounds count: a bill paid on the `to` day itself is listed.
  return Compare(bill.PaymentDate, from) >= 0 && Compare(bill.PaymentDate, to) <= 0;
}

}  // namespace

std::vector<BankFileListItem> ListEmployerBanks(uint32_t employerId) {
  std::vector<BankFileListItem> banks;
  for (int32_t i = 0; i < BankAccountsCount; ++i) {
    const BankAccount& account = BankAccountsData[i];
    // An account whose bank id KnownBank rejects adds nothing to the list.
    if (account.EmployerId != employerId || !KnownBank(account.BankId)) continue;
    const auto listed = [&account](const BankFileListItem& bank) { return bank.Id == account.BankId; };
    // Several accounts at one bank give a single entry.
    if (std::none_of(banks.begin(), banks.end(), listed))
      banks.push_back({account.BankId, GetBankName(account.BankId)});
  }
  // The stable sort keeps table order among banks with equal names.
  std::stable_sort(banks.begin(), banks.end(),
                   [](const BankFileListItem& a, const BankFileListItem& b) { return BytesBefore(a.Text, b.Text); });
  return banks;
}

std::vector<std::string> ListEmployerIbans(uint32_t employerId, uint32_t bankId) {
  std::vector<std::string> ibans;
  for (int32_t i = 0; i < BankAccountsCount; ++i) {
    const BankAccount& account = BankAccountsData[i];
    if (account.EmployerId == employerId && account.BankId == bankId) ibans.emplace_back(FieldText(account.Iban));
  }
  std::stable_sort(ibans.begin(), ibans.end(), BytesBefore);
  return ibans;
}

std::vector<BankFileListItem> ListBankFileBills(uint32_t employerId, const RecordDate& from, const RecordDate& to) {
  std::vector<BankFileListItem> bills;
  // A bad or reversed period returns the empty list without scanning the bills.
  if (!IsValid(from) || !IsValid(to) || Compare(from, to) > 0) return bills;
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    if (IsBankFileBill(bill, employerId, from, to))
      bills.push_back({bill.Id, BillListText(bill), bill.IncludeInBankFile != 0});
  }
  return bills;
}

BankPeriodDates ListBankPeriodDates(int month, int year) {
  BankPeriodDates dates;
  int listed = month;
  int listedYear = year - 1;
  // Starts one month after the given month of the year before and stops once December rolls into
  // the next year. Example: month 3, year 2025 lists April 2024 through December 2025, 21 months.
  for (NextMonth(listed, listedYear); listedYear <= year; NextMonth(listed, listedYear)) {
    dates.from.push_back(FormatDate(1, listed, listedYear));
    dates.to.push_back(FormatDate(DaysInMonth(listed, listedYear), listed, listedYear));
  }
  return dates;
}
