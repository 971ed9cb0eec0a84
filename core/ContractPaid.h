#pragma once
// What has been paid on a contract: the Sum of its bills that are not
// flagged deleted (paid or not), each bill in its own currency, brought
// into the contract's currency and rounded to cents. Kept in memory only
// (Contract::PaidTotal), never in the file.

#include <cstdint>

#include "core/Records.h"

void ComputeContractPaid(Contract& contract);
// For the contract with the id, when there is one.
void UpdateContractPaid(uint32_t contractId);
// Every contract: 0 for a contract flagged deleted, else its paid total.
void UpdateAllContractsPaid();

// What is left to pay on the contract (0 when it is paid), in euro or in
// leva: the rest in the contract's own currency, converted once, so that
// the same rest always gives the same amount in either currency.
double UnpaidRest(const Contract& contract, bool euro);
