/*
 * Builds the bank file dialog and drives it. The constructor fills the assignor, reason and period
 * combos, loads the first bank, account and file name, reads the period, lists the bills and
 * connects the handlers last. Choosing an assignor refills its banks. Choosing a bank refills the
 * BIC, accounts, file kinds and proposed path. Editing either period bound refills the bill list
 * and drops earlier ticks. OK checks the fields, creates the bank list window under the dialog's
 * owner, builds a request from the controls and hands it to the output writer, whose result fills
 * the list grid.
 */
#include "ui/output/BankFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <cstdint>
#include <optional>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/BankFileBills.h"
#include "output/BankFileNames.h"
#include "output/BankReasons.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/output/BankList.h"
#include "ui/widgets/CheckListButtons.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/PathFields.h"
#include "ui/widgets/Periods.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

constexpr int PeriodTextLength = 20;
// The longest period text a change reads.
constexpr int PeriodReadLength = 32;
// The BIC and IBAN are cut to these lengths, counted in Windows-1251 bytes, before going into the
// request; a longer text loses its tail.
constexpr std::size_t BicLength = 8;
constexpr std::size_t IbanLength = 22;
constexpr uint32_t OnlineBankId = 8;
// When the on-line kind is offered it sits at this index, after the offline kind that
// CreateControls adds first; ReadBankFileRequest maps this index to an on-line file.
constexpr int OnlineFileItem = 1;

const QString OfflineFileKind = QStringLiteral("За изпращане в банката");
const QString OnlineFileKind = QStringLiteral("За on-line банкиране");
// Offered as the only reason when no saved reasons are loaded.
const QString DefaultReason = QStringLiteral("Плащане по граждански договор");

// The "..." button beside a date field, narrowed to 24 pixels so it fits next to the edit.
QPushButton* NewDateButton(const char* name, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, QStringLiteral("..."), parent);
  button->setFixedWidth(24);
  return button;
}

// The id stored with the selected item, or 0 when nothing is selected; ReadBankFileRequest treats
// 0 as a missing assignor or bank.
uint32_t ChosenId(const QComboBox* combo) { return uint32_t(GetComboSelectedId(combo).value_or(0)); }

// The text trimmed, in Windows-1251, cut to the length.
std::string TrimmedText(const QString& text, std::size_t length) {
  // The length counts bytes of the converted text, so a 25-character IBAN keeps its first 22.
  return ToCp1251(text.trimmed()).substr(0, length);
}

// The period bound a combo's text gives: its date, or 0.0.0 when it is
// none a record can hold.
RecordDate PeriodBound(const QComboBox* combo) {
  // Only the first 32 characters of the trimmed text are read, so a longer text is judged by its
  // start.
  std::string text = ToCp1251(combo->currentText().trimmed().left(PeriodReadLength));
  int day = 0, month = 0, year = 0;
  // An empty text, or one for which CheckFieldText does not answer 1, leaves day, month and year
  // at 0, which gives the 0.0.0 bound.
  if (!text.empty() && CheckFieldText(text, FieldKind::Date) == 1)
    SplitDateParts(FieldKind::Date, text, day, month, year);
  // A year too large for the record's 16-bit field also gives 0.0.0 rather than a wrapped year.
  if (year > UINT16_MAX) return {};
  return {uint8_t(day), uint8_t(month), uint16_t(year)};
}

// Appends without clearing; callers that refill a combo clear it first.
void SetComboTexts(QComboBox* combo, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) combo->addItem(ToQString(text));
}

}  // namespace

