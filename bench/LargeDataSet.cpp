/*
 * Builds the benchmark data set once and writes it to disk. A seeded Mersenne Twister generator
 * fills the tables in an order the ids depend on: employers with their officials and accounts,
 * then citizens, incomes, contracts, bills, the bills' month rows and the small tables. Each table
 * is sorted with the store's own functions, saved and freed. UseProgramFolder sets the current
 * folder that every create, save and load call then uses. GetDataSets makes the three folders
 * lazily, in a function-local static whose destructor removes them at exit.
 */
#include "bench/LargeDataSet.h"

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "core/DataPaths.h"
#include "core/DefaultBanks.h"
#include "core/FileUtils.h"
#include "core/TableStore.h"

namespace {

// ---- The generator

class Generator {
 public:
  // The same seed gives the same sequence of draws with the same standard library.
  explicit Generator(uint32_t seed) : random_(seed) {}

  // Both ends are inclusive. A new distribution is made for each draw.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Draws whole cents and then scales them. For example, Amount(50, 3000) picks from 5000..300000,
  // and a draw of 12345 gives 123.45.
  double Amount(int low, int high) { return Between(low * 100, high * 100) / 100.0; }
  // The day is capped at 28 so that every month is valid. The braces give day, month, year.
  RecordDate Date(int year) { return {uint8_t(Between(1, 28)), uint8_t(Between(1, 12)), uint16_t(year)}; }
  // The year falls in kFirstYear..kFirstYear+kYears-1.
  RecordDate AnyDate() { return Date(kFirstYear + Between(0, kYears - 1)); }

  template <std::size_t N>
  void Text(char (&field)[N], const char* format, int number) {
    // snprintf truncates to the field's size N and still ends the text with a null.
    std::snprintf(field, N, format, number);
  }

  // Windows-1251 names: "Иван", "Мария", ... and "Петров", "Георгиева", ...
  template <std::size_t N>
  void PersonName(char (&field)[N], int number) {
    static const char* const first[] = {"\xC8\xE2\xE0\xED", "\xCC\xE0\xF0\xE8\xFF", "\xC3\xE5\xEE\xF0\xE3\xE8",
                                        "\xC5\xEB\xE5\xED\xE0", "\xCF\xE5\xF2\xFA\xF0"};
    static const char* const last[] = {"\xCF\xE5\xF2\xF0\xEE\xE2", "\xC3\xE5\xEE\xF0\xE3\xE8\xE5\xE2\xE0",
                                       "\xC8\xE2\xE0\xED\xEE\xE2", "\xD1\xF2\xEE\xFF\xED\xEE\xE2\xE0"};
    // Picks one of five first names and one of four last names, then appends the number.
    std::snprintf(field, N, "%s %s %d", first[Between(0, 4)], last[Between(0, 3)], number);
  }

