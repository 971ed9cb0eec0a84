/*
 * Edits one bank record in place. The constructor copies the record's name, BIC and payment-order
 * kind into two line edits and a two-item combo box. OK reads both texts through
 * ReadCollapsedField within the field sizes. It rejects a name used by any other bank and a BIC
 * used by another bank that is not deleted, and only then writes all three fields and accepts.
 * Cancel leaves the record untouched, and EditBank runs the dialog modally.
 */
#include "ui/dialogs/EditBank.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TableStore.h"
#include "core/TextChars.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"

namespace {

// Index of the budget-order item in CmbFileFormat. Any nonzero stored kind maps to this item, and
// saving maps the item back to 1.
constexpr int BudgetOrderItem = 1;

}  // namespace

TFEditBank::TFEditBank(QWidget* owner, Bank& record) : QDialog(owner), record_(record) {
  SetupRecordDialog(this, "FEditBank", QStringLiteral(" Банка"));
  CreateControls();
  EditName->setText(ToQString(FieldText(record.Name)));
  EditBIC->setText(ToQString(FieldText(record.Bic)));
  // Any nonzero kind shows the budget item, so saving turns a stored kind such as 2 into 1.
  CmbFileFormat->setCurrentIndex(record.PaymentOrderKind != 0 ? BudgetOrderItem : 0);
}

void TFEditBank::CreateControls() {
  EditName = NewControl<QLineEdit>("EditName", this);
  // The limit is one less than the array size. A 41-byte Name array therefore allows 40
  // characters.
  EditName->setMaxLength(sizeof record_.Name - 1);
  LblName = NewFieldLabel("LblName", QStringLiteral("Име"), EditName, this);
  EditBIC = NewControl<QLineEdit>("EditBIC", this);
  EditBIC->setMaxLength(sizeof record_.Bic - 1);
  LblBIC = NewFieldLabel("LblBIC", QStringLiteral("BIC"), EditBIC, this);
  for (QLineEdit* edit : {EditName, EditBIC}) KeepCollapsedText(edit);
  CmbFileFormat = NewControl<QComboBox>("CmbFileFormat", this);
  CmbFileFormat->addItems({QStringLiteral("кредитен превод"), QStringLiteral("бюджетно платежно")});
  LblFileFormat = NewFieldLabel("LblFileFormat", QStringLiteral("Файл за плащане с"), CmbFileFormat, this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* fields = new QFormLayout;
  fields->addRow(LblName, EditName);
  fields->addRow(LblBIC, EditBIC);
  fields->addRow(LblFileFormat, CmbFileFormat);
  EditName->setMinimumWidth(320);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditBank::BtnOkClick);
}

// The name must be unique as the table keeps it: byte for byte among all
// banks, deleted ones too. The BIC among the banks in use, ignoring case.
void TFEditBank::BtnOkClick() {
  std::string name, bic;
  if (!ReadCollapsedField(name, EditName, QStringLiteral("Име"), sizeof record_.Name - 1) ||
      !ReadCollapsedField(bic, EditBIC, QStringLiteral("BIC"), sizeof record_.Bic - 1))
    return;
  // record_.Id is passed so that the bank being edited does not clash with itself.
  if (AnyOtherRecord(BanksData, BanksCount, record_.Id, [&](const Bank& bank) { return FieldText(bank.Name) == name; })) {
    ShowFieldMessage(EditName, QStringLiteral("Вече има банка с такова име."));
    return;
  }
  if (AnyOtherRecord(BanksData, BanksCount, record_.Id,
                     [&](const Bank& bank) { return !bank.Deleted && EqualIgnoringLatinCase(FieldText(bank.Bic), bic); })) {
    ShowFieldMessage(EditBIC, QStringLiteral("Вече има банка с такъв BIC."));
    return;
  }
  // Fields are written only after every check passes, so a rejected OK leaves the record as it
  // was.
  StoreFieldText(record_.Name, name);
  StoreFieldText(record_.Bic, bic);
  record_.PaymentOrderKind = CmbFileFormat->currentIndex() == BudgetOrderItem ? 1 : 0;
  accept();
}

bool EditBank(QWidget* owner, Bank* record) {
  if (record == nullptr) return false;
  TFEditBank window(owner, *record);
  return RunModal(window) == QDialog::Accepted;
}
