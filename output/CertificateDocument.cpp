/*
 * Totals a contractor's paid bills into YearTotals and fills the certificate template.
 * FindPaidBills picks the bills, and TotalBills feeds each one through AddBillToYearTotals by
 * income code and payment quarter. FillCertificateDocument answers each placeholder first from the
 * totals through FindCertificateAmount, then from the contract placeholders. Both commands write
 * Certificate.htm in the program folder and pass the result to OpenWhenFilled.
 */
#include "output/CertificateDocument.h"

#include <cstdio>

#include "core/DataPaths.h"
#include "core/FileUtils.h"
#include "core/RecordCurrency.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "output/ContractDocuments.h"
#include "output/HtmlWordDocument.h"
#include "output/ReportSums.h"

namespace {

// Contract income codes that AddBillToYearTotals sorts into author income, rent and all other
// income.
constexpr uint16_t FirstAuthorCode = 302;
constexpr uint16_t LastAuthorCode = 305;
constexpr uint16_t RentCode = 401;

// The quarter's index 0..3 by the month; month 0 falls in the first quarter
// and anything above 9 in the last.
int QuarterIndex(int month) {
  // Month 0 gives quarter 0, and month 11 gives quarter 3.
  if (month <= 3) return 0;
  if (month <= 6) return 1;
  if (month <= 9) return 2;
  return 3;
}

void AddToQuarter(QuarterTotals& totals, int quarter, double amount) {
  totals.Quarter[quarter] += amount;
  // The Total is recomputed from the quarters on each add, so afterwards it equals their sum.
  totals.Total = totals.Quarter[0] + totals.Quarter[1] + totals.Quarter[2] + totals.Quarter[3];
}

// ---- The certificate's table

// A kind of income shown as its total under the name and, when it has
// them, as its quarters under the name followed by 1..4.
struct QuarterEntry {
  std::string_view name;
  QuarterTotals YearTotals::*field;
  // Without quarters, only the bare name is known: AUTHOR_SUM resolves, but AUTHOR_SUM1 does not.
  bool quarters;
};

const QuarterEntry QuarterTable[] = {
    {"BILL_SUM", &YearTotals::BillSum, true},  {"BILL_TAX", &YearTotals::BillTax, true},
    {"RENT_SUM", &YearTotals::RentSum, true},  {"RENT_TAX", &YearTotals::RentTax, true},
    {"AUTHOR_SUM", &YearTotals::AuthorSum, false},
};

struct ContributionEntry {
  std::string_view name;
  double YearTotals::*field;
};

const ContributionEntry ContributionTable[] = {
    {"INS_SUM", &YearTotals::InsSum},
    {"SUM_DOO", &YearTotals::SumDoo},
    {"SUM_DZPO", &YearTotals::SumDzpo},
    {"SUM_ZO", &YearTotals::SumZo},
};

// The amount the upper-case name stands for; false when it is none.
bool FindCertificateAmount(std::string_view name, const YearTotals& totals, double& amount) {
  // The contribution names must match exactly and are tried before the quarter names.
  for (const ContributionEntry& entry : ContributionTable) {
    if (name != entry.name) continue;
    amount = totals.*entry.field;
    return true;
  }
  for (const QuarterEntry& entry : QuarterTable) {
    // A prefix match followed by the rest: BILL_TAX3 leaves "3" and gives Quarter[2]. A rest other
    // than nothing or one digit 1..4, as in BILL_TAX5, falls through to the next entry and, with
    // none left, to false.
    if (!name.starts_with(entry.name)) continue;
    const std::string_view rest = name.substr(entry.name.size());
    if (rest.empty()) {
      amount = (totals.*entry.field).Total;
      return true;
    }
    if (entry.quarters && rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4') {
      amount = (totals.*entry.field).Quarter[rest[0] - '1'];
      return true;
    }
  }
  return false;
}

// ---- The certificate commands

std::string CertificateOutputPath() { return JoinPath(GetProgramDir(), "Certificate.htm"); }

// Copies of the bills with these ids that exist, are not deleted and are
// paid, in the order of the ids.
std::vector<Payment> FindPaidBills(const std::vector<uint32_t>& billIds) {
  std::vector<Payment> bills;
  for (const uint32_t billId : billIds) {
    // Ids not found in the table are skipped.
    const int32_t position = IndexOfId(PaymentsTable.get(), billId);
    if (position < 0) continue;
    const Payment& bill = PaymentsData[position];
    if (!bill.Deleted && bill.Paid) bills.push_back(bill);
  }
  return bills;
}

YearTotals TotalBills(const std::vector<Payment>& bills, bool euro) {
  YearTotals totals{};
  for (const Payment& bill : bills) {
    BillSums sums;
    GetBillSumsIn(bill, euro, sums);
    Contract contract;
    FindContract(bill.ContractId, contract);
    // The contract's income code picks the kind of income, and the payment date picks the quarter.
    AddBillToYearTotals(totals, sums, contract.IncomeCode, bill.PaymentDate);
  }
  return totals;
}

}  // namespace

