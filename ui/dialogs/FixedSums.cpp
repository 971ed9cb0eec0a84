/*
 * Edits one record of statutory percentages and sums, together with the date it applies from, and
 * changes the caller's record only when saved. The constructor creates the controls, lays them out
 * and fills them from the record. SumsFields maps each edit and its label to a double at a byte
 * offset in the record, and ShowRecord and BtnSaveClick both walk it in the same order. Saving
 * reads into a copy and rejects a date already used by another record; the record is replaced only
 * when every field reads. EditFixedSums runs the dialog modally and reports whether it was saved.
 */
#include "ui/dialogs/FixedSums.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/NumberFields.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// Lengths are the maximum characters typed. Widths are in pixels.
constexpr int DateLength = 16;
constexpr int PercentLength = 6;
constexpr int MoneyLength = 8;
constexpr int PercentWidth = 60;
constexpr int MoneyWidth = 80;
constexpr int DateWidth = 90;
// The statutory-sums table file writes a percentage with two decimals.
constexpr int KeptPercentDecimals = 2;

// One edited value of the record, in the order the fields are read. The
// record is packed, so a value is found by its offset and copied in or out
// byte by byte (SumAt, SetSumAt), never bound to a reference.
struct SumsField {
  // The edit that shows and reads the value.
  QLineEdit* TFFixedSums::*edit;
  // The label whose text is passed to the field readers when the value is read. The four expense
  // edits share one label.
  QLabel* TFFixedSums::*label;
  // Byte offset of a double in FixedSums, used by SumAt and SetSumAt.
  std::size_t offset;
  // Chooses percent or money formatting and reading.
  bool percent;
  bool required;
};

using F = TFFixedSums;
using S = FixedSums;
// Save reads these entries in order and stops at the first that fails, so later fields stay
// unread. The Edit31..Edit42 rows have no entry, so their values pass through unchanged from the
// copied record.
const SumsField SumsFields[] = {
    {&F::EditExpensesPercent1, &F::LblExpensesPercent, offsetof(S, ExpensesRate1), true, true},
    {&F::EditExpensesPercent2, &F::LblExpensesPercent, offsetof(S, ExpensesRate2), true, false},
    {&F::EditExpensesPercent3, &F::LblExpensesPercent, offsetof(S, ExpensesRate3), true, false},
    {&F::EditExpensesPercent4, &F::LblExpensesPercent, offsetof(S, ExpensesRate4), true, false},
    {&F::EditTaxPercent, &F::LblTaxPercent, offsetof(S, TaxRate), true, true},
    {&F::EditMinSalary, &F::LblMinSalary, offsetof(S, MinimumWage), false, true},
    {&F::EditMinIncome, &F::LblMinIncome, offsetof(S, MinSelfInsuredIncome), false, true},
    {&F::EditMaxIncome, &F::LblMaxIncome, offsetof(S, MaxInsurableIncome), false, true},
    {&F::EditInvalidBase, &F::LblInvalidBase, offsetof(S, ReducedCapacityDeduction), false, true},
    {&F::Edit11, &F::Lbl1, offsetof(S, PensionBefore1960.Employer), true, true},
    {&F::Edit12, &F::Lbl1, offsetof(S, PensionBefore1960.Contractor), true, true},
    {&F::Edit21, &F::Lbl2, offsetof(S, PensionAfter1959.Employer), true, true},
    {&F::Edit22, &F::Lbl2, offsetof(S, PensionAfter1959.Contractor), true, true},
    {&F::Edit51, &F::Lbl5, offsetof(S, Dzpo.Employer), true, true},
    {&F::Edit52, &F::Lbl5, offsetof(S, Dzpo.Contractor), true, true},
    {&F::Edit61, &F::Lbl6, offsetof(S, Health.Employer), true, true},
    {&F::Edit62, &F::Lbl6, offsetof(S, Health.Contractor), true, true},
};

