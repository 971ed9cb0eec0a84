/*
 * Reads and sets the text of a control by trying, in turn, a line edit, a combo box, a label and a
 * button, and its colour through the palette's Window role; any other kind gives an empty text and
 * ignores a new one.
 */
#include "ui/kit/ControlProps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QString ControlText(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return QString();
}

void SetControlText(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
  else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentText(text);
  else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
}

QColor ControlColor(const QWidget* control) { return control->palette().color(QPalette::Window); }

void SetControlColor(QWidget* control, const QColor& color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, color);
  control->setPalette(palette);
  // Without this the widget does not fill its background, so the new Window colour would not show.
  control->setAutoFillBackground(true);
}
