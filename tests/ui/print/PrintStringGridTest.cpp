/*
 * Tests the grid print dialog, which fills its controls from a PrintSettings record and a
 * recording printer and applies each edit to its working settings and to the GridDrawer's layout
 * at once. It also checks that each save button writes only its own group of bytes to the
 * scrambled 512-byte settings file. OK validates the fields, then prints the chosen pages and
 * copies, and PrintGrid loads the settings file it is given. Font, colour and modal dialogs are
 * answered through test seams, so nothing waits for a user. UseRows drops the dialog before the
 * drawer it was built over, and the drawer before the grid is refilled.
 */
#include "ui/print/PrintStringGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Scramble.h"
#include "support/Cp1251.h"
#include "support/PackedValue.h"
#include "support/TestFolder.h"
#include "tests/ui/print/MeasuringContext.h"
#include "tests/ui/print/PrintTestSupport.h"
#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/print/TableDrawer.h"
#include "ui/support/ListTexts.h"
#include "ui/support/RecordingPrinter.h"
#include "ui/support/TestFonts.h"
#include "ui/support/UiSeams.h"

namespace {

QStringList Numbers(int count) {
  QStringList numbers;
  // The texts "1" to "count", as a page-range combo lists them for count pages.
  for (int number = 1; number <= count; ++number) numbers << QString::number(number);
  return numbers;
}

// The 512 bytes of a print settings file as they are in memory (the key
// byte as stored).
std::vector<uint8_t> FileRecord(const std::string& path) {
  // Reads the file as bytes. A file of exactly 512 bytes is unscrambled from byte 1 on, with byte
  // 0 as the key; a file of any other size is returned as read.
  const std::string bytes = ReadTextFile(path);
  std::vector<uint8_t> record(bytes.begin(), bytes.end());
  if (record.size() == sizeof(PrintSettings)) XorScramble(record.data() + 1, record.size() - 1, record[0]);
  return record;
}

std::vector<uint8_t> BytesOf(const PrintSettings& settings) {
  // The record's own bytes, for comparison with FileRecord; byte 0 is its key.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
  return {bytes, bytes + sizeof settings};
}

// The default face of the print settings, which no Linux machine has, and
// the installed family the font matching draws it in.
constexpr const char* DefaultFace = "MS Sans Serif";
// Asks Qt's font matching which family draws the default face at 10 pt, so the expected labels do
// not depend on the fonts of this machine.
QString DefaultFaceDrawnAs() { return QFontInfo(QFont(QString::fromLatin1(DefaultFace), 10)).family(); }

// A register of `rows` rows: its number, a name, a sum and a long note,
// whose columns take two printed pages across.
void FillRegister(GridData& grid, int rows) {
  // The long note makes the four columns need a second page across, as HorizontalPages() == 2
  // confirms in the first test.
  FillGrid(grid, {"No", Cp("Име|на лицето"), Cp("Сума"), Cp("Бележка")}, rows);
  for (int row = 1; row <= rows; ++row) {
    grid.SetCell(1, row, Cp("Иван Петров Георгиев ") + std::to_string(row));
    grid.SetCell(2, row, std::to_string(row * 10) + ".50");
    grid.SetCell(3, row, Cp(std::string(12, 'x') + " дълга бележка към сметката, която не се събира до другите колони"));
  }
}

class PrintDialog : public testing::Test {
 protected:
  // 60 rows fill at least 3 pages down on the recording printer's page.
  PrintDialog() : grid(4, 2, 1, 1) { UseRows(60); }

  void UseRows(int rows) {
    dialog.reset();
    drawer.reset();
    FillRegister(grid, rows);
    drawer = std::make_unique<GridDrawer>(grid);
  }

  TFPrintStringGrid& Open(const std::string& path = {}) {
    // Each call replaces the previous dialog, so a test can open it again after changing the
    // settings or the rows.
    dialog = std::make_unique<TFPrintStringGrid>(nullptr, printer, *drawer, settings, path);
    dialog->show();
    QApplication::processEvents();
    return *dialog;
  }

  // The data rows that the first page holds with the settings.
  int RowsOnFirstPage() {
    // A 200-row grid fills the first page; a caller then uses that count + 1 rows to get exactly
    // two pages down.
    UseRows(200);
    Open();
    return drawer->RowsOnPage(1, 1);
  }