TFBankFile::TFBankFile(QWidget* owner) : QDialog(owner) {
  setObjectName("FBankFile");
  setWindowTitle(" Създаване на файл за банка");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  // Fills the assignors; CmbEmployerChange below needs the selected one to load its banks.
  FillEmployerCombo(CmbEmployer, 0);
  const platform::LocalDateTime today = platform::NowLocal();
  EditDate->setText(ToQString(FormatDate(today.day, today.month, today.year)));
  FillReasons();
  // A first file name for no bank yet; CmbBankChange replaces it once a bank is chosen and passes
  // this text in as the current path.
  EditFileName->setText(ToQString(ProposeBankFilePath(0, "")));
  // The handlers are not connected yet, so the first assignor's banks, account and bills are
  // loaded by calling the change methods directly. The bills are listed here before the period is
  // read, and listed again below.
  CmbEmployerChange();
  CmbBankChange();
  FillPeriodLists();
  // from_ and to_ must hold the period before the bills are listed; the text-change handlers that
  // would read them are not connected yet.
  ReadPeriod();
  FillBankBillList();
  ConnectHandlers();
}

void TFBankFile::CreateControls() {
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  LblEmployer = NewFieldLabel("LblEmployer", QStringLiteral("Възложител"), CmbEmployer, this);
  CmbBank = NewControl<QComboBox>("CmbBank", this);
  LblBank = NewFieldLabel("LblBank", QStringLiteral("Файл за"), CmbBank, this);
  LblBICLeft = NewControl<QLabel>("LblBICLeft", QStringLiteral("BIC"), this);
  LblBIC = NewControl<QLabel>("LblBIC", this);
  CmbIBAN = NewControl<QComboBox>("CmbIBAN", this);
  LblIBAN = NewFieldLabel("LblIBAN", QStringLiteral("IBAN"), CmbIBAN, this);
  EditDate = NewControl<QLineEdit>("EditDate", this);
  EditDate->setFixedWidth(90);
  LblDate = NewFieldLabel("LblDate", QStringLiteral("Дата"), EditDate, this);
  BtnDate = NewDateButton("BtnDate", this);
  CmbReason = NewEditableCombo("CmbReason", this);
  CmbReason->lineEdit()->setMaxLength(int(BankReasonLength));
  LblReason = NewFieldLabel("LblReason", QStringLiteral("Основание"), CmbReason, this);
  EditName = NewControl<QLineEdit>("EditName", this);
  // The hidden, disabled name field only carries the assignor's name, copied in by
  // CmbEmployerChange, into the request as the payer's name.
  EditName->setEnabled(false);
  EditName->hide();
  LblName = NewFieldLabel("LblName", QStringLiteral("Име"), EditName, this);
  LblName->hide();
  LblMedia1 = NewControl<QLabel>("LblMedia1", QStringLiteral("Ако искате да записвате на външен носител,"), this);
  LblMedia2 = NewControl<QLabel>("LblMedia2", QStringLiteral("моля, поставете го в съответното устройство."), this);
  EditFileName = NewControl<QLineEdit>("EditFileName", this);
  SetupPathEdit(EditFileName);
  LblFileName = NewFieldLabel("LblFileName", QStringLiteral("Изходен файл"), EditFileName, this);
  BtnFile = NewBrowseButton("BtnFile", this);
  CmbFileType = NewControl<QComboBox>("CmbFileType", this);
  // Only the offline kind at first; ShowFileKinds adds or removes the on-line kind as the bank
  // changes.
  CmbFileType->addItem(OfflineFileKind);
  LblFileType = NewFieldLabel("LblFileType", QStringLiteral("Вид файл"), CmbFileType, this);
  LblPeriod = NewControl<QLabel>("LblPeriod", QStringLiteral("Период"), this);
  CmbFromDate = NewEditableCombo("CmbFromDate", this);
  LblFromDate = NewFieldLabel("LblFromDate", QStringLiteral("От"), CmbFromDate, this);
  BtnFromDate = NewDateButton("BtnFromDate", this);
  CmbToDate = NewEditableCombo("CmbToDate", this);
  LblToDate = NewFieldLabel("LblToDate", QStringLiteral("До"), CmbToDate, this);
  BtnToDate = NewDateButton("BtnToDate", this);
  for (QComboBox* period : {CmbFromDate, CmbToDate}) period->lineEdit()->setMaxLength(PeriodTextLength);
  ChkListBills = NewControl<QListWidget>("ChkListBills", this);
  LblBills = NewFieldLabel("LblBills", QStringLiteral("Подбор на сметки за банковия файл"), ChkListBills, this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;
}

void TFBankFile::PlaceControls() {
  // Labels go in column 0 and field rows in column 1, which takes the spare width.
  auto* fields = new QGridLayout;
  int row = 0;
  const auto addRow = [&](QLabel* label, QLayout* field) {
    fields->addWidget(label, row, 0);
    fields->addLayout(field, row++, 1);
  };
  const auto fieldRow = [](std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets) line->addWidget(widget);
    if (stretch) line->addStretch();
    return line;
  };
  addRow(LblEmployer, fieldRow({CmbEmployer}, false));
  addRow(LblBank, fieldRow({CmbBank}, false));
  addRow(LblBICLeft, fieldRow({LblBIC}, true));
  addRow(LblIBAN, fieldRow({CmbIBAN}, false));
  addRow(LblDate, fieldRow({EditDate, BtnDate}, true));
  addRow(LblReason, fieldRow({CmbReason}, false));
  // The two hints about external media sit under the fields in column 1, with no label.
  fields->addWidget(LblMedia1, row++, 1);
  fields->addWidget(LblMedia2, row++, 1);
  addRow(LblFileName, PathRow(EditFileName, BtnFile));
  addRow(LblFileType, fieldRow({CmbFileType}, false));
  fields->setColumnStretch(1, 1);

  auto* period = new QHBoxLayout;
  period->addWidget(LblPeriod);
  period->addSpacing(12);
  for (QWidget* widget : {static_cast<QWidget*>(LblFromDate), static_cast<QWidget*>(CmbFromDate),
                          static_cast<QWidget*>(BtnFromDate)})
    period->addWidget(widget);
  period->addSpacing(12);
  for (QWidget* widget :
       {static_cast<QWidget*>(LblToDate), static_cast<QWidget*>(CmbToDate), static_cast<QWidget*>(BtnToDate)})
    period->addWidget(widget);
  period->addStretch();

  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addSpacing(8);
  window->addLayout(period);
  window->addWidget(LblBills);
  // Only the bill list takes the extra height when the window grows.
  window->addWidget(ChkListBills, 1);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow({BtnOk, BtnCancel}));
  resize(520, 600);
}

