/*
 * Label styling helpers: the currency panel's text and colour, the leva box kept in step with that
 * panel, the link look, and a field label bound to its field.
 */
#include "ui/widgets/LabelLooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

#include "ui/kit/ControlProps.h"
#include "ui/kit/NamedControl.h"
#include "ui/widgets/SharedColors.h"

namespace {
constexpr TColor EuroColor = 0x0000FF00;  // green
constexpr TColor LevaColor = 0x0000FFFF;  // yellow
}  // namespace

void ShowCurrencyLabel(QLabel* label, bool euro) {
  const QString text = euro ? QStringLiteral("EUR") : QStringLiteral("BGN");
  const QColor color = ColorFromTColor(euro ? EuroColor : LevaColor);
  if (label->text() != text) label->setText(text);
  // The colour is also set while the label does not fill its background, whatever colour
  // ControlColor reports.
  if (!label->autoFillBackground() || ControlColor(label) != color) SetControlColor(label, color);
}

void ShowCurrencyChoice(QCheckBox* levaBox, QLabel* panel, bool euro) {
  // Blocks the box's signals until return, so setChecked emits nothing and the box's handler does
  // not run.
  const QSignalBlocker quiet(levaBox);
  levaBox->setChecked(!euro);
  ShowCurrencyLabel(panel, euro);
}

void MakeLinkLabel(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColorFromTColor(LinkColor));
  label->setPalette(palette);
  // A bold font loses every style; any other font keeps its own.
  if (label->font().bold()) {
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    label->setFont(font);
  }
  label->setCursor(Qt::PointingHandCursor);
}

QLabel* NewFieldLabel(const char* name, const QString& text, QWidget* field, QWidget* parent) {
  auto* label = NewControl<QLabel>(name, text, parent);
  // Through the buddy, the label's '&' mnemonic moves the focus to field.
  label->setBuddy(field);
  return label;
}
