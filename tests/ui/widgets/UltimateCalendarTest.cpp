/*
 * Drives the calendar dialog through PickDate on an edit box, an editable combo box and a grid
 * cell. The fixture fixes the local clock at 15 March 2025, so "today" is known. A modal-runner
 * seam replaces the dialog's loop with a driver that clicks in the open calendar and returns its
 * result. The one- or three-month layout carries over from one opening to the next, so each case
 * first sets it with UseLayout. The checks then read what the field got, where the focus went,
 * where the dialog opened and how the year list bounds the arrows.
 */
#include "ui/widgets/UltimateCalendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "core/platform/Clock.h"
#include "support/Cp1251.h"
#include "support/TestFolder.h"
#include "ui/kit/ModalRunner.h"
#include "ui/kit/StringGrid.h"
#include "ui/support/UiSeams.h"
#include "ui/widgets/ClickImage.h"

namespace {

using Driver = std::function<void(TFUltimateCalendar&)>;

// GridCell stands for the grid's current cell, column 2 and row 3, which SetUp makes current.
enum class Field { Edit, Combo, GridCell };

// A dialog with the three kinds of date field: an edit box, an editable
// combo box and a grid whose current cell holds a date.
class DateFields : public testing::Test {
 protected:
  void SetUp() override {
    // With today fixed at 15 March 2025, a field without a valid date must open the calendar on
    // the 15th of March 2025.
    platform::SetLocalTimeForTests(platform::LocalDateTime{2025, 3, 15, 10, 0, 0, 0});
    owner.setGeometry(100, 100, 400, 300);
    edit = new QLineEdit(&owner);
    edit->setGeometry(20, 20, 100, 24);
    combo = new QComboBox(&owner);
    combo->setEditable(true);
    combo->setGeometry(20, 60, 120, 24);
    grid = new StringGrid(&owner);
    grid->setGeometry(20, 100, 300, 180);
    grid->Data().SetColCount(3);
    grid->Data().SetRowCount(20);
    grid->Data().SetCurrent(2, 3);
    owner.show();
    // Global positions and the active-window checks below need the owner really shown on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  }
  // Gives later tests back the real clock.
  void TearDown() override { platform::SetLocalTimeForTests(std::nullopt); }

  // Runs PickDate on the control, the calendar driven by `drive`.
  bool Pick(QWidget* control, const Driver& drive) {
    // Called with the dialog in place of its modal loop; its return value stands for what the loop
    // would return. It is in force while runner lives.
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto* calendar = dynamic_cast<TFUltimateCalendar*>(&dialog);
      // FUltimateCalendar points at the open dialog while it runs, and after PickDate returns it
      // must be null again.
      EXPECT_EQ(calendar, FUltimateCalendar);
      // The user works in the calendar: it is the active window.
      dialog.activateWindow();
      // Clicks and keys in the driver need the calendar to have become active first.
      EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
      if (calendar) drive(*calendar);
      return dialog.result();
    });
    // The result is true after OK or a double-clicked day and false after Cancel, as the cases
    // below show.
    const bool picked = PickDate(&owner, control);
    EXPECT_EQ(FUltimateCalendar, nullptr);
    return picked;
  }

  // Opens the calendar once to leave it in the given layout for the next.
  void UseLayout(bool threeMonths) {
    edit->clear();
    Pick(edit, [&](TFUltimateCalendar& calendar) {
      // More is visible only in the one-month layout and Less only in the three-month one, so each
      // click only switches when needed. Cancel then closes the dialog, keeping the layout for the
      // next opening.
      if (threeMonths && calendar.ImageMore->isVisible()) QTest::mouseClick(calendar.ImageMore, Qt::LeftButton);
      if (!threeMonths && calendar.ImageLess->isVisible()) QTest::mouseClick(calendar.ImageLess, Qt::LeftButton);
      calendar.BtnCancel->click();
    });
  }

