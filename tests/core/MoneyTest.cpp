/*
 * Checks the money helpers. It covers which dates, months and years count as euro, half-up
 * rounding to cents, conversion between leva and euro at 1.95583, percentages, and the money and
 * percent text forms. Rounded amounts are compared as doubles and, through Cents, as two-decimal
 * text, so a failure shows the amount.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

#include <string>

#include "core/FieldKinds.h"

namespace {

// Two decimals, to name a rounded amount exactly in a failure.
std::string Cents(double value) { return FormatNumber(FieldKind::Decimal + 2, value); }

}  // namespace

// The switch falls on 1 January 2026: 31.12.2025 is not euro and 1.1.2026 is. Month 0 counts as
// euro in 2027 but not in 2026.
TEST(Money, CurrencyByDateMonthAndYear) {
  EXPECT_FALSE(IsEuroDate(31, 12, 2025));
  EXPECT_TRUE(IsEuroDate(1, 1, 2026));
  EXPECT_TRUE(IsEuroDate(15, 6, 2030));
  EXPECT_FALSE(IsEuroDate(1, 1, 1999));

  EXPECT_FALSE(IsEuroMonth(0, 2026));
  EXPECT_TRUE(IsEuroMonth(1, 2026));
  EXPECT_FALSE(IsEuroMonth(12, 2025));
  EXPECT_TRUE(IsEuroMonth(0, 2027));

  EXPECT_FALSE(IsEuroYear(2025));
  EXPECT_TRUE(IsEuroYear(2026));
}

TEST(Money, RoundToCentsGoesHalfUpOnTheEightDecimalText) {
  // Each value's "%.8f" text is in the comment; its third decimal decides.
  struct Case { double value; double rounded; const char* text; };
  const Case cases[] = {
      {2.345, 2.35, "2.35"},                // 2.34500000
      {2.344999, 2.34, "2.34"},             // 2.34499900
      {0.004999999999, 0.01, "0.01"},       // 0.00500000
      {1.005, 1.01, "1.01"},                // 1.00500000, the double lies below 1.005
      {2.675, 2.68, "2.68"},                // 2.67500000, likewise
      {275.025, 275.03, "275.03"},          // 275.02500000
      {136.125, 136.13, "136.13"},          // 136.12500000, an exact half
      {0.994999999, 1.00, "1.00"},          // 0.99500000
      {0.014999999, 0.02, "0.02"},          // 0.01500000
      {12.344, 12.34, "12.34"},             // 12.34400000
      {1234567.891, 1234567.89, "1234567.89"},
      {0, 0, "0.00"},
      // A negative value rounds its magnitude and keeps its sign.
      {-12.345, -12.35, "-12.35"},
      {-0.005, -0.01, "-0.01"},
      {-2.344, -2.34, "-2.34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Rounding works on the eight-decimal text, so doubles just below a half, such as 1.005 and
    // 2.675, still reach the half there and round up. Both the double and its two-decimal text are
    // checked.
    const double rounded = RoundToCents(c.value);
    EXPECT_DOUBLE_EQ(rounded, c.rounded);
    EXPECT_EQ(Cents(rounded), c.text);
  }
}

// BgnToEur divides by 1.95583 and EurToBgn multiplies by it, and each then rounds to cents. 100
// leva is 51.12918812 euro before rounding and 51.13 after.
TEST(Money, ConversionsRoundToCents) {
  struct Case { const char* name; double (*convert)(double); double amount; double converted; };
  const Case cases[] = {
      {"1.95583 leva", BgnToEur, 1.95583, 1.00},
      {"100 leva", BgnToEur, 100, 51.13},       // 51.12918812
      {"1000 leva", BgnToEur, 1000, 511.29},    // 511.29188120
      {"-100 leva", BgnToEur, -100, -51.13},
      {"0 leva", BgnToEur, 0, 0},
      {"1 euro", EurToBgn, 1, 1.96},            // 1.95583000
      {"100 euro", EurToBgn, 100, 195.58},      // 195.58300000
      {"620.2 euro", EurToBgn, 620.2, 1213.01}, // 1213.00576600
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.convert(c.amount), c.converted);
  }
  // The two rate constants are reciprocals to within 1e-15.
  EXPECT_NEAR(BgnPerEur * EurPerBgn, 1.0, 1e-15);
}

// Percent takes rate percent of the amount and rounds it to cents. It gives 0 for a zero rate, for
// a negative amount and for results under half a cent. 0.30 at 1% is 0.003 and drops to 0, while
// 0.50 at 1% is 0.005 and rounds up to 0.01.
TEST(Money, PercentRoundsAndDropsWhatIsBelowACent) {
  struct Case { double amount, rate, result; };
  const Case cases[] = {
      {0.30, 1.0, 0},          // 0.003
      {1000, 12.3, 123.00},
      {1234.56, 10, 123.46},   // 123.45600000
      {0.50, 1.0, 0.01},       // 0.00500000 rounds up to a cent
      {100, 0, 0},
      {-100, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.rate) + " %");
    EXPECT_DOUBLE_EQ(Percent(c.amount, c.rate), c.result);
  }
}

// FormatMoney prints two decimals and FormatPercent three. Each gives empty text for a negative
// value or one that would print as zero. So 0.004 is empty as money but "0.004" as a percent, and
// 0.0009 is empty in both.
TEST(Money, FormatMoneyAndPercent) {
  struct Case { double value; const char* money; const char* percent; };
  const Case cases[] = {
      {0.004, "", "0.004"},
      {0.0009, "", ""},
      {0.001, "", "0.001"},
      {0.009999, "", "0.010"},
      {0.01, "0.01", "0.010"},
      {-5, "", ""},
      {1234.5, "1234.50", "1234.500"},
      // printf's rounding, not RoundToCents: 136.125 is an exact half that
      // rounds to even, 2.675 lies just below its half.
      {136.125, "136.12", "136.125"},
      {2.675, "2.67", "2.675"},
      {10, "10.00", "10.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    EXPECT_EQ(FormatMoney(c.value), c.money);
    EXPECT_EQ(FormatPercent(c.value), c.percent);
  }
}

TEST(Money, ReplaceSemicolons) {
  // Every ';', doubled ones included, becomes ',' in place, and other characters stay.
  std::string text = "a;b;;c; d";
  ReplaceSemicolons(text);
  EXPECT_EQ(text, "a,b,,c, d");
}
