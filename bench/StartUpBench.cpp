// Start-up as the user meets it: a fresh process of the built Contracts,
// on the offscreen platform, timed from its start until its event loop is
// first idle with the main window shown (StartUpProbe.cpp), once on an
// empty program folder and once on a program folder holding the ten-year
// data set (LargeDataSet.h). Targets: the data set's start-up at most 2.5
// times the empty folder's; its peak resident memory at most 1.25 times
// the size of the loaded records plus the empty folder's peak.
//
// Each folder is started once untimed first: a first start writes its
// settings and calendar files. --contracts=PATH starts another build of the
// program instead (to set one build against another in the same run).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/LargeDataSet.h"
#include "core/TableStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string contractsProgram = CONTRACTS_PROGRAM;

constexpr int kProbeFd = 100;
constexpr int kStartUpTimeoutMs = 120000;

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// A program folder as the build makes it: the program and what it ships with.
void InstallProgram(const fs::path& folder) {
  fs::copy(CONTRACTS_RESOURCES, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy_file(contractsProgram, folder / "Contracts", fs::copy_options::overwrite_existing);
}

struct Scratch {
  fs::path root;
  fs::path emptyFolder;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "contracts-startup-XXXXXX").string();
    root = mkdtemp(pattern.data());
    emptyFolder = root / "empty";
    for (const char* folder : {"empty", "home", "run"}) fs::create_directory(root / folder);
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
  }
  ~Scratch() { fs::remove_all(root); }
};

// The environment of the started program: the offscreen platform, the
// probe, and a home and runtime folder of its own (the instance lock lives
// in the runtime folder, so another program started elsewhere never meets
// it).
std::vector<std::string> ChildEnvironment(const Scratch& scratch) {
  const char* replaced[] = {"LD_PRELOAD=", "QT_QPA_PLATFORM=", "QT_NO_GLIB=", "HOME=", "XDG_RUNTIME_DIR=",
                            "CONTRACTS_PROBE_FD="};
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    bool keep = true;
    for (const char* name : replaced) keep = keep && std::strncmp(*variable, name, std::strlen(name)) != 0;
    if (keep) environment.emplace_back(*variable);
  }
  environment.push_back(std::string("LD_PRELOAD=") + STARTUP_PROBE);
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.push_back("HOME=" + (scratch.root / "home").string());
  environment.push_back("XDG_RUNTIME_DIR=" + (scratch.root / "run").string());
  environment.push_back("CONTRACTS_PROBE_FD=" + std::to_string(kProbeFd));
  return environment;
}

struct StartUp {
  double seconds = 0;
  double peakMib = 0;
};

// The probe's line, or what went wrong.
std::string ReadProbeLine(int fd) {
  std::string line;
  pollfd wait{fd, POLLIN, 0};
  char buffer[256];
  while (poll(&wait, 1, kStartUpTimeoutMs) == 1) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, std::size_t(got));
  }
  return line;
}

StartUp StartFresh(const Scratch& scratch, const fs::path& folder) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kProbeFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::vector<std::string> environment = ChildEnvironment(scratch);
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  const std::string program = (folder / "Contracts").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  pid_t child = 0;
  const long long start = MonotonicNanoseconds();
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + program);
  }
  const std::string line = ReadProbeLine(pipeFds[0]);
  close(pipeFds[0]);
  kill(child, SIGKILL);  // only needed when the probe never answered
  waitpid(child, nullptr, 0);

  long long idleAt = 0;
  long peakKib = 0;
  if (std::sscanf(line.c_str(), "%lld %ld", &idleAt, &peakKib) != 2)
    throw std::runtime_error(program + ": " + (line.empty() ? "no answer from the probe" : line));
  return {double(idleAt - start) / 1e9, double(peakKib) / 1024};
}

// The bytes of the records of the eleven register tables, as loaded.
double LoadedRecordsMib(const std::string& folder) {
  UseProgramFolder(folder);
  LoadAllTables();
  double bytes = 0;
  for (const auto* table : {&ContractsTable, &CitizensTable, &CitizensIncomeTable, &PaymentsTable,
                            &MonthBillsSumsTable, &FixedSumsTable, &EmployersTable, &OfficialsTable, &TemplatesTable,
                            &BanksTable, &BankAccountsTable})
    bytes += double((*table)->Count()) * (*table)->RecordSize();
  FreeAllTables();
  return bytes / (1024 * 1024);
}

void BM_FreshStartUp(benchmark::State& state) {
  static const Scratch scratch;
  const fs::path dataSetFolder = GetDataSets().full;
  static const double recordsMib = LoadedRecordsMib(dataSetFolder);
  static const bool ready = [&] {
    for (const fs::path& folder : {scratch.emptyFolder, dataSetFolder}) {
      InstallProgram(folder);
      StartFresh(scratch, folder);
    }
    return true;
  }();
  (void)ready;
  for (auto _ : state) {
    try {
      const StartUp empty = StartFresh(scratch, scratch.emptyFolder);
      const StartUp dataSet = StartFresh(scratch, dataSetFolder);
      state.SetIterationTime(dataSet.seconds);
      state.counters["empty_s"] = empty.seconds;
      state.counters["dataset_s"] = dataSet.seconds;
      state.counters["ratio"] = dataSet.seconds / empty.seconds;
      state.counters["empty_MiB"] = empty.peakMib;
      state.counters["dataset_MiB"] = dataSet.peakMib;
      state.counters["records_MiB"] = recordsMib;
      state.counters["rss_ratio"] = (dataSet.peakMib - empty.peakMib) / recordsMib;
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
  }
}

double Min(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
double Max(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

BENCHMARK(BM_FreshStartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--contracts=", 12) == 0) contractsProgram = argv[i] + 12;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
