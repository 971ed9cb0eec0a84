// Record arrays and safe saves at table sizes: growth one record at a time,
// and a whole-array save and load through the record-array file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "core/FileUtils.h"
#include "core/StructuredArray.h"

namespace {

// Only the size matters. Every byte is filled with 'b'.
struct Bill { char bytes[258]; };  // a bill record's size

std::string TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "contracts-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Adds the same record count times, growing the array one record at a time.
void FillArray(StructuredArray& array, int64_t count) {
  Bill bill;
  std::memset(bill.bytes, 'b', sizeof bill.bytes);
  for (int64_t i = 0; i < count; ++i) array.Add(&bill);
}

void BM_AddRecords(benchmark::State& state) {
  for (auto _ : state) {
    // Each round starts from a null pointer and a zero count, so every round times growth from
    // empty.
    Bill* bills = nullptr;
    int32_t count = 0;
    StructuredArray array(&bills, &count);
    FillArray(array, state.range(0));
    benchmark::DoNotOptimize(bills);
  }
  // Items are counted as rounds times records per round.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddRecords)->Arg(1000)->Arg(100000);

void BM_SaveAndLoadRecordArray(benchmark::State& state) {
  const std::string folder = TemporaryFolder();
  const std::string path = JoinPath(folder, "Bills.bin");
  Bill* bills = nullptr;
  int32_t count = 0;
  StructuredArray array(&bills, &count);
  FillArray(array, state.range(0));
  for (auto _ : state) {
    // Each round saves the whole array and then loads it back from the same file.
    if (!array.SaveToFile(path) || !array.LoadFromFile(path)) state.SkipWithError("save or load failed");
  }
  // Counts one pass of the array per round, although each round both writes and reads it.
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(Bill)));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoadRecordArray)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SafeWriteFile(benchmark::State& state) {
  const std::string folder = TemporaryFolder();
  const std::string content(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    // Every round overwrites the same file.
    if (!SafeWriteFile(JoinPath(folder, "Payments.ccf"), content.data(), state.range(0)))
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}
// Runs at 4 KiB and at 16 MiB.
BENCHMARK(BM_SafeWriteFile)->Arg(4 << 10)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
