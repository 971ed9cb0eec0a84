/*
 * Turns the text of the bill dialog's fields into the values a Payment stores, and runs the
 * dialog's full read and its cross-checks. The helpers at the top each read one control and return
 * Empty, Bad or Good. FieldCheck decides whether that state stops the read, and shows a message
 * only when the read is not quiet. ReadEntries rebuilds Work from Carried and then reads the
 * fields in a fixed order, handing the period to ReadBillPeriod and the percentages to ReadRates.
 * BtnSaveClick adds CheckOtherBills, computes the bill into PaymentWorkData and accepts.
 */
#include "ui/dialogs/PaymentFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>

#include "core/BillComputation.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/PaymentRules.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "core/platform/Clock.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/NumberFields.h"

namespace {

constexpr int FirstBillYear = 2000;
constexpr int LastBillYear = 2100;
// One byte of the array is kept for the terminating zero.
constexpr std::size_t BillNumberLength = sizeof(Payment::BillNumber) - 1;
// Contracts with this income code skip the insurance-kind field in ReadEntries.
constexpr uint16_t RentIncomeCode = 401;

// The trimmed Windows-1251 text of the control; empty for "-".
std::string FieldTextOf(const QWidget* control) {
  std::string text = ToCp1251(ControlText(control));
  TrimText(text);
  if (text == "-") text.clear();
  return text;
}

// decimals chooses the FieldKind: +2 for amounts and +3 for percentages. limit is the smallest
// step. value is zeroed first, so every result other than Good leaves 0. Values at or below -limit
// are Bad, and anything below limit is stored as 0. With limit 0.01, reading 0.004 gives 0, while
// -0.01 is Bad.
FieldState ReadNumberText(const QWidget* control, double& value, int decimals, double limit) {
  std::string text = FieldTextOf(control);
  value = 0;
  if (text.empty()) return FieldState::Empty;
  if (!CheckFieldText(text, FieldKind::Decimal + decimals)) return FieldState::Bad;
  const double read = TextToDouble(text);
  if (read <= -limit) return FieldState::Bad;
  value = read < limit ? 0 : read;
  return FieldState::Good;
}

// A field's check: good goes on; in a checked read a bad or missing
// required field shows its message and stops the read.
struct FieldCheck {
  bool quiet;

  // A quiet check passes every state, so a quiet read never stops. An empty optional field passes.
  // An empty required field shows the "required" message. A bad field shows the "invalid" message,
  // whether it is required or not.
  bool operator()(FieldState state, QWidget* control, const QString& label, bool required) const {
    if (state == FieldState::Good || (state == FieldState::Empty && !required) || quiet) return true;
    if (state == FieldState::Empty)
      ShowFieldRequired(control, label);
    else
      ShowFieldInvalid(control, label);
    return false;
  }
};

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  // Zero-filling first keeps the field terminated and leaves no bytes of an earlier text. Text
  // longer than N - 1 bytes is cut.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

QString BillReference(const Payment& bill) {
  // Gives "number / dd.mm.yyyy", which the other-bill messages use to name a bill.
  return ToQString(FieldText(bill.BillNumber)) + QStringLiteral(" / ") + DateText(bill.BillDate);
}

}  // namespace

bool IsValidRecordDate(const RecordDate& date) { return IsValidDate(date.Day, date.Month, date.Year); }

QString DateText(const RecordDate& date) {
  return IsValidRecordDate(date) ? ToQString(FormatDate(date.Day, date.Month, date.Year)) : QString();
}

RecordDate TodayDate() {
  const platform::LocalDateTime today = platform::NowLocal();
  return {uint8_t(today.day), uint8_t(today.month), uint16_t(today.year)};
}

FieldState ReadBillDateText(const QWidget* control, RecordDate& date) {
  std::string text = FieldTextOf(control);
  // The date is cleared first, so it is empty on every result other than Good. The checks run in
  // order: length, characters, calendar validity, then the 2000 to 2100 range.
  date = {};
  if (text.empty()) return FieldState::Empty;
  if (text.size() > DateFieldLength || !CheckFieldText(text, FieldKind::Date)) return FieldState::Bad;
  int day = 0, month = 0, year = 0;
  SplitDateParts(FieldKind::Date, text, day, month, year);
  if (!IsValidDate(day, month, year) || year < FirstBillYear || year > LastBillYear) return FieldState::Bad;
  date = {uint8_t(day), uint8_t(month), uint16_t(year)};
  return FieldState::Good;
}

bool ParseBillYearDate(const QWidget* control, RecordDate& date) {
  return ReadBillDateText(control, date) == FieldState::Good;
}

bool ParseWrittenOutDate(const QWidget* control, RecordDate& date) {
  // ParseBillYearDate fills date before the year test, so date can hold a good date even when this
  // returns false.
  return ParseBillYearDate(control, date) && WritesOutDateYear(FieldTextOf(control));
}