  TestFolder folder;
  RecordingPrinter printer;
  GridData grid;
  PrintSettings settings = DefaultPrintSettings();
  std::unique_ptr<GridDrawer> drawer;
  std::unique_ptr<TFPrintStringGrid> dialog;
};

}  // namespace

TEST_F(PrintDialog, ShowsTheSettingsAndThePrinterPage) {
  TFPrintStringGrid& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral(" Отпечатване на таблица"));
  EXPECT_EQ(window.PageControl->currentIndex(), 0);
  EXPECT_EQ(window.PageControl->count(), 4);
  // 525 x 740 pixels at 127 per inch, unprintable 30, 20, 25 and 35.
  const std::pair<QLabel*, const char*> physical[] = {
      {window.LblPageWidth, "105.00"}, {window.LblPageHeight, "148.00"}, {window.LblPageLeft, "6.00"},
      {window.LblPageRight, "4.00"},   {window.LblPageTop, "5.00"},      {window.LblPageBottom, "7.00"}};
  // Worked numbers: 525 / 127 × 25.4 = 105.00 mm wide, 740 / 127 × 25.4 = 148.00 mm high, and 30
  // unprintable pixels on the left are 30 / 127 × 25.4 = 6.00 mm.
  for (const auto& [label, text] : physical) EXPECT_EQ(label->text(), QString::fromLatin1(text)) << text;
  EXPECT_EQ(window.LblDensity->text(), QStringLiteral("127 dpi"));
  // Lengths are kept in hundredths of a millimetre, so 105.00 mm is 10500.
  EXPECT_EQ(Copied(window.WorkingSettings().PaperWidth), 10500);
  EXPECT_EQ(window.CmbOrientation->currentText(), QStringLiteral("Портрет"));
  for (const QComboBox* margin : {window.CmbLeft, window.CmbRight, window.CmbTop, window.CmbBottom})
    EXPECT_EQ(margin->currentText(), QStringLiteral("10.00"));
  // Each margin combo lists 11 values.
  EXPECT_EQ(ComboTexts(window.CmbLeft).size(), 11);
  EXPECT_EQ(window.CmbCopyCount->currentText(), QStringLiteral("1"));
  EXPECT_EQ(window.CmbPageNumbering->currentText(), QStringLiteral("Горе, Дясно"));
  EXPECT_TRUE(window.ChkPrintColTitles->isChecked());
  EXPECT_FALSE(window.ChkColumnNumbers->isChecked());
  EXPECT_EQ(window.LblBodyFontText->text(), DefaultFaceDrawnAs() + QStringLiteral(" 10 pt"));
  EXPECT_FALSE(window.ChkTitlesFont->isChecked());
  EXPECT_FALSE(window.BtnTitlesFont->isEnabled());
  EXPECT_EQ(window.CmbLine->currentText(), QStringLiteral("2"));
  EXPECT_EQ(window.CmbExtraSpaceHorz->currentText(), QStringLiteral("1.0"));
  EXPECT_EQ(window.CmbExtraSpaceVert->currentText(), QStringLiteral("0.50"));
  EXPECT_EQ(window.CmbRed->currentText(), QStringLiteral("224"));
  EXPECT_EQ(ComboTexts(window.CmbBlue), ComboTexts(window.CmbRed));
  EXPECT_EQ(window.LblR->text(), QStringLiteral("Rеd"));
  for (const QPushButton* save : {window.BtnSaveSpaces, window.BtnSavePage, window.BtnSaveFonts, window.BtnSaveTable})
    EXPECT_FALSE(save->isEnabled());
  // The renderer is laid out for the printer and the page lists follow it.
  EXPECT_EQ(drawer->PreparedContext(), &printer.Context());
  // 60 rows take at least 3 pages down. Both page ranges start on the full range: vertically from
  // 1 to the last page, horizontally from 1 to 2.
  EXPECT_GE(window.VerticalPages(), 3);
  EXPECT_EQ(window.HorizontalPages(), 2);
  EXPECT_EQ(ComboTexts(window.CmbVertFrom), Numbers(window.VerticalPages()));
  EXPECT_EQ(window.CmbVertTo->currentText(), QString::number(window.VerticalPages()));
  EXPECT_EQ(window.CmbHorzFrom->currentText(), QStringLiteral("1"));
  EXPECT_EQ(window.CmbHorzTo->currentText(), QStringLiteral("2"));
}

