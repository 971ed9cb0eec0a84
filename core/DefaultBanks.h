#pragma once
// The built-in list of banks from which an assignor's bank account is
// chosen. The ids number the banks for BankAccount::BankId and select the
// layout of the bank payment file. Banks.ccf keeps the same numbering (a
// new Data folder starts with this list), and a bank missing from it is
// looked up here.

#include "core/Records.h"

// 27 banks (ids 1 to 28; 5 is not used), ended by a row with Id 0. Names are
// Windows-1251.
extern const Bank DefaultBanks[];
// Set by LoadAllTables from the list.
extern int DefaultBankCount;

// The rows before the one with Id 0.
int CountDefaultBanks();
// The row with the id; nullptr for 0 or an id the list does not have.
const Bank* DefaultBankById(uint32_t id);
