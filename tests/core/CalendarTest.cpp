/*
 * Tests the month calendar: default months built from the weekday pattern, work-day counts over
 * months and date ranges, the saved file's layout, rejection of malformed files, and rebuilding
 * holiday marks from the holiday list. The helpers build a month as a string of day-type digits,
 * day 1 first, and turn it into the 34-byte record the file stores. Tests that need holidays write
 * the list to disk and free it first, so the calendar code must read it back itself. Saved months
 * are compared byte for byte with a header built here.
 */
#include "core/Calendar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "core/Holidays.h"
#include "StoreTestSupport.h"
#include "support/PackedValue.h"

namespace {

// Day types written as digits, day 1 first; the month's record bytes.
std::string DayTypeDigits(const CalendarMonth& calendarMonth) {
  std::string digits;
  for (uint8_t type : calendarMonth.DayTypes) digits += static_cast<char>('0' + type);
  return digits;
}

// The record is the month byte, the year in two bytes low byte first, then one byte per day. For
// example, 2025 is 0x07E9 and gives the bytes 0xE9 and 0x07. A string shorter than 31 digits
// leaves the remaining days zero.
std::string MonthRecordBytes(int month, int year, const std::string& dayTypeDigits) {
  std::string bytes(34, '\0');
  bytes[0] = static_cast<char>(month);
  bytes[1] = static_cast<char>(year & 0xFF);
  bytes[2] = static_cast<char>(year >> 8);
  for (std::size_t day = 0; day < dayTypeDigits.size(); ++day) bytes[3 + day] = static_cast<char>(dayTypeDigits[day] - '0');
  return bytes;
}

// Copies the raw record into the struct, so this relies on CalendarMonth having the same 34-byte
// packed layout. The saved-file test checks that layout against the file.
CalendarMonth MonthFromDigits(int month, int year, const std::string& dayTypeDigits) {
  const std::string bytes = MonthRecordBytes(month, year, dayTypeDigits);
  CalendarMonth calendarMonth;
  std::memcpy(&calendarMonth, bytes.data(), sizeof calendarMonth);
  return calendarMonth;
}

// Everything except the header size at offset 6, the record size at 8 and the record count at 10
// stays zero. The values are copied in host byte order, as the loader is expected to read them.
std::string FileHeader(uint16_t recordSize, uint32_t recordCount) {
  std::string header(128, '\0');
  const uint16_t headerSize = 128;
  std::memcpy(&header[6], &headerSize, 2);
  std::memcpy(&header[8], &recordSize, 2);
  std::memcpy(&header[10], &recordCount, 4);
  return header;
}

// The day must be 1 to 31, because the whole month is fetched into a 31-entry buffer and indexed
// from day 1.
int DayTypeOf(int day, int month, int year) {
  uint8_t types[31];
  GetMonthDayTypes(month, year, types);
  return types[day - 1];
}

// A one-date holiday whose Days field carries the length of the period. The rebuild test uses 3
// days from 31 December to reach 2 January.
Holiday MakeTestHoliday(int day, int month, int year, int days) {
  Holiday holiday{};
  holiday.From = {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  holiday.To = holiday.From;
  holiday.Days = static_cast<uint8_t>(days);
  return holiday;
}

class CalendarTest : public StoreTest {
 protected:
  // Frees the holiday table before the store teardown, so a table left by a failed assertion does
  // not carry over into the next test.
  void TearDown() override {
    FreeHolidays();
    StoreTest::TearDown();
  }

  static std::string CalendarPath() { return BuildDataPath("Holidays.bin"); }

  // Holidays.ccf with the generated holidays of the years and the extra
  // holidays.
  static void WriteHolidays(const std::vector<int>& years, const std::vector<Holiday>& extra = {}) {
    CreateHolidaysTable();
    for (int year : years) AddYearHolidays(year, *HolidaysTable);
    // A failed ASSERT here only returns from this helper, not from the calling test.
    for (const Holiday& holiday : extra) ASSERT_EQ(InsertHoliday(*HolidaysTable, holiday), 1);
    ASSERT_TRUE(SaveHolidays());
    // Only the saved file remains, so loading and rebuilding must read the holidays from disk.
    FreeHolidays();
  }
};

}  // namespace

TEST(Calendar, DefaultMonthRestsOnWeekendsAndEndsWithZeros) {
  CalendarMonth february;
  MakeDefaultCalendarMonth(2, 2024, february);
  EXPECT_EQ(february.Month, 2);
  EXPECT_EQ(Copied(february.Year), 2024);
  // 1 February 2024 is a Thursday; days 30 and 31 do not exist.
  EXPECT_EQ(DayTypeDigits(february), "0011000001100000110000011000000");
}

TEST_F(CalendarTest, WorkDaysOfEveryMonthOf2024And2025WithGeneratedHolidays) {
  // Counted by hand from the calendars of both years and the holiday list:
  // weekdays of the month minus the holidays that fall on weekdays.
  struct Case {
    int year;
    int workDays[12];
    int total;
  };
  const Case cases[] = {
      {2024, {22, 21, 21, 22, 19, 20, 23, 22, 20, 23, 21, 19}, 253},
      {2025, {22, 20, 20, 20, 20, 21, 23, 21, 21, 23, 20, 20}, 251},
  };
  WriteHolidays({2024, 2025});
  LoadCalendar();
  RebuildCalendar();
  // The rebuild does not keep the holiday table loaded afterwards.
  EXPECT_EQ(HolidaysTable, nullptr);
  for (const Case& c : cases) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::to_string(month) + "." + std::to_string(c.year));
      // For example, February 2024 has 29 days starting on a Thursday: four full weeks give 20
      // weekdays, plus Thursday the 29th, for 21 work days with no holidays.
      EXPECT_EQ(CountWorkDaysInMonth(1, DaysInMonth(month, c.year), month, c.year), c.workDays[month - 1]);
    }
    EXPECT_EQ(CountWorkDays(1, 1, c.year, 31, 12, c.year), c.total) << c.year;
  }
  // Rebuilding changes the calendar in memory only and writes no calendar file.
  EXPECT_FALSE(std::filesystem::exists(CalendarPath()));
}