  // Every value other than Edit and Combo falls through to the grid.
  QWidget* Control(Field field) const {
    switch (field) {
      case Field::Edit: return edit;
      case Field::Combo: return combo;
      case Field::GridCell: break;
    }
    return grid;
  }
  // Dates are ASCII: the grid's Windows-1251 cell needs no conversion.
  void SetFieldText(Field field, const char* text) {
    switch (field) {
      case Field::Edit: edit->setText(QString::fromUtf8(text)); break;
      case Field::Combo: combo->setEditText(QString::fromUtf8(text)); break;
      case Field::GridCell: grid->Data().SetCell(2, 3, text); break;
    }
  }
  QString FieldText(Field field) const {
    switch (field) {
      case Field::Edit: return edit->text();
      case Field::Combo: return combo->currentText();
      case Field::GridCell: break;
    }
    return QString::fromStdString(grid->Data().Cell(2, 3));
  }

  static QString CellText(const StringGrid* month, int column, int row) {
    return QString::fromStdString(month->Data().Cell(column, row));
  }
  static QString CurrentDay(const StringGrid* month) {
    // The grid's current column and row are the day the calendar has chosen.
    return CellText(month, month->Data().Col(), month->Data().Row());
  }
  // The cell of a day in a month grid.
  static QPoint DayCell(const StringGrid* month, const char* day) {
    // A month grid is 6 rows of 7 columns, with "" in the cells outside the month, so a day number
    // appears in one cell only.
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 7; ++column)
        if (month->Data().Cell(column, row) == day) return {column, row};
    // A missing day fails the test, and cell (0,0) is returned so the click still lands somewhere.
    ADD_FAILURE() << "no day " << day;
    return {};
  }
  // Mouse events on a day's cell, as the user clicks it.
  static void ClickDay(StringGrid* month, const char* day, bool twice = false) {
    const QPoint cell = DayCell(month, day);
    const QPoint centre = month->CellRect(cell.x(), cell.y()).center();
    // The event goes to the child under the cell's centre, with the point mapped into that child,
    // as a real click would arrive.
    QWidget* target = month->childAt(centre);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(month, centre));
    // A double click chooses the day and closes the dialog with OK, so the driver clicks OK only
    // after single clicks.
    if (twice) QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(month, centre));
  }

  TestFolder folder;
  QWidget owner;
  QLineEdit* edit = nullptr;
  QComboBox* combo = nullptr;
  StringGrid* grid = nullptr;
};

}  // namespace

