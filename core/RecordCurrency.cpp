/*
 * Picks euro or leva for a contract or bill by the first valid date among those given in order,
 * and falls back to the local clock's date when none is valid.
 */
#include "core/RecordCurrency.h"

#include <initializer_list>

#include "core/Dates.h"
#include "core/Money.h"
#include "core/platform/Clock.h"

namespace {

// IsEuroDate of the first valid date, else of today's date.
bool IsEuroByDates(std::initializer_list<const RecordDate*> dates) {
  for (const RecordDate* date : dates)
    if (IsValidDate(date->Day, date->Month, date->Year)) return IsEuroDate(date->Day, date->Month, date->Year);
  // An undated record takes today's currency, so its currency can change as the date passes.
  const platform::LocalDateTime today = platform::NowLocal();
  return IsEuroDate(today.day, today.month, today.year);
}

}  // namespace

bool IsEuroContract(const Contract& contract) { return IsEuroByDates({&contract.Date}); }

bool IsEuroPayment(const Payment& payment) { return IsEuroByDates({&payment.PaymentDate, &payment.BillDate}); }
