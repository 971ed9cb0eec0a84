/*
 * Builds the dialog, proposes a certificate number and today's date, then cascades from the chosen
 * assignor to his contractors and their bills. The constructor fills the years and the assignor
 * list before FormCreate, because CmbEmployerChange reads both, refills the contractor list and
 * hands over to CmbCitizenChange, which refills the ticked bill list. employerId_ and citizenId_
 * are the state the handlers share: each handler reads them back from the combos before listing,
 * so they follow what the user sees. BtnBlankClick reads the fields, fills the certificate from
 * the ticked bills and, only when the file result passes, saves the next number.
 */
#include "ui/output/Certificate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "core/Dates.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/CertificateBills.h"
#include "output/CertificateDocument.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/CheckListButtons.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/FindWord.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// The certificates the program makes start with this year.
constexpr int FirstCertificateYear = 2014;
// Input caps for the number and date edits; the number allows one digit more than the four that
// CertificateNumberText pads to.
constexpr int NumberLength = 5;
constexpr int DateLength = 16;

// The width 4 is a minimum: 7 becomes "0007", while 12345 stays "12345".
QString CertificateNumberText(unsigned number) { return QStringLiteral("%1").arg(number, 4, 10, QChar('0')); }

// Clearing first makes a refill replace the list; each item keeps its Id as item data, which
// findData and GetComboSelectedId read back.
void FillCombo(QComboBox* combo, const std::vector<CertificateListItem>& items) {
  combo->clear();
  for (const CertificateListItem& item : items) combo->addItem(ToQString(item.Text), item.Id);
}

// 0 when the combo has no selected id.
uint32_t ChosenId(const QComboBox* combo) { return uint32_t(GetComboSelectedId(combo).value_or(0)); }

}  // namespace

TFCertificate::TFCertificate(QWidget* owner, uint32_t employerId, uint32_t citizenId, int year)
    : QDialog(owner), employerId_(employerId), citizenId_(citizenId) {
  setObjectName("FCertificate");
  setWindowTitle(" Служебна бележка");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  FillYears(year);
  FillEmployerCombo(CmbEmployer, employerId_);
  // The proposal starts from the stored next number; the user may type any other number, and the
  // typed one is what StoreNextNumber counts from.
  EditDocNumber->setText(CertificateNumberText(ProposeCertificateNumber(ParametersCfgBlock.NextCertificateNumber)));
  const platform::LocalDateTime today = platform::NowLocal();
  EditDocDate->setText(ToQString(FormatDate(today.day, today.month, today.year)));
  // Must run last: it needs the year and assignor combos filled, and it fills the contractor and
  // bill lists from them.
  FormCreate();
}

