#include "ui/dialogs/EditPayment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <string>

#include "core/ContractPaid.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/PaymentRules.h"
#include "core/RecordCurrency.h"
#include "core/StatutorySums.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "ui/dialogs/EditIncome.h"
#include "ui/dialogs/PaymentFields.h"
#include "ui/dialogs/PaymentWorkData.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/NumberFields.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

constexpr int ListedMonths = 24;
constexpr int InsuredKindSelfInsured = 12;

const ComboEntry InsureTypes[] = {
    {0, "-"},
    {12, "12  Самоосигуряващи се"},
    {14, "14  Работещи без трудови правоотношения"},
    {0, nullptr},
};

const char* const DefaultExpenseRates[] = {"25", "10", "40", "60"};

void SetBold(QWidget* control, bool bold) {
  QFont font = control->font();
  font.setBold(bold);
  control->setFont(font);
}

QString MoneyText(double amount) { return ToQString(FormatNumber(FieldKind::Decimal + 2, amount)); }

// The contract's sum in the dialog's currency.
double ContractSumIn(const Contract& contract, bool euro) {
  if (euro == IsEuroContract(contract)) return contract.Sum;
  return euro ? BgnToEur(contract.Sum) : EurToBgn(contract.Sum);
}

// What the contract's other bills leave to pay, in the dialog's currency:
// taken in the contract's own currency and converted once, so that it is
// the amount a new bill proposes. The contract's sum and the other bills,
// each converted and rounded apart, could leave a cent more or less.
double RestInDialogCurrency(const Contract& contract, uint32_t skippedBill, bool euro) {
  const bool own = IsEuroContract(contract);
  RecordDate latestEnd;
  const double rest = contract.Sum - SumOtherContractBills(contract.Id, skippedBill, own, latestEnd);
  if (euro == own) return rest;
  return euro ? BgnToEur(rest) : EurToBgn(rest);
}

// Whether the contract goes into the list of the bill's contracts.
bool IsListedContract(const Contract& contract, const Payment& bill, bool firstWalk) {
  const PaymentWorkDataState& data = PaymentWorkData;
  if (contract.Deleted && contract.Id != bill.ContractId) return false;
  if (firstWalk && contract.Closed) return false;
  if (bill.Id != 0 && bill.ContractId != 0 && contract.Id != bill.ContractId) return false;
  if (data.PresetContractId != 0 && contract.Id != data.PresetContractId) return false;
  return data.PresetCitizenId == 0 || contract.CitizenId == data.PresetCitizenId;
}

QString ContractItemText(const Contract& contract) {
  std::string name;
  GetCitizenName(contract.CitizenId, name);
  char text[128];
  std::snprintf(text, sizeof text, "%s / %02d.%02d.%04d  ", std::string(FieldText(contract.Number)).c_str(),
                contract.Date.Day, contract.Date.Month, contract.Date.Year);
  return ToQString(text + name);
}

}  // namespace

TFEditPayment::TFEditPayment(QWidget* owner, const Payment& bill)
    : QDialog(owner), Given(bill), Carried(bill), Work(bill) {
  setObjectName("FEditPayment");
  setWindowTitle(" Сметка за изплатени суми");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  ShowBill();
}