void AddBillToYearTotals(YearTotals& totals, const BillSums& sums, uint16_t incomeCode, const RecordDate& paymentDate) {
  const int quarter = QuarterIndex(paymentDate.Month);
  // Author incomes keep their gross apart in AuthorSum but add their tax into BillTax with every
  // other non-rent income.
  if (incomeCode >= FirstAuthorCode && incomeCode <= LastAuthorCode) {
    AddToQuarter(totals.AuthorSum, quarter, sums.Gross);
    AddToQuarter(totals.BillTax, quarter, sums.AdvanceTax);
  } else if (incomeCode == RentCode) {
    AddToQuarter(totals.RentSum, quarter, sums.Gross);
    AddToQuarter(totals.RentTax, quarter, sums.AdvanceTax);
  } else {
    AddToQuarter(totals.BillSum, quarter, sums.Gross);
    AddToQuarter(totals.BillTax, quarter, sums.AdvanceTax);
  }
  // The contributions are summed for the year only, with no quarters.
  totals.SumDoo += sums.DooTotal;
  totals.SumDzpo += sums.Dzpo;
  totals.SumZo += sums.Health;
  totals.InsSum = totals.SumDoo + totals.SumDzpo + totals.SumZo;
}

bool ResolveCertificatePlaceholder(std::string& value, std::string_view name, const YearTotals& totals, bool euro) {
  std::string upper(name);
  // Upper-casing makes the certificate's own names case-blind. The contract names below get the
  // name as written.
  ToUpperText(upper);
  double amount = 0;
  if (!FindCertificateAmount(upper, totals, amount)) {
    // An unknown name leaves the value empty and returns false, so the caller can try the contract
    // names.
    value.clear();
    return false;
  }
  value = FormatDocumentAmount(amount, true, euro);
  return true;
}

FileResult FillCertificateDocument(const Payment& bill, uint32_t employerId, uint32_t citizenId,
                                   const YearTotals& totals, const std::string& templatePath,
                                   const std::string& outputPath) {
  return FillTemplateFile(templatePath, outputPath, [&](HtmlWordDocument& document) {
    Contract contract;
    FindContract(bill.ContractId, contract);
    Official official;
    FindOfficial(contract.OfficialId, official);
    Employer employer;
    FindEmployer(employerId, employer);
    Citizen citizen;
    FindCitizen(citizenId, citizen);
    // The bill's payment currency gives the currency word of every amount.
    const bool euro = IsEuroPayment(bill);
    return document.FillPlaceholders([&](const std::string& name) {
      std::string value;
      // A certificate name takes precedence over a contract or bill name of the same spelling.
      if (ResolveCertificatePlaceholder(value, name, totals, euro)) return value;
      return ResolveContractPlaceholder(name, contract, employer, official, citizen, &bill, euro);
    });
  });
}

std::string BuildCertificateTemplatePath(int year) {
  const std::string yearTemplate = BuildTemplatePath("Sl_bel_" + std::to_string(year));
  // Without a template for the year, the general Sl_bel template is used.
  return FileExists(yearTemplate) ? yearTemplate : BuildTemplatePath("Sl_bel");
}

std::optional<FileResult> FillAndOpenCertificate(const std::vector<uint32_t>& billIds, uint32_t employerId,
                                                 uint32_t citizenId, unsigned number, const RecordDate& date,
                                                 std::string& documentPath) {
  documentPath = CertificateOutputPath();
  const std::vector<Payment> bills = FindPaidBills(billIds);
  // With no paid bill, nothing is filled or opened, though documentPath is already set.
  if (bills.empty()) return std::nullopt;
  // The last bill stands for the certificate. The number is given at least four digits, so 7
  // becomes "0007", and snprintf cuts it to the BillNumber field.
  Payment shown = bills.back();
  std::snprintf(shown.BillNumber, sizeof shown.BillNumber, "%04u", number);
  shown.BillDate = date;
  // All bills are summed in the currency of the last one.
  const YearTotals totals = TotalBills(bills, IsEuroPayment(shown));
  // The template follows the certificate's date, not the payment dates of the bills.
  const std::string templatePath = BuildCertificateTemplatePath(date.Year);
  return OpenWhenFilled(FillCertificateDocument(shown, employerId, citizenId, totals, templatePath, documentPath),
                        templatePath, documentPath);
}

FileResult FillAndOpenBillCertificate(const Payment& bill, const BillSums& sums, std::string& documentPath) {
  Contract contract;
  FindContract(bill.ContractId, contract);
  YearTotals totals{};
  // A certificate of one bill: its totals are just this bill's sums in its payment quarter.
  AddBillToYearTotals(totals, sums, contract.IncomeCode, bill.PaymentDate);
  const std::string templatePath = BuildCertificateTemplatePath(bill.PaymentDate.Year);
  documentPath = CertificateOutputPath();
  // The assignor and contractor come from the bill's contract.
  return OpenWhenFilled(
      FillCertificateDocument(bill, contract.EmployerId, contract.CitizenId, totals, templatePath, documentPath),
      templatePath, documentPath);
}