FieldState ReadMoneyText(const QWidget* control, double& value) { return ReadNumberText(control, value, 2, 0.01); }

FieldState ReadPercentText(const QWidget* control, double& value) {
  return ReadNumberText(control, value, 3, 0.001);
}

FieldState ReadDigitsText(const QWidget* control, std::string& text, std::size_t maxLength) {
  text = FieldTextOf(control);
  if (text.empty()) return FieldState::Empty;
  if (text.size() > maxLength || !CheckFieldText(text, FieldKind::Digits)) return FieldState::Bad;
  return FieldState::Good;
}

std::string ReadFreeText(const QWidget* control) {
  std::string text = ToCp1251(ControlText(control));
  // Bytes below 32, such as tabs and line breaks, become blanks before trimming. Unlike
  // FieldTextOf, a lone "-" is kept as text.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  TrimText(text);
  ReplaceSemicolons(text);
  return text;
}

// ---- The reads of the dialog

bool TFEditPayment::ReadBillFields() { return ReadEntries(false); }

// Every read starts again from the bill as given (with the statutory
// values of a contract chosen since), so nothing of an earlier read stays.
bool TFEditPayment::ReadEntries(bool quiet) {
  // On a checked read, the first failing field stops the read. The rest of Work keeps what Carried
  // gave and what was read up to that point.
  const FieldCheck check{quiet};
  // A date typed short is written out as leaving its field would (a
  // button's shortcut leaves none), so that the bill takes the statutory
  // values of the date it stores.
  EditDateExit();
  EditDocDateExit();
  Work = Carried;
  TakeCarriedRates(Work);
  Work.ContractId = SelectedContractId();
  // No contract selected (id 0) counts as an empty required field.
  if (!check(Work.ContractId ? FieldState::Good : FieldState::Empty, CmbContract, LblContract->text(), true))
    return false;
  Work.Paid = ChkPayed->isChecked();
  // The date is cleared first, so an unpaid bill stores no payment date, while a paid bill must
  // have a good one.
  Work.PaymentDate = {};
  if (Work.Paid && !check(ReadBillDateText(EditDate, Work.PaymentDate), EditDate, LblDate->text(), true))
    return false;
  double sum = 0;  // read into a local: the record is packed
  const FieldState sumState = ReadMoneyText(EditSum, sum);
  // The sum is stored before the check, so a quiet read carries 0 for an empty or bad sum.
  Work.Sum = sum;
  if (!check(sumState, EditSum, LblSum->text(), true)) return false;
  if (!ReadBillPeriod(quiet)) return false;
  CopyText(Work.Notes, ReadFreeText(EditNotes));
  // A bill is always set here, and its number and date are both required.
  Work.HasBill = 1;
  std::string number;
  if (!check(ReadDigitsText(EditDocNumber, number, BillNumberLength), EditDocNumber, LblDocNumber->text(), true))
    return false;
  CopyText(Work.BillNumber, number);
  if (!check(ReadBillDateText(EditDocDate, Work.BillDate), EditDocDate, LblDocDate->text(), true)) return false;
  // The duplicate-number check runs only on checked reads, after the number and date it compares
  // are read.
  if (!quiet && !CheckBillNumber()) return false;
  // Index 1 of the cash combo means paid in cash; any other index means not.
  Work.PaidInCash = CmbCashPay->currentIndex() == 1;
  Work.IncludeInBankFile = ChkSendToBank->isChecked();
  const int paidMonth = Work.PaymentDate.Month;
  // The flag needs a valid payment date in months 10 to 12 and the box checked. A payment in month
  // 9 gives false even when the box is checked.
  Work.TaxLastQuarter = IsValidRecordDate(Work.PaymentDate) && paidMonth >= 10 && ChkTaxLastQuarter->isChecked();
  Work.ReducedCapacity = ChkInvalid->isChecked();
  Work.OtherIncomeYtd = 0;
  Work.WithheldYtd = 0;
  if (Work.ReducedCapacity) {
    double otherIncome = 0;
    double withheld = 0;
    // && stops at a bad first field, so the second field is not read and withheld stays 0. Both
    // amounts are stored before the stop.
    const bool read = check(ReadMoneyText(EditInvalidIncome, otherIncome), EditInvalidIncome,
                            LblInvalidIncome->text(), false) &&
                      check(ReadMoneyText(EditInvalidInsurePay, withheld), EditInvalidInsurePay,
                            LblInvalidInsurePay->text(), false);
    Work.OtherIncomeYtd = otherIncome;
    Work.WithheldYtd = withheld;
    if (!read) return false;
  }
  Work.PensionerNoInsurance = ChkPensioner->isChecked();
  Work.InsuredElsewhere = RadioInsured->isChecked();
  Work.AtMaxInsurableIncome = ChkMaxIncome->isChecked();
  Contract contract;
  FindContract(Work.ContractId, contract);
  Work.InsuredKind = 0;
  // Contracts of the rent code store kind 0. Every other contract needs a non-zero id, and no
  // selection reads as 0.
  if (contract.IncomeCode != RentIncomeCode) {
    Work.InsuredKind = uint16_t(GetComboSelectedId(CmbInsureType).value_or(0));
    if (!check(Work.InsuredKind ? FieldState::Good : FieldState::Empty, CmbInsureType, LblInsureType->text(), true))
      return false;
  }
  Work.MedicalResident = 0;
  // The percentages are read last, and their result is the result of the whole read.
  return ReadRates(quiet);
}

