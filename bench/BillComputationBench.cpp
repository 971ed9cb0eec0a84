// Bill computation over the ten-year data set (LargeDataSet.h) with all
// tables loaded:
// - one bill with the tables as generated (100,000 bills), and the same
//   bill with every table that the computation reads (bills, contracts,
//   incomes, month rows) cut to its contractor's rows: the two must cost
//   about the same (target: ratio within 1.5), whatever the number of other
//   contractors' rows;
// - every bill paid in one year (about 10,000 bills; target: within 0.1 s);
// - one bill right after a change of the tables, which rebuilds the index of
//   the bills by contractor first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// Leaves in the table only the records that `keep` takes.
template <class Record, class Keep>
void KeepRecords(StructuredArray& table, Keep keep) {
  RemoveRecordsWhere<Record>(table, [&](const Record& record) { return !keep(record); });
}

// Leaves in every table that the computation reads only the contractor's
// rows: his contracts, their bills, his incomes and those bills' month rows.
void KeepContractorRows(uint32_t citizenId) {
  std::vector<uint32_t> bills;
  for (int32_t i = 0; i < PaymentsCount; ++i)
    if (GetContractCitizenId(PaymentsData[i].ContractId) == citizenId) bills.push_back(PaymentsData[i].Id);
  std::sort(bills.begin(), bills.end());
  const auto ofHisBills = [&](uint32_t billId) { return std::binary_search(bills.begin(), bills.end(), billId); };
  KeepRecords<Payment>(*PaymentsTable, [&](const Payment& bill) { return ofHisBills(bill.Id); });
  KeepRecords<MonthBillSums>(*MonthBillsSumsTable, [&](const MonthBillSums& row) { return ofHisBills(row.BillId); });
  KeepRecords<Contract>(*ContractsTable, [&](const Contract& contract) { return contract.CitizenId == citizenId; });
  KeepRecords<CitizenIncome>(*CitizensIncomeTable,
                             [&](const CitizenIncome& income) { return income.CitizenId == citizenId; });
}

// The mean time of one computation of the bill over many, indexes built.
double SecondsPerBill(const Payment& bill) {
  constexpr int kRounds = 2000;
  BillSums sums;
  ComputeBillFromTables(bill, sums);  // builds the indexes that the rounds use
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    ComputeBillFromTables(bill, sums);
    benchmark::DoNotOptimize(sums);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_ComputeOneBill(benchmark::State& state) {
  LoadFullDataSet();
  const Payment bill = SampleBill();
  const double fullSeconds = SecondsPerBill(bill);
  if (state.range(0) == 1) KeepContractorRows(GetContractCitizenId(bill.ContractId));
  BillSums sums;
  for (auto _ : state) {
    ComputeBillFromTables(bill, sums);
    benchmark::DoNotOptimize(sums);
  }
  // Both sides timed in this run: all tables against the ones in force now.
  state.counters["ratio"] = fullSeconds / SecondsPerBill(bill);
  state.counters["bills"] = PaymentsCount;
  state.counters["month_rows"] = MonthBillsSumsCount;
  FreeAllTables();
}
BENCHMARK(BM_ComputeOneBill)->ArgName("own_rows_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
