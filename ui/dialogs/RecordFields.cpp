/*
 * Builds and reads the fields of the register edit dialogs so that a control shows what its table
 * will store. Free-text edits get a StorableTextValidator that rewrites each keystroke or paste
 * through MakeStorableText. Fields of a rewriting kind are normalised when left, through
 * ShowStoredFormOnExit. Each read puts the stored form back with ShowStoredText, which only
 * touches a control whose text differs. The combo helpers fill region, sorted and bank lists and
 * select items by the id kept as item data.
 */
#include "ui/dialogs/RecordFields.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

#include "core/Dates.h"
#include "core/TableLookups.h"
#include "core/TextChars.h"
#include "ui/kit/ControlProps.h"
#include "ui/kit/NamedControl.h"
#include "ui/kit/UiText.h"
#include "ui/widgets/EditableCombo.h"
#include "ui/widgets/FieldMessages.h"
#include "ui/widgets/FieldReads.h"
#include "ui/widgets/SharedColors.h"
#include "ui/widgets/UltimateCalendar.h"

namespace {

// Rewrites what is typed or pasted into its stored form at once, so the
// field always shows what the table will hold.
class StorableTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Always Acceptable: the text is rewritten instead of refused. It goes through Windows-1251 and
  // MakeStorableText and back, and the cursor is kept within the rewritten text.
  State validate(QString& input, int& position) const override {
    std::string text = ToCp1251(input);
    MakeStorableText(text);
    input = ToQString(text);
    position = std::min(position, int(input.size()));
    return Acceptable;
  }
};

const char* const RegionNames[] = {
    "Благоевград", "Бургас",  "Варна",        "Велико Търново", "Видин",          "Враца",        "Габрово",
    "Добрич",      "Кърджали", "Кюстендил",   "Ловеч",          "Монтана",        "Пазарджик",    "Перник",
    "Плевен",      "Пловдив", "Разград",      "Русе",           "Силистра",       "Сливен",       "Смолян",
    "София - град", "София - регион", "Стара Загора", "Търговище", "Хасково", "Шумен", "Ямбол",
};

}  // namespace

void SetupRecordDialog(QDialog* dialog, const char* name, const QString& caption) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(caption);
  SetControlColor(dialog, ColorFromTColor(DialogColor));
}

QPushButton* NewDateButton(const char* name, QLineEdit* edit, QWidget* parent) {
  auto* button = NewControl<QPushButton>(name, QStringLiteral("..."), parent);
  button->setFixedWidth(24);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QPushButton::clicked, edit, [edit] { PickDate(edit->window(), edit); });
  return button;
}

QLineEdit* NewFieldEdit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = NewControl<QLineEdit>(name, parent);
  edit->setMaxLength(maxLength);
  return edit;
}

QLineEdit* NewTextEdit(const char* name, int maxLength, QWidget* parent) {
  QLineEdit* edit = NewFieldEdit(name, maxLength, parent);
  KeepStorableText(edit);
  return edit;
}

QComboBox* NewTextCombo(const char* name, int maxLength, QWidget* parent) {
  QComboBox* combo = NewEditableCombo(name, parent);
  combo->lineEdit()->setMaxLength(maxLength);
  KeepStorableText(combo);
  return combo;
}

void SetupDateEdit(QLineEdit* edit) {
  edit->setMaxLength(10);
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { NormalizeDateControl(edit); });
}

void KeepStorableText(QWidget* control) {
  // A non-editable combo has no line edit, so it gets no validator, like any control that is
  // neither kind.
  if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setValidator(new StorableTextValidator(edit));
}

void MakeStorableText(std::string& text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The unsigned cast keeps bytes from 128 up, where Windows-1251 has its Cyrillic letters, out
    // of the range; byte 0 is not rewritten.
    if (code >= 1 && code <= 31) c = ' ';
    else if (c == ';') c = ',';
  }
}

void ShowStoredFormOnExit(QLineEdit* edit, std::function<bool(std::string&)> normalize) {
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, normalize] {
    std::string text = ToCp1251(edit->text());
    if (normalize(text)) ShowStoredText(edit, text);
  });
}

