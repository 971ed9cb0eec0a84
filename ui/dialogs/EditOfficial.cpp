/*
 * Edits one official in a form. ShowRecord fills the fields from the caller's record, and
 * ChkCarrierClick enables the carrier's address and ID card fields only while the carrier box is
 * checked. BtnOkClick reads the fields into a copy, and the copy replaces the caller's record only
 * when every read passes. The employer combo holds employer ids as item data, with a "-" item of
 * id 0 first. EditOfficial runs the dialog for a non-null record and reports whether OK closed it.
 */
#include "ui/dialogs/EditOfficial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "core/TableStore.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"

TFEditOfficial::TFEditOfficial(QWidget* owner, Official& record) : QDialog(owner), record_(record) {
  SetupRecordDialog(this, "FEditOfficial", QStringLiteral(" Служебно лице"));
  CreateControls();
  ShowRecord();
  // Qt emits toggled only on a change, so an unchecked record leaves the box's state unchanged and
  // no signal fires. This call sets the carrier fields from the loaded state in either case.
  ChkCarrierClick();
}

void TFEditOfficial::CreateControls() {
  EditName = NewTextEdit("EditName", 48, this);
  ShowStoredFormOnExit(EditName, FieldKind::PersonName);
  LblName = NewFieldLabel("LblName", QStringLiteral("Трите имена"), EditName, this);
  EditEgn = NewFieldEdit("EditEgn", 10, this);
  ShowStoredFormOnExit(EditEgn, FieldKind::Egn);
  LblEgn = NewFieldLabel("LblEgn", QStringLiteral("ЕГН"), EditEgn, this);
  EditPosition = NewTextEdit("EditPosition", 24, this);
  LblPosition = NewFieldLabel("LblPosition", QStringLiteral("Длъжност"), EditPosition, this);
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  LblEmployer = NewFieldLabel("LblEmployer", QStringLiteral("Възложител"), CmbEmployer, this);
  ChkLeader = NewControl<QCheckBox>("ChkLeader", QStringLiteral(" Ръководител (подписва договори)"), this);
  ChkAccountant = NewControl<QCheckBox>("ChkAccountant", QStringLiteral(" Главен счетоводител"), this);
  ChkReportMaker = NewControl<QCheckBox>("ChkReportMaker", QStringLiteral(" Изготвя справки"), this);
  ChkPayer = NewControl<QCheckBox>("ChkPayer", QStringLiteral(" Изплаща суми"), this);
  ChkCarrier = NewControl<QCheckBox>("ChkCarrier", QStringLiteral(" Приносител (Декларация обр. No 1)"), this);
  EditAddress = NewTextEdit("EditAddress", 50, this);
  LblAddress = NewFieldLabel("LblAddress", QStringLiteral("Адрес"), EditAddress, this);
  CmbCounty = NewTextCombo("CmbCounty", 15, this);
  LblCounty = NewFieldLabel("LblCounty", QStringLiteral("Община"), CmbCounty, this);
  CmbRegion = NewTextCombo("CmbRegion", 16, this);
  AddRegionItems(CmbRegion);
  LblRegion = NewFieldLabel("LblRegion", QStringLiteral("Област"), CmbRegion, this);
  EditIDNumber = NewFieldEdit("EditIDNumber", 9, this);
  ShowStoredFormOnExit(EditIDNumber, FieldKind::Digits);
  LblIDNumber = NewFieldLabel("LblIDNumber", QStringLiteral("ЛК Номер"), EditIDNumber, this);
  EditIDDate = NewControl<QLineEdit>("EditIDDate", this);
  SetupDateEdit(EditIDDate);
  BtnIDDate = NewDateButton("BtnIDDate", EditIDDate, this);
  LblIDDate = NewFieldLabel("LblIDDate", QStringLiteral("ЛК Дата"), EditIDDate, this);
  EditIDRelease = NewTextEdit("EditIDRelease", 24, this);
  LblIDRelease = NewFieldLabel("LblIDRelease", QStringLiteral("Издадена от"), EditIDRelease, this);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* fields = new QFormLayout;
  fields->addRow(LblName, EditName);
  fields->addRow(LblEgn, EditEgn);
  fields->addRow(LblPosition, EditPosition);
  fields->addRow(LblEmployer, CmbEmployer);
  // The five check boxes take full form rows, without labels.
  for (QCheckBox* box : {ChkLeader, ChkAccountant, ChkReportMaker, ChkPayer, ChkCarrier}) fields->addRow(box);
  fields->addRow(LblAddress, EditAddress);
  fields->addRow(LblCounty, CmbCounty);
  fields->addRow(LblRegion, CmbRegion);
  fields->addRow(LblIDNumber, EditIDNumber);
  auto* date = new QHBoxLayout;
  date->addWidget(EditIDDate);
  date->addWidget(BtnIDDate);
  fields->addRow(LblIDDate, date);
  fields->addRow(LblIDRelease, EditIDRelease);
  EditName->setMinimumWidth(320);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(ChkCarrier, &QCheckBox::toggled, this, &TFEditOfficial::ChkCarrierClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFEditOfficial::BtnOkClick);
}

