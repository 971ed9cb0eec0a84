/*
 * Sums the assignor's bills of a declared month into the Declaration No 6 amounts and writes them
 * to a file. The constructor fills the combos and months, sets the currency display and computes
 * once. A change of assignor, month or currency refills the bill list with every bill ticked and
 * recomputes; a tick change recomputes from the present ticks. Each recompute overwrites the three
 * amounts and the pay date. The user may edit these before BtnFileClick checks them, reads them
 * back into a DocNo6Declaration, asks for a path and writes the file.
 */
#include "ui/output/NAPDocNo6.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "core/Dates.h"
#include "core/FieldKinds.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/platform/Clock.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/output/NapFile.h"
#include "ui/widgets/CheckListButtons.h"
#include "ui/widgets/ComboById.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/SaveFailure.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// The field kind used both to format the shown amounts and to read them back.
constexpr int AmountKind = FieldKind::Decimal + 2;
// Amounts whose size is below this show as "-".
constexpr double SmallestAmount = 0.01;
constexpr int PayByCivilContract = 4;
// The path proposed to SelectNapFilePath; the user may choose another.
constexpr const char* DefaultFilePath = "A:\\NRA62007.TXT";
constexpr int AmountWidth = 100;
constexpr int DateWidth = 90;

// The lists end at the entry with no text; BuildDeclaration treats index 1 as a correction.
const ComboEntry CorrectionEntries[] = {{0, "-"}, {1, "К"}, {0, nullptr}};
const ComboEntry PayKindEntries[] = {{PayByCivilContract, "4. По ГД"}, {0, nullptr}};

QLineEdit* NewAmountEdit(const char* name, QWidget* parent) {
  auto* edit = NewControl<QLineEdit>(name, parent);
  edit->setFixedWidth(AmountWidth);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// Two-digit month, dot, four-digit year, zero padded; the 16-byte buffer holds this for any int.
QString MonthText(int month, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%04d", month, year);
  return QString::fromLatin1(text);
}

}  // namespace

void ShowDocNo6Amount(QLineEdit* edit, double amount) {
  // Both bounds are exclusive: 0.004 and -0.004 show "-", while 0.01 is formatted.
  const bool none = amount > -SmallestAmount && amount < SmallestAmount;
  edit->setText(none ? QStringLiteral("-") : ToQString(FormatNumber(AmountKind, amount)));
}

TFNAPDocNo6::TFNAPDocNo6(QWidget* owner) : QDialog(owner) {
  setObjectName("FNAPDocNo6");
  setWindowTitle(" НАП - Декларация No 6");
  SetControlColor(this, ColorFromTColor(DialogColor));
  CreateControls();
  PlaceControls();
  FillEmployerCombo(CmbEmployer, 0);
  FillComboById(CmbCorr1, CorrectionEntries, 0);
  FillComboById(CmbPay1, PayKindEntries, PayByCivilContract);
  FillMonths();
  ShowMonthCurrency();
  // Connected only after ShowMonthCurrency, so anything it sets on the check box does not yet
  // recompute; the single recompute follows.
  connect(ChkCurrency, &QCheckBox::toggled, this, &TFNAPDocNo6::ChkCurrencyClick);
  RecomputeDocNo6(false);
}

