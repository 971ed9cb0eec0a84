/*
 * Keeps the bill dialog's work data in the one global PaymentWorkData, from CreatePaymentWorkData
 * until PutPaymentWorkData or FreePaymentWorkData. TakeCitizenIncomes fills the incomes and
 * records which contractor they belong to. WorkIncomes lends those incomes to the bill
 * computation. PutPaymentWorkData recomputes the month rows from the bill as PaymentsTable holds
 * it and puts them, with the matching incomes, into the stored tables. It then frees the work
 * data, even when the bill is not in the table.
 */
#include "ui/dialogs/PaymentWorkData.h"

#include "core/BillComputation.h"
#include "core/PaymentRules.h"
#include "core/TableLookups.h"
#include "core/TableIndex.h"
#include "core/TableStore.h"

PaymentWorkDataState PaymentWorkData;

void CreatePaymentWorkData() {
  PaymentWorkDataState& data = PaymentWorkData;
  data.Sums = std::make_unique<BillSums>();
  data.Incomes = std::make_unique<StructuredArray>(nullptr, nullptr, sizeof(CitizenIncome));
  // 0 means the incomes belong to no contractor, so PutIncomes writes none until
  // TakeCitizenIncomes has run.
  data.IncomesCitizenId = 0;
  data.MonthRows = std::make_unique<StructuredArray>(nullptr, nullptr, sizeof(MonthBillSums));
}

void TakeCitizenIncomes(uint32_t citizenId) {
  if (!PaymentWorkData.Incomes) return;
  CopyCitizenIncomes(citizenId, *PaymentWorkData.Incomes);
  PaymentWorkData.IncomesCitizenId = citizenId;
}

const CitizenIncome* WorkIncomes(int32_t& count) {
  const StructuredArray* incomes = PaymentWorkData.Incomes.get();
  count = incomes ? incomes->Count() : 0;
  return count > 0 ? reinterpret_cast<const CitizenIncome*>(incomes->Data()) : nullptr;
}

namespace {

void PutMonthRows(const Payment& bill) {
  PaymentWorkDataState& data = PaymentWorkData;
  // The work data may already have been freed; both parts are recreated so the computation always
  // has rows and sums to write into.
  if (!data.MonthRows) data.MonthRows = std::make_unique<StructuredArray>(nullptr, nullptr, sizeof(MonthBillSums));
  if (!data.Sums) data.Sums = std::make_unique<BillSums>();
  data.MonthRows->Clear();
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = WorkIncomes(incomeCount);
  ComputeBill(*data.MonthRows, *data.Sums, bill, incomes, incomeCount);
  PutBillMonthRows(bill.Id, *data.MonthRows, *data.Sums);
}

// Only the incomes that the dialog took for this contractor replace his:
// another contractor's stored incomes are never touched.
void PutIncomes(uint32_t citizenId) {
  const PaymentWorkDataState& data = PaymentWorkData;
  if (citizenId != 0 && data.Incomes && data.IncomesCitizenId == citizenId)
    ReplaceCitizenIncomes(citizenId, *data.Incomes);
}

}  // namespace

void PutPaymentWorkData(uint32_t billId, uint32_t contractId) {
  // The bill as the table holds it now.
  const int32_t position = IndexOfId(PaymentsTable.get(), billId);
  if (position >= 0) {
    PutMonthRows(PaymentsData[position]);
    PutIncomes(GetContractCitizenId(contractId));
  }
  // Runs whether or not the bill was found, so a later dialog needs a fresh CreatePaymentWorkData
  // before using the work data.
  FreePaymentWorkData();
}

void FreePaymentWorkData() {
  PaymentWorkDataState& data = PaymentWorkData;
  data.Sums.reset();
  data.Incomes.reset();
  data.IncomesCitizenId = 0;
  data.MonthRows.reset();
}
