#pragma once
// The currency of a record's amounts follows the record's own date: euro
// on or after 01.01.2026, leva before. A record without a valid date takes
// today's currency.

#include "core/Records.h"

// By the contract's Date, else today.
bool IsEuroContract(const Contract& contract);
// By the bill's PaymentDate, else its BillDate, else today.
bool IsEuroPayment(const Payment& payment);
