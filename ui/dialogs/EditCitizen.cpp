/*
 * Edits one contractor record. The first page holds the personal, identifier, address, ID card,
 * bank and flag fields, and the second page holds read-only grids of the contractor's contracts
 * and payments. The constructor builds both pages, and ShowRecord loads the record, enables the
 * fields that fit the identifier kind and fills the bank, town and municipality lists. Save runs
 * ReadPerson, ReadAddresses and ReadOtherData in that order on a copy, each stopping at the first
 * bad field with a message. The copy is written back only when all three pass. The kind is
 * CmbForeigner's index, which selects a row of Kinds.
 */
#include "ui/dialogs/EditCitizen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "core/Identifiers.h"
#include "core/TableLookups.h"
#include "core/TableStore.h"
#include "core/TextChars.h"
#include "ui/dialogs/CitizenGrids.h"
#include "ui/dialogs/Countries.h"
#include "ui/dialogs/RecordFields.h"
#include "ui/dialogs/ThreeNames.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/PathFields.h"

namespace {

// The identifier kinds as CmbForeigner lists them: how the identifier is
// read and what the messages call it.
struct KindRules {
  // Text shown for the kind in CmbForeigner.
  const char* item;
  int fieldKind;  // -1: no identifier
  // Name of the identifier used in the validation messages.
  const char* label;
  bool foreign;  // has a country and an address abroad
};
// The row order is the identifier kind order: the combo index is saved as IdentifierKind, and
// ShowRecord selects that index back, so each row must sit at its kind's value.
constexpr KindRules Kinds[] = {
    {"ЕГН", FieldKind::Egn, "ЕГН", false},
    {"ЛНЧ/ЛН/№", FieldKind::Digits, "ЛНЧ", true},
    {"ЧФЛ без №", -1, "", true},
    {"ФЛ с ЕИК", FieldKind::Digits, "ЕИК", false},
};

QComboBox* NewList(const char* name, QWidget* parent) { return NewControl<QComboBox>(name, parent); }

// Texts gathered each once whatever its letter case: the first met stands
// for the others.
class KnownTexts {
 public:
  // Empty texts are skipped, and the lowered key decides duplicates. Adding "Sofia" and then
  // "SOFIA" keeps only "Sofia", in the spelling first met.
  void Add(std::string_view text) {
    if (text.empty()) return;
    std::string key(text);
    ToLowerText(key);
    if (seen_.insert(std::move(key)).second) items_.push_back({std::string(text), 0});
  }
  // Into the combo box, in sorted order.
  void AddTo(QComboBox* combo) { AddSortedItems(combo, std::move(items_)); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<ComboItem> items_;
};

// The label goes in column 0, the field in column 1 and an optional extra widget, such as a date
// button, in column 2. A null label leaves column 0 empty.
void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field, QWidget* beside = nullptr) {
  if (label) grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  if (beside) grid->addWidget(beside, row, 2);
}

// Returns the group box and passes back, through grid, the new grid layout installed on it.
QGroupBox* NewGroup(const QString& title, QGridLayout*& grid, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  grid = new QGridLayout(group);
  return group;
}

}  // namespace

// ShowRecord must follow CreateControls, because it fills the controls that CreateControls makes.
TFEditCitizen::TFEditCitizen(QWidget* owner, Citizen& record) : QDialog(owner), record_(record) {
  SetupRecordDialog(this, "FEditCitizen", QStringLiteral(" Изпълнител"));
  CreateControls();
  ShowRecord();
}

