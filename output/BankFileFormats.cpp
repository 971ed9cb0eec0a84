/*
 * Writes each bank's line layout through LineWriter, which appends fixed-width fields via
 * PutFixedField, optionally follows each with ';', and ends the line with CR LF. Payment
 * formatters share one pattern: clear the line, return 0 for a too-small amount or an unknown
 * contractor, look up the Payee, then chain the fields. The budget and bank 8 lines also take the
 * assignor's name and Bulstat. Header and trailer formatters take the total and count from the
 * caller. Every header field has a fixed width, so a header's length does not depend on its
 * numbers. That lets it be written again over the first header once the real sums are known.
 */
#include "output/BankFileFormats.h"

#include <algorithm>
#include <iterator>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "core/platform/Clock.h"

namespace {

// Fields one after another from the start of the line, each followed by ';'
// in the layouts that separate them.
class LineWriter {
 public:
  // The constructor empties the line, so each writer starts a fresh line.
  LineWriter(std::string& line, bool separated) : line_(line), separated_(separated) { line_.clear(); }

  LineWriter& Field(std::string_view text, std::size_t width) {
    // Each field lands at the current end of the line. With separators a field takes width + 1
    // bytes, e.g. "DP;".
    PutFixedField(line_, line_.size(), text, width);
    if (separated_) line_ += ';';
    return *this;
  }
  LineWriter& Blanks(std::size_t width) { return Field({}, width); }
  // Right-aligned in the width, as printf's "%<width>d" and "%<width>.02f"
  // write a number (a longer text is then cut at the width).
  LineWriter& RightAligned(const std::string& text, std::size_t width) {
    // Example: "12.50" in width 13 gets 8 leading blanks. A 14-character text is not padded, and
    // Field keeps its first 13.
    return Field(text.size() < width ? std::string(width - text.size(), ' ') + text : text, width);
  }
  std::size_t End() {
    // The returned size includes the CR LF; the formatters return it as the line's length.
    line_ += "\r\n";
    return line_.size();
  }

 private:
  std::string& line_;
  bool separated_;
};

// Two decimals with a point, rounded as printf's "%.2f" rounds them.
std::string AmountText(double amount) { return FormatNumber(FieldKind::Decimal + 2, amount); }

// Bank 3's line skips this check, so only bank 3 writes 0.00.
bool IsPaidAmount(double amount) { return amount >= 0.01; }

// The date as eight digits, "ddmmyyyy" or "yyyymmdd"; 8 blanks when its
// dd.mm.yyyy text has another length.
std::string CompactDate(int day, int month, int year, bool yearFirst) {
  const std::string dotted = FormatDate(day, month, year);
  // A date that FormatDate renders at another length still fills exactly 8 positions.
  if (dotted.size() != 10) return std::string(8, ' ');
  const std::string dayMonth = dotted.substr(0, 2) + dotted.substr(3, 2);
  const std::string yearDigits = dotted.substr(6, 4);
  // Example: 5, 3, 2025 gives "05.03.2025", then "05032025", or "20250305" year first.
  return yearFirst ? yearDigits + dotted.substr(3, 2) + dotted.substr(0, 2) : dayMonth + yearDigits;
}

std::string CompactDate(const RecordDate& date) { return CompactDate(date.Day, date.Month, date.Year, false); }

// The currency follows the payment date through IsEuroDate, not the bill's own date.
std::string_view DateCurrency(int day, int month, int year) {
  return BankCurrencyCode(IsEuroDate(day, month, year));
}

// The contractor with his bank's BIC and name from Banks.ccf.
struct Payee {
  Citizen citizen{};
  std::string bic;
  std::string bankName;

  std::string_view Name() const { return FieldText(citizen.Name); }
  std::string_view Iban() const { return FieldText(citizen.Iban); }
  std::string_view PersonalNumber() const { return FieldText(citizen.PersonalNumber); }
};

bool FindPayee(uint32_t contractorId, Payee& payee) {
  if (!FindCitizen(contractorId, payee.citizen)) return false;
  payee.bic = GetBankBic(payee.citizen.BankId);
  payee.bankName = GetBankName(payee.citizen.BankId);
  return true;
}

// The fields from the payee's name to the blanks after the reason, where the
// budget layout puts 6 blanks between the IBAN and the bank's name.
LineWriter& PutPayee(LineWriter& writer, const Payee& payee, double amount, std::string_view reason, bool budget) {
  // With separators this shared part is 202 bytes in the generic line (36+9+23+36+14+71+13). The
  // budget layout's 6 blanks make it 209.
  writer.Field(payee.Name(), 35).Field(payee.bic, 8).Field(payee.Iban(), 22);
  if (budget) writer.Blanks(6);
  return writer.Field(payee.bankName, 35).RightAligned(AmountText(amount), 13).Field(reason, 70).Blanks(12);
}

// The assignor; all empty when the id is not found.
Employer FindPayer(uint32_t employerId) {
  // The result of FindEmployer is ignored, so a failed lookup returns the zero-initialised record
  // unchanged.
  Employer employer{};
  FindEmployer(employerId, employer);
  return employer;
}

}  // namespace

