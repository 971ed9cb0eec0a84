// Filling the main grid with the contracts and bills registers of the
// large data set (LargeDataSet.h): 100,000 bills and 20,000 contracts, every
// assignor and year, amounts converted into euro for showing. Each fill
// writes the header, every row with its looked-up names, and sizes every
// column to its widest text, as a click on the register's tree node does.
// Target: the 100,000 bills in under half a second.
//
// The grid is a real StringGrid, so the program runs a QApplication on the
// offscreen platform (OffscreenMain.cpp).

#include <benchmark/benchmark.h>

#include <QFont>
#include <chrono>

#include "bench/LargeDataSet.h"
#include "core/Records.h"
#include "core/TableStore.h"
#include "ui/kit/StringGrid.h"
#include "ui/registers/DisplayCurrency.h"
#include "ui/registers/RegisterGrid.h"

namespace {

void FillRegister(benchmark::State& state, int tableCode) {
  UseProgramFolder(GetDataSets().full);
  LoadAllTables();
  ShowAmountsInEuro = true;
  StringGrid grid;
  grid.setFont(QFont(QStringLiteral("Tahoma"), 9));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FillRegisterGrid(grid, tableCode, 0, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["rows"] = grid.Data().RowCount() - grid.Data().FixedRows();
  FreeAllTables();
}

void BM_FillBillsRegister(benchmark::State& state) { FillRegister(state, TablePayments); }
BENCHMARK(BM_FillBillsRegister)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillContractsRegister(benchmark::State& state) { FillRegister(state, TableContracts); }
BENCHMARK(BM_FillContractsRegister)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
