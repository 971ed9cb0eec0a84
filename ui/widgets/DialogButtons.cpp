/*
 * Creates a dialog's pair of closing buttons and the row that lays them out. Only Cancel is wired
 * here, to reject; the dialog connects OK itself.
 */
#include "ui/widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/kit/NamedControl.h"

namespace {

DialogButtons NewButtons(QDialog* dialog, const char* okName, const QString& okText) {
  auto* ok = NewControl<QPushButton>(okName, okText, dialog);
  // As the default button it is pressed by Enter in the dialog, whether it reads OK or Запиши.
  ok->setDefault(true);
  auto* cancel = NewControl<QPushButton>("BtnCancel", "Отказ", dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}

}  // namespace

DialogButtons NewDialogButtons(QDialog* dialog) { return NewButtons(dialog, "BtnOk", QStringLiteral("OK")); }

DialogButtons NewSaveButtons(QDialog* dialog) { return NewButtons(dialog, "BtnSave", QStringLiteral("Запиши")); }

QHBoxLayout* DialogButtonsRow(const DialogButtons& buttons) {
  auto* row = new QHBoxLayout;
  // The stretch pushes both buttons to the row's right end.
  row->addStretch();
  row->addWidget(buttons.ok);
  row->addWidget(buttons.cancel);
  return row;
}
