#pragma once
// Typed reads of the fields of a dialog. Each reads the text of an edit box
// or a combo box, trims it and checks and normalises it by its FieldKind;
// a text of "-" counts as empty. On a bad field the matching field message
// is shown and the field focused, and the result is false: the caller
// stops there.

#include <QString>
#include <cstddef>
#include <string>

#include "core/FieldKinds.h"
#include "core/Records.h"

class QComboBox;
class QWidget;

// The longest texts the date and number reads take.
constexpr std::size_t DateFieldLength = 63;
constexpr std::size_t IntFieldLength = 255;

// The checked text in Windows-1251, empty for an empty optional field or
// no control. A text longer than maxLength is refused as invalid, never
// cut. Decimal kinds with decimals (11..19) take ',' for '.'.
bool ReadTextField(std::string& text, QWidget* control, const QString& label, int kind, bool required,
                   std::size_t maxLength = MaxFieldTextLength);
// A date field: 0, 0, 0 when it is empty and optional.
bool ReadDateField(QWidget* control, int& day, int& month, int& year, const QString& label, bool required);
// A date field that a record can hold: a year beyond 16 bits is refused as
// invalid, since it would be stored as another year.
bool ReadRecordDateField(QWidget* control, RecordDate& date, const QString& label, bool required);
// A whole number in minimum..maximum; no range when minimum >= maximum;
// 0 and true when the field is empty and optional.
bool ReadIntField(QWidget* control, int& value, const QString& label, bool required, int minimum, int maximum);
bool ReadComboIntField(QComboBox* combo, int& value, const QString& label, bool required, int minimum, int maximum);

// The leaving of a date field: a valid date is rewritten as dd.mm.yyyy;
// anything else stays as typed, for the dialog's read to report.
void NormalizeDateControl(QWidget* control);

// An editable combo box for a date (at most 20 characters typed) of the
// given width; its owner decides what leaving it does.
QComboBox* NewDateCombo(const char* name, QWidget* parent, int width);