void TFEditCitizen::CreateControls() {
  PageControl = NewControl<QTabWidget>("PageControl", this);
  PageControl->addTab(CreatePersonPage(), QStringLiteral(" Физическо лице "));
  PageControl->addTab(CreateDealsPage(), QStringLiteral(" Договори, Плащания "));
  const DialogButtons buttons = NewSaveButtons(this);
  BtnSave = buttons.ok;
  BtnCancel = buttons.cancel;
  auto* window = new QVBoxLayout(this);
  window->addWidget(PageControl);
  window->addLayout(DialogButtonsRow(buttons));
  window->setSizeConstraint(QLayout::SetFixedSize);

  // activated fires only when the user chooses an item, not on setCurrentIndex. For this reason
  // ShowRecord calls CmbForeignerChange itself, and FillBanks calls CmbBankChange.
  connect(CmbForeigner, &QComboBox::activated, this, &TFEditCitizen::CmbForeignerChange);
  // textChanged also fires on setText, so loading the identifier in ShowRecord already recomputes
  // birth date and sex for the EGN kind.
  connect(EditEgn, &QLineEdit::textChanged, this, &TFEditCitizen::EditEgnChange);
  connect(CmbBank, &QComboBox::activated, this, &TFEditCitizen::CmbBankChange);
  connect(BtnSave, &QPushButton::clicked, this, &TFEditCitizen::BtnSaveClick);
}

