#pragma once
// The looks of two kinds of label: the currency panel and a link.

class QLabel;

// "EUR" on green or "BGN" on yellow; the text and the colour are each set
// only when they change.
void ShowCurrencyLabel(QLabel* label, bool euro);
// Navy text, a bold font made plain, the hand pointer.
void MakeLinkLabel(QLabel* label);