bool TFEditPayment::ReadBillPeriod(bool quiet) {
  const FieldCheck check{quiet};
  if (!check(ReadBillDateText(CmbFrom, Work.PeriodFrom), CmbFrom, LblFrom->text(), true) ||
      !check(ReadBillDateText(CmbTo, Work.PeriodTo), CmbTo, LblTo->text(), true))
    return false;
  const RecordDate& from = Work.PeriodFrom;
  const RecordDate& to = Work.PeriodTo;
  // A period whose dates are equal is accepted.
  if (CompareDates(from.Day, from.Month, from.Year, to.Day, to.Month, to.Year) <= 0) return true;
  // A reversed period is no period: a quiet read leaves both dates empty.
  if (quiet) {
    Work.PeriodFrom = {};
    Work.PeriodTo = {};
    return true;
  }
  ShowFieldMessage(CmbTo, QStringLiteral("Невалиден период."));
  return false;
}

bool TFEditPayment::ReadRates(bool quiet) {
  const FieldCheck check{quiet};
  // Each entry ties a control to the label its message uses and to the rate slot it fills. Rates
  // not listed keep the values from Carried and TakeCarriedRates.
  const struct {
    QWidget* control;
    const QLabel* label;
    PaymentRate rate;
  } rates[] = {
      {CmbExpensesPercent, LblExpensesPercent, RateExpenses}, {EditPercent11, LblEmployer1, RateEmployerPension},
      {EditPercent12, LblWorker1, RatePension},                {EditPercent41, LblEmployer1, RateEmployerDzpo},
      {EditPercent42, LblWorker1, RateDzpo},                   {EditPercent51, LblEmployer1, RateEmployerHealth},
      {EditPercent52, LblWorker1, RateHealth},
  };
  for (const auto& field : rates) {
    double rate = 0;
    const FieldState state = ReadPercentText(field.control, rate);
    // The rate is stored before the check, so an empty or bad field leaves 0 in its slot. Every
    // rate is optional.
    Work.Rates[field.rate] = rate;
    if (!check(state, field.control, field.label->text(), false)) return false;
  }
  return true;
}

bool TFEditPayment::CheckBillNumber() {
  // The clash is judged on Work, which by now holds the number and date just read.
  if (!FindBillNumberClash(Work)) return true;
  ShowFieldMessage(EditDocNumber, QStringLiteral("Въведеният номер на сметката се дублира"),
                   QStringLiteral("за посочените възложител и календарна година."),
                   QStringLiteral("Моля, въведете уникален номер."));
  return false;
}

// The contractor's bills of overlapping periods must carry the same fund
// rates and the same pensioner flag.
bool TFEditPayment::CheckOtherBills() {
  const Payment* other = nullptr;
  // other points to the bill named in the message. Any value not handled here returns false.
  switch (FindDisagreeingBill(Work, other)) {
    case BillDisagreement::None:
      return true;
    case BillDisagreement::Rates:
      ShowFieldMessage(EditPercent11, QStringLiteral("Осигурителните проценти в тази сметка трябва"),
                       QStringLiteral("да са еднакви с тези в сметка  ") + BillReference(*other));
      return false;
    case BillDisagreement::Pensioner:
      ShowFieldMessage(ChkPensioner, QStringLiteral("Параметърът 'Пенсионер' в тази сметка"),
                       QStringLiteral("трябва да съвпада с този в сметка ") + BillReference(*other));
      return false;
  }
  return false;
}

void TFEditPayment::BtnSaveClick() {
  // The order is all field checks, then the cross-bill check, then computing into PaymentWorkData,
  // then accept. The computation is the same ComputeBill call that the sums page makes.
  if (!ReadBillFields() || !CheckOtherBills()) return;
  int32_t incomeCount = 0;
  const CitizenIncome* incomes = WorkIncomes(incomeCount);
  ComputeBill(*PaymentWorkData.MonthRows, *PaymentWorkData.Sums, Work, incomes, incomeCount);
  accept();
}
