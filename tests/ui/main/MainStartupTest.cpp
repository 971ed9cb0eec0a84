// The main window's start-up on a prepared program folder.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "core/Calendar.h"
#include "core/DefaultBanks.h"
#include "core/TableLookups.h"
#include "core/FileUtils.h"
#include "core/Holidays.h"
#include "core/NapHistory.h"
#include "core/Scramble.h"
#include "support/FailingWrites.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/UiSeams.h"

namespace fs = std::filesystem;

namespace {

// Parameters_<year>.cfg holding the year `stored` with its own minimum wage
// and illness rates, told apart by the year.
void WriteYearParameters(int fileYear, int stored) {
  ParametersCfg block;
  DefaultParametersCfg(stored, block);
  block.MinimumWage = 700 + (stored - 2020);
  block.IllnessAssignor = 2.0 + (stored - 2020) / 10.0;
  block.HealthContractor = 3.0 + (stored - 2020) / 100.0;
  ASSERT_TRUE(SaveScrambledBlock(BuildYearParametersCfgPath(fileYear), &block, sizeof block));
}

void WriteHolidaysOf(int year) {
  CreateHolidaysTable();
  AddYearHolidays(year, *HolidaysTable);
  ASSERT_TRUE(SaveHolidays());
  FreeHolidays();
}

int DayTypeOf(int day, int month, int year) {
  CalendarMonth calendarMonth;
  GetCalendarMonth(month, year, calendarMonth);
  return calendarMonth.DayTypes[day - 1];
}

}  // namespace

// Today is 15.03.2025: the holiday list ends with 2023, the statutory-sums
// table is empty, and the declaration history holds records of 2022 to
// 2024.
TEST_F(MainWindowTest, StartUpPreparesTheDataOfTheProgramFolder) {
  WriteWorkingYear(2025);
  WriteYearParameters(2023, 2023);
  WriteYearParameters(2024, 2024);
  WriteYearParameters(2022, 2021);  // holds another year: not taken
  WriteHolidaysOf(2023);
  // Person; assignor; month; year; hand-made; to send; ...; insured kind.
  WriteTable(TableNapHistory, HeaderOf(TableNapHistory) +
                                  CrLfLines({"1;1;5;2023;;1;;;;;14", "1;1;12;2024;;1;;;;;14", "2;2;1;2022;;1;;;;;14"}));
  const std::string history = ReadTextFile(DataTablePath(TableNapHistory));

  Start();

  // The folders, made before the declaration archives needed theirs.
  EXPECT_TRUE(fs::is_directory(GetDocumentsDir()));
  EXPECT_TRUE(fs::is_directory(GetNapFilesDir()));

  // The statutory sums, built in memory from the two year files.
  ASSERT_EQ(FixedSumsCount, 2);
  for (int i = 0; i < 2; ++i) {
    const FixedSums& sums = FixedSumsData[i];
    const int year = 2023 + i;
    SCOPED_TRACE(year);
    EXPECT_EQ(sums.ValidFrom.Day, 1);
    EXPECT_EQ(sums.ValidFrom.Month, 1);
    EXPECT_EQ(sums.ValidFrom.Year, year);
    EXPECT_DOUBLE_EQ(sums.MinimumWage, 700 + (year - 2020));
    EXPECT_DOUBLE_EQ(sums.ExpensesRate3, 40);
    EXPECT_DOUBLE_EQ(sums.ReducedCapacityDeduction, 7920);
    EXPECT_DOUBLE_EQ(sums.Illness.Employer, 2.0 + (year - 2020) / 10.0);
    EXPECT_DOUBLE_EQ(sums.Illness.Contractor, 1.4);
    EXPECT_DOUBLE_EQ(sums.PensionAfter1959.Contractor, 5.7);
    EXPECT_DOUBLE_EQ(sums.Health.Contractor, 3.0 + (year - 2020) / 100.0);
  }
  EXPECT_FALSE(fs::exists(DataTablePath(TableFixedSums))) << "nothing is saved at start-up";

  // The holidays of 2024 and 2025 added to the list, and the calendar
  // rebuilt from it.
  const std::string holidays = ReadTextFile(DataTablePath(TableHolidays));
  EXPECT_NE(holidays.find("06.05.2024"), std::string::npos);
  EXPECT_NE(holidays.find("18.04.2025"), std::string::npos);
  struct Day { const char* name; int day, month, year, type; };
  const Day days[] = {
      {"Liberation Day 2023", 3, 3, 2023, DayOfficialHoliday},
      {"St George's Day 2024", 6, 5, 2024, DayOfficialHoliday},
      {"Good Friday 2025", 18, 4, 2025, DayOfficialHoliday},
      {"Liberation Day 2025", 3, 3, 2025, DayOfficialHoliday},
      {"an ordinary Tuesday", 4, 3, 2025, DayWork},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(DayTypeOf(d.day, d.month, d.year), d.type);
  }

  // Records of the years before last year copied into their archives; the
  // history itself unchanged.
  EXPECT_TRUE(fs::exists(BuildNapArchivePath(1, 2023)));
  EXPECT_TRUE(fs::exists(BuildNapArchivePath(2, 2022)));
  EXPECT_FALSE(fs::exists(BuildNapArchivePath(1, 2024)));
  EXPECT_EQ(ReadTextFile(DataTablePath(TableNapHistory)), history);
}

