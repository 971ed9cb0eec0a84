// The table store at the size of ten years of a busy assignor: 5,000
// contractors, 20,000 contracts, 100,000 bills with their month rows, 50,000
// monthly incomes and 30 assignors (LargeDataSet.h).
//
// Each benchmark times the store and, in the same iterations, a baseline
// that does the unavoidable part of the work; the counter "ratio" is store
// time / baseline time:
// - loading all tables beside reading the same files and splitting them
//   into fields without converting anything (target: at most 2x); the line
//   readers alone beside the same baseline show how much of it is theirs;
// - saving Payments.ccf and MonthBillsSums.ccf beside writing the same
//   bytes the same safe way (target: at most 2x);
// - loading 100,000 bills beside loading 10,000 (target: at most 10.5x);
// - loading and saving 10,000, 30,000 and 100,000 bills, each beside
//   10,000 in the same iterations: the ratios should stay close to 1, 3
//   and 10 (target: within 5% above);
// - loading a damaged contractors' file, 3 contractors behind 2.5, 5 and 10
//   million garbage lines ended by lone CRs, beside reading and splitting
//   the same file: the time per line should stay the same at every size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/LargeDataSet.h"
#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/TableFile.h"
#include "core/TableStore.h"

namespace {

// ---- Timing

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the store's work as the benchmark's time and the baseline beside it.
void RunBeside(benchmark::State& state, const std::function<void()>& work, const std::function<void()>& baseline) {
  double workSeconds = 0, baselineSeconds = 0;
  for (auto _ : state) {
    const double seconds = SecondsOf(work);
    workSeconds += seconds;
    baselineSeconds += SecondsOf(baseline);
    state.SetIterationTime(seconds);
  }
  const double iterations = double(state.iterations());
  state.counters["store_ms"] = workSeconds / iterations * 1e3;
  state.counters["baseline_ms"] = baselineSeconds / iterations * 1e3;
  state.counters["ratio"] = workSeconds / baselineSeconds;
}

const TableCode kRegisterTables[] = {TableContracts,      TableCitizens,  TableCitizensIncome, TablePayments,
                                     TableMonthBillsSums, TableFixedSums, TableEmployers,      TableBankAccounts,
                                     TableOfficials,      TableTemplates, TableBanks};

template <class LineFunction>
void ForEachLineOfAllFiles(LineFunction&& line) {
  for (TableCode code : kRegisterTables) {
    const HeapBytes bytes = ReadWholeFile(DataTablePath(code));
    const TableFormat& format = *FindTableFormat(code);
    ForEachTextLine(std::string_view(bytes.Data(), std::size_t(bytes.Size())),
                    [&](std::string_view text) { line(format, text); });
  }
}

// Splits the line into its fields, converting nothing; counts them in
// `fields`.
void SplitLine(std::string_view line, std::size_t& fields) {
  for (std::size_t start = 0;; ++fields) {
    const std::size_t separator = line.find(';', start);
    benchmark::DoNotOptimize(line.substr(start, separator - start));
    if (separator == std::string_view::npos) break;
    start = separator + 1;
  }
}

// Reads every table file and splits each line into its fields.
void ReadAndSplitAllFiles() {
  std::size_t fields = 0;
  ForEachLineOfAllFiles([&](const TableFormat&, std::string_view line) { SplitLine(line, fields); });
  benchmark::DoNotOptimize(fields);
}

// Reads one file and splits each line into its fields.
void ReadAndSplitFile(const std::string& path) {
  const HeapBytes bytes = ReadWholeFile(path);
  std::size_t fields = 0;
  ForEachTextLine(std::string_view(bytes.Data(), std::size_t(bytes.Size())),
                  [&](std::string_view line) { SplitLine(line, fields); });
  benchmark::DoNotOptimize(fields);
}

// Reads every table file and parses each line into a record that goes
// nowhere: what loading costs before the store does anything.
void ReadAndParseAllFiles() {
  std::vector<char> record;
  ForEachLineOfAllFiles([&](const TableFormat& format, std::string_view line) {
    record.resize(std::max(record.size(), std::size_t(format.recordSize)));
    benchmark::DoNotOptimize(format.parse(line, record.data(), nullptr));
  });
}

void BM_LoadAllTables(benchmark::State& state) {
  UseProgramFolder(GetDataSets().full);
  RunBeside(state, LoadAllTables, ReadAndSplitAllFiles);
  state.counters["bills"] = PaymentsCount;
  state.counters["month_rows"] = MonthBillsSumsCount;
  FreeAllTables();
}
BENCHMARK(BM_LoadAllTables)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The line readers alone, beside the same baseline: the part of loading that
// lies outside the store.
void BM_ParseAllTables(benchmark::State& state) {
  UseProgramFolder(GetDataSets().full);
  RunBeside(state, ReadAndParseAllFiles, ReadAndSplitAllFiles);
}
BENCHMARK(BM_ParseAllTables)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Saves the loaded table beside writing the bytes of its file the same way.
// The counter "format_ms" is the line writers' share: the table's text built
// without writing it (the best of three).
void SaveBeside(benchmark::State& state, TableCode code, const std::unique_ptr<StructuredArray>& table,
                bool (*save)()) {
  UseProgramFolder(GetDataSets().full);
  LoadAllTables();
  const std::string path = DataTablePath(code);
  const HeapBytes file = ReadWholeFile(path);
  const std::string bytes(file.Data(), std::size_t(file.Size()));
  RunBeside(
      state, [&] { save(); }, [&] { SafeWriteFile(path, bytes.data(), int64_t(bytes.size())); });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  double formatSeconds = 1e9;
  for (int run = 0; run < 3; ++run)
    formatSeconds =
        std::min(formatSeconds, SecondsOf([&] {
                   benchmark::DoNotOptimize(FormatTableText(*FindTableFormat(code), table->Data(), table->Count()));
                 }));
  state.counters["format_ms"] = formatSeconds * 1e3;
  FreeAllTables();
}

void BM_SavePayments(benchmark::State& state) { SaveBeside(state, TablePayments, PaymentsTable, SavePayments); }
BENCHMARK(BM_SavePayments)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveMonthBillSums(benchmark::State& state) {
  SaveBeside(state, TableMonthBillsSums, MonthBillsSumsTable, SaveMonthBillSums);
}
BENCHMARK(BM_SaveMonthBillSums)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Loading ten times the bills should cost about ten times as much.
void BM_LoadPaymentsTenfold(benchmark::State& state) {
  const DataSets& sets = GetDataSets();
  const auto loadFrom = [](const std::string& folder) {
    return [folder] {
      UseProgramFolder(folder);
      LoadPayments();
    };
  };
  RunBeside(state, loadFrom(sets.full), loadFrom(sets.tenth));
  FreePaymentsTable();
}
BENCHMARK(BM_LoadPaymentsTenfold)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bills' load and save in the folder, each timed.
struct LoadAndSave {
  double load = 0;
  double save = 0;
};

LoadAndSave TimePayments(const std::string& folder) {
  UseProgramFolder(folder);
  LoadAndSave seconds;
  seconds.load = SecondsOf(LoadPayments);
  seconds.save = SecondsOf([] { SavePayments(); });
  FreePaymentsTable();
  return seconds;
}

void BM_PaymentsBySize(benchmark::State& state) {
  const DataSets& sets = GetDataSets();
  const int64_t bills = state.range(0);
  const std::string& folder = bills == kBills ? sets.full : bills == kBills * 3 / 10 ? sets.threeTenths : sets.tenth;
  LoadAndSave sized, small;
  for (auto _ : state) {
    const LoadAndSave run = TimePayments(folder);
    const LoadAndSave smallRun = TimePayments(sets.tenth);
    sized.load += run.load;
    sized.save += run.save;
    small.load += smallRun.load;
    small.save += smallRun.save;
    state.SetIterationTime(run.load + run.save);
  }
  const double iterations = double(state.iterations());
  state.counters["load_ms"] = sized.load / iterations * 1e3;
  state.counters["save_ms"] = sized.save / iterations * 1e3;
  state.counters["load_ratio_to_10k"] = sized.load / small.load;
  state.counters["save_ratio_to_10k"] = sized.save / small.save;
}
BENCHMARK(BM_PaymentsBySize)
    ->ArgName("bills")
    ->Arg(kBills / 10)
    ->Arg(kBills * 3 / 10)
    ->Arg(kBills)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A program folder whose contractors' file holds 3 contractors, then
// garbage lines ended by lone CRs: lines that all fail, and no line feed
// from the contractors on.
std::string DamagedCitizensFolder(int64_t garbageLines) {
  const std::string folder = NewBenchFolder();
  UseProgramFolder(folder);
  std::string text;
  FindTableFormat(TableCitizens)->writeHeader(text);
  text += "1;;;One\r\n2;;;Two\r\n3;;;Three\r\n";
  text.reserve(text.size() + std::size_t(garbageLines) * 2);
  for (int64_t i = 0; i < garbageLines; ++i) text += "x\r";
  SafeWriteFile(DataTablePath(TableCitizens), text.data(), int64_t(text.size()));
  return folder;
}

void BM_LoadDamagedCitizensByLines(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const std::string folder = DamagedCitizensFolder(lines);
  const std::string path = DataTablePath(TableCitizens);
  RunBeside(state, LoadCitizens, [&] { ReadAndSplitFile(path); });
  state.counters["store_ns_per_line"] = state.counters["store_ms"].value * 1e6 / double(lines);
  state.counters["baseline_ns_per_line"] = state.counters["baseline_ms"].value * 1e6 / double(lines);
  state.counters["citizens"] = CitizensCount;
  FreeAllTables();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadDamagedCitizensByLines)
    ->ArgName("lines")
    ->Arg(2500000)
    ->Arg(5000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
