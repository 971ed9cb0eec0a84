/*
 * Asks for one carrier in a modal dialog. The combo box lists the officials that FindCarriers
 * returns for the assignor, and each item holds the official's id as its data. SelectCarrier
 * builds the window, runs it modally and reads the id back only when the window was accepted. OK
 * goes through BtnOkClick, and cancelling is left to the shared dialog buttons.
 */
#include "ui/output/SelectCarrier.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "output/NapGeneration.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/SharedColors.h"

TFSelectCarrier::TFSelectCarrier(QWidget* owner, uint32_t employerId) : QDialog(owner) {
  setObjectName("FSelectCarrier");
  setWindowTitle(QStringLiteral(" Отпечатване на протокол"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  LblCarrier = NewControl<QLabel>("LblCarrier", QStringLiteral("Моля, изберете приносител"), this);
  CmbCarrier = NewControl<QComboBox>("CmbCarrier", this);
  CmbCarrier->setMinimumWidth(280);
  LblCarrier->setBuddy(CmbCarrier);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;
  auto* window = new QVBoxLayout(this);
  window->addWidget(LblCarrier);
  window->addWidget(CmbCarrier);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow(buttons));
  // The window takes the layout's size and cannot be resized.
  window->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOk, &QPushButton::clicked, this, &TFSelectCarrier::BtnOkClick);

  for (const Official& carrier : FindCarriers(employerId))
    CmbCarrier->addItem(ToQString(FixedFieldText(carrier.Name)), carrier.Id);
  // The first carrier is preselected. With no carriers the index is −1, so OK does nothing and
  // only cancel closes the window.
  CmbCarrier->setCurrentIndex(CmbCarrier->count() > 0 ? 0 : -1);
}

void TFSelectCarrier::BtnOkClick() {
  if (CmbCarrier->currentIndex() >= 0) accept();
}

uint32_t TFSelectCarrier::SelectedId() const {
  // 0 stands for no selection, the same value that SelectCarrier returns on cancel.
  return CmbCarrier->currentIndex() >= 0 ? CmbCarrier->currentData().toUInt() : 0;
}

uint32_t SelectCarrier(QWidget* owner, uint32_t employerId) {
  TFSelectCarrier window(owner, employerId);
  // The id is read while the window still exists; the window is destroyed when this scope ends.
  return RunModal(window) == QDialog::Accepted ? window.SelectedId() : 0;
}
