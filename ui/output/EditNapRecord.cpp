/*
 * Edits a copy of one NapRecord in a form and writes it back only when every check passes. The
 * constructor creates and lays out the controls, then FillControls copies the record into them.
 * BtnOkClick copies record_ and runs ReadSelections, IsFreeOfClash, ReadDays and ReadAmounts in
 * that order, stopping at the first failure. ReadDays reads the five start and five end slots
 * through ReadSlots, each with its own ordering rule. record_ refers to the caller's object, which
 * must outlive the dialog.
 */
#include "ui/output/EditNapRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Calendar.h"
#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/NapFileSets.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/NumberFields.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Counts both the period slots and the rate rows; the form grid also spans SlotCount columns right
// of the captions.
constexpr int SlotCount = 5;
// Used both as the edit's input cap and as the length ReadTextField checks.
constexpr int DaysCodeLength = 5;
// CmbMonthChange proposes work days only for years in this range.
constexpr int FirstCountedYear = 2000;
constexpr int LastCountedYear = 2100;

const QString StartLabel = QStringLiteral("Начало");
const QString EndLabel = QStringLiteral("Край");
const QString DaysCodeLabel = QStringLiteral("Дни в осигуряване (общо)");
// Row r's captions label EditRates[2*r] for the assignor and EditRates[2*r+1] for the contractor.
const char* const RateRowCaptions[SlotCount] = {"ФП", "ФОЗМ", "ФБ", "ДЗПО", "ЗО"};

struct InsuredKindItem {
  int kind;
  const char* text;
};
// A record whose InsuredKind is not one of these opens with no kind selected, and ReadAmounts then
// keeps the stored kind.
const InsuredKindItem InsuredKinds[] = {
    {12, "12  Самоосигуряващи се"},
    {14, "14  Работещи без трудови правоотношения"},
};

// Offers days 1 to 31 but clears the edit text, so a new combo starts blank instead of showing 1.
QComboBox* NewDayCombo(const char* name, QWidget* parent) {
  QComboBox* combo = NewEditableCombo(name, parent);
  for (int day = 1; day <= 31; ++day) combo->addItem(QString::number(day));
  combo->setEditText(QString());
  return combo;
}

// Day 0 shows as an empty field.
QString DayText(int day) { return day != 0 ? QString::number(day) : QString(); }

// The label of a control, standing left of it in the grid.
QLabel* NewLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// The control's selected item id; false (with the required message) when
// none is selected.
bool ReadSelectedId(QComboBox* combo, const QString& label, int& id) {
  if (combo->currentIndex() < 0) {
    ShowFieldRequired(combo, label);
    return false;
  }
  // The item data is the id; for CmbYear it is the year and for CmbMonth the month number.
  id = combo->currentData().toInt();
  return true;
}

}  // namespace

