/*
 * Exercises the year report window against a small world of bills, citizens and officials. Each
 * test builds a TFYearReport, drives its combos, check box and buttons by calling their handlers
 * directly, and reads the results back. It reads them from grid cell texts, the window's row
 * records, recorded message boxes, files written in the program folder and the programs the
 * recorded HTML editor was asked to start. Grid row 0 holds the titles and the last row the
 * totals, so grid data row r matches row record r - 1. Tests that double-click first call
 * Show2025InLeva, because a cell's screen rectangle needs a shown, sized window.
 */
#include "ui/output/YearReport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NapFileAnswer.h"
#include "core/FileUtils.h"
#include "output/YearReport.h"
#include "tests/output/ReportWorld.h"
#include "ui/kit/StringGrid.h"
#include "ui/kit/UiText.h"
#include "ui/support/ListTexts.h"
#include "ui/support/RecordedHtmlEditor.h"
#include "ui/support/UiSeams.h"

namespace {

// Collects one grid row as strings, from column 0 to the last column, so that a whole row can be
// compared with one list; row 0 is the title row.
QStringList RowTexts(const TFYearReport& window, int row) {
  QStringList texts;
  const GridData& cells = window.Grid->Data();
  for (int column = 0; column < cells.ColCount(); ++column) texts << ToQString(cells.Cell(column, row));
  return texts;
}

// Indexes the row records as an array of YearReportRow; the index is zero-based over data rows, so
// grid row 2 is RowAt(window, 1).
const YearReportRow& RowAt(const TFYearReport& window, int index) {
  return reinterpret_cast<const YearReportRow*>(window.Rows().Data())[index];
}

// Today is 15.03.2026; the standard bills, and in 2025 Алфа also paid
// John Smith (bill 31) and Стройинвест (bill 32). Officials: 1 makes
// reports for Алфа, 2 for any assignor, 3 for Бета, 4 makes none, 5 is
// deleted. The HTML editor is a file of the program folder and programs
// are recorded, never started.
class YearReportWindowTest : public ReportWorld {
 protected:
  // The officials table must exist before AddOfficial inserts into it. Bills 31 and 32 are paid in
  // 2025, so they appear in the 2025 report and not in the 2026 one. editor_ is emplaced last here
  // and reset first in TearDown, so it lives only while the world does.
  void SetUp() override {
    ReportWorld::SetUp();
    AddStandardBills();
    // Bill 31 carries the parts that make up the third tax column: in RowsAndTotals, John Smith's
    // row shows 8.99 there, which is 4.94 + 1.65 + 2.40. Bill 32 has only a gross, so
    // Стройинвест's tax cells stay empty.
    AddBill(BillOf(31, 5, "00031", Day(10, 6, 2025), 100).PaidOn(Day(10, 6, 2025)),
            {.Gross = 100, .DooTotal = 4.94, .Dzpo = 1.65, .Health = 2.40});
    AddBill(BillOf(32, 6, "00032", Day(5, 11, 2025), 250).PaidOn(Day(5, 11, 2025)), {.Gross = 250});
    CreateOfficialsTable();
    AddOfficial(1, 1, "Анна Алфова", 1);
    AddOfficial(2, 0, "Общ Служител", 1);
    AddOfficial(3, 2, "Борис Бетов", 1);
    AddOfficial(4, 1, "Без Справки", 0);
    // Official 4 has MakesReports 0 and official 5 is deleted; neither is listed in the officials
    // combo. Official 2, with employer id 0, is listed for both assignors.
    AddOfficial(5, 1, "Изтрит Служител", 1, true);
    editor_.emplace();
  }
  void TearDown() override {
    editor_.reset();
    ReportWorld::TearDown();
  }

