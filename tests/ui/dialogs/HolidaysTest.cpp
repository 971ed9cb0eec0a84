// The work-day calendar dialog on a calendar of the test's own (today
// 15.06.2025): switching days, what "Запиши" stores in Holidays.bin, and
// that no change closes as "Отказ".

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "core/Calendar.h"
#include "core/Holidays.h"
#include "tests/core/StoreTestSupport.h"
#include "ui/dialogs/Holidays.h"
#include "ui/dialogs/WorkCalendar.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"

namespace {

// Before each test the calendar table and its work copy are created, and the work copy is freed
// before the store is torn down.
class CalendarDialogTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateCalendarTable();
    CreateWorkCalendar();
  }
  void TearDown() override {
    FreeWorkCalendar();
    StoreTest::TearDown();
  }

  // A calendar as the start-up leaves it in 2025 (every month of 2025 and
  // of next year stored, their holidays marked) and a work copy of it.
  static void RebuildWith2025() {
    CreateHolidaysTable();
    AddYearHolidays(2025, *HolidaysTable);
    AddYearHolidays(2026, *HolidaysTable);
    // The holidays are stored and freed first, because RebuildCalendar builds the calendar from
    // them. That gives 12 months for each of the two years.
    ASSERT_TRUE(SaveHolidays());
    FreeHolidays();
    RebuildCalendar();
    EXPECT_EQ(CalendarCount, 24);
    // The work copy made in SetUp came before the rebuild, so it is made again from the rebuilt
    // calendar.
    CreateWorkCalendar();
  }

  // The grid is scanned from row 1 on, over 7 columns; an empty cell gives day 0. A mouse-down at
  // the centre of the day's cell is sent, the way a user's click arrives, and the test fails if no
  // cell shows that day.
  static void Click(TFHolidays& window, int day) {
    for (int row = 1; row < window.Grid->Data().RowCount(); ++row)
      for (int column = 0; column < 7; ++column)
        if (window.DayAtCell(column, row) == day) return window.GridMouseDown(window.Grid->CellRect(column, row).center());
    ADD_FAILURE() << "no cell for day " << day;
  }

  // The year item is found by its data, not by its position. The month handler is called once both
  // boxes are set, so the grid is rebuilt for that pair.
  static void Choose(TFHolidays& window, int month, int year) {
    window.CmbYear->setCurrentIndex(window.CmbYear->findData(year));
    window.CmbMonth->setCurrentIndex(month - 1);
    window.CmbMonthChange();
  }

  // This reads the stored calendar, not the dialog's work copy, so it shows only what a save kept.
  // Day d is at index d-1.
  static uint8_t StoredType(int day, int month, int year) {
    uint8_t types[31];
    GetMonthDayTypes(month, year, types);
    return types[day - 1];
  }

  // The calendar file exists only after a save has written it. The rebuild in RebuildWith2025 does
  // not write it.
  static bool FileWritten() { return std::filesystem::exists(CalendarFilePath()); }
};

// Today being 15.06.2025 selects 2025 and June, and the year box holds 5 years. The week starts in
// column 0, so Sunday 1 June sits in column 6 of row 1, and Monday the 30th is alone in row 6. Day
// 1 starts as the current cell, and as a Sunday it is a rest day.
TEST_F(CalendarDialogTest, TheMonthStartsAtDayOneUnderItsWeekday) {
  TFHolidays window(nullptr);
  EXPECT_EQ(window.windowTitle(), " Неприсъствени дни");
  EXPECT_EQ(window.CmbYear->currentText(), "2025");
  EXPECT_EQ(window.CmbYear->count(), 5);
  EXPECT_EQ(window.CmbMonth->currentText(), "Юни");
  // June 2025 begins on a Sunday.
  EXPECT_EQ(window.DayAtCell(6, 1), 1);
  EXPECT_EQ(window.DayAtCell(0, 6), 30);
  EXPECT_EQ(window.DayAtCell(1, 6), 0);
  EXPECT_EQ(window.Grid->Data().Col(), 6);
  EXPECT_EQ(window.Grid->Data().Row(), 1);
  EXPECT_EQ(window.LblDay->text(), "01.06.2025, Неделя");
  EXPECT_EQ(window.LblDayType->text(), "Почивен ден");
}

// In May 2025 the 3rd is a Saturday: one click makes it a work day and a second click makes it a
// rest day again. The 6th is an official holiday and a click leaves it one.
TEST_F(CalendarDialogTest, AClickSwitchesWorkAndRestButNotAnOfficialHoliday) {
  RebuildWith2025();
  TFHolidays window(nullptr);
  window.show();
  Choose(window, 5, 2025);
  Click(window, 3);  // a Saturday
  EXPECT_EQ(window.ShownMonth().DayTypes[2], DayWork);
  EXPECT_EQ(window.LblDayType->text(), "Работен ден");
  EXPECT_EQ(window.CurrentDay(), 3);
  Click(window, 3);
  EXPECT_EQ(window.ShownMonth().DayTypes[2], DayRest);
  Click(window, 6);  // Гергьовден
  EXPECT_EQ(window.ShownMonth().DayTypes[5], DayOfficialHoliday);
  EXPECT_EQ(window.LblDayType->text(), "Официален празник");
}

