#pragma once
// The text and the colour of a control, whatever kind it is, as the
// windows' code reads and sets them: an edit box's or a combo box's text, a
// label's caption, a form's or a panel's background colour.

#include <QString>

#include "ui/kit/Gdi.h"

class QWidget;

// The text of a QLineEdit, QComboBox (its current text), QLabel or button;
// empty for any other control and for none.
QString ControlText(const QWidget* control);
// Sets the text of those controls; a combo box takes it as its edit text
// (editable) or selects the item that shows it.
void SetControlText(QWidget* control, const QString& text);

// The background of a form, panel or label; children without a background
// of their own show it too.
QColor ControlColor(const QWidget* control);
void SetControlColor(QWidget* control, const QColor& color);
