/*
 * Edits one assignor and his bank accounts. EditEmployer fills this unit's work array with the
 * stored accounts before it builds the dialog, because the accounts page gets one row per stored
 * account when there are more than BankAccountRows. OK reads the firm fields into a copy of the
 * record, then the account rows into the work array, and writes the record only when both reads
 * succeed. On OK the work array outlives the dialog until PutEmployerBankAccounts moves it into
 * the table under the assignor's id. On Cancel, EditEmployer drops it.
 */
#include "ui/dialogs/EditEmployer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DefaultBanks.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"

namespace {

// The accounts being edited, from EditEmployer until they are put in their
// table or the dialog is cancelled, published as the tables are.
std::unique_ptr<StructuredArray> BankAccountsWork;
// The array was given the addresses of this pointer and count. ShowRecord and
// PutEmployerBankAccounts reach the entries through them.
BankAccount* BankAccountsWorkData = nullptr;
int32_t BankAccountsWorkCount = 0;

void NewBankAccountsWork() {
  BankAccountsWork = std::make_unique<StructuredArray>(&BankAccountsWorkData, &BankAccountsWorkCount);
}

// CmbBank1 for the first row, and so on.
std::string RowName(const char* prefix, int row) { return prefix + std::to_string(row + 1); }

// With no work array there are no stored rows. For example, six stored accounts give max(4, 6) = 6
// rows on the page, and none give 4.
int StoredAccountCount() { return BankAccountsWork ? BankAccountsWorkCount : 0; }

// The same bank id and a byte-equal IBAN make the same account, so two empty IBANs at one bank
// clash.
bool SameAccount(const BankAccount& a, const BankAccount& b) {
  return a.BankId == b.BankId && FieldText(a.Iban) == FieldText(b.Iban);
}

}  // namespace

TFEditEmployer::TFEditEmployer(QWidget* owner, Employer& record) : QDialog(owner), record_(record) {
  SetupRecordDialog(this, "FEditEmployer", QStringLiteral(" Възложител"));
  PageControl = NewControl<QTabWidget>("PageControl", this);
  PageControl->addTab(CreateFirmPage(), QStringLiteral(" Фирма, организация "));
  PageControl->addTab(CreateAccountsPage(std::max(BankAccountRows, StoredAccountCount())),
                      QStringLiteral(" Банкови сметки "));
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;
  auto* window = new QVBoxLayout(this);
  window->addWidget(PageControl);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditEmployer::BtnOkClick);
  ShowRecord();
}

// Text fields use NewTextEdit; every other kind gets a field edit that shows the stored form when
// focus leaves it. Each call appends a row, so the call order is the page's row order. The cast
// relies on CreateFirmPage having installed a QFormLayout before the first call.
QLineEdit* TFEditEmployer::AddField(const char* name, const char* labelName, const QString& caption, int maxLength,
                                    int kind) {
  QLineEdit* edit = kind == FieldKind::Text ? NewTextEdit(name, maxLength, TabSheet1)
                                            : NewFieldEdit(name, maxLength, TabSheet1);
  if (kind != FieldKind::Text) ShowStoredFormOnExit(edit, kind);
  edit->setMinimumWidth(300);
  static_cast<QFormLayout*>(TabSheet1->layout())->addRow(NewFieldLabel(labelName, caption, edit, TabSheet1), edit);
  return edit;
}

QWidget* TFEditEmployer::CreateFirmPage() {
  TabSheet1 = NewControl<QWidget>("TabSheet1", this);
  new QFormLayout(TabSheet1);
  EditName = AddField("EditName", "LblName", QStringLiteral("Наименование"), 48, FieldKind::Text);
  EditBulstat = AddField("EditBulstat", "LblBulstat", QStringLiteral("ЕИК по\nБУЛСТАТ"), 13, FieldKind::Digits);
  EditTown = AddField("EditTown", "LblTown", QStringLiteral("Населено място\nрегистрация"), 24, FieldKind::Text);
  EditNAP = AddField("EditNAP", "LblNAP", QStringLiteral("ТД на НАП по\nрегистрация"), 24, FieldKind::Text);
  EditNapIBAN = AddField("EditNapIBAN", "LblNapIBAN", QStringLiteral("IBAN на\nТД на НАП"), 22, FieldKind::Iban);
  EditAddress1 = AddField("EditAddress1", "LblAddress1", QStringLiteral("Адрес по\nрегистрация"), 48, FieldKind::Text);
  EditRegion = AddField("EditRegion", "LblRegion", QStringLiteral("Област"), 24, FieldKind::Text);
  EditCounty = AddField("EditCounty", "LblCounty", QStringLiteral("Община"), 24, FieldKind::Text);
  EditTown2 = AddField("EditTown2", "LblTown2", QStringLiteral("Населено място"), 24, FieldKind::Text);
  EditPostCode = AddField("EditPostCode", "LblPostCode", QStringLiteral("Пощенски код"), 4, FieldKind::Decimal);
  EditAddress2 = AddField("EditAddress2", "LblAddress2", QStringLiteral("Адрес за кореспонденция"), 48, FieldKind::Text);
  EditPhone = AddField("EditPhone", "LblPhone", QStringLiteral("Телефон"), 24, FieldKind::Text);
  EditEMail = AddField("EditEMail", "LblEMail", QStringLiteral("E-mail"), 32, FieldKind::Text);
  EditReprName = AddField("EditReprName", "LblReprName", QStringLiteral("Представляващ"), 48, FieldKind::Text);
  EditReprEgn = AddField("EditReprEgn", "LblReprEgn", QStringLiteral("ЕГН на предст."), 10, FieldKind::Egn);
  return TabSheet1;
}