void ShowStoredFormOnExit(QLineEdit* edit, int kind) {
  ShowStoredFormOnExit(edit, [kind](std::string& text) {
    TrimText(text);
    // The text is shown rewritten only when CheckFieldText accepts it; a rejected text stays in
    // the edit as typed.
    return CheckFieldText(text, kind) != 0;
  });
}

bool ReadField(std::string& text, QWidget* control, const QString& label, int kind, bool required,
               std::size_t width) {
  if (!ReadTextField(text, control, label, kind, required, width)) return false;
  // Only free text is made storable here; other kinds stay as ReadTextField returned them, and an
  // empty result leaves the control unchanged.
  if (kind == FieldKind::Text) MakeStorableText(text);
  if (!text.empty()) ShowStoredText(control, text);
  return true;
}

namespace {

// Always true, so ShowStoredFormOnExit shows every text it rewrote: for example "a;  b" becomes
// "a, b" when the edit is left.
bool CollapsedText(std::string& text) {
  MakeStorableText(text);
  CollapseSpaces(text);
  return true;
}

}  // namespace

bool ReadCollapsedField(std::string& text, QLineEdit* edit, const QString& label, std::size_t width) {
  if (!ReadField(text, edit, label, FieldKind::Text, true, width)) return false;
  CollapsedText(text);
  ShowStoredText(edit, text);
  return true;
}

void KeepCollapsedText(QLineEdit* edit) {
  KeepStorableText(edit);
  ShowStoredFormOnExit(edit, CollapsedText);
}

void ShowStoredText(QWidget* control, const std::string& text) {
  const QString stored = ToQString(text);
  if (ControlText(control) != stored) SetControlText(control, stored);
}

bool ReadDate(RecordDate& date, QWidget* control, const QString& label, bool required) {
  int day = 0, month = 0, year = 0;
  if (!ReadDateField(control, day, month, year, label, required)) return false;
  date = {uint8_t(day), uint8_t(month), uint16_t(year)};
  // Only a valid date is written back as dd.mm.yyyy, so the zeros of an empty optional date leave
  // the control as it is.
  if (IsValidDate(day, month, year)) ShowStoredText(control, FormatDate(day, month, year));
  return true;
}

QString RecordDateText(const RecordDate& date) {
  if (!IsValidDate(date.Day, date.Month, date.Year)) return QString();
  return ToQString(FormatDate(date.Day, date.Month, date.Year));
}

void AddRegionItems(QComboBox* combo) {
  for (const char* region : RegionNames) combo->addItem(QString::fromUtf8(region));
}

void AddSortedItem(QComboBox* combo, const std::string& text, int id, int keepFirst) {
  // A binary search for the first item, from keepFirst on, whose text is greater than `text`, so
  // equal texts go behind. For items [*, A, C, C], keepFirst 1 and text C: low 1, high 4; middle 2
  // (C <= C) gives low 3; middle 3 gives low 4. The item is inserted at 4, after both Cs. A
  // keepFirst beyond the count is clipped to it.
  int low = std::min(keepFirst, combo->count()), high = combo->count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (ToCp1251(combo->itemText(middle)) <= text) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  combo->insertItem(low, ToQString(text), id);
}

void AddSortedItems(QComboBox* combo, std::vector<ComboItem> items) {
  // stable_sort keeps items with equal texts in the order given, as repeated AddSortedItem calls
  // would.
  std::stable_sort(items.begin(), items.end(), [](const ComboItem& a, const ComboItem& b) { return a.text < b.text; });
  for (const ComboItem& item : items) combo->addItem(ToQString(item.text), item.id);
}

// findData gives -1 when no item has the id, and index -1 clears the selection.
void SelectItemById(QComboBox* combo, uint32_t id) { combo->setCurrentIndex(combo->findData(int(id))); }

void SelectBankItem(QComboBox* combo, uint32_t bankId) {
  if (combo->findData(int(bankId)) < 0) {
    const std::string name = GetBankName(bankId);
    // The item is appended, not sorted in, so that the bank stays selectable even when the list
    // never held it.
    combo->addItem(name.empty() ? QStringLiteral("Банка с код %1").arg(bankId) : ToQString(name), int(bankId));
  }
  SelectItemById(combo, bankId);
}
