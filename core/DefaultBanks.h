#pragma once
// The built-in list of banks from which an assignor's bank account is
// chosen. The ids number the banks for BankAccount::BankId and select the
// layout of the bank payment file; the BIC used for payments is looked up
// in Banks.ccf under the same id.

#include "core/Records.h"

// 27 banks (ids 1 to 28; 5 is not used), ended by a row with Id 0. Names are
// Windows-1251.
extern const Bank DefaultBanks[];
// Set by LoadAllTables from the list.
extern int DefaultBankCount;

// The rows before the one with Id 0.
int CountDefaultBanks();