void TFEditOfficial::ShowRecord() {
  const Official& record = record_;
  EditName->setText(ToQString(FieldText(record.Name)));
  EditEgn->setText(ToQString(FieldText(record.Egn)));
  EditPosition->setText(ToQString(FieldText(record.Position)));
  // The first item, with data 0, stands for no employer.
  CmbEmployer->addItem(QStringLiteral("-"), 0);
  // Deleted employers are left out, except the one the record already names, so the record's
  // current choice still shows.
  AddSortedItems(CmbEmployer, NamedItems(EmployersData, EmployersCount, [&](const Employer& employer) {
                   return !employer.Deleted || employer.Id == record.EmployerId;
                 }));
  SelectItemById(CmbEmployer, record.EmployerId);
  // When the record's id matches no item, the "-" item is chosen, and OK then stores 0.
  if (CmbEmployer->currentIndex() < 0) CmbEmployer->setCurrentIndex(0);
  ChkLeader->setChecked(record.IsLeader != 0);
  ChkAccountant->setChecked(record.IsChiefAccountant != 0);
  ChkReportMaker->setChecked(record.MakesReports != 0);
  ChkPayer->setChecked(record.PaysSums != 0);
  ChkCarrier->setChecked(record.IsCarrier != 0);
  EditAddress->setText(ToQString(FieldText(record.Address)));
  CmbCounty->setCurrentText(ToQString(FieldText(record.Municipality)));
  CmbRegion->setCurrentText(ToQString(FieldText(record.Region)));
  EditIDNumber->setText(ToQString(FieldText(record.IdCardNumber)));
  EditIDDate->setText(RecordDateText(record.IdCardDate));
  EditIDRelease->setText(ToQString(FieldText(record.IdCardIssuer)));
}

void TFEditOfficial::ChkCarrierClick() {
  const bool carrier = ChkCarrier->isChecked();
  // The labels and the date button are switched too, so the whole carrier block is enabled or
  // disabled together.
  for (QWidget* control : std::initializer_list<QWidget*>{LblAddress, EditAddress, LblCounty, CmbCounty, LblRegion,
                                                          CmbRegion, LblIDNumber, EditIDNumber, LblIDDate,
                                                          EditIDDate, BtnIDDate, LblIDRelease, EditIDRelease})
    control->setEnabled(carrier);
}

// The name must be unique as the table keeps it: among all officials,
// deleted ones too, byte for byte.
void TFEditOfficial::BtnOkClick() {
  // All reads go into a copy, so any failed read returns with record_ unchanged.
  Official work = record_;
  // Read first, because it is passed to ReadInto for the EGN and the position.
  const bool leader = ChkLeader->isChecked();
  if (!ReadInto(work.Name, EditName, QStringLiteral("Трите имена"), FieldKind::PersonName, true)) return;
  // Compares the name in the form ReadInto stored in the copy, against every official except the
  // one with this record's id.
  if (AnyOtherRecord(OfficialsData, OfficialsCount, work.Id,
                     [&](const Official& other) { return FieldText(other.Name) == FieldText(work.Name); })) {
    ShowFieldMessage(EditName, QStringLiteral("Вече има служебно лице с такова име."));
    return;
  }
  // The leader box is passed where the name passes true, so how the EGN and position are checked
  // follows that box.
  if (!ReadInto(work.Egn, EditEgn, QStringLiteral("ЕГН"), FieldKind::Egn, leader) ||
      !ReadInto(work.Position, EditPosition, QStringLiteral("Длъжност"), FieldKind::Text, leader))
    return;
  // The combo's item data is the employer id; the "-" item gives 0.
  work.EmployerId = uint32_t(CmbEmployer->currentData().toInt());
  work.IsLeader = leader ? 1 : 0;
  work.IsChiefAccountant = ChkAccountant->isChecked() ? 1 : 0;
  work.MakesReports = ChkReportMaker->isChecked() ? 1 : 0;
  work.PaysSums = ChkPayer->isChecked() ? 1 : 0;
  work.IsCarrier = ChkCarrier->isChecked() ? 1 : 0;
  // The carrier fields are read only for a carrier. Otherwise they keep the record's earlier
  // values, since work started as a copy of it.
  if (work.IsCarrier && !ReadCarrier(work)) return;
  record_ = work;
  accept();
}

bool TFEditOfficial::ReadCarrier(Official& work) {
  // The && chain stops at the first field that fails: later fields are left unread, and the
  // earlier ones are written only into the copy.
  return ReadInto(work.Address, EditAddress, QStringLiteral("Адрес"), FieldKind::Text, true) &&
         ReadInto(work.Municipality, CmbCounty, QStringLiteral("Община"), FieldKind::Text, true) &&
         ReadInto(work.Region, CmbRegion, QStringLiteral("Област"), FieldKind::Text, true) &&
         ReadInto(work.IdCardNumber, EditIDNumber, QStringLiteral("ЛК Номер"), FieldKind::Digits, true) &&
         ReadDate(work.IdCardDate, EditIDDate, QStringLiteral("ЛК Дата"), true) &&
         ReadInto(work.IdCardIssuer, EditIDRelease, QStringLiteral("Издадена от"), FieldKind::Text, true);
}

bool EditOfficial(QWidget* owner, Official* record) {
  // A null record opens no dialog and counts as not accepted.
  if (record == nullptr) return false;
  TFEditOfficial window(owner, *record);
  return RunModal(window) == QDialog::Accepted;
}