// Period changes are connected after the dialog has set its period, so that
// the texts it sets there do not run them.
void TFBankFile::ConnectHandlers() {
  connect(CmbEmployer, &QComboBox::activated, this, &TFBankFile::CmbEmployerChange);
  connect(CmbBank, &QComboBox::activated, this, &TFBankFile::CmbBankChange);
  connect(EditDate, &QLineEdit::editingFinished, this, &TFBankFile::EditDateExit);
  connect(BtnDate, &QPushButton::clicked, this, &TFBankFile::BtnDateClick);
  connect(BtnFile, &QPushButton::clicked, this, &TFBankFile::BtnFileClick);
  connect(CmbFromDate, &QComboBox::editTextChanged, this, &TFBankFile::CmbFromDateChange);
  connect(CmbFromDate->lineEdit(), &QLineEdit::editingFinished, this, &TFBankFile::CmbFromDateExit);
  connect(BtnFromDate, &QPushButton::clicked, this, &TFBankFile::BtnFromDateClick);
  connect(CmbToDate, &QComboBox::editTextChanged, this, &TFBankFile::CmbToDateChange);
  connect(CmbToDate->lineEdit(), &QLineEdit::editingFinished, this, &TFBankFile::CmbToDateExit);
  connect(BtnToDate, &QPushButton::clicked, this, &TFBankFile::BtnToDateClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFBankFile::BtnOkClick);
}

void TFBankFile::FillReasons() {
  for (const std::string& reason : LoadBankReasons()) CmbReason->addItem(ToQString(reason));
  // With no saved reasons the default one is offered, so the combo never starts empty.
  if (CmbReason->count() == 0) CmbReason->addItem(DefaultReason);
  CmbReason->setCurrentIndex(0);
}

