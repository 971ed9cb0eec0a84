#include "output/NapRecordRows.h"

#include "core/Dates.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/TableLookups.h"

namespace {

constexpr int SlotCount = 5;

// The columns every grid shows after the optional ones.
const NapColumn FixedColumns[] = {
    {"\xC3\xEE\xE4\xE8\xED\xE0", false},  // Година
    {"\xCC\xE5\xF1\xE5\xF6", false},  // Месец
    {"\xC7\xE0|\xE8\xE7\xEF\xF0\xE0-|\xF9\xE0\xED\xE5", false},  // За|изпра-|щане
    {"\xCF\xF0\xE8\xE5\xF2\xE8|\xEE\xF2|\xCD\xC0\xCF", false},  // Приети|от|НАП
    {"\xCA\xEE\xE4|\xEA\xEE\xF0.", false},  // Код|кор.
    {"\xC2\xE8\xE4|\xEE\xF1\xE8-|\xE3\xF3\xF0\xE5\xED", true},  // Вид|оси-|гурен
    {"\xD0\xE0\xE1.|\xE4\xED\xE8", true},  // Раб.|дни
    {"\xCF\xF0\xEE\xE4.|\xEE\xF1\xE8\xE3.", false},  // Прод.|осиг.
    {"\xCD\xE0\xF7\xE0\xEB\xEE", true},  // Начало
    {"\xCA\xF0\xE0\xE9", true},  // Край
    {"\xC4\xED\xE8 \xE2|\xEE\xF1\xE8\xE3.|(\xEE\xE1\xF9\xEE)", true},  // Дни в|осиг.|(общо)
    {"\xCE\xF1\xE8\xE3.|\xE4\xEE\xF5\xEE\xE4", true},  // Осиг.|доход
    {"\xD4\xCF %|\xE2\xFA\xE7\xEB.", true},  // ФП %|възл.
    {"\xD4\xCF %|\xE8\xE7\xEF.", true},  // ФП %|изп.
    {"\xD4\xCE\xC7\xCC %|\xE2\xFA\xE7\xEB.", true},  // ФОЗМ %|възл.
    {"\xD4\xCE\xC7\xCC %|\xE8\xE7\xEF.", true},  // ФОЗМ %|изп.
    {"\xD4\xC1 %|\xE2\xFA\xE7\xEB.", true},  // ФБ %|възл.
    {"\xD4\xC1 %|\xE8\xE7\xEF.", true},  // ФБ %|изп.
    {"\xC4\xC7\xCF\xCE %|\xE2\xFA\xE7\xEB.", true},  // ДЗПО %|възл.
    {"\xC4\xC7\xCF\xCE %|\xE8\xE7\xEF.", true},  // ДЗПО %|изп.
    {"\xC7\xCE %|\xE2\xFA\xE7\xEB.", true},  // ЗО %|възл.
    {"\xC7\xCE %|\xE8\xE7\xEF.", true},  // ЗО %|изп.
};

const char Yes[] = "\xC4\xE0";  // Да
const char No[] = "\xCD\xE5";  // Не

std::string YesOrEmpty(bool flag) { return flag ? Yes : ""; }

std::string NumberOrEmpty(int value) { return value != 0 ? std::to_string(value) : std::string(); }

std::string CorrectionMark(uint32_t code) {
  if (code == 1) return "K";  // a Latin capital, as the agency's program shows it
  if (code == 2) return "\xC7";  // З
  return {};
}

// The used slots run from the first to the first one left empty.
int UsedSlots(const NapRecord& record) {
  int used = 0;
  while (used < SlotCount && (record.PeriodStart[used] != 0 || record.PeriodEnd[used] != 0)) ++used;
  return used;
}

std::string JoinSlotDays(const uint8_t (&days)[SlotCount], int used) {
  std::string text;
  for (int slot = 0; slot < used; ++slot) {
    if (slot > 0) text += ", ";
    text += std::to_string(days[slot]);
  }
  return text;
}

}  // namespace

std::vector<NapColumn> NapGridColumns(NapColumnChoice choice) {
  std::vector<NapColumn> columns{{"", false}};
  if (choice.employer) columns.push_back({"\xC2\xFA\xE7\xEB\xEE\xE6\xE8\xF2\xE5\xEB", false});  // Възложител
  if (choice.citizen) {
    columns.push_back({"\xC8\xE7\xEF\xFA\xEB\xED\xE8\xF2\xE5\xEB", false});  // Изпълнител
    columns.push_back({"\xC5\xC3\xCD", false});  // ЕГН
  }
  columns.insert(columns.end(), std::begin(FixedColumns), std::end(FixedColumns));
  return columns;
}

std::vector<std::string> NapRecordRowTexts(const NapRecord& record, int runningNumber, NapColumnChoice choice,
                                           bool sameCitizenAbove) {
  std::vector<std::string> texts{std::to_string(runningNumber)};
  if (choice.employer) {
    std::string name;
    GetEmployerName(record.EmployerId, name);
    texts.push_back(name);
  }
  if (choice.citizen) {
    Citizen citizen;
    const bool shown = !sameCitizenAbove && FindCitizen(record.CitizenId, citizen);
    texts.push_back(shown ? FixedFieldText(citizen.Name) : std::string());
    texts.push_back(shown ? FixedFieldText(citizen.PersonalNumber) : std::string());
  }
  const bool validMonth = IsValidDate(1, record.Month, record.Year);
  texts.push_back(validMonth ? std::to_string(record.Year) : std::string());
  texts.push_back(validMonth ? MonthNames[record.Month - 1] : "");
  texts.push_back(YesOrEmpty(record.ToSend != 0));
  texts.push_back(YesOrEmpty(record.Sent != 0));
  texts.push_back(CorrectionMark(record.CorrectionCode));
  texts.push_back(NumberOrEmpty(record.InsuredKind));
  texts.push_back(NumberOrEmpty(record.WorkedDays));
  texts.push_back(record.ContinuedInsurance != 0 ? Yes : No);
  const int used = UsedSlots(record);
  texts.push_back(JoinSlotDays(record.PeriodStart, used));
  texts.push_back(JoinSlotDays(record.PeriodEnd, used));
  texts.push_back(FixedFieldText(record.DaysCode));
  texts.push_back(FormatMoney(record.InsurableIncome));
  // Indexed: the record is packed, and a range-for would bind a reference to its array.
  for (std::size_t i = 0; i < sizeof record.Rates / sizeof record.Rates[0]; ++i)
    texts.push_back(FormatPercent(record.Rates[i]));
  return texts;
}