QWidget* TFEditEmployer::CreateAccountsPage(int rowCount) {
  TabSheet2 = NewControl<QWidget>("TabSheet2", this);
  auto* rows = new QGridLayout(TabSheet2);
  for (int row = 0; row < rowCount; ++row) {
    // Row 0 gets CmbBank1, EditIBAN1 and LblBIC1. Each account takes two grid rows, 2*row for the
    // bank and BIC and 2*row+1 for the IBAN. The stretch row 2*rowCount keeps them packed at the
    // top.
    CmbBank.push_back(NewControl<QComboBox>(RowName("CmbBank", row).c_str(), TabSheet2));
    EditIBAN.push_back(NewFieldEdit(RowName("EditIBAN", row).c_str(), 22, TabSheet2));
    ShowStoredFormOnExit(EditIBAN[row], FieldKind::Iban);
    LblBIC.push_back(NewControl<QLabel>(RowName("LblBIC", row).c_str(), TabSheet2));
    CmbBank[row]->setMinimumWidth(300);
    rows->addWidget(new QLabel(QStringLiteral("Банка"), TabSheet2), 2 * row, 0);
    rows->addWidget(CmbBank[row], 2 * row, 1);
    rows->addWidget(new QLabel(QStringLiteral("BIC"), TabSheet2), 2 * row, 2);
    rows->addWidget(LblBIC[row], 2 * row, 3);
    rows->addWidget(new QLabel(QStringLiteral("IBAN"), TabSheet2), 2 * row + 1, 0);
    rows->addWidget(EditIBAN[row], 2 * row + 1, 1);
    // The lambda captures the row index so that one slot serves every row.
    connect(CmbBank[row], &QComboBox::activated, this, [this, row] { CmbBankChange(row); });
  }
  rows->setColumnMinimumWidth(3, 90);
  rows->setRowStretch(2 * rowCount, 1);
  return TabSheet2;
}

void TFEditEmployer::ShowRecord() {
  const Employer& record = record_;
  const std::pair<QLineEdit*, std::string_view> texts[] = {
      {EditName, FieldText(record.Name)},
      {EditBulstat, FieldText(record.Bulstat)},
      {EditTown, FieldText(record.RegistrationTown)},
      {EditNAP, FieldText(record.NapOffice)},
      {EditNapIBAN, FieldText(record.NapIban)},
      {EditAddress1, FieldText(record.RegistrationAddress)},
      {EditRegion, FieldText(record.Region)},
      {EditCounty, FieldText(record.Municipality)},
      {EditTown2, FieldText(record.Town)},
      {EditPostCode, FieldText(record.PostCode)},
      {EditAddress2, FieldText(record.Address)},
      {EditPhone, FieldText(record.Phone)},
      {EditEMail, FieldText(record.Email)},
      {EditReprName, FieldText(record.RepresentativeName)},
      {EditReprEgn, FieldText(record.RepresentativeEgn)},
  };
  for (const auto& [edit, text] : texts) edit->setText(ToQString(text));
  // The "-" item carries bank id 0, which ReadAccounts skips as a row without an account.
  CmbBank[0]->addItem(QStringLiteral("-"), 0);
  AddSortedItems(CmbBank[0], NamedItems(DefaultBanks, CountDefaultBanks(), [](const Bank&) { return true; }));
  for (int row = 0; row < int(CmbBank.size()); ++row) {
    // Rows after the first copy the first row's items, so every row lists the same banks in the
    // same order. The row > 0 condition keeps row 0 from copying itself.
    for (int item = 0; row > 0 && item < CmbBank[0]->count(); ++item)
      CmbBank[row]->addItem(CmbBank[0]->itemText(item), CmbBank[0]->itemData(item));
    // Rows past the stored accounts get nullptr and show "-" with an empty IBAN.
    ShowAccount(row, row < StoredAccountCount() ? &BankAccountsWorkData[row] : nullptr);
  }
}

// A stored account's bank is selected in its row, added to that row's
// items when the built-in list lacks it; a row without an account shows "-".
void TFEditEmployer::ShowAccount(int row, const BankAccount* account) {
  SelectBankItem(CmbBank[row], account ? uint32_t(account->BankId) : 0);
  if (account) EditIBAN[row]->setText(ToQString(FieldText(account->Iban)));
  // Called directly because QComboBox::activated fires only on a user's choice, not on a selection
  // made in code.
  CmbBankChange(row);
}

void TFEditEmployer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog always opens on the firm page, whichever page was shown last.
  PageControl->setCurrentIndex(0);
  EditName->setFocus();
}

