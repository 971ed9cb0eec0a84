#include "output/BankFile.h"

#include "core/BillComputation.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/RecordCurrency.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/TextCodec.h"
#include "output/BankFileFormats.h"
#include "output/BankReasons.h"

namespace {

constexpr std::size_t IbanLength = 22;

// ---- The lines of the request's layout

// The request's values go into the formatters of the layout (r: the request).
std::size_t FormatHeader(std::string& line, BankLayout layout, const BankFileRequest& r, double total, int count) {
  switch (layout) {
    case BankLayout::Generic:
    case BankLayout::Budget:
      return FormatBankHeaderLine(line, total, count, r.day, r.month, r.year, r.payerBic, r.payerIban, r.payerName,
                                  layout == BankLayout::Budget);
    case BankLayout::Bank2: return FormatBank2HeaderLine(line, total, count, r.payerIban);
    case BankLayout::Bank8Offline:
      return FormatBank8OfflineHeader(line, total, count, r.day, r.month, r.year, r.payerIban, r.payerName);
    case BankLayout::Bank3:
    case BankLayout::Bank8Online: break;
  }
  line.clear();
  return 0;
}

std::size_t FormatPayment(std::string& line, BankLayout layout, const BankFileRequest& r, const Payment& bill,
                          uint32_t contractorId, double amount) {
  switch (layout) {
    case BankLayout::Generic:
    case BankLayout::Budget:
      return FormatBankPaymentLine(line, r.employerId, contractorId, amount, r.reason, layout == BankLayout::Budget);
    case BankLayout::Bank2: return FormatBank2PaymentLine(line, contractorId, amount, r.reason);
    case BankLayout::Bank3:
      return FormatBank3PaymentLine(line, contractorId, amount, IsEuroDate(r.day, r.month, r.year));
    case BankLayout::Bank8Offline:
      return FormatBank8OfflineLine(line, contractorId, r.employerId, amount, r.reason, bill.PeriodFrom,
                                    bill.PeriodTo);
    case BankLayout::Bank8Online:
      return FormatBank8OnlineLine(line, contractorId, r.employerId, r.day, r.month, r.year, amount);
  }
  line.clear();
  return 0;
}

std::size_t FormatClosing(std::string& line, BankLayout layout, const BankFileRequest& request, double total) {
  if (layout == BankLayout::Bank3)
    return FormatBank3TrailerLine(line, total, request.day, request.month, request.year, request.payerIban);
  line.clear();
  return 0;
}

// ---- The file

// Writes the header at the file's start; true also for a layout without one.
bool WriteHeader(SafeFileWriter& file, BankLayout layout, const BankFileRequest& request, double total, int count) {
  std::string line;
  return FormatHeader(line, layout, request, total, count) == 0 || file.WriteAt(0, line.data(), int64_t(line.size()));
}

bool AppendLine(SafeFileWriter& file, const std::string& line) {
  return line.empty() || file.Write(line.data(), int64_t(line.size()));
}

// Appends the closing line; true also for a layout without one.
bool WriteClosing(SafeFileWriter& file, BankLayout layout, const BankFileRequest& request, double total) {
  std::string line;
  FormatClosing(line, layout, request, total);
  return AppendLine(file, line);
}

// ---- The bills

const Payment* FindBill(uint32_t billId) {
  const int32_t position = IndexOfId(PaymentsTable.get(), billId);
  return position < 0 ? nullptr : &PaymentsData[position];
}

bool HasBankData(const Citizen& contractor) {
  return contractor.BankId != 0 && FieldText(contractor.Iban).size() == IbanLength;
}

void SetBankFileMarks(const std::vector<uint32_t>& billIds, uint8_t mark) {
  for (const uint32_t billId : billIds) {
    const int32_t position = IndexOfId(PaymentsTable.get(), billId);
    if (position >= 0) PaymentsData[position].IncludeInBankFile = mark;
  }
}

// Sets the marks and saves Payments.ccf; when the save fails the marks are
// as before, so that memory holds what the file holds.
bool StoreBankFileMarks(const std::vector<uint32_t>& billIds, uint8_t mark) {
  if (billIds.empty()) return true;
  SetBankFileMarks(billIds, mark);
  if (SavePayments()) return true;
  SetBankFileMarks(billIds, mark ? 0 : 1);
  return false;
}

// Appends the payment lines of the ticked bills; false when a write fails.
// `marked` gets the written bills that carry the bank-file mark.
bool WritePaymentLines(SafeFileWriter& file, BankLayout layout, const BankFileRequest& request,
                       const ContractorMessage& report, BankFileResult& result, std::vector<uint32_t>& marked) {
  std::string line;
  for (const uint32_t billId : request.billIds) {
    const Payment* bill = FindBill(billId);
    Citizen contractor{};
    if (!bill || !FindCitizen(GetContractCitizenId(bill->ContractId), contractor)) continue;
    if (!HasBankData(contractor)) {
      if (report) report(IncompleteContractorMessage(FieldText(contractor.Name)));
      continue;
    }
    const double amount = BankPaymentAmount(*bill, request.day, request.month, request.year);
    if (FormatPayment(line, layout, request, *bill, contractor.Id, amount) == 0) continue;
    if (!AppendLine(file, line)) return false;
    result.total += amount;
    ++result.count;
    result.rows.push_back({std::string(FieldText(contractor.Name)), std::string(FieldText(contractor.PersonalNumber)),
                           amount, std::string(FieldText(contractor.Iban))});
    if (bill->IncludeInBankFile) marked.push_back(uint32_t(bill->Id));
  }
  return true;
}

}  // namespace

