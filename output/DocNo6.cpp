/*
 * Builds the monthly declaration file from an assignor's paid bills. ListDocNo6Bills lists the
 * bills paid in a chosen month. SumDocNo6Bills totals the insurance, tax and health sums of the
 * chosen ones in a single currency. FormatDocNo6File lays those sums into one comma-separated line
 * that ends in an end-of-file byte, and WriteDocNo6File saves it. A bill counts only through its
 * stored total row, so a bill without one is left out of both the list and the sums.
 */
#include "output/DocNo6.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/BillComputation.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/RecordCurrency.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "output/NapFileLines.h"

namespace {

constexpr double SmallestAmount = 0.01;
constexpr int AmountKind = FieldKind::Decimal + 2;
constexpr std::size_t NameLength = 60;
// Months after the current one that DocNo6MonthCodes still offers; with month 11 of year Y the
// codes run from month 1 of Y-1 through month 2 of Y+1, 26 codes.
constexpr int MonthsAhead = 3;
// Fields 17 to 58 hold nothing: the three after the health insurance
// and three runs of 13.
constexpr int EmptyFieldsAfterZo = 3 + 3 * 13;
constexpr char EndOfFile = 0x1A;

// A deleted or unpaid bill, or one whose payment date is not valid, never counts for any month.
bool IsPaidInMonth(const Payment& bill, int month, int year) {
  const RecordDate& date = bill.PaymentDate;
  return !bill.Deleted && bill.Paid && IsValidDate(date.Day, date.Month, date.Year) && date.Month == month &&
         date.Year == year;
}

// The stored total row (month 0 of year 0) of the bill; null when the bill
// has no stored rows.
const BillSums* StoredTotal(uint32_t billId) {
  int32_t count = 0;
  const MonthBillSums* rows = GetMonthBillSums(billId, count);
  for (int32_t i = 0; i < count; ++i)
    if (rows[i].Month == 0 && rows[i].Year == 0) return &rows[i].Sums;
  return nullptr;
}

// Each of the assignor's bills paid in the month, in table order, with its
// stored total.
void ForEachMonthBill(uint32_t employerId, int month, int year,
                      const std::function<void(const Payment&, const BillSums&)>& take) {
  for (int32_t i = 0; i < PaymentsCount; ++i) {
    const Payment& bill = PaymentsData[i];
    // A bill belongs to an assignor only through its contract.
    if (!IsPaidInMonth(bill, month, year) || GetContractEmployerId(bill.ContractId) != employerId) continue;
    // A bill with no stored total row is skipped here and so in every caller.
    if (const BillSums* total = StoredTotal(bill.Id)) take(bill, *total);
  }
}

void AppendEmptyFields(std::string& line, int count) { line.append(std::size_t(count), ','); }

// The format may use up to three of the numbers; unused ones are ignored, and text past 31
// characters is cut off.
void AppendFormatted(std::string& line, const char* format, int a, int b = 0, int c = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b, c);
  line += text;
  line += ',';
}

}  // namespace

std::vector<int> DocNo6MonthCodes(int currentMonth, int currentYear) {
  int lastMonth = currentMonth;
  int lastYear = currentYear;
  for (int i = 0; i < MonthsAhead; ++i) NextMonth(lastMonth, lastYear);
  std::vector<int> codes;
  // Both ends are inclusive, since the loop runs while the month is not after the last one.
  for (int month = 1, year = currentYear - 1; CompareDates(1, month, year, 1, lastMonth, lastYear) <= 0;
       NextMonth(month, year))
    codes.push_back(DocNo6MonthCode(month, year));
  return codes;
}

std::vector<DocNo6Bill> ListDocNo6Bills(uint32_t employerId, int month, int year) {
  std::vector<DocNo6Bill> bills;
  ForEachMonthBill(employerId, month, year, [&bills](const Payment& bill, const BillSums&) {
    std::string name;
    GetContractCitizenName(bill.ContractId, name);
    bills.push_back({bill.Id, FormatBillNumber(bill) + " " + name});
  });
  // Stable, so bills with equal text keep table order.
  std::stable_sort(bills.begin(), bills.end(),
                   [](const DocNo6Bill& a, const DocNo6Bill& b) { return a.Text < b.Text; });
  return bills;
}

DocNo6Sums SumDocNo6Bills(uint32_t employerId, int month, int year, bool euro, const std::vector<uint32_t>& billIds) {
  DocNo6Sums sums;
  ForEachMonthBill(employerId, month, year, [&](const Payment& bill, const BillSums& stored) {
    // The loop runs over the bills, not the ids, so an id listed twice still counts its bill once.
    if (std::find(billIds.begin(), billIds.end(), uint32_t(bill.Id)) == billIds.end()) return;
    BillSums total = stored;
    // Converts the copy, leaving the stored row as it was.
    if (IsEuroPayment(bill) != euro) ConvertBillSums(total, euro);
    sums.Doo += total.DooTotal + total.EmployerDooTotal;
    sums.Dzpo += total.Dzpo + total.EmployerDzpo;
    sums.Zo += total.Health + total.EmployerHealth;
  });
  return sums;
}

void AppendDocNo6Text(std::string& line, std::string_view text, std::size_t maxLength) {
  // A maxLength of 0 means no limit.
  AppendNapQuotedText(maxLength == 0 ? text : text.substr(0, maxLength), line);
}

void AppendDocNo6Amount(std::string& line, double amount) {
  // An amount below 0.01, negative ones included, leaves the field empty but still adds its comma.
  if (amount >= SmallestAmount) AppendNumber(line, AmountKind, amount);
  line += ',';
}

std::string FormatDocNo6File(const Employer& employer, const DocNo6Declaration& declaration) {
  std::string name(FieldText(employer.Name));
  ToUpperText(name);
  std::string line;
  AppendDocNo6Text(line, FieldText(employer.Bulstat), 0);
  AppendDocNo6Text(line, name, NameLength);
  line += "0,\"\",\"\",\"\",";
  AppendFormatted(line, "%02d", declaration.Month);
  AppendFormatted(line, "%04d", declaration.Year);
  const RecordDate& pay = declaration.PayDate;
  AppendFormatted(line, "%02d/%02d/%04d", pay.Day, pay.Month, pay.Year);
  line += declaration.Correction ? "1," : "0,";
  AppendFormatted(line, "%d", declaration.PayKind);
  AppendDocNo6Amount(line, declaration.Sums.Doo);
  AppendEmptyFields(line, 1);
  AppendDocNo6Amount(line, declaration.Sums.Dzpo);
  AppendEmptyFields(line, 1);
  AppendDocNo6Amount(line, declaration.Sums.Zo);
  AppendEmptyFields(line, EmptyFieldsAfterZo);
  AppendNapMakerNumber(line);
  // The end-of-file byte follows the last field directly, with no comma between them.
  line += EndOfFile;
  return line;
}

bool WriteDocNo6File(const std::string& path, const Employer& employer, const DocNo6Declaration& declaration) {
  const std::string bytes = FormatDocNo6File(employer, declaration);
  // True when the write call returns nonzero.
  return SafeWriteUserNamedFile(path, bytes.data(), int64_t(bytes.size())) != 0;
}