  static void AddOfficial(uint32_t id, uint32_t employerId, const char* name, uint8_t makesReports,
                          bool deleted = false) {
    // Built from zeroed storage, so every field not set here stays zero. An ASSERT in a void
    // helper returns only from the helper, so the calling test goes on after a failed insert.
    Official official{};
    official.Id = id;
    official.EmployerId = employerId;
    official.MakesReports = makesReports;
    official.Deleted = deleted;
    SetText(official.Name, Cp(name));
    ASSERT_EQ(InsertOfficial(*OfficialsTable, official), 1);
  }
  static void SetCountry(uint32_t citizenId, const char* country) {
    // Sets the country of every citizen record whose Id matches; an id that is not present changes
    // nothing.
    for (int32_t i = 0; i < CitizensCount; ++i)
      if (CitizensData[i].Id == citizenId) SetText(CitizensData[i].Country, country);
  }
  // The report of Алфа for 2025 in leva, the window shown so that its
  // cells can be double-clicked.
  static void Show2025InLeva(TFYearReport& window) {
    // The window is sized and shown so that DoubleClick can take a cell's rectangle. Choosing 2025
    // and calling CmbReportComboChange leaves an empty report waiting; ticking the currency box
    // and clicking the report button then fills the rows in leva.
    window.resize(1100, 420);
    window.show();
    window.CmbYear->setCurrentIndex(window.CmbYear->findText("2025"));
    window.CmbReportComboChange();
    window.ChkCurrency->setChecked(true);
    window.BtnReportClick();
  }
  static void DoubleClick(TFYearReport& window, int column, int row) {
    // Passes only the cell's centre point, so the window has to map a point back to a column and a
    // row.
    window.GridDblClick(window.Grid->CellRect(column, row).center());
  }

