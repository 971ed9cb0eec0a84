#pragma once
// What the register edit dialogs (contractor, assignor, official, bank)
// share: their look, their date buttons, the reads of their
// fields into record fields, and the uniqueness checks against a table.
//
// A dialog never changes silently what the user typed. Free texts cannot
// hold what a table line cannot: a ';' typed becomes ',', a control
// character a blank and a character without a Windows-1251 code '?', as
// they are typed. Fields whose kind rewrites the text (names, numbers,
// IBANs) show their stored form as soon as they are left, and every read
// puts the stored form back into its control.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FieldKinds.h"
#include "core/Records.h"
#include "core/TableStore.h"
#include "ui/widgets/LabelLooks.h"
#include "ui/widgets/PathFields.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Object name, caption and the dialogs' colour.
void SetupRecordDialog(QDialog* dialog, const char* name, const QString& caption);

// The "..." button beside a date edit that opens the date picker on it.
QPushButton* NewDateButton(const char* name, QLineEdit* edit, QWidget* parent);
// An edit box of at most maxLength characters.
QLineEdit* NewFieldEdit(const char* name, int maxLength, QWidget* parent);
// An edit box of free text: it keeps only what a table line can hold.
QLineEdit* NewTextEdit(const char* name, int maxLength, QWidget* parent);
// An editable combo box of free text, likewise.
QComboBox* NewTextCombo(const char* name, int maxLength, QWidget* parent);
// A date edit: its text is normalised when it is left.
void SetupDateEdit(QLineEdit* edit);

// Free text as a table line stores it (see above): the typed text's
// characters become what will be stored, as they are typed. For a
// QLineEdit or an editable QComboBox.
void KeepStorableText(QWidget* control);
// The stored form of a free text (Windows-1251): bytes 1..31 as blanks,
// ';' as ','.
void MakeStorableText(std::string& text);

// Runs `normalize` on the field's text when the field is left; a text it
// accepts is shown as it rewrote it.
void ShowStoredFormOnExit(QLineEdit* edit, std::function<bool(std::string&)> normalize);
// The same with the rewriting of a field kind.
void ShowStoredFormOnExit(QLineEdit* edit, int kind);

// ReadTextField of the kind, at most `width` characters; a free text
// (kind 0) in its stored form. The control then shows the stored form.
bool ReadField(std::string& text, QWidget* control, const QString& label, int kind, bool required,
               std::size_t width);
// ReadField into a record's text field, as wide as the field.
template <std::size_t N>
bool ReadInto(char (&field)[N], QWidget* control, const QString& label, int kind, bool required) {
  std::string text;
  if (!ReadField(text, control, label, kind, required, N - 1)) return false;
  StoreFieldText(field, text);
  return true;
}
// A required free text with single blanks inside (CollapseSpaces), at most
// `width` characters; the edit then shows the stored form.
bool ReadCollapsedField(std::string& text, QLineEdit* edit, const QString& label, std::size_t width);
// An edit of such a text: storable as typed, single blanks once left.
void KeepCollapsedText(QLineEdit* edit);
// Puts the text into the control when it shows something else.
void ShowStoredText(QWidget* control, const std::string& text);
// A date field into a record date (all zero when empty and optional).
bool ReadDate(RecordDate& date, QWidget* control, const QString& label, bool required);
// The record date as dd.mm.yyyy; empty when it is not a valid date.
QString RecordDateText(const RecordDate& date);

// The 28 regions of the country, as the region combos offer them.
void AddRegionItems(QComboBox* combo);
// Adds an item with an id among the items in Windows-1251 byte order (a
// sorted combo box) after the first `keepFirst` items, behind those with
// the same text. The items from `keepFirst` on are in that order already,
// so the place is found by halving: a few texts converted, not all.
void AddSortedItem(QComboBox* combo, const std::string& text, int id, int keepFirst = 1);
// One item of a combo box: its Windows-1251 text and its id.
struct ComboItem {
  std::string text;
  int id = 0;
};
// Adds the items behind the combo's present ones in Windows-1251 byte order,
// equal texts in the order given: what AddSortedItem for each in turn gives
// in a list that holds only the items to keep first, in O(n log n) with
// each text converted once.
void AddSortedItems(QComboBox* combo, std::vector<ComboItem> items);
// The Name and Id of every record that `listed` takes, as combo items.
template <class Record, class Predicate>
std::vector<ComboItem> NamedItems(const Record* records, int32_t count, Predicate listed) {
  std::vector<ComboItem> items;
  for (int32_t i = 0; i < count; ++i)
    if (listed(records[i])) items.push_back({std::string(FieldText(records[i].Name)), int(records[i].Id)});
  return items;
}
// Selects the item with the id; none when no item has it.
void SelectItemById(QComboBox* combo, uint32_t id);
// Selects the bank's item; a bank that the combo does not list gets an item
// of its own (its name as GetBankName knows it, else its id), so that an OK
// that did not touch the combo keeps the bank.
void SelectBankItem(QComboBox* combo, uint32_t bankId);

// True when a record of the published table other than the one with `id`
// matches, deleted records included.
template <class Record, class Predicate>
bool AnyOtherRecord(const Record* records, int32_t count, uint32_t id, Predicate matches) {
  for (int32_t i = 0; i < count; ++i)
    if (records[i].Id != id && matches(records[i])) return true;
  return false;
}