TEST_F(PrintDialog, ChoosesThePrinter) {
  struct Case {
    const char* name;
    QStringList installed;
    QString systemDefault;
    uint8_t useDefault;
    const char* stored;
    QString current;  // the printer object's before the dialog
    QString listed;   // the list's selection
    QString chosen;   // the printer object's after
  };
  const QStringList three = {"Laser", "PDF", "Matrix"};
  // With UseDefaultPrinter set, the system default wins over the stored name; otherwise a stored
  // name that is installed wins. When the stored printer is gone, the printer object's current
  // printer is kept, or else the only installed one is used. With several printers and no current
  // one, the list shows no selection while the printer object ends on the system default.
  const Case cases[] = {
      {"the default printer", three, "PDF", 1, "Matrix", "Laser", "PDF", "PDF"},
      {"the stored printer", three, "PDF", 0, "Matrix", "Laser", "Matrix", "Matrix"},
      {"a gone printer: the current one", three, "PDF", 0, "Gone", "Laser", "Laser", "Laser"},
      {"a gone printer and the only one", {"Laser"}, "Laser", 0, "Gone", "", "Laser", "Laser"},
      {"a gone printer among several", three, "PDF", 0, "Gone", "", "", "PDF"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RecordingPrinter system(test.installed, test.systemDefault);
    // An empty current name leaves the printer object as RecordingPrinter set it up.
    if (!test.current.isEmpty()) system.SetPrinterName(test.current);
    PrintSettings stored = DefaultPrintSettings();
    stored.UseDefaultPrinter = test.useDefault;
    std::strcpy(stored.PrinterName, test.stored);
    TFPrintStringGrid window(nullptr, system, *drawer, stored, {});
    EXPECT_EQ(ComboTexts(window.CmbPrinter), test.installed);
    EXPECT_EQ(window.CmbPrinter->currentText(), test.listed);
    EXPECT_EQ(system.PrinterName(), test.chosen);
  }
}

// Margins are typed in millimetres; the renderer's margin is what lies
// beyond the unprintable width (6.00 mm, 30 pixels, on the left).
TEST_F(PrintDialog, ATypedMarginIsAppliedAtOnce) {
  struct Case {
    const char* typed;
    int hundredths;
    int rendererMargin;
    bool changed;
  };
  // At 127 dpi, 7 mm is 35 pixels, and 35 less the 30 unprintable gives 5. A comma is read as a
  // decimal point: 10.5 mm is 52.5 pixels, so about 22.5, shown as 23. A margin inside the
  // unprintable width gives 0. Text that is no number keeps 1000, and neither it nor the same
  // value retyped counts as a change.
  const Case cases[] = {
      {"5", 500, 0, true}, {"7", 700, 5, true}, {"10,5", 1050, 23, true}, {"10.00", 1000, 20, false},
      {"abc", 1000, 20, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    TFPrintStringGrid& window = Open();
    window.CmbLeft->setEditText(QString::fromLatin1(test.typed));
    // The handler is called with the edited combo, which is how it learns which margin changed.
    window.CmbSpaceChange(window.CmbLeft);
    EXPECT_EQ(Copied(window.WorkingSettings().LeftMargin), test.hundredths);
    EXPECT_EQ(drawer->GetPageMetrics().LeftMargin, test.rendererMargin);
    EXPECT_EQ(window.BtnSaveSpaces->isEnabled(), test.changed);
  }
}

TEST_F(PrintDialog, TheOrientationTurnsThePageAndItsPageLists) {
  TFPrintStringGrid& window = Open();
  const int portraitPages = window.VerticalPages();
  // Landscape swaps the page sides, so the width reads 148.00 and the shorter pages need more of
  // them down. Both page lists are rebuilt for the new counts, and the print group's save button
  // turns on.
  window.CmbOrientation->setCurrentIndex(1);
  window.CmbOrientationChange();
  EXPECT_TRUE(printer.Landscape());
  EXPECT_EQ(window.WorkingSettings().Orientation, 1);
  EXPECT_TRUE(window.BtnSaveSpaces->isEnabled());
  EXPECT_EQ(window.LblPageWidth->text(), QStringLiteral("148.00"));
  EXPECT_GT(window.VerticalPages(), portraitPages);
  EXPECT_EQ(ComboTexts(window.CmbVertTo), Numbers(window.VerticalPages()));
  EXPECT_EQ(ComboTexts(window.CmbHorzTo), Numbers(window.HorizontalPages()));
}

TEST_F(PrintDialog, TheCopiesAreTakenFromOneToEight) {
  TFPrintStringGrid& window = Open();
  // Copies outside 1 to 8, or text that is no number, are kept as 1 in the working settings. OK
  // still refuses a typed 9 (see ABadFieldKeepsTheDialogOpen).
  for (const auto& [typed, copies] : std::initializer_list<std::pair<const char*, int>>{
           {"9", 1}, {"0", 1}, {"x", 1}, {"3", 3}, {"8", 8}}) {
    SCOPED_TRACE(typed);
    window.CmbCopyCount->setEditText(QString::fromLatin1(typed));
    window.CmbCopyCountChange();
    EXPECT_EQ(window.WorkingSettings().Copies, copies);
  }
  // Even the fallback to 1 counts as a change to the print group.
  EXPECT_TRUE(window.BtnSaveSpaces->isEnabled());
}

// Every group is changed in the dialog and one saved: the file differs from
// what it held only in that group's bytes (and the key).
TEST_F(PrintDialog, EachSaveButtonWritesOnlyItsGroup) {
  struct Case {
    const char* name;
    QPushButton* TFPrintStringGrid::*button;
    std::size_t first, end;  // the group's bytes
    std::size_t first2, end2;
  };
  // Bytes of each group in the 512-byte record: print is 274 to 290 plus byte 499, page is 291 to
  // 297, table is 298 to 308, and fonts is 309 to 498. first2 == end2 == 0 means there is no
  // second range. The loop below starts at 1 and so skips the key byte.
  const Case cases[] = {
      {"print", &TFPrintStringGrid::BtnSaveSpaces, 274, 291, 499, 500},
      {"page", &TFPrintStringGrid::BtnSavePage, 291, 298, 0, 0},
      {"fonts", &TFPrintStringGrid::BtnSaveFonts, 309, 499, 0, 0},
      {"table", &TFPrintStringGrid::BtnSaveTable, 298, 309, 0, 0},
  };
  // The font dialog answers bold DejaVu Sans 12, so choosing the titles font changes the fonts
  // group.
  ScopedAnswerer<FontDialogAnswerer> fonts(SetFontDialogAnswererForTests, [](const QFont&) {
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    font.setBold(true);
    return std::optional<QFont>(font);
  });
  const std::string path = folder / "PrintSettings0101.cfg";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    settings = DefaultPrintSettings();
    settings.UseDefaultPrinter = 0;
    std::strcpy(settings.PrinterName, "PDF");
    settings.PaperWidth = 12345;
    ASSERT_TRUE(SavePrintSettings(path, settings));
    // Reloading makes the fixture's record equal to what the file holds before the dialog opens.
    settings = LoadPrintSettings(path);
    const std::vector<uint8_t> before = FileRecord(path);

    TFPrintStringGrid& window = Open(path);
    // One edit per group: the left margin and copies, the column-number row, the titles font, and
    // the line combo. Only the case's own save button is then clicked.
    window.CmbLeft->setEditText(QStringLiteral("7.5"));
    window.CmbSpaceChange(window.CmbLeft);
    window.CmbCopyCount->setEditText(QStringLiteral("2"));
    window.CmbCopyCountChange();
    window.ChkColumnNumbers->setChecked(true);
    window.ChkTitlesFont->setChecked(true);
    window.BtnTitlesFontClick();
    window.CmbLine->setCurrentIndex(4);
    window.DesignComboClick();
    (window.*test.button)->click();

    // The clicked button turns off again. Every byte outside the group must equal the old file,
    // and at least one byte inside the group must differ.
    EXPECT_FALSE((window.*test.button)->isEnabled());
    const std::vector<uint8_t> after = FileRecord(path);
    ASSERT_EQ(after.size(), before.size());
    bool groupChanged = false;
    for (std::size_t i = 1; i < after.size(); ++i) {
      const bool inGroup = (i >= test.first && i < test.end) || (i >= test.first2 && i < test.end2);
      if (!inGroup) {
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
      }
      groupChanged = groupChanged || (inGroup && after[i] != before[i]);
    }
    EXPECT_TRUE(groupChanged);
    // The caller's record is what the file holds; it keeps its own key.
    const std::vector<uint8_t> record = BytesOf(settings);
    // The dialog copies the saved group into the caller's record, so the record equals the file
    // from byte 1 on; the key byte is not compared.
    EXPECT_TRUE(std::equal(record.begin() + 1, record.end(), after.begin() + 1));
  }
}

// The screen never shows a change that is not stored: the button stays
// enabled and the caller's record as it was.
TEST_F(PrintDialog, AFailedSaveIsReported) {
  const std::string path = folder / "PrintSettings0101.cfg";
  // A folder at the file's path makes the write fail.
  std::filesystem::create_directory(path);
  TFPrintStringGrid& window = Open(path);
  window.ChkColumnNumbers->setChecked(true);
  MessageBoxRecorder boxes;
  window.BtnSavePage->click();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при запис на файла", QString::fromStdString(path),
                                         "Промените не са записани."}));
  // The button stays on and the caller's record keeps ColumnNumberRow at 0.
  EXPECT_TRUE(window.BtnSavePage->isEnabled());
  EXPECT_EQ(settings.Table.ColumnNumberRow, 0);
}