void TFEditPayment::ShowBill() {
  PageControl->setCurrentWidget(TabSheet1);
  SetBillCurrency(IsEuroPayment(Work));
  FillContractList();
  // The incomes edited here are those of the contractor shown, whether the
  // contract came with the bill or was the only one listed.
  if (const uint32_t citizenId = GetContractCitizenId(SelectedContractId())) TakeCitizenIncomes(citizenId);
  ShowContractInfo(SelectedContractId());
  ChkPayed->setChecked(Work.Paid);
  ChkPayedClick();
  EditDate->setText(DateText(Work.PaymentDate));
  EditSum->setText(Work.Sum >= 0.01 ? MoneyText(Work.Sum) : QString());
  FillPeriodLists();
  CmbFrom->setEditText(DateText(Work.PeriodFrom));
  CmbTo->setEditText(DateText(Work.PeriodTo));
  EditNotes->setText(ToQString(FieldText(Work.Notes)));
  if (Work.HasBill) {
    EditDocNumber->setText(ToQString(FieldText(Work.BillNumber)));
    EditDocDate->setText(DateText(Work.BillDate));
  }
  const bool dated = Work.HasBill && IsValidRecordDate(Work.BillDate);
  FillExpenseList(dated ? FindFixedSums(Work.BillDate.Day, Work.BillDate.Month, Work.BillDate.Year) : nullptr);
  CmbCashPay->setCurrentIndex(Work.PaidInCash ? 1 : 0);
  ChkSendToBank->setChecked(Work.IncludeInBankFile);
  CmbCashPayChange();
  ChkTaxLastQuarter->setChecked(Work.TaxLastQuarter);
  ChkPensioner->setChecked(Work.PensionerNoInsurance);
  ChkInvalid->setChecked(Work.ReducedCapacity);
  SetMoneyText(EditInvalidIncome, Work.OtherIncomeYtd);
  SetMoneyText(EditInvalidInsurePay, Work.WithheldYtd);
  ChkInvalidClick();
  (Work.InsuredElsewhere ? RadioInsured : RadioNotInsured)->setChecked(true);
  ChkMaxIncome->setChecked(Work.AtMaxInsurableIncome);
  RadioClick();
  ChkMaxIncomeClick();
  FillComboById(CmbInsureType, InsureTypes, Work.InsuredKind);
  CmbInsureTypeChange();
  CarriedEuro = Euro;
  ShowFixedParameters();
  PrepareMonthGrid();
  // The values the bill came with belong to the record of its own date.
  if (const std::optional<FixedSums> sums = BillFixedSums()) SumsGiven = SumsTaken = SourceOf(*sums);
}

void TFEditPayment::FillContractList() {
  CmbContract->clear();
  for (const bool firstWalk : {true, false}) {
    for (int32_t i = 0; i < ContractsCount; ++i)
      if (IsListedContract(ContractsData[i], Work, firstWalk))
        CmbContract->addItem(ContractItemText(ContractsData[i]), ContractsData[i].Id);
    if (CmbContract->count() > 0) break;
  }
  int selected = CmbContract->findData(Work.ContractId);
  if (selected < 0 && CmbContract->count() == 1) selected = 0;
  CmbContract->setCurrentIndex(selected);
}

// The 24 months before the current one, oldest first.
void TFEditPayment::FillPeriodLists() {
  const platform::LocalDateTime today = platform::NowLocal();
  int month = today.month, year = today.year;
  for (int i = 0; i < ListedMonths; ++i) PrevMonth(month, year);
  for (int i = 0; i < ListedMonths; ++i, NextMonth(month, year)) {
    CmbFrom->addItem(ToQString(FormatDate(1, month, year)));
    CmbTo->addItem(ToQString(FormatDate(DaysInMonth(month, year), month, year)));
  }
}

// The recognised-expense rates of the statutory record; four usual ones
// without it.
void TFEditPayment::FillExpenseList(const FixedSums* sums) {
  CmbExpensesPercent->clear();
  if (!sums) {
    for (const char* rate : DefaultExpenseRates) CmbExpensesPercent->addItem(rate);
    return;
  }
  for (double rate : {sums->ExpensesRate1, sums->ExpensesRate2, sums->ExpensesRate3, sums->ExpensesRate4,
                      sums->ExpensesRate5})
    if (rate >= 0.001) CmbExpensesPercent->addItem(ToQString(FormatNumber(FieldKind::Decimal + 3, rate)));
}

void TFEditPayment::SetBillCurrency(bool euro) {
  if (Shown && euro != Euro) ConvertProposedSum(euro);
  Euro = euro;
  for (QLabel* panel : {CurrencyPanel1, CurrencyPanel2, CurrencyPanel3}) ShowCurrencyLabel(panel, euro);
  if (Shown) ShowFixedAmounts();
}

uint32_t TFEditPayment::SelectedContractId() const {
  return CmbContract->currentIndex() < 0 ? 0 : CmbContract->currentData().toUInt();
}

