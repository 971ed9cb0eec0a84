// Opening the windows that list or sum the registers, on the ten-year data
// set (LargeDataSet.h): each window built, shown on the offscreen platform
// and run until the event loop is idle, which is what the user waits for
// (closing it is not timed). A report is timed from gathering its bills
// over the data set's last year. Today is set to the data set's last year, so that the
// windows that start from today show its bills. Target: each under 0.25 s.
//
// The windows are real, so the program runs a QApplication on the
// offscreen platform (OffscreenMain.cpp).

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "bench/LargeDataSet.h"
#include "core/Money.h"
#include "core/NapHistory.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/BudgetSummary.h"
#include "output/ReportColumns.h"
#include "output/ReportData.h"
#include "output/ReportFilter.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/output/BankFile.h"
#include "ui/output/NapHistory.h"
#include "ui/output/SetupReport.h"
#include "ui/output/ShowReport.h"
#include "ui/output/YearReport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLastYear = kFirstYear + kYears - 1;

// Runs the event loop until every event posted so far, and every event
// that those post in turn, has been handled.
void RunUntilIdle() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

void LoadDataSetOnce() {
  static const bool loaded = [] {
    UseProgramFolder(GetDataSets().full);
    platform::SetLocalTimeForTests(platform::LocalDateTime{kLastYear, 12, 15, 10, 0, 0, 0});
    LoadAllTables();
    return true;
  }();
  (void)loaded;
}

// Times `open` (which builds the window, after any data it needs) with the
// window's showing until idle; the window is closed untimed.
void TimeOpening(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& open) {
  LoadDataSetOnce();
  for (auto _ : state) {
    const auto start = Clock::now();
    std::unique_ptr<QWidget> window = open();
    window->show();
    RunUntilIdle();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    window.reset();
  }
  // What a report window showed, and the declaration history, go with it.
  FreeReportData();
  FreeNapHistory();
}

using Opening = std::function<std::unique_ptr<QWidget>()>;

// Every paid bill of the data set's last year, every contractor and
// assignor.
void SetFullYearFilter() {
  ReportFilter.FromDate = {1, 1, uint16_t(kLastYear)};
  ReportFilter.ToDate = {31, 12, uint16_t(kLastYear)};
  ReportFilter.ByBillDate = 0;
  ReportFilter.IncludePaid = 1;
  ReportFilter.IncludeUnpaid = 0;
  ClearReportFilters();
}

// The report's data gathered as the report command gathers them, then its
// window.
Opening ReportOpening(int reportCode) {
  return [reportCode]() -> std::unique_ptr<QWidget> {
    SetFullYearFilter();
    FreeReportData();
    if (reportCode == ReportDuesSummary) {
      BuildBudgetSummary(IsEuroDate(31, 12, kLastYear));
    } else {
      CollectReportPayments();
    }
    return std::make_unique<TFShowReport>(nullptr, reportCode);
  };
}

const std::pair<const char*, Opening> kOpenings[] = {
    {"BM_OpenContractDialog",
     [] {
       static Contract contract = ContractsData[ContractsCount / 2];
       return std::make_unique<TFEditContract>(nullptr, contract);
     }},
    {"BM_OpenBillDialog", [] { return std::make_unique<TFEditPayment>(nullptr, PaymentsData[PaymentsCount / 2]); }},
    {"BM_OpenContractorDialog",
     [] {
       static Citizen citizen = CitizensData[CitizensCount / 2];
       return std::make_unique<TFEditCitizen>(nullptr, citizen);
     }},
    // The declaration history is loaded for its window, as the menu
    // command does.
    {"BM_OpenDeclarationNo1",
     [] {
       LoadNapHistory();
       return std::make_unique<TFNapHistory>(nullptr, kLastYear);
     }},
    {"BM_OpenReportSetup", [] { return std::make_unique<TFSetupReport>(nullptr, ReportPaidBills); }},
    {"BM_OpenReport/paid_bills", ReportOpening(ReportPaidBills)},
    {"BM_OpenReport/employer_contributions", ReportOpening(ReportEmployerContributions)},
    {"BM_OpenReport/contractor_contributions", ReportOpening(ReportContractorContributions)},
    {"BM_OpenReport/dues_summary", ReportOpening(ReportDuesSummary)},
    {"BM_OpenBankFileDialog", [] { return std::make_unique<TFBankFile>(nullptr); }},
    {"BM_OpenAnnualReport", [] { return std::make_unique<TFYearReport>(nullptr); }},
};

const bool registered = [] {
  for (const auto& [name, open] : kOpenings)
    benchmark::RegisterBenchmark(name, [open = open](benchmark::State& state) { TimeOpening(state, open); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  return true;
}();

}  // namespace
