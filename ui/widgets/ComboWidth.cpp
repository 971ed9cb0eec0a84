/*
 * Computes a combo's width from any list of texts rather than from its current items.
 */
#include "ui/widgets/ComboWidth.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

int ComboWidthForTexts(const QComboBox* combo, const QStringList& texts) {
  const QFontMetrics metrics = combo->fontMetrics();
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  // The widest text with the font's height is the content size. The option mirrors the combo's
  // editable and frame state, so the style adds the same frame and arrow.
  const QSize text(widest, metrics.height());
  return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
}