void TFEditPayment::ShowContractInfo(uint32_t contractId) {
  Contract contract;
  if (!FindContract(contractId, contract)) {
    for (QLabel* label : {LblContractDate, LblExpireDate, LblContractSum, LblPayedSum, LblSumToPay, LblBirthDate})
      label->clear();
    return;
  }
  LblContractDate->setText(DateText(contract.Date));
  LblExpireDate->setText(DateText(contract.ValidUntil));
  const double sum = ContractSumIn(contract, Euro);
  LblContractSum->setText(MoneyText(sum));
  RecordDate latestEnd;
  const double paid = SumOtherContractBills(contractId, Carried.Id, Euro, latestEnd);
  QString paidText = MoneyText(paid);
  if (IsValidRecordDate(latestEnd)) paidText += QStringLiteral(" (до %1)").arg(DateText(latestEnd));
  LblPayedSum->setText(paidText);
  const double rest = RestInDialogCurrency(contract, Carried.Id, Euro);
  LblSumToPay->setText(MoneyText(rest >= 0.01 ? rest : 0));
  Citizen citizen;
  FindCitizen(contract.CitizenId, citizen);
  LblBirthDate->setText(DateText(citizen.BirthDate));
}

// The amounts of page 2 go with the bill's currency; its rates, which the
// user may type, are set only here.
void TFEditPayment::ShowFixedParameters() {
  SetPercentText(CmbExpensesPercent, Work.Rates[RateExpenses]);
  SetPercentText(EditTaxPercent, Work.Rates[RateTax]);
  ShowFixedAmounts();
  SetPercentText(EditPercent11, Work.Rates[RateEmployerPension]);
  SetPercentText(EditPercent12, Work.Rates[RatePension]);
  SetPercentText(EditPercent41, Work.Rates[RateEmployerDzpo]);
  SetPercentText(EditPercent42, Work.Rates[RateDzpo]);
  SetPercentText(EditPercent51, Work.Rates[RateEmployerHealth]);
  SetPercentText(EditPercent52, Work.Rates[RateHealth]);
}

void TFEditPayment::ShowFixedAmounts() {
  Payment shown{};
  TakeCarriedRates(shown);
  SetMoneyText(EditMinSalary, shown.Rates[RateMinimumWage]);
  SetMoneyText(EditMinIncome, shown.Rates[RateMinSelfInsuredIncome]);
  SetMoneyText(EditMaxIncome, shown.Rates[RateMaxInsurableIncome]);
  SetMoneyText(EditInvalidBase, shown.Rates[RateReducedCapacityDeduction]);
}

// Carried's rates into the bill, its amounts in the bill's currency.
void TFEditPayment::TakeCarriedRates(Payment& bill) const {
  for (int i = 0; i < PaymentRateCount; ++i) bill.Rates[i] = Carried.Rates[i];
  if (Euro == CarriedEuro) return;
  for (const PaymentRate amount :
       {RateMinimumWage, RateMinSelfInsuredIncome, RateMaxInsurableIncome, RateReducedCapacityDeduction}) {
    const double carried = Carried.Rates[amount];
    bill.Rates[amount] = Euro ? BgnToEur(carried) : EurToBgn(carried);
  }
}

void TFEditPayment::CmbContractChange() {
  const uint32_t id = SelectedContractId();
  Contract contract;
  if (!Shown || id == 0 || id == Work.ContractId || !FindContract(id, contract)) return;
  Work.ContractId = id;
  ShowContractInfo(id);
  TakeCitizenIncomes(contract.CitizenId);
  if (Carried.Id == 0) ProposeNewBillDefaults(contract);
}

// A new bill's period, statutory values and number follow its contract.
void TFEditPayment::ProposeNewBillDefaults(const Contract& contract) {
  RecordDate latestEnd;
  SumOtherContractBills(contract.Id, 0, Euro, latestEnd);
  if (IsValidRecordDate(latestEnd)) {
    int day = latestEnd.Day, month = latestEnd.Month, year = latestEnd.Year;
    NextDay(day, month, year);
    CmbFrom->setEditText(ToQString(FormatDate(day, month, year)));
  } else {
    CmbFrom->setEditText(LblContractDate->text());
  }
  CmbTo->setEditText(LblExpireDate->text());
  if (!IsValidRecordDate(Work.BillDate)) return;
  TakeFixedSums(BillFixedSums());
  Citizen citizen;
  FindCitizen(contract.CitizenId, citizen);
  ChkPensioner->setChecked(citizen.Pensioner);
  ChkInvalid->setChecked(citizen.ReducedCapacity);
  char number[16];
  std::snprintf(number, sizeof number, "%05u", unsigned(LargestBillNumber(contract.EmployerId)) + 1);
  EditDocNumber->setText(number);
}