void TFEditEmployer::CmbBankChange(int row) {
  const int index = CmbBank[row]->currentIndex();
  // With no current item (index -1) the row counts as bank 0, which has no BIC.
  const uint32_t bankId = index < 0 ? 0 : uint32_t(CmbBank[row]->itemData(index).toInt());
  LblBIC[row]->setText(ToQString(GetBankBic(bankId)));
}

void TFEditEmployer::BtnOkClick() {
  Employer work = record_;
  // The firm fields are read first; if one is refused, the account rows are not read at all.
  if (!ReadFirm(work) || !ReadAccounts()) return;
  record_ = work;
  accept();
}

bool TFEditEmployer::ReadFirm(Employer& work) {
  constexpr int Text = FieldKind::Text;
  // The chain stops at the first refused field, so the fields are checked in page order. Each
  // caption is the first line of its two-line label, for example "ЕИК по" for "ЕИК по\nБУЛСТАТ".
  return ReadInto(work.Name, EditName, QStringLiteral("Наименование"), Text, true) &&
         ReadInto(work.Bulstat, EditBulstat, QStringLiteral("ЕИК по"), FieldKind::Digits, true) &&
         ReadInto(work.RegistrationTown, EditTown, QStringLiteral("Населено място"), Text, true) &&
         ReadInto(work.NapOffice, EditNAP, QStringLiteral("ТД на НАП по"), Text, false) &&
         ReadInto(work.NapIban, EditNapIBAN, QStringLiteral("IBAN"), FieldKind::Iban, false) &&
         ReadInto(work.RegistrationAddress, EditAddress1, QStringLiteral("Адрес по"), Text, false) &&
         ReadInto(work.Region, EditRegion, QStringLiteral("Област"), Text, true) &&
         ReadInto(work.Municipality, EditCounty, QStringLiteral("Община"), Text, true) &&
         ReadInto(work.Town, EditTown2, QStringLiteral("Населено място"), Text, true) &&
         ReadInto(work.PostCode, EditPostCode, QStringLiteral("Пощенски код"), FieldKind::Decimal, true) &&
         ReadInto(work.Address, EditAddress2, QStringLiteral("Адрес за кореспонденция"), Text, true) &&
         ReadInto(work.Phone, EditPhone, QStringLiteral("Телефон"), Text, false) &&
         ReadInto(work.Email, EditEMail, QStringLiteral("E-mail"), Text, false) &&
         ReadInto(work.RepresentativeName, EditReprName, QStringLiteral("Представляващ"), Text, true) &&
         ReadInto(work.RepresentativeEgn, EditReprEgn, QStringLiteral("ЕГН на предст."), FieldKind::Egn, true);
}

// Every row with a bank gives an account, its IBAN possibly empty. The
// table keeps one account of an assignor per bank and IBAN, so a row that
// repeats another is refused rather than lost at the next start.
bool TFEditEmployer::ReadAccounts() {
  // The accounts are gathered here, and the work array is replaced only after every row passes, so
  // a refused row leaves the array as it was.
  std::vector<BankAccount> accounts;
  for (int row = 0; row < int(CmbBank.size()); ++row) {
    const int index = CmbBank[row]->currentIndex();
    const uint32_t bankId = index < 0 ? 0 : uint32_t(CmbBank[row]->itemData(index).toInt());
    if (bankId == 0) continue;
    BankAccount account{};
    // A new assignor still has id 0 here; PutEmployerBankAccounts later gives every entry the real
    // id.
    account.EmployerId = record_.Id;
    account.BankId = bankId;
    if (!ReadInto(account.Iban, EditIBAN[row], QStringLiteral("IBAN"), FieldKind::Iban, false)) return false;
    for (const BankAccount& earlier : accounts) {
      if (!SameAccount(earlier, account)) continue;
      ShowFieldMessage(EditIBAN[row], QStringLiteral("Тази сметка вече е въведена."));
      return false;
    }
    accounts.push_back(account);
  }
  // Created when absent, for a dialog that was not run through EditEmployer.
  if (!BankAccountsWork) NewBankAccountsWork();
  BankAccountsWork->Clear();
  for (const BankAccount& account : accounts) BankAccountsWork->Add(&account);
  return true;
}

bool EditEmployer(QWidget* owner, Employer* record) {
  if (record == nullptr) return false;
  // Filled before the dialog is built, because the constructor sizes the accounts page from it.
  NewBankAccountsWork();
  CopyEmployerBankAccounts(record->Id, *BankAccountsWork);
  TFEditEmployer window(owner, *record);
  if (RunModal(window) == QDialog::Accepted) return true;
  BankAccountsWork.reset();
  return false;
}

void PutEmployerBankAccounts(uint32_t employerId) {
  if (!BankAccountsWork) return;
  // Moving the array out first means a second call finds none and does nothing. The entries stay
  // reachable through BankAccountsWorkData while work is alive.
  const std::unique_ptr<StructuredArray> work = std::move(BankAccountsWork);
  for (int32_t i = 0; i < work->Count(); ++i) BankAccountsWorkData[i].EmployerId = employerId;
  ReplaceEmployerBankAccounts(employerId, *work);
}