// The lists run from the month after this month a year ago to December of
// this year; the period opens on the previous month.
void TFBankFile::FillPeriodLists() {
  const platform::LocalDateTime today = platform::NowLocal();
  // The from-list and to-list texts for this month and year; they are added only once, because the
  // constructor is the only caller.
  const BankPeriodDates dates = ListBankPeriodDates(today.month, today.year);
  SetComboTexts(CmbFromDate, dates.from);
  SetComboTexts(CmbToDate, dates.to);
  platform::LocalDateTime first, last;
  PeriodDates(PeriodKind::PreviousMonth, first, last);
  CmbFromDate->setEditText(ToQString(FormatDate(first.day, first.month, first.year)));
  CmbToDate->setEditText(ToQString(FormatDate(last.day, last.month, last.year)));
}

void TFBankFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFBankFile::FormShow() {
  // With a single assignor already selected there is nothing to choose there, so the focus starts
  // on the bank combo.
  if (CmbEmployer->count() == 1 && CmbEmployer->currentIndex() == 0) CmbBank->setFocus();
}

void TFBankFile::CmbEmployerChange() {
  // Without a selected assignor nothing is changed.
  if (CmbEmployer->currentIndex() < 0) return;
  EditName->setText(CmbEmployer->currentText());
  CmbBank->clear();
  for (const BankFileListItem& bank : ListEmployerBanks(ChosenId(CmbEmployer)))
    CmbBank->addItem(ToQString(bank.Text), bank.Id);
  // setCurrentIndex does not emit activated, the signal CmbBankChange is connected to, so
  // CmbBankChange is called here. With no banks the BIC and accounts are cleared, while the file
  // kinds and file name stay as the last bank left them.
  if (CmbBank->count() > 0) {
    CmbBank->setCurrentIndex(0);
    CmbBankChange();
  } else {
    LblBIC->clear();
    CmbIBAN->clear();
  }
  // The bills depend on the assignor, so the list is refilled and its ticks are lost.
  FillBankBillList();
}

void TFBankFile::CmbBankChange() {
  const uint32_t bankId = ChosenId(CmbBank);
  // Both combos need a selection; otherwise the BIC, accounts, file kinds and path keep their
  // texts.
  if (CmbEmployer->currentIndex() < 0 || CmbBank->currentIndex() < 0) return;
  ShowFileKinds(bankId);
  LblBIC->setText(ToQString(GetBankBic(bankId)));
  CmbIBAN->clear();
  SetComboTexts(CmbIBAN, ListEmployerIbans(ChosenId(CmbEmployer), bankId));
  // The first account is chosen. With none, the IBAN stays unselected and ReadBankFileRequest
  // refuses the request.
  CmbIBAN->setCurrentIndex(CmbIBAN->count() > 0 ? 0 : -1);
  // The path is proposed anew on each bank change, from the bank id and the current text,
  // replacing a name the user typed.
  EditFileName->setText(ToQString(ProposeBankFilePath(bankId, ToCp1251(EditFileName->text()))));
}

// Only bank 8 takes the on-line file kind.
void TFBankFile::ShowFileKinds(uint32_t bankId) {
  // The count checks keep the on-line item from being added twice or removed when absent; for
  // example, changing from bank 8 to bank 3 removes item 1 and leaves the offline kind in place.
  if (bankId == OnlineBankId && CmbFileType->count() < 2) CmbFileType->addItem(OnlineFileKind);
  if (bankId != OnlineBankId && CmbFileType->count() > 1) CmbFileType->removeItem(OnlineFileItem);
  // Any selection outside the list, such as -1, is put on the first kind.
  if (CmbFileType->currentIndex() < 0 || CmbFileType->currentIndex() >= CmbFileType->count())
    CmbFileType->setCurrentIndex(0);
}

void TFBankFile::EditDateExit() { NormalizeDateControl(EditDate); }
void TFBankFile::BtnDateClick() { PickDate(this, EditDate); }

