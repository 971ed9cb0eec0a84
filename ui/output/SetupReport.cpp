/*
 * Builds the report parameters dialog, fills its date combos and its two party check lists, and on
 * OK copies the user's choices into the shared ReportFilter. The constructor creates, places and
 * connects the controls before filling them. It then proposes the current month and seeds the date
 * kind and paid switches from the filter's flags. BtnOkClick reads the period through ReadPeriod,
 * then the flags, then both party lists through ReadTickedIds. A failed step shows its message at
 * the field and leaves the dialog open, with the fields read before it already written to the
 * filter. ShowSetupReport runs the dialog modally and tells whether it was accepted.
 */
#include "ui/output/SetupReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "core/Settings.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "output/ReportColumns.h"
#include "output/ReportFilter.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/CheckListButtons.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/Periods.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// Two years of months, January of last year through December of this year, so both date combos get
// 24 items with matching rows.
constexpr int ListedMonths = 24;
constexpr int DateComboWidth = 110;

// A date combo whose text is normalised when it is left.
QComboBox* NewNormalizedDateCombo(const char* name, QWidget* parent) {
  QComboBox* combo = NewDateCombo(name, parent, DateComboWidth);
  // The lambda runs on the combo's line edit, so it fires when the user presses Enter or leaves
  // the field. The combo is also the connection's context, so the connection ends when the combo
  // is destroyed.
  QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] { NormalizeDateControl(combo); });
  return combo;
}

QPushButton* NewPickButton(const char* name, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, QStringLiteral("..."), parent);
  // A fixed width keeps the "..." button narrow beside its date combo whatever the layout's
  // stretch.
  button->setFixedWidth(24);
  return button;
}

void AddPartyItem(QListWidget* list, const std::string& name, uint32_t id) {
  auto* item = new QListWidgetItem(ToQString(name), list);
  // The party's id rides in Qt::UserRole; ReadTickedIds reads it back with toUInt.
  item->setData(Qt::UserRole, id);
  // Every item starts ticked; FillPartyLists may untick the assignors afterwards.
  item->setCheckState(Qt::Checked);
}

// The ids of the ticked items in list order, or none when every item is
// ticked (the filter then takes every party, also those added later).
// False when no item is ticked.
bool ReadTickedIds(const QListWidget* list, std::vector<uint32_t>& ids) {
  // Cleared first so ids left from an earlier OK do not mix with this reading.
  ids.clear();
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    if (item->checkState() == Qt::Checked) ids.push_back(item->data(Qt::UserRole).toUInt());
  }
  // With three items, two ticked gives their two ids and true, all three gives an empty vector and
  // true, and none gives false. An empty list also gives false.
  if (ids.empty()) return false;
  if (static_cast<int>(ids.size()) == list->count()) ids.clear();
  return true;
}

}  // namespace

// The controls must exist and be laid out before the lists and combos are filled and the filter's
// values are shown in them.
TFSetupReport::TFSetupReport(QWidget* owner, int reportCode) : QDialog(owner), reportCode_(reportCode) {
  setObjectName("FSetupReport");
  setWindowTitle(QStringLiteral(" Справка"));
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  ConnectHandlers();
  FillDateLists();
  FillPeriodCombo(CmbPeriod);
  // Selecting an item in code does not emit activated, so the period is applied to the date combos
  // by hand on the next line.
  CmbPeriod->setCurrentIndex(CmbPeriod->findData(PeriodKind::CurrentMonth));
  ApplyPeriodToDateCombos(CmbPeriod, CmbFromDate, CmbToDate);
  CmbFilterDate->addItems({QStringLiteral("Дата на плащане"), QStringLiteral("Дата на сметката")});
  // Row 0 is the payment date and row 1 the bill date; BtnOkClick reads the row back with the same
  // mapping.
  CmbFilterDate->setCurrentIndex(ReportFilter.ByBillDate ? 1 : 0);
  ChkPayed->setChecked(ReportFilter.IncludePaid != 0);
  ChkUnpayed->setChecked(ReportFilter.IncludeUnpaid != 0);
  // Done last, so any unticking of the assignors happens after both lists hold their items.
  FillPartyLists();
}

