/*
 * A modal dialog for choosing the working year. The constructor builds the controls and then fills
 * the year list. OK stores the selected year in ParametersCfgBlock.WorkingYear, in memory only,
 * and closes the window as accepted. SelectYear runs the dialog and reports whether it was
 * accepted.
 */
#include "ui/main/SelectYear.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "core/Settings.h"
#include "core/platform/Clock.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/SharedColors.h"

namespace {

// A stored working year outside 2001..2099 is left out of the list, and this year is selected
// instead. An unset year of 0 is one such case.
bool IsWorkingYearRange(int year) { return year >= 2001 && year <= 2099; }

}  // namespace

TFSelectYear::TFSelectYear(QWidget* owner) : QDialog(owner) {
  setObjectName("FSelectYear");
  setWindowTitle(" Избор на година");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  FillYears();
}

void TFSelectYear::CreateControls() {
  LblYear = NewControl<QLabel>("LblYear", "Моля, изберете година", this);
  CmbYear = NewControl<QComboBox>("CmbYear", this);
  LblYear->setBuddy(CmbYear);
  const DialogButtons buttons = NewDialogButtons(this);
  BtnOk = buttons.ok;
  BtnCancel = buttons.cancel;

  auto* year = new QHBoxLayout;
  year->addWidget(LblYear);
  year->addWidget(CmbYear, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(year);
  window->addSpacing(8);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnOk, &QPushButton::clicked, this, &TFSelectYear::BtnOkClick);
}

// The list is kept in year order, which is also the order of its texts.
void TFSelectYear::FillYears() {
  const int thisYear = platform::NowLocal().year;
  const int workingYear = ParametersCfgBlock.WorkingYear;
  // The set removes duplicates and keeps the years sorted. If this year is Y and the working year
  // is Y-1, the list still has three items. A working year of Y-5 becomes a fourth item and comes
  // first.
  std::set<int> years = {thisYear - 1, thisYear, thisYear + 1};
  if (IsWorkingYearRange(workingYear)) years.insert(workingYear);
  for (const int year : years) CmbYear->addItem(QString::number(year), year);
  const int selected = IsWorkingYearRange(workingYear) ? workingYear : thisYear;
  // The selected year is always in the set, so findData finds its item.
  CmbYear->setCurrentIndex(CmbYear->findData(selected));
}

void TFSelectYear::BtnOkClick() {
  // An index of -1 means the list has no selection, and then the working year is left unchanged.
  if (CmbYear->currentIndex() < 0) return;
  ParametersCfgBlock.WorkingYear = static_cast<uint16_t>(CmbYear->currentData().toInt());
  accept();
}

bool SelectYear(QWidget* owner) {
  TFSelectYear window(owner);
  return RunModal(window) == QDialog::Accepted;
}