TEST_F(PrintDialog, WithoutAPathTheSaveKeepsTheRecordOnly) {
  TFPrintStringGrid& window = Open();
  window.ChkColumnNumbers->setChecked(true);
  // With no path, saving updates only the caller's record, and the button turns off as it does
  // after a stored save.
  window.BtnSavePage->click();
  EXPECT_EQ(settings.Table.ColumnNumberRow, 1);
  EXPECT_FALSE(window.BtnSavePage->isEnabled());
}

TEST_F(PrintDialog, UntickingASeparateFontMakesItTheBodyFontAtOnce) {
  // The comma operator opens the dialog first and then reads its page count.
  const int plainPages = (Open(), dialog->VerticalPages());
  const int plainBand = drawer->TitlesBand();
  FontSpec large{};
  std::strcpy(large.FaceName, "DejaVu Sans");
  large.Size = 30;
  // A titles font that differs from the body font makes the box ticked on opening, and at 30 pt it
  // widens the titles band.
  settings.Fonts[PrintFont::Titles] = large;
  TFPrintStringGrid& window = Open();
  EXPECT_TRUE(window.ChkTitlesFont->isChecked());
  EXPECT_TRUE(window.BtnTitlesFont->isEnabled());
  EXPECT_EQ(window.LblTitlesFontText->text(), QStringLiteral("DejaVu Sans 30 pt"));
  EXPECT_GT(drawer->TitlesBand(), plainBand);

  // Unticking copies the body font into the titles slot at once. The band and the page count go
  // back to the values with plain fonts, and the fonts group counts as changed.
  window.ChkTitlesFont->setChecked(false);
  EXPECT_EQ(std::memcmp(&window.WorkingSettings().Fonts[PrintFont::Titles],
                        &window.WorkingSettings().Fonts[PrintFont::Body], sizeof(FontSpec)),
            0);
  EXPECT_FALSE(window.BtnTitlesFont->isEnabled());
  EXPECT_FALSE(window.LblTitlesFontText->isEnabled());
  EXPECT_EQ(window.LblTitlesFontText->text(), DefaultFaceDrawnAs() + QStringLiteral(" 10 pt"));
  EXPECT_TRUE(window.BtnSaveFonts->isEnabled());
  EXPECT_EQ(drawer->TitlesBand(), plainBand);
  EXPECT_EQ(window.VerticalPages(), plainPages);
}

