/*
 * Shows error boxes about a field and then takes the user to it. Every tab page holding the field
 * comes forward, the box is owned by the field's window, and after the box closes the field gets
 * the focus, with an edit's text selected. The three standard messages differ only in the lines
 * that Naming builds.
 */
#include "ui/widgets/FieldMessages.h"

#include <QLineEdit>
#include <QTabWidget>

#include "ui/kit/MessageBox.h"

namespace {

// The words, then a blank and the label in double quotes and the ending;
// the words alone without a label.
QString Naming(const QString& words, const QString& label, const QString& ending = QString()) {
  // For example, Naming("в поле", "Име", ".") gives: в поле "Име". With an empty label only the
  // words are returned.
  if (label.isEmpty()) return words;
  return words + QStringLiteral(" \"") + label + QLatin1Char('"') + ending;
}

void ShowPagesHolding(QWidget* control) {
  // All ancestors are walked, so in nested tab widgets each one shows the page on the path to the
  // control.
  for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(ancestor);
    if (tabs == nullptr) continue;
    for (int page = 0; page < tabs->count(); ++page)
      if (tabs->widget(page)->isAncestorOf(control)) tabs->setCurrentIndex(page);
  }
}

}  // namespace

void ShowFieldMessage(QWidget* control, const QString& line1, const QString& line2, const QString& line3) {
  // The pages come forward before the box, so the field is visible behind it.
  if (control != nullptr) ShowPagesHolding(control);
  // Without a control the box has no owner window, and FocusField does nothing.
  ShowMessageBox(control != nullptr ? control->window() : nullptr, MbFlags::IconError, QString(), line1, line2, line3);
  FocusField(control);
}

void ShowFieldRequired(QWidget* control, const QString& label) {
  ShowFieldMessage(control, Naming(QStringLiteral("Полето"), label), QStringLiteral("трябва да бъде попълнено."));
}

void ShowFieldInvalid(QWidget* control, const QString& label) {
  ShowFieldMessage(control, QStringLiteral("Невалидни данни"),
                 Naming(QStringLiteral("в поле"), label, QStringLiteral(".")));
}

void ShowFieldRange(QWidget* control, const QString& label, int minimum, int maximum) {
  ShowFieldMessage(control, QStringLiteral("Допустимите стойности"), Naming(QStringLiteral("в полето"), label),
                 QStringLiteral("са от %1 до %2.").arg(minimum).arg(maximum));
}

void FocusField(QWidget* control) {
  if (control == nullptr) return;
  ShowPagesHolding(control);
  // Selecting the whole text lets the user retype the bad value at once.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  control->setFocus();
}