  // Optional, so that it can be built after the world is set up and destroyed before the world is
  // torn down.
  std::optional<RecordedHtmlEditor> editor_;
};

TEST_F(YearReportWindowTest, OpensOnTheFirstAssignorAndTheCurrentYear) {
  TFYearReport window(nullptr);
  EXPECT_EQ(ComboTexts(window.CmbEmployer), QStringList({"Алфа ООД", "Бета ЕООД"}));
  EXPECT_EQ(ComboTexts(window.CmbYear), QStringList({"2024", "2025", "2026"}));
  EXPECT_EQ(window.CmbYear->currentText(), "2026");
  // The year list runs from 2024 to 2026 and opens on 2026, the year of today's date. Only
  // officials 1 and 2 are listed for Алфа: 3 belongs to Бета, 4 makes no reports and 5 is deleted.
  EXPECT_EQ(ComboTexts(window.CmbOfficial), QStringList({"Анна Алфова", "Общ Служител"}));
  EXPECT_FALSE(window.ChkCurrency->isChecked()) << "2026 is shown in euro";
  EXPECT_EQ(window.CurrencyPanel->text(), "EUR");
  // The report is made at once on opening, so the grid already holds one data row and the totals.
  EXPECT_EQ(RowTexts(window, 1), QStringList({"1", "0", "0", "7501011234", "Иван Петров Иванов", "", "800.00",
                                               "52.81", "71.88", "307", "", "Да", "0"}));
  EXPECT_EQ(window.Grid->Data().RowCount(), 3) << "the titles, one row and the totals";
  // While the shown report matches the choices, the report button is off and the three output
  // buttons are on.
  EXPECT_FALSE(window.BtnReport->isEnabled());
  EXPECT_TRUE(window.BtnBlank->isEnabled() && window.BtnFile->isEnabled() && window.BtnLetter->isEnabled());

  // Changing the assignor needs CmbReportComboChange to refill the officials combo. The shared
  // official 2 comes first for Бета too.
  window.CmbEmployer->setCurrentIndex(1);
  window.CmbReportComboChange();
  EXPECT_EQ(ComboTexts(window.CmbOfficial), QStringList({"Общ Служител", "Борис Бетов"}));
}

TEST_F(YearReportWindowTest, RowsAndTotals) {
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  EXPECT_EQ(window.CurrencyPanel->text(), "BGN");
  const GridData& cells = window.Grid->Data();
  // The title row, four data rows for 2025 and the totals row.
  ASSERT_EQ(cells.RowCount(), 6);
  EXPECT_EQ(RowTexts(window, 0), QStringList({"", "ЧФЛ", "Ид.", "ЕГН", "Име", "Държава", "Сума", "Данък", "ЗОВ",
                                               "Код", "", "За изпр.", "Код корекция"}));
  EXPECT_EQ(RowTexts(window, 1), QStringList({"1", "0", "0", "7501011234", "Иван Петров Иванов", "", "1000.00",
                                               "66.02", "89.85", "307", "", "Да", "0"}));
  EXPECT_EQ(RowTexts(window, 2), QStringList({"2", "1", "1", "1000000001", "Мария Георгиева Колева", "", "500.00",
                                               "32.33", "51.68", "302", "", "Да", "0"}));
  EXPECT_EQ(RowTexts(window, 3),
            QStringList({"3", "1", "3", "X1234567", "John Smith", "", "100.00", "", "8.99", "307", "", "Да", "0"}));
  EXPECT_EQ(RowTexts(window, 4), QStringList({"4", "0", "2", "123456789", "Стройинвест ЕООД", "", "250.00", "", "",
                                               "307", "", "Да", "0"}));
  // The totals add up the data rows: 1000 + 500 + 100 + 250 = 1850.00, 66.02 + 32.33 = 98.35 and
  // 89.85 + 51.68 + 8.99 = 150.52. Empty cells add nothing.
  EXPECT_EQ(RowTexts(window, 5),
            QStringList({"", "", "", "", "", "", "1850.00", "98.35", "150.52", "", "", "", ""}));
  // Column 4 keeps an object per cell: the contractor id on a data row (3 for John Smith) and 0 on
  // the totals row.
  EXPECT_EQ(cells.Object(4, 3), 3) << "the contractor's id";
  EXPECT_EQ(cells.Object(4, 5), 0);
  // Column 10 is a narrow empty column of width 5. Both the cursor and the top row start on the
  // first data row, not on the titles.
  EXPECT_EQ(cells.ColWidth(10), 5);
  EXPECT_EQ(cells.Row(), 1);
  EXPECT_EQ(cells.TopRow(), 1);
}

TEST_F(YearReportWindowTest, AChangeOfYearOrCurrencyWaitsForTheReport) {
  TFYearReport window(nullptr);
  window.CmbYear->setCurrentIndex(window.CmbYear->findText("2025"));
  window.CmbReportComboChange();
  // Choosing another year clears the grid to the titles and one empty data row rather than keep
  // the old year's figures. The output buttons stay off until a report is made.
  EXPECT_EQ(window.Grid->Data().RowCount(), 2) << "one empty data row";
  EXPECT_EQ(RowTexts(window, 1).join(""), "");
  EXPECT_TRUE(window.BtnReport->isEnabled());
  EXPECT_FALSE(window.BtnBlank->isEnabled() || window.BtnFile->isEnabled() || window.BtnLetter->isEnabled());
  window.BtnReportClick();
  EXPECT_FALSE(window.BtnReport->isEnabled());
  // The test ticks the box without calling any handler, and the report is cleared and the report
  // button turned on all the same.
  window.ChkCurrency->setChecked(true);
  EXPECT_EQ(window.Grid->Data().RowCount(), 2);
  EXPECT_TRUE(window.BtnReport->isEnabled());
  EXPECT_FALSE(window.BtnFile->isEnabled());
}

// The report is in the currency that was official at the end of the
// reported year: the report of 2025, always made in 2026, in leva. The
// user may still switch.
TEST_F(YearReportWindowTest, TheCurrencyFollowsTheChosenYear) {
  TFYearReport window(nullptr);
  // Calls CmbYearChange rather than CmbReportComboChange, so only the currency is looked at here.
  const auto chooseYear = [&window](const char* year) {
    window.CmbYear->setCurrentIndex(window.CmbYear->findText(year));
    window.CmbYearChange();
  };
  // After each step the panel and the box must agree, with a ticked box meaning BGN. A year change
  // sets the box anew from the year and overrides what the user chose before: 2024 after clearing
  // gives leva again. Ticking by hand on 2026 gives leva, and choosing 2025 then keeps leva.
  const struct {
    const char* name;
    std::function<void()> act;
    const char* currency;
  } steps[] = {
      {"opened on 2026", [] {}, "EUR"},
      {"2025 chosen", [&] { chooseYear("2025"); }, "BGN"},
      {"the user clears the box", [&] { window.ChkCurrency->setChecked(false); }, "EUR"},
      {"2024 chosen", [&] { chooseYear("2024"); }, "BGN"},
      {"2026 chosen", [&] { chooseYear("2026"); }, "EUR"},
      {"the user ticks the box", [&] { window.ChkCurrency->setChecked(true); }, "BGN"},
      {"2025 chosen again", [&] { chooseYear("2025"); }, "BGN"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(window.CurrencyPanel->text(), step.currency);
    EXPECT_EQ(window.ChkCurrency->isChecked(), QString(step.currency) == "BGN");
  }
  // The report uses the state the steps left, 2025 in leva, so Иван's row shows 1000.00 as in
  // RowsAndTotals.
  window.BtnReportClick();
  EXPECT_EQ(RowTexts(window, 1).at(6), "1000.00") << "the 2025 bill in leva";
}

TEST_F(YearReportWindowTest, DoubleClicksTurnTheMarksAndCodes) {
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  const GridData& cells = window.Grid->Data();
  // Each double-click on column 12 moves the correction code from 0 to 1 to 8 and back to 0. The
  // cell text, the cell's object value and the row record's CorrectionCode change together.
  const char* codes[] = {"1 корекция", "8 заличаване", "0"};
  const int values[] = {1, 8, 0};
  for (int i = 0; i < 3; ++i) {
    DoubleClick(window, 12, 2);
    EXPECT_EQ(ToQString(cells.Cell(12, 2)), codes[i]);
    EXPECT_EQ(cells.Object(12, 2), values[i]);
    EXPECT_EQ(RowAt(window, 1).CorrectionCode, values[i]);
  }
  // Column 11 toggles the send mark between "Да" and empty, and ToSend between 1 and 0.
  DoubleClick(window, 11, 3);
  EXPECT_EQ(cells.Cell(11, 3), "");
  EXPECT_EQ(RowAt(window, 2).ToSend, 0);
  DoubleClick(window, 11, 3);
  EXPECT_EQ(ToQString(cells.Cell(11, 3)), "Да");
  EXPECT_EQ(RowAt(window, 2).ToSend, 1);
  // Double-clicks on the totals row leave its mark and code cells empty.
  DoubleClick(window, 11, 5);  // the totals row
  DoubleClick(window, 12, 5);
  EXPECT_EQ(RowTexts(window, 5).mid(11), QStringList({"", ""}));

  // BtnNoneClick and BtnAllClick set the mark on all four data rows and never on the totals row.
  window.BtnNoneClick();
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(cells.Cell(11, row), "");
    EXPECT_EQ(RowAt(window, row - 1).ToSend, 0);
  }
  window.BtnAllClick();
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(ToQString(cells.Cell(11, row)), "Да");
  EXPECT_EQ(cells.Cell(11, 5), "") << "the totals row";
}

TEST_F(YearReportWindowTest, AForeignerToSendNeedsACountry) {
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  // The file check covers only rows that are marked to send and have 1 in the ЧФЛ column, Мария
  // and John Smith here. Мария has no country, so the file is refused with one error box, no file
  // name is proposed and nothing is written.
  SetCountry(3, "GB");  // Мария (LNCh) has none
  MessageBoxRecorder boxes;
  NapFileAnswer answer(JoinPath(GetProgramDir(), "SPR73_1.xml"));
  window.BtnFileClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"За чуждестранните физически лица", "задължително се въвежда код на държава.",
                                    "Няма да бъде създаден файл."});
  EXPECT_TRUE(answer.Proposed().empty());
  EXPECT_FALSE(FileExists(JoinPath(GetProgramDir(), "SPR73_1.xml")));

  // With Мария unmarked, every remaining foreign row has a country, so the file is written and a
  // second box names it.
  DoubleClick(window, 11, 2);  // Мария not to send
  window.BtnFileClick();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1), QStringList({"Файлът", ToQString(JoinPath(GetProgramDir(), "SPR73_1.xml")),
                                         "е създаден успешно."}));
}