TEST_F(PrintDialog, TheBodyFontCarriesTheFontsThatAreNotSeparate) {
  FontSpec separate{};
  std::strcpy(separate.FaceName, "DejaVu Sans");
  separate.Size = 8;
  // Only the header font is separate here. Choosing a body font also sets the titles and footer
  // fonts, which equal the body font, while the header keeps DejaVu Sans 8.
  settings.Fonts[PrintFont::Header] = separate;
  TFPrintStringGrid& window = Open();
  ScopedAnswerer<FontDialogAnswerer> answer(SetFontDialogAnswererForTests, [](const QFont&) {
    QFont font(QStringLiteral("DejaVu Serif"), 11);
    font.setItalic(true);
    return std::optional<QFont>(font);
  });
  window.BtnBodyFontClick();
  EXPECT_EQ(window.LblBodyFontText->text(), QStringLiteral("DejaVu Serif 11 pt, Italic"));
  EXPECT_EQ(window.LblTitlesFontText->text(), QStringLiteral("DejaVu Serif 11 pt, Italic"));
  EXPECT_EQ(window.LblHeaderFontText->text(), QStringLiteral("DejaVu Sans 8 pt"));
  EXPECT_STREQ(window.WorkingSettings().Fonts[PrintFont::Footer].FaceName, "DejaVu Serif");
  EXPECT_TRUE(window.BtnSaveFonts->isEnabled());
}

