// New, Edit and Delete in the statutory sums and percentages register, on
// the registers fixture (today 10.03.2026; records from 01.01.2025 and
// 01.01.2026).

#include <gtest/gtest.h>

#include "core/Money.h"
#include "tests/ui/registers/RegisterDataSupport.h"
#include "ui/registers/FixedSumsCommands.h"
#include "ui/registers/FixedSumsRows.h"

namespace {

// Fixture on the loaded registers data. The helpers below reshape the fixed sums table in memory
// only, so the table file keeps the fixture's lines unless a command writes it.
class FixedSumsCommands : public RegisterDataTest {
 protected:
  void UseDialog(TestDialog<FixedSums>& dialog) { RegisterDialogOpeners.editFixedSums = dialog.Opener(); }

  // Records valid from the dates (in date order), otherwise like the
  // latest one.
  static void KeepRecords(std::vector<RecordDate> dates) {
    // Copied before the table is cleared, since the copy must outlast it. Every kept record is the
    // last loaded one with only its date changed, and with an empty list the table ends up empty.
    const std::vector<FixedSums> loaded(FixedSumsData, FixedSumsData + FixedSumsCount);
    FixedSumsTable->Clear();
    for (const RecordDate& date : dates) {
      FixedSums sums = loaded.back();
      sums.ValidFrom = date;
      FixedSumsTable->Add(&sums);
    }
  }

  // Fixed sums rows carry a key made from the record's valid-from date instead of a record id, so
  // ShownIds, RowOf and Select work with these keys.
  static uint32_t Key(int day, int month, int year) {
    return FixedSumsRowKey({uint8_t(day), uint8_t(month), uint16_t(year)});
  }
};

std::tuple<int, int, int> DateOf(const RecordDate& date) { return {date.Day, date.Month, date.Year}; }

TEST_F(FixedSumsCommands, ANewRecordStartsAfterTheLatestOneAndCopiesIt) {
  TestDialog<FixedSums> dialog(nullptr, false);
  UseDialog(dialog);
  // The dialog answers Cancel, so the command only shows what it would propose; the file check at
  // the end relies on that.
  NewFixedSums(nullptr, grid);
  ASSERT_EQ(dialog.given.size(), 1u);
  FixedSums expected = FixedSumsData[1];
  expected.ValidFrom = {1, 1, 2027};
  // Byte comparison: apart from the date, the proposal must be the latest record as loaded.
  EXPECT_EQ(std::memcmp(&dialog.given[0], &expected, sizeof expected), 0)
      << "the 2026 record unchanged, from 01.01.2027";

  // Only the in-memory table loses the later record; the file still has both, which the last check
  // confirms.
  FixedSumsTable->RemoveAt(1);  // only the 2025 record, in leva, is left
  NewFixedSums(nullptr, grid);
  const FixedSums& from2025 = dialog.given[1];
  EXPECT_EQ(DateOf(from2025.ValidFrom), std::make_tuple(1, 1, 2027));
  EXPECT_DOUBLE_EQ(from2025.MinimumWage, 620.2);
  // The older record's leva amounts come back converted with BgnToEur.
  EXPECT_DOUBLE_EQ(from2025.MinSelfInsuredIncome, BgnToEur(1077));
  EXPECT_DOUBLE_EQ(from2025.MaxInsurableIncome, BgnToEur(4130));
  EXPECT_DOUBLE_EQ(from2025.ReducedCapacityDeduction, BgnToEur(660));
  EXPECT_DOUBLE_EQ(from2025.TaxRate, 10) << "the percentages stay";
  ExpectFixtureFiles({"FixedSums.ccf"});
}

TEST_F(FixedSumsCommands, ANewRecordNeverProposesADateThatARecordHas) {
  struct Case {
    const char* name;
    std::vector<RecordDate> dates;
    int year;
  };
  // The cases show the proposed year is the one after both today's year and the latest record's
  // year; a mid-year record pushes it on just as one from January does.
  const Case cases[] = {
      {"next year is free", {{1, 1, 2025}, {1, 1, 2026}}, 2027},
      {"a record from 01.01.2027", {{1, 1, 2026}, {1, 1, 2027}}, 2028},
      {"a record from later in 2027", {{1, 1, 2026}, {15, 6, 2027}}, 2028},
      {"records of 2027 and 2028", {{1, 1, 2027}, {1, 1, 2028}}, 2029},
      {"an empty table", {}, 2027},
  };
  TestDialog<FixedSums> dialog(nullptr, false);
  UseDialog(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeepRecords(c.dates);
    dialog.given.clear();
    NewFixedSums(nullptr, grid);
    ASSERT_EQ(dialog.given.size(), 1u);
    EXPECT_EQ(DateOf(dialog.given[0].ValidFrom), std::make_tuple(1, 1, c.year));
  }
}

TEST_F(FixedSumsCommands, ANewRecordIsStoredInDateOrderAndItsRowBecomesCurrent) {
  TestDialog<FixedSums> dialog([](FixedSums& sums) { sums.ValidFrom = {1, 7, 2025}; });
  UseDialog(dialog);
  Show(TableFixedSums);
  NewFixedSums(nullptr, grid);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{Key(1, 1, 2025), Key(1, 7, 2025), Key(1, 1, 2026)}));
  EXPECT_EQ(Cells().Row(), RowOf(Key(1, 7, 2025)));
  const std::string file = DataFile("FixedSums.ccf");
  EXPECT_LT(file.find("01.01.2025;"), file.find("01.07.2025;"));
  EXPECT_LT(file.find("01.07.2025;"), file.find("01.01.2026;"));
}