TEST_F(CalendarTest, WorkDayCountsOverRanges) {
  struct Case {
    const char* name;
    int d1, m1, y1, d2, m2, y2;
    int workDays;
  };
  const Case cases[] = {
      {"Friday 28 February to the holiday Monday 3 March", 28, 2, 2025, 3, 3, 2025, 1},
      {"first date later", 3, 3, 2025, 28, 2, 2025, 0},
      {"one work day", 4, 3, 2025, 4, 3, 2025, 1},
      {"Easter week", 14, 4, 2025, 25, 4, 2025, 8},
      {"into next year, generated at loading", 29, 12, 2025, 2, 1, 2026, 4},
      {"a year after next year, without holidays", 23, 12, 2027, 27, 12, 2027, 3},
      {"three months", 15, 1, 2025, 15, 3, 2025, 13 + 20 + 9},
  };
  WriteHolidays({2025});
  // The saved calendar is not loaded here; counts come from the rebuilt months.
  RebuildCalendar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountWorkDays(c.d1, c.m1, c.y1, c.d2, c.m2, c.y2), c.workDays);
  }
}

// No holiday file is written, so only weekends reduce the counts.
TEST_F(CalendarTest, WorkDaysInAMonthCountOnlyTheMonthsOwnDays) {
  struct Case {
    const char* name;
    int first, last, month, year;
    int workDays;
  };
  const Case cases[] = {
      {"whole February 2025", 1, 28, 2, 2025, 20},
      {"past the month's end", 1, 31, 2, 2025, 20},
      {"first day 0", 0, 10, 2, 2025, 0},
      {"last before first", 10, 9, 2, 2025, 0},
      {"weekend only", 1, 2, 2, 2025, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountWorkDaysInMonth(c.first, c.last, c.month, c.year), c.workDays);
  }
}

TEST_F(CalendarTest, WithoutTheHolidayMarch3CountsAsAWorkDay) {
  // With no holiday list, both Friday 28 February and Monday 3 March count, which gives 2 instead
  // of the 1 of the range test.
  EXPECT_EQ(CountWorkDays(28, 2, 2025, 3, 3, 2025), 2);
}

TEST_F(CalendarTest, SavedFileHoldsTheHeaderAndTheMonthsInDateOrder) {
  CreateCalendarTable();
  // March 2025 starts on a Saturday; Monday 3 March made a rest day by hand.
  const std::string march = "1110000110000011000001100000110";
  // January 2024 starts on a Monday.
  const std::string january = "0000011000001100000110000011000";
  // March 2025 is put before January 2024, yet the expected file lists January first, so saving
  // orders the months by date.
  PutCalendarMonth(MonthFromDigits(3, 2025, march));
  PutCalendarMonth(MonthFromDigits(1, 2024, january));
  ASSERT_TRUE(SaveCalendar());

  const std::string expected = FileHeader(34, 2) + MonthRecordBytes(1, 2024, january) + MonthRecordBytes(3, 2025, march);
  EXPECT_EQ(ReadTextFile(CalendarPath()), expected);

  FreeCalendar();
  LoadCalendar();
  ASSERT_EQ(CalendarCount, 2);
  // Reloading keeps that date order, and the hand-set rest day on 3 March is read back.
  EXPECT_EQ(DayTypeDigits(CalendarData[0]), january);
  EXPECT_EQ(DayTypeDigits(CalendarData[1]), march);
  EXPECT_EQ(DayTypeOf(3, 3, 2025), DayRest);
}

