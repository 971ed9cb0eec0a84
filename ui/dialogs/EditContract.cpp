/*
 * Edits one contract between an assignor (Employer), his signing official and a contractor
 * (Citizen), and fills the contract's document from a template. The dialog works on Work, a copy
 * of the caller's record: ShowRecord loads it into the controls, ReadContractFields reads them
 * back into Work, and only BtnOkClick copies Work into the record, once the document file has
 * followed a changed date or number. Shown keeps the file-name label and the currency from
 * updating while ShowRecord fills the fields before the first show. Files that a print overwrites
 * or that a move replaces are noted in documents_, which EditContract hands to the caller whether
 * or not the dialog is accepted.
 */
#include "ui/dialogs/EditContract.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataPaths.h"
#include "core/Dates.h"
#include "core/FileUtils.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableIndex.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TablesTogether.h"
#include "core/TextChars.h"
#include "output/ContractDocuments.h"
#include "output/IncomeCodes.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/NumberFields.h"
#include "ui/widgets/SaveFailure.h"

namespace {

// An item's text holds at most this much of its line.
constexpr std::size_t IncomeItemLength = 511;

// The id stored with the selected item, or 0 when GetComboSelectedId gives none; the readers below
// treat 0 as an empty choice.
uint32_t SelectedId(const QComboBox* combo) { return uint32_t(GetComboSelectedId(combo).value_or(0)); }

// With employerId 0 only leaders tied to no assignor qualify; a deleted official or one who is not
// a leader never does.
bool IsLeaderFor(const Official& official, uint32_t employerId) {
  return !official.Deleted && official.IsLeader && (official.EmployerId == 0 || official.EmployerId == employerId);
}

// The typed date; all zero unless it is a valid date.
RecordDate TypedDate(const QLineEdit* edit) {
  // The text is trimmed and split as a date field; a date that fails IsValidDate, such as
  // 31.02.2025, yields the empty RecordDate.
  std::string text = ToCp1251(edit->text());
  TrimText(text);
  int day = 0, month = 0, year = 0;
  SplitDateParts(FieldKind::Date, text, day, month, year);
  if (!IsValidDate(day, month, year)) return {};
  return {uint8_t(day), uint8_t(month), uint16_t(year)};
}

// The "Нов..." buttons take no focus and are left out of the tab order below, so Tab passes from
// list to list.
QPushButton* NewRecordButton(const char* name, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, QStringLiteral("Нов..."), parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Each list is at least 36 characters wide, whatever its items hold.
QComboBox* NewListCombo(const char* name, QWidget* parent) {
  auto* combo = NewControl<QComboBox>(name, parent);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(36);
  return combo;
}

}  // namespace

// Work starts as a copy of the record; the controls must exist before ShowRecord fills them.
TFEditContract::TFEditContract(QWidget* owner, Contract& record) : QDialog(owner), record_(record), Work(record) {
  SetupRecordDialog(this, "FEditContract", QStringLiteral(" Договор"));
  CreateControls();
  ShowRecord();
}

void TFEditContract::CreateControls() {
  CmbEmployer = NewListCombo("CmbEmployer", this);
  BtnNewEmployer = NewRecordButton("BtnNewEmployer", this);
  LblEmployer = NewFieldLabel("LblEmployer", QStringLiteral("Възложител"), CmbEmployer, this);
  CmbOfficial = NewListCombo("CmbOfficial", this);
  BtnNewOfficial = NewRecordButton("BtnNewOfficial", this);
  LblOfficial = NewFieldLabel("LblOfficial", QStringLiteral("Подписал договора за възложителя"), CmbOfficial, this);
  CmbCitizen = NewListCombo("CmbCitizen", this);
  BtnNewCitizen = NewRecordButton("BtnNewCitizen", this);
  LblCitizen = NewFieldLabel("LblCitizen", QStringLiteral("Изпълнител"), CmbCitizen, this);
  EditNumber = NewFieldEdit("EditNumber", 10, this);
  LblNumber = NewFieldLabel("LblNumber", QStringLiteral("Номер"), EditNumber, this);
  EditDate = NewControl<QLineEdit>("EditDate", this);
  SetupDateEdit(EditDate);
  BtnCalendar = NewDateButton("BtnCalendar", EditDate, this);
  LblDate = NewFieldLabel("LblDate", QStringLiteral("Дата"), EditDate, this);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", this);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  EditExpireDate = NewControl<QLineEdit>("EditExpireDate", this);
  SetupDateEdit(EditExpireDate);
  BtnExpireDate = NewDateButton("BtnExpireDate", EditExpireDate, this);
  LblExpireDate = NewFieldLabel("LblExpireDate", QStringLiteral("В сила до"), EditExpireDate, this);
  EditSum = NewFieldEdit("EditSum", 16, this);
  EditSum->setAlignment(Qt::AlignRight);
  LblSum = NewFieldLabel("LblSum", QStringLiteral("За сума"), EditSum, this);
  ChkFinished = NewControl<QCheckBox>("ChkFinished", QStringLiteral(" Договорът е приключен"), this);
  CmbIncomeType = NewListCombo("CmbIncomeType", this);
  LblIncomeType = NewFieldLabel("LblIncomeType", QStringLiteral("Вид доход"), CmbIncomeType, this);
  LblIncomeText = NewControl<QLabel>("LblIncomeText", this);
  LblIncomeText->setWordWrap(true);
  CmbTemplate = NewListCombo("CmbTemplate", this);
  LblTemplate = NewFieldLabel("LblTemplate", QStringLiteral("Шаблон"), CmbTemplate, this);
  BtnPrint = NewControl<QPushButton>("BtnPrint", QStringLiteral("Попълни нов договор"), this);
  BtnOpen = NewControl<QPushButton>("BtnOpen", QStringLiteral("Отвори съществуващия"), this);
  LblFileCaption = NewControl<QLabel>("LblFileCaption", QStringLiteral("Файл:"), this);
  LblFile = NewControl<QLabel>("LblFile", this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  // Column 0 holds the labels, columns 1 to 3 the fields and column 4 the "Нов..." buttons; row
  // moves on after each full row.
  auto* grid = new QGridLayout;
  int row = 0;
  const auto addChoice = [&](QLabel* label, QComboBox* combo, QPushButton* button) {
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1, 1, 3);
    grid->addWidget(button, row++, 4);
  };
  addChoice(LblEmployer, CmbEmployer, BtnNewEmployer);
  addChoice(LblOfficial, CmbOfficial, BtnNewOfficial);
  addChoice(LblCitizen, CmbCitizen, BtnNewCitizen);
  grid->addWidget(LblNumber, row, 0);
  grid->addWidget(EditNumber, row, 1);
  grid->addWidget(LblDate, row, 2, Qt::AlignRight);
  const auto beside = [](QWidget* left, QWidget* right) {
    auto* pair = new QHBoxLayout;
    pair->addWidget(left);
    pair->addWidget(right);
    return pair;
  };
  grid->addLayout(beside(EditDate, BtnCalendar), row++, 3);
  grid->addWidget(LblSum, row, 0);
  grid->addLayout(beside(EditSum, CurrencyPanel), row, 1);
  grid->addWidget(LblExpireDate, row, 2, Qt::AlignRight);
  grid->addLayout(beside(EditExpireDate, BtnExpireDate), row++, 3);
  grid->addWidget(ChkFinished, row++, 1, 1, 3);
  grid->addWidget(LblIncomeType, row, 0);
  grid->addWidget(CmbIncomeType, row++, 1, 1, 4);
  grid->addWidget(LblIncomeText, row++, 1, 1, 4);
  grid->addWidget(LblTemplate, row, 0);
  grid->addWidget(CmbTemplate, row++, 1, 1, 4);
  auto* document = new QHBoxLayout;
  document->addWidget(BtnPrint);
  document->addWidget(BtnOpen);
  document->addWidget(LblFileCaption);
  document->addWidget(LblFile, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(grid);
  window->addLayout(document);
  window->addLayout(DialogButtonsRow(buttons));
  // The dialog takes its layout's size and cannot be resized by the user.
  window->setSizeConstraint(QLayout::SetFixedSize);
  // Each neighbouring pair is chained, so focus follows this array from the assignor list to
  // Cancel.
  const QWidget* const tabOrder[] = {CmbEmployer, CmbOfficial, CmbCitizen,    EditNumber,  EditDate,
                                     EditExpireDate, EditSum,   ChkFinished, CmbIncomeType, CmbTemplate,
                                     BtnPrint,    BtnOpen,     BtnOk,       BtnCancel};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(const_cast<QWidget*>(tabOrder[i - 1]), const_cast<QWidget*>(tabOrder[i]));

  // QComboBox::activated fires only on a user's choice, not on setCurrentIndex or selection by id,
  // so the code calls CmbIncomeTypeChange and CmbEmployerChange itself after choosing an item.
  connect(EditNumber, &QLineEdit::textChanged, this, &TFEditContract::EditNumberChange);
  connect(EditDate, &QLineEdit::textChanged, this, &TFEditContract::EditDateChange);
  connect(CmbIncomeType, &QComboBox::activated, this, &TFEditContract::CmbIncomeTypeChange);
  connect(CmbEmployer, &QComboBox::activated, this, &TFEditContract::CmbEmployerChange);
  connect(BtnNewEmployer, &QPushButton::clicked, this, &TFEditContract::BtnNewEmployerClick);
  connect(BtnNewOfficial, &QPushButton::clicked, this, &TFEditContract::BtnNewOfficialClick);
  connect(BtnNewCitizen, &QPushButton::clicked, this, &TFEditContract::BtnNewCitizenClick);
  connect(BtnPrint, &QPushButton::clicked, this, &TFEditContract::BtnPrintClick);
  connect(BtnOpen, &QPushButton::clicked, this, &TFEditContract::BtnOpenClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditContract::BtnOkClick);
}

void TFEditContract::ShowRecord() {
  EditNumber->setText(ToQString(FieldText(Work.Number)));
  EditDate->setText(RecordDateText(Work.Date));
  ShowCurrencyOf(Work.Date);
  SetMoneyText(EditSum, Work.Sum);
  EditExpireDate->setText(RecordDateText(Work.ValidUntil));
  ChkFinished->setChecked(Work.Closed != 0);
  FillIncomeCodeCombo(CmbIncomeType);
  // Code 0 leaves the list unselected; a code missing from the list gives findData -1 and so also
  // shows no selection.
  CmbIncomeType->setCurrentIndex(Work.IncomeCode == 0 ? -1 : CmbIncomeType->findData(int(Work.IncomeCode)));
  CmbIncomeTypeChange();
  // The assignor is chosen before CmbEmployerChange builds his officials, and ShowContractOfficial
  // runs after it so the contract's own official replaces any default pick.
  FillEmployers();
  // For a new contract (Id 0) this also overwrites the number shown above with the next one.
  CmbEmployerChange();
  ShowContractOfficial();
  FillCitizens();
  FillTemplates();
  const std::string path = ContractDocumentPath(Work);
  // A document counts only for a stored contract (Id not 0) whose computed path names an existing
  // file; otherwise DocumentPath_ is empty and Open is disabled.
  HasDocument_ = Work.Id != 0 && !path.empty() && FileExists(path);
  DocumentPath_ = HasDocument_ ? path : std::string();
  BtnOpen->setEnabled(HasDocument_);
}

void TFEditContract::FillIncomeCodeCombo(QComboBox* combo) {
  // Only codes from 1 to 65535 become items, since ReadChoices keeps the code in 16 bits; each
  // item's data is its code.
  const HeapBytes file = LoadIncomeCodes();
  for (const IncomeLine& line : ListIncomeLines(std::string_view(file.Data(), std::size_t(file.Size()))))
    if (line.code > 0 && line.code <= UINT16_MAX)
      combo->addItem(ToQString(line.line.substr(0, IncomeItemLength)), line.code);
}

void TFEditContract::FillEmployers() {
  // Deleted assignors are left out except the contract's own, so an older contract still shows
  // him.
  AddSortedItems(CmbEmployer, NamedItems(EmployersData, EmployersCount, [&](const Employer& employer) {
                   return !employer.Deleted || employer.Id == Work.EmployerId;
                 }));
  SelectItemById(CmbEmployer, Work.EmployerId);
  // A new contract with no assignor gets the only one there is.
  if (CmbEmployer->currentIndex() < 0 && Work.EmployerId == 0 && CmbEmployer->count() == 1)
    CmbEmployer->setCurrentIndex(0);
}

// The official list is rebuilt for the chosen assignor: a single candidate is picked at once,
// several leave none picked, and an official picked before stays picked while he is still a
// candidate.
void TFEditContract::CmbEmployerChange() {
  const uint32_t employerId = SelectedId(CmbEmployer);
  const uint32_t officialBefore = SelectedId(CmbOfficial);
  CmbOfficial->clear();
  AddSortedItems(CmbOfficial, NamedItems(OfficialsData, OfficialsCount, [&](const Official& official) {
                   return IsLeaderFor(official, employerId);
                 }));
  CmbOfficial->setCurrentIndex(CmbOfficial->count() == 1 ? 0 : -1);
  if (officialBefore != 0 && CmbOfficial->findData(int(officialBefore)) >= 0)
    SelectItemById(CmbOfficial, officialBefore);
  // Only a new contract gets a number, derived from the assignor's largest one in the year of
  // Work.Date, not of the typed date.
  if (Work.Id != 0) return;
  char number[sizeof Work.Number];
  SetNextNumber(number, LargestContractNumber(employerId, Work.Date.Year));
  EditNumber->setText(QString::fromLatin1(number));
}

// The contract's own official always shows, even when he no longer signs.
void TFEditContract::ShowContractOfficial() {
  // An official who no longer qualifies is added from the officials table; an id FindOfficial
  // cannot find leaves the list as CmbEmployerChange set it.
  if (Work.OfficialId == 0) return;
  if (CmbOfficial->findData(int(Work.OfficialId)) < 0) {
    Official official;
    if (!FindOfficial(Work.OfficialId, official)) return;
    AddSortedItem(CmbOfficial, std::string(FieldText(official.Name)), int(official.Id), 0);
  }
  SelectItemById(CmbOfficial, Work.OfficialId);
}

// Deleted contractors are left out except the contract's own; nothing is picked by default here.
void TFEditContract::FillCitizens() {
  AddSortedItems(CmbCitizen, NamedItems(CitizensData, CitizensCount, [&](const Citizen& citizen) {
                   return !citizen.Deleted || citizen.Id == Work.CitizenId;
                 }));
  SelectItemById(CmbCitizen, Work.CitizenId);
}

// Templates keep their table order instead of being sorted; when the contract's template is not in
// the list, the first one is picked.
void TFEditContract::FillTemplates() {
  for (int32_t i = 0; i < TemplatesCount; ++i)
    if (!TemplatesData[i].Deleted || TemplatesData[i].Id == Work.TemplateId)
      CmbTemplate->addItem(ToQString(FieldText(TemplatesData[i].Name)), int(TemplatesData[i].Id));
  SelectItemById(CmbTemplate, Work.TemplateId);
  if (CmbTemplate->currentIndex() < 0 && CmbTemplate->count() > 0) CmbTemplate->setCurrentIndex(0);
}

void TFEditContract::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs only on the first show.
  if (!Shown) FormShow();
}

void TFEditContract::FormShow() {
  ShowDocumentFileName();
  Shown = true;
}

void TFEditContract::ShowDocumentFileName() {
  std::string number = ToCp1251(EditNumber->text());
  TrimText(number);
  // BuildDocumentFileName gets zero parts for an invalid date and the first 10 bytes of the
  // trimmed number.
  const RecordDate date = TypedDate(EditDate);
  LblFile->setText(ToQString(BuildDocumentFileName(date.Day, date.Month, date.Year, number.substr(0, 10))));
}

void TFEditContract::EditNumberChange() {
  // Before the first show the number is set by ShowRecord and CmbEmployerChange; the label waits
  // for FormShow.
  if (Shown) ShowDocumentFileName();
}

void TFEditContract::EditDateChange() {
  if (!Shown) return;
  // The currency follows the typed date; an invalid date shows leva.
  ShowCurrencyOf(TypedDate(EditDate));
  ShowDocumentFileName();
}

// Euro for a valid date from 01.01.2026 on, else leva.
void TFEditContract::ShowCurrencyOf(const RecordDate& date) {
  ShowCurrencyLabel(CurrencyPanel, IsValidDate(date.Day, date.Month, date.Year) &&
                                       IsEuroDate(date.Day, date.Month, date.Year));
}

void TFEditContract::CmbIncomeTypeChange() { LblIncomeText->setText(CmbIncomeType->currentText()); }

template <class Record>
void TFEditContract::ShowNewRecord(QComboBox* combo, const Record& record) {
  // The record has just been stored; it joins the list in name order and is selected.
  AddSortedItem(combo, std::string(FieldText(record.Name)), int(record.Id), 0);
  SelectItemById(combo, record.Id);
}

// The new assignor's signing officials and next number follow at once, as
// when an assignor is chosen from the list.
void TFEditContract::BtnNewEmployerClick() {
  Employer employer{};
  if (!EditEmployer(this, &employer)) return;
  const TablesBefore before({TableEmployers, TableBankAccounts});
  // An assignor that AddEmployer refuses leaves the list untouched.
  if (!AddEmployer(employer)) return;
  PutEmployerBankAccounts(employer.Id);
  // Stored in part, his file may keep him without his accounts: the list
  // then offers him, as the register does.
  if (!SaveTablesChecked(this, before) && IndexOfId(EmployersTable.get(), employer.Id) < 0) return;
  ShowNewRecord(CmbEmployer, employer);
  // Selection by id fires no activated, so his officials and the next number are built here.
  CmbEmployerChange();
}

void TFEditContract::BtnNewOfficialClick() {
  Official official{};
  // The new official starts marked as a leader; he joins the list whatever the dialog leaves in
  // that mark or in his assignor.
  official.IsLeader = 1;
  if (!EditOfficial(this, &official) || !AddOfficial(official) || !SaveTableChecked(this, TableOfficials)) return;
  ShowNewRecord(CmbOfficial, official);
}

void TFEditContract::BtnNewCitizenClick() {
  Citizen citizen{};
  if (!EditCitizen(this, &citizen) || !AddCitizen(citizen)) return;
  // The citizens table is sorted before it is saved; the list places him by name either way.
  SortCitizens();
  if (SaveTableChecked(this, TableCitizens)) ShowNewRecord(CmbCitizen, citizen);
}

bool TFEditContract::ReadContractFields() {
  // Work restarts from the caller's record on each read, so nothing from an earlier failed read
  // stays; reading stops at the first bad field, in the order number, date, uniqueness, sum,
  // expiry date, then the choices.
  Work = record_;
  if (!ReadInto(Work.Number, EditNumber, LblNumber->text(), FieldKind::Digits, true) ||
      !ReadDate(Work.Date, EditDate, LblDate->text(), true) || !NumberIsUnique())
    return false;
  double sum = 0;  // read into a local: the record is packed
  const bool sumRead = ReadMoneyField(EditSum, LblSum, sum, false);
  Work.Sum = sum;
  if (!sumRead || !ReadDate(Work.ValidUntil, EditExpireDate, LblExpireDate->text(), true)) return false;
  Work.Closed = ChkFinished->isChecked() ? 1 : 0;
  return ReadChoices();
}

// A number is the assignor's own within a calendar year, deleted contracts
// included; "13" and "00013" are the same number.
bool TFEditContract::NumberIsUnique() {
  // The check uses the number and year just read with the assignor from the list, so it must
  // follow ReadInto and ReadDate.
  if (!ContractNumberTaken(Work.Id, SelectedId(CmbEmployer), Work.Date.Year, TextToInt(FieldText(Work.Number))))
    return true;
  ShowFieldMessage(EditNumber, QStringLiteral("Въведеният номер се дублира"),
                   QStringLiteral("за посочената календарна година."), QStringLiteral("Моля, въведете уникален номер."));
  return false;
}

bool TFEditContract::ReadChoices() {
  // Income type, assignor and contractor are required, in that order; the official may stay 0.
  Work.IncomeCode = uint16_t(SelectedId(CmbIncomeType));
  if (Work.IncomeCode == 0) {
    ShowFieldRequired(CmbIncomeType, LblIncomeType->text());
    return false;
  }
  Work.EmployerId = SelectedId(CmbEmployer);
  if (Work.EmployerId == 0) {
    ShowFieldRequired(CmbEmployer, LblEmployer->text());
    return false;
  }
  Work.OfficialId = SelectedId(CmbOfficial);
  Work.CitizenId = SelectedId(CmbCitizen);
  if (Work.CitizenId == 0) {
    ShowFieldRequired(CmbCitizen, LblCitizen->text());
    return false;
  }
  // With no template selected, which FillTemplates allows only for an empty list, the id 1 is
  // written.
  Work.TemplateId = CmbTemplate->currentIndex() < 0 ? 1 : SelectedId(CmbTemplate);
  return true;
}

// The template's file in Blanks; empty when no template has the id or its
// file name could reach outside Blanks (such a file is never opened).
std::string TFEditContract::TemplatePathOf(uint32_t templateId) const {
  // The first template with the id decides.
  for (int32_t i = 0; i < TemplatesCount; ++i)
    if (TemplatesData[i].Id == templateId) return BuildValidTemplatePath(FieldText(TemplatesData[i].FileName));
  return {};
}

// A document that exists is replaced only when the user says so, also when
// it is another contract's of the same date and number.
bool TFEditContract::MayWriteDocument(const std::string& outputPath) {
  // The user is also asked when the contract has a document at another path: printing then removes
  // that file, as after a change of number from 12 to 13.
  if (!HasDocument_ && !FileExists(outputPath)) return true;
  return ShowMessageBox(this, MbFlags::OkCancel | MbFlags::IconQuestion, QString(),
                        QStringLiteral("Вече е създаден файл за този договор."),
                        QStringLiteral("Наистина ли искате да го презапишете?")) == MbResult::Ok;
}

// The document the print writes over, and the one of the contract's former
// date or number that gives way to it, are kept until the caller has stored
// the contract (Documents).
void TFEditContract::BtnPrintClick() {
  // The fields are read and checked first, so the document is filled from Work as OK would store
  // it; the caller's record stays unchanged here.
  if (!EnsureHtmlEditor(this) || !ReadContractFields()) return;
  const std::string templatePath = TemplatePathOf(Work.TemplateId);
  if (templatePath.empty() || !FileExists(templatePath)) {
    ShowFileNotFound(this, templatePath);
    FocusField(CmbTemplate);
    return;
  }
  std::string output = ContractDocumentPath(Work);
  if (!MayWriteDocument(output)) return;
  // The former document is superseded only when the new path differs from it.
  const std::string superseded = HasDocument_ && DocumentPath_ != output ? DocumentPath_ : std::string();
  // A file that cannot be noted in documents_ stops the print before anything is written.
  if (!documents_.NoteReplace(output) || (!superseded.empty() && !documents_.NoteReplace(superseded))) {
    ShowDocumentNotWritten(this, output);
    return;
  }
  if (!CheckFileResult(this, FillAndOpenContractDocument(Work, templatePath, output), output)) return;
  // The superseded document gives way only once the new one is written.
  if (!superseded.empty()) DeleteFileRetry(superseded);
  // From here the new file is the contract's document, for Open and for MoveDocument on OK.
  HasDocument_ = true;
  DocumentPath_ = output;
  BtnOpen->setEnabled(true);
}

void TFEditContract::BtnOpenClick() {
  if (HasDocument_ && EnsureHtmlEditor(this)) OpenInHtmlEditor(DocumentPath_);
}

// The document follows the contract's new date or number.
bool TFEditContract::MoveDocument() {
  // Nothing moves for a contract without a document or whose path stays the same; a file already
  // at the new path stops OK rather than being replaced.
  const std::string path = ContractDocumentPath(Work);
  if (!HasDocument_ || path == DocumentPath_) return true;
  if (FileExists(path)) {
    ShowFileMessage(this, path, QStringLiteral("вече съществува."));
    return false;
  }
  if (!CheckSaved(this, MoveFileNoReplace(DocumentPath_, path), path)) return false;
  // The move is noted only after it has succeeded.
  documents_.NoteMove(DocumentPath_, path);
  DocumentPath_ = path;
  return true;
}

void TFEditContract::BtnOkClick() {
  // The record is written only once every field has read well and the document sits at the path
  // those fields give; on any failure the dialog stays open.
  if (!ReadContractFields() || !MoveDocument()) return;
  record_ = Work;
  accept();
}

bool EditContract(QWidget* owner, Contract* record, FilesBefore& documents) {
  if (record == nullptr) return false;
  TFEditContract window(owner, *record);
  const bool accepted = RunModal(window) == QDialog::Accepted;
  // The noted files go to the caller even on Cancel, since a print may already have written over
  // them.
  documents = std::move(window.Documents());
  return accepted;
}
