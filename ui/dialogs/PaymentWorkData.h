#pragma once
// The bill dialog's work data: what the dialog computes and edits beside
// the bill itself, kept from its "Запиши" until the caller has stored the
// bill. One set at a time, shared by the dialog and the main window's
// storing order.

#include <cstdint>
#include <memory>

#include "core/Records.h"
#include "core/StructuredArray.h"

class TFEditPayment;

struct PaymentWorkDataState {
  TFEditPayment* FEditPayment = nullptr;  // while the dialog is open
  // The contractor and the contract from whose row a new bill was started
  // (0: none); back to 0 when the dialog has closed.
  uint32_t PresetCitizenId = 0;
  uint32_t PresetContractId = 0;
  std::unique_ptr<BillSums> Sums;
  // The monthly incomes of one contractor (IncomesCitizenId; 0 when none
  // were taken), as edited in the dialog.
  std::unique_ptr<StructuredArray> Incomes;
  uint32_t IncomesCitizenId = 0;
  std::unique_ptr<StructuredArray> MonthRows;  // MonthBillSums
};

extern PaymentWorkDataState PaymentWorkData;

// Starts the work data: empty sums, month rows and incomes.
void CreatePaymentWorkData();
// The contractor's stored incomes into the work data, whose incomes are
// his from now on.
void TakeCitizenIncomes(uint32_t citizenId);
// The incomes as a pointer and count for the bill computation.
const CitizenIncome* WorkIncomes(int32_t& count);

// After the caller put the bill in its table: its month rows, computed from
// the record there, take the place of its rows in MonthBillsSums, and the
// incomes taken for the bill's contractor the place of his in
// CitizensIncome. Memory only: the caller stores the bill's three tables
// together. Then frees the work data.
void PutPaymentWorkData(uint32_t billId, uint32_t contractId);
// Frees the sums, incomes and month rows; harmless when called twice.
void FreePaymentWorkData();