QWidget* TFEditCitizen::CreatePersonPage() {
  TabSheet1 = NewControl<QWidget>("TabSheet1", this);
  QWidget* page = TabSheet1;
  EditName = NewTextEdit("EditName", 48, page);
  ShowStoredFormOnExit(EditName, [](std::string& name) { return NormalizeThreeNames(name); });
  LblName = NewFieldLabel("LblName", QStringLiteral("Трите имена"), EditName, page);
  CmbForeigner = NewList("CmbForeigner", page);
  for (const KindRules& kind : Kinds) CmbForeigner->addItem(QString::fromUtf8(kind.item));
  EditEgn = NewFieldEdit("EditEgn", 10, page);
  ShowStoredFormOnExit(EditEgn, FieldKind::Digits);
  EditBirthDate = NewControl<QLineEdit>("EditBirthDate", page);
  SetupDateEdit(EditBirthDate);
  BtnBirthDate = NewDateButton("BtnBirthDate", EditBirthDate, page);
  LblBirthDate = NewFieldLabel("LblBirthDate", QStringLiteral("Роден(а) на"), EditBirthDate, page);
  CmbSex = NewList("CmbSex", page);
  CmbSex->addItems({QStringLiteral("-"), QStringLiteral("Жена"), QStringLiteral("Мъж")});
  LblSex = NewFieldLabel("LblSex", QStringLiteral("Пол"), CmbSex, page);
  EditPhone = NewTextEdit("EditPhone", 24, page);
  LblPhone = NewFieldLabel("LblPhone", QStringLiteral("Телефон"), EditPhone, page);
  EditMail = NewTextEdit("EditMail", 32, page);
  LblMail = NewFieldLabel("LblMail", QStringLiteral("Е-mail"), EditMail, page);
  EditNotes = NewTextEdit("EditNotes", 48, page);
  LblNotes = NewFieldLabel("LblNotes", QStringLiteral("Бележки"), EditNotes, page);

  QGridLayout* person = new QGridLayout;
  AddRow(person, 0, LblName, EditName);
  // The kind combo has no label. It takes the field column, and the identifier edit sits beside it
  // in column 2.
  AddRow(person, 1, nullptr, CmbForeigner);
  person->addWidget(EditEgn, 1, 2);
  AddRow(person, 2, LblBirthDate, EditBirthDate, BtnBirthDate);
  AddRow(person, 3, LblSex, CmbSex);
  AddRow(person, 4, LblPhone, EditPhone);
  AddRow(person, 5, LblMail, EditMail);
  AddRow(person, 6, LblNotes, EditNotes);
  person->setColumnMinimumWidth(1, 260);

  QGridLayout* home = nullptr;
  QGroupBox* homeBox = NewGroup(QStringLiteral("Адрес в България"), home, page);
  EditPostCode = NewFieldEdit("EditPostCode", 4, homeBox);
  ShowStoredFormOnExit(EditPostCode, FieldKind::Digits);
  LblPostCode = NewFieldLabel("LblPostCode", QStringLiteral("Пощенски код"), EditPostCode, homeBox);
  CmbRegion = NewTextCombo("CmbRegion", 16, homeBox);
  AddRegionItems(CmbRegion);
  LblRegion = NewFieldLabel("LblRegion", QStringLiteral("Област"), CmbRegion, homeBox);
  CmbTown = NewTextCombo("CmbTown", 25, homeBox);
  LblTown = NewFieldLabel("LblTown", QStringLiteral("Селище"), CmbTown, homeBox);
  CmbCounty = NewTextCombo("CmbCounty", 15, homeBox);
  LblCounty = NewFieldLabel("LblCounty", QStringLiteral("Община"), CmbCounty, homeBox);
  EditAddress = NewTextEdit("EditAddress", 50, homeBox);
  LblAddress = NewFieldLabel("LblAddress", QStringLiteral("Адрес"), EditAddress, homeBox);
  AddRow(home, 0, LblPostCode, EditPostCode);
  AddRow(home, 1, LblRegion, CmbRegion);
  AddRow(home, 2, LblTown, CmbTown);
  AddRow(home, 3, LblCounty, CmbCounty);
  AddRow(home, 4, LblAddress, EditAddress);

  QGridLayout* abroad = nullptr;
  QGroupBox* abroadBox = NewGroup(QStringLiteral("Адрес в чужбина"), abroad, page);
  CmbCountry = NewTextCombo("CmbCountry", 24, abroadBox);
  for (int i = 0; CountryItems[i] != nullptr; ++i) CmbCountry->addItem(QString::fromUtf8(CountryItems[i]));
  LblCountry = NewFieldLabel("LblCountry", QStringLiteral("Държава"), CmbCountry, abroadBox);
  EditAddress2 = NewTextEdit("EditAddress2", 50, abroadBox);
  LblAddress2 = NewFieldLabel("LblAddress2", QStringLiteral("Адрес"), EditAddress2, abroadBox);
  AddRow(abroad, 0, LblCountry, CmbCountry);
  AddRow(abroad, 1, LblAddress2, EditAddress2);

  QGridLayout* card = nullptr;
  QGroupBox* cardBox = NewGroup(QStringLiteral("Лична карта"), card, page);
  EditIDNumber = NewFieldEdit("EditIDNumber", 9, cardBox);
  ShowStoredFormOnExit(EditIDNumber, FieldKind::Digits);
  LblIDNumber = NewFieldLabel("LblIDNumber", QStringLiteral("Номер"), EditIDNumber, cardBox);
  EditIDDate = NewControl<QLineEdit>("EditIDDate", cardBox);
  SetupDateEdit(EditIDDate);
  BtnIDDate = NewDateButton("BtnIDDate", EditIDDate, cardBox);
  LblIDDate = NewFieldLabel("LblIDDate", QStringLiteral("Дата"), EditIDDate, cardBox);
  EditIDRelease = NewTextEdit("EditIDRelease", 24, cardBox);
  LblIDRelease = NewFieldLabel("LblIDRelease", QStringLiteral("Издадена от"), EditIDRelease, cardBox);
  AddRow(card, 0, LblIDNumber, EditIDNumber);
  AddRow(card, 1, LblIDDate, EditIDDate, BtnIDDate);
  AddRow(card, 2, LblIDRelease, EditIDRelease);

  CmbBank = NewList("CmbBank", page);
  LblBank = NewFieldLabel("LblBank", QStringLiteral("Банка"), CmbBank, page);
  LblBIC = NewControl<QLabel>("LblBIC", page);
  EditIBAN = NewFieldEdit("EditIBAN", 22, page);
  ShowStoredFormOnExit(EditIBAN, FieldKind::Iban);
  LblIBAN = NewFieldLabel("LblIBAN", QStringLiteral("IBAN"), EditIBAN, page);
  ChkPensioner = NewControl<QCheckBox>("ChkPensioner", QStringLiteral(" Пенсионер"), page);
  ChkInvalid = NewControl<QCheckBox>("ChkInvalid", QStringLiteral(" Лице с намалена работоспособност"), page);
  auto* bank = new QGridLayout;
  AddRow(bank, 0, LblBank, CmbBank);
  // The chosen bank's BIC is shown read-only in column 3 and updated by CmbBankChange.
  bank->addWidget(new QLabel(QStringLiteral("BIC"), page), 0, 2);
  bank->addWidget(LblBIC, 0, 3);
  AddRow(bank, 1, LblIBAN, EditIBAN);
  bank->setColumnMinimumWidth(1, 260);

  auto* left = new QVBoxLayout;
  left->addLayout(person);
  left->addWidget(cardBox);
  left->addLayout(bank);
  left->addWidget(ChkPensioner);
  left->addWidget(ChkInvalid);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(homeBox);
  right->addWidget(abroadBox);
  right->addStretch();
  auto* columns = new QHBoxLayout(page);
  columns->addLayout(left);
  columns->addLayout(right);
  return page;
}

