/*
 * Describes every column of the bill reports and of the dues summary, and builds the column list
 * of each bill report. BuildReportColumns maps a report code to a zero-terminated id list, or to
 * none for report 1001, which takes every column. SelectColumnDescriptors then copies the matching
 * descriptors in the table's order and appends an Id 0 entry, which later readers use to find the
 * end. The tables and the id lists all end with a zero entry.
 */
#include "output/ReportColumns.h"

#include "core/FieldKinds.h"

namespace {

// Alignment flags for MakeColumn: text columns align left, numbers and dates right.
constexpr bool Left = false;
constexpr bool Right = true;
// A field kind is the Decimal kind plus a count of decimal places: two for amounts and three for
// rates.
constexpr uint8_t TwoDecimals = FieldKind::Decimal + 2;
constexpr uint8_t ThreeDecimals = FieldKind::Decimal + 3;

// The built-in order of the bill report columns.
// clang-format off
constexpr ColumnDescriptor BillReportColumns[] = {
    MakeColumn(BillColumnCitizen, "\xC8\xE7\xEF\xFA\xEB\xED\xE8\xF2\xE5\xEB", FieldKind::Text, Left),  // Изпълнител
    MakeColumn(BillColumnEgn, "\xC5\xC3\xCD", FieldKind::Egn, Right),  // ЕГН
    MakeColumn(BillColumnNumber, "\xCD\xEE\xEC\xE5\xF0", FieldKind::Digits, Right),  // Номер
    MakeColumn(BillColumnDate, "\xC4\xE0\xF2\xE0", FieldKind::Date, Right),  // Дата
    MakeColumn(BillColumnSum, "\xD1\xF3\xEC\xE0 \xEF\xEE|\xF1\xEC\xE5\xF2\xEA\xE0\xF2\xE0", TwoDecimals, Right),  // Сума по|сметката
    MakeColumn(BillColumnPaymentDate, "\xCF\xEB\xE0\xF2\xE5\xED\xEE|\xED\xE0 \xE4\xE0\xF2\xE0", FieldKind::Date, Right),  // Платено|на дата
    MakeColumn(BillColumnInsuredKind, "\xC2\xE8\xE4|\xEE\xF1\xE8\xE3.", FieldKind::Digits, Right),  // Вид|осиг.
    MakeColumn(BillColumnContract, "\xCF\xEE \xE4\xEE\xE3\xEE\xE2\xEE\xF0", FieldKind::Text, Left),  // По договор
    MakeColumn(BillColumnEmployer, "\xC2\xFA\xE7\xEB\xEE\xE6\xE8\xF2\xE5\xEB", FieldKind::Text, Left),  // Възложител
    MakeColumn(BillColumnExpensesRate, "\xCD\xCF\xD0|%", ThreeDecimals, Right),  // НПР|%
    MakeColumn(BillColumnExpenses, "\xCD\xCF\xD0|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // НПР|сума
    MakeColumn(BillColumnTaxable, "\xCE\xE1\xEB\xE0\xE3\xE0\xE5\xEC|\xE4\xEE\xF5\xEE\xE4", TwoDecimals, Right),  // Облагаем|доход
    MakeColumn(BillColumnInsurable, "\xCE\xF1\xE8\xE3\xF3\xF0.|\xE1\xE0\xE7\xE0", TwoDecimals, Right),  // Осигур.|база
    MakeColumn(BillColumnDooRate, "\xC4\xCE\xCE|%", ThreeDecimals, Right),  // ДОО|%
    MakeColumn(BillColumnDoo, "\xC4\xCE\xCE|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // ДОО|сума
    MakeColumn(BillColumnDzpoRate, "\xC4\xC7\xCF\xCE|%", ThreeDecimals, Right),  // ДЗПО|%
    MakeColumn(BillColumnDzpo, "\xC4\xC7\xCF\xCE|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // ДЗПО|сума
    MakeColumn(BillColumnHealthRate, "\xC7\xCE|%", ThreeDecimals, Right),  // ЗО|%
    MakeColumn(BillColumnHealth, "\xC7\xCE|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // ЗО|сума
    MakeColumn(BillColumnContributions, "\xCE\xF1\xE8\xE3\xF3-|\xF0\xEE\xE2\xEA\xE8", TwoDecimals, Right),  // Осигу-|ровки
    MakeColumn(BillColumnContributionsDue, "\xC4\xFA\xEB\xE6\xE8\xEC\xE8|\xE4\xEE", FieldKind::Text, Right),  // Дължими|до
    MakeColumn(BillColumnTaxRate, "\xC4\xE0\xED\xFA\xEA|%", ThreeDecimals, Right),  // Данък|%
    MakeColumn(BillColumnTaxBase, "\xC4\xE0\xED\xFA\xEA|\xE1\xE0\xE7\xE0", TwoDecimals, Right),  // Данък|база
    MakeColumn(BillColumnTax, "\xC4\xE0\xED\xFA\xEA|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // Данък|сума
    MakeColumn(BillColumnToReceive, "\xC7\xE0 \xEF\xEE\xEB\xF3-|\xF7\xE0\xE2\xE0\xED\xE5", TwoDecimals, Right),  // За полу-|чаване
    MakeColumn(BillColumnTaxDue, "\xC4\xFA\xEB\xE6\xE8\xEC|\xE4\xEE", FieldKind::Text, Right),  // Дължим|до
    {},
};
// clang-format on

// The columns of reports 1011 and 1021 by BillColumnId: the bill and the
// side's contributions; 1021 adds the tax.
// clang-format off
constexpr uint8_t ContributionColumnIds[] = {1, 2, 3, 4, 5, 7, 13, 14, 15, 16, 17, 18, 19, 20, 25, 0};
// The order of a list does not matter, because selection follows the table's order. Here 25 is
// listed before 21, yet ContributionsDue still appears between Contributions and TaxRate. Report
// 1011 leaves out the payment date (6), and 1021 adds the tax rate, base, amount and tax due date
// (21, 22, 23, 26).
constexpr uint8_t ContributionAndTaxColumnIds[] = {1, 2, 3, 4, 5, 7, 13, 14, 15, 16, 17, 18, 19, 20, 25, 21, 22, 23, 26, 0};
// clang-format on

bool ListHasId(const uint8_t* ids, uint8_t id) {
  // The scan stops at the terminating 0 before comparing it, so id 0 never counts as listed. A
  // list without its zero would be read past its end.
  for (; *ids != 0; ++ids)
    if (*ids == id) return true;
  return false;
}

}  // namespace

// clang-format off
ColumnDescriptor DuesColumns[8] = {
    MakeColumn(DuesColumnFund, "\xD4\xEE\xED\xE4", FieldKind::Text, Left),  // Фонд
    MakeColumn(DuesColumnCode, "\xCA\xEE\xE4 \xE7\xE0|\xEF\xEB\xE0\xF9\xE0\xED\xE5", FieldKind::Text, Left),  // Код за|плащане
    MakeColumn(DuesColumnSide, "\xC7\xE0\xE4\xFA\xEB\xE6\xE5\xED\xEE|\xEB\xE8\xF6\xE5", FieldKind::Text, Left),  // Задължено|лице
    MakeColumn(DuesColumnCount, "\xC1\xF0\xEE\xE9|\xF1\xEC\xE5\xF2\xEA\xE8", FieldKind::Decimal, Right),  // Брой|сметки
    MakeColumn(DuesColumnRate, "\xCF\xF0\xEE\xF6\xE5\xED\xF2", TwoDecimals, Right),  // Процент
    MakeColumn(DuesColumnBase, "\xC1\xE0\xE7\xEE\xE2\xE0|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // Базова|сума
    MakeColumn(DuesColumnAmount, "\xC4\xFA\xEB\xE6\xE8\xEC\xE0|\xF1\xF3\xEC\xE0", TwoDecimals, Right),  // Дължима|сума
    {},
};
// clang-format on

void SelectColumnDescriptors(StructuredArray& array, const ColumnDescriptor* table, const uint8_t* ids) {
  // Clearing first means that a failed build leaves nothing from an earlier report behind.
  array.Clear();
  const int count = CountColumnDescriptors(table);
  for (int i = 0; i < count; ++i) {
    // A null list means no filtering, so every entry of the table is copied.
    if (ids && !ListHasId(ids, table[i].Id)) continue;
    // A partial list would lack its Id 0 end, so the first failed Add leaves the array empty
    // instead of cut short.
    if (!array.Add(&table[i])) return array.Clear();
  }
  // The Id 0 entry ends the list for the code that reads it. If even this Add fails, the array is
  // cleared so that it is never left without an end.
  const ColumnDescriptor end{};
  if (!array.Add(&end)) array.Clear();
}

void BuildReportColumns(StructuredArray& columns, int reportCode) {
  // The dues summary (1031) uses DuesColumns directly, so its code falls to the default case here,
  // as unknown codes do.
  switch (reportCode) {
    case ReportPaidBills:
      return SelectColumnDescriptors(columns, BillReportColumns, nullptr);
    case ReportEmployerContributions:
      return SelectColumnDescriptors(columns, BillReportColumns, ContributionColumnIds);
    case ReportContractorContributions:
      return SelectColumnDescriptors(columns, BillReportColumns, ContributionAndTaxColumnIds);
    default:
      columns.Clear();
  }
}