TEST_F(YearReportWindowTest, TheFileHoldsTheRowsToSend) {
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  SetCountry(2, "GR");
  SetCountry(3, "GB");
  // Row 4 stays in the grid but is unmarked, so its id 123456789 must not appear in the XML.
  DoubleClick(window, 11, 4);  // Стройинвест not to send
  const std::string path = JoinPath(GetProgramDir(), "SPR73_1.xml");
  MessageBoxRecorder boxes;
  NapFileAnswer answer(path);
  window.BtnFileClick();
  // One file name is proposed, and its file part is SPR73_1.xml.
  ASSERT_EQ(answer.Proposed().size(), 1u);
  EXPECT_EQ(GetFileNamePart(answer.Proposed()[0]), "SPR73_1.xml");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Information);
  const std::string xml = ReadTextFile(path);
  // rfind at position 0 tests that the file begins with this declaration, CRLF included. The
  // declaration names windows-1251, and the Cyrillic name below is searched for after conversion
  // with Cp.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n", 0), 0u);
  EXPECT_NE(xml.find("<year>2025</year>"), std::string::npos);
  // The names are split into parts: John Smith's first name goes to firstname, and the last word
  // of Мария Георгиева Колева goes to thirdname.
  EXPECT_NE(xml.find("<firstname>John</firstname>"), std::string::npos);
  EXPECT_NE(xml.find(Cp("<thirdname>Колева</thirdname>")), std::string::npos);
  EXPECT_EQ(xml.find("123456789"), std::string::npos) << "Стройинвест is not sent";
}

