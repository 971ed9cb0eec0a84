/*
 * DocumentTest builds on StoreTest. SetUp creates the contracts, citizens, employers, officials
 * and banks tables and saves both configuration blocks before it overwrites them. It then installs
 * a program start recorder and adds one linked record of each kind. TearDown undoes these steps in
 * reverse order, so each test starts from the same parameters and an empty start list. The free
 * helpers around it turn UTF-8 text into fixed fields, and read placeholder names and check box
 * sources from a document for the tests to compare.
 */
#pragma once
// The store's temporary program folder with one assignor, signing
// official, contractor, bank, contract and bill in the loaded tables, fixed
// working parameters and an HTML editor whose starts are recorded.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "core/StructuredArray.h"
#include "core/TableStore.h"
#include "core/platform/Process.h"
#include "output/HtmlWordDocument.h"
#include "output/YearReport.h"
#include "tests/core/StoreTestSupport.h"

// Fills a fixed text field with the Windows-1251 form of a UTF-8 text.
template <std::size_t N>
void SetField(char (&field)[N], std::string_view utf8) {
  // The whole field is zeroed first, so no byte of an earlier value survives. At most N - 1 bytes
  // are copied, so the last byte always stays the terminator. For N = 10 and a 12-byte converted
  // text, 9 bytes are copied and field[9] stays 0.
  const std::string text = Cp(utf8);
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

inline RecordDate Date(int day, int month, int year) {
  // The narrowing casts assume a day and month that fit in a byte and a year that fits in 16 bits.
  return {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// Every placeholder name of a document, in text order.
inline std::vector<std::string> PlaceholderNames(const std::string& path) {
  HtmlWordDocument document;
  std::vector<std::string> names;
  // A template that cannot be loaded yields an empty list instead of failing the test here.
  if (!document.Load(path)) return names;
  std::string name;
  // Only walks the placeholders; nothing is replaced, so the file's text is left as it was.
  for (bool found = document.FindFirstPlaceholder(); found; found = document.FindNextPlaceholder()) {
    document.GetPlaceholderName(name);
    names.push_back(name);
  }
  return names;
}

inline std::set<std::string> NameSet(const std::string& path) {
  const std::vector<std::string> names = PlaceholderNames(path);
  // Duplicate names collapse and text order is lost, for comparisons that care only about which
  // names occur.
  return {names.begin(), names.end()};
}

// The picture sources of the check boxes, in text order.
inline std::vector<std::string> CheckBoxSources(const std::string& html) {
  // Compiled once and matched without regard to case. It only takes an img that directly follows
  // an empty v:imagedata tag, and group 1 is the quoted source, which may be empty.
  static const std::regex Source("<v:imagedata/><img src=\"([^\"]*)\"", std::regex::icase);
  std::vector<std::string> sources;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), Source); it != std::sregex_iterator(); ++it)
    sources.push_back((*it)[1]);
  return sources;
}

inline bool HoldsNoPlaceholder(const std::string& html) {
  // Either marker alone counts, so half a placeholder left behind also fails the check.
  return html.find("&lt;") == std::string::npos && html.find("&gt;") == std::string::npos;
}

// A statutory record with the contractor's four percentages that documents
// state, added to the created table (records in date order).
inline void AddStatutoryRates(const RecordDate& from, double pensionBefore1960, double pensionAfter1959,
                              double illness, double unemployment) {
  // Every field not set below stays zero, including the other parties' shares.
  FixedSums sums{};
  sums.ValidFrom = from;
  sums.PensionBefore1960.Contractor = pensionBefore1960;
  sums.PensionAfter1959.Contractor = pensionAfter1959;
  sums.Illness.Contractor = illness;
  sums.Unemployment.Contractor = unemployment;
  // On failure the assertion returns only from this helper; the calling test goes on unless it
  // checks for fatal failures.
  ASSERT_TRUE(FixedSumsTable->Add(&sums));
}

class DocumentTest : public StoreTest {
 protected:
  void SetUp() override {
    // The store's own setup runs first, so the tables below are created in its temporary folder.
    StoreTest::SetUp();
    CreateContractsTable();
    CreateCitizensTable();
    CreateEmployersTable();
    CreateOfficialsTable();
    CreateBanksTable();
    // Saved before SetWorkingParameters and SetField change them, so TearDown can put back exactly
    // what the test found.
    savedParameters_ = ParametersCfgBlock;
    savedContractsCfg_ = ContractsCfgBlock;
    SetWorkingParameters();
    SetField(ContractsCfgBlock.HtmlEditorPath, "/opt/editor/soffice");
    // The recorder captures this fixture and reports every start as successful, so a document
    // counts as opened without any program running, and started_ holds each command line.
    platform::SetProgramStartRecorder([this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    });
    // Runs last, because the records need every table created above.
    AddRecords();
  }

  void TearDown() override {
    // Removed first, because the recorder refers to this fixture and must not outlive it.
    platform::SetProgramStartRecorder(nullptr);
    ParametersCfgBlock = savedParameters_;
    ContractsCfgBlock = savedContractsCfg_;
    StoreTest::TearDown();
  }

  // The contractor in the table, to be changed in place.
  static Citizen& StoredCitizen() { return CitizensData[0]; }

  // Annual report rows of the contract's contractor, one per income code,
  // each of 1000 with a tax of 90.
  void AddReportRows(StructuredArray& rows, std::initializer_list<uint16_t> codes) const {
    // The first failed Add stops the loop through the assertion. For codes {307, 401}, two rows of
    // 1000 income and 90 tax are added for the same citizen.
    for (const uint16_t code : codes) {
      YearReportRow row{};
      row.CitizenId = contract_.CitizenId;
      row.IncomeCode = code;
      row.Income = 1000;
      row.Tax = 90;
      ASSERT_TRUE(rows.Add(&row));
    }
  }