double BankPaymentAmount(const Payment& bill, int day, int month, int year) {
  BillSums sums{};
  GetBillSums(&bill, sums);
  const bool euro = IsEuroDate(day, month, year);
  if (IsEuroPayment(bill) != euro) ConvertBillSums(sums, euro);
  return sums.ToReceive;
}

std::string IncompleteContractorMessage(std::string_view contractorName) {
  return platform::Utf8ToCp1251("Данните за изпълнителя\n") + std::string(contractorName) +
         platform::Utf8ToCp1251("\nса непълни.\nТой (тя) няма да фигурира в банковия файл.");
}

BankFileResult WriteBankFile(const std::string& path, const BankFileRequest& request, const ContractorMessage& report) {
  // It takes the place of no table's file, nor of ReasonsCombo.txt, which
  // the dialog writes after it.
  if (NamesTableFile(path) || NameSameEntry(path, BuildReasonsFilePath())) return {};
  SafeFileWriter file(path, ReplaceRule::WritableFile);
  if (!file.Good()) return {};
  const BankLayout layout = ChooseBankLayout(request.bankId, request.online);
  BankFileResult result;
  std::vector<uint32_t> marked;
  // The header goes first with a zero total and count, then again over
  // itself (it keeps its length) once the lines are counted.
  const bool written = WriteHeader(file, layout, request, 0, 0) &&
                       WritePaymentLines(file, layout, request, report, result, marked) &&
                       WriteClosing(file, layout, request, result.total) &&
                       WriteHeader(file, layout, request, result.total, result.count);
  // A file that could not be flushed is not written; a full disk fails it
  // here, before any mark changes.
  if (!written || !file.Prepare()) return {.failure = BankFileFailure::NotWritten};
  if (!StoreBankFileMarks(marked, 0)) return {.failure = BankFileFailure::MarksNotSaved};
  // One that could not take the place of what has the name is not created.
  if (!file.Commit())
    return {.failure = StoreBankFileMarks(marked, 1) ? BankFileFailure::NotCreated
                                                     : BankFileFailure::MarksClearedNotPlaced};
  result.failure = BankFileFailure::None;
  return result;
}
