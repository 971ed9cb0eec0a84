/*
 * Edits one official holiday period: a start date, a day count from 1 to MaxDays and a
 * description. OK reads the three fields in that order and derives the end date by stepping
 * forward from the start. It checks the period against every period in the holidays table, and
 * only then writes the holiday it was given. The caller says whether the holiday is new. For an
 * existing one, the start date as opened marks its own row in the table, so the period is not
 * counted as overlapping itself.
 */
#include "ui/dialogs/EditHolidayItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Holidays.h"
#include "core/Settings.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// The limit for both the count combo's items and the count OK accepts.
constexpr int MaxDays = 9;
constexpr int NameLength = 36;
constexpr int DateWidth = 90;

// Used with >= 0 as "a is not before b", comparing day, month and year.
int CompareRecordDates(const RecordDate& a, const RecordDate& b) {
  return CompareDates(a.Day, a.Month, a.Year, b.Day, b.Month, b.Year);
}

}  // namespace

TFEditHolidayItem::TFEditHolidayItem(QWidget* owner, Holiday& holiday, bool isNew)
    : QDialog(owner), holiday_(holiday), isNew_(isNew), openedFrom_(holiday.From) {
  setObjectName("FEditHolidayItem");
  setWindowTitle(" Официален празник");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  ShowHoliday();
}

void TFEditHolidayItem::CreateControls() {
  EditDate = NewControl<QLineEdit>("EditDate", this);
  EditDate->setMaxLength(DateFieldLength);
  EditDate->setFixedWidth(DateWidth);
  LblDate = NewFieldLabel("LblDate", "От дата", EditDate, this);
  BtnFromDate = NewControl<QPushButton>("BtnFromDate", "...", this);
  BtnFromDate->setFixedWidth(24);
  CmbCount = NewEditableCombo("CmbCount", this);
  for (int days = 1; days <= MaxDays; ++days) CmbCount->addItem(QString::number(days));
  CmbCount->setFixedWidth(DateWidth);
  LblCount = NewFieldLabel("LblCount", "Брой дни", CmbCount, this);
  EditName = NewControl<QLineEdit>("EditName", this);
  EditName->setMaxLength(NameLength);
  EditName->setMinimumWidth(260);
  LblName = NewFieldLabel("LblName", "Описание", EditName, this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  connect(BtnFromDate, &QPushButton::clicked, this, &TFEditHolidayItem::BtnFromDateClick);
  connect(EditDate, &QLineEdit::editingFinished, this, &TFEditHolidayItem::EditDateExit);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditHolidayItem::BtnOkClick);
}

void TFEditHolidayItem::PlaceControls() {
  auto* date = new QHBoxLayout;
  date->addWidget(EditDate);
  date->addWidget(BtnFromDate);
  date->addStretch();
  auto* fields = new QGridLayout;
  fields->addWidget(LblDate, 0, 0);
  fields->addLayout(date, 0, 1);
  fields->addWidget(LblCount, 1, 0);
  fields->addWidget(CmbCount, 1, 1, Qt::AlignLeft);
  fields->addWidget(LblName, 2, 0);
  fields->addWidget(EditName, 2, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow({BtnOk, BtnCancel}));
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TFEditHolidayItem::ShowHoliday() {
  const RecordDate& from = holiday_.From;
  // An invalid stored date, such as a new holiday's zeroed one, leaves the date edit empty.
  if (IsValidDate(from.Day, from.Month, from.Year)) EditDate->setText(ToQString(FormatDate(from.Day, from.Month, from.Year)));
  // A count outside 1..MaxDays selects nothing and clears the edit text, so OK asks for a count.
  CmbCount->setCurrentIndex(holiday_.Days >= 1 && holiday_.Days <= MaxDays ? holiday_.Days - 1 : -1);
  if (CmbCount->currentIndex() < 0) CmbCount->setEditText(QString());
  EditName->setText(ToQString(FixedFieldText(holiday_.Name)));
}

void TFEditHolidayItem::BtnFromDateClick() {
  if (PickDate(this, EditDate)) EditDate->setFocus();
}

void TFEditHolidayItem::EditDateExit() { NormalizeDateControl(EditDate); }

// Periods meet when each begins no later than the other ends.
bool TFEditHolidayItem::OverlapsAnother(const Holiday& period) const {
  for (int32_t i = 0; i < HolidaysCount; ++i) {
    const Holiday& other = HolidaysData[i];
    // For example, 24-26 Dec against 26-27 Dec: 26 Dec is not before 26 Dec, and 27 Dec is not
    // before 24 Dec, so the periods overlap.
    const bool overlaps = CompareRecordDates(period.To, other.From) >= 0 && CompareRecordDates(other.To, period.From) >= 0;
    // For an existing holiday, the row whose start equals the opened start is taken as the edited
    // one and skipped.
    if (overlaps && (isNew_ || !SameDate(other.From, openedFrom_))) return true;
  }
  return false;
}

void TFEditHolidayItem::BtnOkClick() {
  int day = 0, month = 0, year = 0, days = 0;
  if (!ReadDateField(EditDate, day, month, year, LblDate->text(), true)) return;
  // The year is stored in 16 bits, so a larger year is refused as invalid.
  if (year > UINT16_MAX) {
    ShowFieldInvalid(EditDate, LblDate->text());
    return;
  }
  if (!ReadComboIntField(CmbCount, days, LblCount->text(), true, 1, MaxDays)) return;
  std::string name;
  if (!ReadTextField(name, EditName, LblName->text(), FieldKind::Text, false, NameLength)) return;
  MakeStorableText(name);

  Holiday entered = holiday_;
  entered.From = {uint8_t(day), uint8_t(month), uint16_t(year)};
  // The end is days - 1 steps after the start. For example, a start of 24 Dec with 3 days ends on
  // 26 Dec.
  for (int i = 1; i < days; ++i) NextDay(day, month, year);
  entered.To = {uint8_t(day), uint8_t(month), uint16_t(year)};
  entered.Days = uint8_t(days);
  // The name field is zeroed and then given at most its size less one byte, so it always ends in a
  // zero and longer text is cut.
  std::memset(entered.Name, 0, sizeof entered.Name);
  name.copy(entered.Name, sizeof entered.Name - 1);
  // The whole entered period is checked. holiday_ is written only after the check passes, so a
  // refused period leaves it unchanged.
  if (OverlapsAnother(entered)) {
    ShowFieldMessage(EditDate, QStringLiteral("Въведеният период застъпва съществуващ период."));
    return;
  }
  holiday_ = entered;
  accept();
}

bool EditHolidayItem(QWidget* owner, Holiday& holiday, bool isNew) {
  TFEditHolidayItem window(owner, holiday, isNew);
  return RunModal(window) == QDialog::Accepted;
}