QWidget* TFEditCitizen::CreateDealsPage() {
  TabSheet2 = NewControl<QWidget>("TabSheet2", this);
  ContractsGrid = NewControl<StringGrid>("ContractsGrid", TabSheet2);
  PaymentsGrid = NewControl<StringGrid>("PaymentsGrid", TabSheet2);
  LblContracts = NewFieldLabel("LblContracts", QStringLiteral("Договори"), ContractsGrid, TabSheet2);
  LblPayments = NewFieldLabel("LblPayments", QStringLiteral("Плащания"), PaymentsGrid, TabSheet2);
  auto* page = new QVBoxLayout(TabSheet2);
  for (StringGrid* grid : {ContractsGrid, PaymentsGrid}) {
    SetupCitizenGrid(*grid);
    // Each handler captures its own grid pointer, so both grids share this code but draw and
    // select independently; the cell state is ignored.
    grid->OnDrawCell = [grid](QPainter& canvas, int column, int row, const QRect& rect, CellState) {
      DrawCitizenGridCell(*grid, canvas, column, row, rect);
    };
    // Selection is always allowed, and SelectCitizenGridRow then moves the current row only when
    // the target is a data row.
    grid->OnSelectCell = [grid](int, int row, bool& canSelect) {
      canSelect = true;
      SelectCitizenGridRow(*grid, row);
    };
    grid->OnMouseDown = [grid](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint& point) {
      int column = 0, row = 0;
      // A click outside any cell leaves the current row unchanged.
      if (grid->MouseToCell(point, column, row)) SelectCitizenGridRow(*grid, row);
    };
    // Both focus changes repaint the grid, because the current row's colours depend on focus.
    grid->OnEnter = [grid] { grid->viewport()->update(); };
    grid->OnExit = [grid] { grid->viewport()->update(); };
  }
  page->addWidget(LblContracts);
  // Both grids get stretch 1, so they share the spare height equally.
  page->addWidget(ContractsGrid, 1);
  page->addWidget(LblPayments);
  page->addWidget(PaymentsGrid, 1);
  return TabSheet2;
}

