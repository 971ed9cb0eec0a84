#include "core/ContractPaid.h"

#include <algorithm>
#include <vector>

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
// each contract apart. A contract's sums are kept at the position of the
// first contract with its id (the id index finds it), so contracts that
// share an id share the sums.
void UpdateAllContractsPaid() {
  const StructuredArray* contracts = ContractsTable.get();
  std::vector<PaidSums> sumsByPosition(std::size_t(std::max(ContractsCount, 0)));
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    if (PaymentsData[i].Deleted) continue;
    const int32_t position = IndexOfId(contracts, PaymentsData[i].ContractId);
    if (position >= 0) sumsByPosition[std::size_t(position)].Add(PaymentsData[i]);
  }
  for (int32_t i = 0; i < ContractsCount; ++i) {
    Contract& contract = ContractsData[i];
    contract.PaidTotal = 0;
    if (contract.Deleted) continue;
    const int32_t position = IndexOfId(contracts, contract.Id);
    contract.PaidTotal = PaidTotal(contract, position >= 0 ? sumsByPosition[std::size_t(position)] : PaidSums{});
  }
}

double UnpaidRest(const Contract& contract, bool euro) {
  const double rest = contract.PaidTotal < contract.Sum ? contract.Sum - contract.PaidTotal : 0;
  if (euro == IsEuroContract(contract)) return rest;
  return euro ? BgnToEur(rest) : EurToBgn(rest);
}
