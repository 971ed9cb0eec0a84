#pragma once
// Every modal window of the program runs through here, so that a test can
// drive a dialog that another dialog opens and then accept or cancel it,
// and so that every one has a dialog's border: a title with the close
// button and no minimise or maximise buttons.

#include <functional>

class QDialog;

// Runs the dialog modally with a dialog's border; returns its result code
// (QDialog::Accepted, QDialog::Rejected or what done() was given).
int RunModal(QDialog& dialog);

// Test seam: when set, RunModal shows the dialog without a modal loop and
// returns what the runner returns after driving it; the dialog is hidden
// afterwards if the runner left it open. Returns the previous runner.
using ModalRunner = std::function<int(QDialog&)>;
ModalRunner SetModalRunnerForTests(ModalRunner runner);
