#pragma once
// The width of a combo box whose list changes while its window is open, or
// whose window lays it out by hand: made from every text the list can
// hold, so that none is ever cut and the window's minimum size, taken once,
// stays true.

#include <QStringList>

class QComboBox;

// The width the combo needs to show the widest of the texts whole, with
// its frame and arrow as its style draws them.
int ComboWidthForTexts(const QComboBox* combo, const QStringList& texts);