void TFNAPDocNo6::CreateControls() {
  CmbEmployer = NewControl<QComboBox>("CmbEmployer", this);
  LblEmployer = NewFieldLabel("LblEmployer", "Възложител", CmbEmployer, this);
  CmbCorr1 = NewControl<QComboBox>("CmbCorr1", this);
  LblCorr1 = NewFieldLabel("LblCorr1", "7. Код корекция", CmbCorr1, this);
  CmbPay1 = NewControl<QComboBox>("CmbPay1", this);
  LblPay1 = NewFieldLabel("LblPay1", "8. Вид плащане", CmbPay1, this);
  CmbMonth1 = NewControl<QComboBox>("CmbMonth1", this);
  LblMonth1 = NewFieldLabel("LblMonth1", "9. Месец, година", CmbMonth1, this);
  ChkCurrency = NewControl<QCheckBox>("ChkCurrency", " Покажи сумите в левове", this);
  CurrencyPanel = NewControl<QLabel>("CurrencyPanel", this);
  CurrencyPanel->setAlignment(Qt::AlignCenter);
  CurrencyPanel->setMinimumWidth(40);
  EditDOO1 = NewAmountEdit("EditDOO1", this);
  LblDOO1 = NewFieldLabel("LblDOO1", "10. Дължими вноски за ДОО", EditDOO1, this);
  EditDZPO1 = NewAmountEdit("EditDZPO1", this);
  LblDZPO1 = NewFieldLabel("LblDZPO1", "12. Дължими вноски за ДЗПО", EditDZPO1, this);
  EditZO1 = NewAmountEdit("EditZO1", this);
  LblZO1 = NewFieldLabel("LblZO1", "14. Дължими вноски за ЗО", EditZO1, this);
  EditPayDate1 = NewControl<QLineEdit>("EditPayDate1", this);
  EditPayDate1->setFixedWidth(DateWidth);
  EditPayDate1->setMaxLength(int(DateFieldLength));
  LblPayDate1 = NewFieldLabel("LblPayDate1", "18. Дата на изплащане/начисляване", EditPayDate1, this);
  BtnDate1 = NewControl<QPushButton>("BtnDate1", "...", this);
  BtnDate1->setFixedWidth(24);
  ChkListBills = NewControl<QListWidget>("ChkListBills", this);
  BtnFile = NewControl<QPushButton>("BtnFile", "Файл", this);
  BtnFile->setDefault(true);
  BtnClose = NewControl<QPushButton>("BtnClose", "Изход", this);

  connect(CmbEmployer, &QComboBox::activated, this, &TFNAPDocNo6::CmbEmployerChange);
  connect(CmbMonth1, &QComboBox::activated, this, &TFNAPDocNo6::CmbMonth1Change);
  // itemChanged fires for any change of an item; FillBillList blocks it while filling.
  connect(ChkListBills, &QListWidget::itemChanged, this, &TFNAPDocNo6::ChkListBillsClickCheck);
  connect(EditPayDate1, &QLineEdit::editingFinished, this, [this] { NormalizeDateControl(EditPayDate1); });
  connect(BtnDate1, &QPushButton::clicked, this, &TFNAPDocNo6::BtnDate1Click);
  connect(BtnFile, &QPushButton::clicked, this, &TFNAPDocNo6::BtnFileClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFNAPDocNo6::PlaceControls() {
  auto* fields = new QGridLayout;
  int row = 0;
  auto addRow = [&](QLabel* label, QLayout* field) {
    fields->addWidget(label, row, 0);
    fields->addLayout(field, row++, 1);
  };
  auto line = [](std::initializer_list<QWidget*> controls) {
    auto* layout = new QHBoxLayout;
    for (QWidget* control : controls) layout->addWidget(control);
    layout->addStretch();
    return layout;
  };
  CmbEmployer->setMinimumWidth(260);
  addRow(LblEmployer, line({CmbEmployer}));
  addRow(LblCorr1, line({CmbCorr1}));
  addRow(LblPay1, line({CmbPay1}));
  addRow(LblMonth1, line({CmbMonth1}));
  fields->addLayout(line({ChkCurrency, CurrencyPanel}), row++, 1);
  addRow(LblDOO1, line({EditDOO1}));
  addRow(LblDZPO1, line({EditDZPO1}));
  addRow(LblZO1, line({EditZO1}));
  addRow(LblPayDate1, line({EditPayDate1, BtnDate1}));
  ChkListBills->setFixedHeight(140);
  auto* window = new QVBoxLayout(this);
  window->addLayout(fields);
  window->addWidget(ChkListBills, 1);
  window->addLayout(DialogButtonsRow({BtnFile, BtnClose}));
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void TFNAPDocNo6::FillMonths() {
  const platform::LocalDateTime today = platform::NowLocal();
  for (const int code : DocNo6MonthCodes(today.month, today.year))
    CmbMonth1->addItem(MonthText(DocNo6CodeMonth(code), DocNo6CodeYear(code)), code);
  // Today's month is chosen when the code list holds it; otherwise nothing is selected and
  // ChosenMonth fails.
  CmbMonth1->setCurrentIndex(CmbMonth1->findData(DocNo6MonthCode(today.month, today.year)));
}

bool TFNAPDocNo6::ChosenMonth(int& month, int& year) const {
  // No selection reads as code 0; IsValidDate on day 1 decides whether the decoded month and year
  // can be used.
  const int code = GetComboSelectedId(CmbMonth1).value_or(0);
  month = DocNo6CodeMonth(code);
  year = DocNo6CodeYear(code);
  return IsValidDate(1, month, year);
}

// false refills the list with every bill ticked before summing; true keeps the user's ticks. The
// pay date is reset to the month's last day on each call.
void TFNAPDocNo6::RecomputeDocNo6(bool usePresentTicks) {
  const uint32_t employerId = uint32_t(GetComboSelectedId(CmbEmployer).value_or(0));
  int month = 0, year = 0;
  // Without an assignor or a valid month, the fields keep their present values.
  if (employerId == 0 || !ChosenMonth(month, year)) return;
  if (!usePresentTicks) FillBillList(employerId, month, year);
  const DocNo6Sums sums = SumDocNo6Bills(employerId, month, year, !ChkCurrency->isChecked(), TickedItemIds(ChkListBills));
  ShowDocNo6Amount(EditDOO1, sums.Doo);
  ShowDocNo6Amount(EditDZPO1, sums.Dzpo);
  ShowDocNo6Amount(EditZO1, sums.Zo);
  EditPayDate1->setText(ToQString(FormatDate(DaysInMonth(month, year), month, year)));
}

// Every bill of the month, ticked; filling the list is no tick of the user's.
void TFNAPDocNo6::FillBillList(uint32_t employerId, int month, int year) {
  // Without the blocker, every item added would emit itemChanged and start another recompute.
  const QSignalBlocker quiet(ChkListBills);
  ChkListBills->clear();
  for (const DocNo6Bill& bill : ListDocNo6Bills(employerId, month, year)) {
    auto* item = new QListWidgetItem(ToQString(bill.Text), ChkListBills);
    item->setData(Qt::UserRole, bill.Id);
    item->setCheckState(Qt::Checked);
  }
}

void TFNAPDocNo6::CmbEmployerChange() { RecomputeDocNo6(false); }

void TFNAPDocNo6::CmbMonth1Change() {
  // The currency display is set before summing, because the sums read ChkCurrency.
  ShowMonthCurrency();
  RecomputeDocNo6(false);
}

// Amounts are declared in the currency that was official in the declared
// month: leva up to December 2025, also when the declaration is made later.
void TFNAPDocNo6::ShowMonthCurrency() {
  int month = 0, year = 0;
  // An invalid month leaves the currency display unchanged.
  if (ChosenMonth(month, year)) ShowCurrencyChoice(ChkCurrency, CurrencyPanel, IsEuroMonth(month, year));
}

void TFNAPDocNo6::ChkCurrencyClick() {
  // The label follows the new check state; the list is then refilled, which drops the user's
  // ticks.
  ShowCurrencyLabel(CurrencyPanel, !ChkCurrency->isChecked());
  RecomputeDocNo6(false);
}

void TFNAPDocNo6::ChkListBillsClickCheck(QListWidgetItem*) { RecomputeDocNo6(true); }

void TFNAPDocNo6::BtnDate1Click() {
  // The focus returns to the date field whether or not a date was picked.
  PickDate(this, EditPayDate1);
  EditPayDate1->setFocus();
}

bool TFNAPDocNo6::ReadAmount(QLineEdit* edit, const QLabel* label, double& amount) {
  std::string text;
  // Amounts are optional; a failed read shows its message and returns false.
  if (!ReadTextField(text, edit, label->text(), AmountKind, false)) return false;
  amount = TextToDouble(text);
  return true;
}

// Each amount is read only to check it; the first bad field stops here, and the date is required.
bool TFNAPDocNo6::CheckDocNo6Fields() {
  double amount = 0;
  for (const auto& [edit, label] : {std::pair{EditDOO1, LblDOO1}, {EditDZPO1, LblDZPO1}, {EditZO1, LblZO1}})
    if (!ReadAmount(edit, label, amount)) return false;
  int day = 0, month = 0, year = 0;
  return ReadDateField(EditPayDate1, day, month, year, LblPayDate1->text(), true);
}

// What the fields say; false when one of them no longer reads.
bool TFNAPDocNo6::BuildDeclaration(DocNo6Declaration& declaration) {
  // The declaration takes the amounts as they stand in the edits, user changes included, not a
  // fresh sum.
  if (!ChosenMonth(declaration.Month, declaration.Year)) return false;
  int day = 0, month = 0, year = 0;
  if (!ReadDateField(EditPayDate1, day, month, year, LblPayDate1->text(), true)) return false;
  declaration.PayDate = {uint8_t(day), uint8_t(month), uint16_t(year)};
  declaration.Correction = CmbCorr1->currentIndex() == 1;
  // No selection falls back to payment by civil contract.
  declaration.PayKind = GetComboSelectedId(CmbPay1).value_or(PayByCivilContract);
  return ReadAmount(EditDOO1, LblDOO1, declaration.Sums.Doo) &&
         ReadAmount(EditDZPO1, LblDZPO1, declaration.Sums.Dzpo) && ReadAmount(EditZO1, LblZO1, declaration.Sums.Zo);
}

void TFNAPDocNo6::BtnFileClick() {
  if (!CheckDocNo6Fields()) return;
  Employer employer;
  // An assignor that cannot be found stops the write without a message.
  if (!FindEmployer(uint32_t(GetComboSelectedId(CmbEmployer).value_or(0)), employer)) return;
  DocNo6Declaration declaration;
  if (!BuildDeclaration(declaration)) return;
  std::string path = DefaultFilePath;
  if (!SelectNapFilePath(this, path)) return;
  // Repaints the dialog before the write.
  repaint();
  // On failure the message names the path that could not be created.
  if (!WriteDocNo6File(path, employer, declaration)) return ShowFileNotCreated(this, path);
  ShowMessageBox(this, MbFlags::Ok | MbFlags::IconInformation, QString(), QStringLiteral("Файлът ") + ToQString(path),
                 QStringLiteral("е създаден успешно."));
}

bool ShowNapDocNo6(QWidget* owner) {
  TFNAPDocNo6 window(owner);
  RunModal(window);
  // Always true, whatever the dialog did.
  return true;
}
