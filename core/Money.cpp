/*
 * Converts amounts between leva and euro, rounds them to cents and writes amounts and percentages
 * as text. RoundToCents rounds the value's eight-decimal text instead of the double itself. The
 * converters and Percent are built on it. The Write, Append and Format functions stack on
 * WriteNumber, each level adding the empty-below-threshold rule and then a string.
 */
#include "core/Money.h"

#include <algorithm>
#include <cmath>

#include "core/Dates.h"
#include "core/FieldKinds.h"

namespace {
constexpr int EuroYear = 2026;
constexpr int MoneyKind = FieldKind::Decimal + 2;
constexpr int PercentKind = FieldKind::Decimal + 3;
constexpr int EightDecimalsKind = FieldKind::Decimal + 8;
}  // namespace

bool IsEuroDate(int day, int month, int year) { return CompareDates(day, month, year, 1, 1, EuroYear) >= 0; }

bool IsEuroMonth(int month, int year) { return year > EuroYear || (year == EuroYear && month > 0); }

bool IsEuroYear(int year) { return year >= EuroYear; }

double BgnToEur(double amount) { return RoundToCents(amount * EurPerBgn); }

double EurToBgn(double amount) { return RoundToCents(amount * BgnPerEur); }

double RoundToCents(double value) {
  if (!std::isfinite(value)) return value;
  // Example: -2.675 becomes -2.68, so halves move away from zero.
  if (value < 0) return -RoundToCents(-value);
  // "12.34500000": keep "12.34", note the '5'.
  std::string text = FormatNumber(EightDecimalsKind, value);
  // The text has eight decimals, so dropping the last six leaves two. In "12.34500000" the kept
  // part is "12.34" and index 5 holds the '5'.
  const std::size_t thirdDecimal = text.size() - 6;
  const bool roundUp = text[thirdDecimal] >= '5';
  text.resize(thirdDecimal);
  const double cents = TextToDouble(text);
  return roundUp ? cents + 0.01 : cents;
}

double Percent(double amount, double rate) {
  const double result = RoundToCents(amount * rate * 0.01);
  // Negative products are also below 0.01, so amount -100 at rate 10 gives 0, not -10.
  return result < 0.01 ? 0.0 : result;
}

// Negative values also write nothing and return `out` unchanged.
char* WriteMoney(char* out, double value) { return value >= 0.01 ? WriteNumber(out, MoneyKind, value) : out; }

char* WritePercent(char* out, double value) { return value >= 0.001 ? WriteNumber(out, PercentKind, value) : out; }

void AppendMoney(std::string& out, double value) {
  char text[MaxNumberTextLength];
  out.append(text, WriteMoney(text, value));
}

void AppendPercent(std::string& out, double value) {
  char text[MaxNumberTextLength];
  out.append(text, WritePercent(text, value));
}

std::string FormatMoney(double value) {
  std::string text;
  AppendMoney(text, value);
  return text;
}

std::string FormatPercent(double value) {
  std::string text;
  AppendPercent(text, value);
  return text;
}

void ReplaceSemicolons(std::string& text) { std::replace(text.begin(), text.end(), ';', ','); }