// The current day is framed: its cell keeps the colour of its type and
// shows its number.
TEST_F(CalendarDialogTest, TheCurrentDayShowsItsNumberOnItsColourInAFrame) {
  RebuildWith2025();
  TFHolidays window(nullptr);
  window.show();
  Choose(window, 5, 2025);
  // For each case the cell is made current and the selection handler is called, as a keyboard move
  // would do. Then the painted grid is sampled: the left border at mid-height must be black, and a
  // point inside must show the type's colour. More than 10 dark pixels inside stand for the day's
  // number.
  const struct {
    const char* name;
    int day;
    QColor colour;
  } cases[] = {
      {"a work day", 7, Qt::white},
      {"a rest day", 4, QColor(0, 255, 0)},
      {"an official holiday", 6, QColor(255, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int column = 0, row = 0;
    for (int r = 1; r < window.Grid->Data().RowCount(); ++r)
      for (int col = 0; col < 7; ++col)
        if (window.DayAtCell(col, r) == c.day) column = col, row = r;
    ASSERT_NE(row, 0);
    // The handler's out-parameter is passed but not checked here.
    bool canSelect = false;
    window.Grid->Data().SetCurrent(column, row);
    window.GridSelectCell(column, row, canSelect);
    ASSERT_EQ(window.CurrentDay(), c.day);
    const QImage image = window.Grid->grab().toImage();
    const QRect cell = window.Grid->CellRect(column, row);
    EXPECT_EQ(image.pixelColor(cell.left(), cell.center().y()), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(image.pixelColor(cell.left() + 2, cell.bottom() - 2), c.colour) << "the day's colour inside";
    int dark = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
      for (int x = cell.left() + 1; x < cell.right(); ++x) dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the number";
  }
}

// A change made in May survives a switch to July and back, because edits go to the work copy. The
// save then stores both months.
TEST_F(CalendarDialogTest, ASavedCalendarIsStoredAndReloaded) {
  RebuildWith2025();
  TFHolidays window(nullptr);
  window.show();
  Choose(window, 5, 2025);
  Click(window, 3);  // Saturday to work day
  Choose(window, 7, 2025);
  Click(window, 1);  // Tuesday to rest day
  Choose(window, 5, 2025);
  EXPECT_EQ(window.ShownMonth().DayTypes[2], DayWork) << "kept in the work copy";
  window.BtnSaveClick();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  LoadCalendar();
  EXPECT_EQ(StoredType(3, 5, 2025), DayWork);
  EXPECT_EQ(StoredType(1, 7, 2025), DayRest);
  EXPECT_EQ(StoredType(6, 5, 2025), DayOfficialHoliday);
  // Only the months that differ from the default one are stored: the six
  // with holidays of each year and July.
  EXPECT_EQ(CalendarCount, 13);
}

// The start-up rebuild stores default months too; they are no change.
TEST_F(CalendarDialogTest, NoChangeClosesAsCancelAndWritesNothing) {
  // Each pass starts from a fresh work copy. A day clicked twice is back to its first type, so
  // there is nothing to store: the dialog closes as rejected and writes no file.
  RebuildWith2025();
  for (const bool clickTwice : {false, true}) {
    SCOPED_TRACE(clickTwice);
    FreeWorkCalendar();
    CreateWorkCalendar();
    TFHolidays window(nullptr);
    window.show();
    if (clickTwice) {
      Click(window, 7);
      Click(window, 7);
    }
    window.BtnSaveClick();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(FileWritten());
  }
}

// Here the calendar is the SetUp one, without the rebuild. EditCalendar returns true only on the
// pass that changed Saturday 7 June, and that day is stored as a work day afterwards.
TEST_F(CalendarDialogTest, EditCalendarSaysWhetherItStored) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change);
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto& window = dynamic_cast<TFHolidays&>(dialog);
      if (change) Click(window, 7);
      window.BtnSaveClick();
      return dialog.result();
    });
    EXPECT_EQ(EditCalendar(nullptr), change);
    EXPECT_EQ(FileWritten(), change);
  }
  EXPECT_EQ(StoredType(7, 6, 2025), DayWork);
}

// A folder at the calendar file's path makes the write fail. The user gets one box, and the stored
// calendar keeps its 24 months with the 7th as a rest day.
TEST_F(CalendarDialogTest, AFailedSaveIsReportedAndTheCalendarStaysAsStored) {
  RebuildWith2025();
  std::filesystem::create_directory(CalendarFilePath());
  TFHolidays window(nullptr);
  window.show();
  Click(window, 7);
  MessageBoxRecorder boxes;
  window.BtnSaveClick();
  EXPECT_NE(window.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0).front(), "Грешка при запис на файла");
  EXPECT_EQ(StoredType(7, 6, 2025), DayRest);
  EXPECT_EQ(CalendarCount, 24);
  EXPECT_EQ(window.ShownMonth().DayTypes[6], DayWork) << "the user's change stays on the screen";
}

}  // namespace
