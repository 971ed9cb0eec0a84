// Every table's fixture, read line by line and written back, gives the same
// bytes: the fixtures are written in the form the program writes.

#include <gtest/gtest.h>

#include <clocale>

#include "core/LineFields.h"
#include "support/ScopedLocale.h"
#include "tests/core/TableLineCases.h"

namespace {

// Checks one table's fixture. The first line must equal what writeHeader appends to an empty
// string. Each later line has its CR LF removed, is parsed and formatted again, and must give back
// the line with its CR LF. A refused line ends this function through ASSERT_TRUE, so the rest of
// that table's lines are not checked.
void ExpectFixtureWrittenBack(const TableLineCase& table) {
  const std::vector<std::string> lines = ReadFixtureLines(table.fileName);
  // With fewer than three lines there is no header plus two records, and the loop would check too
  // little to mean anything.
  ASSERT_GE(lines.size(), 3u) << "a header and at least two records";
  std::string header;
  table.writeHeader(header);
  EXPECT_EQ(header, lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    std::string written;
    ASSERT_TRUE(table.reformat(WithoutLineEnd(lines[i]), written));
    EXPECT_EQ(written, lines[i]);
  }
}

}  // namespace

TEST(TableFixtures, LinesAreWrittenBackByteForByte) {
  for (const TableLineCase& table : AllTableLineCases()) {
    SCOPED_TRACE(table.fileName);
    ExpectFixtureWrittenBack(table);
  }
}

TEST(TableFixtures, NumbersKeepTheirPointUnderACommaLocale) {
  const ScopedLocale bulgarian("bg_BG.UTF-8");
  ASSERT_TRUE(bulgarian.Active()) << "the bg_BG.UTF-8 locale is missing";
  // If the locale were active but still used a point, the checks below would pass without proving
  // anything about a comma locale.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  // Room for three real fields. Each writer returns the position just past its text, and the ';'
  // separators are stored there.
  char line[3 * MaxRealFieldLength];
  char* end = WriteMoneyField(line, 1234.5);
  *end++ = ';';
  end = WritePercentField(end, 9.9);
  *end++ = ';';
  end = WriteGeneralField(end, 0.25);
  EXPECT_EQ(std::string_view(line, std::size_t(end - line)), "1234.50;9.900;0.25");
  EXPECT_EQ(ParseRealTextField("1234.50"), 1234.5);
  EXPECT_EQ(ParseRealField("0.25"), 0.25);

  // Only the six fixtures named here are written back again under the comma locale; every other
  // table is skipped.
  for (const TableLineCase& table : AllTableLineCases()) {
    const std::string name = table.fileName;
    if (name != "Contracts.ccf" && name != "CitizensIncome.ccf" && name != "Payments.ccf" &&
        name != "MonthBillsSums.ccf" && name != "FixedSums.ccf" && name != "NapHistory.ccf")
      continue;
    SCOPED_TRACE(name);
    ExpectFixtureWrittenBack(table);
  }
}