TEST_F(CalendarTest, AMalformedFileLeavesTheCalendarEmpty) {
  const std::string month = MonthRecordBytes(5, 2025, std::string(31, '2'));
  // A fixed seed keeps the noise the same on every run.
  std::mt19937 random(20250515);
  std::string noise(700, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"wrong record size", FileHeader(35, 1) + month + "x"},
      {"one record short", FileHeader(34, 2) + month},
      {"one byte too many", FileHeader(34, 1) + month + "x"},
      {"header cut short", FileHeader(34, 1).substr(0, 16)},
      {"empty file", ""},
      {"random bytes", noise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTextFile(CalendarPath(), c.content);
    CreateCalendarTable();
    // Loading a bad file must also clear months that were already in memory.
    PutCalendarMonth(MonthFromDigits(5, 2025, std::string(31, '1')));  // gone after loading
    LoadCalendar();
    EXPECT_EQ(CalendarCount, 0);
    CalendarMonth may;
    // With nothing stored, the month comes back as the default weekday pattern, not as the
    // all-rest month put before loading.
    GetCalendarMonth(5, 2025, may);
    CalendarMonth defaultMay;
    MakeDefaultCalendarMonth(5, 2025, defaultMay);
    EXPECT_EQ(DayTypeDigits(may), DayTypeDigits(defaultMay));
  }
}

TEST_F(CalendarTest, RebuildTakesHolidayMarksFromTheListAndKeepsHandMadeDays) {
  // The saved calendar: marks of an old list and changes made by hand.
  CreateCalendarTable();
  PutCalendarMonth(MonthFromDigits(1, 2026, "2211210001100000110000011000001"));   // 5 Jan official, 6 Jan rest by hand
  PutCalendarMonth(MonthFromDigits(7, 2025, "0000110000011000001100000110022"));   // 30, 31 Jul official
  PutCalendarMonth(MonthFromDigits(6, 2030, "1100000110000011000002100000110"));   // a year without holidays
  ASSERT_TRUE(SaveCalendar());
  const std::string saved = ReadTextFile(CalendarPath());
  FreeCalendar();

  // 31.12.2025 for three days runs into 2026, which has holidays of its own.
  WriteHolidays({2025, 2026}, {MakeTestHoliday(31, 12, 2025, 3)});
  LoadCalendar();
  RebuildCalendar();

  struct Case {
    const char* name;
    int day, month, year;
    int type;
  };
  const Case cases[] = {
      {"31 December, first day of the period", 31, 12, 2025, DayOfficialHoliday},
      {"1 January of the next year", 1, 1, 2026, DayOfficialHoliday},
      {"2 January, the period's last day", 2, 1, 2026, DayOfficialHoliday},
      {"Saturday after the period", 3, 1, 2026, DayRest},
      {"old official mark on a Monday", 5, 1, 2026, DayWork},
      {"rest day set by hand", 6, 1, 2026, DayRest},
      {"old official marks of July", 30, 7, 2025, DayWork},
      {"holiday on a Saturday", 24, 5, 2025, DayOfficialHoliday},
      {"holiday on a Sunday", 24, 5, 2026, DayOfficialHoliday},
      {"26 December", 26, 12, 2025, DayOfficialHoliday},
      {"official mark of a year without holidays", 22, 6, 2030, DayOfficialHoliday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DayTypeOf(c.day, c.month, c.year), c.type);
  }
  // Every month of both years is stored, the untouched 2030 month too.
  EXPECT_EQ(CalendarCount, 25);
  // The rebuild leaves the saved file unchanged.
  EXPECT_EQ(ReadTextFile(CalendarPath()), saved);
}

TEST_F(CalendarTest, StartUpLoadsTheSavedCalendarAndTheEndFreesIt) {
  CreateCalendarTable();
  PutCalendarMonth(MonthFromDigits(3, 2025, std::string(31, '1')));
  ASSERT_TRUE(SaveCalendar());
  FreeCalendar();

  LoadAllTables();
  EXPECT_EQ(CalendarCount, 1);
  EXPECT_EQ(DayTypeOf(3, 3, 2025), DayRest);
  FreeAllTables();
  EXPECT_EQ(CalendarData, nullptr);
  EXPECT_EQ(CalendarCount, 0);
  // After freeing, the default pattern applies again, so Monday 3 March is a work day.
  EXPECT_EQ(DayTypeOf(3, 3, 2025), DayWork);
}