void TFBankFile::BtnFileClick() {
  // A cancelled save dialog gives no value and leaves the file name as it was.
  if (const std::optional<QString> chosen = RunTextFileSaveDialog(this, EditFileName->text()))
    EditFileName->setText(*chosen);
}

// editTextChanged fires on every typed character, so the bill list is refilled, and its ticks
// lost, after each one; a half-typed date gives the 0.0.0 bound.
void TFBankFile::CmbFromDateChange() {
  from_ = PeriodBound(CmbFromDate);
  FillBankBillList();
}

void TFBankFile::CmbToDateChange() {
  to_ = PeriodBound(CmbToDate);
  FillBankBillList();
}

void TFBankFile::CmbFromDateExit() { NormalizeDateControl(CmbFromDate); }
void TFBankFile::CmbToDateExit() { NormalizeDateControl(CmbToDate); }
void TFBankFile::BtnFromDateClick() { PickDate(this, CmbFromDate); }
void TFBankFile::BtnToDateClick() { PickDate(this, CmbToDate); }

// Used by the constructor, before the change handlers that keep from_ and to_ current are
// connected.
void TFBankFile::ReadPeriod() {
  from_ = PeriodBound(CmbFromDate);
  to_ = PeriodBound(CmbToDate);
}

void TFBankFile::FillBankBillList() {
  // Clearing drops every tick the user made; each bill comes back ticked or not as
  // ListBankFileBills says.
  ChkListBills->clear();
  for (const BankFileListItem& bill : ListBankFileBills(ChosenId(CmbEmployer), from_, to_))
    AddCheckItem(ChkListBills, ToQString(bill.Text), bill.Id, bill.Ticked);
}

// These items are what gets saved as the reasons list, including any reason ReadBankFileRequest
// has just added.
std::vector<std::string> TFBankFile::ReasonItems() const {
  std::vector<std::string> reasons;
  for (int i = 0; i < CmbReason->count(); ++i) reasons.push_back(ToCp1251(CmbReason->itemText(i)));
  return reasons;
}

void TFBankFile::BtnOkClick() {
  // The checks stop at the first failing field and name it, in the order assignor, bank, date,
  // ticked bills, file name.
  if (CmbEmployer->currentIndex() < 0)
    return ShowFieldMessage(CmbEmployer, QStringLiteral("Не е избран възложител."));
  if (CmbBank->currentIndex() < 0) return ShowFieldMessage(CmbBank, QStringLiteral("Не е избрана банка."));
  int day = 0, month = 0, year = 0;
  if (!ReadDateField(EditDate, day, month, year, LblDate->text(), true)) return;
  if (TickedItemIds(ChkListBills).empty())
    return ShowFieldMessage(ChkListBills, QStringLiteral("Моля изберете поне една сметка."));
  std::string path;
  // The file name must be given and fit MaxPathLength; path is what the writer receives.
  if (!ReadTextField(path, EditFileName, LblFileName->text(), FieldKind::Text, true, MaxPathLength)) return;
  EditFileName->setText(EditFileName->text().trimmed());
  // A character without a Windows-1251 code would name another file.
  if (!ToCp1251Path(EditFileName->text())) return ShowFieldInvalid(EditFileName, LblFileName->text());
  // The list window is created under the dialog's owner so that it outlives the dialog, which
  // ShowBankFileDialog destroys before showing the list. CreateBankList also frees a list left by
  // an earlier press of OK.
  if (!CreateBankList(parentWidget())) return;
  const BankFileResult result = WriteBankFile(path, *FBankList->Grid);
  // An empty file keeps the dialog open without saving the reasons, so the user can change the
  // period or bills and press OK again.
  if (result.written() && result.count == 0) {
    ShowMessageBox(this, MbFlags::Ok | MbFlags::IconInformation, QString(),
                   QStringLiteral("Създаденият файл е празен."));
    return;
  }
  if (result.written())
    ShowMessageBox(this, MbFlags::Ok | MbFlags::IconInformation, QString(), QStringLiteral("Файлът"),
                   ToQString(path), QStringLiteral("е създаден успешно."));
  else
    ShowWriteFailure(result.failure, path);
  // The dialog closes with OK even when writing failed, so the list window opens, with no data
  // rows when nothing was written.
  CheckSaved(this, SaveBankReasons(ReasonItems()), BuildReasonsFilePath());
  accept();
}

