#pragma once
// Writing a bank payment file for the bills the user ticked: the header of
// the bank's layout (first with a zero total and count), one payment line
// per bill that can be paid, the closing line, and the header written again
// over the first one with the real total and count. Each bill written loses
// its bank-file mark, and Payments.ccf is saved, so that the next file does
// not offer it again: the file and the marks change together or not at
// all.
//
// A bill pays what it leaves the contractor to receive, in the currency of
// the payment date: a bill of 2025 paid by a file dated 2026 pays euro.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"

// What the bank file dialog has read from its fields.
struct BankFileRequest {
  uint32_t employerId = 0;
  uint32_t bankId = 0;
  int day = 0;  // the payment date
  int month = 0;
  int year = 0;
  std::string payerBic;   // at most 8 characters
  std::string payerIban;  // at most 22 characters
  std::string payerName;
  std::string reason;  // at most 70 characters
  bool online = false;  // bank 8's on-line file kind
  std::vector<uint32_t> billIds;  // the ticked bills, in list order
};

// One written payment, as the bank list window shows it.
struct BankListRow {
  std::string name;
  std::string personalNumber;
  double amount = 0;
  std::string iban;
};

// Why a bank file was not written. Only the last one leaves a change.
enum class BankFileFailure {
  None,           // written, and the marks of its bills saved
  NotCreated,     // no file could be made, or none put in the place of what has the name
  NotWritten,     // a write failed: nothing new is at the path
  MarksNotSaved,  // Payments.ccf could not be saved: no file is placed
  // The file could not take its place once Payments.ccf was saved, and the
  // marks could not be stored again: the bills have lost them, and no file
  // is at the path.
  MarksClearedNotPlaced,
};

struct BankFileResult {
  BankFileFailure failure = BankFileFailure::NotCreated;
  int count = 0;  // payment lines
  double total = 0;
  std::vector<BankListRow> rows;  // none unless written

  bool written() const { return failure == BankFileFailure::None; }
};

// Shows the message about a contractor whose bank data are incomplete.
using ContractorMessage = std::function<void(const std::string& message)>;

// The amount the bill pays in the currency of the payment date: its amount
// to receive (GetBillSums), converted when the bill is in the other
// currency.
double BankPaymentAmount(const Payment& bill, int day, int month, int year);

// The message for a contractor without a bank or with an IBAN that is not
// 22 characters long (Windows-1251, lines split by '\n').
std::string IncompleteContractorMessage(std::string_view contractorName);

// Writes the file at the path as a file the user keeps (SafeFileWriter
// with ReplaceRule::WritableFile), whole beside its path first; the marks
// are then cleared and Payments.ccf saved, and only then does the file take
// the place of an older one, which stays whole until then. A bill is left
// out without a message when it is missing, its contract names no
// contractor or the contractor is not found, or its line is empty (an
// amount below 0.01, except for bank 3); a contractor without a bank or
// with an IBAN of another length than 22 is reported through `report`
// (with IncompleteContractorMessage) and his bill left out. Not written
// when the file cannot be created, a write fails, its path names a
// table's file (Payments.ccf or another, NamesTableFile) or
// ReasonsCombo.txt, or Payments.ccf cannot be saved: then every bill
// keeps its mark, and the result says which it was. A file that cannot
// take its place after the save gives the bills their marks back, saved
// again; only when that save fails too do the marks stay cleared.
BankFileResult WriteBankFile(const std::string& path, const BankFileRequest& request, const ContractorMessage& report);
