/*
 * Builds the column descriptors of every register grid and maps a table code to its grid's table.
 * Each table is an array of visible columns in their default order, ending with an empty entry.
 * Column converts each caption to Windows-1251 while the arrays are initialized, before any code
 * reads them. The five arrays that are not const are the ones RegisterColumnTable hands out for
 * change; RegisterGridColumns covers those and the three const ones.
 */
#include "ui/registers/ColumnTables.h"

#include <string_view>

#include "core/FieldKinds.h"
#include "core/Records.h"
#include "core/platform/TextCodec.h"

namespace {

using namespace FieldKind;
// Names the rightAlign argument, so a right-aligned column reads as Column(id, caption, kind,
// Right).
constexpr bool Right = true;
// Amount and Percent are kinds numbered two and three after Decimal. Sums use Amount and rates use
// Percent.
constexpr int Amount = Decimal + 2;
constexpr int Percent = Decimal + 3;

// A visible column with its caption in Windows-1251.
ColumnDescriptor Column(uint8_t id, std::string_view caption, uint8_t kind = Text, bool rightAlign = false) {
  // The caption is written as UTF-8 in this source and is converted before MakeColumn receives it.
  return MakeColumn(id, platform::Utf8ToCp1251(caption).c_str(), kind, rightAlign);
}

}  // namespace

// Ids 1 to 12 are the ones ContractCellText switches on, so each cell's text follows its id
// whatever position the column takes.
ColumnDescriptor ContractColumns[] = {
    Column(1, "Номер", Digits),
    Column(2, "Дата", Date),
    Column(3, "Изпълнител"),
    Column(4, "Възложител"),
    Column(5, "Подписал"),
    Column(6, "Сума", Amount, Right),
    Column(7, "Срок", Date),
    Column(8, "Вид", Digits, Right),
    Column(9, "Изплатено", Amount, Right),
    Column(10, "Остават", Amount, Right),
    Column(11, "Шаблон"),
    Column(12, "Прикл."),
    {},
};

// Ids run 1 to 22 with no gaps. The empty entry after the last one ends the table.
ColumnDescriptor CitizenColumns[] = {
    Column(1, "Трите имена"),
    Column(2, "Чужд."),
    Column(3, "ЕГН/ЛНЧ"),
    Column(4, "Роден(а)"),
    Column(5, "Пол"),
    Column(6, "Телефон"),
    Column(7, "Е-mail"),
    Column(8, "Забележка"),
    Column(9, "ПК"),
    Column(10, "Област"),
    Column(11, "Селище"),
    Column(12, "Община"),
    Column(13, "Адрес"),
    Column(14, "Държ."),
    Column(15, "Адрес чужб."),
    Column(16, "ЛК No"),
    Column(17, "ЛК Дата"),
    Column(18, "ЛК Изд."),
    Column(19, "Банка"),
    Column(20, "IBAN"),
    Column(21, "Пенс."),
    Column(22, "Инв."),
    {},
};

// Ids run 1 to 13. The empty entry ends the table.
ColumnDescriptor PaymentColumns[] = {
    Column(1, "Номер", Digits),
    Column(2, "Дата", Date),
    Column(3, "Сума", Amount, Right),
    Column(4, "По договор"),
    Column(5, "Възложител"),
    Column(6, "Изпълнител"),
    Column(7, "Изпл."),
    Column(8, "Платено на", Date),
    Column(9, "От дата", Date),
    Column(10, "До дата", Date),
    Column(11, "В брой"),
    Column(12, "Банка"),
    Column(13, "Забележка"),
    {},
};

// Ids 1 to 11 match EmployerColumn in EmployerRows.cpp, which picks each cell's text by id.
ColumnDescriptor EmployerColumns[] = {
    Column(1, "Име"),
    Column(2, "БУЛСТАТ"),
    Column(3, "Селище"),
    Column(4, "Адрес по регистрация"),
    Column(5, "ТД НАП"),
    Column(6, "IBAN НАП"),
    Column(7, "Адрес за кореспонденция"),
    Column(8, "ПК"),
    Column(9, "Област"),
    Column(10, "Община"),
    Column(11, "Селище"),
    {},
};

// Ids run 1 to 15. The empty entry ends the table.
ColumnDescriptor OfficialColumns[] = {
    Column(1, "Име"),
    Column(2, "ЕГН"),
    Column(3, "Длъжност"),
    Column(4, "Възложител"),
    Column(5, "Ръководител"),
    Column(6, "Счетоводител"),
    Column(7, "Справки"),
    Column(8, "Суми"),
    Column(9, "Приносител"),
    Column(10, "Адрес"),
    Column(11, "Община"),
    Column(12, "Област"),
    Column(13, "ЛК No"),
    Column(14, "ЛК Дата"),
    Column(15, "ЛК Изд."),
    {},
};

// Ids 6 and 16 to 19 are not used.
const ColumnDescriptor FixedSumsColumns[] = {
    Column(1, "От дата", Date),
    Column(2, "НПР 1 (%)", Percent, Right),
    Column(3, "НПР 2 (%)", Percent, Right),
    Column(4, "НПР 3 (%)", Percent, Right),
    Column(5, "НПР 4 (%)", Percent, Right),
    Column(7, "Данък (%)", Percent, Right),
    Column(8, "МРЗ", Amount, Right),
    Column(9, "Мин. ОД", Amount, Right),
    Column(10, "Макс. ОД", Amount, Right),
    Column(11, "ТЕЛК", Amount, Right),
    Column(12, "ФП възл.", Percent, Right),
    Column(13, "ФП изп.", Percent, Right),
    Column(14, "ФП възл.", Percent, Right),
    Column(15, "ФП изп.", Percent, Right),
    Column(20, "ДЗПО възл.", Percent, Right),
    Column(21, "ДЗПО изп.", Percent, Right),
    Column(22, "ЗО възл.", Percent, Right),
    Column(23, "ЗО изп.", Percent, Right),
    {},
};

// A fixed two-column table that is never handed out for change.
const ColumnDescriptor TemplateColumns[] = {
    Column(1, "Име"),
    Column(2, "Файл"),
    {},
};

const ColumnDescriptor BankColumns[] = {
    Column(1, "Име"),
    Column(2, "BIC"),
    {},
};

// Only the five tables that are not const are returned; any other code gives null. For example,
// TableBanks gives nullptr here.
ColumnDescriptor* RegisterColumnTable(int tableCode) {
  switch (tableCode) {
    case TableContracts: return ContractColumns;
    case TableCitizens: return CitizenColumns;
    case TablePayments: return PaymentColumns;
    case TableEmployers: return EmployerColumns;
    case TableOfficials: return OfficialColumns;
    default: return nullptr;
  }
}

// Checks the three const tables first and then falls back to RegisterColumnTable. For example,
// TableBanks gives BankColumns, TableContracts reaches ContractColumns through the fallback, and
// an unknown code gives null.
const ColumnDescriptor* RegisterGridColumns(int tableCode) {
  switch (tableCode) {
    case TableFixedSums: return FixedSumsColumns;
    case TableTemplates: return TemplateColumns;
    case TableBanks: return BankColumns;
    default: return RegisterColumnTable(tableCode);
  }
}