// The date the stored bill's currency will follow (IsEuroPayment): a
// payment date counts only while the sum is marked paid, as only then is
// it stored.
RecordDate TFEditPayment::CurrencyDate() const {
  RecordDate date;
  if (ChkPayed->isChecked() && ParseBillYearDate(EditDate, date)) return date;
  if (ParseBillYearDate(EditDocDate, date)) return date;
  return TodayDate();
}

// The statutory record in force on the date that decides the currency, in
// that currency.
std::optional<FixedSums> TFEditPayment::BillFixedSums() const {
  const RecordDate date = CurrencyDate();
  return FindFixedSumsInCurrency(date.Day, date.Month, date.Year);
}

TFEditPayment::SumsSource TFEditPayment::SourceOf(const FixedSums& sums) const {
  const RecordDate date = CurrencyDate();
  return {sums.ValidFrom, IsEuroDate(date.Day, date.Month, date.Year)};
}

// The statutory values go with the bill: every later read starts from
// them, so what page 2 shows is what the bill stores. What was typed on
// page 2 gives way to them. Without a record the bill keeps its values.
void TFEditPayment::TakeFixedSums(const std::optional<FixedSums>& sums) {
  Carried.ContractId = SelectedContractId();
  if (sums) {
    SumsTaken = SourceOf(*sums);
    if (SumsTaken == SumsGiven && Carried.ContractId == Given.ContractId)
      for (int i = 0; i < PaymentRateCount; ++i) Carried.Rates[i] = Given.Rates[i];
    else
      ApplyFixedSums(&Carried, &*sums);
    CarriedEuro = SumsTaken.euro;
    FillExpenseList(&*sums);
  }
  TakeCarriedRates(Work);
  ShowFixedParameters();
}

// A new bill's sum is proposed as the contract's unpaid rest: while it
// stands as proposed it is that rest in the bill's currency; a sum the
// user typed stays as typed.
void TFEditPayment::ConvertProposedSum(bool euro) {
  Contract contract;
  if (Carried.Id != 0 || !FindContract(Given.ContractId, contract)) return;
  if (EditSum->text() == MoneyText(UnpaidRest(contract, Euro))) EditSum->setText(MoneyText(UnpaidRest(contract, euro)));
}

// The date field that decides the currency: the payment date while the
// sum is marked paid, else the bill date. A blank field passes the
// decision on to the next; with both blank (null) today decides.
const QLineEdit* TFEditPayment::CurrencyDateField() const {
  RecordDate date;
  if (ChkPayed->isChecked() && ReadBillDateText(EditDate, date) != FieldState::Empty) return EditDate;
  if (ReadBillDateText(EditDocDate, date) != FieldState::Empty) return EditDocDate;
  return nullptr;
}

// Whether the date field that decides the currency holds a date as the
// user means it. A date typed key by key passes through texts that are no
// date ("2", "23.12.202") or that the field would complete into a date of
// another year ("23.1", "23.12.2"): the bill follows none of them, only a
// date whose year is written out, as the field writes it out when the user
// leaves it. Today, deciding for two blank fields, is always whole.
bool TFEditPayment::CurrencyDateIsWhole() const {
  const QLineEdit* field = CurrencyDateField();
  RecordDate date;
  return !field || ParseWrittenOutDate(field, date);
}

void TFEditPayment::EditDateChange(const QLineEdit* typedInto) {
  // Filling the dialog is no change of its date; once it is shown, the
  // bill keeps its currency and statutory values while the date is typed.
  if (Shown && !CurrencyDateIsWhole()) return;
  const RecordDate date = CurrencyDate();
  SetBillCurrency(IsEuroDate(date.Day, date.Month, date.Year));
  if (const uint32_t id = SelectedContractId()) ShowContractInfo(id);
  if (!Shown) return;
  // A field cleared, or typed while another decides, leaves page 2 with
  // what it holds: what the user typed there is not given up for a date
  // that only stands in.
  if (typedInto && typedInto != CurrencyDateField()) return;
  const std::optional<FixedSums> sums = BillFixedSums();
  if (sums && !(SourceOf(*sums) == SumsTaken)) TakeFixedSums(sums);
}

