// Start-up on the ten-year data set (LargeDataSet.h): the main window
// built, its settings and tables loaded and its register tree filled, then
// shown on the offscreen platform until the event loop has nothing left to
// do. Target: under 0.4 s. The ratio sets it against loading the tables
// alone, the part of start-up that reads the disk.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

#include "bench/LargeDataSet.h"
#include "core/TableStore.h"
#include "ui/main/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the event loop until every event posted so far, and every event
// that those post in turn, has been handled: a zero timer fires only when
// the queue is empty.
void RunUntilIdle() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

double SecondsToLoadTables() {
  const auto start = Clock::now();
  LoadAllTables();
  const double seconds = SecondsSince(start);
  FreeAllTables();
  return seconds;
}

void BM_StartUp(benchmark::State& state) {
  UseProgramFolder(GetDataSets().full);
  double startUp = 0;
  double load = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto window = std::make_unique<TFMain>();
    window->show();
    RunUntilIdle();
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    window.reset();
    FreeAllTables();
    startUp += seconds;
    load += SecondsToLoadTables();
  }
  state.counters["ratio_to_load"] = startUp / load;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
