#pragma once
// What the bank file dialog offers: the banks and IBANs of an assignor's
// accounts, and the bills of a period that a bank file can pay. A bill paid
// in cash is never offered.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

// An entry of the dialog's lists: a record id, its text (Windows-1251) and,
// for a bill, whether it is marked for the bank file.
struct BankFileListItem {
  uint32_t Id;
  std::string Text;
  bool Ticked = false;
};

// The banks of the assignor's accounts that Banks.ccf holds, each once, by
// name in byte order; the id is the bank's.
std::vector<BankFileListItem> ListEmployerBanks(uint32_t employerId);

// The IBANs of the assignor's accounts at the bank, in byte order.
std::vector<std::string> ListEmployerIbans(uint32_t employerId, uint32_t bankId);

// The bills that can go to a bank file, in table order: not deleted, paid,
// not paid in cash, under a contract of the assignor (of any assignor for
// 0; a bill whose contract is missing never) and paid within the period,
// both bounds included. The text is BillListText's; ticked when the bill is
// marked for the bank file. None when a bound is not a valid date or the
// start lies after the end.
std::vector<BankFileListItem> ListBankFileBills(uint32_t employerId, const RecordDate& from, const RecordDate& to);

// The dates of the period lists: for each month from the one after the
// given month a year before, up to December of the given year, its first
// day (`from`) and its last day (`to`), as dd.mm.yyyy.
struct BankPeriodDates {
  std::vector<std::string> from;
  std::vector<std::string> to;
};
BankPeriodDates ListBankPeriodDates(int month, int year);
