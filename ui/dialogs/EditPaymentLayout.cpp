// The bill dialog's controls, their places on the three pages and the
// handlers they run.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/dialogs/EditPayment.h"
#include "ui/kit/Gdi.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/SharedColors.h"

namespace {

// Pixel widths shared by the three pages. The date combos take DateWidth + 30, so they are wider
// than the plain date edits.
constexpr int DateWidth = 90;
constexpr int MoneyWidth = 100;
constexpr int PercentWidth = 70;

// Creates a named label. A buddy, when given, is the control Qt moves focus to when the label's
// shortcut is used.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent, QWidget* buddy = nullptr) {
  auto* label = NewControl<QLabel>(name, text, parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// The text defaults to empty. Page 1 creates its contract value labels this way with no text.
QLabel* NewBoldLabel(const char* name, QWidget* parent, const QString& text = QString()) {
  auto* label = NewControl<QLabel>(name, text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A centred label at least 40 pixels wide. Each page makes its own (CurrencyPanel1, 2 and 3), so
// each page holds a separate instance.
QLabel* NewCurrencyPanel(const char* name, QWidget* parent) {
  auto* panel = NewControl<QLabel>(name, parent);
  panel->setAlignment(Qt::AlignCenter);
  panel->setMinimumWidth(40);
  return panel;
}

// maxLength caps the characters typed. A width of 0 or less leaves the width to the layout;
// EditNotes passes 0 this way. right aligns the text right, which the amount fields use.
QLineEdit* NewEdit(const char* name, QWidget* parent, int maxLength, int width, bool right = false) {
  auto* edit = NewControl<QLineEdit>(name, parent);
  edit->setMaxLength(maxLength);
  if (width > 0) edit->setFixedWidth(width);
  if (right) edit->setAlignment(Qt::AlignRight);
  return edit;
}

// A fixed 24-pixel "..." button. Qt::NoFocus keeps it out of the tab order, so clicking it leaves
// keyboard focus in the field beside it.
QPushButton* NewDotsButton(const char* name, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, "...", parent);
  button->setFixedWidth(24);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Lays the widgets out left to right, 6 pixels apart. The trailing stretch packs them at the left.
// With stretch false, a widget of free width can fill the rest of the row; EditNotes uses this.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  for (QWidget* widget : widgets) row->addWidget(widget);
  if (stretch) row->addStretch();
  return row;
}

// A value label of page 3: right-aligned, wide enough for a large amount.
QLabel* NewValueLabel(const char* name, QWidget* parent) {
  auto* label = NewControl<QLabel>(name, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The same minimum width for every value label keeps column 2 of page 3 aligned across all its
  // lines.
  label->setMinimumWidth(MoneyWidth);
  return label;
}

}  // namespace

// The tab pages must exist before CreatePage1..3, because those place their controls on
// TabSheet1..3. ConnectHandlers runs last because it connects controls from every page and from
// the bottom row, such as Grid and BtnSave.
void TFEditPayment::CreateControls() {
  PageControl = NewControl<QTabWidget>("PageControl", this);
  TabSheet1 = NewControl<QWidget>("TabSheet1");
  TabSheet2 = NewControl<QWidget>("TabSheet2");
  TabSheet3 = NewControl<QWidget>("TabSheet3");
  PageControl->addTab(TabSheet1, " Въвеждане на данни ");
  PageControl->addTab(TabSheet2, " Фиксирани параметри ");
  PageControl->addTab(TabSheet3, " Изчислени суми ");
  CreatePage1();
  CreatePage2();
  CreatePage3();
  BtnPrint = NewControl<QPushButton>("BtnPrint", "Сметка", this);
  BtnCertificate = NewControl<QPushButton>("BtnCertificate", "Бележка", this);
  // NewSaveButtons returns the ok/cancel pair. BtnSave is kept so ConnectHandlers can route it to
  // BtnSaveClick.
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BtnPrint);
  bottom->addWidget(BtnCertificate);
  bottom->addStretch();
  bottom->addWidget(BtnSave);
  bottom->addWidget(BtnCancel);
  // Constructing the layout with this installs it as the dialog's layout. Stretch factor 1 gives
  // the tab control all extra height, and the button row keeps its natural height.
  auto* window = new QVBoxLayout(this);
  window->addWidget(PageControl, 1);
  window->addLayout(bottom);
  ConnectHandlers();
}

// Page 1 first creates every control, then builds a grid summarising the contract and a grid of
// captioned field rows, and finally installs them on TabSheet1.
void TFEditPayment::CreatePage1() {
  QWidget* page = TabSheet1;
  CurrencyPanel1 = NewCurrencyPanel("CurrencyPanel1", page);
  CmbContract = NewControl<QComboBox>("CmbContract", page);
  // Up to 32 contracts show in the drop-down before it scrolls.
  CmbContract->setMaxVisibleItems(32);
  CmbContract->setMinimumWidth(420);
  LblContract = NewLabel("LblContract", "По договор", page, CmbContract);
  LblContractDate = NewBoldLabel("LblContractDate", page);
  LblExpireDate = NewBoldLabel("LblExpireDate", page);
  LblContractSum = NewBoldLabel("LblContractSum", page);
  LblPayedSum = NewBoldLabel("LblPayedSum", page);
  LblSumToPay = NewBoldLabel("LblSumToPay", page);
  EditDocNumber = NewEdit("EditDocNumber", page, 10, MoneyWidth);
  LblDocNumber = NewLabel("LblDocNumber", "Номер", page, EditDocNumber);
  EditDocDate = NewEdit("EditDocDate", page, 10, DateWidth);
  LblDocDate = NewLabel("LblDocDate", "Дата", page, EditDocDate);
  BtnDocDate = NewDotsButton("BtnDocDate", page);
  EditSum = NewEdit("EditSum", page, 16, MoneyWidth, true);
  LblSum = NewLabel("LblSum", "Сума", page, EditSum);
  CmbFrom = NewDateCombo("CmbFrom", page, DateWidth + 30);
  LblFrom = NewLabel("LblFrom", "От", page, CmbFrom);
  BtnFrom = NewDotsButton("BtnFrom", page);
  CmbTo = NewDateCombo("CmbTo", page, DateWidth + 30);
  LblTo = NewLabel("LblTo", "До", page, CmbTo);
  BtnTo = NewDotsButton("BtnTo", page);
  ChkPayed = NewControl<QCheckBox>("ChkPayed", " Сумата е изплатена", page);
  EditDate = NewEdit("EditDate", page, 10, DateWidth);
  LblDate = NewLabel("LblDate", "На дата", page, EditDate);
  BtnCalendar = NewDotsButton("BtnCalendar", page);
  CmbCashPay = NewControl<QComboBox>("CmbCashPay", page);
  // The order of these items fixes their indexes: bank transfer is 0 and cash is 1.
  CmbCashPay->addItems({"По банков път", "В брой"});
  ChkSendToBank = NewControl<QCheckBox>("ChkSendToBank", " Включи сметката във файла за банката", page);
  ChkTaxLastQuarter =
      NewControl<QCheckBox>("ChkTaxLastQuarter", " Да се начислява данък за последното тримесечие", page);
  EditNotes = NewEdit("EditNotes", page, 48, 0);
  LblNotes = NewLabel("LblNotes", "Забележка", page, EditNotes);
  CmbInsureType = NewControl<QComboBox>("CmbInsureType", page);
  LblInsureType = NewLabel("LblInsureType", "Вид осигурен", page, CmbInsureType);
  RadioInsured = NewControl<QRadioButton>("RadioInsured", " Осигурен на друго основание за периода", page);
  RadioNotInsured = NewControl<QRadioButton>("RadioNotInsured", " Неосигурен на друго основание за периода", page);
  // The group is parented to the page, so it is deleted with the page. It makes the two radio
  // buttons exclusive, so checking one unchecks the other.
  auto* radios = new QButtonGroup(page);
  radios->addButton(RadioInsured);
  radios->addButton(RadioNotInsured);
  BtnIncome = NewControl<QPushButton>("BtnIncome", page);
  ChkMaxIncome =
      NewControl<QCheckBox>("ChkMaxIncome", " върху максималния осигурителен доход за целия период", page);
  ChkPensioner =
      NewControl<QCheckBox>("ChkPensioner", " Пенсионер, който не желае да бъде осигуряван за ДОО и ДЗПО", page);
  ChkInvalid =
      NewControl<QCheckBox>("ChkInvalid", " Лице с намалена работоспособност 50 или над 50 на сто", page);
  EditInvalidIncome = NewEdit("EditInvalidIncome", page, 16, MoneyWidth, true);
  LblInvalidIncome = NewLabel("LblInvalidIncome", "Получен доход от други източници от началото на годината", page,
                              EditInvalidIncome);
  EditInvalidInsurePay = NewEdit("EditInvalidInsurePay", page, 16, MoneyWidth, true);
  LblInvalidInsurePay =
      NewLabel("LblInvalidInsurePay", "Удържани осигуровки от началото на годината", page, EditInvalidInsurePay);

  // Three rows of caption/value pairs, two pairs per row. The caption labels are created inline
  // and not kept as members. Stretching column 3 keeps the pairs packed to the left.
  auto* contract = new QGridLayout;
  contract->addWidget(NewLabel("LblSigned", "Сключен на", page), 0, 0);
  contract->addWidget(LblContractDate, 0, 1);
  contract->addWidget(NewLabel("LblValid", "В сила до", page), 0, 2);
  contract->addWidget(LblExpireDate, 0, 3);
  contract->addWidget(NewLabel("LblDue", "Дължима сума по договора", page), 1, 0);
  contract->addWidget(LblContractSum, 1, 1);
  contract->addWidget(NewLabel("LblPaidOther", "Изплатено с други сметки", page), 1, 2);
  contract->addWidget(LblPayedSum, 1, 3);
  contract->addWidget(NewLabel("LblRest", "Остават за плащане", page), 2, 0);
  contract->addWidget(LblSumToPay, 2, 1);
  contract->setHorizontalSpacing(16);
  contract->setColumnStretch(3, 1);

  // Column 0 holds the captions and column 1 the rows. addField captures row by reference and
  // advances it, so the order of calls is the order on screen. A null label leaves column 0 empty,
  // so that row hangs under the captioned row above it.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(10);
  int row = 0;
  const auto addField = [&](QWidget* label, QLayout* layout) {
    if (label) fields->addWidget(label, row, 0);
    fields->addLayout(layout, row++, 1);
  };
  addField(LblContract, Row({CmbContract}));
  // The contract summary takes its own row, in column 1 under the contract combo, with no caption.
  fields->addLayout(contract, row++, 1);
  addField(LblDocNumber, Row({EditDocNumber, LblDocDate, EditDocDate, BtnDocDate}));
  addField(LblSum, Row({EditSum, CurrencyPanel1}));
  addField(NewLabel("LblPeriod", "Плаща се за периода", page),
           Row({LblFrom, CmbFrom, BtnFrom, LblTo, CmbTo, BtnTo}));
  addField(nullptr, Row({ChkPayed, LblDate, EditDate, BtnCalendar}));
  addField(NewLabel("LblCashPay", "Плащане", page, CmbCashPay), Row({CmbCashPay, ChkSendToBank}));
  addField(nullptr, Row({ChkTaxLastQuarter}));
  addField(LblNotes, Row({EditNotes}, false));
  addField(LblInsureType, Row({CmbInsureType}));
  addField(NewLabel("LblWorker", "Изпълнителят е", page), Row({RadioInsured, BtnIncome}));
  addField(nullptr, Row({RadioNotInsured}));
  addField(nullptr, Row({ChkMaxIncome}));
  addField(nullptr, Row({ChkPensioner}));
  addField(nullptr, Row({ChkInvalid}));
  addField(nullptr, Row({LblInvalidIncome, EditInvalidIncome}));
  addField(nullptr, Row({LblInvalidInsurePay, EditInvalidInsurePay}));
  // Stretching the empty row after the last field pushes all the fields to the top of the page.
  fields->setRowStretch(row, 1);
  // The new QVBoxLayout installs itself as the page's layout. addItem then hands the fields grid
  // to it.
  new QVBoxLayout(page);
  page->layout()->addItem(fields);
}

// Page 2 shows the percentages and sums used for the bill, mostly read-only. The contributions are
// laid out in two columns, employer and contractor.
void TFEditPayment::CreatePage2() {
  QWidget* page = TabSheet2;
  CurrencyPanel2 = NewCurrencyPanel("CurrencyPanel2", page);
  LblBirthDate = NewBoldLabel("LblBirthDate", page);
  LblEmployer1 = NewLabel("LblEmployer1", "Възложител", page);
  LblWorker1 = NewLabel("LblWorker1", "Изпълнител", page);
  CmbExpensesPercent = NewEditableCombo("CmbExpensesPercent", page);
  CmbExpensesPercent->setFixedWidth(PercentWidth + 30);
  LblExpensesPercent = NewLabel("LblExpensesPercent", "Нормативно признати разходи (%)", page, CmbExpensesPercent);
  // Creates right-aligned edits of up to 16 characters that the user cannot type into. The page
  // only shows these values.
  const auto readOnly = [page](const char* name, int width) {
    QLineEdit* edit = NewEdit(name, page, 16, width, true);
    edit->setReadOnly(true);
    return edit;
  };
  EditTaxPercent = readOnly("EditTaxPercent", PercentWidth);
  LblTaxPercent = NewLabel("LblTaxPercent", "Авансово удържан данък (%)", page, EditTaxPercent);
  EditMinSalary = readOnly("EditMinSalary", MoneyWidth);
  LblMinSalary = NewLabel("LblMinSalary", "Минимална работна заплата", page, EditMinSalary);
  EditMinIncome = readOnly("EditMinIncome", MoneyWidth);
  LblMinIncome = NewLabel("LblMinIncome", "Минимален осигурителен доход за самоосигуряващи се лица", page,
                          EditMinIncome);
  EditMaxIncome = readOnly("EditMaxIncome", MoneyWidth);
  LblMaxIncome = NewLabel("LblMaxIncome", "Максимален осигурителен доход", page, EditMaxIncome);
  EditInvalidBase = readOnly("EditInvalidBase", MoneyWidth);
  LblInvalidBase = NewLabel(
      "LblInvalidBase",
      "Сума, с която се намалява годишната данъчна основа за лица с намалена работоспособност", page,
      EditInvalidBase);
  LblInvalidBase->setWordWrap(true);
  // Percent edits take up to 7 characters.
  const auto percent = [page](const char* name) { return NewEdit(name, page, 7, PercentWidth, true); };
  EditPercent11 = percent("EditPercent11");
  EditPercent12 = percent("EditPercent12");
  // Each fund label is the buddy of the employer-column edit, the first edit of its row.
  LblNPR = NewLabel("LblNPR", "Фонд \"Пенсии\"", page, EditPercent11);
  EditPercent21 = percent("EditPercent21");
  EditPercent22 = percent("EditPercent22");
  LblPercent2 = NewLabel("LblPercent2", "Фонд \"Общо заболяване и майчинство\"", page, EditPercent21);
  EditPercent31 = percent("EditPercent31");
  EditPercent32 = percent("EditPercent32");
  LblPercent3 = NewLabel("LblPercent3", "Фонд \"Безработица\"", page, EditPercent31);
  // Disables the second and third fund rows, both the caption and the two edits. They stay in the
  // grid, shown disabled.
  for (QWidget* disabled : std::initializer_list<QWidget*>{LblPercent2, EditPercent21, EditPercent22, LblPercent3,
                                                           EditPercent31, EditPercent32})
    disabled->setEnabled(false);
  EditPercent41 = percent("EditPercent41");
  EditPercent42 = percent("EditPercent42");
  LblTAX = NewLabel("LblTAX", "Допълнително задължително пенсионно осигуряване", page, EditPercent41);
  EditPercent51 = percent("EditPercent51");
  EditPercent52 = percent("EditPercent52");
  Label9 = NewLabel("Label9", "Здравно осигуряване", page, EditPercent51);

  // Column 0 holds the captions and stretches. Column 1 is the employer and column 2 the
  // contractor. The two header rows put CurrencyPanel2, LblEmployer1 and LblWorker1 in those
  // columns instead of edits.
  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(NewBoldLabel("Label6", page, "Нормативно определени проценти и суми"), row, 0);
  grid->addWidget(CurrencyPanel2, row++, 2, Qt::AlignRight);
  // Without a second widget, column 2 of that row stays empty.
  const auto addRow = [&](QLabel* label, QWidget* first, QWidget* second = nullptr) {
    grid->addWidget(label, row, 0);
    grid->addWidget(first, row, 1);
    if (second) grid->addWidget(second, row, 2);
    ++row;
  };
  addRow(LblExpensesPercent, CmbExpensesPercent);
  addRow(LblTaxPercent, EditTaxPercent);
  addRow(LblMinSalary, EditMinSalary);
  addRow(LblMinIncome, EditMinIncome);
  addRow(LblMaxIncome, EditMaxIncome);
  addRow(LblInvalidBase, EditInvalidBase);
  grid->addWidget(NewBoldLabel("Label8", page, "Осигурителни проценти"), row, 0);
  grid->addWidget(LblEmployer1, row, 1, Qt::AlignCenter);
  grid->addWidget(LblWorker1, row++, 2, Qt::AlignCenter);
  addRow(LblNPR, EditPercent11, EditPercent12);
  addRow(LblPercent2, EditPercent21, EditPercent22);
  addRow(LblPercent3, EditPercent31, EditPercent32);
  addRow(LblTAX, EditPercent41, EditPercent42);
  addRow(Label9, EditPercent51, EditPercent52);
  // The birth-date row spans all three columns.
  grid->addLayout(Row({NewLabel("LblBirth", "Дата на раждане на изпълнителя:", page), LblBirthDate}), row++, 0, 1, 3);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);
  new QVBoxLayout(page);
  page->layout()->addItem(grid);
}

// Page 3 lists the computed bill lines, each with a value and sometimes a rate. Below them come a
// caption and the StringGrid of monthly income, which takes the remaining height.
void TFEditPayment::CreatePage3() {
  QWidget* page = TabSheet3;
  CurrencyPanel3 = NewCurrencyPanel("CurrencyPanel3", page);
  auto* lines = new QGridLayout;
  int row = 0;
  lines->addWidget(NewBoldLabel("Label2", page, "Суми в сметката"), row, 0);
  lines->addWidget(CurrencyPanel3, row++, 2, Qt::AlignRight);
  // Puts the caption in column 0, an optional rate label in column 1 and the value label in column
  // 2. The created labels are written back through value and rate, which sets the dialog's
  // members. A rate label is made only when a rate pointer is passed.
  const auto line = [&](const char* labelName, const char* caption, QLabel*& value, const char* valueName,
                        QLabel** rate = nullptr, const char* rateName = nullptr) {
    lines->addWidget(NewLabel(labelName, caption, page), row, 0);
    if (rate) {
      *rate = NewControl<QLabel>(rateName, page);
      (*rate)->setMinimumWidth(PercentWidth);
      lines->addWidget(*rate, row, 1);
    }
    value = NewValueLabel(valueName, page);
    lines->addWidget(value, row++, 2);
  };
  line("Lbl31", "1. Сума по тази сметка", LblSum3, "LblSum3");
  line("Lbl32", "2. Нормативно признати разходи за дейността (% от ред 1)", LblExpensesSum3, "LblExpensesSum3",
       &LblExpensesPercent3, "LblExpensesPercent3");
  line("Lbl33", "3. Облагаем доход по тази сметка (ред 1 – ред 2)", LblBillTaxedSum3, "LblBillTaxedSum3");
  line("Lbl34", "4. Облагаема част от сумата на ред 3", LblTaxBase3, "LblTaxBase3");
  line("Lbl35", "5. Осигурителен доход от сумата на ред 1", LblInsuranceBase3, "LblInsuranceBase3");
  line("Lbl36", "6. Задължителни осигурителни вноски, в т.ч. за:", LblInsuranceSum3, "LblInsuranceSum3");
  line("Lbl37", "6.1. За фондовете на ДОО", LblSumDOO3, "LblSumDOO3");
  line("Label4", "       а) фонд \"Пенсии\"", LblSumFP3, "LblSumFP3", &LblFPPercent3, "LblFPPercent3");
  line("Label5", "       б) фонд \"Общо заболяване и майчинство\"", LblSumFOZM3, "LblSumFOZM3", &LblFOZMPercent3,
       "LblFOZMPercent3");
  line("Label11", "       в) фонд \"Безработица\"", LblSumFB3, "LblSumFB3", &LblFBPercent3, "LblFBPercent3");
  line("Lbl38", "6.2. За допълнително задължително пенсионно осигуряване", LblSumDZPO3, "LblSumDZPO3",
       &LblDZPOPercent3, "LblDZPOPercent3");
  line("Lbl39", "6.3. За здравно осигуряване", LblSumZO3, "LblSumZO3", &LblZOPercent3, "LblZOPercent3");
  line("Lbl310", "7. Сума, подлежаща на авансово облагане (ред 4 - ред 6)", LblTaxedSum3, "LblTaxedSum3");
  line("Lbl311", "8. Дължим авансов данък (% от ред 7)", LblTax3, "LblTax3", &LblTaxPercent3, "LblTaxPercent3");
  line("Lbl312", "9. Сума за получаване (ред 1 – ред 6 – ред 8)", LblSumToGet3, "LblSumToGet3");
  lines->setColumnStretch(0, 1);
  LblMonthIncome =
      NewLabel("LblMonthIncome", "Доход, върху който се изчисляват осигурителните вноски по месеци", page);
  // Grid draws its fixed cells in the shared GridFixedColor. It is at least 140 pixels high and
  // takes stretch 1 in the page layout.
  Grid = NewControl<StringGrid>("Grid", page);
  Grid->SetFixedColor(ColorFromTColor(GridFixedColor));
  Grid->setMinimumHeight(140);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(lines);
  layout->addWidget(LblMonthIncome);
  layout->addWidget(Grid, 1);
}

void TFEditPayment::ConnectHandlers() {
  // QComboBox::activated fires only on a user's choice, not when code sets the current index.
  // Filling or selecting these combos from code therefore does not run the handlers.
  connect(CmbContract, &QComboBox::activated, this, &TFEditPayment::CmbContractChange);
  // Both date edits share EditDateChange, and each lambda passes the edit that changed.
  connect(EditDate, &QLineEdit::textChanged, this, [this] { EditDateChange(EditDate); });
  connect(EditDocDate, &QLineEdit::textChanged, this, [this] { EditDateChange(EditDocDate); });
  connect(EditDocDate, &QLineEdit::editingFinished, this, &TFEditPayment::EditDocDateExit);
  connect(EditDate, &QLineEdit::editingFinished, this, &TFEditPayment::EditDateExit);
  // This needs CmbFrom and CmbTo to be editable, because QComboBox::lineEdit() is null otherwise.
  connect(CmbFrom->lineEdit(), &QLineEdit::editingFinished, this, &TFEditPayment::CmbFromExit);
  connect(CmbTo->lineEdit(), &QLineEdit::editingFinished, this, &TFEditPayment::CmbToExit);
  connect(BtnDocDate, &QPushButton::clicked, this, &TFEditPayment::BtnDocDateClick);
  connect(BtnCalendar, &QPushButton::clicked, this, &TFEditPayment::BtnCalendarClick);
  connect(BtnFrom, &QPushButton::clicked, this, &TFEditPayment::BtnFromClick);
  connect(BtnTo, &QPushButton::clicked, this, &TFEditPayment::BtnToClick);
  // toggled fires on setChecked from code as well as on a click, so setting these check boxes from
  // code runs their handlers.
  connect(ChkPayed, &QCheckBox::toggled, this, &TFEditPayment::ChkPayedClick);
  connect(CmbCashPay, &QComboBox::activated, this, &TFEditPayment::CmbCashPayChange);
  connect(CmbInsureType, &QComboBox::activated, this, &TFEditPayment::CmbInsureTypeChange);
  // Only RadioInsured is connected. toggled fires on both check and uncheck, so selecting either
  // radio button reaches RadioClick once.
  connect(RadioInsured, &QRadioButton::toggled, this, &TFEditPayment::RadioClick);
  connect(ChkMaxIncome, &QCheckBox::toggled, this, &TFEditPayment::ChkMaxIncomeClick);
  connect(ChkInvalid, &QCheckBox::toggled, this, &TFEditPayment::ChkInvalidClick);
  connect(BtnIncome, &QPushButton::clicked, this, &TFEditPayment::BtnIncomeClick);
  connect(BtnSave, &QPushButton::clicked, this, &TFEditPayment::BtnSaveClick);
  connect(BtnPrint, &QPushButton::clicked, this, &TFEditPayment::BtnPrintClick);
  connect(BtnCertificate, &QPushButton::clicked, this, &TFEditPayment::BtnCertificateClick);
  // The current page is checked by its widget, not its index. TabSheet3Show runs each time the
  // third page becomes current.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl->widget(index) == TabSheet3) TabSheet3Show();
  });
  // Adapts the grid's draw callback to GridDrawCell and drops the cell state.
  Grid->OnDrawCell = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
    GridDrawCell(canvas, column, row, rect);
  };
}