BankLayout ChooseBankLayout(uint32_t bankId, bool online) {
  switch (bankId) {
    case MunicipalBankId:
      // The payment order kind is read from Banks.ccf on each call, so changing bank 1's record
      // changes the layout.
      return GetBankPaymentOrderKind(MunicipalBankId) == PaymentOrderBudget ? BankLayout::Budget : BankLayout::Generic;
    case UnitedBulgarianBankId: return BankLayout::Bank2;
    case UniCreditBulbankId: return BankLayout::Bank3;
    // `online` matters only here; every other bank ignores it.
    case CentralCooperativeBankId: return online ? BankLayout::Bank8Online : BankLayout::Bank8Offline;
    default: return BankLayout::Generic;
  }
}

std::string_view BankCurrencyCode(bool euro) { return euro ? "EUR" : "BGN"; }

std::size_t PutFixedField(std::string& line, std::size_t position, std::string_view text, std::size_t width) {
  // Grows the line with blanks only when the field reaches past its end; otherwise it overwrites
  // bytes in place.
  if (line.size() < position + width) line.resize(position + width, ' ');
  for (std::size_t i = 0; i < width; ++i) line[position + i] = i < text.size() ? AgencyFileChar(text[i]) : ' ';
  return position + width;
}

// ---- Generic and budget layouts

std::size_t FormatBankPaymentLine(std::string& line, uint32_t employerId, uint32_t contractorId, double amount,
                                  std::string_view reason, bool budget) {
  // The budget flag hands the whole line to FormatBankBudgetLine.
  if (budget) return FormatBankBudgetLine(line, employerId, contractorId, amount, reason);
  line.clear();
  Payee payee;
  // The line was cleared first, so a return of 0 leaves it empty.
  if (!IsPaidAmount(amount) || !FindPayee(contractorId, payee)) return 0;
  LineWriter writer(line, true);
  writer.Field("DP", 2);
  // Worked length: 3 ("DP;") + 202 + 20 (the three trailing blank fields with their ';') = 225,
  // plus CR LF = 227.
  return PutPayee(writer, payee, amount, reason, false).Blanks(6).Blanks(3).Blanks(8).End();
}

std::size_t FormatBankBudgetLine(std::string& line, uint32_t employerId, uint32_t contractorId, double amount,
                                 std::string_view reason) {
  line.clear();
  Payee payee;
  if (!IsPaidAmount(amount) || !FindPayee(contractorId, payee)) return 0;
  const Employer payer = FindPayer(employerId);
  LineWriter writer(line, true);
  writer.Field("BP", 2);
  // "9" is left-aligned in 18 positions, so 17 blanks follow it. The payer's Bulstat and name fill
  // their own slots. The whole line comes to 345 bytes plus CR LF.
  return PutPayee(writer, payee, amount, reason, true)
      .Field("9", 18)
      .Blanks(8)
      .Blanks(8)
      .Blanks(8)
      .Field(FieldText(payer.Bulstat), 13)
      .Blanks(10)
      .Blanks(10)
      .Field(FieldText(payer.Name), 30)
      .Blanks(6)
      .Blanks(3)
      .Blanks(8)
      .End();
}

std::size_t FormatBankHeaderLine(std::string& line, double total, int count, int day, int month, int year,
                                 std::string_view payerBic, std::string_view payerIban, std::string_view payerName,
                                 bool budget) {
  LineWriter writer(line, true);
  // The "O" header prefix and the line kind follow the budget flag. The date goes year first.
  writer.Field(budget ? "OBP" : "OMP", 3)
      .Field(budget ? "BP" : "DP", 2)
      .Field(CompactDate(day, month, year, true), 8)
      .Field(payerBic, 8)
      .Field(payerIban, 22);
  // The budget header carries the same 6 blanks after the IBAN as the budget line.
  if (budget) writer.Blanks(6);
  // Worked length of the generic header: 4+3+9+9+23+36+4+17+7+8 = 120, plus CR LF.
  return writer.Field(payerName, 35)
      .Field(DateCurrency(day, month, year), 3)
      .RightAligned(AmountText(total), 16)
      .RightAligned(std::to_string(count), 6)
      .Blanks(7)
      .End();
}

std::size_t FormatBankBudgetHeaderLine(std::string& line, double total, int count, int day, int month, int year,
                                       std::string_view payerBic, std::string_view payerIban,
                                       std::string_view payerName) {
  return FormatBankHeaderLine(line, total, count, day, month, year, payerBic, payerIban, payerName, true);
}

// ---- Bank 2

std::size_t FormatBank2HeaderLine(std::string& line, double total, int count, std::string_view payerIban) {
  // Bank 2's header takes today's local date, not the payment date.
  const platform::LocalDateTime today = platform::NowLocal();
  // No separators: 8+22+21+5 = 56 bytes plus CR LF. The total is left-aligned, with blanks after
  // it.
  return LineWriter(line, false)
      .Field(CompactDate(today.day, today.month, today.year, true), 8)
      .Field(payerIban, 22)
      .Field(AmountText(total), 21)
      .Field(std::to_string(count), 5)
      .End();
}