void TFEditCitizen::ShowRecord() {
  const Citizen& record = record_;
  EditName->setText(ToQString(FieldText(record.Name)));
  EditEgn->setText(ToQString(FieldText(record.PersonalNumber)));
  // For kinds from IdentifierLnch to IdentifierEik, the combo is set to the stored kind and birth
  // date and sex come from the record. Any other kind leaves the combo at its first item.
  if (record.IdentifierKind >= IdentifierLnch && record.IdentifierKind <= IdentifierEik) {
    CmbForeigner->setCurrentIndex(record.IdentifierKind);
    EditBirthDate->setText(RecordDateText(record.BirthDate));
    // A stored sex value beyond the combo's items falls back to the "-" item at index 0.
    CmbSex->setCurrentIndex(record.Sex < CmbSex->count() ? record.Sex : 0);
  }
  // Enables the fields that fit the kind and runs EditEgnChange, which for the EGN kind derives
  // birth date and sex from the number.
  CmbForeignerChange();
  // The lists are filled before the record's texts are set, because adding items to an empty combo
  // makes its first item current and could replace a text set earlier.
  FillKnownPlaces();
  EditPostCode->setText(ToQString(FieldText(record.PostCode)));
  CmbRegion->setCurrentText(ToQString(FieldText(record.Region)));
  CmbTown->setCurrentText(ToQString(FieldText(record.Town)));
  CmbCounty->setCurrentText(ToQString(FieldText(record.Municipality)));
  EditAddress->setText(ToQString(FieldText(record.Address)));
  std::string country(FieldText(record.Country));
  CmbCountry->setCurrentText(ToQString(country));
  ToUpperText(country);
  // When the stored text has two or more characters, the item beginning with its upper-cased first
  // two is selected instead. A stored "de" selects the "DE  ..." item, and no match gives index
  // -1, leaving no item selected.
  if (country.size() >= 2) CmbCountry->setCurrentIndex(FindCountryItem(country.substr(0, 2)));
  EditAddress2->setText(ToQString(FieldText(record.AddressAbroad)));
  EditIDNumber->setText(ToQString(FieldText(record.IdCardNumber)));
  EditIDDate->setText(RecordDateText(record.IdCardDate));
  EditIDRelease->setText(ToQString(FieldText(record.IdCardIssuer)));
  // FillBanks also refreshes the BIC label for the selected bank.
  FillBanks();
  EditIBAN->setText(ToQString(FieldText(record.Iban)));
  EditPhone->setText(ToQString(FieldText(record.Phone)));
  EditMail->setText(ToQString(FieldText(record.Email)));
  EditNotes->setText(ToQString(FieldText(record.Notes)));
  ChkPensioner->setChecked(record.Pensioner != 0);
  ChkInvalid->setChecked(record.ReducedCapacity != 0);
  // The second page is filled from the loaded contract and payment tables for this record's Id.
  FillCitizenContractsGrid(*ContractsGrid, record.Id);
  FillCitizenPaymentsGrid(*PaymentsGrid, record.Id);
}

// The banks that are not deleted, and the contractor's own in any case,
// also when the table has no such bank (one taken from the sibling product).
void TFEditCitizen::FillBanks() {
  // The "-" item carries data 0, which Save stores as BankId 0.
  CmbBank->addItem(QStringLiteral("-"), 0);
  // Deleted banks are hidden unless the record points at them, so an existing link stays
  // selectable.
  AddSortedItems(CmbBank, NamedItems(BanksData, BanksCount, [&](const Bank& bank) {
                   return !bank.Deleted || bank.Id == record_.BankId;
                 }));
  SelectBankItem(CmbBank, record_.BankId);
  CmbBankChange();
}

// The towns and municipalities of every loaded contractor.
void TFEditCitizen::FillKnownPlaces() {
  // Towns and municipalities are collected separately, each without case-insensitive duplicates,
  // and added to the combos sorted.
  KnownTexts towns, counties;
  for (int32_t i = 0; i < CitizensCount; ++i) {
    towns.Add(FieldText(CitizensData[i].Town));
    counties.Add(FieldText(CitizensData[i].Municipality));
  }
  towns.AddTo(CmbTown);
  counties.AddTo(CmbCounty);
}

// Each time the dialog is shown, it opens on the first page with the name focused.
void TFEditCitizen::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PageControl->setCurrentIndex(0);
  EditName->setFocus();
}

// A combo with no current item (-1) counts as kind 0, so Kinds is never indexed with -1.
int TFEditCitizen::Kind() const { return std::max(CmbForeigner->currentIndex(), 0); }

void TFEditCitizen::CmbForeignerChange() {
  // Birth date and sex are typed only for kinds other than EGN; for the EGN kind they follow the
  // number.
  const bool typed = Kind() != IdentifierEgn;
  for (QWidget* control : std::initializer_list<QWidget*>{LblBirthDate, EditBirthDate, BtnBirthDate, LblSex, CmbSex})
    control->setEnabled(typed);
  // Only a foreign person's country and address abroad are stored.
  const bool foreign = Kinds[Kind()].foreign;
  for (QWidget* control : std::initializer_list<QWidget*>{LblCountry, CmbCountry, LblAddress2, EditAddress2})
    control->setEnabled(foreign);
  // EditEgnChange returns at once for other kinds, so switching away from EGN keeps the derived
  // values as editable text.
  EditEgnChange();
}