 private:
  std::mt19937 random_;
};

template <class Record>
void AddRaw(StructuredArray& table, const Record& record) {
  table.Add(&record);
}

void GenerateEmployers(Generator& g) {
  CreateEmployersTable();
  CreateOfficialsTable();
  CreateBankAccountsTable();
  // Employer ids run 1..kEmployers, and each employer gets two officials and one account.
  for (int id = 1; id <= kEmployers; ++id) {
    Employer employer{};
    employer.Id = uint32_t(id);
    g.Text(employer.Name, "\xD4\xE8\xF0\xEC\xE0 %d", id);  // "Фирма"
    g.Text(employer.Bulstat, "1%08d", id);
    g.Text(employer.Town, "\xD1\xEE\xF4\xE8\xFF %d", id);
    g.Text(employer.Address, "\xF3\xEB. \xC2\xE8\xF2\xEE\xF8\xE0 %d", id);
    g.Text(employer.Phone, "02 98%05d", id);
    AddRaw(*EmployersTable, employer);
    for (int n = 0; n < 2; ++n) {
      Official official{};
      // Employer 1 gets officials 1 and 2, and employer 2 gets 3 and 4. The leader always has the
      // odd id, which GenerateContracts relies on.
      official.Id = uint32_t(id * 2 + n - 1);
      official.EmployerId = uint32_t(id);
      g.PersonName(official.Name, int(official.Id));
      official.IsLeader = uint8_t(n == 0);
      official.IsChiefAccountant = uint8_t(n == 1);
      AddRaw(*OfficialsTable, official);
    }
    // The index stays within 0..26.
    BankAccount account{uint32_t(id), DefaultBanks[id % 27].Id, ""};
    g.Text(account.Iban, "BG80BNBG966110%08d", id);
    AddRaw(*BankAccountsTable, account);
  }
}

void GenerateCitizens(Generator& g) {
  CreateCitizensTable();
  for (int id = 1; id <= kCitizens; ++id) {
    Citizen citizen{};
    citizen.Id = uint32_t(id);
    g.PersonName(citizen.Name, id);
    citizen.IdentifierKind = IdentifierLnch;
    g.Text(citizen.PersonalNumber, "10%08d", id);
    citizen.BirthDate = g.Date(1950 + g.Between(0, 50));
    citizen.Sex = uint8_t(g.Between(1, 2));
    g.Text(citizen.PostCode, "%04d", g.Between(1000, 9999));
    g.Text(citizen.Town, "\xC3\xF0\xE0\xE4 %d", g.Between(1, 200));
    g.Text(citizen.Address, "\xF3\xEB. \xD0\xE0\xEA\xEE\xE2\xF1\xEA\xE8 %d", g.Between(1, 300));
    g.Text(citizen.IdCardNumber, "6%08d", id);
    citizen.IdCardDate = g.AnyDate();
    citizen.BankId = uint32_t(g.Between(1, 28));
    g.Text(citizen.Iban, "BG12UNCR700015%08d", id);
    g.Text(citizen.Phone, "0888%06d", id);
    // About one citizen in ten is marked a pensioner.
    citizen.Pensioner = uint8_t(g.Between(0, 9) == 0);
    AddRaw(*CitizensTable, citizen);
  }
  SortCitizens();
}

void GenerateIncomes(Generator& g) {
  CreateCitizensIncomeTable();
  for (int i = 0; i < kIncomes; ++i) {
    // The month is i / kCitizens and the citizen is i % kCitizens + 1. For example, i = 7003 gives
    // citizen 2004 with month 2. With 50,000 incomes, each citizen gets months 1..10, each in a
    // randomly drawn year.
    const int month = i / kCitizens;  // ten different months per contractor
    CitizenIncome income{uint32_t(i % kCitizens + 1), uint8_t(month + 1), uint16_t(kFirstYear + g.Between(0, 9)),
                         g.Amount(0, 3000)};
    AddRaw(*CitizensIncomeTable, income);
  }
  // Sorted once, after every row is added.
  SortRecords(*CitizensIncomeTable, CompareAs<CitizenIncome, CompareCitizenIncomes>);
}

void GenerateContracts(Generator& g) {
  CreateContractsTable();
  for (int id = 1; id <= kContracts; ++id) {
    Contract contract{};
    contract.Id = uint32_t(id);
    // Numbers repeat every 1000 ids: id 1 gives "00002" and id 1000 gives "00001".
    g.Text(contract.Number, "%05d", id % 1000 + 1);
    contract.Date = g.AnyDate();
    contract.CitizenId = uint32_t(g.Between(1, kCitizens));
    contract.EmployerId = uint32_t(g.Between(1, kEmployers));
    // Points at the leader of the chosen employer, the odd id made in GenerateEmployers.
    contract.OfficialId = contract.EmployerId * 2 - 1;
    contract.Sum = g.Amount(100, 5000);
    contract.ValidUntil = {28, uint8_t(g.Between(1, 12)), uint16_t(contract.Date.Year + 1)};
    // About one contract in ten gets 401.
    contract.IncomeCode = g.Between(0, 9) == 0 ? 401 : 307;
    contract.TemplateId = 1;
    AddRaw(*ContractsTable, contract);
  }
  SortRecords(*ContractsTable, CompareAs<Contract, CompareContracts>);
}

Payment MakeBill(Generator& g, uint32_t id) {
  Payment bill{};
  bill.Id = id;
  // The contract is drawn at random, so contracts carry about five bills each on average.
  bill.ContractId = uint32_t(g.Between(1, kContracts));
  const RecordDate date = g.AnyDate();
  // The period covers the 1st to the 28th of the payment's month.
  bill.PeriodFrom = {1, date.Month, date.Year};
  bill.PeriodTo = {28, date.Month, date.Year};
  bill.PaymentDate = date;
  bill.Paid = 1;
  bill.HasBill = 1;
  g.Text(bill.BillNumber, "%05d", int(id % 5000 + 1));
  bill.BillDate = date;
  bill.Sum = g.Amount(50, 3000);
  const double rates[] = {25, 10, 933, 933, 3750, 0, 8.22, 6.58, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2};
  // This needs bill.Rates to hold at least sixteen doubles.
  std::memcpy(bill.Rates, rates, sizeof rates);
  bill.IncludeInBankFile = uint8_t(g.Between(0, 1));
  // About one bill in five gets a note.
  if (g.Between(0, 4) == 0) g.Text(bill.Notes, "\xC1\xE5\xEB\xE5\xE6\xEA\xE0 %d", int(id));  // "Бележка"
  return bill;
}

void GeneratePayments(Generator& g, int count) {
  CreatePaymentsTable();
  // Bill ids run 1..count, and the table is sorted only after all of them are added.
  for (int id = 1; id <= count; ++id) AddRaw(*PaymentsTable, MakeBill(g, uint32_t(id)));
  SortPayments();
}

MonthBillSums MakeRow(Generator& g, uint32_t billId, int month, int year) {
  MonthBillSums row{};
  row.BillId = billId;
  row.Month = uint8_t(month);
  row.Year = uint16_t(year);
  row.WorkDays = uint16_t(g.Between(1, 22));
  // The total row (month 0) has a share of 0, and every month row has a share of 1.
  row.Share = month ? 1 : 0;
  BillSums& s = row.Sums;
  // For example, a gross of 1000 gives expenses 250, taxable 750, pension 49.35, Dzpo 16.5, health
  // 24, contributions 89.85, tax base 660.15, advance tax 66.015 and 844.135 to receive. Nothing
  // is rounded.
  s.Gross = g.Amount(50, 3000);
  s.Expenses = s.Gross / 4;
  s.Taxable = s.TaxablePart = s.Gross - s.Expenses;
  s.InsurableIncome = s.Taxable;
  s.Pension = s.InsurableIncome * 0.0658;
  s.Dzpo = s.InsurableIncome * 0.022;
  s.Health = s.InsurableIncome * 0.032;
  s.ContributionsTotal = s.Pension + s.Dzpo + s.Health;
  s.TaxBase = s.Taxable - s.ContributionsTotal;
  s.AdvanceTax = s.TaxBase / 10;
  s.ToReceive = s.Gross - s.ContributionsTotal - s.AdvanceTax;
  s.EmployerPension = s.InsurableIncome * 0.0822;
  s.EmployerDzpo = s.InsurableIncome * 0.028;
  s.EmployerHealth = s.InsurableIncome * 0.048;
  return row;
}

// The bill's total row and one row per month of its period; a third of the
// bills reach into the next month.
void GenerateMonthRows(Generator& g) {
  CreateMonthBillsSumsTable();
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const uint32_t billId = PaymentsData[i].Id;
    const int month = PaymentsData[i].PeriodFrom.Month, year = PaymentsData[i].PeriodFrom.Year;
    // The total row has month 0 and year 0. Its sums are drawn on their own, not added up from the
    // month rows.
    AddRaw(*MonthBillsSumsTable, MakeRow(g, billId, 0, 0));
    AddRaw(*MonthBillsSumsTable, MakeRow(g, billId, month, year));
    // About one bill in three gets a row for the next month. December 2020 gives month 1 of 2021,
    // while May stays in its own year.
    if (g.Between(0, 2) == 0) AddRaw(*MonthBillsSumsTable, MakeRow(g, billId, month % 12 + 1, year + month / 12));
  }
  SortMonthBillSums(*MonthBillsSumsTable);
}

