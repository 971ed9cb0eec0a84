/*
 * Checks which records count as euro records: a contract by its own date, and a payment by its
 * payment date, then its bill date, each falling back to today when no date of its own applies.
 * ScopedToday freezes the clock at noon of a chosen day and releases it on leaving scope, so each
 * case sets its own today. The days 31.12.2025 and 01.01.2026 lie on either side of the switch,
 * and each case puts the record's date and today on opposite sides, so the result shows which date
 * decided. An all-zero date and 31.02.2026 both count as absent.
 */
#include "core/RecordCurrency.h"

#include <gtest/gtest.h>

#include "core/platform/Clock.h"

namespace {

// Fixes today's date for one scope.
class ScopedToday {
 public:
  ScopedToday(int day, int month, int year) { platform::SetLocalTimeForTests(platform::LocalDateTime{year, month, day, 12}); }
  ~ScopedToday() { platform::SetLocalTimeForTests(std::nullopt); }
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;
};

RecordDate Date(int day, int month, int year) {
  // Narrows the numbers to RecordDate's field widths: one byte each for day and month, two for the
  // year.
  return {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

const RecordDate NoDate{};
const RecordDate LastLevaDay = Date(31, 12, 2025);
const RecordDate FirstEuroDay = Date(1, 1, 2026);
const RecordDate InvalidEuroDate = Date(31, 2, 2026);

}  // namespace

TEST(RecordCurrency, ContractByItsDateElseToday) {
  struct Case { const char* name; RecordDate date; RecordDate today; bool euro; };
  const Case cases[] = {
      {"last leva day", LastLevaDay, FirstEuroDay, false},
      {"first euro day", FirstEuroDay, LastLevaDay, true},
      {"no date, today in leva", NoDate, LastLevaDay, false},
      {"no date, today in euro", NoDate, FirstEuroDay, true},
      {"invalid date takes today", InvalidEuroDate, LastLevaDay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedToday today(c.today.Day, c.today.Month, c.today.Year);
    Contract contract{};
    contract.Date = c.date;
    EXPECT_EQ(IsEuroContract(contract), c.euro);
  }
}

TEST(RecordCurrency, BillByPaymentDateElseBillDateElseToday) {
  struct Case { const char* name; RecordDate paymentDate; RecordDate billDate; RecordDate today; bool euro; };
  const Case cases[] = {
      {"payment date first", LastLevaDay, FirstEuroDay, FirstEuroDay, false},
      {"payment date in euro", FirstEuroDay, LastLevaDay, LastLevaDay, true},
      {"bill date without payment date", NoDate, FirstEuroDay, LastLevaDay, true},
      {"bill date after an invalid payment date", InvalidEuroDate, LastLevaDay, FirstEuroDay, false},
      {"neither: today in leva", NoDate, NoDate, LastLevaDay, false},
      {"neither: today in euro", NoDate, InvalidEuroDate, FirstEuroDay, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedToday today(c.today.Day, c.today.Month, c.today.Year);
    Payment payment{};
    payment.PaymentDate = c.paymentDate;
    payment.BillDate = c.billDate;
    EXPECT_EQ(IsEuroPayment(payment), c.euro);
  }
}