void TFBankFile::ShowWriteFailure(BankFileFailure failure, const std::string& path) {
  // For MarksClearedNotPlaced the partial-save message, naming the payments table, is the only one
  // shown and asks the user to pick the bills and write again.
  if (failure == BankFileFailure::MarksClearedNotPlaced)
    return ShowSavedInPart(this, path, {DataTablePath(TablePayments)},
                           QStringLiteral("Изберете сметките и създайте файла отново."));
  // For MarksNotSaved the payments table's save failure is shown first; that and every other
  // failure end with the file-not-created message.
  if (failure == BankFileFailure::MarksNotSaved) ShowSaveFailed(this, DataTablePath(TablePayments));
  ShowFileNotCreated(this, path);
}

bool TFBankFile::ReadBankFileRequest(BankFileRequest& request) {
  request.employerId = ChosenId(CmbEmployer);
  // Each missing value returns false before the writer runs: no assignor or bank id, a bad date,
  // an empty reduced reason or no IBAN.
  if (request.employerId == 0) return false;
  if (!ReadDateField(EditDate, request.day, request.month, request.year, LblDate->text(), true)) return false;
  request.bankId = ChosenId(CmbBank);
  if (request.bankId == 0) return false;
  request.payerBic = TrimmedText(LblBIC->text(), BicLength);
  // The text ReduceBankReason returns is what is checked, written and added to the combo.
  request.reason = ReduceBankReason(ToCp1251(CmbReason->currentText()));
  if (request.reason.empty()) return false;
  const QString reason = ToQString(request.reason);
  // A new reason joins the combo so that ReasonItems saves it; findText keeps duplicates out. This
  // happens even when the IBAN check below then fails.
  if (CmbReason->findText(reason) < 0) CmbReason->addItem(reason);
  if (CmbIBAN->currentIndex() < 0) return false;
  request.payerIban = TrimmedText(CmbIBAN->currentText(), IbanLength);
  // Only index 1 means on-line, and that item exists only while bank 8 is chosen.
  request.online = CmbFileType->currentIndex() == OnlineFileItem;
  request.payerName = ToCp1251(EditName->text().trimmed());
  request.billIds = TickedItemIds(ChkListBills);
  return true;
}

BankFileResult TFBankFile::WriteBankFile(const std::string& path, StringGrid& grid) {
  BankFileRequest request;
  BankFileResult result;
  if (ReadBankFileRequest(request))
    result = ::WriteBankFile(path, request, [this](const std::string& message) { ShowContractorMessage(message); });
  // The grid is filled from whatever result there is, including the default one a refused request
  // leaves.
  FillBankListGrid(grid, result);
  return result;
}

// The writer's message, one line of the box for each of its lines.
void TFBankFile::ShowContractorMessage(const std::string& message) {
  // The box takes five lines. A message with more is cut after the fifth, and value() gives empty
  // strings for the missing ones; for example, "A\nB" shows A, B and three empty lines.
  const QStringList lines = ToQString(message).split(QLatin1Char('\n'));
  ShowMessageBox(this, MbFlags::Ok | MbFlags::IconError, QString(), lines.value(0), lines.value(1), lines.value(2),
                 lines.value(3), lines.value(4));
}

bool ShowBankFileDialog(QWidget* owner) {
  bool confirmed = false;
  {
    // The block ends the dialog's life before the list window runs, so the two are never shown
    // together.
    TFBankFile dialog(owner);
    confirmed = RunModal(dialog) == QDialog::Accepted;
  }
  // The check skips the list when no list window was created.
  if (confirmed && FBankList) RunModal(*FBankList);
  // Freed even on Cancel, because an OK that wrote an empty file has already created a list before
  // the dialog was cancelled.
  FreeBankList();
  return confirmed;
}