void TFEditPayment::EditDocDateExit() { NormalizeDateControl(EditDocDate); }
void TFEditPayment::EditDateExit() { NormalizeDateControl(EditDate); }
void TFEditPayment::CmbFromExit() { NormalizeDateControl(CmbFrom); }
void TFEditPayment::CmbToExit() { NormalizeDateControl(CmbTo); }
void TFEditPayment::BtnDocDateClick() { PickDate(this, EditDocDate); }
void TFEditPayment::BtnCalendarClick() { PickDate(this, EditDate); }
void TFEditPayment::BtnFromClick() { PickDate(this, CmbFrom); }
void TFEditPayment::BtnToClick() { PickDate(this, CmbTo); }

void TFEditPayment::ChkPayedClick() {
  const bool paid = ChkPayed->isChecked();
  SetBold(ChkPayed, paid);
  for (QWidget* control : std::initializer_list<QWidget*>{LblDate, EditDate, BtnCalendar}) control->setEnabled(paid);
  EditDateChange();
}

void TFEditPayment::CmbCashPayChange() {
  const bool cash = CmbCashPay->currentIndex() == 1;
  if (cash) ChkSendToBank->setChecked(false);
  ChkSendToBank->setEnabled(!cash);
}

void TFEditPayment::CmbInsureTypeChange() {
  const bool selfInsured = GetComboSelectedId(CmbInsureType) == InsuredKindSelfInsured;
  if (selfInsured) ChkPensioner->setChecked(false);
  for (QWidget* control : std::initializer_list<QWidget*>{RadioInsured, RadioNotInsured, ChkPensioner})
    control->setEnabled(!selfInsured);
  RadioClick();
}

void TFEditPayment::RadioClick() {
  const bool insured = RadioInsured->isChecked();
  Work.InsuredElsewhere = insured;
  ChkMaxIncome->setEnabled(insured);
  BtnIncome->setText(insured ? "Осигурителен доход..." : "Други доходи по ГД...");
  SetBold(RadioInsured, insured);
  SetBold(RadioNotInsured, !insured);
}

void TFEditPayment::ChkMaxIncomeClick() { BtnIncome->setEnabled(!ChkMaxIncome->isChecked()); }

void TFEditPayment::ChkInvalidClick() {
  const bool invalid = ChkInvalid->isChecked();
  for (QWidget* control :
       std::initializer_list<QWidget*>{LblInvalidIncome, EditInvalidIncome, LblInvalidInsurePay, EditInvalidInsurePay})
    control->setEnabled(invalid);
}

// The incomes dialog starts from the contractor's stored incomes each time.
void TFEditPayment::BtnIncomeClick() {
  Contract contract;
  if (!FindContract(SelectedContractId(), contract) || contract.CitizenId == 0 || !ReadBillPeriod()) return;
  TakeCitizenIncomes(contract.CitizenId);
  EditIncome(this, contract.CitizenId, Work.PeriodFrom.Month, Work.PeriodFrom.Year, Work.PeriodTo.Month,
             Work.PeriodTo.Year, *PaymentWorkData.Incomes, Euro, Carried.Id);
}

void TFEditPayment::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFEditPayment::FormShow() {
  const bool onlyOne = CmbContract->count() == 1 && CmbContract->currentIndex() == 0;
  (onlyOne ? static_cast<QWidget*>(EditDocNumber) : CmbContract)->setFocus();
  Shown = true;
}

bool EditPayment(QWidget* owner, Payment* record, uint32_t presetCitizenId, uint32_t presetContractId) {
  if (!record) return false;
  PaymentWorkDataState& data = PaymentWorkData;
  CreatePaymentWorkData();
  data.PresetCitizenId = presetCitizenId;
  data.PresetContractId = presetContractId;
  int result;
  {
    TFEditPayment window(owner, *record);
    data.FEditPayment = &window;
    result = RunModal(window);
    if (result == QDialog::Accepted) *record = window.WorkBill();
  }
  data.FEditPayment = nullptr;
  data.PresetCitizenId = 0;
  data.PresetContractId = 0;
  if (result == QDialog::Accepted) return true;
  FreePaymentWorkData();
  return false;
}
