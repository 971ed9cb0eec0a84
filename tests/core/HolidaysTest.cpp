/*
 * Tests the holiday table: each year's Easter period and Orthodox Easter date, the eleven holidays
 * generated for a year, the ordered insert that refuses bad or taken first days, and loading,
 * generating and saving the Holidays.ccf table. The free tests insert straight into the global
 * HolidaysData and HolidaysCount through a StructuredArray. The HolidaysTest fixture instead goes
 * through LoadHolidays and SaveHolidays and frees the table after each test. Every comparison goes
 * through Describe, so each holiday is checked as one line of text with its dates, length and
 * name.
 */
#include "core/Holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "StoreTestSupport.h"
#include "support/FailingWrites.h"

namespace {

// A holiday as the tests read it: "dd.mm.yyyy-dd.mm.yyyy/days name".
std::string Describe(const Holiday& holiday) {
  // The name is held in Windows-1251 and converted to UTF-8 here, so the expected lines can be
  // plain UTF-8 literals.
  return FormatDate(holiday.From.Day, holiday.From.Month, holiday.From.Year) + "-" +
         FormatDate(holiday.To.Day, holiday.To.Month, holiday.To.Year) + "/" + std::to_string(holiday.Days) + " " +
         platform::Cp1251ToUtf8(holiday.Name);
}

std::vector<std::string> DescribeTable() {
  std::vector<std::string> described;
  // Reads the global table, so it shows whatever the last insert, generation or load left there,
  // in stored order.
  for (int32_t i = 0; i < HolidaysCount; ++i) described.push_back(Describe(HolidaysData[i]));
  return described;
}

int32_t HolidaysInYear(int year) {
  int32_t count = 0;
  // A holiday counts in the year it starts, so 31.12.2026-02.01.2027 counts for 2026 only.
  for (int32_t i = 0; i < HolidaysCount; ++i) count += HolidaysData[i].From.Year == year;
  return count;
}

std::set<int> YearsInTable() {
  std::set<int> years;
  for (int32_t i = 0; i < HolidaysCount; ++i) years.insert(HolidaysData[i].From.Year);
  return years;
}

// Builds an entry whose To equals its From while Days may be anything, 0 included for the refused
// cases.
Holiday MakeTestHoliday(int day, int month, int year, int days, const char* utf8Name) {
  Holiday holiday{};
  holiday.From = {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  holiday.To = holiday.From;
  holiday.Days = static_cast<uint8_t>(days);
  const std::string name = Cp(utf8Name);
  // Copies at most one byte less than the field holds; the value-initialised holiday leaves the
  // rest zero, so the name stays terminated even when cut.
  name.copy(holiday.Name, sizeof holiday.Name - 1);
  return holiday;
}

class HolidaysTest : public StoreTest {
 protected:
  void TearDown() override {
    // Frees what the test loaded before the store's own teardown, so no table carries over into
    // the next test.
    FreeHolidays();
    StoreTest::TearDown();
  }

  // Holidays.ccf with the generated holidays of the years.
  static void WriteHolidayYears(const std::vector<int>& years) {
    // Builds, saves and frees, so the following LoadHolidays reads the years from the file and not
    // from memory. A failed ASSERT here only leaves this helper, not the calling test.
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
      {2026, true, "10.04.2026-13.04.2026/4 Великден"},
      {2100, true, "30.04.2100-03.05.2100/4 Великден"},
      {2008, false, ""},
      {2101, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Holiday easter;
    // A value no valid period has, so the refused years show that MakeEasterHoliday itself clears
    // Days and the date.
    easter.Days = 99;
    // Only years 2009 to 2100 are known, as 2008 and 2101 show. For 2025 Easter Sunday is 20
    // April, so the period runs from Good Friday 18.04 to Monday 21.04: four days.
    EXPECT_EQ(MakeEasterHoliday(c.year, easter), c.known);
    if (c.known) {
      EXPECT_EQ(Describe(easter), c.described);
    } else {
      EXPECT_EQ(easter.Days, 0);
      EXPECT_EQ(easter.From.Year, 0);
    }
  }
}

TEST(Holidays, OrthodoxEasterIsComputedForEveryGeneratedYear) {
  struct Known {
    int year, day, month;
  };
  // The dates the program long kept as a list (2009-2025), then later
  // years, the last one across the calendars' change of difference.
  const Known known[] = {
      {2009, 19, 4}, {2010, 4, 4},  {2011, 24, 4}, {2012, 15, 4}, {2013, 5, 5},  {2014, 20, 4}, {2015, 12, 4},
      {2016, 1, 5},  {2017, 16, 4}, {2018, 8, 4},  {2019, 28, 4}, {2020, 19, 4}, {2021, 2, 5},  {2022, 24, 4},
      {2023, 16, 4}, {2024, 5, 5},  {2025, 20, 4}, {2026, 12, 4}, {2027, 2, 5},  {2028, 16, 4}, {2029, 8, 4},
      {2030, 28, 4}, {2050, 17, 4}, {2099, 12, 4}, {2100, 2, 5},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.year);
    int day = 0, month = 0;
    // Gives the Sunday as a Gregorian day and month; for 2013 it is 5 May, which places that
    // year's period at 03.05-06.05 in the test above.
    OrthodoxEasterSunday(k.year, day, month);
    EXPECT_EQ(day, k.day);
    EXPECT_EQ(month, k.month);
    // DayOfWeek returns 6 for a Sunday.
    EXPECT_EQ(DayOfWeek(day, month, k.year), 6);  // a Sunday
  }
}

TEST(Holidays, AYearGetsTenFixedHolidaysAndItsEasterInDateOrder) {
  // The array wraps pointers to the global data and count, so what AddYearHolidays inserts is what
  // DescribeTable reads.
  StructuredArray table(&HolidaysData, &HolidaysCount);
  AddYearHolidays(2024, table);
  // Easter 2024 falls on 5 May, so its period 03.05-06.05 covers Гергьовден; both stay because
  // their first days differ, ordered by first day.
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

TEST(Holidays, AYearOutsideTheGeneratedOnesGetsNoEasterAndTakenDaysStay) {
  StructuredArray table(&HolidaysData, &HolidaysCount);
  // Takes New Year's first day before generation; 2101 has no Easter and 01.01 is taken, so the
  // year adds only its nine other fixed days, 10 entries in all.
  ASSERT_EQ(InsertHoliday(table, MakeTestHoliday(1, 1, 2101, 2, "Зимна ваканция")), 1);
  AddYearHolidays(2101, table);
  ASSERT_EQ(HolidaysCount, 10);
  EXPECT_EQ(Describe(HolidaysData[0]), "01.01.2101-01.01.2101/2 Зимна ваканция");
  EXPECT_EQ(Describe(HolidaysData[9]), "26.12.2101-26.12.2101/1 Рождество Христово");
}

TEST(Holidays, InsertKeepsFirstDayOrderAndRefusesBadOrTakenDays) {
  struct Case {
    const char* name;
    Holiday holiday;
    int inserted;
  };
  // The cases run in order against one table: "same first day" is refused because "later day"
  // already took 10.05, and "between" lands between the two earlier ones.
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
  // The fixture file holds entries with impossible dates, zero days and repeated first days beside
  // the three that survive.
  std::filesystem::copy_file(FIXTURES_DIR "/holidays/Holidays.ccf", DataTablePath(TableHolidays));
  platform::SetLocalTimeForTests(Today(15, 6, 2025));  // the list reaches next year: nothing is generated
  LoadHolidays();
  const std::vector<std::string> expected = {
      "01.01.2026-01.01.2026/1 Нова година",
      "03.03.2026-03.03.2026/1 Национален празник",
      "31.12.2026-02.01.2027/3 Зимен празник",
  };
  EXPECT_EQ(DescribeTable(), expected);
}

TEST_F(HolidaysTest, TheYearsAfterTheListUpToNextYearAreAdded) {
  struct Case {
    const char* name;
    std::vector<int> fileYears;  // empty: the file holds only its header
    int thisYear;
    std::set<int> loadedYears;
  };
  // Years after the file's last year, up to next year, are added, but only from 2009 to 2100: last
  // year 2005 with today in 2009 adds 2009 and 2010, today in 2007 adds nothing, and today in 2100
  // adds 2100 but not 2101. Years before the last one are not filled in, so 2024-2026 stay missing
  // between 2023 and 2027.
  const Case cases[] = {
      {"last year 2022, today in 2025", {2021, 2022}, 2025, {2021, 2022, 2023, 2024, 2025, 2026}},
      {"last year 2025, today in 2026", {2024, 2025}, 2026, {2024, 2025, 2026, 2027}},
      {"last year 2008, today in 2010", {2008}, 2010, {2008, 2009, 2010, 2011}},
      {"last year before the generated years", {2005}, 2009, {2005, 2009, 2010}},
      {"last year is next year", {2026}, 2025, {2026}},
      {"a gap is not filled", {2023, 2027}, 2025, {2023, 2027}},
      {"today in 2100", {2099}, 2100, {2099, 2100}},
      {"today before the generated years", {2005}, 2007, {2005}},
      {"emptied by the user", {}, 2025, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fileYears.empty()) {
      // Header only: a list the user emptied, which must stay empty and not be generated like a
      // new folder's.
      WriteTable(TableHolidays, HeaderOf(TableHolidays));
    } else {
      WriteHolidayYears(c.fileYears);
    }
    const std::string before = ReadTable(TableHolidays);
    // The last day of the year, so next year is c.thisYear + 1.
    platform::SetLocalTimeForTests(Today(31, 12, c.thisYear));

    EXPECT_TRUE(LoadHolidays());
    EXPECT_EQ(YearsInTable(), c.loadedYears);
    for (int year : c.loadedYears) {
      if (std::find(c.fileYears.begin(), c.fileYears.end(), year) == c.fileYears.end()) {
        // A generated year holds the ten fixed holidays and its Easter period.
        EXPECT_EQ(HolidaysInYear(year), 11) << year;
      }
    }
    FreeHolidays();

    // Added years are written back, so loading again from the file shows them; when nothing was
    // added the file must be left byte for byte as it was.
    if (c.loadedYears.size() > c.fileYears.size()) {
      LoadHolidays();  // what was saved
      EXPECT_EQ(YearsInTable(), c.loadedYears);
    } else {
      EXPECT_EQ(ReadTable(TableHolidays), before);
    }
  }
}

// Today is 15.12.2026: a new folder counts 24 to 26 December as holidays
// and already knows the holidays of 2027.
TEST_F(HolidaysTest, ANewFolderGetsEveryGeneratedYearUpToNextYear) {
  // No table file exists, so LoadHolidays generates each year from 2009, the first known one, up
  // to 2027, and saves them.
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  EXPECT_TRUE(LoadHolidays());
  std::set<int> years;
  for (int year = 2009; year <= 2027; ++year) years.insert(year);
  EXPECT_EQ(YearsInTable(), years);
  FreeHolidays();
  ASSERT_TRUE(TableFileExists(TableHolidays));
  LoadHolidays();
  EXPECT_EQ(YearsInTable(), years);
  EXPECT_EQ(HolidaysInYear(2027), 11);
}

// The user may empty the list; it stays empty, not taken for a new
// folder's at the next start.
TEST_F(HolidaysTest, AnEmptiedListIsStoredAndNotGeneratedAgain) {
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  WriteHolidayYears({2026, 2027});
  LoadHolidays();
  // Clearing the loaded table and saving writes the header alone.
  HolidaysTable->Clear();
  ASSERT_TRUE(SaveHolidays());
  EXPECT_EQ(ReadTable(TableHolidays), HeaderOf(TableHolidays));
  FreeHolidays();
  // A header-only file loads as an empty list and is not rewritten.
  EXPECT_TRUE(LoadHolidays());
  EXPECT_EQ(HolidaysCount, 0);
  EXPECT_EQ(ReadTable(TableHolidays), HeaderOf(TableHolidays));
}

TEST_F(HolidaysTest, AFileThatCannotBeReadIsNotReplaced) {
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  // Reading fails; LoadHolidays still returns true with an empty list and leaves the folder in
  // place.
  std::filesystem::create_directory(DataTablePath(TableHolidays));  // no file can be read there
  EXPECT_TRUE(LoadHolidays());
  EXPECT_EQ(HolidaysCount, 0);
  EXPECT_TRUE(std::filesystem::is_directory(DataTablePath(TableHolidays)));
}

TEST_F(HolidaysTest, AFailedSaveOfTheAddedYearsIsReported) {
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  WriteHolidayYears({2025});
  const std::string before = ReadTable(TableHolidays);
  bool saved = true;
  // Writing the table hits a file size limit while LoadHolidays saves the added 2026 and 2027, so
  // it returns false and the file keeps its 2025 content.
  WithFailingWrite(FailingWrite::FileSizeLimit, DataTablePath(TableHolidays), [&] { saved = LoadHolidays(); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadTable(TableHolidays), before);
}
