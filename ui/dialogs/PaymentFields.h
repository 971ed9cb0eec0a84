#pragma once
// The reading of the bill dialog's fields: the dates it shows and takes,
// and the parsing of a field's text into what the bill would store. The
// checked read and the quiet read of the computed-sums page share these, so
// the page computes exactly what "Запиши" would store.

#include <QString>

#include "core/Records.h"

class QWidget;

bool IsValidRecordDate(const RecordDate& date);
// dd.mm.yyyy; empty for a date that is not valid.
QString DateText(const RecordDate& date);
RecordDate TodayDate();

// How a field's text reads.
enum class FieldState { Empty, Bad, Good };

// A date of the years 2000..2100 in the control (an edit or a combo box).
FieldState ReadBillDateText(const QWidget* control, RecordDate& date);
// True with the date when ReadBillDateText finds a good one.
bool ParseBillYearDate(const QWidget* control, RecordDate& date);
// The same, only for a date whose year the text writes out
// (WritesOutDateYear), not one that the field would complete.
bool ParseWrittenOutDate(const QWidget* control, RecordDate& date);
// An amount of up to two decimals, ',' taken for '.'; never negative.
FieldState ReadMoneyText(const QWidget* control, double& value);
// A percentage of up to three decimals, the same way.
FieldState ReadPercentText(const QWidget* control, double& value);
// A bill number: digits only, at most `maxLength` of them.
FieldState ReadDigitsText(const QWidget* control, std::string& text, std::size_t maxLength);
// A free text: trimmed; ';' becomes ',' and control bytes blanks, as the
// table file stores them.
std::string ReadFreeText(const QWidget* control);
