/*
 * Produces the cell texts that the register rows share: valid dates, set flags, amounts converted
 * into the display currency and names looked up by id. It also provides a row writer for registers
 * with just two text columns.
 */
#include "ui/registers/RegisterCells.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/TableLookups.h"
#include "core/platform/TextCodec.h"
#include "ui/registers/DisplayCurrency.h"

std::string DateCellText(const RecordDate& date) {
  if (!IsValidDate(date.Day, date.Month, date.Year)) return {};
  return FormatDate(date.Day, date.Month, date.Year);
}

std::string FlagCellText(uint8_t flag) {
  // The literal is converted from UTF-8 once, on the first call, and the same string is returned
  // after that.
  static const std::string yes = platform::Utf8ToCp1251("Да");
  return flag ? yes : std::string();
}

std::string DisplayAmountText(double amount, bool recordInEuro) {
  // The amount is converted only when the record's currency differs from the display currency; for
  // example, a leva amount with ShowAmountsInEuro set goes through BgnToEur.
  if (recordInEuro != ShowAmountsInEuro) amount = ShowAmountsInEuro ? BgnToEur(amount) : EurToBgn(amount);
  return FormatMoney(amount);
}

std::string DisplaySumText(double amount, bool recordInEuro) {
  return amount < 0.01 ? std::string() : DisplayAmountText(amount, recordInEuro);
}

std::string CitizenNameText(uint32_t citizenId) {
  std::string name;
  GetCitizenName(citizenId, name);
  return name;
}

std::string EmployerNameText(uint32_t employerId) {
  std::string name;
  GetEmployerName(employerId, name);
  return name;
}

void WriteNameRow(GridData& grid, int row, uint32_t id, std::string_view name, std::string_view text) {
  WriteRegisterRow(grid, row, id, [&](int columnId) {
    // Every column id other than 1 and 2 gets an empty text.
    return std::string(columnId == 1 ? name : columnId == 2 ? text : std::string_view());
  });
}