void TFEditCitizen::EditEgnChange() {
  if (Kind() != IdentifierEgn) return;
  std::string egn = ToCp1251(EditEgn->text());
  TrimText(egn);
  // The text is trimmed and cut to 10 characters. Only a valid EGN whose birth date decodes fills
  // the date and sex; anything else, such as a number still being typed, clears them.
  egn = egn.substr(0, 10);
  int day = 0, month = 0, year = 0;
  if (!egn.empty() && CheckFieldText(egn, FieldKind::Egn) && BirthDateFromEgn(egn, day, month, year)) {
    EditBirthDate->setText(RecordDateText({uint8_t(day), uint8_t(month), uint16_t(year)}));
    CmbSex->setCurrentIndex(SexFromEgn(egn));
  } else {
    EditBirthDate->clear();
    CmbSex->setCurrentIndex(0);
  }
}

void TFEditCitizen::CmbBankChange() {
  // The bank's id is the item's data, and the "-" item gives 0.
  LblBIC->setText(ToQString(GetBankBic(uint32_t(CmbBank->currentData().toInt()))));
}

void TFEditCitizen::BtnSaveClick() {
  // All reads go to a copy, so a failed save leaves the record unchanged.
  Citizen work = record_;
  // The reads run in dialog order and stop at the first failing field, whose message is then
  // shown.
  if (!ReadPerson(work) || !ReadAddresses(work) || !ReadOtherData(work)) return;
  record_ = work;
  accept();
}

bool TFEditCitizen::ReadPerson(Citizen& work) {
  std::string name;
  // The name is required and at most 48 characters long; NormalizeThreeNames must then accept it.
  if (!ReadField(name, EditName, QStringLiteral("Трите имена"), FieldKind::Text, true, 48)) return false;
  if (!NormalizeThreeNames(name)) {
    ShowFieldInvalid(EditName, QStringLiteral("Трите имена"));
    return false;
  }
  // The edit shows the normalized name that will be stored.
  ShowStoredText(EditName, name);
  StoreFieldText(work.Name, name);
  if (!ReadIdentifier(work)) return false;
  // For the EGN kind, birth date and sex are recomputed from the stored number, not read from the
  // disabled fields. ReadIdentifier has already checked that number as an EGN.
  if (Kind() == IdentifierEgn) {
    int day = 0, month = 0, year = 0;
    BirthDateFromEgn(FieldText(work.PersonalNumber), day, month, year);
    work.BirthDate = {uint8_t(day), uint8_t(month), uint16_t(year)};
    work.Sex = uint8_t(SexFromEgn(FieldText(work.PersonalNumber)));
    return true;
  }
  if (!ReadDate(work.BirthDate, EditBirthDate, QStringLiteral("Роден(а) на"), true)) return false;
  // With no current item, the sex counts as 0, the "-" choice.
  work.Sex = uint8_t(std::max(CmbSex->currentIndex(), 0));
  return true;
}

// The identifier as its kind reads it, unique among all contractors: the
// table keeps no two contractors with one number, whatever their kinds.
bool TFEditCitizen::ReadIdentifier(Citizen& work) {
  const KindRules& kind = Kinds[Kind()];
  work.IdentifierKind = uint8_t(Kind());
  std::string number;
  // The kind whose fieldKind is -1 reads nothing, so its number is stored empty.
  if (kind.fieldKind >= 0 &&
      !ReadField(number, EditEgn, QString::fromUtf8(kind.label), kind.fieldKind, true, sizeof work.PersonalNumber - 1))
    return false;
  StoreFieldText(work.PersonalNumber, number);
  // Empty numbers are never compared, so any number of contractors may lack one.
  if (!number.empty() && AnyOtherRecord(CitizensData, CitizensCount, work.Id, [&](const Citizen& other) {
        return FieldText(other.PersonalNumber) == number;
      })) {
    ShowFieldMessage(EditEgn, QStringLiteral("Вече има изпълнител с такова ЕГН/ЛНЧ/ЕИК."));
    return false;
  }
  return true;
}

