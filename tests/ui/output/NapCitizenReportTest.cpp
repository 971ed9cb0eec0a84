// The contractor report of declaration No 1 over the records generated for
// assignor 1 from 2025: Иван Петров Иванов (contractor 1, first in the
// list) has the record of March 2024, Мария Колева (contractor 2) those of
// January to March 2025.

#include "ui/output/NapCitizenReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "output/NapGeneration.h"
#include "output/NapWorld.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"

namespace {

constexpr int MonthColumn = 3;

class NapCitizenReportTest : public NapWorld {
 protected:
  void SetUp() override {
    NapWorld::SetUp();
    GenerateNapRecords(1, 2025);
  }

  // The month of each row, and that the row's record is the contractor's.
  static QStringList Months(const TFNapCitizenReport& report, uint32_t citizenId) {
    QStringList months;
    const GridData& cells = report.Grid->Data();
    for (int row = cells.FixedRows(); row < cells.RowCount(); ++row) {
      months << ToQString(cells.Cell(MonthColumn, row));
      const GridData::CellObject index = cells.Object(0, row);
      if (months.back().isEmpty()) continue;
      EXPECT_TRUE(index >= 0 && index < NapHistoryCount && NapHistoryData[index].CitizenId == citizenId) << row;
    }
    return months;
  }
};

// Opened without a contractor of the list, the report shows the first one
// it selects, rows and all, without the user picking him.
TEST_F(NapCitizenReportTest, ShowsTheRowsOfTheContractorItSelects) {
  const struct {
    const char* name;
    uint32_t given;
    uint32_t shown;
    const char* contractor;
    QStringList months;
  } cases[] = {
      {"a contractor", 2, 2, "Мария Колева", {"Януари", "Февруари", "Март"}},
      {"no contractor", 0, 1, "Иван Петров Иванов", {"Март"}},
      {"a contractor not in the list", 99, 1, "Иван Петров Иванов", {"Март"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFNapCitizenReport report(nullptr, c.given);
    EXPECT_EQ(report.CmbCitizen->currentText(), QString::fromUtf8(c.contractor));
    EXPECT_EQ(Months(report, c.shown), c.months);
  }
}

// Picking another contractor and back shows each one's rows.
TEST_F(NapCitizenReportTest, PickingAContractorShowsHisRows) {
  TFNapCitizenReport report(nullptr, 0);
  const auto pick = [&report](uint32_t citizenId) {
    report.CmbCitizen->setCurrentIndex(report.CmbCitizen->findData(citizenId));
    report.CmbCitizenChange();
  };
  pick(2);
  EXPECT_EQ(Months(report, 2), (QStringList{"Януари", "Февруари", "Март"}));
  pick(1);
  EXPECT_EQ(Months(report, 1), QStringList{"Март"});
}

// At its smallest the report still shows its three-line header and rows
// under it.
TEST_F(NapCitizenReportTest, ShowsItsHeaderAndRowsAtItsMinimumSize) {
  TFNapCitizenReport report(nullptr, 2);
  report.show();
  report.resize(report.minimumSizeHint().expandedTo(report.minimumSize()));
  QApplication::processEvents();
  EXPECT_GE(report.Grid->VisibleRowCount(), 2);
}

}  // namespace
