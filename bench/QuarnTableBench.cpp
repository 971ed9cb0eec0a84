// Loading a damaged table file of the sibling product: records whose ids
// were zeroed are removed at the load, each noted in Errors.log. A file of
// 10,000, 20,000 and 40,000 zeroed records is loaded beside reading the
// same file; the counter "store_us_per_record" should stay the same at
// every size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/LargeDataSet.h"
#include "core/DataPaths.h"
#include "core/ErrorLog.h"
#include "core/FileUtils.h"
#include "core/QuarnTable.h"

namespace {

// A table of `count` records of 96 bytes behind a header of 64, every
// record zeroed: none has an id.
std::string ZeroedTable(int64_t count) {
  constexpr uint16_t kHeaderSize = 64, kRecordSize = 96;
  std::string bytes(kHeaderSize + std::size_t(count) * kRecordSize, '\0');
  const auto put = [&bytes](std::size_t at, int width, uint32_t value) {
    for (int i = 0; i < width; ++i, value >>= 8) bytes[at + std::size_t(i)] = char(value & 0xFF);
  };
  put(0, 4, 757011);  // signature
  put(6, 2, kHeaderSize);
  put(8, 2, kRecordSize);
  put(10, 4, uint32_t(count));
  put(16, 2, kHeaderSize);  // fixed part size
  put(18, 4, 1);            // next id
  return bytes;
}

double SecondsOf(void (*work)(const std::string&), const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  work(path);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LoadTable(const std::string& path) {
  TableDataContainer table;
  benchmark::DoNotOptimize(table.Load(path));
}

void ReadFile(const std::string& path) { benchmark::DoNotOptimize(ReadWholeFile(path)); }

void BM_LoadZeroedSiblingTable(benchmark::State& state) {
  const int64_t records = state.range(0);
  const std::string folder = NewBenchFolder();
  UseProgramFolder(folder);
  const std::string path = JoinPath(folder, "Movra.dat");
  const std::string damaged = ZeroedTable(records);
  double loadSeconds = 0, readSeconds = 0;
  for (auto _ : state) {
    // Each load repairs the file: it is damaged again before the next.
    SafeWriteFile(path, damaged.data(), int64_t(damaged.size()));
    std::filesystem::remove(ErrorLogPath());
    const double seconds = SecondsOf(LoadTable, path);
    loadSeconds += seconds;
    SafeWriteFile(path, damaged.data(), int64_t(damaged.size()));
    readSeconds += SecondsOf(ReadFile, path);
    state.SetIterationTime(seconds);
  }
  const double iterations = double(state.iterations());
  state.counters["store_us_per_record"] = loadSeconds / iterations / double(records) * 1e6;
  state.counters["read_us_per_record"] = readSeconds / iterations / double(records) * 1e6;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadZeroedSiblingTable)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