TEST_F(YearReportWindowTest, AFileThatCannotBeCreatedIsReportedNotAnnouncedAsWritten) {
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  SetCountry(2, "GR");
  SetCountry(3, "GB");
  // Blocker is made a plain file, so a path that uses it as a folder cannot be created. The single
  // box must be the creation error with the path; no success box may follow.
  const std::string blocker = JoinPath(GetProgramDir(), "Blocker");
  WriteTextFile(blocker, "");
  const std::string path = JoinPath(blocker, "SPR73_1.xml");
  MessageBoxRecorder boxes;
  NapFileAnswer answer(path);
  window.BtnFileClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  ExpectErrorBox(boxes.Boxes()[0], {"Грешка при създаване на файл", ToQString(path)});
}

TEST_F(YearReportWindowTest, TheReportDocumentShowsEveryRowAndTheLetterItsOfficial) {
  // The templates hold escaped placeholders. The table row is filled once for each report row, and
  // OFFICIAL takes the official chosen in the combo.
  std::filesystem::create_directories(JoinPath(GetProgramDir(), "Blanks"));
  WriteTextFile(JoinPath(GetProgramDir(), "Blanks/Spravka_73.htm"),
                "<table><tr ><td>&lt;CTZ_NAME&gt;</td><td>&lt;SUM&gt;</td></tr></table>&lt;OFFICIAL&gt;");
  WriteTextFile(JoinPath(GetProgramDir(), "Blanks/Pismo.htm"), "&lt;PRS_NAME&gt;|&lt;REPORT_YEAR&gt;");
  TFYearReport window(nullptr);
  Show2025InLeva(window);
  // Index 1 chooses Общ Служител, whose name must appear in both the report and the letter.
  window.CmbOfficial->setCurrentIndex(1);
  // Unmarking affects only the file, so Стройинвест is still listed in the document.
  DoubleClick(window, 11, 4);  // not to send, still in the document
  window.BtnBlankClick();
  const std::string report = ReadTextFile(JoinPath(GetProgramDir(), "Spravka_73.htm"));
  for (const char* name : {"Иван Петров Иванов", "John Smith", "Стройинвест ЕООД", "Общ Служител"})
    EXPECT_NE(report.find(Cp(name)), std::string::npos) << name;
  window.BtnLetterClick();
  // The whole letter template is replaced: the official's name, the bar kept as written, and the
  // report year.
  EXPECT_EQ(ReadTextFile(JoinPath(GetProgramDir(), "Pismo.htm")), Cp("Общ Служител|2025"));
  // The editor only records what it was asked to start. The last argument of each start is the
  // document just written.
  ASSERT_EQ(editor_->Started().size(), 2u);
  EXPECT_EQ(editor_->Started()[0].back(), JoinPath(GetProgramDir(), "Spravka_73.htm"));
  EXPECT_EQ(editor_->Started()[1].back(), JoinPath(GetProgramDir(), "Pismo.htm"));
}

}  // namespace
