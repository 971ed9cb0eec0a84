#pragma once
// The record commands of the bills register (301) and the new bill of the
// contracts and contractors registers.

#include <cstdint>

#include "core/PaymentRules.h"
#include "core/Records.h"

class QWidget;
class StringGrid;

// A new bill for the contract (0: none) or the contractor (0: none). A
// contract found gives the bill its period and its unpaid rest, brought
// into today's currency. True when a bill was stored.
bool NewPayment(QWidget* owner, StringGrid& grid, uint32_t contractId, uint32_t citizenId);
// The rest of a new bill's defaults, the bill dialog and the storing: a
// contractor's only open contract is taken when no contract is given; the
// next bill number of the contract's assignor, today as the bill date, the
// statutory values in force today and the payment manner of the settings.
// The bill gets a grid row only while the grid shows the bills register.
// True when the bill was stored.
bool CompleteNewPayment(QWidget* owner, StringGrid& grid, Payment& bill, uint32_t contractId, uint32_t citizenId);
// A bill is stored with its month rows and its contractor's incomes, the
// three tables together (new and edited bills alike).
void EditSelectedPayment(QWidget* owner, StringGrid& grid);
// The bill goes with its computed sums, stored together; its contract's
// paid total follows.
void DeleteSelectedPayment(QWidget* mainWindow, StringGrid& grid);