  // Filled by AddRecords. Its Id is read after AddContract, and the bill then refers to it.
  Contract contract_{};
  Payment bill_{};
  BillSums sums_{};
  // One argument vector per recorded program start, in order; empty means nothing was opened.
  std::vector<std::vector<std::string>> started_;

 private:
  static void SetWorkingParameters() {
    // Reset to defaults first, so no value from an earlier test leaks into the fields not set
    // here.
    ParametersCfgBlock = ParametersCfg{};
    ParametersCfgBlock.WorkingYear = 2024;
    ParametersCfgBlock.PensionBefore1960Contractor = 0;
    ParametersCfgBlock.PensionAfter1959Contractor = 6.58;
    ParametersCfgBlock.IllnessContractor = 1.4;
    ParametersCfgBlock.UnemploymentContractor = 0.4;
  }

  // Records are added in dependency order, and each Id is read only after its Add: bank before
  // citizen, employer before official, and all of them before the contract that links them.
  void AddRecords() {
    Bank bank{};
    SetField(bank.Name, "Банка ДСК");
    SetField(bank.Bic, "STSABGSF");
    ASSERT_TRUE(AddBank(bank));

    Employer employer{};
    SetField(employer.Name, "Строй Инвест ООД");
    SetField(employer.Bulstat, "131234567");
    SetField(employer.RegistrationTown, "София");
    SetField(employer.Municipality, "Столична");
    SetField(employer.RegistrationAddress, "бул. Витоша 1");
    SetField(employer.Address, "ул. Раковски 10");
    SetField(employer.NapOffice, "София-град");
    SetField(employer.NapIban, "BG77BNBG96618000195001");
    ASSERT_TRUE(AddEmployer(employer));

    Official official{};
    official.EmployerId = employer.Id;
    SetField(official.Name, "Мария Георгиева Петрова");
    SetField(official.Egn, "6505051234");
    SetField(official.Position, "управител");
    official.IsLeader = 1;
    ASSERT_TRUE(AddOfficial(official));

    Citizen citizen{};
    SetField(citizen.Name, "Иван Петров Иванов");
    SetField(citizen.PersonalNumber, "7501011234");
    citizen.BirthDate = Date(1, 1, 1975);
    SetField(citizen.Town, "Пловдив");
    SetField(citizen.Municipality, "Пловдив");
    SetField(citizen.Address, "ул. Гладстон 5");
    SetField(citizen.IdCardNumber, "645123456");
    citizen.IdCardDate = Date(10, 4, 2019);
    SetField(citizen.IdCardIssuer, "МВР Пловдив");
    citizen.BankId = bank.Id;
    SetField(citizen.Iban, "BG80BNBG96611020345678");
    SetField(citizen.Phone, "0888123456");
    SetField(citizen.Email, "ivan@example.bg");
    ASSERT_TRUE(AddCitizen(citizen));

    SetField(contract_.Number, "00012");
    contract_.Date = Date(5, 3, 2024);
    contract_.CitizenId = citizen.Id;
    contract_.OfficialId = official.Id;
    contract_.EmployerId = employer.Id;
    contract_.Sum = 1234.56;
    contract_.ValidUntil = Date(31, 12, 2024);
    contract_.IncomeCode = 307;
    contract_.TemplateId = 1;
    ASSERT_TRUE(AddContract(contract_));

    bill_.ContractId = contract_.Id;
    bill_.Paid = 1;
    bill_.PaymentDate = Date(20, 6, 2024);
    bill_.PeriodFrom = Date(1, 6, 2024);
    bill_.PeriodTo = Date(30, 6, 2024);
    bill_.HasBill = 1;
    SetField(bill_.BillNumber, "00007");
    bill_.BillDate = Date(20, 6, 2024);
    // The bill's sum equals the contract's, and the rates below are the ones sums_ was worked out
    // with.
    bill_.Sum = 1234.56;
    bill_.Rates[RateExpenses] = 25;
    bill_.Rates[RateTax] = 10;
    bill_.Rates[RateMaxInsurableIncome] = 3750;
    bill_.Rates[RateReducedCapacityDeduction] = 7920;
    bill_.Rates[RatePension] = 6.58;
    bill_.Rates[RateDzpo] = 2.2;
    bill_.Rates[RateHealth] = 3.2;

    // The stored sums match the rates. With 25% expenses, 1234.56 leaves 925.92 taxable. Pension
    // at 6.58% is 60.93, DZPO at 2.2% is 20.37 and health at 3.2% is 29.63, which makes 110.93.
    // The tax base is then 814.99, 10% advance tax is 81.50, and 1234.56 - 110.93 - 81.50 =
    // 1042.13.
    sums_.Gross = 1234.56;
    sums_.Expenses = 308.64;
    sums_.Taxable = 925.92;
    sums_.TaxablePart = 925.92;
    sums_.InsurableIncome = 925.92;
    sums_.Pension = 60.93;
    sums_.DooTotal = 60.93;
    sums_.Dzpo = 20.37;
    sums_.Health = 29.63;
    sums_.ContributionsTotal = 110.93;
    sums_.TaxBase = 814.99;
    sums_.AdvanceTax = 81.50;
    sums_.ToReceive = 1042.13;
  }

  // Copies taken in SetUp and written back in TearDown.
  ParametersCfg savedParameters_{};
  ContractsCfg savedContractsCfg_{};
};