void TFSetupReport::CreateControls() {
  CmbFromDate = NewNormalizedDateCombo("CmbFromDate", this);
  LblFromDate = NewFieldLabel("LblFromDate", QStringLiteral("От"), CmbFromDate, this);
  BtnFromDate = NewPickButton("BtnFromDate", this);
  CmbToDate = NewNormalizedDateCombo("CmbToDate", this);
  LblToDate = NewFieldLabel("LblToDate", QStringLiteral("До"), CmbToDate, this);
  BtnToDate = NewPickButton("BtnToDate", this);
  CmbPeriod = NewControl<QComboBox>("CmbPeriod", this);
  LblPeriod = NewFieldLabel("LblPeriod", QStringLiteral("Или за"), CmbPeriod, this);
  CmbFilterDate = NewControl<QComboBox>("CmbFilterDate", this);
  LblFilterDate = NewFieldLabel("LblFilterDate", QStringLiteral("Подбор по"), CmbFilterDate, this);
  ChkPayed = NewControl<QCheckBox>("ChkPayed", QStringLiteral(" Платени"), this);
  ChkUnpayed = NewControl<QCheckBox>("ChkUnpayed", QStringLiteral(" Неплатени"), this);
  ChkListCitizens = NewControl<QListWidget>("ChkListCitizens", this);
  LblCitizens = NewFieldLabel("LblCitizens", QStringLiteral("Подбор на изпълнители"), ChkListCitizens, this);
  SpBtnAllCitizens = NewTickAllButton("SpBtnAllCitizens", this);
  SpBtnNoCitizens = NewUntickAllButton("SpBtnNoCitizens", this);
  ChkListEmployers = NewControl<QListWidget>("ChkListEmployers", this);
  LblEmployers = NewFieldLabel("LblEmployers", QStringLiteral("Подбор на възложители"), ChkListEmployers, this);
  SpBtnAllEmployers = NewTickAllButton("SpBtnAllEmployers", this);
  SpBtnNoEmployers = NewUntickAllButton("SpBtnNoEmployers", this);
  // OK and Cancel come from the shared helper; only OK gets a handler in ConnectHandlers.
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;
}

void TFSetupReport::PlaceControls() {
  // Two rows: each date with its label and pick button on the left, the named period and the date
  // kind on the right. Column 3 stays empty as a 16-pixel gap, and column 5 takes the spare width.
  auto* period = new QGridLayout;
  period->addWidget(LblFromDate, 0, 0);
  period->addWidget(CmbFromDate, 0, 1);
  period->addWidget(BtnFromDate, 0, 2);
  period->addWidget(LblPeriod, 0, 4);
  period->addWidget(CmbPeriod, 0, 5);
  period->addWidget(LblToDate, 1, 0);
  period->addWidget(CmbToDate, 1, 1);
  period->addWidget(BtnToDate, 1, 2);
  period->addWidget(LblFilterDate, 1, 4);
  period->addWidget(CmbFilterDate, 1, 5);
  period->setColumnMinimumWidth(3, 16);
  period->setColumnStretch(5, 1);
  auto* paid = new QHBoxLayout;
  paid->addWidget(ChkPayed);
  paid->addSpacing(16);
  paid->addWidget(ChkUnpayed);
  paid->addStretch();
  const auto checkList = [](QListWidget* list, QToolButton* all, QToolButton* none) {
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(buttons);
    return row;
  };
  auto* window = new QVBoxLayout(this);
  window->addLayout(period);
  window->addLayout(paid);
  window->addSpacing(6);
  window->addWidget(LblCitizens);
  // The contractors' list takes stretch 2 and the assignors' 1, so the contractors get twice the
  // extra height.
  window->addLayout(checkList(ChkListCitizens, SpBtnAllCitizens, SpBtnNoCitizens), 2);
  window->addWidget(LblEmployers);
  window->addLayout(checkList(ChkListEmployers, SpBtnAllEmployers, SpBtnNoEmployers), 1);
  window->addSpacing(6);
  window->addLayout(DialogButtonsRow({BtnOk, BtnCancel}));
  resize(480, 520);
}

void TFSetupReport::ConnectHandlers() {
  // activated fires only when the user picks a period; setting one in code leaves the typed dates
  // alone.
  connect(CmbPeriod, &QComboBox::activated, this, &TFSetupReport::CmbPeriodChange);
  connect(BtnFromDate, &QPushButton::clicked, this, &TFSetupReport::BtnFromDateClick);
  connect(BtnToDate, &QPushButton::clicked, this, &TFSetupReport::BtnToDateClick);
  connect(SpBtnAllCitizens, &QToolButton::clicked, this, &TFSetupReport::SpBtnAllCitizensClick);
  connect(SpBtnNoCitizens, &QToolButton::clicked, this, &TFSetupReport::SpBtnNoCitizensClick);
  connect(SpBtnAllEmployers, &QToolButton::clicked, this, &TFSetupReport::SpBtnAllEmployersClick);
  connect(SpBtnNoEmployers, &QToolButton::clicked, this, &TFSetupReport::SpBtnNoEmployersClick);
  connect(BtnOk, &QPushButton::clicked, this, &TFSetupReport::BtnOkClick);
}

// The first and the last day of every month of last year and this year.
void TFSetupReport::FillDateLists() {
  // Starts at January of last year; the loop's increment moves month and year on after each pair.
  // Each From item is a month's first day and the To item in the same row is that month's last day
  // from DaysInMonth.
  int month = 1, year = platform::NowLocal().year - 1;
  for (int i = 0; i < ListedMonths; ++i, NextMonth(month, year)) {
    CmbFromDate->addItem(ToQString(FormatDate(1, month, year)));
    CmbToDate->addItem(ToQString(FormatDate(DaysInMonth(month, year), month, year)));
  }
}

