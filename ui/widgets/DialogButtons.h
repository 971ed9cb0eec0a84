#pragma once
// The OK and "Отказ" buttons that close the settings dialogs.

class QDialog;
class QHBoxLayout;
class QPushButton;

struct DialogButtons {
  QPushButton* ok;
  QPushButton* cancel;
};

// BtnOk "OK", the default button, and BtnCancel "Отказ", which rejects the
// dialog; the dialog connects OK to its own handler.
DialogButtons NewDialogButtons(QDialog* dialog);
// The row that holds them at its right end.
QHBoxLayout* DialogButtonsRow(const DialogButtons& buttons);