TEST_F(DateFields, ChoosesADayForEachKindOfFieldInBothLayouts) {
  struct Case {
    const char* name;
    bool threeMonths;
    Field field;
    const char* before;
    const char* listedMonth;
    const char* gridName;
    const char* day;
    bool doubleClick;
    const char* after;
  };
  // Worked cases: "5.2.24" is read as 5 February 2024, where the 29th exists. In three months,
  // "31.01.2024" puts December 2023 in LGrid, so its 30 gives 30.12.2023. "15.12.2024" puts
  // January 2025 in RGrid, and its "2" is written as 02.01.2025.
  const Case cases[] = {
      {"edit, one month, OK", false, Field::Edit, "31.01.2024", "Януари", "Grid", "15", false, "15.01.2024"},
      {"combo, one month, double click", false, Field::Combo, "5.2.24", "Февруари", "Grid", "29", true, "29.02.2024"},
      {"grid cell, one month", false, Field::GridCell, "01.12.2023", "Декември", "Grid", "24", false, "24.12.2023"},
      {"edit, three months, the month before", true, Field::Edit, "31.01.2024", "Януари", "LGrid", "30", false,
       "30.12.2023"},
      {"combo, three months, the month after", true, Field::Combo, "15.12.2024", "Декември", "RGrid", "2", true,
       "02.01.2025"},
      {"grid cell, three months, the chosen month", true, Field::GridCell, "7.7.2025", "Юли", "Grid", "8", false, "08.07.2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The layout comes before the text, because UseLayout clears the edit and opens the calendar
    // itself.
    UseLayout(c.threeMonths);
    SetFieldText(c.field, c.before);
    const bool picked = Pick(Control(c.field), [&](TFUltimateCalendar& calendar) {
      EXPECT_EQ(calendar.windowTitle(), " Календар");
      EXPECT_EQ(calendar.LPanel->isVisible(), c.threeMonths);
      EXPECT_EQ(calendar.CmbMonth->currentText(), QString::fromUtf8(c.listedMonth));
      auto* month = calendar.findChild<StringGrid*>(c.gridName);
      ClickDay(month, c.day, c.doubleClick);
      EXPECT_EQ(CurrentDay(month), c.day);
      if (!c.doubleClick) calendar.BtnOk->click();
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(FieldText(c.field), c.after);
    EXPECT_EQ(owner.focusWidget(), Control(c.field));
    if (c.field != Field::GridCell) {
      const QLineEdit* line = c.field == Field::Combo ? combo->lineEdit() : edit;
      // The whole date is left selected, so the user's next typing replaces it.
      EXPECT_EQ(line->selectedText(), line->text()) << "the whole date is selected";
    }
  }
}

TEST_F(DateFields, OpensAtTheFieldsDateOrToday) {
  UseLayout(true);
  struct Case { const char* name; const char* text; const char* year; const char* month; const char* day; };
  // Empty text, a word and 30 February all open at today, 15 March 2025. Blanks around a valid
  // date are ignored.
  const Case cases[] = {
      {"a valid date", "31.01.2024", "2024", "Януари", "31"},
      {"an empty field", "", "2025", "Март", "15"},
      {"not a date", "утре", "2025", "Март", "15"},
      {"no such day", "30.02.2024", "2025", "Март", "15"},
      {"blanks around a date", "  3.4.2026 ", "2026", "Април", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFieldText(Field::Edit, c.text);
    EXPECT_FALSE(Pick(edit, [&](TFUltimateCalendar& calendar) {
      EXPECT_EQ(calendar.CmbYear->currentText(), c.year);
      EXPECT_EQ(calendar.CmbMonth->currentText(), QString::fromUtf8(c.month));
      EXPECT_EQ(CurrentDay(calendar.Grid), c.day);
      calendar.BtnCancel->click();
    }));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << "Cancel leaves the field as it was";
    EXPECT_EQ(owner.focusWidget(), edit);
  }
}

TEST_F(DateFields, SideMonthsShowTheirNeighboursAndFallBackToTheFirst) {
  UseLayout(true);
  SetFieldText(Field::Edit, "31.01.2024");
  Pick(edit, [&](TFUltimateCalendar& calendar) {
    EXPECT_EQ(calendar.LblLMonth->text(), "Декември");
    EXPECT_EQ(calendar.LblMMonth->text(), "Януари");
    EXPECT_EQ(calendar.LblRMonth->text(), "Февруари");
    EXPECT_EQ(CurrentDay(calendar.LGrid), "31");
    EXPECT_EQ(CurrentDay(calendar.Grid), "31");
    // A side month shows the chosen day where it has one and falls back to day 1 otherwise.
    EXPECT_EQ(CurrentDay(calendar.RGrid), "1") << "February has no 31st";
    // 1 February 2024 is a Thursday: day 1 sits under "Ч" in the first row.
    EXPECT_EQ(calendar.RGrid->Data().Col(), 3);
    EXPECT_EQ(calendar.RGrid->Data().Row(), 0);
    EXPECT_EQ(CellText(calendar.RGrid, 2, 0), "");
    // Another month in the list keeps the day where the month has it.
    calendar.CmbMonth->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal a user's choice sends, so it is emitted
    // by hand. Index 1 is February, since the dialog opened on January.
    emit calendar.CmbMonth->activated(1);
    EXPECT_EQ(CurrentDay(calendar.Grid), "1") << "the 31st is not in February";
    EXPECT_EQ(CurrentDay(calendar.LGrid), "31") << "January, filled before the day was moved";
    calendar.BtnCancel->click();
  });
}

TEST_F(DateFields, EmptyCellsCannotBeChosen) {
  UseLayout(false);
  SetFieldText(Field::Edit, "10.02.2024");
  const bool picked = Pick(edit, [&](TFUltimateCalendar& calendar) {
    // Cell (0,0) is Monday of the first week. With 1 February on a Thursday, that cell is empty.
    const QPoint centre = calendar.Grid->CellRect(0, 0).center();  // before 1 February 2024
    QWidget* target = calendar.Grid->childAt(centre);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(calendar.Grid, centre));
    EXPECT_TRUE(calendar.isVisible()) << "a double click on an empty cell does nothing";
    // The double click on the empty cell left both the dialog and the day alone, so OK gives back
    // the same date.
    EXPECT_EQ(CurrentDay(calendar.Grid), "10");
    calendar.BtnOk->click();
  });
  EXPECT_TRUE(picked);
  EXPECT_EQ(edit->text(), "10.02.2024");
}

TEST_F(DateFields, TheYearListReachesFarDatesAndBoundsTheArrows) {
  UseLayout(true);
  struct Case { const char* name; const char* text; QStringList years; };
  // The list holds the nine years from 2021 to 2029, around this year 2025. A field year outside
  // that range is added at the matching end.
  const Case cases[] = {
      {"nine years around this year", "01.06.2025",
       {"2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029"}},
      {"an earlier year first", "01.06.2010",
       {"2010", "2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029"}},
      {"a later year last", "01.06.2035",
       {"2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029", "2035"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFieldText(Field::Edit, c.text);
    Pick(edit, [&](TFUltimateCalendar& calendar) {
      QStringList years;
      for (int index = 0; index < calendar.CmbYear->count(); ++index) years << calendar.CmbYear->itemText(index);
      EXPECT_EQ(years, c.years);
      calendar.BtnCancel->click();
    });
  }

  struct Step { const char* name; const char* text; bool next; const char* year; const char* month; };
  // The arrows step one month and wrap the year at December and January. They stop at the list's
  // ends and jump over gaps, so December 2010 goes next to January 2021. The day 15 is kept.
  const Step steps[] = {
      {"next within a year", "15.06.2025", true, "2025", "Юли"},
      {"next from December", "15.12.2025", true, "2026", "Януари"},
      {"next from December of the last listed year", "15.12.2029", true, "2029", "Декември"},
      {"next from December skips to the next listed year", "15.12.2010", true, "2021", "Януари"},
      {"previous from January", "15.01.2025", false, "2024", "Декември"},
      {"previous from January of the first listed year", "15.01.2021", false, "2021", "Януари"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    SetFieldText(Field::Edit, s.text);
    Pick(edit, [&](TFUltimateCalendar& calendar) {
      QTest::mouseClick(s.next ? calendar.ImageNext : calendar.ImagePrevious, Qt::LeftButton);
      EXPECT_EQ(calendar.CmbYear->currentText(), s.year);
      EXPECT_EQ(calendar.CmbMonth->currentText(), QString::fromUtf8(s.month));
      EXPECT_EQ(calendar.LblMMonth->text(), QString::fromUtf8(s.month));
      EXPECT_EQ(CurrentDay(calendar.Grid), "15");
      calendar.BtnCancel->click();
    });
  }
}

TEST_F(DateFields, TheLayoutLastUsedIsKeptForTheRun) {
  UseLayout(false);
  Pick(edit, [&](TFUltimateCalendar& calendar) {
    EXPECT_FALSE(calendar.LPanel->isVisible());
    EXPECT_FALSE(calendar.RPanel->isVisible());
    EXPECT_FALSE(calendar.LblMMonth->isVisible());
    EXPECT_TRUE(calendar.ImageMore->isVisible());
    EXPECT_FALSE(calendar.ImageLess->isVisible());
    QTest::mouseClick(calendar.ImageMore, Qt::LeftButton);
    EXPECT_TRUE(calendar.LPanel->isVisible());
    EXPECT_TRUE(calendar.ImageLess->isVisible());
    // Less takes the place of More in the same spot.
    EXPECT_EQ(calendar.ImageLess->pos(), calendar.ImageMore->pos());
    calendar.BtnCancel->click();
  });
  Pick(edit, [&](TFUltimateCalendar& calendar) {
    EXPECT_TRUE(calendar.LPanel->isVisible()) << "opens with three months";
    // In three months the panels sit side by side with no gap.
    EXPECT_EQ(calendar.LPanel->x() + calendar.LPanel->width(), calendar.MPanel->x());
    EXPECT_EQ(calendar.MPanel->x() + calendar.MPanel->width(), calendar.RPanel->x());
    // The middle month's day taken, then the one month layout: the day
    // comes from the middle month.
    ClickDay(calendar.LGrid, "20");
    QTest::mouseClick(calendar.ImageLess, Qt::LeftButton);
    EXPECT_FALSE(calendar.LPanel->isVisible());
    EXPECT_EQ(calendar.MPanel->x(), 0);
    calendar.BtnOk->click();
  });
  EXPECT_EQ(edit->text(), "15.03.2025");
  Pick(edit, [&](TFUltimateCalendar& calendar) {
    EXPECT_FALSE(calendar.LPanel->isVisible()) << "opens with one month again";
    calendar.BtnCancel->click();
  });
}

TEST_F(DateFields, OpensUnderTheFieldWithinTheScreen) {
  const QSize screen = QApplication::primaryScreen()->geometry().size();
  struct Case { const char* name; bool threeMonths; QPoint ownerAt; const char* where; };
  const Case cases[] = {
      {"under the field", false, {100, 100}, "under"},
      {"three months: the middle month under the field", true, {300, 100}, "under"},
      {"near the bottom: above the field", false, {100, screen.height() - 60}, "above"},
      {"near the right edge: moved left to fit", false, {screen.width() - 60, 100}, "right edge"},
      {"three months near the left edge: at 0", true, {0, 100}, "left edge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseLayout(c.threeMonths);
    owner.move(c.ownerAt);
    QApplication::processEvents();
    const QPoint fieldCorner = edit->mapToGlobal(QPoint(0, edit->height()));
    Pick(edit, [&](TFUltimateCalendar& calendar) {
      const QPoint at = calendar.pos();
      const QSize size = calendar.size();
      const int shift = c.threeMonths ? calendar.MPanel->x() : 0;
      const std::string where = c.where;
      // Under: at the field's bottom-left corner, moved left by the middle panel's x so the middle
      // month sits under the field. Above: the dialog ends at the field's top. Near the right
      // edge: it ends at the screen's width. Otherwise: at x 0.
      const QPoint expected = where == "under"        ? QPoint(fieldCorner.x() - shift, fieldCorner.y())
                              : where == "above"      ? QPoint(fieldCorner.x(), fieldCorner.y() - size.height() - edit->height())
                              : where == "right edge" ? QPoint(screen.width() - size.width(), fieldCorner.y())
                                                      : QPoint(0, fieldCorner.y());
      EXPECT_EQ(at, expected);
      calendar.BtnCancel->click();
    });
  }
  owner.move(100, 100);
}

TEST_F(DateFields, UnderAGridsCurrentCellScrolledIntoView) {
  UseLayout(false);
  // Row 19 is the grid's last row. PickDate scrolls it into view and opens the calendar 4 pixels
  // under that cell's bottom.
  grid->Data().SetCurrent(2, 19);
  grid->Data().SetCell(2, 19, "01.05.2025");
  Pick(grid, [&](TFUltimateCalendar& calendar) {
    EXPECT_GT(grid->Data().TopRow(), 1) << "the last row was scrolled into view";
    const QRect cell = grid->CellRect(2, 19);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(calendar.pos(), grid->mapToGlobal(QPoint(cell.left(), cell.bottom() + 4)));
    calendar.BtnCancel->click();
  });
}

TEST_F(DateFields, WithoutAFieldOnlyShowsDates) {
  UseLayout(false);
  const QSize screen = QApplication::primaryScreen()->geometry().size();
  // Without a field, OK and Cancel are disabled, so the driver closes the dialog with reject. It
  // is centred on the screen and shows today.
  EXPECT_FALSE(Pick(nullptr, [&](TFUltimateCalendar& calendar) {
    EXPECT_FALSE(calendar.BtnOk->isEnabled());
    EXPECT_FALSE(calendar.BtnCancel->isEnabled());
    const QSize size = calendar.size();
    EXPECT_EQ(calendar.pos(), QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    EXPECT_EQ(CurrentDay(calendar.Grid), "15");
    calendar.reject();
  }));
}