// The panels name the family the page is really drawn in; the font dialog
// starts on it, and OK without a change leaves the stored face alone.
TEST_F(PrintDialog, AFaceThatIsNotInstalledIsShownAsTheFamilyThatDrawsIt) {
  // The check means something only where the default face is not installed.
  if (QFontDatabase::families().contains(QString::fromLatin1(DefaultFace), Qt::CaseInsensitive))
    GTEST_SKIP() << DefaultFace << " is installed here";
  // An empty font answerer lets the real QFontDialog be built. The modal runner accepts it at once
  // and records the family it started on.
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  QString started;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& fontDialog) {
    if (auto* fonts = qobject_cast<QFontDialog*>(&fontDialog)) started = fonts->currentFont().family();
    fontDialog.accept();
    return fontDialog.result();
  });
  TFPrintStringGrid& window = Open();
  const QString shown = window.LblBodyFontText->text();
  EXPECT_FALSE(shown.contains(QString::fromLatin1(DefaultFace))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral(" 10 pt"))) << shown.toStdString();
  EXPECT_EQ(window.LblFooterFontText->text(), shown);

  window.BtnBodyFontClick();
  EXPECT_EQ(started + QStringLiteral(" 10 pt"), shown);
  EXPECT_TRUE(QFontDatabase::families().contains(started)) << started.toStdString();
  // Accepting without a change keeps MS Sans Serif in the settings and leaves the fonts group
  // unchanged, so its save button stays off.
  EXPECT_EQ(std::memcmp(window.WorkingSettings().Fonts, settings.Fonts, sizeof settings.Fonts), 0);
  EXPECT_STREQ(window.WorkingSettings().Fonts[PrintFont::Body].FaceName, DefaultFace);
  EXPECT_FALSE(window.BtnSaveFonts->isEnabled());
  EXPECT_EQ(window.LblBodyFontText->text(), shown);
}

TEST_F(PrintDialog, TheTitleColourFollowsItsControls) {
  TFPrintStringGrid& window = Open();
  window.CmbRed->setEditText(QStringLiteral("300"));  // cut to 300 & 255 = 44
  window.ColorComboChange();
  // The colour is kept as 0x00BBGGRR: red 0x2C in the low byte, with green and blue still at the
  // default 0xE0. The drawer's table options take it at once.
  EXPECT_EQ(Copied(window.WorkingSettings().Table.TitleColour), 0x00E0E02Cu);
  EXPECT_EQ(Copied(drawer->GetTableOptions().TitleColour), 0x00E0E02Cu);
  EXPECT_TRUE(window.BtnSaveTable->isEnabled());

  ScopedAnswerer<ColorDialogAnswerer> answer(SetColorDialogAnswererForTests,
                                             [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); });
  window.BtnColorClick();
  // A colour chosen in the dialog goes back into the three combos, so red reads 1 and blue 3,
  // stored as 0x00030201.
  EXPECT_EQ(window.CmbRed->currentText(), QStringLiteral("1"));
  EXPECT_EQ(window.CmbBlue->currentText(), QStringLiteral("3"));
  EXPECT_EQ(Copied(window.WorkingSettings().Table.TitleColour), 0x00030201u);

  // Clearing grey titles sets ColouredTitles to 0 and disables the colour controls.
  window.ChkGrayTitles->setChecked(false);
  EXPECT_FALSE(window.CmbRed->isEnabled());
  EXPECT_FALSE(window.BtnColor->isEnabled());
  EXPECT_EQ(window.WorkingSettings().Table.ColouredTitles, 0);
}

// ---- Printing

namespace {

// The pages as the renderer draws them on a page of the printer's.
std::vector<QImage> ExpectedPages(RecordingPrinter& printer, TableDrawer& drawer,
                                  const std::vector<std::pair<int, int>>& pages) {
  // Each expected sheet is drawn by the same drawer onto a blank page of the printer, so a printed
  // sheet must equal it pixel for pixel.
  std::vector<QImage> images;
  for (const std::pair<int, int>& page : pages) {
    QImage image = printer.BlankPage();
    DrawOnImage(drawer, image, {page}, false);
    images.push_back(image);
  }
  return images;
}

}  // namespace

