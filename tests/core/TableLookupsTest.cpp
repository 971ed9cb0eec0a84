/*
 * Checks the store's lookup and table-maintenance functions against fixture tables and
 * hand-written rows. It covers finding records by id, names and bank data, document paths and
 * numbers, and the statutory sums in force on a date and their currency. It also covers the rates
 * a bill takes, contracts' paid totals and the per-bill month rows. Each test first copies or
 * writes its tables into the data folder that StoreTest provides and then loads them, so every
 * check reads the in-memory tables that the load built. Several tests save a table and read it
 * back to show that only a save writes the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/ContractPaid.h"
#include "core/DataPaths.h"
#include "core/Money.h"
#include "core/StatutorySums.h"
#include "core/TableLookups.h"
#include "support/PackedValue.h"
#include "tests/core/StoreTestSupport.h"

namespace fs = std::filesystem;

// Record fields are packed: the checks compare copies of them (unary +).

namespace {

// Fixture tables lie in the store subfolder of the FIXTURES_DIR directory set by the build, under
// the same file name the program uses for each table.
std::string FixturePath(const std::string& name) { return std::string(FIXTURES_DIR) + "/store/" + name; }

// Adds to StoreTest a way to fill the data folder with the full fixture set.
class Lookups : public StoreTest {
 protected:
  // Copies eleven fixture tables into the data folder and then loads them all.
  // std::filesystem::copy_file with default options throws when the target exists, so this must
  // run once per test, before any of those tables is written.
  void LoadFixtures() {
    for (int code : {TableContracts, TableCitizens, TableCitizensIncome, TablePayments, TableMonthBillsSums,
                     TableFixedSums, TableEmployers, TableOfficials, TableTemplates, TableBanks, TableBankAccounts})
      fs::copy_file(FixturePath(TableFileName(code)), DataTablePath(code));
    // Loading after all copies means cross-table answers, such as a contract's contractor name,
    // see every table at once.
    LoadAllTables();
  }
};

// These fixtures add nothing to StoreTest; they only group the tests.
class Statutory : public StoreTest {};
class PaidTotals : public StoreTest {};
class MonthRows : public StoreTest {};

// Collects the ids in table order, so a check sees both which contracts exist and where each one
// stands.
std::vector<uint32_t> ContractIds() {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < ContractsCount; ++i) ids.push_back(+ContractsData[i].Id);
  return ids;
}

}  // namespace

TEST(DataPaths, DocumentFileNames) {
  struct Case {
    const char* name;
    int day, month, year;
    const char* text;
    const char* expected;
  };
  // The name joins year, month, day and text with underscores. A date that is not a real day
  // (31.02) is dropped, and the name is empty when neither part is left.
  const Case cases[] = {
      {"date and text", 5, 3, 2024, "12", "2024_03_05_12.htm"},
      {"text without a valid date", 31, 2, 2024, "12", "12.htm"},
      {"date without text", 5, 3, 2024, "", "2024_03_05.htm"},
      {"neither", 0, 0, 0, "", ""},
  };
  TestFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildDocumentFileName(c.day, c.month, c.year, c.text), c.expected);
    const std::string path = BuildContractDocumentPath(c.day, c.month, c.year, c.text);
    // The full path is the test folder's Documents folder plus the name, and it is empty whenever
    // the name is.
    EXPECT_EQ(path, *c.expected ? folder / "Documents" + "/" + c.expected : std::string());
  }
}

TEST(DataPaths, FoldersLieInTheProgramFolder) {
  TestFolder folder;
  // With DataFolder cleared, a table path must come out empty until InitDataFolder sets the
  // folder. After that, Data lies beside Documents, NapFiles and Blanks in the program folder.
  DataFolder.clear();
  EXPECT_EQ(BuildDataPath("Contracts.ccf"), "") << "no table path before the Data folder is known";
  InitDataFolder();
  EXPECT_EQ(DataFolder, folder / "Data");
  EXPECT_EQ(BuildDataPath("Contracts.ccf"), folder / "Data/Contracts.ccf");
  EXPECT_EQ(GetDocumentsDir(), folder / "Documents");
  EXPECT_EQ(GetNapFilesDir(), folder / "NapFiles");
  EXPECT_EQ(BuildTemplatePath("Dogovor"), folder / "Blanks/Dogovor.htm");
}

TEST(DataPaths, NumbersWithDates) {
  struct Case {
    const char* number;
    RecordDate date;
    const char* expected;
  };
  // The number and the dd.mm.yyyy date are joined by a slash. An invalid date (31.02) is dropped,
  // and an empty number leaves the date alone. The bill-based and the field-based formatters must
  // agree on every case.
  const Case cases[] = {
      {"00007", {5, 3, 2024}, "00007/05.03.2024"},
      {"", {5, 3, 2024}, "05.03.2024"},
      {"00007", {31, 2, 2024}, "00007"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Payment bill{};
    std::strcpy(bill.BillNumber, c.number);
    bill.BillDate = c.date;
    EXPECT_EQ(FormatBillNumber(bill), c.expected);
    EXPECT_EQ(FormatNumberAndDate(c.number, c.date.Day, c.date.Month, c.date.Year), c.expected);
  }
}

TEST(Egn, SexFromTheNinthDigit) {
  struct Case {
    const char* egn;
    int sex;
  };
  // Expected: an even ninth character gives 2 and an odd one gives 1. A string shorter than nine
  // characters, or one with a non-digit in ninth place, gives 0. The nine-character case shows
  // that nothing after the ninth character is needed.
  const Case cases[] = {{"7501014527", 2}, {"7501014517", 1}, {"750101452", 2}, {"75010145", 0},
                        {"75010145x7", 0}, {"", 0},           {"7501014597", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.egn);
    EXPECT_EQ(SexFromEgn(c.egn), c.sex);
  }
}

TEST_F(Lookups, RecordsAndNamesById) {
  LoadFixtures();
  std::string name;
  struct Case {
    const char* name;
    std::function<std::string()> actual;
    std::string expected;
  };
  // Each lookup runs in a lambda so one loop can trace it. Failing branches return "-" plus the
  // name argument, so an expected "-" also proves the name was left empty. The unknown-bank case
  // joins name, BIC and kind, so "0" shows the first two are empty.
  const Case cases[] = {
      {"contractor name", [&] { return GetCitizenName(1, name) ? name : "-"; }, Cp("Георги Иванов Петров")},
      {"unknown contractor", [&] { return GetCitizenName(9, name) ? name : "-" + name; }, "-"},
      {"id 0", [&] { return GetCitizenName(0, name) ? name : "-" + name; }, "-"},
      {"assignor name", [&] { return GetEmployerName(1, name) ? name : "-"; }, "Old Firm Ltd"},
      {"contract's contractor", [&] { return GetContractCitizenName(7, name) ? name : "-"; },
       Cp("Георги Иванов Петров")},
      {"unknown contract's contractor", [&] { return GetContractCitizenName(8, name) ? name : "-" + name; }, "-"},
      {"contract's contractor id", [] { return std::to_string(GetContractCitizenId(1)); }, "2"},
      {"contract's assignor id", [] { return std::to_string(GetContractEmployerId(7)); }, "2"},
      {"unknown contract's ids", [] { return std::to_string(GetContractEmployerId(8) + GetContractCitizenId(8)); },
       "0"},
      {"contract number", [] { return FormatContractNumber(7); }, "00003/02.03.2024"},
      {"contract number without a date", [] { return FormatContractNumber(5); }, "00010"},
      {"unknown contract number", [] { return FormatContractNumber(8); }, ""},
      {"bank name", [] { return GetBankName(4); }, Cp("БАНКА ДСК")},
      // Banks.ccf's own record wins over the built-in list's under its id.
      {"bank BIC", [] { return GetBankBic(28); }, "BUDGBGSF"},
      {"bank payment order", [] { return std::to_string(GetBankPaymentOrderKind(28)); }, "1"},
      {"bank of the built-in list only",
       [] { return GetBankName(16) + " " + GetBankBic(16) + " " + std::to_string(GetBankPaymentOrderKind(16)); },
       Cp("АЛФА БАНК CRBABGSF 0")},
      {"unknown bank", [] { return GetBankName(5) + GetBankBic(99) + std::to_string(GetBankPaymentOrderKind(99)); },
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual(), c.expected);
  }
}

TEST_F(Lookups, FindCopiesTheRecordOrZeroesIt) {
  LoadFixtures();
  Contract contract;
  // Filling with 0x55 lets the checks tell a copied or zeroed record from one left untouched.
  std::memset(&contract, 0x55, sizeof contract);
  ASSERT_TRUE(FindContract(7, contract));
  EXPECT_STREQ(contract.Number, "00003");
  EXPECT_EQ(+contract.TemplateId, 1u);

  const Contract zero{};
  // Ids 0, 4 and 99 have no contract in the fixture. A miss must return false and leave the whole
  // record zero, byte for byte.
  for (uint32_t id : {0u, 4u, 99u}) {
    SCOPED_TRACE(id);
    std::memset(&contract, 0x55, sizeof contract);
    EXPECT_FALSE(FindContract(id, contract));
    EXPECT_EQ(std::memcmp(&contract, &zero, sizeof zero), 0);
  }
  Citizen citizen;
  EXPECT_TRUE(FindCitizen(3, citizen));
  EXPECT_EQ(std::string(citizen.Name), Cp("Яна Колева"));
  Employer employer;
  EXPECT_TRUE(FindEmployer(2, employer));
  EXPECT_FALSE(FindEmployer(3, employer));
  Official official;
  EXPECT_TRUE(FindOfficial(3, official));
  EXPECT_EQ(+official.EmployerId, 2u);
  EXPECT_FALSE(FindOfficial(2, official));
}

// The lookups index the tables; every way of changing a table must leave
// them answering as a walk over the table would.
TEST_F(Lookups, AnswersFollowEveryChangeOfTheTable) {
  // Each step changes the contracts or payments table by a different route and then looks records
  // up again: delete, add, write in place and save, sort, then free and reload.
  LoadFixtures();
  Contract contract;
  ASSERT_TRUE(FindContract(2, contract));

  // Deleting id 2 moves the later records up one place; contract 5 must still be found at its new
  // index.
  ASSERT_EQ(DeleteContract(2), 1);
  EXPECT_FALSE(FindContract(2, contract)) << "deleted";
  EXPECT_TRUE(FindContract(5, contract)) << "moved up by the deletion";
  EXPECT_STREQ(contract.Number, "00010");

  Contract added{};
  std::strcpy(added.Number, "NEW");
  // AddContract writes the new id back into its argument; 8 lies above every id the fixture holds.
  ASSERT_EQ(AddContract(added), 1);
  ASSERT_EQ(+added.Id, 8u);
  ASSERT_TRUE(FindContract(8, contract)) << "added";
  EXPECT_STREQ(contract.Number, "NEW");

  // The id is changed directly in the array, outside the add and delete calls. The save must bring
  // the lookups up to date, so 40 is found and 3 is gone.
  ContractsData[0].Id = 40;  // written in place, then saved
  ASSERT_TRUE(SaveContracts());
  EXPECT_TRUE(FindContract(40, contract));
  EXPECT_FALSE(FindContract(3, contract));

  // A bill whose key changed in place is sorted; deleting by id still
  // removes the right one.
  PaymentsData[0].BillDate = {1, 1, 2030};
  // Dating the first bill in 2030 moves it in the sort. The remaining ids 1, 4, 3 show that the
  // delete went by id, not by the bill's old position.
  SortPayments();
  ASSERT_EQ(DeletePayment(2), 1);
  std::vector<uint32_t> bills;
  for (int32_t i = 0; i < PaymentsCount; ++i) bills.push_back(+PaymentsData[i].Id);
  EXPECT_EQ(bills, (std::vector<uint32_t>{1, 4, 3}));

  // Once freed, the table answers nothing. Reloaded, it gives back the saved file in its saved
  // order, with the added 8 at the end.
  FreeContractsTable();
  EXPECT_FALSE(FindContract(40, contract)) << "no table";
  LoadContracts();
  EXPECT_TRUE(FindContract(40, contract)) << "the saved file";
  EXPECT_EQ(ContractIds(), (std::vector<uint32_t>{40, 1, 7, 5, 8}));
}

TEST_F(Lookups, AContractorsIncomesAreReadCopiedAndReplaced) {
  LoadFixtures();
  // count starts at -1 so the check sees it written. An unknown contractor gives null and 0.
  int32_t count = -1;
  const CitizenIncome* incomes = GetCitizenIncomes(1, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(+incomes[0].Month, 11);
  EXPECT_EQ(GetCitizenIncomes(9, count), nullptr);
  EXPECT_EQ(count, 0);

  CitizenIncome* copied = nullptr;
  int32_t copiedCount = 0;
  // StructuredArray manages the buffer behind copied and copiedCount. Copy fills it with
  // contractor 1's three incomes in table order, the last one from 2026.
  StructuredArray copy(&copied, &copiedCount);
  CopyCitizenIncomes(1, copy);
  ASSERT_EQ(copiedCount, 3);
  EXPECT_EQ(+copied[2].Year, 2026);

  // Replaced in any order: the table is sorted again; a contractor without
  // incomes gets his at the end, sorted into place.
  CitizenIncome* replacing = nullptr;
  int32_t replacingCount = 0;
  StructuredArray replacement(&replacing, &replacingCount);
  // March is added before February on purpose, and contractor 4 has no incomes yet.
  for (const CitizenIncome& income : {CitizenIncome{1, 3, 2026, 30}, CitizenIncome{1, 2, 2026, 20}})
    replacement.Add(&income);
  ReplaceCitizenIncomes(1, replacement);
  replacement.Clear();
  const CitizenIncome newcomer{4, 1, 2025, 5};
  replacement.Add(&newcomer);
  ReplaceCitizenIncomes(4, replacement);
  // Each key is the contractor id plus year * 100 + month; for example, February 2026 gives
  // 202602. The expected list is sorted by contractor and then by date, and contractor 1's three
  // old rows are gone.
  std::vector<std::pair<uint32_t, int>> keys;
  for (int32_t i = 0; i < CitizensIncomeCount; ++i)
    keys.emplace_back(+CitizensIncomeData[i].CitizenId, CitizensIncomeData[i].Year * 100 + CitizensIncomeData[i].Month);
  EXPECT_EQ(keys,
            (std::vector<std::pair<uint32_t, int>>{{1, 202602}, {1, 202603}, {2, 202401}, {3, 202406}, {4, 202501}}));
}

TEST_F(Lookups, AnAssignorsBankAccountsAreReadCopiedAndReplaced) {
  LoadFixtures();
  int32_t count = 0;
  const BankAccount* accounts = GetEmployerBankAccounts(2, count);
  // Get returns only the adjacent run, while Copy below gathers both accounts of assignor 2
  // wherever they stand.
  ASSERT_EQ(count, 1) << "the run that starts at the first account: the table keeps file order";
  EXPECT_EQ(+accounts[0].BankId, 3u);

  BankAccount* copied = nullptr;
  int32_t copiedCount = 0;
  StructuredArray copy(&copied, &copiedCount);
  CopyEmployerBankAccounts(2, copy);
  ASSERT_EQ(copiedCount, 2);
  EXPECT_EQ(+copied[0].BankId, 3u);
  EXPECT_EQ(+copied[1].BankId, 4u);

  // Only the run is replaced: the account of assignor 2 that stood apart stays.
  copy.Clear();
  // After replacing the run with banks 16 and 3, the expected keys end with assignor 2's accounts
  // at banks 3, 4 and 16. The bank 4 account is the one that stood apart from the run.
  for (const BankAccount& account : {BankAccount{2, 16, "BG01"}, BankAccount{2, 3, "BG02"}}) copy.Add(&account);
  ReplaceEmployerBankAccounts(2, copy);
  std::vector<std::pair<uint32_t, uint32_t>> keys;
  for (int32_t i = 0; i < BankAccountsCount; ++i)
    keys.emplace_back(+BankAccountsData[i].EmployerId, +BankAccountsData[i].BankId);
  EXPECT_EQ(keys, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 16}, {2, 3}, {2, 4}, {2, 16}}));
}

TEST_F(Lookups, NothingIsFoundWithoutTables) {
  Contract contract;
  Citizen citizen;
  // name and count start non-empty so the checks see them reset to empty and 0. Only the built-in
  // bank list answers without loaded tables.
  std::string name = "x";
  int32_t count = 5;
  EXPECT_FALSE(FindContract(1, contract));
  EXPECT_FALSE(FindCitizen(1, citizen));
  EXPECT_FALSE(GetCitizenName(1, name));
  EXPECT_EQ(name, "");
  EXPECT_EQ(GetBankBic(99), "");
  EXPECT_EQ(GetBankBic(4), "STSABGSF") << "the built-in list is always there";
  EXPECT_EQ(GetCitizenIncomes(1, count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(FindFirstMonthBillSums(1), -1);
  EXPECT_EQ(FindFixedSums(1, 1, 2024), nullptr);
  EXPECT_EQ(GetMinimumWage(1, 2024), 0);
}

TEST_F(Statutory, TheRecordInForceOnADate) {
  // In each row, the first field is the date the record takes effect, the eighth is the minimum
  // wage and the tenth is the maximum insurable income. The 2023 row leaves the tenth field empty.
  // The expected rule is to take the record with the latest start not after the date, and the
  // latest record for a date before every record.
  WriteTable(TableFixedSums, CrLfLines({"01.01.2023;;;;;;;710.00", "01.01.2024;;;;;;;933.00;;3750.00"}));
  LoadFixedSums();
  struct Case {
    const char* name;
    int day, month, year;
    RecordDate today;
    int expectedYear;
  };
  const Case cases[] = {
      {"after the latest", 15, 6, 2024, {}, 2024},
      {"on its first day", 1, 1, 2024, {}, 2024},
      {"between", 31, 12, 2023, {}, 2023},
      {"before every record: the latest", 1, 6, 2022, {}, 2024},
      {"an invalid date: today", 31, 2, 2024, {1, 5, 2023}, 2023},
      {"a year before 2000: today", 1, 1, 1999, {1, 5, 2023}, 2023},
      {"a year after 2100: today", 1, 1, 2101, {1, 5, 2024}, 2024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is set only for the cases that give a today date: an invalid date, or a year
    // before 2000 or after 2100, is replaced by today's date.
    if (c.today.Year) platform::SetLocalTimeForTests(Today(c.today.Day, c.today.Month, c.today.Year));
    const FixedSums* sums = FindFixedSums(c.day, c.month, c.year);
    ASSERT_NE(sums, nullptr);
    EXPECT_EQ(+sums->ValidFrom.Year, c.expectedYear);
  }
  // These take a month and a year. December 2023 falls under the 2023 record, and that record's
  // empty maximum insurable income reads as 0 below.
  EXPECT_EQ(GetMinimumWage(12, 2023), 710);
  EXPECT_EQ(GetMinimumWage(1, 2024), 933);
  EXPECT_EQ(GetMaxInsurableIncome(3, 2024), 3750);
  EXPECT_EQ(GetMaxInsurableIncome(3, 2023), 0);
}

// A table that ends before 2026 (or starts after 2025) stands for the
// other currency's dates too: their amounts come in their own currency,
// as a new year's proposal takes them over, never the other currency's
// numbers taken for their own. The record shown and stored is rounded to
// cents; the computation's monthly minimum wage and maximum insurable
// income are converted exactly, but for the euro minimum wage that
// replaces a leva one.
TEST_F(Statutory, ARecordOfTheOtherCurrencysYearsGivesItsAmountsInTheDatesCurrency) {
  // Both rows use the same field layout. The euro row's amounts are the leva row's divided by the
  // fixed rate, except for its two 620.20 fields.
  const std::string leva2025 = "01.01.2025;25;;;;;10;1077.00;1077.00;4130.00;660.00;;;8.22;6.58";
  const std::string euro2026 = "01.01.2026;25;;;;;10;620.20;620.20;2111.64;337.45;;;8.22;6.58";
  struct Case {
    const char* name;
    std::vector<std::string> table;
    int day, month, year;
    double minimumWage, minIncome, maxIncome, deduction;
    double monthMinimumWage, monthMaxIncome;
  };
  // 4130 / 1.95583 = 2111.64, 1077 / 1.95583 = 550.66, 660 / 1.95583 = 337.45;
  // 2111.64 x 1.95583 = 4130.01, 620.20 x 1.95583 = 1213.01, 337.45 x 1.95583 = 659.99
  const Case cases[] = {
      {"a leva record on a date of its own years", {leva2025}, 22, 12, 2025, 1077, 1077, 4130, 660, 1077, 4130},
      {"a leva record standing in for 2026", {leva2025}, 15, 1, 2026, 620.2, 550.66, 2111.64, 337.45, 620.2,
       4130 * EurPerBgn},
      {"and for 2027", {leva2025}, 1, 3, 2027, 620.2, 550.66, 2111.64, 337.45, 620.2, 4130 * EurPerBgn},
      {"a euro record standing in for 2025", {euro2026}, 22, 12, 2025, 1213.01, 1213.01, 4130.01, 659.99,
       620.2 * BgnPerEur, 2111.64 * BgnPerEur},
      {"each record in its own years", {leva2025, euro2026}, 22, 12, 2025, 1077, 1077, 4130, 660, 1077, 4130},
      {"each record in its own years, 2026", {leva2025, euro2026}, 2, 1, 2026, 620.2, 620.2, 2111.64, 337.45, 620.2,
       2111.64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTable(TableFixedSums, CrLfLines(c.table));
    LoadFixedSums();
    // The record comes back in the date's currency, rounded to cents. The month functions below
    // convert exactly instead, so 4130 leva for a 2026 month gives 4130 * EurPerBgn, not 2111.64.
    // The leva record standing in for 2026 gives a minimum wage of 620.20, while its minimum
    // self-insured income is the converted 550.66.
    const std::optional<FixedSums> sums = FindFixedSumsInCurrency(c.day, c.month, c.year);
    ASSERT_TRUE(sums.has_value());
    EXPECT_DOUBLE_EQ(Copied(sums->MinimumWage), c.minimumWage);
    EXPECT_DOUBLE_EQ(Copied(sums->MinSelfInsuredIncome), c.minIncome);
    EXPECT_DOUBLE_EQ(Copied(sums->MaxInsurableIncome), c.maxIncome);
    EXPECT_DOUBLE_EQ(Copied(sums->ReducedCapacityDeduction), c.deduction);
    EXPECT_DOUBLE_EQ(Copied(sums->TaxRate), 10) << "rates are no amounts";
    EXPECT_DOUBLE_EQ(GetMinimumWage(c.month, c.year), c.monthMinimumWage);
    EXPECT_DOUBLE_EQ(GetMaxInsurableIncome(c.month, c.year), c.monthMaxIncome);
  }
}

TEST_F(Statutory, ABillTakesTheRatesOfItsContractAndContractor) {
  FixedSums sums{};
  sums.ValidFrom = {1, 1, 2024};
  sums.ExpensesRate1 = 25;
  sums.ExpensesRate2 = 10;
  sums.ExpensesRate3 = 40;
  sums.ExpensesRate4 = 60;
  sums.TaxRate = 10;
  sums.MinimumWage = 933;
  sums.MinSelfInsuredIncome = 934;
  sums.MaxInsurableIncome = 3750;
  sums.ReducedCapacityDeduction = 660;
  sums.PensionBefore1960 = {8.22, 6.58};
  sums.PensionAfter1959 = {5.02, 3.78};
  sums.Illness = {1.4, 1.4};
  sums.Unemployment = {0.4, 0.6};
  sums.Dzpo = {2.8, 2.2};
  sums.Health = {4.8, 3.2};

  struct Case {
    const char* name;
    RecordDate birth;
    uint16_t incomeCode;
    uint8_t medicalResident;
    std::vector<double> rates;  // expenses, tax, then the five pairs
  };
  // The income code picks the expenses rate: 307 takes rate 1 (25), 304 takes rate 3 (40), and 402
  // and 401 take rate 2 (10). A birth before 1960 takes the before-1960 pension pair and no Dzpo
  // pair; a later or missing birth date takes the after-1959 pair with Dzpo. Illness and
  // unemployment are set only for a medical resident, and code 401 leaves all five pairs zero.
  const Case cases[] = {
      {"born 31.12.1959", {31, 12, 1959}, 307, 0, {25, 10, 8.22, 6.58, 0, 0, 0, 0, 0, 0, 4.8, 3.2}},
      {"born 01.01.1960", {1, 1, 1960}, 307, 0, {25, 10, 5.02, 3.78, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2}},
      {"no birth date", {}, 307, 0, {25, 10, 5.02, 3.78, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2}},
      {"medical resident", {1, 1, 1960}, 307, 1, {25, 10, 5.02, 3.78, 1.4, 1.4, 0.4, 0.6, 2.8, 2.2, 4.8, 3.2}},
      {"income code 304", {1, 1, 1960}, 304, 0, {40, 10, 5.02, 3.78, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2}},
      {"income code 402", {1, 1, 1960}, 402, 0, {10, 10, 5.02, 3.78, 0, 0, 0, 0, 2.8, 2.2, 4.8, 3.2}},
      {"rent", {1, 1, 1960}, 401, 1, {10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"rent of a landlord born before 1960", {31, 12, 1959}, 401, 0, {10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables are rebuilt for each case so the citizen and the contract get fresh ids.
    // AddCitizen and AddContract write those ids back for the links below.
    FreeAllTables();
    CreateContractsTable();
    CreateCitizensTable();
    Citizen citizen{};
    citizen.Pensioner = 1;
    citizen.BirthDate = c.birth;
    ASSERT_EQ(AddCitizen(citizen), 1);
    Contract contract{};
    contract.CitizenId = citizen.Id;
    contract.IncomeCode = c.incomeCode;
    ASSERT_EQ(AddContract(contract), 1);
    Payment bill{};
    bill.ContractId = contract.Id;
    bill.MedicalResident = c.medicalResident;
    ApplyFixedSums(&bill, &sums);
    // Expenses and tax are compared as they stand and each contribution as a copy. Vector equality
    // pins exactly ten contribution values, in the order pension, illness, unemployment, Dzpo,
    // health.
    std::vector<double> rates{bill.Rates[RateExpenses], bill.Rates[RateTax]};
    for (int i = RateEmployerPension; i < PaymentRateCount; ++i) rates.push_back(Copied(bill.Rates[i]));
    EXPECT_EQ(rates, c.rates);
    // In every case, the minimum self-insured income and the deduction are copied into the rates,
    // and the contractor's pensioner flag into PensionerNoInsurance.
    EXPECT_EQ(+bill.Rates[RateMinSelfInsuredIncome], 934);
    EXPECT_EQ(+bill.Rates[RateReducedCapacityDeduction], 660);
    EXPECT_EQ(+bill.PensionerNoInsurance, 1);
  }
}

TEST_F(Statutory, WithoutContractOrContractorOnlyTheStatutoryValuesApply) {
  FixedSums sums{};
  sums.ExpensesRate1 = 25;
  sums.ExpensesRate3 = 40;
  sums.PensionAfter1959 = {5.02, 3.78};
  CreateContractsTable();
  Contract contract{};
  contract.IncomeCode = 304;
  contract.CitizenId = 5;  // no such contractor
  ASSERT_EQ(AddContract(contract), 1);
  Payment bill{};
  bill.ReducedCapacity = 1;
  // A bill with ContractId 0 has no contract, so expenses fall back to rate 1 (25). Once the bill
  // is linked, code 304 gives rate 3 (40) even though contractor 5 does not exist.
  ApplyFixedSums(&bill, &sums);
  EXPECT_EQ(+bill.Rates[RateExpenses], 25) << "no contract";
  bill.ContractId = contract.Id;
  ApplyFixedSums(&bill, &sums);
  EXPECT_EQ(+bill.Rates[RateExpenses], 40);
  EXPECT_EQ(+bill.ReducedCapacity, 1) << "no contractor: his flags are not copied";
  // Null sums or a null bill must simply return; nothing else is checked.
  ApplyFixedSums(&bill, nullptr);
  ApplyFixedSums(nullptr, &sums);
}

TEST_F(PaidTotals, BillsInEitherCurrencyAddUpInTheContractsCurrency) {
  struct Bill {
    double sum;
    RecordDate paymentDate;
    RecordDate billDate;
    uint8_t deleted;
  };
  struct Case {
    const char* name;
    RecordDate contractDate;
    std::vector<Bill> bills;
    double paid;
  };
  // Each bill is converted to the contract's currency by its payment date, or by its bill date
  // when it has none, and the total is kept to cents. For a leva contract, 195.58 leva + 100 euro
  // x 1.95583 = 391.163, giving 391.16. For the bill-date case, 100 euro + 50 / 1.95583 = 100 +
  // 25.56 = 125.56.
  const Case cases[] = {
      {"euro contract: 195.58 leva + 100 euro",
       {10, 1, 2026},
       {{195.58, {1, 12, 2025}, {}, 0}, {100, {5, 1, 2026}, {}, 0}},
       200.00},
      {"leva contract: the same bills",
       {10, 1, 2025},
       {{195.58, {1, 12, 2025}, {}, 0}, {100, {5, 1, 2026}, {}, 0}},
       391.16},
      {"the bill date when there is no payment date",
       {10, 1, 2026},
       {{100, {}, {2, 1, 2026}, 0}, {50, {}, {2, 1, 2025}, 0}},
       125.56},
      {"undated bills take today's currency (leva)", {10, 1, 2026}, {{195.58, {}, {}, 0}}, 100.00},
      {"deleted bills do not count", {10, 1, 2025}, {{100, {1, 1, 2025}, {}, 1}, {20, {1, 1, 2025}, {}, 0}}, 20.00},
      {"no bills", {10, 1, 2025}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeAllTables();
    CreateContractsTable();
    CreatePaymentsTable();
    Contract contract{};
    contract.Date = c.contractDate;
    ASSERT_EQ(AddContract(contract), 1);
    // A second contract receives a copy of each bill, so the totals prove that bills are matched
    // by contract id.
    Contract other{};
    ASSERT_EQ(AddContract(other), 1);
    for (const Bill& b : c.bills) {
      Payment bill{};
      bill.ContractId = contract.Id;
      bill.Sum = b.sum;
      bill.Paid = 1;
      bill.PaymentDate = b.paymentDate;
      bill.BillDate = b.billDate;
      bill.Deleted = b.deleted;
      ASSERT_EQ(AddPayment(bill), 1);
      bill.ContractId = other.Id;  // a bill of another contract never counts
      ASSERT_EQ(AddPayment(bill), 1);
    }
    // Three routes must agree: computing on the local copy, updating every stored contract, and
    // updating one by id after its stored total was spoiled with -1. The contract is
    // ContractsData[0] because it was added first to an empty table.
    ComputeContractPaid(contract);
    EXPECT_DOUBLE_EQ(+contract.PaidTotal, c.paid);
    UpdateAllContractsPaid();
    Contract stored;
    ASSERT_TRUE(FindContract(contract.Id, stored));
    EXPECT_DOUBLE_EQ(+stored.PaidTotal, c.paid) << "all at once gives the same";
    ContractsData[0].PaidTotal = -1;
    UpdateContractPaid(contract.Id);
    ASSERT_TRUE(FindContract(contract.Id, stored));
    EXPECT_DOUBLE_EQ(+stored.PaidTotal, c.paid);
  }
}

TEST_F(PaidTotals, AContractFlaggedDeletedHasNone) {
  // Contract 1's row sets its second field, the flag this test treats as deleted. The load fills
  // in totals itself: contract 1 ignores its 10.00 bill and stays at 0, while contract 2 sums its
  // 30.00 bill.
  WriteTable(TableContracts, CrLfLines({"1;1;A;01.01.2025", "2;;B;01.01.2025"}));
  WriteTable(TablePayments, CrLfLines({"1;;1;01.02.2025;10.00;;;1", "2;;2;01.02.2025;30.00;;;1"}));
  LoadAllTables();
  Contract contract;
  ASSERT_TRUE(FindContract(1, contract));
  EXPECT_EQ(+contract.PaidTotal, 0);
  ASSERT_TRUE(FindContract(2, contract));
  EXPECT_DOUBLE_EQ(+contract.PaidTotal, 30);
}

TEST_F(MonthRows, ABillsRowsAreFoundByBisection) {
  WriteTable(TableMonthBillsSums,
             CrLfLines({"1;;;8", "3;;;1", "3;1;2024;2", "3;2;2024;3", "7;;;4", "9;;;5", "9;1;2024;6"}));
  LoadMonthBillSums();
  struct Case {
    uint32_t billId;
    int32_t first;
    int32_t count;
  };
  // Rows are sorted by bill id, so the search finds the first row of a bill and then counts the
  // run after it. Bill 3 starts at index 1 with three rows, and bill 9 starts at index 5 with two.
  // Ids 0, 2 and 10 miss, giving -1, a count of 0 and a null pointer.
  const Case cases[] = {{1, 0, 1}, {3, 1, 3}, {7, 4, 1}, {9, 5, 2}, {2, -1, 0}, {10, -1, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.billId);
    EXPECT_EQ(FindFirstMonthBillSums(c.billId), c.first);
    int32_t count = -1;
    const MonthBillSums* rows = GetMonthBillSums(c.billId, count);
    EXPECT_EQ(count, c.count);
    // A hit must point into the table itself.
    EXPECT_EQ(rows, c.count ? &MonthBillsSumsData[c.first] : nullptr);
  }
}

// Replacing changes memory only; the caller saves.
TEST_F(MonthRows, ReplacingPutsTheRowsInTheirPlace) {
  WriteTable(TableMonthBillsSums, CrLfLines({"1;;;8", "3;;;1", "3;1;2024;2", "3;2;2024;3", "7;;;4"}));
  LoadMonthBillSums();
  // Keeps the file's bytes to show that the replace below leaves the file as it was.
  const std::string stored = ReadTable(TableMonthBillsSums);
  MonthBillSums* rows = nullptr;
  int32_t count = 0;
  StructuredArray bill(&rows, &count);
  int32_t storedCount = 0;
  // storedCount receives bill 3's row count; only the pointer is used here, stepped over the three
  // rows.
  for (int32_t i = 0; i < 3; ++i) bill.Add(GetMonthBillSums(3, storedCount) + i);

  rows[2].WorkDays = 9;
  rows[1].WorkDays = 7;
  const MonthBillSums march{3, 3, 2024, 5};
  bill.Add(&march);
  // The edited second and third rows and the added March row replace bill 3's run. After the save,
  // the file shows them in month order between bills 1 and 7.
  ReplaceMonthBillSums(3, bill);
  EXPECT_EQ(ReadTable(TableMonthBillsSums), stored) << "nothing is written";
  ASSERT_TRUE(SaveMonthBillSums());
  EXPECT_EQ(
      ReadTable(TableMonthBillsSums),
      HeaderOf(TableMonthBillsSums) + CrLfLines({"1;;;8", "3;;;1", "3;1;2024;7", "3;2;2024;9", "3;3;2024;5", "7;;;4"}));

  // A new bill's rows, given in any order, end in bill, year, month order.
  bill.Clear();
  // Rows of bill 5, a new id, are given out of order. The save places them between bills 3 and 7,
  // with the row that has no year and month first.
  const MonthBillSums newRows[] = {{5, 0, 0, 1}, {5, 2, 2024, 2}, {5, 1, 2024, 3}};
  for (const MonthBillSums& row : newRows) bill.Add(&row);
  ReplaceMonthBillSums(5, bill);
  ASSERT_TRUE(SaveMonthBillSums());
  EXPECT_EQ(ReadTable(TableMonthBillsSums),
            HeaderOf(TableMonthBillsSums) + CrLfLines({"1;;;8", "3;;;1", "3;1;2024;7", "3;2;2024;9", "3;3;2024;5",
                                                       "5;;;1", "5;1;2024;3", "5;2;2024;2", "7;;;4"}));
}
