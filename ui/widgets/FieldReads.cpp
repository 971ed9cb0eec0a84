/*
 * Reads user-typed field text and checks it, turning it into strings, dates and integers. On bad
 * input each reader shows the matching error box and returns false, so callers can stop at the
 * first bad field. ReadTextField is the base: the date and number readers call it with their field
 * kind and maximum length, then convert the checked text.
 */
#include "ui/widgets/FieldReads.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>

#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"

namespace {

// Only the kinds after Decimal, up to DecimalLast, qualify. Plain Decimal, used for integers, is
// excluded, so its commas are never turned into points.
bool IsDecimalWithDecimals(int kind) { return kind > FieldKind::Decimal && kind <= FieldKind::DecimalLast; }

}  // namespace

bool ReadTextField(std::string& text, QWidget* control, const QString& label, int kind, bool required,
                   std::size_t maxLength) {
  text.clear();
  // A missing control reads as empty and passes, even when the field is required.
  if (control == nullptr) return true;
  text = ToCp1251(ControlText(control));
  TrimText(text);
  // A lone "-" counts as an empty field.
  if (text.empty() || text == "-") {
    text.clear();
    if (!required) return true;
    ShowFieldRequired(control, label);
    return false;
  }
  // A comma is taken as the decimal point; for example, 12,50 becomes 12.50 before the check.
  if (IsDecimalWithDecimals(kind)) std::replace(text.begin(), text.end(), ',', '.');
  if (text.size() <= maxLength && CheckFieldText(text, kind)) return true;
  ShowFieldInvalid(control, label);
  return false;
}

bool ReadDateField(QWidget* control, int& day, int& month, int& year, const QString& label, bool required) {
  std::string text;
  if (!ReadTextField(text, control, label, FieldKind::Date, required, DateFieldLength)) return false;
  SplitDateParts(FieldKind::Date, text, day, month, year);
  return true;
}

bool ReadRecordDateField(QWidget* control, RecordDate& date, const QString& label, bool required) {
  int day = 0, month = 0, year = 0;
  if (!ReadDateField(control, day, month, year, label, required)) return false;
  // RecordDate keeps the year in 16 bits, so a larger year is rejected rather than wrapped.
  if (year > UINT16_MAX) {
    ShowFieldInvalid(control, label);
    return false;
  }
  date = {uint8_t(day), uint8_t(month), uint16_t(year)};
  return true;
}

bool ReadIntField(QWidget* control, int& value, const QString& label, bool required, int minimum, int maximum) {
  std::string text;
  if (!ReadTextField(text, control, label, FieldKind::Decimal, required, IntFieldLength)) return false;
  value = TextToInt(text);
  // A minimum that is not below the maximum turns the range check off, for example 0 and 0. An
  // empty optional field also passes.
  if ((!required && text.empty()) || minimum >= maximum || (value >= minimum && value <= maximum)) return true;
  ShowFieldRange(control, label, minimum, maximum);
  return false;
}

bool ReadComboIntField(QComboBox* combo, int& value, const QString& label, bool required, int minimum, int maximum) {
  return ReadIntField(combo, value, label, required, minimum, maximum);
}

void NormalizeDateControl(QWidget* control) {
  const std::string typed = ToCp1251(ControlText(control));
  // Text longer than a date is left unchanged for the readers to reject.
  if (typed.size() > DateFieldLength) return;
  std::string date = typed;
  // CheckFieldText can rewrite the copy into its normal form. The control is updated only when
  // that form differs from what was typed.
  if (CheckFieldText(date, FieldKind::Date) && date != typed) SetControlText(control, ToQString(date));
}

QComboBox* NewDateCombo(const char* name, QWidget* parent, int width) {
  QComboBox* combo = NewEditableCombo(name, parent);
  combo->lineEdit()->setMaxLength(20);
  combo->setFixedWidth(width);
  return combo;
}
