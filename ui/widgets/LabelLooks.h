#pragma once
// Labels: the looks of the currency panel and of a link, and the label
// that names a field.

class QCheckBox;
class QLabel;
class QString;
class QWidget;

// "EUR" on green or "BGN" on yellow; the text and the colour are each set
// only when they change.
void ShowCurrencyLabel(QLabel* label, bool euro);
// The box " Покажи сумите в левове" ticked for leva and the panel showing the
// currency, without running the box's handler: the caller shows its amounts
// afresh.
void ShowCurrencyChoice(QCheckBox* levaBox, QLabel* panel, bool euro);
// Navy text, a bold font made plain, the hand pointer.
void MakeLinkLabel(QLabel* label);
// A label named `name` showing `text`, whose mnemonic focuses `field`.
QLabel* NewFieldLabel(const char* name, const QString& text, QWidget* field, QWidget* parent);
