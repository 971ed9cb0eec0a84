#pragma once
// The amount and percentage fields of the statutory-sums and bill dialogs:
// shown with FormatMoney or FormatPercent (empty for none) and read back
// with the field's message on a bad text. A reader never hands on a value
// other than the one typed: a negative number, or a decimal that the
// record's file would not keep, is refused as invalid.

#include <QString>

class QLabel;
class QWidget;

// The control (an edit or a combo box) shows FormatPercent of the value:
// three decimals, empty below 0.001.
void SetPercentText(QWidget* control, double value);
// The control shows FormatMoney of the value: two decimals, empty below
// 0.01.
void SetMoneyText(QWidget* control, double value);

// A percentage of up to three decimals (',' for '.'), named by the label's
// caption in its message; 0 for an empty optional field. `keptDecimals` is
// what the record's file keeps (the statutory-sums table keeps two): a
// further decimal that is not 0 is refused.
bool ReadPercentField(QWidget* control, const QLabel* label, double& value, bool required, int keptDecimals = 3);
// An amount of up to two decimals, the same way.
bool ReadMoneyField(QWidget* control, const QLabel* label, double& value, bool required);

// The amount of a text as ReadMoneyField takes it, without a message:
// false for a text it would refuse. An empty text or "-" is 0.
bool ParseMoneyText(const QString& text, double& value);
