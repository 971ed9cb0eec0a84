#include "core/Holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "StoreTestSupport.h"

namespace {

// A holiday as the tests read it: "dd.mm.yyyy-dd.mm.yyyy/days name".
std::string Describe(const Holiday& holiday) {
  return FormatDate(holiday.From.Day, holiday.From.Month, holiday.From.Year) + "-" +
         FormatDate(holiday.To.Day, holiday.To.Month, holiday.To.Year) + "/" + std::to_string(holiday.Days) + " " +
         platform::Cp1251ToUtf8(holiday.Name);
}

std::vector<std::string> DescribeTable() {
  std::vector<std::string> described;
  for (int32_t i = 0; i < HolidaysCount; ++i) described.push_back(Describe(HolidaysData[i]));
  return described;
}

int32_t HolidaysInYear(int year) {
  int32_t count = 0;
  for (int32_t i = 0; i < HolidaysCount; ++i) count += HolidaysData[i].From.Year == year;
  return count;
}

std::set<int> YearsInTable() {
  std::set<int> years;
  for (int32_t i = 0; i < HolidaysCount; ++i) years.insert(HolidaysData[i].From.Year);
  return years;
}

Holiday MakeTestHoliday(int day, int month, int year, int days, const char* utf8Name) {
  Holiday holiday{};
  holiday.From = {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  holiday.To = holiday.From;
  holiday.Days = static_cast<uint8_t>(days);
  const std::string name = Cp(utf8Name);
  name.copy(holiday.Name, sizeof holiday.Name - 1);
  return holiday;
}

class HolidaysTest : public StoreTest {
 protected:
  void TearDown() override {
    FreeHolidays();
    StoreTest::TearDown();
  }

  // Holidays.ccf with the generated holidays of the years.
  static void WriteHolidayYears(const std::vector<int>& years) {
    CreateHolidaysTable();
    for (int year : years) AddYearHolidays(year, *HolidaysTable);
    ASSERT_TRUE(SaveHolidays());
    FreeHolidays();
  }
};

}  // namespace

TEST(Holidays, EasterPeriodRunsFromGoodFridayToEasterMonday) {
  struct Case {
    int year;
    bool known;
    const char* described;
  };
  const Case cases[] = {
      {2025, true, "18.04.2025-21.04.2025/4 Великден"},
      {2013, true, "03.05.2013-06.05.2013/4 Великден"},
      {2021, true, "30.04.2021-03.05.2021/4 Великден"},
      {2009, true, "17.04.2009-20.04.2009/4 Великден"},
      {2008, false, ""},
      {2026, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Holiday easter;
    easter.Days = 99;
    EXPECT_EQ(MakeEasterHoliday(c.year, easter), c.known);
    if (c.known) {
      EXPECT_EQ(Describe(easter), c.described);
    } else {
      EXPECT_EQ(easter.Days, 0);
      EXPECT_EQ(easter.From.Year, 0);
    }
  }
}

TEST(Holidays, AYearGetsTenFixedHolidaysAndItsEasterInDateOrder) {
  StructuredArray table(&HolidaysData, &HolidaysCount);
  AddYearHolidays(2024, table);
  const std::vector<std::string> expected = {
      "01.01.2024-01.01.2024/1 Нова година",
      "03.03.2024-03.03.2024/1 Национален празник",
      "01.05.2024-01.05.2024/1 Ден на труда",
      "03.05.2024-06.05.2024/4 Великден",
      "06.05.2024-06.05.2024/1 Гергьовден",
      "24.05.2024-24.05.2024/1 Ден на славянската писменост",
      "06.09.2024-06.09.2024/1 Ден на Съединението",
      "22.09.2024-22.09.2024/1 Ден на Независимостта",
      "24.12.2024-24.12.2024/1 Бъдни вечер",
      "25.12.2024-25.12.2024/1 Рождество Христово",
      "26.12.2024-26.12.2024/1 Рождество Христово",
  };
  EXPECT_EQ(DescribeTable(), expected);
}

TEST(Holidays, AYearWithoutEasterDateGetsTheFixedOnesAndTakenDaysStay) {
  StructuredArray table(&HolidaysData, &HolidaysCount);
  ASSERT_EQ(InsertHoliday(table, MakeTestHoliday(1, 1, 2030, 2, "Зимна ваканция")), 1);
  AddYearHolidays(2030, table);
  ASSERT_EQ(HolidaysCount, 10);
  EXPECT_EQ(Describe(HolidaysData[0]), "01.01.2030-01.01.2030/2 Зимна ваканция");
  EXPECT_EQ(Describe(HolidaysData[9]), "26.12.2030-26.12.2030/1 Рождество Христово");
}

TEST(Holidays, InsertKeepsFirstDayOrderAndRefusesBadOrTakenDays) {
  struct Case {
    const char* name;
    Holiday holiday;
    int inserted;
  };
  const Case cases[] = {
      {"later day", MakeTestHoliday(10, 5, 2024, 1, "Б"), 1},
      {"earlier day", MakeTestHoliday(2, 1, 2024, 1, "А"), 1},
      {"same first day", MakeTestHoliday(10, 5, 2024, 3, "В"), 0},
      {"between", MakeTestHoliday(3, 3, 2024, 1, "Г"), 1},
      {"no days", MakeTestHoliday(4, 4, 2024, 0, "Д"), 0},
      {"impossible date", MakeTestHoliday(30, 2, 2024, 1, "Е"), 0},
      {"no date", MakeTestHoliday(0, 0, 0, 1, "Ж"), 0},
  };
  StructuredArray table(&HolidaysData, &HolidaysCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InsertHoliday(table, c.holiday), c.inserted);
  }
  const std::vector<std::string> expected = {
      "02.01.2024-02.01.2024/1 А",
      "03.03.2024-03.03.2024/1 Г",
      "10.05.2024-10.05.2024/1 Б",
  };
  EXPECT_EQ(DescribeTable(), expected);
}

TEST_F(HolidaysTest, LoadingDropsImpossibleDatesZeroDaysAndRepeatedFirstDays) {
  std::filesystem::copy_file(FIXTURES_DIR "/holidays/Holidays.ccf", DataTablePath(TableHolidays));
  platform::SetLocalTimeForTests(Today(15, 6, 2026));  // nothing is generated
  LoadHolidays();
  const std::vector<std::string> expected = {
      "01.01.2026-01.01.2026/1 Нова година",
      "03.03.2026-03.03.2026/1 Национален празник",
      "31.12.2026-02.01.2027/3 Зимен празник",
  };
  EXPECT_EQ(DescribeTable(), expected);
}

TEST_F(HolidaysTest, MissingYearsAreAddedOnlyInsideTheGeneratedYears) {
  struct Case {
    const char* name;
    std::vector<int> fileYears;  // empty: the file holds only its header
    int thisYear;
    std::set<int> loadedYears;
  };
  const Case cases[] = {
      {"last year 2022, today in 2025", {2021, 2022}, 2025, {2021, 2022, 2023, 2024, 2025}},
      {"last year 2008, today in 2010", {2008}, 2010, {2008, 2009, 2010}},
      {"today in 2026", {2024}, 2026, {2024}},
      {"today in 2008", {2005}, 2008, {2005}},
      {"last year is this year", {2025}, 2025, {2025}},
      {"last year after this year", {2023, 2027}, 2025, {2023, 2027}},
      {"last year before the generated years", {2007}, 2025, {2007}},
      {"empty file", {}, 2025, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fileYears.empty()) {
      WriteTable(TableHolidays, HeaderOf(TableHolidays));
    } else {
      WriteHolidayYears(c.fileYears);
    }
    const std::string before = ReadTable(TableHolidays);
    platform::SetLocalTimeForTests(Today(31, 12, c.thisYear));

    LoadHolidays();
    EXPECT_EQ(YearsInTable(), c.loadedYears);
    const bool added = c.loadedYears.size() > c.fileYears.size();
    for (int year : c.loadedYears) {
      const bool generatedNow = std::find(c.fileYears.begin(), c.fileYears.end(), year) == c.fileYears.end();
      if (generatedNow) {
        EXPECT_EQ(HolidaysInYear(year), 11) << year;
      }
    }
    FreeHolidays();

    if (added) {
      LoadHolidays();  // what was saved
      EXPECT_EQ(YearsInTable(), c.loadedYears);
    } else {
      EXPECT_EQ(ReadTable(TableHolidays), before);
    }
  }
}

TEST_F(HolidaysTest, AMissingFileStaysMissing) {
  platform::SetLocalTimeForTests(Today(1, 3, 2025));
  LoadHolidays();
  EXPECT_EQ(HolidaysCount, 0);
  EXPECT_FALSE(TableFileExists(TableHolidays));
}