std::size_t FormatBank2PaymentLine(std::string& line, uint32_t contractorId, double amount, std::string_view reason) {
  line.clear();
  Payee payee;
  if (!IsPaidAmount(amount) || !FindPayee(contractorId, payee)) return 0;
  // Here the amount is left-aligned in 15 positions, unlike the right-aligned amounts of the other
  // layouts.
  return LineWriter(line, false)
      .Field(payee.bic, 8)
      .Field(payee.Iban(), 22)
      .Field(payee.PersonalNumber(), 10)
      .Field(payee.Name(), 35)
      .Field(AmountText(amount), 15)
      .Field(reason, 70)
      .End();
}

// ---- Bank 3

std::size_t FormatBank3PaymentLine(std::string& line, uint32_t contractorId, double amount, bool euro) {
  line.clear();
  Payee payee;
  // There is no amount check, so a bill whose amount is 0 still gets a line showing 0.00.
  if (!FindPayee(contractorId, payee)) return 0;
  // The currency comes from the caller's `euro` flag, not from a date.
  return LineWriter(line, false)
      .Field(payee.Name(), 35)
      .Field(payee.Iban(), 22)
      .Field(payee.PersonalNumber(), 10)
      .Field(BankCurrencyCode(euro), 3)
      .RightAligned(AmountText(amount), 15)
      .Field(payee.bic, 8)
      .End();
}

std::size_t FormatBank3TrailerLine(std::string& line, double total, int day, int month, int year,
                                   std::string_view payerIban) {
  // The payment date fills two fields, day first both times.
  const std::string date = CompactDate(day, month, year, false);
  return LineWriter(line, false)
      .Field(date, 8)
      .Field(date, 8)
      .Field(payerIban, 22)
      .Field(DateCurrency(day, month, year), 3)
      .RightAligned(AmountText(total), 15)
      .End();
}

// ---- Bank 8

std::size_t FormatBank8OfflineHeader(std::string& line, double total, int count, int day, int month, int year,
                                     std::string_view payerIban, std::string_view payerName) {
  // Unlike the generic header, the date goes day first here and the line ends with "FIXED".
  return LineWriter(line, false)
      .Field("OMP", 3)
      .Field("DP", 2)
      .Field(CompactDate(day, month, year, false), 8)
      .Field(payerIban, 22)
      .Blanks(6)
      .Field(payerName, 35)
      .RightAligned(AmountText(total), 13)
      .RightAligned(std::to_string(count), 6)
      .Blanks(8)
      .Field("FIXED", 5)
      .End();
}

std::size_t FormatBank8OfflineLine(std::string& line, uint32_t contractorId, uint32_t employerId, double amount,
                                   std::string_view reason, const RecordDate& periodFrom, const RecordDate& periodTo) {
  line.clear();
  Payee payee;
  if (!IsPaidAmount(amount) || !FindPayee(contractorId, payee)) return 0;
  const Employer payer = FindPayer(employerId);
  // The reason is cut to 35 bytes here, not 70, and "9" is right-aligned (17 blanks, then "9").
  // The period dates go day first.
  return LineWriter(line, false)
      .Field(payee.bic, 8)
      .Field(payee.Iban(), 22)
      .RightAligned(AmountText(amount), 13)
      .Field(payee.Name(), 35)
      .Field(reason, 35)
      .Blanks(41)
      .RightAligned("9", 18)
      .Blanks(8)
      .Field(CompactDate(periodFrom), 8)
      .Field(CompactDate(periodTo), 8)
      .Field(FieldText(payer.Name), 35)
      .Field(FieldText(payer.Bulstat), 13)
      .Blanks(20)
      .End();
}

std::size_t FormatBank8OnlineLine(std::string& line, uint32_t contractorId, uint32_t employerId, int day, int month,
                                  int year, double amount) {
  line.clear();
  Payee payee;
  if (!IsPaidAmount(amount) || !FindPayee(contractorId, payee)) return 0;
  const Employer payer = FindPayer(employerId);
  // An invalid payment date leaves an empty date field; its ';' is still written.
  const std::string date = IsValidDate(day, month, year) ? FormatDate(day, month, year) : std::string();
  const std::string amountText = AmountText(amount);
  // Ten values, each followed by ';'. The payee name is cut to 26 bytes and the payer name to 30
  // before conversion. The {} entries give empty fields.
  const std::string_view values[] = {
      "NB",     date, amountText, payee.Iban(), payee.Name().substr(0, 26), {}, {}, FieldText(payer.Name).substr(0, 30),
      FieldText(payer.Bulstat), {},
  };
  for (const std::string_view value : values) {
    // Bytes are converted with AgencyFileChar as in the fixed fields, but no width pads or cuts
    // them.
    std::transform(value.begin(), value.end(), std::back_inserter(line), AgencyFileChar);
    line += ';';
  }
  line += "\r\n";
  return line.size();
}