// A new program folder, today 15.12.2026: the first start stores the
// built-in banks and the official holidays of 2009 to 2027, and every start
// proposes the statutory sums until their table holds a record.
TEST_F(MainWindowTest, ANewFolderGetsItsBanksHolidaysAndTheQuestionForItsSums) {
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  WireRegisterDialogs();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    MessageBoxRecorder boxes;
    boxes.AnswerNext(MbResult::Cancel);
    StartShown();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0)[0], "Не са въведени данни за нормативно определените");
    EXPECT_EQ(boxes.Boxes()[0].owner, window.get());
    window.reset();
    FreeAllTables();
  }
  EXPECT_TRUE(fs::is_regular_file(DataTablePath(TableBanks)));
  EXPECT_FALSE(fs::exists(DataTablePath(TableFixedSums)));

  WriteTextFile(DataTablePath(TableFixedSums),
                "<DATE>\r\n01.01.2026;25.00;10.00;40.00;;;10.00;620.20;620.20;2111.64;337.45;10.52;8.38;8.22;6.58;"
                ";;;;2.80;2.20;4.80;3.20\r\n");
  StartShown();  // asks nothing
  EXPECT_EQ(BanksCount, CountDefaultBanks());
  EXPECT_EQ(GetBankBic(4), "STSABGSF");
  EXPECT_EQ(DayTypeOf(24, 12, 2026), DayOfficialHoliday);
  EXPECT_EQ(DayTypeOf(3, 3, 2027), DayOfficialHoliday);
  EXPECT_EQ(DayTypeOf(30, 4, 2027), DayOfficialHoliday) << "Good Friday 2027";
  EXPECT_EQ(DayTypeOf(6, 5, 2009), DayOfficialHoliday);
  EXPECT_EQ(CountWorkDays(15, 12, 2026, 31, 12, 2026), 11);
  RegisterDialogOpeners = {};
}

TEST_F(MainWindowTest, BuiltInBanksThatCannotBeStoredAreReported) {
  platform::SetLocalTimeForTests(Today(15, 12, 2026));
  MessageBoxRecorder boxes;
  const std::string banks = DataTablePath(TableBanks);
  WithFailingWrite(FailingWrite::FileSizeLimit, banks, [&] { Start(); });
  ASSERT_GE(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", QString::fromStdString(banks),
                                         "Промените не са записани."}));
  EXPECT_FALSE(fs::exists(banks));
  EXPECT_EQ(BanksCount, 0);
}

