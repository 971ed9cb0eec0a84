#pragma once
// The buttons that close a dialog: OK or "Запиши", and "Отказ".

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
// BtnSave "Запиши", the default button, and BtnCancel "Отказ", as above:
// the buttons of the register edit dialogs.
DialogButtons NewSaveButtons(QDialog* dialog);
// The row that holds them at its right end.
QHBoxLayout* DialogButtonsRow(const DialogButtons& buttons);