TEST_F(PrintDialog, OkPrintsTheCopiesCollatedOnePagePerSheet) {
  TFPrintStringGrid& window = Open();
  ASSERT_GE(window.VerticalPages(), 3);
  window.CmbCopyCount->setEditText(QStringLiteral("3"));
  window.CmbVertFrom->setEditText(QStringLiteral("2"));
  window.CmbVertTo->setEditText(QStringLiteral("3"));
  window.BtnOkClick();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(printer.ended);
  // Collated order: each copy prints pages 2 and 3 down, each with its 2 pages across, before the
  // next copy starts, giving 3 × 4 = 12 sheets.
  std::vector<std::pair<int, int>> sheets;
  for (int copy = 0; copy < 3; ++copy)
    for (const auto& page : {std::pair(2, 1), std::pair(2, 2), std::pair(3, 1), std::pair(3, 2)})
      sheets.push_back(page);
  const std::vector<QImage> expected = ExpectedPages(printer, *drawer, sheets);
  ASSERT_EQ(printer.pages.size(), expected.size());
  for (std::size_t sheet = 0; sheet < expected.size(); ++sheet)
    EXPECT_TRUE(printer.pages[sheet] == expected[sheet]) << "sheet " << sheet + 1;
  // Different pages must differ, so blank sheets cannot pass the equality checks above.
  EXPECT_FALSE(printer.pages[0] == printer.pages[1]);
  EXPECT_FALSE(printer.pages[0] == printer.pages[2]);
}

TEST_F(PrintDialog, ABadFieldKeepsTheDialogOpen) {
  // rows + 1 rows make exactly two pages down, so the vertical range allowed is 1 to 2.
  const int rows = RowsOnFirstPage();
  UseRows(rows + 1);
  struct Case {
    const char* name;
    QComboBox* TFPrintStringGrid::*field;
    const char* typed;
    QStringList lines;
  };
  // Each case leaves one field bad: a page outside 1 to 2, an empty horizontal page, 9 copies, and
  // a margin that is not a number.
  const Case cases[] = {
      {"past the last page", &TFPrintStringGrid::CmbVertTo, "3",
       {"Допустимите стойности", "в полето \"Вертикално\"", "са от 1 до 2."}},
      {"before the first page", &TFPrintStringGrid::CmbVertTo, "0",
       {"Допустимите стойности", "в полето \"Вертикално\"", "са от 1 до 2."}},
      {"an empty page", &TFPrintStringGrid::CmbHorzFrom, "",
       {"Полето \"Хоризонтално\"", "трябва да бъде попълнено."}},
      {"too many copies", &TFPrintStringGrid::CmbCopyCount, "9",
       {"Допустимите стойности", "в полето \"Брой копия\"", "са от 1 до 8."}},
      {"a margin that is no number", &TFPrintStringGrid::CmbTop, "1cm", {"Невалидни данни", "в поле \"Горе\"."}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TFPrintStringGrid& window = Open();
    ASSERT_EQ(window.VerticalPages(), 2);
    QComboBox* field = window.*test.field;
    field->setEditText(QString::fromUtf8(test.typed));
    MessageBoxRecorder boxes;
    window.BtnOkClick();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), test.lines);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // After a refusal the dialog stays open with focus on the bad field, and nothing is printed.
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_TRUE(printer.pages.empty());
  }
}

// With one page the range still names that page: 9 is refused, not
// printed as eight empty sheets more.
TEST_F(PrintDialog, OnePageIsRangeCheckedToo) {
  // Three rows fit on one page, which still gets a range of 1 to 1.
  UseRows(3);
  TFPrintStringGrid& window = Open();
  ASSERT_EQ(window.VerticalPages(), 1);
  EXPECT_EQ(ComboTexts(window.CmbVertTo), Numbers(1));
  window.CmbVertTo->setEditText(QStringLiteral("9"));
  MessageBoxRecorder boxes;
  window.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Lines(0),
            (QStringList{"Допустимите стойности", "в полето \"Вертикално\"", "са от 1 до 1."}));
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_TRUE(window.isVisible());
}

