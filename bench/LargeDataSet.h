#pragma once
// The data set of ten years of a busy assignor: 5,000 contractors, 20,000
// contracts, 100,000 bills with their month rows, 50,000 monthly incomes and
// 30 assignors, written once by a deterministic generator through the
// store's own save functions. Every benchmark that needs large tables loads
// them from here.

#include <string>

constexpr int kCitizens = 5000;
constexpr int kContracts = 20000;
constexpr int kBills = 100000;
constexpr int kIncomes = 50000;
constexpr int kEmployers = 30;
constexpr int kFirstYear = 2016;  // the bills are paid in 2016..2025
constexpr int kYears = 10;

// Program folders: the ten-year data set, and two with a tenth and three
// tenths of its bills (only their Payments.ccf); removed when the
// benchmarks end.
struct DataSets {
  std::string full;
  std::string tenth;
  std::string threeTenths;
  ~DataSets();
};

// Generated on first use.
const DataSets& GetDataSets();

// A new empty folder under the system's temporary folder; the benchmark
// that asks for it removes it.
std::string NewBenchFolder();

// Points the program at the folder and makes its Data folder current.
void UseProgramFolder(const std::string& folder);
