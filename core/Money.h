#pragma once
// Amounts are doubles in leva (BGN) or euro (EUR); percentages are doubles
// (10 means 10 %). Dates from 01.01.2026 on are in euro. An amount below
// 0.01 and a percentage below 0.001 count as none and are written empty.

#include <string>

// 1 euro = 1.95583 leva. Only BgnToEur and EurToBgn round; where an amount
// is converted without rounding, multiply by these directly.
constexpr double BgnPerEur = 1.95583;
constexpr double EurPerBgn = 0.5112918811962185;

bool IsEuroDate(int day, int month, int year);
// True from January 2026 on; month 0 of 2026 (no month) is not.
bool IsEuroMonth(int month, int year);
bool IsEuroYear(int year);

// Converted and rounded to cents.
double BgnToEur(double amount);
double EurToBgn(double amount);
// Half up on the value's eight-decimal text, so that a value printed as
// 2.67500000 gives 2.68 although the double lies just below 2.675.
// A negative value rounds its magnitude and keeps its sign.
double RoundToCents(double value);
// amount x rate %, rounded to cents; 0 when that is below 0.01.
double Percent(double amount, double rate);

// Two decimals as printf's "%.2f" rounds them, or "" below 0.01.
std::string FormatMoney(double value);
// Three decimals as printf's "%.3f" rounds them, or "" below 0.001.
std::string FormatPercent(double value);
// FormatMoney's and FormatPercent's texts appended to `out`.
void AppendMoney(std::string& out, double value);
void AppendPercent(std::string& out, double value);
// The same texts written at `out`, which has room for MaxNumberTextLength
// characters (FieldKinds.h); the end of the text.
char* WriteMoney(char* out, double value);
char* WritePercent(char* out, double value);

// The table files separate fields by ';' and know no quoting, so every
// ';' a user types becomes ','.
void ReplaceSemicolons(std::string& text);
