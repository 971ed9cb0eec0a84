/*
 * Gives the text of one cell of a bill report row. A switch on the column id picks a stored field,
 * a stored sum or a value worked out here (due dates, the side's rates, the side's contributions),
 * then formats it. Rows with AssignorSide show the assignor's sums and rates; other rows show the
 * contractor's. Names of the contractor and assignor are looked up through the bill's contract on
 * every call and are not cached.
 */
#include "output/ReportCells.h"

#include <cstdio>

#include "core/Dates.h"
#include "core/Money.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "output/ReportColumns.h"

namespace {

std::string DateText(const RecordDate& date) {
  // An invalid or unset date, such as all zeros, gives an empty cell rather than a malformed date.
  if (!IsValidDate(date.Day, date.Month, date.Year)) return {};
  return FormatDate(date.Day, date.Month, date.Year);
}

bool IsPaidOnValidDate(const Payment& bill) {
  return bill.Paid && IsValidDate(bill.PaymentDate.Day, bill.PaymentDate.Month, bill.PaymentDate.Year);
}

// Contributions are due by the 25th of the month after the payment.
std::string ContributionsDueDate(const Payment& bill) {
  // An unpaid bill, or a paid one whose payment date is invalid, has no due date, so its cell
  // stays empty.
  if (!IsPaidOnValidDate(bill)) return {};
  int month = bill.PaymentDate.Month;
  int year = bill.PaymentDate.Year;
  // NextMonth advances month and year in place, so the fixed day 25 falls in the month after the
  // payment.
  NextMonth(month, year);
  return FormatDate(25, month, year);
}

// The tax withheld in a quarter is due by the end of the month after it;
// the last quarter's by 30 April of the next year.
std::string TaxDueDate(const Payment& bill) {
  if (!IsPaidOnValidDate(bill)) return {};
  const int year = bill.PaymentDate.Year;
  // (Month - 1) / 3 maps months 1–3 to 0, 4–6 to 1, 7–9 to 2 and 10–12 to 3. For example, a
  // payment in May gives 1 and the date 31.07 of the same year. The month is already known to be
  // valid here, so the default case takes only the last quarter.
  switch ((bill.PaymentDate.Month - 1) / 3) {
    case 0:
      return FormatDate(30, 4, year);
    case 1:
      return FormatDate(31, 7, year);
    case 2:
      return FormatDate(31, 10, year);
    default:
      return FormatDate(30, 4, year + 1);
  }
}

std::string InsuredKindText(uint16_t kind) {
  if (kind == 0) return {};
  // Eight bytes hold any uint16_t (at most five digits) plus the terminator. The format pads to
  // two digits, so kind 3 prints as "03".
  char text[8];
  std::snprintf(text, sizeof text, "%02u", unsigned{kind});
  return text;
}

// The rate of the row's side; `employerRate` indexes the assignor's share,
// the contractor's share follows it.
double SideRate(const ReportBill& row, int employerRate) {
  // The rates come in pairs: the assignor's share sits at the given index and the contractor's at
  // the next one. For RateEmployerHealth, for instance, a contractor row reads RateEmployerHealth
  // + 1.
  return row.Bill.Rates[row.AssignorSide ? employerRate : employerRate + 1];
}

double SideDooRate(const ReportBill& row) {
  // The DOO rate shown is the sum of the side's pension, illness and unemployment rates; DZPO and
  // health have their own columns.
  return SideRate(row, RateEmployerPension) + SideRate(row, RateEmployerIllness) +
         SideRate(row, RateEmployerUnemployment);
}

double SideContributions(const ReportBill& row) {
  const BillSums& sums = row.Sums;
  // For the assignor the total is built from three employer sums; for the contractor the stored
  // ContributionsTotal is used as it is.
  return row.AssignorSide ? sums.EmployerDooTotal + sums.EmployerDzpo + sums.EmployerHealth : sums.ContributionsTotal;
}

// The contractor of the bill's contract; all zero when not found.
Citizen BillCitizen(const Payment& bill) {
  Citizen citizen;
  // The result of the lookup is not checked, so a missing contractor leaves the default Citizen
  // and its fields show empty.
  FindCitizen(GetContractCitizenId(bill.ContractId), citizen);
  return citizen;
}

std::string EmployerName(const Payment& bill) {
  std::string name;
  GetEmployerName(GetContractEmployerId(bill.ContractId), name);
  return name;
}

}  // namespace

std::string ReportCellText(int columnId, const ReportBill& row) {
  const Payment& bill = row.Bill;
  const BillSums& sums = row.Sums;
  const bool assignor = row.AssignorSide;
  // Each call finds the contractor again, so a row that shows both name and EGN makes two lookups.
  switch (columnId) {
    case BillColumnCitizen:
      return std::string(FieldText(BillCitizen(bill).Name));
    case BillColumnEgn:
      return std::string(FieldText(BillCitizen(bill).PersonalNumber));
    case BillColumnNumber:
      return std::string(FieldText(bill.BillNumber));
    case BillColumnDate:
      return DateText(bill.BillDate);
    case BillColumnSum:
      // No conversion happens here; the caller has already put Sum and the sums into the report's
      // currency.
      return FormatMoney(bill.Sum);
    case BillColumnPaymentDate:
      return DateText(bill.PaymentDate);
    case BillColumnInsuredKind:
      return InsuredKindText(bill.InsuredKind);
    case BillColumnContract:
      return FormatContractNumber(bill.ContractId);
    case BillColumnEmployer:
      return EmployerName(bill);
    case BillColumnExpensesRate:
      return FormatPercent(bill.Rates[RateExpenses]);
    case BillColumnExpenses:
      return FormatMoney(sums.Expenses);
    case BillColumnTaxable:
      return FormatMoney(sums.Taxable);
    case BillColumnInsurable:
      return FormatMoney(sums.InsurableIncome);
    case BillColumnDooRate:
      return FormatPercent(SideDooRate(row));
    case BillColumnDoo:
      // The same column shows the employer's DOO total on the assignor side and the contractor's
      // DOO on the other.
      return FormatMoney(assignor ? sums.EmployerDooTotal : sums.DooTotal);
    case BillColumnDzpoRate:
      return FormatPercent(SideRate(row, RateEmployerDzpo));
    case BillColumnDzpo:
      return FormatMoney(assignor ? sums.EmployerDzpo : sums.Dzpo);
    case BillColumnHealthRate:
      return FormatPercent(SideRate(row, RateEmployerHealth));
    case BillColumnHealth:
      return FormatMoney(assignor ? sums.EmployerHealth : sums.Health);
    case BillColumnContributions:
      return FormatMoney(SideContributions(row));
    case BillColumnContributionsDue:
      return ContributionsDueDate(bill);
    case BillColumnTaxRate:
      return FormatPercent(bill.Rates[RateTax]);
    case BillColumnTaxBase:
      return FormatMoney(sums.TaxBase);
    case BillColumnTax:
      return FormatMoney(sums.AdvanceTax);
    case BillColumnToReceive:
      return FormatMoney(sums.ToReceive);
    case BillColumnTaxDue:
      return TaxDueDate(bill);
    // Unknown ids fall here and give an empty cell instead of an error.
    default:
      return {};
  }
}
