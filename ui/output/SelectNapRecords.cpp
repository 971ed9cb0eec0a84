/*
 * Shows a modal checklist of the history records for one assignor, year and set, each item ticked
 * from one flag: sent or to send. The constructor fills the list from NapHistoryData, and each
 * item keeps its record's index in that table. The + and − buttons tick or clear every item. OK
 * writes the ticks straight back into the chosen flag of the records in memory. SelectNapRecords
 * reports only whether some flag changed, and leaves storing the history to its caller.
 */
#include "ui/output/SelectNapRecords.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "core/Dates.h"
#include "core/NapHistory.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Any flag other than Sent selects ToSend. The flag is returned by reference, so BtnOkClick writes
// through it into the table.
uint8_t& FlagOf(NapRecord& record, NapRecordFlag flag) {
  return flag == NapRecordFlag::Sent ? record.Sent : record.ToSend;
}

// An employer or year of 0 matches every record. The stamp has to be equal exactly, so only one
// set is ever listed.
bool Belongs(const NapRecord& record, uint32_t employerId, int year, const NapFileStamp& stamp) {
  return (employerId == 0 || record.EmployerId == employerId) && (year == 0 || record.Year == year) &&
         StampOf(record) == stamp;
}

// "<personal number>, <month> <year>, <name>".
std::string ItemText(const NapRecord& record, const Citizen& citizen) {
  // A month outside 1..12 gives an empty name instead of indexing past MonthNames.
  const char* month = record.Month >= 1 && record.Month <= 12 ? MonthNames[record.Month - 1] : "";
  char period[64];
  // snprintf cuts the text at 63 characters rather than overflowing the buffer.
  std::snprintf(period, sizeof period, ", %s %d, ", month, record.Year);
  return FixedFieldText(citizen.PersonalNumber) + period + FixedFieldText(citizen.Name);
}

}  // namespace

TFSelectNapRecords::TFSelectNapRecords(QWidget* owner, uint32_t employerId, int year, const NapFileStamp& stamp,
                                       NapRecordFlag flag)
    : QDialog(owner), flag_(flag) {
  setObjectName("FSelectNapRecords");
  setWindowTitle(flag == NapRecordFlag::Sent ? QStringLiteral(" Записи, приети от НАП")
                                             : QStringLiteral(" Подбор на записи за изпращане"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  FillList(employerId, year, stamp);
}

void TFSelectNapRecords::CreateControls() {
  ChkListCitizens = NewControl<QListWidget>("ChkListCitizens", this);
  ChkListCitizens->setMinimumSize(420, 300);
  SpBtnAllCitizens = NewControl<QToolButton>("SpBtnAllCitizens", this);
  SpBtnAllCitizens->setText(QStringLiteral("+"));
  SpBtnAllCitizens->setToolTip(QStringLiteral(" Всичко "));
  SpBtnNoCitizens = NewControl<QToolButton>("SpBtnNoCitizens", this);
  SpBtnNoCitizens->setText(QStringLiteral("-"));
  SpBtnNoCitizens->setToolTip(QStringLiteral(" Нищо "));
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* ticks = new QHBoxLayout;
  ticks->addWidget(SpBtnAllCitizens);
  ticks->addWidget(SpBtnNoCitizens);
  ticks->addStretch();
  auto* window = new QVBoxLayout(this);
  window->addLayout(ticks);
  window->addWidget(ChkListCitizens, 1);
  window->addLayout(DialogButtonsRow(buttons));

  connect(SpBtnAllCitizens, &QToolButton::clicked, this, &TFSelectNapRecords::SpBtnAllCitizensClick);
  connect(SpBtnNoCitizens, &QToolButton::clicked, this, &TFSelectNapRecords::SpBtnNoCitizensClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFSelectNapRecords::BtnOkClick);
}

void TFSelectNapRecords::FillList(uint32_t employerId, int year, const NapFileStamp& stamp) {
  for (int32_t i = 0; i < NapHistoryCount; ++i) {
    NapRecord& record = NapHistoryData[i];
    Citizen citizen;
    // Records whose citizen cannot be found are left out, so the list may hold fewer items than
    // the set has records.
    if (!Belongs(record, employerId, year, stamp) || !FindCitizen(record.CitizenId, citizen)) continue;
    auto* item = new QListWidgetItem(ToQString(ItemText(record, citizen)), ChkListCitizens);
    // This index into NapHistoryData is what BtnOkClick writes back through. It holds only while
    // the table keeps its order during the dialog.
    item->setData(Qt::UserRole, i);
    item->setCheckState(FlagOf(record, flag_) ? Qt::Checked : Qt::Unchecked);
  }
}

void TFSelectNapRecords::TickAll(bool ticked) {
  for (int row = 0; row < ChkListCitizens->count(); ++row)
    ChkListCitizens->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFSelectNapRecords::SpBtnAllCitizensClick() { TickAll(true); }

void TFSelectNapRecords::SpBtnNoCitizensClick() { TickAll(false); }

void TFSelectNapRecords::BtnOkClick() {
  bool changed = false;
  for (int row = 0; row < ChkListCitizens->count(); ++row) {
    const QListWidgetItem* item = ChkListCitizens->item(row);
    uint8_t& flag = FlagOf(NapHistoryData[item->data(Qt::UserRole).toInt()], flag_);
    const uint8_t ticked = item->checkState() == Qt::Checked ? 1 : 0;
    // Unchanged flags are skipped, so `changed` records only a real difference.
    if (flag == ticked) continue;
    flag = ticked;
    changed = true;
  }
  // With no difference the dialog is rejected, so the caller gets false and has nothing to store.
  // For example, ticking an item and then unticking it ends in reject.
  changed ? accept() : reject();
}

bool SelectNapRecords(QWidget* owner, uint32_t employerId, int year, const NapFileStamp& stamp, NapRecordFlag flag) {
  TFSelectNapRecords window(owner, employerId, year, stamp, flag);
  // True only when OK changed at least one flag.
  return RunModal(window) == QDialog::Accepted;
}