bool TFEditCitizen::ReadAddresses(Citizen& work) {
  return ReadInto(work.PostCode, EditPostCode, QStringLiteral("Пощенски код"), FieldKind::Digits, false) &&
         ReadInto(work.Region, CmbRegion, QStringLiteral("Област"), FieldKind::Text, false) &&
         ReadInto(work.Town, CmbTown, QStringLiteral("Селище"), FieldKind::Text, false) &&
         ReadInto(work.Municipality, CmbCounty, QStringLiteral("Община"), FieldKind::Text, false) &&
         ReadInto(work.Address, EditAddress, QStringLiteral("Адрес"), FieldKind::Text, false) && ReadCountry(work);
}

// A foreign person's country, stored as its two-letter code, and address
// abroad; nobody else has them.
bool TFEditCitizen::ReadCountry(Citizen& work) {
  // Both fields are cleared first, so kinds that are not foreign save them empty even when text
  // was typed.
  StoreFieldText(work.Country, "");
  StoreFieldText(work.AddressAbroad, "");
  if (!Kinds[Kind()].foreign) return true;
  std::string country;
  if (!ReadField(country, CmbCountry, QStringLiteral("Държава"), FieldKind::Text, true, 24)) return false;
  ToUpperText(country);
  // Only the first two upper-cased characters count, so "de" and "DE  ..." both give "DE".
  const std::string code = country.substr(0, 2);
  // A text shorter than two characters can never match an item.
  const int item = code.size() == 2 ? FindCountryItem(code) : -1;
  if (item < 0) {
    ShowFieldMessage(CmbCountry, QStringLiteral("Невалиден код на държава."));
    return false;
  }
  // The combo shows the matched item, but only the two-letter code is stored.
  CmbCountry->setCurrentIndex(item);
  StoreFieldText(work.Country, code);
  return ReadInto(work.AddressAbroad, EditAddress2, QStringLiteral("Адрес"), FieldKind::Text, false);
}

bool TFEditCitizen::ReadOtherData(Citizen& work) {
  if (!ReadInto(work.IdCardNumber, EditIDNumber, QStringLiteral("Номер"), FieldKind::Digits, false) ||
      !ReadDate(work.IdCardDate, EditIDDate, QStringLiteral("Дата"), false) ||
      !ReadInto(work.IdCardIssuer, EditIDRelease, QStringLiteral("Издадена от"), FieldKind::Text, false))
    return false;
  // BankId is set before the later fields are read, but it reaches the record only when every read
  // passes.
  work.BankId = uint32_t(CmbBank->currentData().toInt());
  if (!ReadInto(work.Iban, EditIBAN, QStringLiteral("IBAN"), FieldKind::Iban, false) ||
      !ReadInto(work.Phone, EditPhone, QStringLiteral("Телефон"), FieldKind::Text, false) ||
      !ReadInto(work.Email, EditMail, QStringLiteral("Е-mail"), FieldKind::Text, false) ||
      !ReadInto(work.Notes, EditNotes, QStringLiteral("Бележки"), FieldKind::Text, false))
    return false;
  // Both flags are stored as 1 or 0.
  work.Pensioner = ChkPensioner->isChecked() ? 1 : 0;
  work.ReducedCapacity = ChkInvalid->isChecked() ? 1 : 0;
  return true;
}

// Runs the dialog modally on the given record. Only a successful Save changes the record.
bool EditCitizen(QWidget* owner, Citizen* record) {
  if (record == nullptr) return false;
  TFEditCitizen window(owner, *record);
  return RunModal(window) == QDialog::Accepted;
}