void GenerateSmallTables() {
  CreateFixedSumsTable();
  // The bound is inclusive, so there are eleven rows. The minimum wage runs from 420 in the first
  // year to 920 in the last.
  for (int year = kFirstYear; year <= kFirstYear + kYears; ++year) {
    FixedSums sums{};
    sums.ValidFrom = {1, 1, uint16_t(year)};
    sums.ExpensesRate1 = 25;
    sums.TaxRate = 10;
    sums.MinimumWage = 420 + (year - kFirstYear) * 50;
    sums.MaxInsurableIncome = 2600 + (year - kFirstYear) * 170;
    sums.PensionAfter1959 = {8.22, 6.58};
    sums.Health = {4.8, 3.2};
    AddRaw(*FixedSumsTable, sums);
  }
  CreateTemplatesTable();
  // Id 1 matches the TemplateId that every generated contract uses.
  ContractTemplate contractTemplate{1, 0, "\xC4\xEE\xE3\xEE\xE2\xEE\xF0", "Dogovor"};  // "Договор"
  AddRaw(*TemplatesTable, contractTemplate);
  CreateBanksTable();
  for (int i = 0; i < CountDefaultBanks(); ++i) AddRaw(*BanksTable, DefaultBanks[i]);
}

void SaveAll() {
  // Saves each table of the current data folder in turn.
  for (bool (*save)() :
       {SaveContracts, SaveCitizens, SaveCitizenIncomes, SavePayments, SaveMonthBillSums, SaveFixedSums, SaveEmployers,
        SaveOfficials, SaveContractTemplates, SaveBanks, SaveBankAccounts})
    save();
}

}  // namespace

