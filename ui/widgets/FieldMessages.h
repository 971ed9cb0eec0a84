#pragma once
// The three messages about a bad field. Each is an error box owned by the
// field's window, with the main form's caption, naming the field by its
// label in double quotes; the field then gets the focus, its tab page
// brought forward.

#include <QString>

class QWidget;

// "Полето "<label>"" / "трябва да бъде попълнено."
void ShowFieldRequired(QWidget* control, const QString& label);
// "Невалидни данни" / "в поле "<label>"."
void ShowFieldInvalid(QWidget* control, const QString& label);
// "Допустимите стойности" / "в полето "<label>"" / "са от <minimum> до <maximum>."
void ShowFieldRange(QWidget* control, const QString& label, int minimum, int maximum);

// Shows the tab page of every tab widget that holds the control, selects
// an edit box's whole text and gives the control the focus.
void FocusField(QWidget* control);