void TFCertificate::CreateControls() {
  LblCertificate = NewControl<QLabel>("LblCertificate", "Атрибути на служебната бележка", this);
  EditDocNumber = NewControl<QLineEdit>("EditDocNumber", this);
  EditDocNumber->setMaxLength(NumberLength);
  EditDocNumber->setFixedWidth(70);
  LblDocNumber = NewFieldLabel("LblDocNumber", "Номер", EditDocNumber, this);
  EditDocDate = NewControl<QLineEdit>("EditDocDate", this);
  EditDocDate->setMaxLength(DateLength);
  EditDocDate->setFixedWidth(90);
  LblDocDate = NewFieldLabel("LblDocDate", "Дата", EditDocDate, this);
  BtnDocDate = NewControl<QPushButton>("BtnDocDate", "...", this);
  BtnDocDate->setFixedWidth(24);
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  LblYear = NewFieldLabel("LblYear", "Година", CmbYear, this);
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  LblEmployer = NewFieldLabel("LblEmployer", "Възложител", CmbEmployer, this);
  CmbCitizen = NewControl<QComboBox>("CmbCitizen", this);
  LblCitizen = NewFieldLabel("LblCitizen", "Изпълнител", CmbCitizen, this);
  ChkListBills = NewControl<QListWidget>("ChkListBills", this);
  LblBills = NewFieldLabel("LblBills", "Подбор на сметки за служебната бележка", ChkListBills, this);
  SpBtnAll = NewTickAllButton("SpBtnAll", this);
  SpBtnNone = NewUntickAllButton("SpBtnNone", this);
  BtnBlank = NewControl<QPushButton>("BtnBlank", "Попълни", this);
  // Enter in any field presses Fill.
  BtnBlank->setDefault(true);
  BtnClose = NewControl<QPushButton>("BtnClose", "Отказ", this);

  connect(BtnDocDate, &QPushButton::clicked, this, &TFCertificate::BtnDocDateClick);
  // activated fires only on a user's choice, not on setCurrentIndex, so the refills done inside
  // these handlers do not call the handlers again.
  connect(CmbYear, &QComboBox::activated, this, &TFCertificate::CmbYearChange);
  connect(CmbEmployer, &QComboBox::activated, this, &TFCertificate::CmbEmployerChange);
  connect(CmbCitizen, &QComboBox::activated, this, &TFCertificate::CmbCitizenChange);
  connect(SpBtnAll, &QToolButton::clicked, this, &TFCertificate::SpBtnAllClick);
  connect(SpBtnNone, &QToolButton::clicked, this, &TFCertificate::SpBtnNoneClick);
  connect(BtnBlank, &QPushButton::clicked, this, &TFCertificate::BtnBlankClick);
  // Cancel only closes; no number is stored.
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFCertificate::PlaceControls() {
  auto* attributes = new QHBoxLayout;
  attributes->addWidget(LblDocNumber);
  attributes->addWidget(EditDocNumber);
  attributes->addSpacing(16);
  attributes->addWidget(LblDocDate);
  attributes->addWidget(EditDocDate);
  attributes->addWidget(BtnDocDate);
  attributes->addStretch();
  auto* choices = new QGridLayout;
  choices->addWidget(LblYear, 0, 0);
  choices->addWidget(CmbYear, 0, 1, Qt::AlignLeft);
  choices->addWidget(LblEmployer, 1, 0);
  choices->addWidget(CmbEmployer, 1, 1);
  choices->addWidget(LblCitizen, 2, 0);
  choices->addWidget(CmbCitizen, 2, 1);
  choices->setColumnStretch(1, 1);
  auto* tickButtons = new QVBoxLayout;
  tickButtons->setSpacing(2);
  tickButtons->addWidget(SpBtnAll);
  tickButtons->addWidget(SpBtnNone);
  tickButtons->addStretch();
  auto* bills = new QHBoxLayout;
  bills->addWidget(ChkListBills, 1);
  bills->addLayout(tickButtons);
  auto* window = new QVBoxLayout(this);
  window->addWidget(LblCertificate);
  window->addLayout(attributes);
  window->addSpacing(8);
  window->addLayout(choices);
  window->addSpacing(8);
  window->addWidget(LblBills);
  window->addLayout(bills, 1);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow({BtnBlank, BtnClose}));
  resize(460, 420);
}

// The years that can have certificates; a year outside them opens on the
// current one.
void TFCertificate::FillYears(int year) {
  const int thisYear = platform::NowLocal().year;
  for (int item = FirstCertificateYear; item <= thisYear; ++item) CmbYear->addItem(QString::number(item), item);
  const bool listed = year >= FirstCertificateYear && year <= thisYear;
  // A year outside the listed range selects thisYear instead, so findData always finds an item
  // while the list is not empty.
  CmbYear->setCurrentIndex(CmbYear->findData(listed ? year : thisYear));
}

void TFCertificate::FormCreate() { CmbEmployerChange(); }

// 0 stands for no year chosen, which stops CmbEmployerChange from listing.
int TFCertificate::ChosenYear() const { return CmbYear->currentIndex() < 0 ? 0 : CmbYear->currentData().toInt(); }

