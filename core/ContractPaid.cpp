#include "core/ContractPaid.h"

#include <unordered_map>

#include "core/Money.h"
#include "core/RecordCurrency.h"
#include "core/TableStore.h"

namespace {

// The bills of a contract, summed apart by currency.
struct PaidSums {
  double euro = 0;
  double leva = 0;

  void Add(const Payment& bill) { (IsEuroPayment(bill) ? euro : leva) += bill.Sum; }
};

double PaidTotal(const Contract& contract, const PaidSums& sums) {
  const double total = IsEuroContract(contract) ? BgnToEur(sums.leva) + sums.euro : EurToBgn(sums.euro) + sums.leva;
  return RoundToCents(total);
}

}  // namespace

void ComputeContractPaid(Contract& contract) {
  PaidSums sums;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (PaymentsData[i].ContractId == contract.Id && !PaymentsData[i].Deleted) sums.Add(PaymentsData[i]);
  contract.PaidTotal = PaidTotal(contract, sums);
}

void UpdateContractPaid(uint32_t contractId) {
  const int32_t position = IndexOfId(ContractsTable.get(), contractId);
  if (position >= 0) ComputeContractPaid(ContractsData[position]);
}

// One pass over the bills: the same sums, in the same order, as computing
// each contract apart.
void UpdateAllContractsPaid() {
  std::unordered_map<uint32_t, PaidSums> sumsByContract;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    // Copied out: a reference into a packed record would be misaligned.
    if (!PaymentsData[i].Deleted) sumsByContract[uint32_t{PaymentsData[i].ContractId}].Add(PaymentsData[i]);
  for (int32_t i = 0; i < ContractsCount; ++i) {
    Contract& contract = ContractsData[i];
    contract.PaidTotal = 0;
    if (contract.Deleted) continue;
    const auto found = sumsByContract.find(uint32_t{contract.Id});
    contract.PaidTotal = PaidTotal(contract, found == sumsByContract.end() ? PaidSums{} : found->second);
  }
}
