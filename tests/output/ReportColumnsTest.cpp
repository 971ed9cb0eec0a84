/*
 * Checks the column descriptor tables behind the reports: their byte layout, the built-in bill
 * columns of report 1001 with captions, kinds and alignment, the subsets BuildReportColumns picks
 * for reports 1011 and 1021, and the seven dues columns. Each test fills a StructuredArray that
 * writes its data pointer and count into a holder object. The count there includes the ending
 * entry whose Id is 0. SelectColumnDescriptors copies entries from a source table, either all of
 * them or those named in a zero-ended id list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "output/ReportColumns.h"
#include "support/Cp1251.h"

namespace {

// Caption starts at byte 1 and fills the 37 bytes before Visible; Visible, Kind and RightAlign
// then follow one byte apart.
static_assert(offsetof(ColumnDescriptor, Caption) == 1);
static_assert(offsetof(ColumnDescriptor, Visible) == 38);
static_assert(offsetof(ColumnDescriptor, Kind) == 39);
static_assert(offsetof(ColumnDescriptor, RightAlign) == 40);

// One expected descriptor: id, caption in UTF-8, kind and whether the column is right-aligned.
struct ExpectedColumn {
  int id;
  const char* caption;
  int kind;
  bool right;
};

// The bill report columns in their built-in order.
const ExpectedColumn BillColumns[] = {
    {1, "Изпълнител", 0, false},
    {2, "ЕГН", 2, true},
    {3, "Номер", 5, true},
    {4, "Дата", 31, true},
    {5, "Сума по|сметката", 12, true},
    {6, "Платено|на дата", 31, true},
    {7, "Вид|осиг.", 5, true},
    {8, "По договор", 0, false},
    {9, "Възложител", 0, false},
    {10, "НПР|%", 13, true},
    {11, "НПР|сума", 12, true},
    {12, "Облагаем|доход", 12, true},
    {13, "Осигур.|база", 12, true},
    {14, "ДОО|%", 13, true},
    {15, "ДОО|сума", 12, true},
    {16, "ДЗПО|%", 13, true},
    {17, "ДЗПО|сума", 12, true},
    {18, "ЗО|%", 13, true},
    {19, "ЗО|сума", 12, true},
    {20, "Осигу-|ровки", 12, true},
    {25, "Дължими|до", 0, true},
    {21, "Данък|%", 13, true},
    {22, "Данък|база", 12, true},
    {23, "Данък|сума", 12, true},
    {24, "За полу-|чаване", 12, true},
    {26, "Дължим|до", 0, true},
};

// The dues summary columns in their table order; only the last four are right-aligned.
const ExpectedColumn DuesColumnsExpected[] = {
    {1, "Фонд", 0, false},         {2, "Код за|плащане", 0, false}, {3, "Задължено|лице", 0, false},
    {4, "Брой|сметки", 10, true},  {5, "Процент", 12, true},        {6, "Базова|сума", 12, true},
    {7, "Дължима|сума", 12, true},
};

// Every built-in column starts visible with its four reserved bytes zero; the stored caption is
// compared with Cp of the expected UTF-8 text.
void ExpectColumn(const ColumnDescriptor& actual, const ExpectedColumn& expected) {
  SCOPED_TRACE(expected.id);
  EXPECT_EQ(actual.Id, expected.id);
  EXPECT_EQ(std::string(actual.Caption), Cp(expected.caption));
  EXPECT_EQ(actual.Visible, 1);
  EXPECT_EQ(actual.Kind, expected.kind);
  EXPECT_EQ(actual.RightAlign, expected.right ? 1 : 0);
  EXPECT_EQ(actual.Reserved[0] | actual.Reserved[1] | actual.Reserved[2] | actual.Reserved[3], 0);
}

// StructuredArray writes data_ and count_ through their addresses, so array_ is declared after
// them and is built once they exist.
class Columns {
 public:
  StructuredArray& Array() { return array_; }
  // Reads all count_ entries, so the ending 0 entry is part of the result.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (int32_t i = 0; i < count_; ++i) ids.push_back(data_[i].Id);
    return ids;
  }
  const ColumnDescriptor* Data() const { return data_; }

 private:
  ColumnDescriptor* data_ = nullptr;
  int32_t count_ = 0;
  StructuredArray array_{&data_, &count_};
};

// 27 entries: the 26 listed, with 25 placed between 20 and 21 and 26 last, then the ending entry
// of Id 0.
TEST(ReportColumns, EveryBillColumnOfReport1001InTableOrder) {
  Columns columns;
  BuildReportColumns(columns.Array(), ReportPaidBills);
  ASSERT_EQ(columns.Array().Count(), 27);
  for (std::size_t i = 0; i < std::size(BillColumns); ++i) ExpectColumn(columns.Data()[i], BillColumns[i]);
  EXPECT_EQ(columns.Data()[26].Id, 0);
}

// Each case first builds the full 1001 list in the same array, so an empty result for 1031 or 1041
// shows that a new build replaces the old entries.
TEST(ReportColumns, ListsByReportCode) {
  struct Case {
    const char* name;
    int code;
    std::vector<int> ids;  // with the ending 0
  };
  const Case cases[] = {
      {"1011", ReportEmployerContributions, {1, 2, 3, 4, 5, 7, 13, 14, 15, 16, 17, 18, 19, 20, 25, 0}},
      {"1021", ReportContractorContributions, {1,  2,  3,  4,  5,  7,  13, 14, 15, 16,
                                               17, 18, 19, 20, 25, 21, 22, 23, 26, 0}},
      {"1031 has no bill columns", ReportDuesSummary, {}},
      {"an unknown code", 1041, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Columns columns;
    BuildReportColumns(columns.Array(), ReportPaidBills);
    BuildReportColumns(columns.Array(), c.code);
    EXPECT_EQ(columns.Ids(), c.ids);
  }
}

TEST(ReportColumns, SelectionKeepsTheTableOrderWhateverTheListOrder) {
  Columns columns;
  // The id list ends with 0; its order does not matter.
  const uint8_t ids[] = {26, 3, 25, 1, 0};
  // With no id list every DuesColumns entry is taken, 1 to 7 plus the ending 0.
  SelectColumnDescriptors(columns.Array(), DuesColumns, nullptr);
  EXPECT_EQ(columns.Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  BuildReportColumns(columns.Array(), ReportPaidBills);
  // The source is a copy of the 1001 table, kept apart from the storage the selection refills.
  std::vector<ColumnDescriptor> table(columns.Data(), columns.Data() + 27);
  SelectColumnDescriptors(columns.Array(), table.data(), ids);
  // 25 comes before 26 because that is their table order, although the list names 26 first.
  EXPECT_EQ(columns.Ids(), (std::vector<int>{1, 3, 25, 26, 0}));
}

TEST(ReportColumns, DuesColumns) {
  // Seven: the ending entry that a selection adds is not counted.
  ASSERT_EQ(CountColumnDescriptors(DuesColumns), 7);
  for (std::size_t i = 0; i < std::size(DuesColumnsExpected); ++i) ExpectColumn(DuesColumns[i], DuesColumnsExpected[i]);
}

}  // namespace
