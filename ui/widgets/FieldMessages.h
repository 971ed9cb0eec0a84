#pragma once
// The messages about a bad field. Each is an error box owned by the field's
// window, with the main form's caption. The field's tab page comes forward
// before the box, so that the user sees the field the box speaks of; the
// field then gets the focus. The three standard ones name the field by its
// label in double quotes.

#include <QString>

class QWidget;

// "Полето "<label>"" / "трябва да бъде попълнено."
void ShowFieldRequired(QWidget* control, const QString& label);
// "Невалидни данни" / "в поле "<label>"."
void ShowFieldInvalid(QWidget* control, const QString& label);
// "Допустимите стойности" / "в полето "<label>"" / "са от <minimum> до <maximum>."
void ShowFieldRange(QWidget* control, const QString& label, int minimum, int maximum);

// An error box with the dialog's own lines about the control.
void ShowFieldMessage(QWidget* control, const QString& line1, const QString& line2 = QString(),
                      const QString& line3 = QString());

// Shows the tab page of every tab widget that holds the control, selects
// an edit box's whole text and gives the control the focus.
void FocusField(QWidget* control);
