#pragma once
// The small jobs of the grid print dialog: millimetre texts and their
// hundredths, the title colour in three combos and a panel, and the
// descriptions and choice of the print fonts.

#include <QString>
#include <string_view>

#include "core/StoredFont.h"
#include "ui/kit/Gdi.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// A millimetre text in hundredths: trimmed; empty gives 0; with a '.', the
// number without it, so the text must carry two decimals as the fields'
// check writes them ("10.50" gives 1050); without, the number times 100.
int ParseHundredths(std::string_view text);
// "%d.%02d" of the hundredths.
QString HundredthsText(int hundredths);
// The combo's text becomes HundredthsText, the item showing it selected
// when there is one.
void SetComboHundredths(QComboBox* combo, int hundredths);
void SetLabelHundredths(QLabel* label, int hundredths);

// Selects the item that shows the text; an editable combo without such an
// item shows the text.
void SetComboText(QComboBox* combo, const QString& text);

// The three combo numbers, each cut to its low 8 bits, as a TColor.
TColor ComboColour(const QComboBox* red, const QComboBox* green, const QComboBox* blue);
// The colour's three parts into the combos, and the panel shows it.
void SetColourCombos(QComboBox* red, QComboBox* green, QComboBox* blue, QLabel* panel, TColor colour);
// The colour dialog starting at the combos' colour; on OK the combos and
// the panel take the choice. True on OK.
bool PickColour(QWidget* owner, QComboBox* red, QComboBox* green, QComboBox* blue, QLabel* panel);

// "<family> <size> pt" of the family the font is really drawn in, then
// ", Bold" and ", Italic" when set; empty for a font without a face.
QString DescribeFont(const FontSpec& font);
// The font dialog on the font. True when the choice differs from the font
// (all of its bytes): the font takes it, the label describes it and the
// save button is enabled.
bool PickPrintFont(QWidget* owner, FontSpec& font, QLabel* label, QPushButton* saveButton);