// Copies sizeof(double) bytes at the offset. memcpy needs no alignment, so it works on the packed
// record. Every offset used must name a double member.
double SumAt(const FixedSums& sums, std::size_t offset) {
  double value;
  std::memcpy(&value, reinterpret_cast<const char*>(&sums) + offset, sizeof value);
  return value;
}

void SetSumAt(FixedSums& sums, std::size_t offset, double value) {
  std::memcpy(reinterpret_cast<char*>(&sums) + offset, &value, sizeof value);
}

QLineEdit* NewNumberEdit(const char* name, QWidget* parent, int maxLength, int width) {
  auto* edit = NewControl<QLineEdit>(name, parent);
  edit->setMaxLength(maxLength);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// Word wrap lets long captions break over lines within column 0, which is at least 320 pixels
// wide.
QLabel* NewWrappedFieldLabel(const char* name, const QString& text, QWidget* field, QWidget* parent) {
  QLabel* label = NewFieldLabel(name, text, field, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// openedDate_ keeps the date the record had on opening. The duplicate check can then still
// recognise the record's own date after the user changes EditDate.
TFFixedSums::TFFixedSums(QWidget* owner, FixedSums& record)
    : QDialog(owner), record_(record), openedDate_(record.ValidFrom) {
  setObjectName("FFixedSums");
  setWindowTitle(" Нормативно определени суми и проценти");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  ShowRecord();
}

void TFFixedSums::CreateControls() {
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", this);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  EditDate = NewNumberEdit("EditDate", this, DateLength, DateWidth);
  // The date edit reuses the number-edit setup but is aligned left.
  EditDate->setAlignment(Qt::AlignLeft);
  LblDate = NewWrappedFieldLabel("LblDate", "От дата", EditDate, this);
  BtnDate = NewControl<QPushButton>("BtnDate", "...", this);
  BtnDate->setFixedWidth(24);
  EditExpensesPercent1 = NewNumberEdit("EditExpensesPercent1", this, PercentLength, PercentWidth);
  EditExpensesPercent2 = NewNumberEdit("EditExpensesPercent2", this, PercentLength, PercentWidth);
  EditExpensesPercent3 = NewNumberEdit("EditExpensesPercent3", this, PercentLength, PercentWidth);
  EditExpensesPercent4 = NewNumberEdit("EditExpensesPercent4", this, PercentLength, PercentWidth);
  LblExpensesPercent =
      NewWrappedFieldLabel("LblExpensesPercent", "Нормативно признати разходи (%)", EditExpensesPercent1, this);
  EditTaxPercent = NewNumberEdit("EditTaxPercent", this, PercentLength, PercentWidth);
  LblTaxPercent = NewWrappedFieldLabel("LblTaxPercent", "Авансово удържан данък (%)", EditTaxPercent, this);
  EditMinSalary = NewNumberEdit("EditMinSalary", this, MoneyLength, MoneyWidth);
  LblMinSalary = NewWrappedFieldLabel("LblMinSalary", "Минимална работна заплата", EditMinSalary, this);
  EditMinIncome = NewNumberEdit("EditMinIncome", this, MoneyLength, MoneyWidth);
  LblMinIncome = NewWrappedFieldLabel("LblMinIncome", "Минимален осигурителен доход за самоосигуряващи се лица",
                               EditMinIncome, this);
  EditMaxIncome = NewNumberEdit("EditMaxIncome", this, MoneyLength, MoneyWidth);
  LblMaxIncome = NewWrappedFieldLabel("LblMaxIncome", "Максимален осигурителен доход", EditMaxIncome, this);
  EditInvalidBase = NewNumberEdit("EditInvalidBase", this, MoneyLength, MoneyWidth);
  LblInvalidBase = NewWrappedFieldLabel(
      "LblInvalidBase",
      "Сума, с която се намалява годишната данъчна основа за лица с намалена работоспособност", EditInvalidBase,
      this);
  LblEmployer = NewControl<QLabel>("LblEmployer", "Възложител", this);
  LblContractor = NewControl<QLabel>("LblContractor", "Изпълнител", this);
  // Assigns the three controls through the references. The label is the buddy of the employer
  // edit.
  const auto fundRow = [this](const char* labelName, const char* text, QLabel*& label, const char* employerName,
                              QLineEdit*& employer, const char* contractorName, QLineEdit*& contractor) {
    employer = NewNumberEdit(employerName, this, PercentLength, PercentWidth);
    contractor = NewNumberEdit(contractorName, this, PercentLength, PercentWidth);
    label = NewWrappedFieldLabel(labelName, text, employer, this);
  };
  fundRow("Lbl1", "ФП за родените преди 01.01.1960 г.", Lbl1, "Edit11", Edit11, "Edit12", Edit12);
  fundRow("Lbl2", "ФП за родените след 31.12.1959 г.", Lbl2, "Edit21", Edit21, "Edit22", Edit22);
  fundRow("Lbl3", "ФОЗМ (за специализанти)", Lbl3, "Edit31", Edit31, "Edit32", Edit32);
  fundRow("Lbl4", "ФБ (за специализанти)", Lbl4, "Edit41", Edit41, "Edit42", Edit42);
  fundRow("Lbl5", "ДЗПО (за родените след 31.12.1959 г.)", Lbl5, "Edit51", Edit51, "Edit52", Edit52);
  fundRow("Lbl6", "Здравно осигуряване", Lbl6, "Edit61", Edit61, "Edit62", Edit62);
  // The specialists' rates are not edited here; they keep their values.
  for (QLineEdit* edit : {Edit31, Edit32, Edit41, Edit42}) edit->setEnabled(false);
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;

  // textChanged updates the currency label on every keystroke.
  connect(EditDate, &QLineEdit::textChanged, this, &TFFixedSums::EditDateChange);
  connect(EditDate, &QLineEdit::editingFinished, this, &TFFixedSums::EditDateExit);
  connect(BtnDate, &QPushButton::clicked, this, &TFFixedSums::BtnDateClick);
  connect(BtnSave, &QPushButton::clicked, this, &TFFixedSums::BtnSaveClick);
}

void TFFixedSums::PlaceControls() {
  auto* fields = new QGridLayout;
  // Edits go in columns 1, 2 and so on after the caption in column 0.
  const auto addRow = [fields](int row, QLabel* label, std::initializer_list<QWidget*> edits) {
    fields->addWidget(label, row, 0);
    int column = 1;
    for (QWidget* edit : edits) fields->addWidget(edit, row, column++);
  };
  auto* date = new QHBoxLayout;
  date->addWidget(EditDate);
  date->addWidget(BtnDate);
  date->addStretch();
  date->addWidget(CurrencyPanel);
  fields->addWidget(LblDate, 0, 0);
  // The date row spans columns 1 to 3, with the currency label pushed to the right end.
  fields->addLayout(date, 0, 1, 1, 3);
  auto* expenses = new QHBoxLayout;
  for (QWidget* edit : {EditExpensesPercent1, EditExpensesPercent2, EditExpensesPercent3, EditExpensesPercent4})
    expenses->addWidget(edit);
  expenses->addStretch();
  fields->addWidget(LblExpensesPercent, 1, 0);
  fields->addLayout(expenses, 1, 1, 1, 3);
  addRow(2, LblTaxPercent, {EditTaxPercent});
  addRow(3, LblMinSalary, {EditMinSalary});
  addRow(4, LblMinIncome, {EditMinIncome});
  addRow(5, LblMaxIncome, {EditMaxIncome});
  addRow(6, LblInvalidBase, {EditInvalidBase});
  fields->addWidget(LblEmployer, 7, 1, Qt::AlignCenter);
  fields->addWidget(LblContractor, 7, 2, Qt::AlignCenter);
  addRow(8, Lbl1, {Edit11, Edit12});
  addRow(9, Lbl2, {Edit21, Edit22});
  addRow(10, Lbl3, {Edit31, Edit32});
  addRow(11, Lbl4, {Edit41, Edit42});
  addRow(12, Lbl5, {Edit51, Edit52});
  addRow(13, Lbl6, {Edit61, Edit62});
  fields->setColumnMinimumWidth(0, 320);
  fields->setColumnStretch(0, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow({BtnSave, BtnCancel}));
  // SetFixedSize sizes the dialog to its contents and stops the user resizing it.
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TFFixedSums::ShowRecord() {
  const RecordDate& date = record_.ValidFrom;
  const bool valid = IsValidDate(date.Day, date.Month, date.Year);
  // An invalid stored date shows an empty edit, and valid is false so the currency label shows the
  // non-euro case.
  EditDate->setText(valid ? ToQString(FormatDate(date.Day, date.Month, date.Year)) : QString());
  ShowCurrencyLabel(CurrencyPanel, valid && IsEuroDate(date.Day, date.Month, date.Year));
  for (const SumsField& field : SumsFields) {
    QLineEdit* edit = this->*field.edit;
    const double value = SumAt(record_, field.offset);
    field.percent ? SetPercentText(edit, value) : SetMoneyText(edit, value);
  }
}

void TFFixedSums::EditDateChange() {
  std::string text = ToCp1251(EditDate->text());
  int day = 0, month = 0, year = 0;
  // While the text is not yet a full valid date, such as "01.0" mid-typing, today's date decides
  // the currency label.
  if (CheckFieldText(text, FieldKind::Date)) {
    SplitDateParts(FieldKind::Date, text, day, month, year);
  } else {
    const platform::LocalDateTime today = platform::NowLocal();
    day = today.day, month = today.month, year = today.year;
  }
  ShowCurrencyLabel(CurrencyPanel, IsEuroDate(day, month, year));
}

void TFFixedSums::EditDateExit() { NormalizeDateControl(EditDate); }

void TFFixedSums::BtnDateClick() {
  // Focus returns to the edit only when a date was picked.
  if (PickDate(this, EditDate)) EditDate->setFocus();
}

void TFFixedSums::BtnSaveClick() {
  // All reads go into the copy, so an early return leaves record_ unchanged.
  FixedSums entered = record_;
  if (!ReadRecordDateField(EditDate, entered.ValidFrom, LblDate->text(), true)) return;
  // The date is checked for clashes before any sum is read.
  if (IsOtherRecordsDate(entered.ValidFrom)) {
    ShowFieldMessage(EditDate, QStringLiteral("В таблицата вече има запис с тази дата."));
    return;
  }
  for (const SumsField& field : SumsFields) {
    QLineEdit* edit = this->*field.edit;
    const QLabel* label = this->*field.label;
    double value = 0;
    if (!(field.percent ? ReadPercentField(edit, label, value, field.required, KeptPercentDecimals)
                        : ReadMoneyField(edit, label, value, field.required)))
      return;
    SetSumAt(entered, field.offset, value);
  }
  // The whole copy replaces the caller's record only after every field has read successfully.
  record_ = entered;
  accept();
}

// The table keeps one record per date: the date may be the edited record's
// own (its date when the dialog opened), or one that no record has.
bool TFFixedSums::IsOtherRecordsDate(const RecordDate& date) const {
  // Worked case: the dialog opened on a record dated 01.01 and another record is dated 01.07.
  // Typing 01.07 finds that record, whose date differs from openedDate_, and returns true. Typing
  // 01.01 again matches only records dated openedDate_, which are skipped, so it returns false.
  // Any stored record with the opened date is skipped, not only the edited one.
  for (int32_t i = 0; i < FixedSumsCount; ++i) {
    const RecordDate& stored = FixedSumsData[i].ValidFrom;
    if (!SameDate(stored, openedDate_) && SameDate(stored, date)) return true;
  }
  return false;
}

// The dialog lives on the stack for the modal run. Returns true only when the user saved.
bool EditFixedSums(QWidget* owner, FixedSums& record) {
  TFFixedSums window(owner, record);
  return RunModal(window) == QDialog::Accepted;
}
