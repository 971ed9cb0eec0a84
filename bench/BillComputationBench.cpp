// Bill computation over the ten-year data set (LargeDataSet.h) with all
// tables loaded:
// - one bill with the bills table as generated (100,000 bills), and the same
//   bill with only its contractor's bills left in the table: the two must
//   cost about the same, whatever the number of other contractors' bills;
// - every bill paid in one year (about 10,000 bills; target: within 1 s);
// - one bill right after a change of the tables, which rebuilds the index of
//   the bills by contractor first.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LargeDataSet.h"
#include "core/BillComputation.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"

namespace {

void LoadFullDataSet() {
  UseProgramFolder(GetDataSets().full);
  LoadAllTables();
}

// A bill from the middle of the table.
Payment SampleBill() { return PaymentsData[PaymentsCount / 2]; }

// Leaves in the bills table only the bills of the contractor.
void KeepContractorBills(uint32_t citizenId) {
  std::vector<Payment> kept;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (GetContractCitizenId(PaymentsData[i].ContractId) == citizenId) kept.push_back(PaymentsData[i]);
  CreatePaymentsTable();
  for (const Payment& bill : kept) PaymentsTable->Add(&bill);
  NoteTableChange();
}

void BM_ComputeOneBill(benchmark::State& state) {
  LoadFullDataSet();
  const Payment bill = SampleBill();
  if (state.range(0) == 1) KeepContractorBills(GetContractCitizenId(bill.ContractId));
  BillSums sums;
  for (auto _ : state) {
    ComputeBillFromTables(bill, sums);
    benchmark::DoNotOptimize(sums);
  }
  state.counters["bills"] = PaymentsCount;
  FreeAllTables();
}
BENCHMARK(BM_ComputeOneBill)->ArgName("own_bills_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ComputeYearOfBills(benchmark::State& state) {
  LoadFullDataSet();
  const int year = kFirstYear + kYears / 2;
  std::vector<Payment> bills;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (PaymentsData[i].PaymentDate.Year == year) bills.push_back(PaymentsData[i]);
  BillSums sums;
  for (auto _ : state) {
    for (const Payment& bill : bills) {
      ComputeBillFromTables(bill, sums);
      benchmark::DoNotOptimize(sums);
    }
  }
  state.counters["bills"] = double(bills.size());
  FreeAllTables();
}
BENCHMARK(BM_ComputeYearOfBills)->Unit(benchmark::kMillisecond);

void BM_ComputeOneBillAfterChange(benchmark::State& state) {
  LoadFullDataSet();
  const Payment bill = SampleBill();
  BillSums sums;
  for (auto _ : state) {
    NoteTableChange();
    ComputeBillFromTables(bill, sums);
    benchmark::DoNotOptimize(sums);
  }
  FreeAllTables();
}
BENCHMARK(BM_ComputeOneBillAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