std::string NewBenchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "contracts-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder.
  return mkdtemp(pattern.data());
}

// Points the program at the folder and makes its Data folder current.
void UseProgramFolder(const std::string& folder) {
  SetProgramDirForTests(folder);
  // The program folder must be set first, because InitDataFolder derives DataFolder from it.
  InitDataFolder();
  std::filesystem::create_directories(DataFolder);
}

DataSets::~DataSets() {
  // Runs at program exit. It clears the program folder, then removes all three folders.
  SetProgramDirForTests({});
  for (const std::string* folder : {&full, &tenth, &threeTenths}) std::filesystem::remove_all(*folder);
}

const DataSets& GetDataSets() {
  // Initialised once, on the first call. Later calls return the same folders without generating
  // again.
  static const DataSets sets = [] {
    DataSets made{NewBenchFolder(), NewBenchFolder(), NewBenchFolder()};
    Generator g(20260101);
    UseProgramFolder(made.full);
    GenerateEmployers(g);
    GenerateCitizens(g);
    GenerateIncomes(g);
    GenerateContracts(g);
    GeneratePayments(g, kBills);
    GenerateMonthRows(g);
    GenerateSmallTables();
    SaveAll();
    // Freed after the save so that benchmarks read the tables back from the files.
    FreeAllTables();

    // The smaller folders hold only bills: 10,000 and 30,000 of them.
    for (const auto& [folder, bills] : {std::pair{&made.tenth, kBills / 10}, std::pair{&made.threeTenths, kBills * 3 / 10}}) {
      UseProgramFolder(*folder);
      // A fresh generator with the same seed draws the same sequence for both folders. The tenth's
      // 10,000 bills are therefore the first 10,000 of the three-tenths set.
      Generator small(20260101);
      GeneratePayments(small, bills);
      SavePayments();
      // Freed before the next folder is made current.
      FreePaymentsTable();
    }
    return made;
  }();
  return sets;
}