TFEditNapRecord::TFEditNapRecord(QWidget* owner, NapRecord& record) : QDialog(owner), record_(record) {
  setObjectName("FEditNapRecord");
  setWindowTitle(QStringLiteral(" Запис за НАП"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  FillControls();
}

void TFEditNapRecord::CreateControls() {
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  CmbEmployer->setEnabled(false);
  CmbCitizen = NewControl<QComboBox>("CmbCitizen", this);
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  CmbYear->setEnabled(false);
  CmbMonth = NewControl<QComboBox>("CmbMonth", this);
  ChkToSend = NewControl<QCheckBox>("ChkToSend", QStringLiteral(" За изпращане"), this);
  CmbCorrection = NewControl<QComboBox>("CmbCorrection", this);
  // The item index is the CorrectionCode: 0, 1 or 2, as FillControls and ReadSelections use it.
  CmbCorrection->addItems({QStringLiteral("Нормални данни"), QStringLiteral("Корекция"), QStringLiteral("Заличаване")});
  CmbWorkDays = NewDayCombo("CmbWorkDays", this);
  ChkContinue = NewControl<QCheckBox>("ChkContinue", QStringLiteral(" Осигур. продължава от минал месец"), this);
  for (int slot = 0; slot < SlotCount; ++slot) {
    // The slot controls are named CmbFrom1..CmbFrom5 and CmbTo1..CmbTo5.
    CmbFrom[slot] = NewDayCombo(qPrintable(QStringLiteral("CmbFrom%1").arg(slot + 1)), this);
    CmbTo[slot] = NewDayCombo(qPrintable(QStringLiteral("CmbTo%1").arg(slot + 1)), this);
  }
  EditDays5 = NewControl<QLineEdit>("EditDays5", this);
  EditDays5->setMaxLength(DaysCodeLength);
  CmbInsureType = NewControl<QComboBox>("CmbInsureType", this);
  for (const InsuredKindItem& item : InsuredKinds) CmbInsureType->addItem(QString::fromUtf8(item.text), item.kind);
  ChkInvalid = NewControl<QCheckBox>("ChkInvalid",
                                     QStringLiteral(" Лице с намалена работоспособност 50 или над 50 на сто"), this);
  EditInsuranceBase = NewControl<QLineEdit>("EditInsuranceBase", this);
  for (int row = 0; row < SlotCount; ++row) {
    LblRates[row] = NewControl<QLabel>(qPrintable(QStringLiteral("LblRate%1").arg(row + 1)),
                                       QString::fromUtf8(RateRowCaptions[row]), this);
    // Index 2*row+side with names Edit<row+1><side+1>: row 2, side 1 gives index 5 named Edit32.
    for (int side = 0; side < 2; ++side)
      EditRates[2 * row + side] =
          NewControl<QLineEdit>(qPrintable(QStringLiteral("Edit%1%2").arg(row + 1).arg(side + 1)), this);
  }
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* fields = new QGridLayout;
  int line = 0;
  // Puts the caption in column 0 and the control across all SlotCount columns from column 1, then
  // moves to the next line; it returns the caption so LblInsuranceBase can be kept for
  // ReadMoneyField.
  const auto addRow = [&](const QString& label, QWidget* control) {
    QLabel* caption = NewLabel(label, control, this);
    fields->addWidget(caption, line, 0);
    fields->addWidget(control, line++, 1, 1, SlotCount);
    return caption;
  };
  addRow(QStringLiteral("Възложител"), CmbEmployer);
  addRow(QStringLiteral("Изпълнител"), CmbCitizen);
  addRow(QStringLiteral("Година"), CmbYear);
  addRow(QStringLiteral("Месец"), CmbMonth);
  fields->addWidget(ChkToSend, line++, 1, 1, SlotCount);
  addRow(QStringLiteral("Операция"), CmbCorrection);
  addRow(QStringLiteral("Работни дни"), CmbWorkDays);
  fields->addWidget(ChkContinue, line++, 1, 1, SlotCount);
  // Numbers the slot columns 1. to 5. over the start and end rows.
  for (int slot = 0; slot < SlotCount; ++slot)
    fields->addWidget(new QLabel(QStringLiteral("%1.").arg(slot + 1), this), line, 1 + slot, Qt::AlignCenter);
  ++line;
  fields->addWidget(NewLabel(StartLabel, CmbFrom[0], this), line, 0);
  for (int slot = 0; slot < SlotCount; ++slot) fields->addWidget(CmbFrom[slot], line, 1 + slot);
  ++line;
  fields->addWidget(NewLabel(EndLabel, CmbTo[0], this), line, 0);
  for (int slot = 0; slot < SlotCount; ++slot) fields->addWidget(CmbTo[slot], line, 1 + slot);
  ++line;
  addRow(DaysCodeLabel, EditDays5);
  addRow(QStringLiteral("Вид осигурен"), CmbInsureType);
  fields->addWidget(ChkInvalid, line++, 1, 1, SlotCount);
  LblInsuranceBase = addRow(QStringLiteral("Осигурителен доход"), EditInsuranceBase);

  auto* rates = new QGridLayout;
  rates->addWidget(new QLabel(QStringLiteral("Проценти"), this), 0, 0);
  rates->addWidget(new QLabel(QStringLiteral("Възложител"), this), 0, 1);
  rates->addWidget(new QLabel(QStringLiteral("Изпълнител"), this), 0, 2);
  for (int row = 0; row < SlotCount; ++row) {
    rates->addWidget(LblRates[row], row + 1, 0);
    rates->addWidget(EditRates[2 * row], row + 1, 1);
    rates->addWidget(EditRates[2 * row + 1], row + 1, 2);
  }
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addWidget(BtnOk);
  buttonColumn->addWidget(BtnCancel);
  buttonColumn->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(rates);
  right->addStretch();
  auto* window = new QHBoxLayout(this);
  window->addLayout(fields);
  window->addSpacing(12);
  window->addLayout(right);
  window->addLayout(buttonColumn);
  window->setSizeConstraint(QLayout::SetFixedSize);

  // Only the month choice and OK are handled here; a month change overwrites the worked days with
  // the month's work days.
  connect(CmbMonth, &QComboBox::activated, this, &TFEditNapRecord::CmbMonthChange);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditNapRecord::BtnOkClick);
}

void TFEditNapRecord::FillControls() {
  // Deleted assignors and contractors are left out unless the record names them, so an existing
  // record still shows its own.
  for (int32_t i = 0; i < EmployersCount; ++i)
    if (!EmployersData[i].Deleted || EmployersData[i].Id == record_.EmployerId)
      CmbEmployer->addItem(ToQString(FixedFieldText(EmployersData[i].Name)), EmployersData[i].Id);
  CmbEmployer->setCurrentIndex(CmbEmployer->findData(record_.EmployerId));
  for (int32_t i = 0; i < CitizensCount; ++i)
    if (!CitizensData[i].Deleted || CitizensData[i].Id == record_.CitizenId)
      CmbCitizen->addItem(ToQString(FixedFieldText(CitizensData[i].Name)), CitizensData[i].Id);
  CmbCitizen->setCurrentIndex(CmbCitizen->findData(record_.CitizenId));
  const int thisYear = platform::NowLocal().year;
  // Only last year and this year are offered; a record of another year opens with no year, and
  // ReadSelections then refuses OK with the required message.
  for (const int year : {thisYear - 1, thisYear}) CmbYear->addItem(QString::number(year), year);
  CmbYear->setCurrentIndex(CmbYear->findData(record_.Year));
  for (int month = 1; month <= 12; ++month) CmbMonth->addItem(ToQString(MonthNames[month - 1]), month);
  CmbMonth->setCurrentIndex(CmbMonth->findData(record_.Month));
  ChkToSend->setChecked(record_.ToSend != 0);
  // A code of 3 or more leaves no operation selected, and ReadSelections then stores 0.
  CmbCorrection->setCurrentIndex(record_.CorrectionCode < 3 ? int(record_.CorrectionCode) : -1);
  CmbWorkDays->setEditText(DayText(record_.WorkedDays));
  // The month's work days are proposed only when the record has none; a stored count is kept.
  if (record_.WorkedDays == 0) CmbMonthChange();
  ChkContinue->setChecked(record_.ContinuedInsurance != 0);
  for (int slot = 0; slot < SlotCount; ++slot) {
    CmbFrom[slot]->setEditText(DayText(record_.PeriodStart[slot]));
    CmbTo[slot]->setEditText(DayText(record_.PeriodEnd[slot]));
  }
  EditDays5->setText(ToQString(FixedFieldText(record_.DaysCode)));
  CmbInsureType->setCurrentIndex(CmbInsureType->findData(record_.InsuredKind));
  ChkInvalid->setChecked(record_.ReducedCapacity != 0);
  SetMoneyText(EditInsuranceBase, record_.InsurableIncome);
  // The ten edits map one to one onto the record's Rates.
  for (std::size_t i = 0; i < EditRates.size(); ++i) SetPercentText(EditRates[i], record_.Rates[i]);
}

void TFEditNapRecord::CmbMonthChange() {
  // With no selection currentData gives 0, which the range check below rejects.
  const int month = CmbMonth->currentData().toInt();
  const int year = CmbYear->currentData().toInt();
  if (year < FirstCountedYear || year > LastCountedYear || month < 1 || month > 12) return;
  // Counts from day 1 to the last day of the month; a count of 0 leaves the text as it is.
  const int workDays = CountWorkDaysInMonth(1, DaysInMonth(month, year), month, year);
  if (workDays != 0) CmbWorkDays->setEditText(QString::number(workDays));
}

void TFEditNapRecord::BtnOkClick() {
  // Each read writes into the copy field by field, so a failing step leaves record_ untouched.
  // ReadSelections goes first because IsFreeOfClash checks the new key and ReadDays needs its
  // month and year.
  NapRecord copy = record_;
  if (!ReadSelections(copy) || !IsFreeOfClash(copy) || !ReadDays(copy) || !ReadAmounts(copy)) return;
  record_ = copy;
  accept();
}

// The history keeps one record per contractor, assignor, month and set (the
// next load would drop a second one): a contractor or month that another
// record of the set already has is refused, naming that record.
bool TFEditNapRecord::IsFreeOfClash(const NapRecord& copy) {
  // With the key unchanged the record found is this one, so only a changed key can clash.
  const bool sameKey = copy.CitizenId == record_.CitizenId && copy.EmployerId == record_.EmployerId &&
                       copy.Month == record_.Month && copy.Year == record_.Year;
  if (sameKey || FindNapRecordIndex(copy) < 0) return true;
  Citizen citizen{};
  FindCitizen(copy.CitizenId, citizen);
  const NapFileStamp stamp = StampOf(copy);
  // The set is named by the stamp of the copy: the sending set, or its file stamp.
  const QString set = IsToSendStamp(stamp) ? QStringLiteral("За изпращане") : ToQString(FormatFileStamp(stamp));
  ShowMessageBox(this, MbFlags::IconError, QString(),
                 QStringLiteral("Вече има запис за %1, %2 %3")
                     .arg(ToQString(FixedFieldText(citizen.Name)), ToQString(MonthNames[copy.Month - 1]))
                     .arg(copy.Year),
                 QStringLiteral("във файла \"%1\".").arg(set));
  // Focus goes to the contractor when it changed, otherwise to the month.
  FocusField(copy.CitizenId != record_.CitizenId ? CmbCitizen : CmbMonth);
  return false;
}

bool TFEditNapRecord::ReadSelections(NapRecord& copy) {
  int employer = 0, citizen = 0, year = 0, month = 0;
  if (!ReadSelectedId(CmbEmployer, QStringLiteral("Възложител"), employer) ||
      !ReadSelectedId(CmbCitizen, QStringLiteral("Изпълнител"), citizen) ||
      !ReadSelectedId(CmbYear, QStringLiteral("Година"), year) ||
      !ReadSelectedId(CmbMonth, QStringLiteral("Месец"), month))
    return false;
  copy.EmployerId = uint32_t(employer);
  copy.CitizenId = uint32_t(citizen);
  copy.Year = uint16_t(year);
  copy.Month = uint8_t(month);
  copy.ToSend = ChkToSend->isChecked() ? 1 : 0;
  // No selection gives -1, clamped to 0.
  copy.CorrectionCode = uint32_t(std::max(0, CmbCorrection->currentIndex()));
  return true;
}

bool TFEditNapRecord::ReadDays(NapRecord& copy) {
  // Bounds the worked days and every period day for the chosen month.
  const int daysInMonth = DaysInMonth(copy.Month, copy.Year);
  int worked = 0;
  if (!ReadComboIntField(CmbWorkDays, worked, QStringLiteral("Работни дни"), false, 0, daysInMonth)) return false;
  copy.WorkedDays = uint8_t(worked);
  copy.ContinuedInsurance = ChkContinue->isChecked() ? 1 : 0;
  if (!ReadStarts(copy, daysInMonth) || !ReadEnds(copy, daysInMonth)) return false;
  // Without continuation from the previous month, slot 1 must hold a start.
  if (!copy.ContinuedInsurance && copy.PeriodStart[0] == 0) {
    ShowFieldMessage(CmbFrom[0], QStringLiteral("Моля, въведете начало на осигуряването."));
    return false;
  }
  std::string daysCode;
  if (!ReadTextField(daysCode, EditDays5, DaysCodeLabel, FieldKind::Digits, true, DaysCodeLength)) return false;
  StoreFieldText(copy.DaysCode, daysCode);
  return true;
}

// Every start day before any end day. A start follows a smaller start; a
// period that began in an earlier month has an end alone in slot 1, and the
// start in slot 2 may follow that end.
bool TFEditNapRecord::ReadStarts(NapRecord& copy, int daysInMonth) {
  // The raw text of the first end is read here because ends are read after starts. End 10 with an
  // empty first start lets a start of 15 in slot 2 pass, since slot 1 counts as used; without that
  // end, the same start is refused.
  const bool endAloneFirst = CmbTo[0]->currentText().trimmed().toInt() != 0;
  return ReadSlots(CmbFrom, StartLabel, copy.PeriodStart, daysInMonth, [&copy, endAloneFirst](int slot) {
    const uint8_t previous = copy.PeriodStart[slot - 1];
    const bool previousUsed = previous != 0 || (slot == 1 && endAloneFirst);
    return previousUsed && copy.PeriodStart[slot] > previous;
  });
}

// An end follows a smaller end.
bool TFEditNapRecord::ReadEnds(NapRecord& copy, int daysInMonth) {
  // Each end is compared only with the slot just before it: ends 10, 0, 20 pass, because the empty
  // middle slot is not checked and 20 is compared with 0.
  return ReadSlots(CmbTo, EndLabel, copy.PeriodEnd, daysInMonth,
                   [&copy](int slot) { return copy.PeriodEnd[slot] > copy.PeriodEnd[slot - 1]; });
}

// Each slot's day in turn; a day that is not 0 must follow the slot before
// it by the rule.
bool TFEditNapRecord::ReadSlots(const std::array<QComboBox*, 5>& combos, const QString& label, uint8_t (&days)[5],
                                int daysInMonth, const std::function<bool(int slot)>& followsPrevious) {
  for (int slot = 0; slot < SlotCount; ++slot) {
    int day = 0;
    // Empty or 0 is allowed; any other day must lie within the month.
    if (!ReadComboIntField(combos[slot], day, label, false, 0, daysInMonth)) return false;
    days[slot] = uint8_t(day);
    // Slot 1 has no slot before it, and a 0 day is never checked against the rule.
    if (slot > 0 && day != 0 && !followsPrevious(slot)) {
      ShowFieldInvalid(combos[slot], label);
      return false;
    }
  }
  return true;
}

bool TFEditNapRecord::ReadAmounts(NapRecord& copy) {
  // With no kind selected the stored kind stays.
  if (const std::optional<int> kind = GetComboSelectedId(CmbInsureType)) copy.InsuredKind = uint16_t(*kind);
  copy.ReducedCapacity = ChkInvalid->isChecked() ? 1 : 0;
  // The record is packed: each value is read into a local and then stored.
  double income = 0;
  // Storing the income before testing the read makes no difference on failure, since BtnOkClick
  // then drops the copy.
  const bool incomeRead = ReadMoneyField(EditInsuranceBase, LblInsuranceBase, income, true);
  copy.InsurableIncome = income;
  if (!incomeRead) return false;
  for (std::size_t i = 0; i < EditRates.size(); ++i) {
    double rate = 0;
    // Both edits of a row report errors under the row's caption: index 7 uses LblRates[3]. Rates
    // are optional.
    const bool rateRead = ReadPercentField(EditRates[i], LblRates[i / 2], rate, false);
    copy.Rates[i] = rate;
    if (!rateRead) return false;
  }
  return true;
}

bool EditNapRecord(QWidget* owner, NapRecord& record) {
  TFEditNapRecord window(owner, record);
  // The record holds the new values only after OK.
  return RunModal(window) == QDialog::Accepted;
}
