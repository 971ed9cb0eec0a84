#include "ui/widgets/NumberFields.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/TextChars.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"

namespace {

constexpr int PercentDecimals = 3;
constexpr int MoneyDecimals = 2;
constexpr double PercentLimit = 0.001;
constexpr double MoneyLimit = 0.01;

QString LabelText(const QLabel* label) { return label ? label->text() : QString(); }

// The decimals of a checked number text beyond the first `kept` are all 0.
bool KeepsDecimals(const std::string& text, int kept) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return true;
  return text.find_first_not_of('0', point + 1 + std::size_t(kept)) == std::string::npos;
}

// The value of a checked number text: 0 below the limit; false for a
// negative one, which no record keeps.
bool TakeValue(const std::string& text, double limit, double& value) {
  value = TextToDouble(text);
  if (value <= -limit) return false;
  if (value < limit) value = 0;
  return true;
}

bool ReadNumberField(QWidget* control, const QLabel* label, double& value, bool required, int decimals,
                     int keptDecimals, double limit) {
  std::string text;
  value = 0;
  if (!ReadTextField(text, control, LabelText(label), FieldKind::Decimal + decimals, required)) return false;
  if (KeepsDecimals(text, keptDecimals) && TakeValue(text, limit, value)) return true;
  value = 0;
  ShowFieldInvalid(control, LabelText(label));
  return false;
}

// A stored value is shown whole, even when it is longer than an edit box
// takes from the keyboard.
void ShowNumberText(QWidget* control, const std::string& text) {
  const QString shown = ToQString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->maxLength() < shown.size())
    edit->setMaxLength(int(shown.size()));
  SetControlText(control, shown);
}

}  // namespace

void SetPercentText(QWidget* control, double value) { ShowNumberText(control, FormatPercent(value)); }

void SetMoneyText(QWidget* control, double value) { ShowNumberText(control, FormatMoney(value)); }

bool ReadPercentField(QWidget* control, const QLabel* label, double& value, bool required, int keptDecimals) {
  return ReadNumberField(control, label, value, required, PercentDecimals, keptDecimals, PercentLimit);
}

bool ReadMoneyField(QWidget* control, const QLabel* label, double& value, bool required) {
  return ReadNumberField(control, label, value, required, MoneyDecimals, MoneyDecimals, MoneyLimit);
}

bool ParseMoneyText(const QString& text, double& value) {
  std::string number = ToCp1251(text);
  TrimText(number);
  value = 0;
  if (number == "-") return true;
  return CheckFieldText(number, FieldKind::Decimal + MoneyDecimals) && TakeValue(number, MoneyLimit, value);
}