// With no assignor or no year, the lists keep their present contents.
void TFCertificate::CmbEmployerChange() {
  if (CmbEmployer->currentIndex() < 0 || ChosenYear() == 0) return;
  employerId_ = ChosenId(CmbEmployer);
  FillCombo(CmbCitizen, ListCertificateCitizens(employerId_, ChosenYear()));
  // When citizenId_ is not in the new list, findData gives -1, nothing is selected and
  // CmbCitizenChange sets citizenId_ to 0.
  CmbCitizen->setCurrentIndex(CmbCitizen->findData(citizenId_));
  CmbCitizenChange();
}

void TFCertificate::CmbCitizenChange() {
  // Both ids are taken from the combos again, so a year change lists bills for whatever is shown
  // now.
  employerId_ = ChosenId(CmbEmployer);
  citizenId_ = ChosenId(CmbCitizen);
  FillCertificateBills();
}

void TFCertificate::CmbYearChange() { CmbCitizenChange(); }

void TFCertificate::FillCertificateBills() {
  // Clearing drops earlier ticks; each listed bill starts ticked.
  ChkListBills->clear();
  for (const CertificateListItem& bill : ListCertificateBills(employerId_, citizenId_, ChosenYear()))
    AddCheckItem(ChkListBills, ToQString(bill.Text), bill.Id, true);
}

void TFCertificate::BtnDocDateClick() {
  // The focus moves back only when PickDate reports a picked date.
  if (PickDate(this, EditDocDate)) EditDocDate->setFocus();
}

void TFCertificate::SpBtnAllClick() { SetAllTicked(ChkListBills, true); }

void TFCertificate::SpBtnNoneClick() { SetAllTicked(ChkListBills, false); }

void TFCertificate::BtnBlankClick() {
  int number = 0;
  // The number is required and must lie between 1 and MaxCertificateNumber; each read shows its
  // own message and stops here on failure.
  if (!ReadIntField(EditDocNumber, number, LblDocNumber->text(), true, 1, int(MaxCertificateNumber))) return;
  RecordDate date{};
  if (!ReadRecordDateField(EditDocDate, date, LblDocDate->text(), true)) return;
  if (!EnsureHtmlEditor(this)) return;
  std::string output;
  const std::optional<FileResult> filled =
      FillAndOpenCertificate(TickedItemIds(ChkListBills), employerId_, citizenId_, unsigned(number), date, output);
  // No result is taken as no ticked bill, which the message asks the user to fix.
  if (!filled) {
    ShowMessageBox(this, MbFlags::Ok | MbFlags::IconError, QString(), QStringLiteral("Моля, изберете поне една сметка"),
                   QStringLiteral("за служебната бележка."));
    return;
  }
  // The dialog stays open after a fill; the next number is stored only when CheckFileResult
  // accepts the result.
  if (CheckFileResult(this, *filled, output)) StoreNextNumber(number);
}

// The number typed plus one, whatever number was proposed; kept in memory
// only when Parameters.cfg took it.
void TFCertificate::StoreNextNumber(int number) {
  // Typing 42 stores 43. When saving Parameters.cfg fails, the old value is put back, so memory
  // never holds a number the file lacks.
  const uint64_t previous = ParametersCfgBlock.NextCertificateNumber;
  ParametersCfgBlock.NextCertificateNumber = uint64_t(number) + 1;
  if (!CheckSaved(this, SaveParametersCfg(), BuildParametersCfgPath()))
    ParametersCfgBlock.NextCertificateNumber = previous;
}

void ShowCertificateDialog(QWidget* owner, uint32_t employerId, uint32_t citizenId, int year) {
  if (FirstActiveEmployerId() == 0) return;
  TFCertificate window(owner, employerId, citizenId, year);
  // RunModal blocks until the dialog closes; the window lives on the stack and is destroyed on
  // return.
  RunModal(window);
}