// Every contractor ticked; the assignors ticked only when there is one.
void TFSetupReport::FillPartyLists() {
  // Deleted contractors and assignors are left out of the lists.
  for (int32_t i = 0; i < CitizensCount; ++i)
    if (!CitizensData[i].Deleted) AddPartyItem(ChkListCitizens, FixedFieldText(CitizensData[i].Name), CitizensData[i].Id);
  for (int32_t i = 0; i < EmployersCount; ++i)
    if (!EmployersData[i].Deleted) AddPartyItem(ChkListEmployers, FixedFieldText(EmployersData[i].Name), EmployersData[i].Id);
  // With zero or several assignors none stays ticked, so the user must choose. With no assignor at
  // all, OK then always stops at the assignor message.
  if (ChkListEmployers->count() != 1) SetAllTicked(ChkListEmployers, false);
}

// A named period picked by the user overwrites both typed dates.
void TFSetupReport::CmbPeriodChange() { ApplyPeriodToDateCombos(CmbPeriod, CmbFromDate, CmbToDate); }

void TFSetupReport::BtnFromDateClick() { PickDate(this, CmbFromDate); }

void TFSetupReport::BtnToDateClick() { PickDate(this, CmbToDate); }

void TFSetupReport::SpBtnAllCitizensClick() { SetAllTicked(ChkListCitizens, true); }

void TFSetupReport::SpBtnNoCitizensClick() { SetAllTicked(ChkListCitizens, false); }

void TFSetupReport::SpBtnAllEmployersClick() { SetAllTicked(ChkListEmployers, true); }

void TFSetupReport::SpBtnNoEmployersClick() { SetAllTicked(ChkListEmployers, false); }

// The two dates, in order; the dues summary keeps to one calendar year.
bool TFSetupReport::ReadPeriod() {
  // The dates are written into the filter as they are read, so they stay there even when a later
  // check fails. The label's text names the field in any message.
  if (!ReadRecordDateField(CmbFromDate, ReportFilter.FromDate, LblFromDate->text(), true)) return false;
  if (!ReadRecordDateField(CmbToDate, ReportFilter.ToDate, LblToDate->text(), true)) return false;
  const RecordDate& from = ReportFilter.FromDate;
  const RecordDate& to = ReportFilter.ToDate;
  // CompareDates above zero means the start lies after the end; equal dates are a valid one-day
  // period.
  if (CompareDates(from.Day, from.Month, from.Year, to.Day, to.Month, to.Year) > 0) {
    ShowFieldMessage(CmbToDate, QStringLiteral("Невалиден период."));
    return false;
  }
  // Only the dues summary is held to one calendar year; the other reports may span two.
  if (reportCode_ == ReportDuesSummary && from.Year != to.Year) {
    ShowFieldMessage(CmbToDate, QStringLiteral("Периодът трябва да е в рамките"),
                     QStringLiteral("на една календарна година."));
    return false;
  }
  return true;
}

void TFSetupReport::BtnOkClick() {
  if (!ReadPeriod()) return;
  // A nonzero combo row stores 1 (bill date), row 0 stores 0 (payment date).
  ReportFilter.ByBillDate = CmbFilterDate->currentIndex() != 0 ? 1 : 0;
  ReportFilter.IncludePaid = ChkPayed->isChecked() ? 1 : 0;
  ReportFilter.IncludeUnpaid = ChkUnpayed->isChecked() ? 1 : 0;
  // With both boxes unticked the filter takes paid bills only, so it never excludes both kinds.
  if (!ReportFilter.IncludePaid && !ReportFilter.IncludeUnpaid) ReportFilter.IncludePaid = 1;
  // The ids go straight into the filter's vector; an empty vector there means every contractor.
  if (!ReadTickedIds(ChkListCitizens, ReportFilter.CitizenIds)) {
    ShowFieldMessage(ChkListCitizens, QStringLiteral("Моля изберете поне един изпълнител."));
    return;
  }
  // The contractors' ids are already in the filter here; ClearReportFilters runs before the
  // assignors' message.
  if (!ReadTickedIds(ChkListEmployers, ReportFilter.EmployerIds)) {
    ClearReportFilters();
    ShowFieldMessage(ChkListEmployers, QStringLiteral("Моля изберете поне един възложител."));
    return;
  }
  // Reached only after every field has been read and stored.
  accept();
}

bool ShowSetupReport(QWidget* owner, int reportCode, const QString& caption) {
  TFSetupReport dialog(owner, reportCode);
  // An empty caption keeps the constructor's " Справка" title.
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  return RunModal(dialog) == QDialog::Accepted;
}