TEST_F(FixedSumsCommands, EditMayMoveTheRecordToAnotherDate) {
  Show(TableFixedSums);
  Select(Key(1, 1, 2025));
  TestDialog<FixedSums> dialog([](FixedSums& sums) {
    sums.ValidFrom = {1, 4, 2026};
    sums.TaxRate = 12;
  });
  UseDialog(dialog);
  EditSelectedFixedSums(nullptr, grid);
  ASSERT_EQ(dialog.given.size(), 1u);
  // The dialog was given the selected record as stored, before its date and tax rate changed.
  EXPECT_DOUBLE_EQ(dialog.given[0].MinimumWage, 1077);
  EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{Key(1, 1, 2026), Key(1, 4, 2026)}));
  EXPECT_EQ(Cells().Row(), RowOf(Key(1, 4, 2026)));
  EXPECT_EQ(Cell(Key(1, 4, 2026), 7), "12.000");
  EXPECT_EQ(DataFile("FixedSums.ccf").find("01.01.2025;"), std::string::npos);
}

TEST_F(FixedSumsCommands, DeleteAsksThenRemovesTheRecordOfTheRowsDate) {
  Show(TableFixedSums);
  Select(Key(1, 1, 2025));
  DeleteCancelledThenConfirmed([this] { DeleteSelectedFixedSums(nullptr, grid); }, {"FixedSums.ccf"},
                               {"Избраният запис ще бъдат изтрит.", "Искате ли да продължите?"});
  EXPECT_EQ(DataFile("FixedSums.ccf"), FixtureWithout("FixedSums.ccf", {"01.01.2025;"}));
  EXPECT_EQ(ShownIds(), std::vector<uint32_t>{Key(1, 1, 2026)});
}

TEST_F(FixedSumsCommands, ARowWhoseRecordIsGoneIsNeitherEditedNorDeleted) {
  Show(TableFixedSums);
  Select(Key(1, 1, 2025));
  // The grid was filled before the table was replaced, so the selected row's key no longer has a
  // record.
  KeepRecords({{1, 1, 2026}});
  TestDialog<FixedSums> dialog;
  UseDialog(dialog);
  EditSelectedFixedSums(nullptr, grid);
  EXPECT_TRUE(dialog.given.empty());
  MessageBoxRecorder boxes;
  // OK is queued so that a question, if one were asked, would not stop the deletion; nothing is
  // removed anyway.
  boxes.AnswerNext(MbResult::Ok);
  DeleteSelectedFixedSums(nullptr, grid);
  EXPECT_EQ(RowOf(Key(1, 1, 2025)), 1) << "nothing was removed, so the row stays";
  EXPECT_EQ(FixedSumsCount, 1);
}

}  // namespace
