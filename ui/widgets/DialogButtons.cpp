#include "ui/widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/widgets/NamedControl.h"

DialogButtons NewDialogButtons(QDialog* dialog) {
  auto* ok = NewControl<QPushButton>("BtnOk", "OK", dialog);
  ok->setDefault(true);
  auto* cancel = NewControl<QPushButton>("BtnCancel", "Отказ", dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return {ok, cancel};
}

QHBoxLayout* DialogButtonsRow(const DialogButtons& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(buttons.ok);
  row->addWidget(buttons.cancel);
  return row;
}