TEST_F(MainWindowTest, AStoredStatutoryTableIsNotBuiltAgain) {
  WriteWorkingYear(2025);
  WriteYearParameters(2024, 2024);
  WriteTextFile(DataTablePath(TableFixedSums),
                "<DATE>\r\n01.01.2025;25.00;10.00;40.00;;;10.00;1077.00;1077.00;4130.00;660.00;9.90;7.90;7.10;5.70;"
                "2.10;1.40;0.60;0.40;2.80;2.20;4.80;3.20\r\n");
  Start();
  ASSERT_EQ(FixedSumsCount, 1);
  EXPECT_EQ(FixedSumsData[0].ValidFrom.Year, 2025);
}

TEST_F(MainWindowTest, TheWorkingYearChoosesTheCurrencyShown) {
  struct Case { const char* name; int year; const char* label; const char* currency; bool ticked; };
  const Case cases[] = {
      {"a year in leva", 2025, "2025 г.", "BGN", true},
      {"the first year in euro", 2026, "2026 г.", "EUR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWorkingYear(c.year);
    TFMain& main = Start();
    EXPECT_EQ(main.LblYear->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(main.CurrencyPanel->text(), c.currency);
    EXPECT_EQ(main.ChkCurrency->isChecked(), c.ticked);
    EXPECT_EQ(ShowAmountsInEuro, !c.ticked);

    // The check box switches the amounts' currency.
    main.ChkCurrency->setChecked(!c.ticked);
    EXPECT_EQ(ShowAmountsInEuro, c.ticked);
    EXPECT_EQ(main.CurrencyPanel->text(), c.ticked ? "EUR" : "BGN");
    window.reset();
    FreeAllTables();
  }
}

// A table file that cannot be read is named once; its table stays empty
// and is not saved over the file, while the program goes on.
TEST_F(MainWindowTest, HolidayYearsThatCannotBeSavedAreReported) {
  WriteWorkingYear(2025);
  WriteHolidaysOf(2023);
  const std::string holidays = DataTablePath(TableHolidays);
  const std::string stored = ReadTextFile(holidays);
  const TemporaryFileBlocked blocked(holidays);
  MessageBoxRecorder boxes;

  Start();

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", QString::fromStdString(holidays),
                                         "Промените не са записани."}));
  EXPECT_EQ(ReadTextFile(holidays), stored);
  // The calendar still knows the added years for this session.
  EXPECT_EQ(DayTypeOf(6, 5, 2024), DayOfficialHoliday);
}

TEST_F(MainWindowTest, AnUnreadableTableIsReportedAndNeverSaved) {
  WriteWorkingYear(2025);
  WriteYearParameters(2024, 2024);
  const std::string citizens = DataTablePath(TableCitizens);
  const std::string fixedSums = DataTablePath(TableFixedSums);
  fs::create_directories(citizens);
  fs::create_directories(fixedSums);
  MessageBoxRecorder boxes;

  Start();

  ASSERT_EQ(boxes.Boxes().size(), 2u);
  for (std::size_t box = 0; box < 2; ++box) {
    SCOPED_TRACE(box);
    const QStringList lines = boxes.Lines(box);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Файлът с данни");
    EXPECT_EQ(lines[2], "не може да бъде прочетен.");
    EXPECT_EQ(lines[3], "Промените в тази таблица няма да бъдат записани.");
    EXPECT_EQ(boxes.Boxes()[box].icon, MessageBoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[box].caption, " Договори");
    EXPECT_EQ(boxes.Boxes()[box].owner, window.get());
  }
  EXPECT_EQ(boxes.Lines(0)[1].toStdString(), citizens);
  EXPECT_EQ(boxes.Lines(1)[1].toStdString(), fixedSums);

  // The statutory sums were still built from the year file, but neither
  // table replaces what lies in its place.
  EXPECT_EQ(FixedSumsCount, 1);
  EXPECT_FALSE(SaveFixedSums());
  EXPECT_FALSE(SaveCitizens());
  EXPECT_TRUE(fs::is_directory(citizens));
  EXPECT_TRUE(fs::is_directory(fixedSums));
}
