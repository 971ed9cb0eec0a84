/*
 * Converts between millimetre texts and whole hundredths of a millimetre, builds a TColor from
 * three number combos and writes one back into them, and describes and picks the print fonts.
 * HundredthsText writes the form that ParseHundredths reads back, so a value shown by
 * SetComboHundredths parses to the same number. The colour helpers and PickPrintFont change the
 * controls they are given, so the dialog's labels, panel and save button stay in step with the
 * values.
 */
#include "ui/print/PrintDialogHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <optional>
#include <string>

#include "core/FileUtils.h"
#include "core/TextChars.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/PickFont.h"

namespace {

constexpr int HundredthsPerUnit = 100;

// The combo text is read as Windows-1251 and cut to its low byte, so "300" gives 300 & 0xFF = 44.
int ColourPart(const QComboBox* combo) { return TextToInt(ToCp1251(combo->currentText())) & 0xFF; }

}  // namespace

int ParseHundredths(std::string_view text) {
  std::string trimmed(text);
  TrimText(trimmed);
  // A blank field counts as a zero margin, not as an error.
  if (trimmed.empty()) return 0;
  const std::size_t point = trimmed.find('.');
  // "12" gives 12 * 100 = 1200.
  if (point == std::string::npos) return TextToInt(trimmed) * HundredthsPerUnit;
  // Dropping the point turns "10.50" into "1050", which is 1050 hundredths. "10.5" would give 105.
  trimmed.erase(point, 1);
  return TextToInt(trimmed);
}

QString HundredthsText(int hundredths) {
  // 1050 gives "10.50" and 7 gives "0.07".
  return QString::asprintf("%d.%02d", hundredths / HundredthsPerUnit, hundredths % HundredthsPerUnit);
}

void SetComboText(QComboBox* combo, const QString& text) {
  // Only an item with exactly this text is selected. A non-editable combo without such an item
  // keeps its selection.
  const int item = combo->findText(text);
  if (item >= 0)
    combo->setCurrentIndex(item);
  else if (combo->isEditable())
    combo->setEditText(text);
}

void SetComboHundredths(QComboBox* combo, int hundredths) { SetComboText(combo, HundredthsText(hundredths)); }

void SetLabelHundredths(QLabel* label, int hundredths) { label->setText(HundredthsText(hundredths)); }

TColor ComboColour(const QComboBox* red, const QComboBox* green, const QComboBox* blue) {
  // Red takes bits 0-7, green 8-15 and blue 16-23, so 255, 128 and 0 give 0x0080FF.
  return static_cast<TColor>(ColourPart(red) | ColourPart(green) << 8 | ColourPart(blue) << 16);
}

void SetColourCombos(QComboBox* red, QComboBox* green, QComboBox* blue, QLabel* panel, TColor colour) {
  SetComboText(red, QString::number(colour & 0xFF));
  SetComboText(green, QString::number((colour >> 8) & 0xFF));
  SetComboText(blue, QString::number((colour >> 16) & 0xFF));
  SetControlColor(panel, ColorFromTColor(colour));
}

bool PickColour(QWidget* owner, QComboBox* red, QComboBox* green, QComboBox* blue, QLabel* panel) {
  const std::optional<QColor> chosen = RunColorDialog(owner, ColorFromTColor(ComboColour(red, green, blue)));
  // A cancelled dialog leaves the combos and the panel untouched.
  if (!chosen) return false;
  SetColourCombos(red, green, blue, panel, TColorFromColor(*chosen));
  return true;
}

QString DescribeFont(const FontSpec& font) {
  if (font.FaceName[0] == '\0') return QString();
  QString text = ShownFontFamily(font) + QStringLiteral(" %1 pt").arg(font.Size);
  if (font.Bold) text += QStringLiteral(", Bold");
  if (font.Italic) text += QStringLiteral(", Italic");
  return text;
}

bool PickPrintFont(QWidget* owner, FontSpec& font, QLabel* label, QPushButton* saveButton) {
  FontSpec chosen = font;
  // The whole record is compared byte for byte. An unchanged pick returns false, so the label is
  // not rewritten and the save button keeps its state.
  if (!PickFont(owner, chosen) || std::memcmp(&chosen, &font, sizeof font) == 0) return false;
  font = chosen;
  saveButton->setEnabled(true);
  label->setText(DescribeFont(font));
  return true;
}