// Without an installed printer the print command says so and the dialog
// stays open for the preview.
TEST_F(PrintDialog, WithoutAPrinterNothingIsPrintedAndTheUserIsTold) {
  // No printers are installed and there is no default.
  RecordingPrinter none({}, QString());
  TFPrintStringGrid window(nullptr, none, *drawer, settings, {});
  window.show();
  EXPECT_EQ(window.CmbPrinter->count(), 0);
  EXPECT_GE(window.VerticalPages(), 1);
  MessageBoxRecorder boxes;
  window.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), QStringList{"Няма инсталиран принтер."});
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(none.pages.empty());
  // No job is started, so the printer is neither ended nor aborted.
  EXPECT_FALSE(none.ended || none.aborted);

  QString previewed;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&previewed](QDialog& preview) {
    previewed = preview.objectName();
    return static_cast<int>(QDialog::Rejected);
  });
  // The preview still opens; its object name identifies the preview window.
  window.BtnPreviewClick();
  EXPECT_EQ(previewed, QStringLiteral("FGridPreview"));
}

TEST_F(PrintDialog, AFailingPrinterAbortsTheJobAndTheDialogCloses) {
  // The printer fails on page 2, so one page is printed and the job is aborted rather than ended.
  // The dialog still closes as accepted.
  printer.failOnPage = 2;
  TFPrintStringGrid& window = Open();
  MessageBoxRecorder boxes;
  window.BtnOkClick();
  ASSERT_EQ(boxes.Boxes().size(), 1u) << "an aborted job is never passed off as printed";
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), (QStringList{"Грешка при отпечатване.", "Таблицата не е отпечатана изцяло."}));
  EXPECT_TRUE(printer.aborted);
  EXPECT_FALSE(printer.ended);
  EXPECT_EQ(printer.pages.size(), 1u);
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

// ---- PrintGrid and the settings file

TEST_F(PrintDialog, PrintGridLoadsTheFileItIsGiven) {
  PrintSettings stored = DefaultPrintSettings();
  stored.LeftMargin = 2500;
  const std::string full = folder / "Full.cfg";
  ASSERT_TRUE(SavePrintSettings(full, stored));
  const std::string longer = folder / "Longer.cfg";
  // The longer file is the 512 bytes followed by 88 more; the shorter one is a single byte short.
  WriteTextFile(longer, ReadTextFile(full) + std::string(88, 'z'));
  const std::string shorter = folder / "Shorter.cfg";
  WriteTextFile(shorter, ReadTextFile(full).substr(0, 511));
  struct Case {
    const char* name;
    std::string path;
    int leftMargin;
    bool ok;
  };
  // The file's first 512 bytes are used when there are at least that many. A shorter file, a
  // missing file or no path gives the defaults, and a missing file is not created. ok decides
  // whether the runner prints with OK or rejects, and PrintGrid returns whether the dialog was
  // accepted.
  const Case cases[] = {
      {"512 bytes", full, 2500, true},
      {"600 bytes: the first 512", longer, 2500, false},
      {"511 bytes: the defaults", shorter, 1000, true},
      {"no file", folder / "Missing.cfg", 1000, false},
      {"no path", "", 1000, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    int leftMargin = 0;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
      auto& window = dynamic_cast<TFPrintStringGrid&>(shown);
      leftMargin = window.WorkingSettings().LeftMargin;
      if (!test.ok) return static_cast<int>(QDialog::Rejected);
      window.BtnOkClick();
      return window.result();
    });
    EXPECT_EQ(PrintGrid(nullptr, grid, test.path), test.ok);
    EXPECT_EQ(leftMargin, test.leftMargin);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "Missing.cfg"));
}

TEST(PrintSettingsFile, DefaultsAreThoseOfTheTable) {
  const PrintSettings settings = DefaultPrintSettings();
  EXPECT_EQ(settings.UseDefaultPrinter, 1);
  // 29700 hundredths is 297 mm, and the bottom margin is 10.00 mm.
  EXPECT_EQ(Copied(settings.PaperHeight), 29700);
  EXPECT_EQ(Copied(settings.BottomMargin), 1000);
  EXPECT_EQ(settings.Copies, 1);
  EXPECT_EQ(settings.Table.PageNumberPos, PageNumberPosition::TopRight);
  EXPECT_EQ(settings.Table.ExtraVSpace, 50);
  EXPECT_EQ(Copied(settings.Table.TitleColour), 0x00E0E0E0u);
  for (const FontSpec& font : settings.Fonts) {
    EXPECT_STREQ(font.FaceName, "MS Sans Serif");
    EXPECT_EQ(Copied(font.Size), 10);
    EXPECT_EQ(font.Bold, 0);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
  // The last 12 bytes of the record, 500 to 511, are all zero.
  EXPECT_EQ(std::count(bytes + 500, bytes + 512, 0), 12);
}
